// Screen switching: exactly one screen scene at a time in the window, changed behind a fader.
//
// A change covers the display (the fader's opacity 0 to 1), unloads the screen, sometimes lets
// unused assets go, loads the next screen and uncovers the display again. While a change runs up
// to the start of its fade-in, further `FadeToScreen` requests are ignored; reloading and
// unloading are not refused. Every step runs on the game clock, so a stepped test clock steps
// the whole change. A routine that another one supersedes is cancelled whole, its fades and
// waits included, so that it can never hide or fade the fader the newer routine is using.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <functional>
#include <vector>

class QAbstractAnimation;

namespace zelk {

class SceneLoader;

namespace GameScreen {
Q_NAMESPACE
QML_ELEMENT

enum class Id {
    None = 0,
    StartMenu = 1,
    CardBrowser = 2,
    Credits = 3,
    JoinInternetGame = 4,
    JoinDirectGame = 5,
    Manual = 6,
    Unused_Options = 7,
    Play = 8,
    SetupGame = 9,
    StagingHotseat = 11,
    StagingOnline = 12,
    StagingOnlineDirect = 13,
    Showdown = 14,
    Victory = 15,
    Defeat = 16,
    StagingSteam = 17,
    JoinOnlineGame = 18,
};
Q_ENUM_NS(Id)

// The scene name of a screen; empty for None and for values that name no screen.
QString GetName(Id id);
// The first screen whose scene name is exactly `name`; None when there is none.
Id GetId(const QString& name);

} // namespace GameScreen

class ScreenWrangler : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Where screens go, and the full-screen item whose opacity covers them.
    Q_PROPERTY(QQuickItem* host MEMBER _host NOTIFY HostChanged)
    Q_PROPERTY(QQuickItem* fader MEMBER _fader NOTIFY FaderChanged)
    Q_PROPERTY(double fadeInDuration MEMBER _fadeInDuration NOTIFY DurationsChanged)
    Q_PROPERTY(double fadeOutDuration MEMBER _fadeOutDuration NOTIFY DurationsChanged)
    Q_PROPERTY(zelk::GameScreen::Id startScene MEMBER _startScene NOTIFY StartSceneChanged)
    Q_PROPERTY(zelk::GameScreen::Id activeScreen READ ActiveScreen NOTIFY ActiveScreenChanged)
    Q_PROPERTY(bool transitioningScreen READ TransitioningScreen NOTIFY TransitioningScreenChanged)
    Q_PROPERTY(QQuickItem* screen READ Screen NOTIFY ActiveScreenChanged)

public:
    explicit ScreenWrangler(QObject* parent = nullptr);
    ~ScreenWrangler() override;

    // The switcher that woke last, or none.
    static ScreenWrangler* Instance();

    GameScreen::Id ActiveScreen() const { return _activeScreen; }
    bool TransitioningScreen() const { return _transitioningScreen; }
    // The root item of the loaded screen, or none.
    QQuickItem* Screen() const { return _screen; }

    // Starts the change to `next`; false when it is refused (a change already runs, or there is no
    // loader), and then nothing happens.
    Q_INVOKABLE bool FadeToScreen(zelk::GameScreen::Id next);
    Q_INVOKABLE void ReloadScreen();
    Q_INVOKABLE void UnloadScreen();

    // Calls `then` once no transition runs (at once when none does): the wait of routines that
    // must not overlap a change of screen.
    void WhenSettled(std::function<void()> then);

    // Makes every switcher that wakes from now on start at `screen` instead of its start scene:
    // the way to open the game straight at a screen under work.
    static void OverrideStartScreen(GameScreen::Id screen);

    // Whether leaving `left` for `next` lets unused assets go: on the way into a game, out of a
    // game other than to its end screens, and when leaving the end screens.
    static bool ReleasesAssets(GameScreen::Id left, GameScreen::Id next);

    // How many times assets were let go (for tests and the developer log).
    int AssetReleases() const;

    void classBegin() override {}
    // Wakes the switcher: the start screen is loaded without a fade.
    void componentComplete() override;

signals:
    void HostChanged();
    void FaderChanged();
    void DurationsChanged();
    void StartSceneChanged();
    void ActiveScreenChanged();
    void TransitioningScreenChanged();
    // Unused assets are about to go: whatever a gone screen left behind that holds scenes or
    // pictures (the game's spare card views) is let go now, so that they go with the rest.
    void ReleasingAssets();

private:
    using Step = std::function<void()>;

    // Starts a routine, cancelling the one it supersedes; returns its number.
    int BeginRoutine();
    bool Current(int routine) const { return routine == _routine; }
    void SetTransitioning(bool transitioning);
    void SetActive(GameScreen::Id id, QQuickItem* screen);
    // Shows the fader at `from` and fades it to `to`, then calls `then` after `seconds`.
    void Fade(int routine, double from, double to, double seconds, Step then);
    void Cover(int routine, Step then);
    void UnloadActive(int routine, Step then);
    void Load(int routine, GameScreen::Id id, Step then);
    void Uncover(int routine);

    QPointer<QQuickItem> _host;
    QPointer<QQuickItem> _fader;
    double _fadeInDuration = 1;
    double _fadeOutDuration = 1;
    GameScreen::Id _startScene = GameScreen::Id::StartMenu;
    GameScreen::Id _activeScreen = GameScreen::Id::None;
    bool _transitioningScreen = false;
    QPointer<QQuickItem> _screen;
    SceneLoader* _loader = nullptr;
    int _routine = 0;
    QPointer<QAbstractAnimation> _fade;
    QPointer<QAbstractAnimation> _wait;
    std::vector<std::function<void()>> _settled;
};

} // namespace zelk
