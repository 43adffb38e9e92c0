// The character sheet that opens from a hero button: name, portrait and three tabs. The feature tab
// shows the talent and stunt cards (a pick turns one over); the talk tab shows the hand when the
// viewer may see it and otherwise table talk, one vague line per action type; the discards tab
// shows the discard pile. A use-stunt button raises the stunt intent when the viewer may use the
// stunt now; in two-player games a switch button shows the seat's other character.
//
// The pages are components of their own and follow one pattern: setting `CharacterId` to its value
// does nothing, a new value clears the page and builds it while the page is enabled, enabling
// builds it and disabling clears it. `CharacterOpenHand` is also the card page of the deck
// selection dialog, in its selection mode.
#pragma once

#include "ui/play/dialogs/overlay_card_slots.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "view/cards/card_faces.h"
#include "view/cards/feature_cards.h"

#include <QtCore/QStringList>
#include <QtGui/QColor>

namespace zelk {

class CharacterFeatureCardsDisplay : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelk::OverlayCardSlots* cardSlots MEMBER _cardSlots NOTIFY Changed)

public:
    explicit CharacterFeatureCardsDisplay(QQuickItem* parent = nullptr);
    ~CharacterFeatureCardsDisplay() override;

    CharacterId GetCharacterId() const { return _characterId; }
    void SetCharacterId(CharacterId id);
    void SetCanZoom(bool canZoom);
    void SetEnabled(bool enabled);
    TalentCardView* TalentCard() const { return _talentCard; }
    StuntCardView* StuntCard() const { return _stuntCard; }

signals:
    void Changed();

private:
    void Build();
    void Clear();
    void OnFlipCard(CardView* card);

    QPointer<OverlayCardSlots> _cardSlots;
    bool _ready = false;
    QPointer<TalentCardView> _talentCard;
    QPointer<StuntCardView> _stuntCard;
    CharacterId _characterId = CharacterId::Undefined;
    QMetaObject::Connection _pick;
};

class CharacterTalk : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList lines READ Lines NOTIFY Changed)

public:
    explicit CharacterTalk(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    CharacterId GetCharacterId() const { return _characterId; }
    void SetCharacterId(CharacterId id);
    void SetEnabled(bool enabled);
    QStringList Lines() const { return _linesOfText; }
    // A plain random number in [0, 1); replaceable for tests.
    std::function<double()> Random;

signals:
    void Changed();

private:
    void Build();
    void Clear();

    bool _ready = false;
    QStringList _linesOfText;
    CharacterId _characterId = CharacterId::Undefined;
};

class CharacterOpenHand : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelk::OverlayCardSlots* cardSlots MEMBER _slots NOTIFY Changed)
    Q_PROPERTY(bool noCards READ NoCards NOTIFY Changed)
    Q_PROPERTY(QColor normalColor MEMBER _normalColor NOTIFY Changed)
    Q_PROPERTY(QColor selectedColor MEMBER _selectedColor NOTIFY Changed)

public:
    using HandFunction = std::function<std::vector<PlayerCardId>(CharacterId)>;
    using SelectionCallback = std::function<void(PlayerCardId, bool)>;

    explicit CharacterOpenHand(QQuickItem* parent = nullptr);
    ~CharacterOpenHand() override;

    CharacterId GetCharacterId() const { return _characterId; }
    void SetCharacterId(CharacterId id);
    // None: the character's hand. Rebuilds the page at once.
    void SetHand(HandFunction hand);
    void EnableSelection(int minSelections, int maxSelections, SelectionCallback callback);
    void DisableSelection();
    void Clear();
    void SetEnabled(bool enabled);
    bool NoCards() const { return _noCards; }

    const std::vector<QPointer<ActionCardView>>& HandCards() const { return _handCards; }
    // A pick on a card while selection is on (the strip's pick event).
    void ToggleCard(CardView* card);

signals:
    void Changed();

private:
    void Build();
    void Select(ActionCardView* card);
    void Deselect(ActionCardView* card);

    QPointer<OverlayCardSlots> _slots;
    QColor _normalColor = QColor(0xf3, 0xea, 0xd7);
    QColor _selectedColor = QColor(0xf0, 0xc0, 0x60);
    bool _ready = false;
    bool _noCards = false;
    CharacterId _characterId = CharacterId::Undefined;
    std::vector<QPointer<ActionCardView>> _handCards;
    std::vector<QPointer<ActionCardView>> _selectedCards;
    HandFunction _hand;
    SelectionCallback _cardSelectedCallback;
    bool _enableSelection = false;
    int _maxSelections = 0;
    bool _suppressEvents = false;
    QMetaObject::Connection _pick;
};

class CharacterDetailDialog : public zelk::Overlay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString portrait READ Portrait NOTIFY Changed)
    Q_PROPERTY(QString otherPortrait READ OtherPortrait NOTIFY Changed)
    Q_PROPERTY(QString otherName READ OtherName NOTIFY Changed)
    Q_PROPERTY(int currentTab READ CurrentTab NOTIFY Changed)
    Q_PROPERTY(bool showUseStunt READ ShowUseStunt NOTIFY Changed)
    Q_PROPERTY(bool showSwitch READ ShowSwitch NOTIFY Changed)
    Q_PROPERTY(bool showTalk READ ShowTalk NOTIFY Changed)
    Q_PROPERTY(zelk::CharacterFeatureCardsDisplay* featurePage MEMBER _featurePage NOTIFY Changed)
    Q_PROPERTY(zelk::CharacterTalk* talkPage MEMBER _talkPage NOTIFY Changed)
    Q_PROPERTY(zelk::CharacterOpenHand* openHandPage MEMBER _openHandPage NOTIFY Changed)

public:
    enum Tab { FeatureTab = 0, TalkTab = 1, DiscardsTab = 2 };

    explicit CharacterDetailDialog(QQuickItem* parent = nullptr);

    CharacterId GetCharacterId() const { return _characterId; }
    void SetCharacterId(CharacterId id);
    bool EnableStunt() const { return _enableStunt; }
    void SetEnableStunt(bool value);

    // Tab `tab` was switched to `isOn` by the user.
    Q_INVOKABLE void OnTabChange(int tab, bool isOn);
    Q_INVOKABLE void OnSwitchCharacters();
    Q_INVOKABLE void OnUseStunt();
    Q_INVOKABLE void OnClose() { Cleanup(); }
    void BackButtonHandler() override { OnClose(); }

    QString Title() const { return _titleText; }
    QString Portrait() const { return _portrait; }
    QString OtherPortrait() const { return _otherPortrait; }
    QString OtherName() const { return _otherName; }
    int CurrentTab() const { return _tab; }
    bool ShowUseStunt() const { return _showUseStunt; }
    bool ShowSwitch() const { return _canSwitchCharacters; }
    // The talk tab shows table talk (not the hand): its label says so.
    bool ShowTalk() const { return !_canSeeHand; }
    bool CanSeeHand() const { return _canSeeHand; }
    bool CanActivateStunt() const { return _canActivateStunt; }
    CharacterId OtherCharacter() const { return _otherCharacter; }

signals:
    void Changed();

protected:
    void componentComplete() override;

private:
    void Build();
    void ClearDialog();
    void LookUpRights();
    void ShowTab(int tab);

    QString _titleText, _portrait, _otherPortrait, _otherName;
    QPointer<CharacterFeatureCardsDisplay> _featurePage;
    QPointer<CharacterTalk> _talkPage;
    QPointer<CharacterOpenHand> _openHandPage;
    bool _ready = false;
    bool _canSwitchCharacters = false, _canSeeHand = false, _canActivateStunt = false;
    bool _enableStunt = false;
    bool _showUseStunt = false;
    int _tab = FeatureTab;
    CharacterId _characterId = CharacterId::Undefined;
    CharacterId _otherCharacter = CharacterId::Undefined;
};

} // namespace zelk
