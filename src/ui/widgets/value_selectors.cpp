/*
 * Holds the rules by which presses and code change three kinds of value. Setters emit only
 * Changed, while the press handlers also emit a signal that carries the new value.
 */
#include "ui/widgets/value_selectors.h"

#include <algorithm>

namespace zelk {

void NumberSpinner::SetMin(int min) {
    _min = min;
    _value = std::max(_value, _min);
    emit Changed();
}

void NumberSpinner::SetMax(int max) {
    _max = max;
    _value = std::min(_value, _max);
    emit Changed();
}

void NumberSpinner::SetValue(int value) {
    _value = value;
    emit Changed();
}

void NumberSpinner::SetInterval(int interval) {
    _interval = interval;
    emit Changed();
}

void NumberSpinner::OnUpButton() {
    if (_value == _max)
        return;
    // The last step is cut short at the bound: value 8, interval 5 and max 10 give 10.
    _value = std::min(_value + _interval, _max);
    emit Changed();
    emit OnIncrement(_value);
}

void NumberSpinner::OnDownButton() {
    if (_value == _min)
        return;
    _value = std::max(_value - _interval, _min);
    emit Changed();
    emit OnDecrement(_value);
}

void CycleButton::SetStates(QStringList states) {
    _states = std::move(states);
    emit Changed();
}

void CycleButton::SetCurrentState(int index) {
    if (index < 0 || index >= _states.size())
        return;
    _currentState = index;
    emit Changed();
}

void CycleButton::OnButtonClick() {
    if (_states.isEmpty())
        return;
    // With three states, index 2 wraps to 0; an index left beyond a shorter new list also goes to
    // 0.
    int next = _currentState + 1 >= _states.size() ? 0 : _currentState + 1;
    SetCurrentState(next);
    emit OnChange(next);
}

void SlideToggle::SetOn(bool on) {
    if (on == _isOn)
        return;
    _isOn = on;
    emit Changed();
}

void SlideToggle::Toggle() {
    if (!_interactable)
        return;
    _isOn = !_isOn;
    emit onValueChanged(_isOn);
    emit Changed();
}

} // namespace zelk
