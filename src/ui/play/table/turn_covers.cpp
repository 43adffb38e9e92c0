/*
 * Shows one full announcement at a time and works through a queue of further ones. Showing
 * registers a catch-all input listener and fades in; dismissing drops that listener, runs the
 * callback and fades out, and the end of that fade starts the next entry. The network variant adds
 * only a timer that calls the same dismissal.
 */
#include "turn_covers.h"

#include "parts_util.h"

#include "platform/tween.h"
#include "view/any_input_catcher.h"

namespace zelk {

TurnCover::TurnCover(QQuickItem* parent) : QQuickItem(parent) {
    setVisible(false);
    setOpacity(0);
}

TurnCover::~TurnCover() {
    // The listener's callback captures this cover, so it must not outlive it.
    if (_inputListener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_inputListener);
}

void TurnCover::SetFadeTime(double t) {
    _fadeTime = t;
    emit Changed();
}

void TurnCover::Show(zelk::CharacterId characterId, std::function<void()> dismissCallback) {
    // A cover on screen (fading out, or still waiting for its touch) finishes first: the new
    // announcement and its callback wait their turn instead of replacing the shown one.
    if (_isDismissing || isVisible()) {
        _turnChangeQueue.push_back({characterId, std::move(dismissCallback)});
        return;
    }
    _characterId = characterId;
    _onDismiss = std::move(dismissCallback);
    StartShowing();
}

void TurnCover::StartShowing() {
    _label = parts::CharacterName(_characterId);
    _portrait = parts::SquarePortrait(_characterId);
    setVisible(true);
    if (AnyInputCatcher* catcher = AnyInputCatcher::Instance()) {
        if (_inputListener)
            catcher->UnregisterListener(_inputListener);
        _inputListener = catcher->RegisterListener([this] { Dismiss(); }, this);
    }
    setOpacity(0);
    FadeTo(1, {});
    emit Changed();
    OnShowing();
}

void TurnCover::FadeTo(double alpha, std::function<void()> done) {
    // A touch can dismiss the cover during its fade-in; stopping that fade keeps two animations
    // from driving the opacity together.
    if (_fade)
        _fade->stop();
    _fade = Tween::Property(this, "opacity", alpha, _fadeTime, QEasingCurve::Linear);
    if (done)
        Tween::OnFinished(_fade, std::move(done));
}

void TurnCover::Dismiss() {
    if (_isDismissing || !isVisible())
        return;
    if (_inputListener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_inputListener);
    _inputListener = 0;
    // A hold left running after a touch could dismiss the next queued cover too early.
    if (_hold)
        _hold->stop();
    _isDismissing = true;
    emit Changed();
    FadeTo(0, [this] {
        setVisible(false);
        _isDismissing = false;
        emit Changed();
        if (!_turnChangeQueue.empty()) {
            QueueEntry next = std::move(_turnChangeQueue.front());
            _turnChangeQueue.pop_front();
            _characterId = next.CharacterId;
            _onDismiss = std::move(next.DismissAction);
            StartShowing();
        }
    });
    // The view flow goes on while the cover fades out.
    std::function<void()> call = std::move(_onDismiss);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly. A
    // callback that calls Show is queued, since the cover is still dismissing.
    _onDismiss = {};
    if (call)
        call();
}

NetworkTurnChangeCover::NetworkTurnChangeCover(QQuickItem* parent) : TurnCover(parent) {}

void NetworkTurnChangeCover::SetHoldTime(double t) {
    _holdTime = t;
    emit Changed();
}

void NetworkTurnChangeCover::OnShowing() {
    if (_hold)
        _hold->stop();
    // The hold counts from the start of the fade-in, so the fade time is added: 0.25 + 2 = 2.25 by
    // default.
    _hold = Tween::After(this, FadeTime() + _holdTime, [this] {
        if (!IsDismissing())
            Dismiss();
    });
}

} // namespace zelk
