/*
 * Lifts items above a dimming shade and offers the roll and discard options of a hand card.
 * `FocusLayer` makes each focused item its own child and remembers the former parent;
 * `UnfocusElements` starts the shade's fade-out, and `Release` sends the items back when it ends.
 * `ActionCardOptions` takes its card from `AttachToCard`, which has to come before rolling,
 * discarding or reading out dice. Its buttons disarm themselves before they broadcast a lock or
 * discard message, so a second press sends nothing.
 */
#include "focus_layer.h"

#include "parts_host.h"
#include "parts_util.h"

#include <algorithm>

#include "flow/messages.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "model/options.h"
#include "model/static_data.h"
#include "platform/tween.h"
#include "rules/abilities/action_abilities.h"
#include "rules/util.h"
#include "view/cards/card_faces.h"

#include <QtCore/QSequentialAnimationGroup>
#include <QtCore/QVariantAnimation>

namespace zelk {

namespace {

// Re-parents an item keeping where it shows on screen (cards keep their turn and scale too).
void ReparentKeepingPlace(QQuickItem* item, QQuickItem* parent) {
    if (!item || !parent || item->parentItem() == parent)
        return;
    if (auto* card = qobject_cast<CardView*>(item)) {
        card->SetParentKeepingPlace(parent);
        return;
    }
    // The scene position is read before the parent changes, since `position()` is relative to the
    // parent. With unscaled parents, an item at (10, 20) in one at (100, 50) shows at (110, 70);
    // under a new parent at (30, 30) it gets (80, 40).
    QPointF scenePos =
        item->parentItem() ? item->parentItem()->mapToScene(item->position()) : item->position();
    item->setParentItem(parent);
    item->setPosition(parent->mapFromScene(scenePos));
}

} // namespace

// ---- shade ----

FocusShade::FocusShade(QQuickItem* parent) : QQuickItem(parent) {
    setVisible(false);
    setOpacity(0);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void FocusShade::Show() {
    if (_fade)
        _fade->stop();
    _fade = nullptr;
    // A release still waiting on the fade-out happens now, before the new focus.
    if (std::function<void()> pending = std::move(_pendingCompletion)) {
        // A moved-from function may still hold something, so the member is emptied by hand, and
        // before the call, so the release runs once. `Release` hides the shade, which is why
        // `setVisible(true)` comes after it.
        _pendingCompletion = {};
        pending();
    }
    setVisible(true);
    setOpacity(0);
    _fade = Tween::Property(this, "opacity", ShadeAlpha, FadeTime, QEasingCurve::Linear);
}

void FocusShade::Hide(std::function<void()> callback) {
    if (_fade)
        _fade->stop();
    // Kept in a member rather than in the animation's handler so that `Show` can take it over and
    // run it early. A second `Hide` replaces the callback of the first.
    _pendingCompletion = std::move(callback);
    _fade = Tween::Property(this, "opacity", 0.0, FadeTime, QEasingCurve::Linear);
    Tween::OnFinished(_fade, [this] {
        if (std::function<void()> done = std::move(_pendingCompletion)) {
            _pendingCompletion = {};
            done();
        }
    });
}

void FocusShade::OnPointerClick() {
    if (TablePartsHost* host = TablePartsHost::Instance())
        host->OnFocusLayerClick();
}

void FocusShade::mousePressEvent(QMouseEvent* event) {
    // Accepting the press is what brings the matching release to this item.
    event->accept();
}

void FocusShade::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (contains(event->position()))
        OnPointerClick();
}

// ---- layer ----

FocusLayer::FocusLayer(QQuickItem* parent) : QQuickItem(parent) {}

void FocusLayer::SetShade(FocusShade* shade) {
    _focusShade = shade;
    emit Changed();
}

void FocusLayer::SetFocusActive(bool active) {
    _focusActive = active;
    emit Changed();
}

bool FocusLayer::IsFocused(QQuickItem* element) const {
    return _focusedElements.count(element) > 0;
}

// An element already focused is left alone: recording it again would store the layer itself as its
// former parent.
void FocusLayer::FocusElement(QQuickItem* element) {
    if (!element || IsFocused(element))
        return;
    if (!_focusActive) {
        setVisible(true);
        // `Show` may run the release of the previous focus, which empties the map, so the new
        // element is entered only afterwards.
        if (_focusShade)
            _focusShade->Show();
        SetFocusActive(true);
    }
    _focusedElements[element] = {QPointer<QQuickItem>(element), QPointer<QQuickItem>(element->parentItem())};
    ReparentKeepingPlace(element, this);
}

void FocusLayer::FocusElement(CardView* card) {
    if (!card)
        return;
    card->SetFocused(true);
    // Without the cast this overload would call itself.
    FocusElement(static_cast<QQuickItem*>(card));
}

void FocusLayer::UnfocusElement(QQuickItem* element) {
    auto found = _focusedElements.find(element);
    if (found == _focusedElements.end())
        return;
    // Copied out before the erase destroys the entry. If the former parent is gone, the element
    // stays in the layer. The shade and the active flag stay on even after the last element;
    // `UnfocusElements` ends the focus.
    QPointer<QQuickItem> parent = found->second.second;
    _focusedElements.erase(found);
    if (parent)
        ReparentKeepingPlace(element, parent);
}

void FocusLayer::UnfocusElement(CardView* card) {
    if (!card)
        return;
    card->SetFocused(false);
    UnfocusElement(static_cast<QQuickItem*>(card));
}

void FocusLayer::UnfocusElements() {
    // The elements stay above the shade until it has faded, while the active flag drops at once,
    // so that an element focused during the fade calls `Show` and completes this release first.
    if (_focusShade)
        _focusShade->Hide([this] { Release(); });
    else
        Release();
    SetFocusActive(false);
}

void FocusLayer::Release() {
    // The map is emptied before items move, so code that runs on a parent change finds nothing
    // focused. An element that has since moved to another parent is not pulled back.
    auto elements = std::move(_focusedElements);
    _focusedElements.clear();
    for (auto& [key, entry] : elements) {
        QQuickItem* element = entry.first;
        if (!element)
            continue;
        if (element->parentItem() == this && entry.second)
            ReparentKeepingPlace(element, entry.second);
        if (auto* card = qobject_cast<CardView*>(element)) {
            card->SetFocused(false);
            if (!card->Hovered())
                card->SetHighlightEnabled(false);
        }
    }
    // The fade only lowers the opacity, and an item at opacity 0 still takes mouse input; left
    // visible, the shade would go on catching clicks.
    if (_focusShade)
        _focusShade->setVisible(false);
}

// ---- card options ----

ActionCardOptions::ActionCardOptions(QQuickItem* parent) : QQuickItem(parent) {
    setVisible(false);
}

const ActionCard* ActionCardOptions::Card() const {
    int deck = ToInt(_deckId);
    const auto& decks = StaticData::Get().CharacterDecks;
    if (deck < 0 || deck >= static_cast<int>(decks.size()) || _cardId < 0)
        return nullptr;
    const auto& cards = decks[static_cast<std::size_t>(deck)].Cards;
    return _cardId < static_cast<int>(cards.size()) ? &cards[static_cast<std::size_t>(_cardId)] : nullptr;
}

// `asIfLocked` hides the buttons even though the game has locked no card, and leaves the readouts
// as they are. Without a card or its deck nothing changes.
void ActionCardOptions::AttachToCard(ActionCardView* cardView, bool cardIsPlayable, bool asIfLocked) {
    if (!cardView || !cardView->Deck())
        return;
    GameState* game = parts::Game();
    bool gameLocked = game && game->ActionCardLocked();
    bool locked = gameLocked || asIfLocked;
    _deckId = cardView->Deck()->Id;
    _cardId = cardView->Id();
    const ActionCard& card = cardView->Data();

    for (bool& shown : _shown)
        shown = false;
    // Buttons follow the dice the card has. The damage dice serve two of them: with `DamageDice` 3
    // an Attack shows Hits, an Investigate shows Clues, and another type neither.
    if (!locked && cardIsPlayable) {
        _shown[Fate] = card.FPDice != 0;
        _shown[Range] = card.RangeDice != 0;
        _shown[Targets] = dynamic_cast<const DamageMultipleTargets*>(card.Special.get()) != nullptr;
        if (card.Type == ActionType::Attack) {
            _shown[Hits] = card.DamageDice != 0;
        } else {
            _shown[Clues] = card.Type == ActionType::Investigate && card.DamageDice != 0;
        }
    }
    if (!asIfLocked)
        for (bool& shown : _readoutShown)
            shown = gameLocked;

    _shown[DiscardButton] = false;
    // Discarding does not depend on the card being playable; a lock prevents it, as does a
    // `NoDiscard` special for this card's type or for Any.
    if (!locked) {
        bool blocked = false;
        if (game)
            for (const auto& carrier : game->FindTargetsWithSpecial<NoDiscard>())
                if (carrier.Special->CardType == card.Type || carrier.Special->CardType == ActionType::Any)
                    blocked = true;
        _shown[DiscardButton] = !blocked;
    }

    // The options stand beside the card, never over its face: to its right, or to its left where
    // the right has no room, level with its middle and kept on screen.
    if (parentItem()) {
        QRectF face =
            parentItem()->mapRectFromItem(cardView, QRectF(0, 0, cardView->width(), cardView->height()));
        setPosition(BesideCard(face, size(), parentItem()->size()));
    }
    setVisible(true);
    _actionsEnabled = true;
    _lockSent = false;
    _discardSent = false;
    emit Changed();
    // The buttons take their places in the column now rather than when the window next draws, so
    // that whatever follows them (the tutorial's frame) finds them where they stay.
    for (QQuickItem* child : childItems())
        child->ensurePolished();
}

// In a 1000 by 600 space, with options 150 by 200 and a card from x 700 to 860 centred at y 410,
// the right side would end at 872 + 150 = 1022, past 984, so x becomes 700 - 12 - 150 = 538 and y
// 310.
QPointF ActionCardOptions::BesideCard(const QRectF& card, const QSizeF& options, const QSizeF& space) {
    constexpr double margin = 16, gap = 12;
    double x = card.right() + gap;
    if (x + options.width() > space.width() - margin)
        x = card.left() - gap - options.width();
    // The inner `std::max` keeps the upper bound from falling below the lower one, which
    // `std::clamp` does not allow.
    x = std::clamp(x, margin, std::max(margin, space.width() - options.width() - margin));
    double y = card.center().y() - options.height() / 2;
    y = std::clamp(y, margin, std::max(margin, space.height() - options.height() - margin));
    return {x, y};
}

void ActionCardOptions::Hide() {
    _actionsEnabled = false;
    setVisible(false);
    emit Changed();
}

void ActionCardOptions::LockCard() {
    _actionsEnabled = false;
    for (bool& shown : _shown)
        shown = false;
    _lockSent = true;
    emit Changed();
    parts::Broadcast(std::make_shared<LockHandCard>(_deckId, _cardId, false));
}

// The five roll methods all lock the whole card; the message does not say which button was
// pressed.
void ActionCardOptions::RollFate() {
    if (_actionsEnabled)
        LockCard();
}
void ActionCardOptions::RollHits() {
    if (_actionsEnabled)
        LockCard();
}
void ActionCardOptions::RollClues() {
    if (_actionsEnabled)
        LockCard();
}
void ActionCardOptions::RollRange() {
    if (_actionsEnabled)
        LockCard();
}
void ActionCardOptions::RollTargets() {
    if (_actionsEnabled)
        LockCard();
}

void ActionCardOptions::Discard() {
    GameState* game = parts::Game();
    if (!parts::DeviceOptions().ConfirmDiscard || (game && game->IsTutorial) || !ShowConfirmDiscardDialog) {
        DoDiscard();
        return;
    }
    // `DoDiscard` checks `_actionsEnabled` again, so a confirmation given after the options were
    // hidden or the card locked sends nothing.
    QPointer<ActionCardOptions> self(this);
    CharacterId deckId = _deckId;
    int cardId = _cardId;
    // The confirmation stands for the card it names: once the options serve another card, it is void.
    ShowConfirmDiscardDialog(game ? game->ActiveCharacterId() : CharacterId::Undefined, _deckId, _cardId,
                             [self, deckId, cardId] {
                                 if (self && self->_deckId == deckId && self->_cardId == cardId)
                                     self->DoDiscard();
                             });
}

void ActionCardOptions::DoDiscard() {
    if (!_actionsEnabled)
        return;
    _actionsEnabled = false;
    _discardSent = true;
    parts::Broadcast(std::make_shared<DiscardHandCard>(_deckId, _cardId));
}

// At most one readout is shown, chosen by the card's roll type; hits and clues share the damage
// roll. With no card or game all stay hidden.
void ActionCardOptions::ShowDiceRolls(bool ignoreFate) {
    for (bool& shown : _readoutShown)
        shown = false;
    const ActionCard* card = Card();
    GameState* game = parts::Game();
    if (card && game) {
        // A card whose dice are not rolled (yet) shows no readout rather than an empty one.
        auto show = [this](Readout r, const std::vector<int>& roll) {
            if (roll.empty())
                return;
            _readoutShown[r] = true;
            _readout[r] = QString::fromStdString(Util::ConvertRollToString(roll));
        };
        switch (card->DiceRollType()) {
        case DiceRollType::Fate:
            if (!ignoreFate)
                show(FateReadoutIdx, game->LockedActionCardFateRoll);
            break;
        case DiceRollType::Hits:
        case DiceRollType::Clues: show(ValueReadoutIdx, game->LockedActionCardDamageRoll); break;
        case DiceRollType::Range: show(RangeReadoutIdx, game->LockedActionCardRangeRoll); break;
        case DiceRollType::Targets: show(TargetReadoutIdx, game->LockedActionCardTargetRoll); break;
        default: break;
        }
    }
    emit Changed();
}

// Each shown dice button swells from 1 to 1.5 halfway and back, so it stands at 1.25 a quarter of
// the way. `LockCard` clears the shown buttons, so a bounce has to start before the lock.
void ActionCardOptions::BounceDice() {
    for (Button b : {Fate, Clues, Hits, Range, Targets}) {
        if (!_shown[b])
            continue;
        auto* bounce = new QVariantAnimation(this);
        bounce->setStartValue(1.0);
        bounce->setKeyValueAt(0.5, 1.5);
        bounce->setEndValue(1.0);
        bounce->setDuration(Tween::Milliseconds(0.24));
        connect(bounce, &QVariantAnimation::valueChanged, this, [this, b](const QVariant& v) {
            _bounce[b] = v.toDouble();
            emit BounceChanged();
        });
        bounce->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

QVariantList ActionCardOptions::Bounce() const {
    QVariantList list;
    for (double b : _bounce)
        list.append(b);
    return list;
}

} // namespace zelk
