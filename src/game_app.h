// `GameApp`: the whole game as one object, composed exactly as the player gets it: the long-lived
// services in the order they depend on one another, the QML engine and the game's window. The game's
// `main` keeps only its command line around one; development tools that drive the real game
// (zelk-autoplay) build the same object, so that they run exactly what the player runs.
//
// Choices:
// - The process-wide steps (application names, renderer, style, fonts) happen once, in
//   `PrepareProcess`, before the first `GameApp`; a `GameApp` can then be built, torn down and
//   built again in one process, as a player quitting and starting the game again. The game's
//   `main` alone makes SIGTERM and SIGINT quit its loop.
// - Files go to `DataFolder()` (Qt's AppDataLocation, so XDG_DATA_HOME moves it); nothing here
//   knows of tools or tests.
// - Destroying it is the end of the game, not a pause: the frame lets the window go before the
//   engine does, and the settings are written.
#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>

#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;

namespace zelk {

class AppManager;

class GameApp {
public:
    // The names the application object must carry; call before making it.
    static void NameApplication();
    // Once a process, after the application object and before the first `GameApp`.
    static void PrepareProcess();

    // The services, woken in order (after `PrepareProcess`).
    GameApp();
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Loads the scenes and opens the game's window at `size` (full screen when asked); false (logged)
    // when the window could not be made.
    bool Open(QSize size, bool fullScreen = false);

    // The open window, or none before `Open`.
    QQuickWindow* Window() const { return _window; }
    QQmlApplicationEngine* Engine() const;
    AppManager& Manager();

private:
    struct Services;
    std::unique_ptr<Services> _services;
    QQuickWindow* _window = nullptr;
};

} // namespace zelk
