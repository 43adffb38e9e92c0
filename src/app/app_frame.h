// The frame around the game's window: it turns the window's and the system's events into the few
// that the game cares about.
//
// Losing focus or being minimised is a pause and getting them back a resume (the autosave hooks
// `PauseChanged`); the first pause can only follow the window's first activation, so a window that
// has not been shown yet never pauses. Escape and the system's back key raise `BackPressed`
// from one event filter on the window, whatever item has focus. SIGTERM and SIGINT end the event
// loop the way closing the window does, so that everything after it (settings, saves) still runs.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QWindow>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QSocketNotifier;

namespace zelk {

class AppFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool paused READ Paused NOTIFY PauseChanged)

public:
    // The frame of the process, made on first use.
    static AppFrame& Instance();
    // For QML: the same instance, owned by C++.
    static AppFrame* create(QQmlEngine*, QJSEngine*);

    // Watches `window` for focus, visibility and the back key.
    void Attach(QWindow* window);
    QWindow* Window() const { return _window; }

    // Makes SIGTERM and SIGINT quit the application cleanly; false when they cannot be caught.
    static bool QuitOnSignals();

    bool Paused() const { return _paused; }

    // Ends the event loop, as closing the window does.
    Q_INVOKABLE void Quit();

signals:
    void PauseChanged(bool paused);
    // Escape or the system back key.
    void BackPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AppFrame(QObject* parent = nullptr);
    void Update();

    QPointer<QWindow> _window;
    bool _paused = false;
    bool _wasActive = false;
};

} // namespace zelk
