// `zelk-autoplay bench`: how fast the real game starts, loads and draws, and how much memory and
// processor it takes, measured on the real clock with the software renderer at 1920 x 1080. It
// prints each figure as it comes and the whole set as JSON on its last line:
//
// - start_ms: from the fork of a `zelk` process (the game's own binary, beside this one) to the
//   first frame of the start menu's fade-in, which the game reports on standard output when
//   ZELK_REPORT_FIRST_FRAME is set. The best of `--runs` starts.
// - load_ms: from the set-up screen's change towards the play screen to the first frame drawn with
//   the play screen's art loaded, the fades set to nothing for the while. The best of the games.
// - frame_p99_ms: the 99th percentile of the frame times over a whole game, a frame's time being
//   the GUI thread's processor time from one drawn frame (the window's `frameSwapped`) to the next:
//   animation, bindings, layout and drawing, and whatever else the game's event loop ran between.
//   The harness runs that loop in slices of 16 ms; a frame is charged no further back than the
//   slice before its own. A window that stands still draws no frames, and the work of its quiet
//   seconds (timers, sound, the network) is the idle figure's: charged to the next frame, it made
//   a frame after a pause of seven seconds take 33 ms, of which it drew for 0.7. The harness's own
//   work (finding controls, sending input) is left out. The best of the games.
// - rss_mb: the process's peak resident memory (VmHWM) at the end of the first game.
// - idle_cpu_percent: the share of one core the process takes (every thread, by getrusage) while
//   the table waits for a move, over `--idle-seconds` after a short settling.
// - growth_mb: resident memory (VmRSS, after giving freed memory back to the system) after the
//   last of `--growth-games` games minus after the fifth, played in one worker process on the
//   stepped clock (memory does not depend on the clock, and the stepped clock plays faster), each
//   weighed in a window of the bench's size.
//
// The machine's load shows in every timing: the best of several runs is the figure.
//
// With `--repaint N`, one game is played up to the table's third rest, where the window is drawn
// whole N times over: a faint veil over it changes its opacity every frame, so that the software
// renderer draws every item again, as it does under a fading shade or cover. `repaint_ms` is the
// median of those frames' GUI-thread time, and the game ends there (its other figures are of that
// part). Under `valgrind --tool=callgrind --instr-atstart=no` only those frames are counted, and the
// count repeats to a fraction of a percent where the timings vary by a fifth: the way to weigh a
// change to what the table draws.
//
// With `--explain`, each game's table of slow frames is followed by what was animating in them: for
// every animated item (a tween's or a QML animation's target, with its size in the window), the
// frames over 16 ms and all the frames it animated in. A slow frame is nearly always one that
// repaints much of the window; an item that animates in most of its frames and covers the window
// is the first place to look. Walking the items costs time of its own, which is left out of the
// frame times, but the game's real clock runs on meanwhile.
#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/screen_wrangler.h"
#include "harness.h"
#include "play.h"
#include "subcommands.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/play_screen_manager.h"
#include "view/view_sequencer.h"

namespace zelk::autoplay {

namespace {

const QSize BenchSize{1920, 1080};

double MonotonicMs(clockid_t clock = CLOCK_MONOTONIC) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A line "Name:   1234 kB" of /proc/self/status, in megabytes.
double StatusMb(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name)) {
            QList<QByteArray> parts = line.simplified().split(' ');
            return parts.size() >= 2 ? parts[1].toDouble() / 1024.0 : 0;
        }
    return 0;
}

double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    auto at = static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    return values[std::min(at, values.size() - 1)];
}

double Best(const std::vector<double>& values) {
    return values.empty() ? -1 : *std::min_element(values.begin(), values.end());
}

std::string List(const std::vector<double>& values) {
    std::string out;
    for (double v : values)
        out += fmt::format("{}{:.0f}", out.empty() ? "" : ", ", v);
    return out;
}

// One start of the game's binary, timed from the fork to its report of the menu's first frame;
// none when it never reported within 60 s.
std::optional<double> TimeStart() {
    QTemporaryDir data(QDir::tempPath() + "/zelk-bench-XXXXXX");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QUICK_BACKEND", "software");
    environment.insert("ALSOFT_DRIVERS", "null");
    environment.insert("XDG_DATA_HOME", data.path());
    environment.insert("ZELK_REPORT_FIRST_FRAME", "1");
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setStandardErrorFile(QProcess::nullDevice()); // its developer log says nothing here
    const double forked = MonotonicMs();
    game.start(QCoreApplication::applicationDirPath() + "/zelk",
               {"--size", QStringLiteral("%1x%2").arg(BenchSize.width()).arg(BenchSize.height())});
    std::optional<double> result;
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (!result && waited.elapsed() < 60000 && game.state() != QProcess::NotRunning) {
        game.waitForReadyRead(1000);
        output += game.readAllStandardOutput();
        for (const QByteArray& line : output.split('\n'))
            if (line.startsWith("first-frame "))
                result = line.mid(12).trimmed().toDouble() / 1e6 - forked;
    }
    game.kill();
    game.waitForFinished(10000);
    return result;
}

// What one game on the real clock gave.
struct GameFigures {
    std::vector<double> Frames; // GUI-thread milliseconds a frame
    std::optional<double> LoadMs;
    // Frames over 16 ms by where the game stood (screen, view node, dialog): where to look. Each
    // is the frame's time and the part of it that went on drawing (the scene's sync and render).
    std::map<std::string, std::vector<std::pair<double, double>>> Slow;
    // With --explain: each animated item, with the frames over 16 ms and all the frames it ran in.
    std::map<std::string, std::pair<int, int>> Animated;
};

// An animated item as the explanation names it: its name and its size in the window, in pixels.
std::string DescribeTarget(QObject* target, const QString& what) {
    auto* item = qobject_cast<QQuickItem*>(target);
    if (!item)
        return fmt::format("{} {}", target->metaObject()->className(), what.toStdString());
    QRectF box = item->mapRectToScene(item->boundingRect());
    std::string name = Harness::NameOf(item).toStdString();
    // An unnamed item is placed by the class of the item that holds it.
    if (item->objectName().isEmpty() && item->parentItem()) {
        std::string holder = item->parentItem()->metaObject()->className();
        name += " under " + holder.substr(0, holder.find("_QML"));
    }
    return fmt::format("{} [{}x{}] {}", name, std::lround(box.width()), std::lround(box.height()),
                       what.toStdString());
}

// What animates now under `root`: tweens (by target and property, or by owner) and running QML
// animations (by the object they belong to). Waits and the clock's own pulse change nothing drawn.
void CollectAnimated(QObject* root, std::set<QObject*>& seen, std::set<std::string>& out) {
    for (QObject* child : root->children()) {
        if (!seen.insert(child).second)
            continue;
        if (auto* animation = qobject_cast<QAbstractAnimation*>(child)) {
            bool drawn = animation->metaObject() != &QAbstractAnimation::staticMetaObject;
            if (drawn && animation->state() == QAbstractAnimation::Running && !animation->group()) {
                if (auto* property = qobject_cast<QPropertyAnimation*>(animation);
                    property && property->targetObject())
                    out.insert(DescribeTarget(property->targetObject(),
                                              QString::fromLatin1(property->propertyName())));
                else if (animation->parent())
                    out.insert(DescribeTarget(animation->parent(), QStringLiteral("tween")));
            }
        } else if (child->inherits("QQuickAbstractAnimation") && child->property("running").toBool() &&
                   child->parent()) {
            // A behaviour's animation is named by the item that the behaviour belongs to.
            QObject* owner = child->parent();
            QString what = QString::fromLatin1(child->metaObject()->className());
            if (owner->inherits("QQuickBehavior") && owner->parent()) {
                what = "behaviour on " + owner->property("targetProperty").value<QQmlProperty>().name();
                owner = owner->parent();
            }
            out.insert(DescribeTarget(owner, what));
        }
        CollectAnimated(child, seen, out);
    }
}

std::string WhereTheGameIs() {
    std::string where =
        GameScreen::GetName(ScreenWrangler::Instance() ? ScreenWrangler::Instance()->ActiveScreen()
                                                       : GameScreen::Id::None)
            .toStdString();
    if (ScreenWrangler::Instance() && ScreenWrangler::Instance()->TransitioningScreen())
        where += " (changing)";
    if (PlayScreenManager* play = PlayScreenManager::Instance())
        if (ViewSequencer* view = play->ViewSequencer(); view && view->CurrentState())
            where += ", " + view->CurrentState()->StateName();
    if (OverlayManager* overlays = OverlayManager::Instance(); overlays && overlays->CurrentOverlay())
        where += ", " + overlays->CurrentOverlay()->objectName().toStdString();
    return where;
}

// Follows the game's window on the real clock: the processor time of the GUI thread from one drawn
// frame to the next (only while the event loop runs the game), and the load of the play screen.
class Meter : public QObject {
public:
    explicit Meter(bool explain) : _explain(explain) {
        Harness::LoopWatch = [this](bool inGame) {
            double now = MonotonicMs(CLOCK_THREAD_CPUTIME_ID);
            if (inGame)
                _since = now;
            else if (_since >= 0) {
                // Only the latest slice counts: a slice before it that drew no frame held up none.
                _spent = now - _since;
                _since = -1;
            }
        };
    }
    ~Meter() override { Harness::LoopWatch = nullptr; }

    // Follows `window` (again after the game made a new one) and the screen changes.
    void Follow(QQuickWindow* window) {
        if (window && window != _window) {
            _window = window;
            connect(
                window, &QQuickWindow::frameSwapped, this, [this] { OnFrame(); }, Qt::DirectConnection);
            connect(
                window, &QQuickWindow::beforeSynchronizing, this,
                [this] { _drawingSince = MonotonicMs(CLOCK_THREAD_CPUTIME_ID); }, Qt::DirectConnection);
        }
        ScreenWrangler* wrangler = ScreenWrangler::Instance();
        if (wrangler && wrangler != _wrangler) {
            _wrangler = wrangler;
            connect(wrangler, &ScreenWrangler::TransitioningScreenChanged, this, [this] { OnTransition(); });
        }
    }

    GameFigures Take() {
        GameFigures taken = std::move(_figures);
        _figures = {};
        return taken;
    }
    int FramesDrawn() const { return _drawn; }

private:
    void OnFrame() {
        ++_drawn;
        double now = MonotonicMs(CLOCK_THREAD_CPUTIME_ID);
        if (_since >= 0) {
            double frame = _spent + now - _since;
            _figures.Frames.push_back(frame);
            if (frame > 16)
                _figures.Slow[WhereTheGameIs()].emplace_back(frame,
                                                             _drawingSince >= 0 ? now - _drawingSince : 0);
            if (_explain) {
                Explain(frame > 16);
                now = MonotonicMs(CLOCK_THREAD_CPUTIME_ID); // the explanation's own time is left out
            }
            _since = now;
        }
        _spent = 0;
        PlayScreenManager* play = PlayScreenManager::Instance();
        if (_loadStarted >= 0 && play && play->ArtLoaded() && _wrangler &&
            _wrangler->ActiveScreen() == GameScreen::Id::Play) {
            if (!_figures.LoadMs)
                _figures.LoadMs = MonotonicMs() - _loadStarted;
            _loadStarted = -1;
            SetFades(_savedFadeIn, _savedFadeOut);
        }
    }

    void Explain(bool slow) {
        std::set<QObject*> seen;
        std::set<std::string> animated;
        if (_window)
            CollectAnimated(_window, seen, animated);
        CollectAnimated(QCoreApplication::instance(), seen, animated);
        for (const std::string& what : animated) {
            auto& [slowFrames, frames] = _figures.Animated[what];
            slowFrames += slow ? 1 : 0;
            ++frames;
        }
    }

    // The change from a set-up screen starts: the play screen's load is timed, without its fades.
    void OnTransition() {
        if (!_wrangler || !_wrangler->TransitioningScreen())
            return;
        GameScreen::Id from = _wrangler->ActiveScreen();
        if (from != GameScreen::Id::SetupGame && from != GameScreen::Id::StagingHotseat)
            return;
        if (_loadStarted < 0) {
            _savedFadeIn = _wrangler->property("fadeInDuration").toDouble();
            _savedFadeOut = _wrangler->property("fadeOutDuration").toDouble();
        }
        SetFades(0, 0);
        _loadStarted = MonotonicMs();
    }

    void SetFades(double in, double out) {
        if (!_wrangler)
            return;
        _wrangler->setProperty("fadeInDuration", in);
        _wrangler->setProperty("fadeOutDuration", out);
    }

    const bool _explain;
    QPointer<QQuickWindow> _window;
    QPointer<ScreenWrangler> _wrangler;
    GameFigures _figures;
    double _since = -1;        // thread time when the game's loop last took over (-1: the harness runs)
    double _spent = 0;         // thread time the game's loop spent in its last slice since the last frame
    double _drawingSince = -1; // thread time when this frame's drawing began
    double _loadStarted = -1;
    double _savedFadeIn = 1, _savedFadeOut = 1;
    int _drawn = 0;
};

// Draws the window whole `frames` times (see `--repaint` above) and returns each frame's GUI-thread
// processor time. The frames are waited for in a loop of this function's own, so the game does not
// move meanwhile.
std::vector<double> TimeRepaints(QQuickWindow* window, int frames) {
    QQmlEngine* engine = qmlEngine(PlayScreenManager::Instance());
    if (!engine)
        return {};
    QQmlComponent component(engine);
    component.setData("import QtQuick\nRectangle { color: Qt.rgba(0, 0, 0, 0.25) }", {});
    std::unique_ptr<QQuickItem> veil(qobject_cast<QQuickItem*>(component.create()));
    if (!veil)
        return {};
    veil->setParentItem(window->contentItem());
    veil->setSize(window->contentItem()->size());
    veil->setZ(std::numeric_limits<float>::max());
    const int settle = 10; // the first frames also lay out and draw the veil itself
    std::vector<double> times;
    for (int i = 0; i < settle + frames; ++i) {
        if (i == settle)
            CALLGRIND_START_INSTRUMENTATION;
        veil->setOpacity(i % 2 ? 0.9 : 1.0);
        QEventLoop drawn;
        QObject::connect(window, &QQuickWindow::frameSwapped, &drawn, &QEventLoop::quit,
                         Qt::QueuedConnection);
        double before = MonotonicMs(CLOCK_THREAD_CPUTIME_ID);
        drawn.exec();
        if (i >= settle)
            times.push_back(MonotonicMs(CLOCK_THREAD_CPUTIME_ID) - before);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    return times;
}

// Worker: plays `games` games on the stepped clock in this process; prints resident memory after
// the fifth and after the last.
int RunGrowthWorker(int games, std::uint32_t seed) {
    Harness harness(Harness::Setup{.WindowSize = BenchSize, .IgnoredWarnings = {}, .Trace = false});
    Summary summary;
    PlayOptions options;
    options.Size = BenchSize;
    // A player who quits ends the process; these games are played in one, as one sitting.
    options.Resumes = false;
    Player player(harness, summary, options);
    double fifth = 0, last = 0;
    for (int i = 1; i <= games; ++i) {
        player.PlayGame(seed + static_cast<std::uint32_t>(i));
        // A game may have played in a window of another size, and the pictures a screen keeps (the
        // window's back buffer, the start menu's fog banks) are the window's size: each game is
        // weighed at the bench's size.
        if (harness.Window() && harness.Window()->size() != BenchSize) {
            harness.Resize(BenchSize);
            harness.Run(1);
        }
        malloc_trim(0);
        double rss = StatusMb("VmRSS:");
        if (i == std::min(5, games))
            fifth = rss;
        last = rss;
        if (i % 5 == 0 || i == games) {
            // Pages of mapped files (libraries, the art bundles in use) the system can drop and read
            // again; the rest is the process's own.
            std::fprintf(stderr, "growth: %.1f MB resident after game %d (%.1f of it mapped from files)\n",
                         rss, i, StatusMb("RssFile:"));
            std::fflush(stderr);
        }
    }
    harness.Quit();
    json out;
    out["after_fifth_mb"] = fifth;
    out["after_last_mb"] = last;
    out["games"] = summary.Games;
    out["stuck"] = summary.Stuck;
    out["warnings"] = summary.Warnings.size();
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

int Usage(const QString& error) {
    return PrintUsage(
        error, "Usage: zelk-autoplay bench [--runs N] [--games G] [--growth-games M] [--idle-seconds T] "
               "[--seed S] [--explain] [--repaint F]\n"
               "Times N starts of the game, plays G games on the real clock (frames, load, memory, idle) "
               "and M games in one process on the stepped clock (memory growth; 0 skips it). --explain "
               "lists what animated in the slow frames. --repaint plays one game up to a rest, draws the "
               "table whole F times, times those frames and ends there.\n");
}

} // namespace

int RunBench(const QStringList& arguments) {
    QCommandLineParser parser;
    QCommandLineOption runs("runs", "", "N", "5"), games("games", "", "G", "2"),
        growthGames("growth-games", "", "M", "50"), idleSeconds("idle-seconds", "", "T", "6"),
        seed("seed", "", "S", "1"), repaint("repaint", "", "F", "0"), worker("growth-worker"),
        explain("explain"), help("help");
    parser.addOptions({runs, games, growthGames, idleSeconds, seed, repaint, worker, explain, help});
    if (!parser.parse(QStringList{"bench"} + arguments))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        Usage({});
        return 0;
    }
    bool ok = true, each = true;
    const int runCount = parser.value(runs).toInt(&each);
    ok &= each && runCount >= 1;
    const int gameCount = parser.isSet(repaint) ? 1 : parser.value(games).toInt(&each);
    ok &= each && gameCount >= 1;
    const int growthCount = parser.value(growthGames).toInt(&each);
    ok &= each && growthCount >= 0;
    const double idle = parser.value(idleSeconds).toDouble(&each);
    ok &= each && idle > 0;
    const std::uint32_t firstSeed = parser.value(seed).toUInt(&each);
    ok &= each;
    const int repaintCount = parser.value(repaint).toInt(&each);
    ok &= each && repaintCount >= 0;
    if (!ok)
        return Usage("zelk-autoplay bench: an option has a value it cannot take");
    if (parser.isSet(worker))
        return RunGrowthWorker(growthCount, firstSeed);

    json out;
    bool failed = false;

    // ---- start-up, each in a process of its own ----
    std::vector<double> starts;
    for (int i = 0; i < runCount; ++i)
        if (std::optional<double> ms = TimeStart())
            starts.push_back(*ms);
    failed |= starts.size() != static_cast<std::size_t>(runCount);
    std::printf("start_ms: %.0f (best of %zu starts: %s)\n", Best(starts), starts.size(),
                List(starts).c_str());
    std::fflush(stdout);
    out["start_ms"] = std::lround(Best(starts));

    // ---- whole games on the real clock, in this process ----
    std::vector<double> loads, p99s;
    double rss = 0;
    std::optional<double> idleCpu;
    int idleFrames = 0;
    std::vector<double> repaints;
    {
        Harness harness(
            Harness::Setup{.WindowSize = BenchSize, .IgnoredWarnings = {}, .Trace = false, .RealTime = true});
        Meter meter(parser.isSet(explain));
        Summary summary;
        PlayOptions options;
        options.Size = BenchSize;
        options.Resumes = false;
        options.BeforeAction = [&] { meter.Follow(harness.Window()); };
        int rests = 0;
        // The game ends with the repaints: under callgrind, the rest of it would take an hour.
        if (repaintCount > 0)
            options.Enough = [&] { return !repaints.empty(); };
        options.AtRest = [&] {
            // The third rest of the first game: the deal and its first turns have played out.
            if (idleCpu || ++rests < 3)
                return;
            Harness::RunEventLoop(1500);
            int drawnBefore = meter.FramesDrawn();
            double cpu = ProcessCpuMs(), wall = MonotonicMs();
            Harness::RunEventLoop(static_cast<int>(idle * 1000));
            idleCpu = 100.0 * (ProcessCpuMs() - cpu) / (MonotonicMs() - wall);
            idleFrames = meter.FramesDrawn() - drawnBefore;
            std::printf("idle_cpu_percent: %.1f (%d frames drawn in %.0f s of waiting for a move)\n",
                        *idleCpu, idleFrames, idle);
            if (repaintCount > 0 && repaints.empty()) {
                repaints = TimeRepaints(harness.Window(), repaintCount);
                std::printf("repaint_ms: %.2f (median of %zu whole-window frames; quartile %.2f)\n",
                            Percentile(repaints, 0.5), repaints.size(), Percentile(repaints, 0.25));
            }
            std::fflush(stdout);
        };
        Player player(harness, summary, options);
        for (int g = 0; g < gameCount; ++g) {
            QElapsedTimer played;
            played.start();
            player.PlayGame(firstSeed + static_cast<std::uint32_t>(g));
            GameFigures figures = meter.Take();
            if (g == 0)
                rss = StatusMb("VmHWM:");
            double p99 = Percentile(figures.Frames, 0.99);
            if (!figures.Frames.empty())
                p99s.push_back(p99);
            if (figures.LoadMs)
                loads.push_back(*figures.LoadMs);
            std::printf("game %d: load %s ms, %zu frames, frame median %.1f ms, p99 %.1f ms, max %.1f ms, "
                        "peak resident %.0f MB (%.0f s)\n",
                        g + 1, figures.LoadMs ? fmt::format("{:.0f}", *figures.LoadMs).c_str() : "-",
                        figures.Frames.size(), Percentile(figures.Frames, 0.5), p99,
                        Percentile(figures.Frames, 1.0), StatusMb("VmHWM:"),
                        static_cast<double>(played.elapsed()) / 1000.0);
            std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>> slow(
                figures.Slow.begin(), figures.Slow.end());
            std::sort(slow.begin(), slow.end(),
                      [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
            for (std::size_t i = 0; i < std::min<std::size_t>(slow.size(), 6); ++i) {
                std::vector<double> times, drawing;
                for (auto [time, drawn] : slow[i].second) {
                    times.push_back(time);
                    drawing.push_back(drawn);
                }
                std::printf(
                    "  %zu frames over 16 ms (longest %.0f ms, median %.0f, of it drawing %.0f) at %s\n",
                    times.size(), Percentile(times, 1.0), Percentile(times, 0.5), Percentile(drawing, 0.5),
                    slow[i].first.c_str());
            }
            std::vector<std::pair<std::string, std::pair<int, int>>> animated(figures.Animated.begin(),
                                                                              figures.Animated.end());
            std::sort(animated.begin(), animated.end(),
                      [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
            for (std::size_t i = 0; i < std::min<std::size_t>(animated.size(), 12); ++i)
                std::printf("  animated in %d frames over 16 ms (of %d): %s\n", animated[i].second.first,
                            animated[i].second.second, animated[i].first.c_str());
            std::fflush(stdout);
        }
        harness.Quit();
        failed |= summary.Stuck > 0 || !idleCpu || loads.empty() || (repaintCount > 0 && repaints.empty());
        if (!summary.Warnings.empty())
            std::printf("(%zu warnings on the way; `zelk-autoplay play` finds them)\n",
                        summary.Warnings.size());
    }
    std::printf("load_ms: %.0f (best of %zu: %s)\n", Best(loads), loads.size(), List(loads).c_str());
    std::printf("frame_p99_ms: %.1f (best of %zu games)\n", Best(p99s), p99s.size());
    std::printf("rss_mb: %.0f\n", rss);
    std::fflush(stdout);
    out["load_ms"] = std::lround(Best(loads));
    out["frame_p99_ms"] = std::round(Best(p99s) * 10) / 10;
    out["rss_mb"] = std::lround(rss);
    if (!repaints.empty())
        out["repaint_ms"] = std::round(Percentile(repaints, 0.5) * 100) / 100;

    // ---- growth over many games in one process ----
    if (growthCount > 0) {
        std::vector<json> result = RunWorkers(
            1,
            [&](int) {
                return QStringList{"bench",          "--growth-worker",
                                   "--growth-games", QString::number(growthCount),
                                   "--seed",         QString::number(firstSeed)};
            },
            4 * 3600);
        const json& growth = result.front();
        if (growth.is_null()) {
            failed = true;
            std::printf("growth_mb: the worker ended without a result\n");
        } else {
            double mb = growth.value("after_last_mb", 0.0) - growth.value("after_fifth_mb", 0.0);
            std::printf("growth_mb: %.1f (resident %.1f MB after game %d, %.1f MB after game %d)\n", mb,
                        growth.value("after_fifth_mb", 0.0), std::min(5, growthCount),
                        growth.value("after_last_mb", 0.0), growthCount);
            out["growth_mb"] = std::round(mb * 10) / 10;
        }
    }
    out["idle_cpu_percent"] = idleCpu ? std::round(*idleCpu * 10) / 10 : -1.0;
    std::printf("%s\n", out.dump().c_str());
    std::fflush(stdout);
    return failed ? 1 : 0;
}

} // namespace zelk::autoplay
