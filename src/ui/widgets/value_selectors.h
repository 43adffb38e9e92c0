// The small value pickers of the screens: a number spinner, a button that cycles through states and
// a sliding on/off switch. Each holds the value and the rules;
// its QML file draws it and calls the handlers. Values set by code never raise the change signals;
// only the user's presses do, so an owner can fill a widget from its settings without hearing it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelk {

class NumberSpinner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int min READ Min WRITE SetMin NOTIFY Changed)
    Q_PROPERTY(int max READ Max WRITE SetMax NOTIFY Changed)
    Q_PROPERTY(int value READ Value WRITE SetValue NOTIFY Changed)
    Q_PROPERTY(int interval READ Interval WRITE SetInterval NOTIFY Changed)
    Q_PROPERTY(bool canIncrement READ CanIncrement NOTIFY Changed)
    Q_PROPERTY(bool canDecrement READ CanDecrement NOTIFY Changed)

public:
    using QObject::QObject;
    int Min() const { return _min; }
    int Max() const { return _max; }
    int Value() const { return _value; }
    int Interval() const { return _interval; }
    // Setting a bound clamps the value into it; setting the value stores it as it is.
    void SetMin(int min);
    void SetMax(int max);
    void SetValue(int value);
    void SetInterval(int interval);
    bool CanIncrement() const { return _value < _max; }
    bool CanDecrement() const { return _value > _min; }
    Q_INVOKABLE void OnUpButton();
    Q_INVOKABLE void OnDownButton();

signals:
    void Changed();
    void OnIncrement(int value);
    void OnDecrement(int value);

private:
    int _min = 0, _max = 0, _value = 0, _interval = 1;
};

class CycleButton : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One localization key a state (the QML file shows its text and picture).
    Q_PROPERTY(QStringList states READ States WRITE SetStates NOTIFY Changed)
    Q_PROPERTY(int currentState READ CurrentState WRITE SetCurrentState NOTIFY Changed)

public:
    using QObject::QObject;
    QStringList States() const { return _states; }
    void SetStates(QStringList states);
    int CurrentState() const { return _currentState; }
    // An index outside the states is ignored.
    void SetCurrentState(int index);
    Q_INVOKABLE void OnButtonClick();

signals:
    void Changed();
    void OnChange(int index);

private:
    QStringList _states;
    int _currentState = 0;
};

class SlideToggle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOn READ IsOn WRITE SetOn NOTIFY Changed)
    Q_PROPERTY(bool interactable MEMBER _interactable NOTIFY Changed)
    // 0 off, 1 on; the QML file slides the handle and the fill with this.
    Q_PROPERTY(double position READ Position NOTIFY Changed)

public:
    using QObject::QObject;
    bool IsOn() const { return _isOn; }
    void SetOn(bool on);
    double Position() const { return _isOn ? 1 : 0; }
    // A click or the submit key: flips the state when interactable and tells the owner.
    Q_INVOKABLE void Toggle();

signals:
    void Changed();
    void onValueChanged(bool isOn);

private:
    bool _isOn = false;
    bool _interactable = true;
};

} // namespace zelk
