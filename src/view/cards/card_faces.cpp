/*
 * Fills the faces of action and target cards and animates a target's damage marker and its flip.
 * Initialize keeps a pointer to the deck and an index, through which Data() reads the card, so it
 * must run before Data() and the deck must outlive the view. Texts are looked up under keys built
 * from the deck's StringKey and passed to the base class with SetFace. Badge, damage and flip
 * changes are forwarded as PictureChanged. Detail copies and card backs come from CardViewFactory
 * and are handed back to it when dismissed.
 */
#include "view/cards/card_faces.h"

#include "model/abilities.h"
#include "platform/tween.h"
#include "text/localization.h"
#include "view/cards/card_view_factory.h"
#include "view/cards/feature_cards.h"

#include <QtCore/QAbstractAnimation>

#include <cmath>
#include <numbers>

namespace zelk {

QString CardText(StringDomain domain, const std::string& key) {
    return QString::fromStdString(LocalizationManager::GetString(domain, key));
}

namespace {

// The four hues match those of TargetHue: attack with foe, investigate with case, overcome with
// obstacle, take advantage with advantage. Change both tables together to keep the pairs.
QColor ActionHue(ActionType type) {
    switch (type) {
    case ActionType::Attack: return QColor(0xd1, 0x48, 0x3f);
    case ActionType::Investigate: return QColor(0x2f, 0xa3, 0x7c);
    case ActionType::Overcome: return QColor(0xd9, 0x9a, 0x2b);
    case ActionType::TakeAdvantage: return QColor(0x94, 0x68, 0xd6);
    default: return QColor(0x47, 0x53, 0x6e);
    }
}

QColor TargetHue(TargetType type) {
    switch (type) {
    case TargetType::Foe: return QColor(0xd1, 0x48, 0x3f);
    case TargetType::Case: return QColor(0x2f, 0xa3, 0x7c);
    case TargetType::Obstacle: return QColor(0xd9, 0x9a, 0x2b);
    case TargetType::Advantage: return QColor(0x94, 0x68, 0xd6);
    default: return QColor(0x47, 0x53, 0x6e);
    }
}

// One string per character: "AB" becomes "A", "B", and an empty string gives an empty list.
QStringList Letters(const std::string& groups) {
    QStringList letters;
    for (char letter : groups)
        letters << QString(QChar(letter));
    return letters;
}

} // namespace

// ---- CardValueDisplay ----

void CardValueDisplay::Initialize(int baseVal, int diceVal, bool special, bool infinity) {
    _base = baseVal;
    _dice = diceVal;
    _star = special;
    _infinity = infinity;
    emit Changed();
}

QString CardValueDisplay::Dice() const {
    // Dice values 1 to 6 map to the die faces: 9855 + 1 is U+2680 and 9855 + 6 is U+2685. Zero
    // means no dice and gives an empty string.
    return _dice != 0 ? QString(QChar(static_cast<char16_t>(DiceStart + _dice))) : QString();
}

// ---- ActionCardView ----

ActionCardView::ActionCardView(QQuickItem* parent)
    : CardView(parent),
      _fateDisplay(new CardValueDisplay(this)),
      _damageDisplay(new CardValueDisplay(this)),
      _rangeDisplay(new CardValueDisplay(this)) {
    for (CardValueDisplay* display : {_fateDisplay, _damageDisplay, _rangeDisplay})
        connect(display, &CardValueDisplay::Changed, this, &CardView::PictureChanged);
}

void ActionCardView::Initialize(int id, const CharacterDeck& deck, const CharacterDeckArt* assets) {
    // Index and deck are set first because Data() uses both, and it indexes the deck's cards
    // without a range check.
    _cardId = id;
    _deck = &deck;
    const ActionCard& card = Data();
    std::string k = deck.StringKey + "-Card-" + std::to_string(id);
    QString deckName = CardText(StringDomain::CharDeck, deck.StringKey + "-Name");

    QString type, description;
    bool rowPlay = card.Special && card.Special->RowDamage().has_value();
    switch (card.Type) {
    case ActionType::Attack: type = CardText(StringDomain::UI, "Cards-Attack"); break;
    case ActionType::Investigate: type = CardText(StringDomain::UI, "Cards-Investigate"); break;
    case ActionType::Overcome:
        type = CardText(StringDomain::UI, "Cards-Overcome");
        // The line break is added only when the ability's own text will follow. The row wording
        // gets none, as nothing is appended to it below.
        if (card.ShowDefaultDescription) {
            if (rowPlay)
                description = CardText(StringDomain::UI, "Cards-Overcome-Row-Obstacles");
            else
                description =
                    CardText(StringDomain::UI, "Cards-Overcome-1-Obstacle") + (card.Special ? "\n" : "");
        }
        break;
    case ActionType::TakeAdvantage:
        type = CardText(StringDomain::UI, "Cards-Take-Advantage");
        if (card.ShowDefaultDescription)
            description = CardText(StringDomain::UI, "Cards-Take-1-Advantage") + (card.Special ? "\n" : "");
        break;
    default: break;
    }
    QString title = CardText(StringDomain::CharDeck, k + "-Title");
    QUrl art = assets ? CardArtSource::At(assets->CardArt, id) : QUrl();
    // The star goes in front of the default line, not the ability text: an overcome card with a
    // special slot reads star, default line, line break, ability text. A row-damage overcome card
    // skips this and keeps just its default wording.
    if (card.Special && !(card.Type == ActionType::Overcome && rowPlay)) {
        QString star = card.SpecialSlot != SpecialSlot::None ? QStringLiteral("\u2605 ") : QString();
        description = star + description + CardText(StringDomain::CharDeck, k + "-Desc");
    }
    _variantText = card.VariantId != -1 ? CardText(StringDomain::CharDeck, k + "-Variant-Desc") : QString();

    _fateDisplay->Initialize(card.FPs, card.FPDice, card.SpecialSlot == SpecialSlot::Fate, false);
    _damageDisplay->Initialize(card.Damage, card.DamageDice, card.SpecialSlot == SpecialSlot::Damage, false);
    // A negative range stands for infinity: -1 gives base 0, which hides the number, and sets the
    // infinity flag.
    _rangeDisplay->Initialize(std::max(card.Range, 0), card.RangeDice, card.SpecialSlot == SpecialSlot::Range,
                              card.Range < 0);
    SetFace(title, type, description, deckName, art, ActionHue(card.Type));
    emit GlowChanged();
}

// Orders by deck id, then card index: card 9 of deck 2 comes before card 0 of deck 3. A view
// without a deck counts as deck -1.
int ActionCardView::CompareTo(const ActionCardView& other) const {
    int mine = _deck ? ToInt(_deck->Id) : -1;
    int theirs = other._deck ? ToInt(other._deck->Id) : -1;
    if (mine != theirs)
        return mine < theirs ? -1 : 1;
    return _cardId == other._cardId ? 0 : (_cardId < other._cardId ? -1 : 1);
}

void ActionCardView::Select() {
    CardView::Select();
    SetHighlightEnabled(true);
}

void ActionCardView::UnSelect() {
    CardView::UnSelect();
    // A card still under the pointer keeps the highlight that hovering calls for.
    if (!Hovered())
        SetHighlightEnabled(false);
}

void ActionCardView::CreateDetailCard() {
    if (_deck)
        SetDetailCard(CardViewFactory::AllocateDetailActionCard(_deck->Id, _cardId));
}

void ActionCardView::DestroyDetailCard() {
    if (CardView* detail = DetailCard()) {
        detail->setParentItem(nullptr);
        detail->setVisible(false);
        // The view drops its pointer before the factory takes the card back, so it never refers to
        // a freed detail card.
        SetDetailCard(nullptr);
        CardViewFactory::FreeDetailActionCard(detail);
    }
}

// ---- TargetCardView ----

TargetCardView::TargetCardView(QQuickItem* parent)
    : CardView(parent), _valueDisplay(new CardValueDisplay(this)) {
    connect(_valueDisplay, &CardValueDisplay::Changed, this, &CardView::PictureChanged);
    connect(this, &TargetCardView::DamageChanged, this, &CardView::PictureChanged);
    connect(this, &TargetCardView::FlipChanged, this, &CardView::PictureChanged);
}

TargetCardView::~TargetCardView() {
    // ShowBack gives the back a visual parent, which does not own it, so a back still showing is
    // deleted here. The QPointer reads null if it has already gone.
    if (_backView)
        delete _backView.data();
}

void TargetCardView::Initialize(int index, const BookDeck& deck, const BookDeckArt* assets) {
    _index = index;
    _deck = &deck;
    const TargetCard& card = Data();
    std::string k = deck.StringKey + "-Card-" + std::to_string(index);
    QString deckName = CardText(StringDomain::BookDeck, deck.StringKey + "-Title");
    QString type;
    _untilText.clear();
    switch (card.Type) {
    case TargetType::Advantage: type = CardText(StringDomain::UI, "Cards-Advantage"); break;
    case TargetType::Case: type = CardText(StringDomain::UI, "Cards-Case"); break;
    case TargetType::Foe: type = CardText(StringDomain::UI, "Cards-Foe"); break;
    case TargetType::Obstacle:
        type = CardText(StringDomain::UI, "Cards-Obstacle");
        if (card.ShowUntilText)
            _untilText = CardText(StringDomain::UI, "Cards-Until-Obstacle");
        break;
    default: break;
    }
    QString title = CardText(StringDomain::BookDeck, k + "-Title");
    QUrl art = assets ? CardArtSource::At(assets->CardArt, index) : QUrl();
    QString description;
    if (card.Special)
        description = (card.MarkSpecial ? QStringLiteral("\u2605 ") : QString()) +
                      CardText(StringDomain::BookDeck, k + "-Desc");
    // The star and its space count too: 79 characters of text plus 2 make 81, which is long, while
    // exactly 80 is not.
    _longDescription = description.size() > LongDescriptionLength;
    _valueDisplay->Initialize(card.Value, 0, card.MarkSpecial, false);
    _affects = Letters(card.Affects);
    _affectedBy = Letters(card.AffectedBy);
    _damageVisible = false;
    _assignedDamage = 0;
    emit DamageChanged();
    SetFace(title, type, description, deckName, art, TargetHue(card.Type));
}

QStringList TargetCardView::GroupNames(const QStringList& letters) {
    QStringList names;
    for (const QString& letter : letters)
        names << CardText(StringDomain::UI, "Cards-Influence-Group-" + letter.toStdString());
    return names;
}

int TargetCardView::CompareTo(const TargetCardView& other) const {
    int mine = _deck ? ToInt(_deck->Id) : -1;
    int theirs = other._deck ? ToInt(other._deck->Id) : -1;
    if (mine != theirs)
        return mine < theirs ? -1 : 1;
    return _index == other._index ? 0 : (_index < other._index ? -1 : 1);
}

void TargetCardView::ShowDamageMarker(bool visible, QString text) {
    _damageVisible = visible;
    _damageText = std::move(text);
    emit DamageChanged();
}

void TargetCardView::SetDamage(int damage) {
    if (damage == _damage)
        return;
    // Negative damage is stored as 0, and 0 hides the marker.
    _damage = std::max(damage, 0);
    ShowDamageMarker(_damage != 0, QString::number(_damage));
}

void TargetCardView::SetAssignedDamage(int amount) {
    _assignedDamage = amount;
    emit DamageChanged();
}

void TargetCardView::SetDamageScale(double scale) {
    _damageScale = scale;
    emit DamageChanged();
}

void TargetCardView::StopDamageTweens() {
    // Tweens may already be gone, hence the QPointers; the list holds waits as well as running
    // animations, so pending steps are cancelled too.
    for (const QPointer<QObject>& tween : _damageTweens)
        if (auto* animation = qobject_cast<QAbstractAnimation*>(tween.data()))
            animation->stop();
    _damageTweens.clear();
}

// Five phases overlap, and the callback waits for the last. At animation scale 1, t is 0.25: the
// marker grows until 0.0675, its text changes at 0.1125, and it shrinks from 0.1375 to 0.25. The
// sideways shake runs from 0.15 to 0.27 and the vertical one from 0.1475 to 0.3475, which ends the
// whole. The shakes' loop times are not multiplied by t, so they keep their length at other
// animation scales.
void TargetCardView::AnimateDamageUpdate(int newDamageValue, std::function<void()> callback) {
    if (newDamageValue == _damage) {
        if (callback)
            callback();
        return;
    }
    double t = DamageBounceTime * CardViewSettings::AnimationScale();
    // A marker not yet shown appears with "0" first, so the number is seen to change from there.
    if (_damage <= 0) {
        ShowDamageMarker(true, "0");
        _damage = 0;
    }
    // Damage() returns the new value from here on, though the marker shows the old text until 0.45
    // t.
    _damage = newDamageValue;
    StopDamageTweens();
    _damageAnimationPhaseCounter = 1;
    _animationCompleteCallback = std::move(callback);

    auto phase = [this](QAbstractAnimation* animation) {
        Tween::OnFinished(animation, [this] { DamageAnimationPhaseComplete(); });
        _damageTweens.emplace_back(animation);
    };
    // Each tween after a delay: the delay and the tween are one phase.
    auto later = [this, phase](double delay, std::function<QAbstractAnimation*()> start) {
        // The wait is listed so that it can be stopped, but only the tween it starts counts as a
        // phase.
        QAbstractAnimation* wait =
            Tween::After(this, delay, [phase, start = std::move(start)] { phase(start()); });
        _damageTweens.emplace_back(wait);
    };
    phase(Tween::Value(
        this, _damageScale, 1.55, 0.27 * t, [this](double v) { SetDamageScale(v); }, QEasingCurve::OutBack));
    ++_damageAnimationPhaseCounter;
    later(0.55 * t, [this, t] {
        // The scale is read when the wait ends, so the shrink starts from the size reached by
        // then.
        return Tween::Value(
            this, _damageScale, 1.0, 0.45 * t, [this](double v) { SetDamageScale(v); },
            QEasingCurve::InOutQuad);
    });
    ++_damageAnimationPhaseCounter;
    later(0.6 * t, [this] {
        auto* shake = Tween::Value(
            this, 0, 1, 0.03,
            [this](double k) {
                // Each loop is a full sine period that starts and ends at 0, so loops join without
                // a jump; the swing peaks at 6 either way.
                _shakeX = 6 * std::sin(2 * std::numbers::pi * k);
                emit DamageChanged();
            },
            QEasingCurve::Linear);
        shake->setLoopCount(4);
        return shake;
    });
    ++_damageAnimationPhaseCounter;
    later(0.59 * t, [this] {
        auto* shake = Tween::Value(
            this, 0, 1, 0.04,
            [this](double k) {
                _shakeY = 9 * std::sin(2 * std::numbers::pi * k);
                emit DamageChanged();
            },
            QEasingCurve::Linear);
        shake->setLoopCount(5);
        return shake;
    });
    _damageTweens.emplace_back(Tween::After(this, 0.45 * t, [this, newDamageValue] {
        ShowDamageMarker(_damageVisible, QString::number(newDamageValue));
    }));
    // Grow, shrink and two shakes make four; the timer below, which hides a marker that has
    // reached 0, is the fifth.
    _damageAnimationPhaseCounter = 5;
    _damageTweens.emplace_back(Tween::After(this, 0.75 * t, [this, newDamageValue] {
        if (newDamageValue == 0)
            ShowDamageMarker(false, _damageText);
        DamageAnimationPhaseComplete();
    }));
}

void TargetCardView::DamageAnimationPhaseComplete() {
    if (_damageAnimationPhaseCounter <= 0)
        return;
    if (--_damageAnimationPhaseCounter == 0) {
        _shakeX = _shakeY = 0;
        emit DamageChanged();
        // Moved out and cleared before the call, so the callback can start another damage
        // animation without its new callback being wiped.
        auto callback = std::move(_animationCompleteCallback);
        _animationCompleteCallback = nullptr;
        if (callback)
            callback();
    }
}

void TargetCardView::SetFaceScaleX(double scale) {
    _faceScaleX = scale;
    emit FlipChanged();
}

CardBackView* TargetCardView::BackView() const {
    return _backView;
}

void TargetCardView::ShowBack() {
    if (_backView || !_deck)
        return;
    CardBackView* back = CardViewFactory::AllocateBookBackFromDeck(_deck->Id);
    if (!back)
        return;
    back->setParentItem(this);
    back->SetSlot(Slot());
    back->SetShadowEnabled(ShadowEnabled());
    back->FitToParent();
    _backView = back;
    emit FlipChanged();
}

void TargetCardView::ShowFront() {
    if (!_backView)
        return;
    CardViewFactory::FreeCardBack(_backView);
    // Cleared by hand because a QPointer resets itself only when the object is deleted; otherwise
    // ShowingBack could stay true.
    _backView.clear();
    emit FlipChanged();
}

// Squeezes the card to zero width, swaps the side there, and widens it again to the width it had
// at the call. At animation scale 1 the hold lasts until 0.1, the squeeze until 0.2 and the
// widening until 0.3, which is also when flipEnd runs: 2 * 0.1 + 0.1 + 0.
void TargetCardView::Flip(bool toFront, std::function<void()> flipEnd) {
    double f = FlipTime * CardViewSettings::AnimationScale();
    double a = _faceScaleX;
    Tween::After(this, PreHoldTime, [this, f, toFront] {
        auto* half = Tween::Value(
            this, _faceScaleX, 0, f, [this](double v) { SetFaceScaleX(v); }, QEasingCurve::InQuad);
        Tween::OnFinished(half, [this, toFront] { toFront ? ShowFront() : ShowBack(); });
    });
    Tween::After(this, f + PreHoldTime, [this, f, a] {
        Tween::Value(
            this, _faceScaleX, a, f, [this](double v) { SetFaceScaleX(v); }, QEasingCurve::OutQuad);
    });
    // The end comes at the unscaled length of the turn, whatever the animation speed.
    Tween::After(this, 2 * FlipTime + PreHoldTime + PostHoldTime, [flipEnd = std::move(flipEnd)] {
        if (flipEnd)
            flipEnd();
    });
}

void TargetCardView::FlipToFront(std::function<void()> flipEnd, bool) {
    Flip(true, std::move(flipEnd));
}
void TargetCardView::FlipToBack(std::function<void()> flipEnd, bool) {
    Flip(false, std::move(flipEnd));
}

void TargetCardView::CreateDetailCard() {
    if (_deck)
        SetDetailCard(CardViewFactory::AllocateDetailTargetCard(_deck->Id, _index));
}

void TargetCardView::DestroyDetailCard() {
    if (CardView* detail = DetailCard()) {
        detail->setParentItem(nullptr);
        detail->setVisible(false);
        SetDetailCard(nullptr);
        // Must pair with AllocateDetailTargetCard; action cards use a separate allocate and free
        // pair.
        CardViewFactory::FreeDetailTargetCard(detail);
    }
}

} // namespace zelk
