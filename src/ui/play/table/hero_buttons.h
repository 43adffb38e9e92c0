// Hero buttons: the round portrait button of a character with its hand-size counter, its talent
// counter and a spinning ring while it is that character's turn; a click opens the character's
// detail. A `DoubleHeroButton` shows both characters of one player in two-player games. The
// `AllyBar` holds the buttons of the other characters; the table owns the bar and the local
// player's own button and decides who shows where.
//
// Every button takes part in one registry, so a view node can find the button that shows a given
// character (`FindCharacterButton`) and reach that character's own counter even when it is the
// second character of a double button; in two-player games the single buttons are hidden, and a
// lookup by seat and character index alone would bump a counter nobody sees.
#pragma once

#include "model/enums.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <functional>
#include <vector>

class QAbstractAnimation;

namespace zelk {

class HeroButtonTalentCounter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ Count WRITE SetCount NOTIFY Changed)
    Q_PROPERTY(bool contentVisible READ ContentVisible NOTIFY Changed)
    Q_PROPERTY(int counterType READ CounterTypeValue NOTIFY Changed)
    Q_PROPERTY(double contentScale READ ContentScale NOTIFY Changed)
    Q_PROPERTY(double shakeX READ ShakeX NOTIFY Changed)
    Q_PROPERTY(double shakeY READ ShakeY NOTIFY Changed)

public:
    explicit HeroButtonTalentCounter(QObject* parent = nullptr);
    int Count() const { return _count; }
    void SetCount(int count);
    void SetCounterType(ActionType type);
    int CounterTypeValue() const { return static_cast<int>(_type); }
    bool ContentVisible() const { return _contentVisible; }
    void AnimateUpdate(int newCount);
    double ContentScale() const { return _scale; }
    double ShakeX() const { return _shakeX; }
    double ShakeY() const { return _shakeY; }
    bool Bouncing() const { return !_bounce.isNull(); }

signals:
    void Changed();

private:
    int _count = 0;
    ActionType _type = ActionType::None;
    bool _spriteKnown = false;
    bool _contentVisible = false;
    double _scale = 1, _shakeX = 0, _shakeY = 0;
    QPointer<QObject> _bounce;
};

class HeroButton : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString portrait READ PortraitSource NOTIFY Changed)
    Q_PROPERTY(QString name READ Name NOTIFY Changed)
    Q_PROPERTY(int characterId READ CharacterIdValue NOTIFY CharacterChanged)
    Q_PROPERTY(bool isActive READ IsActive WRITE SetIsActive NOTIFY Changed)
    Q_PROPERTY(bool overlayActive READ OverlayActive NOTIFY Changed)
    Q_PROPERTY(double spinnerRotation READ SpinnerRotation NOTIFY SpinnerChanged)
    Q_PROPERTY(int counterValue READ CounterValue WRITE SetCounterValue NOTIFY Changed)
    Q_PROPERTY(QString counter READ Counter NOTIFY Changed)
    Q_PROPERTY(bool counterVisible READ CounterVisible NOTIFY Changed)
    Q_PROPERTY(zelk::HeroButtonTalentCounter* talentCounter READ TalentCounter CONSTANT)
    Q_PROPERTY(bool hasTalentCounter READ HasTalentCounter WRITE SetHasTalentCounter NOTIFY Changed)
    // The lines the name takes under the portrait, as the scene lays it out (a long name wraps).
    Q_PROPERTY(int nameLines READ NameLines WRITE SetNameLines NOTIFY NameLinesChanged)

public:
    static constexpr double SpinTime = 0.75;

    explicit HeroButton(QQuickItem* parent = nullptr);
    ~HeroButton() override;

    virtual void ActivateOverlay();
    virtual void DeactivateOverlay();
    virtual void UpdatePortraitAppearance();
    virtual void AssignCharacter(int playerIdx, int characterIdx);

    zelk::CharacterId CharacterId() const { return _characterId; }
    int CharacterIdValue() const { return static_cast<int>(_characterId); }
    int PlayerIdx() const { return _playerIdx; }
    int CharacterIdx() const { return _characterIdx; }
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active);
    int CounterValue() const { return _counterValue; }
    void SetCounterValue(int value);
    QString Counter() const { return _counter; }
    bool CounterVisible() const { return _counterVisible; }
    QString PortraitSource() const { return _portrait; }
    QString Name() const { return _name; }
    bool OverlayActive() const { return _activeOverlay; }
    double SpinnerRotation() const { return _spinnerRotation; }
    bool Spinning() const { return !_spin.isNull(); }
    HeroButtonTalentCounter* TalentCounter() const { return _hasTalentCounter ? _talentCounter : nullptr; }
    bool HasTalentCounter() const { return _hasTalentCounter; }
    void SetHasTalentCounter(bool has);
    int NameLines() const { return _nameLines; }
    void SetNameLines(int lines);

    void SetTalentCounterValue(int value, bool animate);
    // Whether the button shows that character (either character of a double button).
    virtual bool ShowsCharacter(zelk::CharacterId id) const {
        return id != CharacterId::Undefined && id == _characterId;
    }
    // Sets the talent counter that belongs to that character on this button.
    virtual void SetTalentCounterForCharacter(zelk::CharacterId id, int value, bool animate);

    Q_INVOKABLE void OnClick();
    // What a click opens (the overlay manager's character detail); set by the table.
    static inline std::function<void(zelk::CharacterId)> ShowCharacterDetail;

    // In games of other than two players the first ally-bar single button with that seat and
    // character index; in two-player games the first double button of that seat.
    static HeroButton* FindAllyButton(int playerIdx, int characterIdx);
    // The visible button that shows that character (any button: the bar's or the local one);
    // a hidden one only when no visible button shows it.
    static HeroButton* FindCharacterButton(zelk::CharacterId id);

signals:
    void Changed();
    // The shown character changed (kept apart from `Changed`: a button's visibility may bind to it).
    void CharacterChanged();
    void SpinnerChanged();
    void NameLinesChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void UpdateActiveAppearance();
    void ShowPortraitOf(zelk::CharacterId id, HeroButtonTalentCounter* counter, QString& portrait,
                        QString& name);
    void SetActiveOverlayFlag(bool on);

    zelk::CharacterId _characterId = zelk::CharacterId::Undefined;
    int _playerIdx = -1;
    int _characterIdx = -1;

private:
    QString _portrait, _name;
    bool _activeOverlay = false;
    double _spinnerRotation = 0;
    QPointer<QAbstractAnimation> _spin;
    QString _counter;
    bool _counterVisible = false;
    HeroButtonTalentCounter* _talentCounter;
    bool _hasTalentCounter = true;
    bool _isActive = false;
    int _counterValue = -1;
    int _nameLines = 1;

    static inline std::vector<HeroButton*> _all;
};

class DoubleHeroButton : public zelk::HeroButton {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString portrait2 READ Portrait2 NOTIFY Changed)
    Q_PROPERTY(QString name2 READ Name2 NOTIFY Changed)
    Q_PROPERTY(bool overlay2Active READ Overlay2Active NOTIFY Changed)
    Q_PROPERTY(zelk::HeroButtonTalentCounter* talentCounter2 READ TalentCounter2 CONSTANT)
    Q_PROPERTY(int secondCharacterId READ SecondCharacterIdValue NOTIFY CharacterChanged)

public:
    explicit DoubleHeroButton(QQuickItem* parent = nullptr);
    void ActivateOverlay() override;
    void DeactivateOverlay() override;
    void UpdatePortraitAppearance() override;
    void AssignCharacter(int playerIdx, int characterIdx) override;
    void SetCharacterIds(zelk::CharacterId first, zelk::CharacterId second);
    void SetSecondTalentCounterValue(int value, bool animate);
    bool ShowsCharacter(zelk::CharacterId id) const override;
    void SetTalentCounterForCharacter(zelk::CharacterId id, int value, bool animate) override;

    zelk::CharacterId SecondCharacterId() const { return _characterId2; }
    int SecondCharacterIdValue() const { return static_cast<int>(_characterId2); }
    QString Portrait2() const { return _portrait2; }
    QString Name2() const { return _name2; }
    bool Overlay2Active() const { return _activeOverlay2; }
    HeroButtonTalentCounter* TalentCounter2() const { return _talentCounter2; }

private:
    QString _portrait2, _name2;
    bool _activeOverlay2 = false;
    HeroButtonTalentCounter* _talentCounter2;
    zelk::CharacterId _characterId2 = zelk::CharacterId::Undefined;
};

// The column of the other characters' buttons. Its buttons are its QML children: single buttons
// and double buttons, found in child order. The scene makes them as it is incubated, which may be
// after the table first assigned them: each one made is told by `ButtonsChanged`. The bar counts
// the buttons that show a character, and the single ones among them whose name wraps, again
// whenever a button is assigned or its name's lines change; the column sizes its buttons by them.
class AllyBar : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int shown READ Shown NOTIFY CountChanged)
    Q_PROPERTY(int wrappedNames READ WrappedNames NOTIFY CountChanged)

public:
    explicit AllyBar(QQuickItem* parent = nullptr);
    ~AllyBar() override;
    static AllyBar* Instance() { return _instance; }
    // Called by the column for each button it makes.
    Q_INVOKABLE void OnButtonAdded();
    std::vector<HeroButton*> HeroButtons() const;
    std::vector<DoubleHeroButton*> DoubleHeroButtons() const;
    Q_INVOKABLE zelk::HeroButton* GetButtonForPlayer(int playerIdx) const;
    int Shown() const { return _shown; }
    int WrappedNames() const { return _wrappedNames; }

signals:
    void ButtonsChanged();
    void CountChanged();

private:
    void Recount();

    int _shown = 0;
    int _wrappedNames = 0;
    static inline AllyBar* _instance = nullptr;
};

} // namespace zelk
