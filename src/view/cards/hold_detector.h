// `HoldDetector`: tells its owner that a press has lasted 0.3 s of game time. The owner enables it
// when the pointer goes down; it fires `OnHold` at most once and then switches itself off, so a hold
// fires once per press. Releasing the pointer or moving it off the object switches it off too. It
// listens to the game clock only while enabled, so an idle detector keeps no frame alive.
#pragma once

#include "model/enums.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace zelk {

class HoldDetector : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ Enabled WRITE SetEnabled NOTIFY EnabledChanged)

public:
    static constexpr double HoldInterval = Constants::HoldInterval;

    using QObject::QObject;
    ~HoldDetector() override;

    bool Enabled() const { return _enabled; }
    // Enabling starts a new hold from the present moment of the game clock.
    void SetEnabled(bool enabled);
    Q_INVOKABLE void PointerUp() { SetEnabled(false); }
    Q_INVOKABLE void PointerExit() { SetEnabled(false); }

signals:
    void OnHold();
    void EnabledChanged();

private:
    void Tick();

    bool _enabled = false;
    double _holdStart = 0;
    QMetaObject::Connection _tick;
};

} // namespace zelk
