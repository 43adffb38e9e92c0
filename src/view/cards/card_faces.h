// The faces of action cards (a character's deck) and target cards (a book), filled from the content
// tables, the string tables and the loaded art; with their value badges and influence markers.
//
// Colour is never the only sign of a kind: every face names its type in words on its band, and each
// badge carries its own glyph (fate, hits, clues, range, value) beside the number. Texts are plain:
// they come from our own tables, and the templates shrink rule text to fit rather than clip it.
#pragma once

#include "model/cards.h"
#include "view/cards/card_art.h"
#include "view/cards/card_view.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace zelk {

class CardBackView;

// A value badge: a number, a die glyph for its dice, a star for the card's ability, or infinity.
class CardValueDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a card face")
    Q_PROPERTY(bool baseVisible READ BaseVisible NOTIFY Changed)
    Q_PROPERTY(QString baseText READ BaseText NOTIFY Changed)
    Q_PROPERTY(bool diceVisible READ DiceVisible NOTIFY Changed)
    Q_PROPERTY(QString dice READ Dice NOTIFY Changed)
    Q_PROPERTY(bool star READ Star NOTIFY Changed)
    Q_PROPERTY(bool infinity READ Infinity NOTIFY Changed)
    Q_PROPERTY(bool shown READ Shown NOTIFY Changed)

public:
    static constexpr int DiceStart = 9855; // the character before the die faces U+2680..U+2685

    using QObject::QObject;
    void Initialize(int baseVal, int diceVal, bool special, bool infinity);

    bool BaseVisible() const { return _base != 0; }
    QString BaseText() const { return QString::number(_base); }
    bool DiceVisible() const { return _dice != 0; }
    QString Dice() const;
    bool Star() const { return _star; }
    bool Infinity() const { return _infinity; }
    // Anything to show at all.
    bool Shown() const { return BaseVisible() || DiceVisible() || _star || _infinity; }

signals:
    void Changed();

private:
    int _base = 0;
    int _dice = 0;
    bool _star = false;
    bool _infinity = false;
};

class ActionCardView : public zelk::CardView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* fateDisplay READ FateDisplay CONSTANT)
    Q_PROPERTY(QObject* damageDisplay READ DamageDisplay CONSTANT)
    Q_PROPERTY(QObject* rangeDisplay READ RangeDisplay CONSTANT)
    Q_PROPERTY(QString variantText READ VariantText NOTIFY FaceChanged)
    Q_PROPERTY(int actionType READ ActionTypeValue NOTIFY FaceChanged)
    Q_PROPERTY(QUrl portrait READ Portrait NOTIFY FaceChanged)

public:
    explicit ActionCardView(QQuickItem* parent = nullptr);

    void Initialize(int id, const CharacterDeck& deck, const CharacterDeckArt* assets);

    int Id() const { return _cardId; }
    const CharacterDeck* Deck() const { return _deck; }
    const ActionCard& Data() const { return _deck->Cards[static_cast<std::size_t>(_cardId)]; }
    // Hand order: deck, then card.
    int CompareTo(const ActionCardView& other) const;

    CardValueDisplay* FateDisplay() const { return _fateDisplay; }
    CardValueDisplay* DamageDisplay() const { return _damageDisplay; }
    CardValueDisplay* RangeDisplay() const { return _rangeDisplay; }
    QString VariantText() const { return _variantText; }
    int ActionTypeValue() const { return _deck ? ToInt(Data().Type) : 0; }
    QUrl Portrait() const { return {}; }

    void Select() override;
    void UnSelect() override;
    void CreateDetailCard() override;
    void DestroyDetailCard() override;

private:
    CardValueDisplay* _fateDisplay;
    CardValueDisplay* _damageDisplay;
    CardValueDisplay* _rangeDisplay;
    QString _variantText;
    int _cardId = 0;
    const CharacterDeck* _deck = nullptr;
};

class TargetCardView : public zelk::CardView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* valueDisplay READ ValueDisplay CONSTANT)
    Q_PROPERTY(QStringList affects READ Affects NOTIFY FaceChanged)
    Q_PROPERTY(QStringList affectedBy READ AffectedBy NOTIFY FaceChanged)
    Q_PROPERTY(QStringList affectsNames READ AffectsNames NOTIFY FaceChanged)
    Q_PROPERTY(QStringList affectedByNames READ AffectedByNames NOTIFY FaceChanged)
    Q_PROPERTY(QString untilText READ UntilText NOTIFY FaceChanged)
    Q_PROPERTY(bool longDescription READ LongDescription NOTIFY FaceChanged)
    Q_PROPERTY(int targetType READ TargetTypeValue NOTIFY FaceChanged)
    Q_PROPERTY(bool damageVisible READ DamageVisible NOTIFY DamageChanged)
    Q_PROPERTY(QString damageText READ DamageText NOTIFY DamageChanged)
    Q_PROPERTY(double damageScale READ DamageScale WRITE SetDamageScale NOTIFY DamageChanged)
    Q_PROPERTY(int assignedDamage READ AssignedDamage NOTIFY DamageChanged)
    Q_PROPERTY(double shakeX READ ShakeX NOTIFY DamageChanged)
    Q_PROPERTY(double shakeY READ ShakeY NOTIFY DamageChanged)
    Q_PROPERTY(double faceScaleX READ FaceScaleX WRITE SetFaceScaleX NOTIFY FlipChanged)
    Q_PROPERTY(bool showingBack READ ShowingBack NOTIFY FlipChanged)

public:
    static constexpr double DamageBounceTime = 0.25;
    static constexpr double FlipTime = 0.1;
    static constexpr double PreHoldTime = 0.1;
    static constexpr double PostHoldTime = 0;
    // Rule text longer than this is set smaller and tighter.
    static constexpr int LongDescriptionLength = 80;

    explicit TargetCardView(QQuickItem* parent = nullptr);
    ~TargetCardView() override;

    void Initialize(int index, const BookDeck& deck, const BookDeckArt* assets);

    int Index() const { return _index; }
    const BookDeck* Deck() const { return _deck; }
    const TargetCard& Data() const { return _deck->Cards[static_cast<std::size_t>(_index)]; }
    int CompareTo(const TargetCardView& other) const;

    int Damage() const { return _damage; }
    // Shows a damage value at once.
    void SetDamage(int damage);
    // Animates a change of damage; `callback` runs once when all of it has finished.
    void AnimateDamageUpdate(int newDamageValue, std::function<void()> callback);
    void SetAssignedDamage(int amount);

    void ShowFront() override;
    void ShowBack() override;
    void FlipToFront(std::function<void()> flipEnd, bool interruptible) override;
    void FlipToBack(std::function<void()> flipEnd, bool interruptible) override;
    void CreateDetailCard() override;
    void DestroyDetailCard() override;

    CardValueDisplay* ValueDisplay() const { return _valueDisplay; }
    QStringList Affects() const { return _affects; }
    QStringList AffectedBy() const { return _affectedBy; }
    QStringList AffectsNames() const { return GroupNames(_affects); }
    QStringList AffectedByNames() const { return GroupNames(_affectedBy); }
    QString UntilText() const { return _untilText; }
    bool LongDescription() const { return _longDescription; }
    int TargetTypeValue() const { return _deck ? ToInt(Data().Type) : 0; }
    bool DamageVisible() const { return _damageVisible; }
    QString DamageText() const { return _damageText; }
    double DamageScale() const { return _damageScale; }
    void SetDamageScale(double scale);
    int AssignedDamage() const { return _assignedDamage; }
    double ShakeX() const { return _shakeX; }
    double ShakeY() const { return _shakeY; }
    double FaceScaleX() const { return _faceScaleX; }
    void SetFaceScaleX(double scale);
    bool ShowingBack() const { return !_backView.isNull(); }
    CardBackView* BackView() const;

signals:
    void DamageChanged();
    void FlipChanged();

private:
    static QStringList GroupNames(const QStringList& letters);
    void ShowDamageMarker(bool visible, QString text);
    void DamageAnimationPhaseComplete();
    void Flip(bool toFront, std::function<void()> flipEnd);
    void StopDamageTweens();

    CardValueDisplay* _valueDisplay;
    QStringList _affects, _affectedBy;
    QString _untilText;
    bool _longDescription = false;
    int _index = 0;
    const BookDeck* _deck = nullptr;
    int _damage = 0;
    bool _damageVisible = false;
    QString _damageText;
    double _damageScale = 1;
    int _assignedDamage = 0;
    double _shakeX = 0, _shakeY = 0;
    double _faceScaleX = 1;
    int _damageAnimationPhaseCounter = 0;
    std::function<void()> _animationCompleteCallback;
    std::vector<QPointer<QObject>> _damageTweens;
    QPointer<CardBackView> _backView;
};

// The localized texts the faces use, by key, as Qt strings.
QString CardText(StringDomain domain, const std::string& key);

} // namespace zelk
