/*
 * Folds window activation, visibility and application state into one paused flag, and brings back
 * keys and termination signals into the Qt event loop. `Attach` wires a window to `Update`, which
 * recomputes the flag from current state and emits only on a change. `QuitOnSignals` works apart
 * from the instance: its handler writes a byte that a notifier reads back in the loop.
 */
#include "app/app_frame.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtQml/QQmlEngine>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/log.h"

namespace zelk {

namespace {

// End 0 is read by the notifier, end 1 written by the handler; -1 means no pair exists yet.
int SignalPipe[2] = {-1, -1};

void OnSignal(int number) {
    // Only what is safe in a signal handler: one write; the event loop does the rest.
    char byte = static_cast<char>(number);
    [[maybe_unused]] auto written = ::write(SignalPipe[1], &byte, 1);
}

} // namespace

AppFrame::AppFrame(QObject* parent) : QObject(parent) {}

AppFrame& AppFrame::Instance() {
    // Parented to the application object, which must therefore exist before first use and later
    // deletes the frame.
    static auto* frame = new AppFrame(QCoreApplication::instance());
    return *frame;
}

AppFrame* AppFrame::create(QQmlEngine*, QJSEngine*) {
    AppFrame* frame = &Instance();
    QQmlEngine::setObjectOwnership(frame, QQmlEngine::CppOwnership);
    return frame;
}

void AppFrame::Attach(QWindow* window) {
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    _wasActive = false;
    if (!window)
        return;
    window->installEventFilter(this);
    connect(window, &QWindow::activeChanged, this, &AppFrame::Update);
    connect(window, &QWindow::visibilityChanged, this, &AppFrame::Update);
    // The application object outlives a change of window, so without the unique connection each
    // `Attach` would add another call of `Update`.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &AppFrame::Update,
            Qt::UniqueConnection);
    Update();
}

void AppFrame::Update() {
    if (!_window)
        return;
    bool active = _window->isActive() && qGuiApp->applicationState() == Qt::ApplicationActive;
    if (active)
        _wasActive = true;
    QWindow::Visibility visibility = _window->visibility();
    bool away = !active || visibility == QWindow::Minimized || visibility == QWindow::Hidden;
    // Before the first activation this is false && true, no pause; once the window has been
    // active, minimising gives true && true.
    bool paused = _wasActive && away;
    if (paused == _paused)
        return;
    _paused = paused;
    Log::Info(paused ? "The game pauses" : "The game resumes");
    emit PauseChanged(paused);
}

void AppFrame::Quit() {
    QCoreApplication::quit();
}

bool AppFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Escape || key->key() == Qt::Key_Back) &&
            key->modifiers() == Qt::NoModifier) {
            // A held key is swallowed on each repeat but signals only once.
            if (!key->isAutoRepeat())
                emit BackPressed();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool AppFrame::QuitOnSignals() {
    if (SignalPipe[0] >= 0)
        return true;
    // The write end is made non-blocking so that a full socket fails the handler's write instead
    // of stalling the interrupted thread.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) != 0)
        return false;
    ::fcntl(SignalPipe[1], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        if (::read(SignalPipe[0], &byte, 1) == 1)
            Log::Info("Signal {0}: the game quits", static_cast<int>(byte));
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

} // namespace zelk
