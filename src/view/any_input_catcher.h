// The any-input catcher: tells its listeners when any key or touch goes down anywhere in the window.
//
// Notices, covers, zoomed cards and card flips listen to close at the first input. It is one event
// filter on the application, installed while at least one listener remains and removed when the
// last one goes (so a second listener is never silenced by the first one leaving). Holds mute it
// without removing anyone: the tutorial holds it while a zoomed card must stay up. Listeners are
// called on the next turn of the event loop, after the press itself has been delivered, so a
// listener that closes a notice cannot swallow the press that other controls are waiting for.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <vector>

namespace zelk {

class AnyInputCatcher : public QObject {
    Q_OBJECT

public:
    explicit AnyInputCatcher(QObject* parent = nullptr);
    ~AnyInputCatcher() override;

    static AnyInputCatcher* Instance() { return _instance; }

    // Adds a listener; `owner` (may be null) unregisters it by dying. Returns its id.
    int RegisterListener(std::function<void()> call, QObject* owner = nullptr);
    void UnregisterListener(int id);

    void RequestHold() { ++_hold; }
    void ReleaseHold() { _hold = _hold > 0 ? _hold - 1 : 0; }
    int Holds() const { return _hold; }
    bool Enabled() const { return _enabled; }
    std::size_t Listeners() const { return _listeners.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Listener {
        int Id;
        std::function<void()> Call;
        QPointer<QObject> Owner;
        bool Owned;
    };
    void SetEnabled(bool enabled);
    void Fire();

    static inline AnyInputCatcher* _instance = nullptr;
    std::vector<Listener> _listeners;
    int _nextId = 1;
    int _hold = 0;
    bool _enabled = false;
    bool _firePending = false;
};

} // namespace zelk
