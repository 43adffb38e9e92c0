/*
 * Turns presses seen by an application-wide event filter into calls to registered listeners. The
 * filter only notes a press and queues Fire, which calls the listeners on a later turn of the
 * event loop. Registering installs the filter, and it is removed when the list is found empty,
 * either on unregistering or after firing.
 */
#include "view/any_input_catcher.h"

#include "base/log.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>

#include <algorithm>

namespace zelk {

AnyInputCatcher::AnyInputCatcher(QObject* parent) : QObject(parent) {
    if (_instance)
        Log::Error("A second any-input catcher was made; the newer one is the instance");
    _instance = this;
}

AnyInputCatcher::~AnyInputCatcher() {
    SetEnabled(false);
    _listeners.clear();
    if (_instance == this)
        _instance = nullptr;
}

int AnyInputCatcher::RegisterListener(std::function<void()> call, QObject* owner) {
    int id = _nextId++;
    // A QPointer is null both for no owner and for a dead one; the last field tells them apart.
    _listeners.push_back({id, std::move(call), owner, owner != nullptr});
    SetEnabled(true);
    return id;
}

void AnyInputCatcher::UnregisterListener(int id) {
    std::erase_if(_listeners, [id](const Listener& listener) { return listener.Id == id; });
    std::erase_if(_listeners, [](const Listener& listener) { return listener.Owned && !listener.Owner; });
    if (_listeners.empty())
        SetEnabled(false);
}

void AnyInputCatcher::SetEnabled(bool enabled) {
    // Without an application object there is nothing to filter, and the flag stays as it was.
    if (enabled == _enabled || !QCoreApplication::instance())
        return;
    _enabled = enabled;
    if (enabled)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool AnyInputCatcher::eventFilter(QObject* watched, QEvent* event) {
    // Every press reaches the application filter more than once (window, then item); one press is
    // one call however many objects see it.
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->isAutoRepeat())
            break;
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // Holds count when the press arrives, so one requested afterwards does not stop a call
        // already queued.
        if (_hold == 0 && !_firePending) {
            _firePending = true;
            QTimer::singleShot(0, this, [this] { Fire(); });
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void AnyInputCatcher::Fire() {
    // Cleared before the calls, so a press handled while a listener runs can queue the next round.
    _firePending = false;
    std::erase_if(_listeners, [](const Listener& listener) { return listener.Owned && !listener.Owner; });
    // A listener may unregister itself or others, or add new ones: call those present now.
    auto listeners = _listeners;
    for (const Listener& listener : listeners) {
        // If the first listener unregisters the second, the second is skipped; one added during
        // the round waits for the next press.
        bool present = std::any_of(_listeners.begin(), _listeners.end(),
                                   [&](const Listener& l) { return l.Id == listener.Id; });
        if (present && (!listener.Owned || listener.Owner))
            listener.Call();
    }
    if (_listeners.empty())
        SetEnabled(false);
}

} // namespace zelk
