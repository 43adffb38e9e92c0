/*
 * Turns raw pointer and wheel calls into signals that carry the card. A press arms a pending click
 * and the hold detector together; a completed hold withdraws the click before it emits the zoom,
 * so the release that follows picks nothing. Click state belongs to one card, wheel state to the
 * whole class.
 */
#include "view/cards/card_interactions.h"

#include "platform/game_clock.h"
#include "view/cards/card_view.h"

#include <cmath>

namespace zelk {

CardInteractions::CardInteractions(CardView* card)
    : QObject(card), _cardView(card), _hold(new HoldDetector(this)) {
    _lastZoom = GameClock::Instance().Now();
    connect(_hold, &HoldDetector::OnHold, this, [this] {
        _pendingClick = false;
        emit OnZoom(_cardView);
    });
}

void CardInteractions::PointerDown() {
    _pendingClick = true;
    _hold->SetEnabled(true);
}

void CardInteractions::PointerUp(bool overCard) {
    StopHold();
    if (overCard && _pendingClick)
        emit OnPick(_cardView);
    _pendingClick = false;
}

void CardInteractions::PointerEnter() {
    _overCard = true;
    emit OnEnter(_cardView);
}

void CardInteractions::PointerExit() {
    _overCard = false;
    StopHold(); // leaving the card ends a hold
    emit OnExit(_cardView);
}

void CardInteractions::PointerMovedOff() {
    StopHold();
    _pendingClick = false;
}

void CardInteractions::Scroll(double notches) {
    double now = GameClock::Instance().Now();
    bool sameSign = (notches >= 0) == (_netScroll >= 0);
    if (now - _lastScrollUpdate > ScrollDelay || !sameSign) {
        _netScroll = 0;
        _scrollStart = now;
    }
    _lastScrollUpdate = now;
    _netScroll += notches;
    // `_scrollStart` marks the gesture and `_lastZoom` uses it up: with a threshold of 2.5, turns
    // of 1, 1 and 0.5 zoom on the third, and a further 1 finds `_lastZoom` past `_scrollStart` and
    // does nothing.
    if (std::abs(_netScroll) >= MinScrollThreshold && _lastZoom < _scrollStart) {
        _lastZoom = now;
        emit OnZoom(_cardView);
    }
}

void CardInteractions::DetachAllEvents() {
    disconnect(this, &CardInteractions::OnPick, nullptr, nullptr);
    disconnect(this, &CardInteractions::OnZoom, nullptr, nullptr);
    disconnect(this, &CardInteractions::OnEnter, nullptr, nullptr);
    disconnect(this, &CardInteractions::OnExit, nullptr, nullptr);
}

void CardInteractions::StopHold() {
    _hold->SetEnabled(false);
}

} // namespace zelk
