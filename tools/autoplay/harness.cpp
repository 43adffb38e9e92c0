/*
 * Runs the game inside this process, sends it mouse, wheel and key input, and records what goes
 * wrong. Start opens the app and waits for its first screen; the input methods send events and let
 * the game run on through Frame, which steps an animation driver by 16 ms or, on the real clock,
 * runs the event loop for as long. Walks over the item tree work out which item a press would
 * reach. Qt messages, log lines and missing texts arrive through listeners that the constructor
 * installs and the destructor removes, and PrepareEnvironment must come before the Qt application
 * exists.
 */
#include "harness.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

#include "app/app_manager.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "game_app.h"
#include "picture_samples.h"
#include "platform/game_clock.h"
#include "session/plain_random.h"
#include "text/localization.h"

namespace zelk::autoplay {

namespace {

// Qt's message handler is a plain function without a context argument, so it finds the harness
// through this pointer. The pointer holds one harness at a time: a second would take over the
// first one's messages.
Harness* TheHarness = nullptr;
QtMessageHandler PreviousHandler = nullptr;

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (TheHarness)
        TheHarness->OnQtMessage(type, message);
    else if (PreviousHandler)
        PreviousHandler(type, context, message);
}

// The class of a QML item without the engine's suffixes ("ActionButton_QMLTYPE_12" -> ActionButton).
QString ClassName(const QObject* object) {
    QString name = QString::fromLatin1(object->metaObject()->className());
    qsizetype cut = name.indexOf("_QML");
    // indexOf gives -1 for a class written in C++, which has no suffix, and the name then stays
    // whole.
    if (cut > 0)
        name.truncate(cut);
    return name;
}

// Whether a QML pointer handler that takes taps sits on `item` (Qt Quick delivers to those too).
bool HasTapHandler(const QQuickItem* item) {
    for (const QObject* child : item->children()) {
        const char* name = child->metaObject()->className();
        if (std::strcmp(name, "QQuickTapHandler") == 0)
            return child->property("enabled").toBool();
    }
    return false;
}

// Qt Quick's own item classes live in private headers, so they are matched by name along the chain
// of base classes. A QML type built on a Switch has a generated class name of its own but still
// matches through its base.
bool InheritsClass(const QObject* object, const char* name) {
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass())
        if (std::strcmp(meta->className(), name) == 0)
            return true;
    return false;
}

// Whether a press at `local` (item coordinates) stays with the item. A text takes a press only on
// a link (otherwise Qt Quick passes it to what lies under the text).
bool TakesPress(QQuickItem* item, QPointF local) {
    if (item->acceptedMouseButtons() == Qt::NoButton && !HasTapHandler(item))
        return false;
    if (InheritsClass(item, "QQuickText")) {
        QString link;
        // The call is made directly, as the item lives in this thread, so `link` is filled when it
        // returns. It stays empty where no link lies under the point.
        QMetaObject::invokeMethod(item, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, local.x()),
                                  Q_ARG(qreal, local.y()));
        return !link.isEmpty();
    }
    return true;
}

Control::Kind KindOf(const QQuickItem* item) {
    if (InheritsClass(item, "zelk::CardView"))
        return Control::Kind::Card;
    // Must come before the test for QQuickAbstractButton: Qt's switch and check box derive from it
    // and would otherwise be reported as plain buttons.
    if (InheritsClass(item, "QQuickSwitch") || InheritsClass(item, "QQuickCheckBox"))
        return Control::Kind::Switch;
    if (InheritsClass(item, "QQuickSlider"))
        return Control::Kind::Slider;
    if (InheritsClass(item, "QQuickAbstractButton") || HasTapHandler(item))
        return Control::Kind::Button;
    return Control::Kind::Other;
}

// Qt Quick's own choice of the item a press reaches: children drawn last are on top (by z, then by
// order); invisible and disabled items and points outside a clipping parent take nothing. Opacity
// does not matter to delivery, so a transparent item still catches a press.
QQuickItem* PressTarget(QQuickItem* item, QPointF scenePoint) {
    if (!item || !item->isVisible() || !item->isEnabled())
        return nullptr;
    // Without clipping, a point outside the item does not end the search, since children may reach
    // beyond their parent's box.
    QPointF local = item->mapFromScene(scenePoint);
    if (item->clip() && !item->contains(local))
        return nullptr;
    QList<QQuickItem*> children = item->childItems();
    // childItems gives the children in their order, and the stable sort keeps that order among
    // equal z. Children A (z 0), B (z 1) and C (z 0) sort to A, C, B, and the reversed walk tries
    // B, then C, then A.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (QQuickItem* hit = PressTarget(*it, scenePoint))
            return hit;
    // The item itself is tried after its children, so a button's label that takes no press leaves
    // the press to the button.
    return item->contains(local) && TakesPress(item, local) ? item : nullptr;
}

} // namespace

// Has to run before the QGuiApplication is made, because Qt picks its platform plugin then.
void Harness::PrepareEnvironment(const QString& dataRoot) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // Passwords stay in memory, as where no keyring runs; sound goes nowhere.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("ALSOFT_DRIVERS", "null");
    QString root = dataRoot;
    if (root.isEmpty()) {
        // Static, so the folder lasts until the process ends and a later call without a root gets
        // the same one.
        static QTemporaryDir folder(QDir::tempPath() + "/zelk-autoplay-XXXXXX");
        root = folder.path();
    }
    QDir().mkpath(root);
    qputenv("XDG_DATA_HOME", QFile::encodeName(root));
}

Harness::Harness(Setup setup) : _setup(std::move(setup)) {
    TheHarness = this;
    PreviousHandler = qInstallMessageHandler(HandleMessage);
    // Lines below warning level are dropped here; the rest join Qt's messages in the same list of
    // warnings.
    _logListener = Log::AddListener([this](LogLevel level, const std::string& line) {
        if (level >= LogLevel::Warning)
            Warn(line);
    });
    // A text may be looked up many times, so each domain and key pair is kept once, as in
    // "2:some_key".
    LocalizationManager::MissingKeyListener = [this](StringDomain domain, std::string_view key) {
        std::string line = fmt::format("{}:{}", static_cast<int>(domain), key);
        if (std::find(_found.MissingTexts.begin(), _found.MissingTexts.end(), line) ==
            _found.MissingTexts.end())
            _found.MissingTexts.push_back(line);
    };
    Log::SetConsoleLevel(qEnvironmentVariableIsSet("ZELK_AUTOPLAY_LOG") ? LogLevel::Info : LogLevel::Error);
    if (!_setup.RealTime)
        _driver = std::make_unique<SteppedAnimationDriver>();
}

// Quit comes first, while the listeners are still in place, so warnings raised as the game shuts
// down are recorded too. The driver goes after the app whose animations it drove.
Harness::~Harness() {
    if (_app)
        Quit();
    _driver.reset();
    LocalizationManager::MissingKeyListener = nullptr;
    Log::RemoveListener(_logListener);
    qInstallMessageHandler(PreviousHandler);
    TheHarness = nullptr;
}

// ---- the app ----

bool Harness::Start() {
    if (_app)
        return true;
    _app = std::make_unique<GameApp>();
    if (!_app->Open(_setup.WindowSize)) {
        Warn("The game's window could not be opened");
        // With the app gone, Quit and the destructor have nothing to close, and Start can be tried
        // again.
        _app.reset();
        return false;
    }
    ApplyDeviceSeed();
    _window = _app->Window();
    _window->show();
    if (!QTest::qWaitForWindowExposed(_window, 5000))
        Warn("The game's window was never exposed");
    // Being on a screen is not enough: the change to it must have ended too, or the first input
    // would fall into the transition.
    bool in = RunUntil(
        [this] {
            ScreenWrangler* wrangler = ScreenWrangler::Instance();
            return wrangler && wrangler->Screen() && !wrangler->TransitioningScreen();
        },
        15, 30);
    if (!in)
        Warn("The first screen never came");
    Run(0.3);
    return in;
}

void Harness::Quit() {
    if (!_app)
        return;
    // The player closes the window: the event loop ends as it does in the game, and the game's own
    // end-of-run work (the autosave among it) runs on the way out. A guard ends a loop that would
    // not end by itself.
    QPointer<QQuickWindow> window = _window;
    // Queued before exec so that it fires once the loop runs. The QPointer covers a window
    // destroyed before then.
    QTimer::singleShot(0, qApp, [window] {
        if (window)
            window->close();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [this] {
        Warn("Closing the window did not end the game");
        QCoreApplication::exit(0);
    });
    guard.start(5000);
    _quitting = true;
    QGuiApplication::exec();
    _quitting = false;
    guard.stop();
    _app.reset();
    _window = nullptr;
    // No event loop runs any more to carry out pending deleteLater calls, so they are delivered by
    // hand before a possible new Start.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// May be called before Start: the seed is kept and applied once the app is open. With the app
// running it takes effect at once and counts as the first start, so the next Restart draws from
// the second stream.
void Harness::SeedDevice(std::uint32_t seed) {
    _deviceSeed = seed;
    _startsSinceSeed = 0;
    ApplyDeviceSeed();
}

void Harness::ApplyDeviceSeed() {
    // Each start draws from a stream of its own.
    if (_app && _deviceSeed)
        _app->Manager().SetDeviceRandom(
            std::make_shared<SystemRandom>(*_deviceSeed + 0x9e3779b9U * _startsSinceSeed++));
}

bool Harness::Restart() {
    Quit();
    return Start();
}

void Harness::Resize(QSize size) {
    if (!_window)
        return;
    _window->resize(size);
    Run(0.3);
}

// ---- time ----

void Harness::Frame() {
    if (_driver) {
        _driver->Step(16);
        _now += 0.016;
        return;
    }
    // A slice can outlast its 16 ms when the game is busy, so the time it really took is added to
    // the clock.
    QElapsedTimer real;
    real.start();
    RunEventLoop(16);
    _now += static_cast<double>(real.nsecsElapsed()) / 1e9;
}

void Harness::RunEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // The watcher is told when the game takes over and when the harness does again. The deferred
    // deletions fall between the two calls, so their time counts as the game's.
    if (LoopWatch)
        LoopWatch(true);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (LoopWatch)
        LoopWatch(false);
}

void Harness::Run(double seconds) {
    // On the real clock the end is measured in time passed, not in frames: a slice that took 40 ms
    // uses up 40 ms of the wait. On the stepped clock the count is fixed, for example 19 frames
    // for 0.3 s.
    if (!_driver) {
        for (double end = _now + seconds; _now < end;)
            Frame();
        return;
    }
    for (double t = 0; t < seconds; t += 0.016)
        Frame();
}

// Gives up only when both bounds have passed, game time and real time. The stepped clock can get
// through 15 s of game in far less real time, while work in other threads still needs the real
// seconds. The condition is tested before each frame, so one that already holds costs none, and
// once more after the last.
bool Harness::RunUntil(const std::function<bool()>& done, double seconds, double realSeconds) {
    QElapsedTimer real;
    real.start();
    for (double t = 0; t < seconds || static_cast<double>(real.elapsed()) < realSeconds * 1000; t += 0.016) {
        if (done())
            return true;
        Frame();
        // Past the game-time bound only work off the clock is awaited: let it have the processor.
        if (t >= seconds)
            QThread::msleep(2);
    }
    return done();
}

bool Harness::Settle(double seconds) {
    // Gives the last input a few frames to begin a screen change; tested at once, the wait could
    // end before the change had started.
    Run(0.05);
    return RunUntil([this] { return !Transitioning(); }, seconds, seconds);
}

// ---- what is on screen ----

GameScreen::Id Harness::ActiveScreen() const {
    ScreenWrangler* wrangler = ScreenWrangler::Instance();
    return wrangler ? wrangler->ActiveScreen() : GameScreen::Id::None;
}

bool Harness::Transitioning() const {
    ScreenWrangler* wrangler = ScreenWrangler::Instance();
    // No wrangler counts as a transition, so Settle keeps waiting while the game has no screens
    // yet.
    return !wrangler || wrangler->TransitioningScreen();
}

// Opacity is tested level by level, not multiplied: an item at 0.2 in a parent at 0.2 counts as
// shown. A null item gives true, so Reachable tests for null first.
bool Harness::Shown(const QQuickItem* item) {
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (!at->isVisible() || !at->isEnabled() || at->opacity() < 0.05)
            return false;
    return true;
}

namespace {
QQuickItem* FindShown(QQuickItem* item, const QString& name) {
    // A hidden branch is skipped whole, so an invisible item does not hide a visible one of the
    // same name further on. Unlike Shown, this lets disabled items through.
    if (!item->isVisible() || item->opacity() < 0.05)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindShown(child, name))
            return found;
    return nullptr;
}
} // namespace

QQuickItem* Harness::Find(const QString& objectName) const {
    return _window ? FindShown(_window->contentItem(), objectName) : nullptr;
}

QString Harness::NameOf(const QQuickItem* item) {
    if (!item)
        return QStringLiteral("(gone)");
    if (!item->objectName().isEmpty())
        return item->objectName();
    QString name = ClassName(item);
    QString text = item->property("text").toString();
    if (text.isEmpty())
        text = item->property("title").toString();
    if (!text.isEmpty())
        name += " \"" + text.left(40) + "\"";
    // The nearest named ancestor places it.
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem())
        if (!at->objectName().isEmpty()) {
            name += " in " + at->objectName();
            break;
        }
    return name;
}

QPointF Harness::Centre(QQuickItem* item) const {
    if (!item || !_window)
        return {};
    QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    QRectF visible = box.intersected(QRectF(0, 0, _window->width(), _window->height()));
    // Aims at the part inside the window. In a window 1920 wide, an item from x = 1800 to 2200 has
    // its centre at 2000, out of reach, but its visible part gives 1860. An item wholly outside
    // keeps its own centre, which Reachable then rejects.
    return visible.isEmpty() ? box.center() : visible.center();
}

QQuickItem* Harness::ItemAt(QPointF point) const {
    return _window ? PressTarget(_window->contentItem(), point) : nullptr;
}

bool Harness::Reachable(QQuickItem* item) const {
    if (!item || !_window || !Shown(item))
        return false;
    QPointF centre = Centre(item);
    if (!QRectF(0, 0, _window->width(), _window->height()).contains(centre))
        return false;
    QQuickItem* hit = ItemAt(centre);
    // The press may land on a child, such as an area inside a button, so the item counts as
    // reached when it is the hit or one of its ancestors.
    for (QQuickItem* at = hit; at; at = at->parentItem())
        if (at == item)
            return true;
    return false;
}

void Harness::Draw() const {
    // On the real clock the window draws by itself.
    if (_driver && _window)
        _window->grabWindow();
}

std::vector<Control> Harness::Controls() const {
    std::vector<Control> found;
    if (!_window)
        return found;
    // Grabbing the window lays out and polishes its items, so the positions read below are current
    // on the stepped clock as well.
    Draw();
    QRectF screen(0, 0, _window->width(), _window->height());
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible() || !item->isEnabled() || item->opacity() < 0.05)
            return;
        if (item->width() >= 4 && item->height() >= 4 && TakesPress(item, item->mapFromScene(Centre(item)))) {
            Control control;
            control.Item = item;
            control.Type = KindOf(item);
            control.Name = NameOf(item);
            control.Centre = Centre(item);
            // A control that is covered or outside the window is still listed, with this flag
            // false.
            control.Reachable = screen.contains(control.Centre) && Reachable(item);
            found.push_back(control);
        }
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(_window->contentItem());
    return found;
}

// ---- input ----

bool Harness::Tap(QQuickItem* item, double settle) {
    if (!item || !_window) {
        Warn("Tapped a control that is gone");
        return false;
    }
    // The name, the reach and the centre are taken before the press, since the tap may destroy the
    // item or move it.
    QString name = NameOf(item);
    bool reached = Reachable(item);
    QPointF centre = Centre(item);
    if (!reached) {
        QQuickItem* hit = ItemAt(centre);
        Warn(fmt::format("The tap on {} at ({:.0f}, {:.0f}) reaches {} instead", name.toStdString(),
                         centre.x(), centre.y(), hit ? NameOf(hit).toStdString() : std::string("nothing")));
    }
    Trace(fmt::format("tap {} at ({:.0f}, {:.0f})", name.toStdString(), centre.x(), centre.y()));
    // The tap is sent even when something else would catch it, as a player's finger would. It is
    // already traced by name, so TapAt does not trace it again.
    TapAt(centre, settle, false);
    return reached;
}

void Harness::TapAt(QPointF point, double settle, bool trace) {
    if (!_window)
        return;
    if (trace)
        Trace(fmt::format("tap at ({:.0f}, {:.0f}) on {}", point.x(), point.y(),
                          NameOf(ItemAt(point)).toStdString()));
    QTest::mousePress(_window, Qt::LeftButton, {}, point.toPoint());
    // A frame between press and release lets the game show and handle the pressed state.
    Frame();
    QTest::mouseRelease(_window, Qt::LeftButton, {}, point.toPoint());
    Run(settle);
}

bool Harness::DoubleTap(QQuickItem* item, double settle) {
    if (!item || !_window)
        return false;
    bool reached = Reachable(item);
    QPoint centre = Centre(item).toPoint();
    Trace("double tap " + NameOf(item).toStdString());
    QTest::mouseClick(_window, Qt::LeftButton, {}, centre);
    Frame();
    QTest::mouseDClick(_window, Qt::LeftButton, {}, centre);
    Run(settle);
    return reached;
}

bool Harness::Hold(QQuickItem* item, double seconds) {
    if (!item || !_window)
        return false;
    bool reached = Reachable(item);
    QPoint centre = Centre(item).toPoint();
    Trace("hold " + NameOf(item).toStdString());
    QTest::mousePress(_window, Qt::LeftButton, {}, centre);
    Run(seconds);
    QTest::mouseRelease(_window, Qt::LeftButton, {}, centre);
    Run(0.2);
    return reached;
}

void Harness::Drag(QPointF from, QPointF to, double seconds) {
    if (!_window)
        return;
    QTest::mousePress(_window, Qt::LeftButton, {}, from.toPoint());
    // At least two steps, so that a short drag still passes a point between its ends. A drag of
    // 0.2 s makes 12 moves, the last exactly at `to`.
    int steps = std::max(2, static_cast<int>(seconds / 0.016));
    for (int i = 1; i <= steps; ++i) {
        QPointF at = from + (to - from) * (static_cast<double>(i) / steps);
        QTest::mouseMove(_window, at.toPoint());
        Frame();
    }
    QTest::mouseRelease(_window, Qt::LeftButton, {}, to.toPoint());
    Run(0.2);
}

void Harness::Wheel(QPointF point, int notches) {
    if (!_window)
        return;
    Trace(fmt::format("wheel {} at ({:.0f}, {:.0f})", notches, point.x(), point.y()));
    // One event a notch, a frame apart, as a wheel turns.
    for (int i = 0; i < std::abs(notches); ++i) {
        // 120 is Qt's angle delta for one notch of an ordinary wheel; positive turns away from the
        // user. A count of -3 sends three events of -120.
        QPoint delta(0, notches > 0 ? 120 : -120);
        QWheelEvent event(point, _window->mapToGlobal(point), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(_window, &event);
        Frame();
    }
    Run(0.3);
}

void Harness::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!_window)
        return;
    Trace(fmt::format("key {}", static_cast<int>(key)));
    QTest::keyClick(_window, key, modifiers);
    Run(0.2);
}

void Harness::Back() {
    Key(Qt::Key_Escape);
}

bool Harness::Shoot(const QString& file) {
    return _window && samples::Picture(*_window).save(file);
}

// ---- findings ----

void Harness::Trace(const std::string& line) {
    if (_setup.Trace)
        std::fprintf(stderr, "%8.2f %s: %s\n", _now, qPrintable(GameScreen::GetName(ActiveScreen())),
                     line.c_str());
    // Kept even when tracing is off, because Warn adds the last three inputs to its line.
    _recent.push_back(line);
    if (_recent.size() > 3)
        _recent.pop_front();
}

void Harness::Warn(const std::string& line) {
    // An ignored entry matches anywhere in the line, so a short one can silence many warnings.
    for (const std::string& ignored : _setup.IgnoredWarnings)
        if (line.find(ignored) != std::string::npos)
            return;
    std::string context = GameScreen::GetName(ActiveScreen()).toStdString();
    for (const std::string& input : _recent)
        context += "; " + input;
    _found.Warnings.push_back(line + " [" + context + "]");
}

void Harness::OnQtMessage(QtMsgType type, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    Warn("Qt: " + message.toStdString());
}

const QString& Harness::MissingTextMark() {
    static const QString mark =
        QString::fromUtf8(LocalizationManager::MissingText.data(),
                          static_cast<qsizetype>(LocalizationManager::MissingText.size()));
    return mark;
}

void Harness::CheckTexts() {
    if (!_window)
        return;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible() || item->opacity() < 0.05)
            return;
        // An item without a `text` property gives an empty string here. This finds marks that are
        // on screen, while the listener set in the constructor notes failed lookups, shown or not.
        QString text = item->property("text").toString();
        if (text.contains(MissingTextMark())) {
            std::string line = "shown: " + NameOf(item).toStdString();
            auto& list = _found.MissingTexts;
            if (std::find(list.begin(), list.end(), line) == list.end())
                list.push_back(line);
        }
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(_window->contentItem());
}

} // namespace zelk::autoplay
