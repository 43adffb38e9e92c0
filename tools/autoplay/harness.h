// `Harness`: the real game, offscreen on the stepped clock, played only through synthetic input at
// window coordinates. Every zelk-autoplay subcommand drives the game through one of these.
//
// What it gives a subcommand:
// - the app's lifetime: `Start` builds the whole game (`GameApp`, as the player's `main` does) over
//   the process's data folder and opens its window; `Quit` closes the window as a player does (the
//   game autosaves on the way out) and tears everything down; `Restart` does both, so the game
//   resumes from the start menu on the same data folder.
// - chance: `SeedDevice` fixes what the game draws by itself, so that a seed replays its game.
// - time: one clock for everything (`SteppedAnimationDriver`); `Frame`, `Run` and `RunUntil` step it
//   and let queued work run between frames. Every wait is bounded. With `Setup::RealTime` the
//   same calls let the real clock run instead.
// - what a player can press: `Controls` walks the item tree for visible, enabled, opaque controls
//   inside the window (buttons, cards, switches, sliders, anything that takes a press), and
//   `Reachable` says whether a press at a control's centre would reach it or something drawn over
//   it, as Qt Quick's own delivery decides.
// - input: taps, double taps, holds, drags, wheel turns and keys, all sent to the window at window
//   coordinates. `Tap` on a control that something covers, or that lies off screen, still sends
//   the press where the player would, and counts a warning naming the control.
// - findings: QML warnings (a Qt message handler), developer-log warnings and errors (refused and
//   unhandled moves are logged so), and texts the localization could not find.
//
// Choices:
// - One harness a process; it owns the Qt message handler while it lives.
// - The data folder is whatever `DataFolder()` gives; a tool picks a throw-away one by setting
//   XDG_DATA_HOME before the application object exists (see `PrepareEnvironment`).
// - Nothing in the game knows it is being driven: no test mode, no hooks beyond object names.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screen_wrangler.h"

class QQuickWindow;

namespace zelk {

class GameApp;
class SteppedAnimationDriver;

namespace autoplay {

// What a player could press, found in the item tree.
struct Control {
    enum class Kind { Button, Card, Switch, Slider, Other };
    QPointer<QQuickItem> Item;
    Kind Type = Kind::Other;
    // The object name, else the class and its text: what a warning calls it.
    QString Name;
    // Where a press aims: the centre of its visible part, in window coordinates.
    QPointF Centre;
    // A press there reaches it (nothing covers it).
    bool Reachable = false;
};

// What went wrong while the harness ran, as text lines.
struct Findings {
    std::vector<std::string> Warnings;     // QML warnings, developer-log warnings, missed taps
    std::vector<std::string> MissingTexts; // texts shown as the localization's missing-text mark
    void Clear() {
        Warnings.clear();
        MissingTexts.clear();
    }
};

class Harness {
public:
    struct Setup {
        QSize WindowSize{1280, 720};
        // Lines matching none of these count as warnings; these are known to be harmless.
        std::vector<std::string> IgnoredWarnings;
        // Every input is written to standard error as it is sent (to follow a replayed game).
        bool Trace = false;
        // The real clock instead of the stepped one: a frame is 16 ms of the event loop running as
        // in the game, and the window draws by itself (for measuring the game as it runs).
        bool RealTime = false;
    };

    // Sets what the process needs before its application object: the offscreen platform, the
    // software renderer, no keyring, silent audio, and the data folder under `dataRoot` (a fresh
    // temporary folder when empty). Call first thing in main.
    static void PrepareEnvironment(const QString& dataRoot = {});

    explicit Harness(Setup setup);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // ---- the app ----
    // Builds the game and opens its window; runs until the first screen is in. False (with a
    // warning) when it could not.
    bool Start();
    // Closes the window as a player does: the game's own quit runs (it autosaves a game in
    // progress), then the whole game is torn down.
    void Quit();
    // Quit, then Start again on the same data folder.
    bool Restart();
    bool Running() const { return _app != nullptr; }
    // From now on the device's own random choices (a new game's seed, a random book) come from
    // `seed` and the number of starts since, so that a run repeats: applied to the running game and
    // to every one that `Start` builds.
    void SeedDevice(std::uint32_t seed);
    GameApp* App() const { return _app.get(); }
    QQuickWindow* Window() const { return _window; }
    // Resizes the window (the game lays itself out again).
    void Resize(QSize size);

    // ---- time ----
    // One frame of 16 ms of game time.
    void Frame();
    // Lets the event loop run for `milliseconds` of real time, as the game's own loop does.
    static void RunEventLoop(int milliseconds);
    // Told `true` as `RunEventLoop` lets the loop run and `false` as it takes over again: what runs
    // between is the game's own work, the rest is the harness's.
    static inline std::function<void(bool)> LoopWatch;
    void Run(double seconds);
    // Steps frames until `done` holds; false when `seconds` of game time passed first and, where
    // the wait is for work off the clock (a scene compiling on a loader thread), `realSeconds` of
    // real time too.
    bool RunUntil(const std::function<bool()>& done, double seconds, double realSeconds = 0);
    // Runs until no change of screen is under way (at most `seconds` of game and of real time).
    bool Settle(double seconds = 10);
    // Game seconds stepped (or, on the real clock, passed) since the harness was made.
    double Now() const { return _now; }

    // ---- what is on screen ----
    GameScreen::Id ActiveScreen() const;
    bool Transitioning() const;
    // The visible item of that object name, or none.
    QQuickItem* Find(const QString& objectName) const;
    // Draws a frame: positioners and lists lay out and make their items when the window draws, so
    // that what is found afterwards stands where the player sees it. `Controls` draws first.
    void Draw() const;
    // Every control on the window a player could see and press (reachable or covered).
    std::vector<Control> Controls() const;
    // The item a press at `point` (window coordinates) would reach, or none.
    QQuickItem* ItemAt(QPointF point) const;
    // A press at the control's centre reaches it or one of its parts.
    bool Reachable(QQuickItem* item) const;
    // The point a press on `item` aims at: the centre of its part inside the window.
    QPointF Centre(QQuickItem* item) const;
    static QString NameOf(const QQuickItem* item);
    // Whether `item` and every ancestor are visible, opaque enough to see and enabled.
    static bool Shown(const QQuickItem* item);

    // ---- input, at window coordinates ----
    // Taps the control's centre and lets `settle` seconds pass. False, with a warning naming it,
    // when the press would not reach it (covered, off screen, gone).
    bool Tap(QQuickItem* item, double settle = 0.3);
    void TapAt(QPointF point, double settle = 0.3, bool trace = true);
    bool DoubleTap(QQuickItem* item, double settle = 0.3);
    // Presses, holds for `seconds` (a card zooms at 0.3 s), releases.
    bool Hold(QQuickItem* item, double seconds = 0.5);
    void Drag(QPointF from, QPointF to, double seconds = 0.3);
    // Turns the wheel by `notches` (positive: away from the player) at `point`.
    void Wheel(QPointF point, int notches);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The back key (Escape).
    void Back();

    // Saves a picture of the window (what is drawn now) to `file`; false when it cannot.
    bool Shoot(const QString& file);

    // ---- findings ----
    Findings& Found() { return _found; }
    // Counts a warning; the line is followed by the screen and the last inputs before it.
    void Warn(const std::string& line);
    // The localization's missing-text mark.
    static const QString& MissingTextMark();
    // Scans the visible texts of the window for the missing-text mark; adds each new one.
    void CheckTexts();

    // The Qt message handler's entry (QML warnings and the like).
    void OnQtMessage(QtMsgType type, const QString& message);

private:
    void Trace(const std::string& line);
    void ApplyDeviceSeed();

    Setup _setup;
    std::unique_ptr<SteppedAnimationDriver> _driver;
    std::unique_ptr<GameApp> _app;
    QQuickWindow* _window = nullptr;
    Findings _found;
    double _now = 0;
    std::optional<std::uint32_t> _deviceSeed;
    std::uint32_t _startsSinceSeed = 0;
    // The latest inputs, which every warning names so that it can be read without a replay.
    std::deque<std::string> _recent;
    int _logListener = 0;
    bool _quitting = false;
};

// Prints a subcommand's usage on standard error, after the error that led to it if there is one,
// and gives the exit code of a bad command line.
inline int PrintUsage(const QString& error, const char* usage) {
    std::fprintf(stderr, "%s%s%s", qPrintable(error), error.isEmpty() ? "" : "\n", usage);
    return 2;
}

} // namespace autoplay
} // namespace zelk
