/*
 * Lets the player leaf through one deck at a time, as a stack whose top card is the deck entry at
 * the current index. Choosing a deck starts a numbered load; when the latest one arrives, the old
 * cards and art are released, new card views are built in order and the stack is set up again.
 * Buttons, held repeats, dragging and flipping all go through the same two steps, one taking the
 * top card off and one bringing the previous card back. Those steps also keep the index and the
 * navigation flags in line and end a repeat at either end of the deck.
 */
#include "card_browser_screen.h"

#include <cmath>

#include <QtCore/QAbstractAnimation>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlEngine>

#include "app/app_manager.h"
#include "app/asset_bundle_wrangler.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "menu_text.h"
#include "model/static_data.h"
#include "platform/tween.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_interactions.h"
#include "view/cards/card_stacks.h"
#include "view/cards/card_view.h"
#include "view/cards/card_view_factory.h"
#include "view/cards/feature_cards.h"

namespace zelk {

CardBrowserScreen::CardBrowserScreen(QObject* parent) : QObject(parent) {}

CardBrowserScreen::~CardBrowserScreen() {
    CancelRepeat();
    UnloadOldDeck();
    if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance(); wrangler && _holdsBacks) {
        wrangler->UnloadBookBacks();
        wrangler->UnloadCharacterBacks();
    }
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
}

void CardBrowserScreen::componentComplete() {
    for (int i = 0; i < CountOf<CharacterId>(); ++i) {
        auto id = static_cast<CharacterId>(i);
        if (!MenuLookup::CharacterEnabled(id))
            continue;
        QVariantMap deck;
        deck["type"] = static_cast<int>(DeckType::Character);
        // The index is the enum value, not the position in the list. Disabled characters are
        // skipped, so the two can differ.
        deck["index"] = i;
        deck["name"] = MenuLookup::CharacterName(id);
        _characterDecks << deck;
    }
    for (int i = 0; i < CountOf<BookId>(); ++i) {
        auto id = static_cast<BookId>(i);
        if (!MenuLookup::BookEnabled(id))
            continue;
        QVariantMap deck;
        deck["type"] = static_cast<int>(DeckType::Book);
        deck["index"] = i;
        deck["name"] = MenuLookup::BookTitle(id, false);
        _bookDecks << deck;
    }
    if (AppManager* app = AppManager::Instance())
        _backToken = app->AddBackButtonHandler([this] { BackButton(); });
    if (QQmlEngine* engine = qmlEngine(this))
        CardViewFactory::SetEngine(engine);
    emit Changed();

    // The backs of every deck first; then the first character deck.
    AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance();
    if (!wrangler) {
        StartDeckChange();
        return;
    }
    _holdsBacks = true;
    // Set before both loads start, so a callback that comes at once already finds the full count.
    // The second arrival brings it to 0 and starts the first deck.
    _backsWaiting = 2;
    auto arrived = [this] {
        if (--_backsWaiting == 0)
            StartDeckChange();
    };
    wrangler->LoadBookBacks([arrived](const BookBackAssets&) { arrived(); }, this);
    wrangler->LoadCharacterBacks([arrived](const CharacterBackAssets&) { arrived(); }, this);
}

void CardBrowserScreen::OnButtonSelected(int deckType, int index) {
    auto type = static_cast<DeckType>(deckType);
    // The deck asked for last is the one that will show: asking for it again changes nothing.
    bool wanted = _loading ? (type == _nextDeckType && index == _nextDeckIndex)
                           : (type == _deckType && index == _deckIndex);
    if (wanted)
        return;
    _nextDeckType = type;
    _nextDeckIndex = index;
    StartDeckChange();
}

void CardBrowserScreen::SetNavigation(bool start, bool back, bool forward, bool end) {
    _startUsable = start;
    _backUsable = back;
    _forwardUsable = forward;
    _endUsable = end;
    emit Changed();
}

void CardBrowserScreen::FadeStack(double to, double delay) {
    if (_fade)
        _fade->stop();
    if (!_cardStack)
        return;
    QPointer<CardStackView> stack = _cardStack;
    if (delay <= 0) {
        _fade = Tween::Property(stack, "opacity", to, 0.25);
        return;
    }
    // The same member holds the delay timer and then the fade itself, so a later call stops
    // whichever is pending. The stack is held by QPointer because it may be gone when the delay
    // ends.
    _fade = Tween::After(this, delay, [this, stack, to] {
        if (stack)
            _fade = Tween::Property(stack, "opacity", to, 0.25);
    });
}

void CardBrowserScreen::StartDeckChange() {
    CancelRepeat();
    SetNavigation(false, false, false, false);
    FadeStack(0, 0);
    _loading = true;
    // Each load carries its own number, and only the newest is accepted. If load 5 is still
    // running when load 6 starts, the arrival of 5 no longer matches and its art is unloaded
    // again.
    int request = ++_request;
    DeckType type = _nextDeckType;
    int index = _nextDeckIndex;
    AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance();
    if (!wrangler) {
        OnDeckLoaded(request, type, index);
        return;
    }
    if (type == DeckType::Book)
        wrangler->LoadBookDeck(
            static_cast<BookId>(index),
            [this, request, type, index](const BookDeckAssets&) { OnDeckLoaded(request, type, index); },
            this);
    else
        wrangler->LoadCharacterDeck(
            static_cast<CharacterId>(index),
            [this, request, type, index](const CharacterDeckAssets&) { OnDeckLoaded(request, type, index); },
            this);
}

void CardBrowserScreen::OnDeckLoaded(int request, DeckType type, int index) {
    if (request != _request) {
        // Overtaken by a later choice: let this art go again.
        if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance()) {
            if (type == DeckType::Book)
                wrangler->UnloadBookDeck(static_cast<BookId>(index));
            else
                wrangler->UnloadCharacterDeck(static_cast<CharacterId>(index));
        }
        return;
    }
    // Must run before the flags below are set and before SwapDecks changes the deck index, because
    // it uses the old values of both to decide which art to unload.
    UnloadOldDeck();
    _holdsBookArt = type == DeckType::Book && AssetBundleWrangler::Instance();
    _holdsCharacterArt = type == DeckType::Character && AssetBundleWrangler::Instance();
    if (type == DeckType::Book) {
        const BookDeck* book = StaticData::Get().FindBook(static_cast<BookId>(index));
        // The extra card is the back at index 0: a book with 10 cards counts 11. A character deck
        // adds 3, for its back, talent and stunt cards. Without static data the count starts at 1.
        _cardCount = book ? static_cast<int>(book->Cards.size()) + 1 : 1;
    } else {
        const CharacterDeck* deck = StaticData::Get().FindDeck(static_cast<CharacterId>(index));
        _cardCount = deck ? static_cast<int>(deck->Cards.size()) + 3 : 1;
    }
    SwapDecks();
}

void CardBrowserScreen::UnloadOldDeck() {
    // Cards still in flight are stopped before they go, so no flight outlives its card.
    CancelRepeat();
    // Forgetting the dragged card and the running flip here turns a later slide end or flip
    // callback into a no-op, so neither touches the new deck.
    _slidingCard = nullptr;
    _flipping = false;
    for (const QPointer<CardView>& card : _deckCards) {
        if (!card)
            continue;
        card->CancelTweens();
        card->ReleaseBundleAssets();
        card->setVisible(false);
        // The stack must let go of its top card before that card is freed.
        if (_cardStack && _cardStack->TopCard() == card)
            _cardStack->Initialize(nullptr, 0);
        CardViewFactory::FreeCardBack(card); // every kind is freed the same way
    }
    _deckCards.clear();
    AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance();
    if (_holdsCharacterArt && wrangler && _deckIndex >= 0)
        wrangler->UnloadCharacterDeck(static_cast<CharacterId>(_deckIndex));
    if (_holdsBookArt && wrangler && _deckIndex >= 0)
        wrangler->UnloadBookDeck(static_cast<BookId>(_deckIndex));
    _holdsCharacterArt = _holdsBookArt = false;
}

void CardBrowserScreen::SwapDecks() {
    _loading = false;
    _deckType = _nextDeckType;
    _deckIndex = _nextDeckIndex;
    _cardIndex = 0;
    ConstructDeck();
    FadeStack(1, 0.001);
    SetNavigation(false, false, _cardCount > 1, _cardCount > 1);
}

void CardBrowserScreen::ConstructDeck() {
    if (QQmlEngine* engine = qmlEngine(this))
        CardViewFactory::SetEngine(engine);
    auto add = [this](CardView* card) {
        if (!card)
            return;
        card->setVisible(false);
        if (_cardStack)
            card->setParentItem(_cardStack);
        _deckCards.emplace_back(card);
    };
    if (_deckType == DeckType::Book) {
        auto id = static_cast<BookId>(_deckIndex);
        add(CardViewFactory::AllocateBookBackFromBacks(id));
        for (int i = 1; i < _cardCount; ++i)
            add(CardViewFactory::AllocateDetailTargetCard(id, i - 1));
    } else {
        auto id = static_cast<CharacterId>(_deckIndex);
        add(CardViewFactory::AllocateCharacterBack(id));
        const std::initializer_list<CardView*> features{CardViewFactory::AllocateDetailTalentCard(id),
                                                        CardViewFactory::AllocateDetailStuntCard(id)};
        // The order of adding fixes the indexes: talent at 1, stunt at 2, action cards from 3. A
        // card that could not be made is left out, and those after it move up.
        for (CardView* feature : features) {
            if (feature)
                connect(feature->Interactions(), &CardInteractions::OnPick, this,
                        [this](CardView* picked) { OnFlipFeatureCard(picked); });
            add(feature);
        }
        for (int i = 3; i < _cardCount; ++i)
            add(CardViewFactory::AllocateDetailActionCard(id, i - 3));
    }
    // What could not be built is not counted.
    _cardCount = static_cast<int>(_deckCards.size());
    if (_cardStack)
        _cardStack->Initialize(_deckCards.empty() ? nullptr : _deckCards.front().data(), _cardCount);
    emit Changed();
}

// Advances the index first, then gives the stack its new top card and returns the one taken off.
// The last card stays: with 11 cards the index stops at 10, and a further call returns null
// without changing anything. Reaching the last card also ends a running repeat.
CardView* CardBrowserScreen::RemoveCard() {
    if (_cardIndex >= _cardCount - 1 || !_cardStack)
        return nullptr;
    ++_cardIndex;
    CardView* removed = _cardStack->RemoveCard(_deckCards[static_cast<std::size_t>(_cardIndex)]);
    bool last = _cardIndex >= _cardCount - 1;
    if (last)
        CancelRepeat();
    SetNavigation(true, true, !last, !last);
    return removed;
}

void CardBrowserScreen::OnNextCard() {
    CardView* removed = RemoveCard();
    if (removed && _discard)
        removed->FlyTo(_discard, true, FlyDuration, QEasingCurve::InCirc, false);
}

void CardBrowserScreen::OnPrevCard() {
    if (_cardIndex <= 0 || !_cardStack)
        return;
    --_cardIndex;
    bool first = _cardIndex == 0;
    if (first)
        CancelRepeat();
    // The index and buttons change as the flight starts, while the stack takes the card only when
    // it lands. Quick repeats thus count correctly with cards still in the air.
    SetNavigation(!first, !first, true, true);
    CardView* card = _deckCards[static_cast<std::size_t>(_cardIndex)];
    if (!card)
        return;
    QPointer<CardStackView> stack = _cardStack;
    card->FlyTo(_cardStack, false, FlyDuration, QEasingCurve::OutCirc, true,
                [stack](CardView* arrived, QQuickItem*) {
                    if (stack && arrived)
                        stack->AddCard(arrived);
                });
}

void CardBrowserScreen::StartRepeat(std::function<void()> step, double interval) {
    CancelRepeat(); // one repeat at a time: a new one ends the old
    _repeatStep = std::move(step);
    // The function reschedules itself, so it holds itself only weakly; a strong capture would be a
    // cycle that never frees. The pending timer's callback keeps it alive between ticks. The
    // caller has already made the first step, so the first tick waits one interval.
    auto tick = std::make_shared<std::function<void()>>();
    *tick = [this, interval, weak = std::weak_ptr<std::function<void()>>(tick)] {
        if (!_repeatStep)
            return;
        _repeatStep();
        // The step may itself have reached the end of the deck and called CancelRepeat, which
        // empties the step; then no further timer is started.
        if (auto next = weak.lock(); next && _repeatStep)
            _repeat = Tween::After(this, interval, [next] { (*next)(); });
    };
    _repeat = Tween::After(this, interval, [tick] { (*tick)(); });
}

void CardBrowserScreen::CancelRepeat() {
    _repeatStep = nullptr;
    if (_repeat)
        _repeat->stop();
    _repeat = nullptr;
}

void CardBrowserScreen::OnNextCardDown() {
    if (!_forwardUsable || CardLifted())
        return;
    OnNextCard();
    // The flag is read again because the step just taken may have reached the last card, leaving
    // nothing to repeat.
    if (_forwardUsable)
        StartRepeat([this] { OnNextCard(); }, HoldRepeat);
}

void CardBrowserScreen::OnPrevCardDown() {
    if (!_backUsable || CardLifted())
        return;
    OnPrevCard();
    if (_backUsable)
        StartRepeat([this] { OnPrevCard(); }, HoldRepeat);
}

void CardBrowserScreen::OnAdvanceToEnd() {
    // The index still belongs to the old deck during a load, so the loading flag has to be tested
    // as well. Once started, the repeat runs until RemoveCard reaches the last card and cancels
    // it.
    if (_cardIndex >= _cardCount - 1 || _loading || CardLifted())
        return;
    OnNextCard();
    if (_cardIndex < _cardCount - 1)
        StartRepeat([this] { OnNextCard(); }, JumpRepeat);
}

void CardBrowserScreen::OnRewindToStart() {
    if (_cardIndex <= 0 || _loading || CardLifted())
        return;
    OnPrevCard();
    if (_cardIndex > 0)
        StartRepeat([this] { OnPrevCard(); }, JumpRepeat);
}

// Turns a two-sided card over while it is off the stack. For a card at index 1, RemoveCard moves
// the index to 2, and when the turn ends OnPrevCard sets it back to 1 and flies the card home. A
// deck chosen meanwhile changes the request number, so the late callback does nothing.
void CardBrowserScreen::OnFlipFeatureCard(CardView* card) {
    auto* feature = qobject_cast<CharFeatureCardView*>(card);
    if (!feature || feature->Zooming() || !feature->IsTwoSided() || _loading || CardLifted() || !_cardStack ||
        _cardStack->TopCard() != card)
        return;
    // The stack shows the next card while this one turns over where it lies; with no next card
    // there is nothing to show meanwhile.
    if (!RemoveCard())
        return;
    CancelRepeat();
    _flipping = true;
    const int deck = _request;
    auto turned = [this, deck] {
        if (deck != _request || !_flipping)
            return;
        _flipping = false;
        OnPrevCard();
    };
    if (feature->IsFrontShowing())
        feature->FlipToBackImmediate(turned, false);
    else
        feature->FlipToFrontImmediate(turned, false);
}

void CardBrowserScreen::OnSlideStart(QPointF pointer) {
    if (_loading || CardLifted() || !_cardStack || _cardCount - _cardIndex < 2)
        return;
    CancelRepeat();
    CardView* card = RemoveCard();
    if (!card)
        return;
    _slidingCard = card;
    card->SetShadowEnabled(true);
    // Keeps the grabbed point under the pointer: with the card's origin at (100, 50) and the
    // pointer at (130, 90) the offset is (-30, -40), so moving the pointer to (200, 100) puts the
    // origin at (170, 60).
    _pointerOffset = card->mapToScene(QPointF(0, 0)) - pointer;
}

void CardBrowserScreen::OnSlideMove(QPointF pointer) {
    if (!_slidingCard || !_slidingCard->parentItem())
        return;
    // The position is relative to the parent item, while the pointer is in scene coordinates.
    _slidingCard->setPosition(_slidingCard->parentItem()->mapFromScene(pointer + _pointerOffset));
}

void CardBrowserScreen::OnSlideEnd() {
    CardView* card = _slidingCard;
    _slidingCard = nullptr;
    if (!card || !_cardStack)
        return;
    const QPointF moved = card->mapToScene(QPointF(0, 0)) - _cardStack->mapToScene(QPointF(0, 0));
    // Only a drag that goes further right than up or down throws the card away: (80, -30) discards
    // it, while (80, -90) or a drag to the left returns it. RemoveCard already advanced the index,
    // so a thrown card needs no further step.
    if (moved.x() > std::abs(moved.y()) && _discard)
        card->FlyTo(_discard, true, ThrowDuration, QEasingCurve::Linear, false);
    else
        OnPrevCard();
}

void CardBrowserScreen::BackButton() {
    ScreenWrangler* wrangler = ScreenWrangler::Instance();
    // A press while this screen still fades in is refused, and leaves the screen as it was.
    if (_leaving || !wrangler || !wrangler->FadeToScreen(GameScreen::Id::StartMenu))
        return;
    // Later presses stop at this flag, so the change to the start menu is asked for only once
    // after it was accepted.
    _leaving = true;
    CancelRepeat();
}

} // namespace zelk
