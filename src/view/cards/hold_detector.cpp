#include "view/cards/hold_detector.h"

#include "platform/game_clock.h"

namespace zelk {

HoldDetector::~HoldDetector() {
    disconnect(_tick);
}

void HoldDetector::SetEnabled(bool enabled) {
    if (enabled) {
        // Listening first starts a resting clock, so the start is read on the clock that will tick.
        disconnect(_tick);
        _tick = connect(&GameClock::Instance(), &GameClock::Ticked, this, &HoldDetector::Tick);
        _holdStart = GameClock::Instance().Now();
    } else {
        disconnect(_tick);
    }
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    emit EnabledChanged();
}

void HoldDetector::Tick() {
    // A little slack for the frames' rounding: a 0.3 s hold stepped in milliseconds must count.
    if (GameClock::Instance().Now() - _holdStart < HoldInterval - 1e-9)
        return;
    SetEnabled(false);
    emit OnHold();
}

} // namespace zelk
