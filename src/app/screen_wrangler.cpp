/*
 * Switches between full-window screens by running a chain of asynchronous steps: cover the display
 * with a fader, unload the old screen, load the next, uncover. Each chain, called a routine, takes
 * a number from BeginRoutine, and its callbacks check that number through Current before going on,
 * so a newer routine silently ends an older one. The transitioning flag makes FadeToScreen refuse
 * requests and holds back WhenSettled callbacks; ReloadScreen and UnloadScreen ignore it and take
 * over.
 */
#include "app/screen_wrangler.h"

#include <QtQml/QQmlEngine>

#include <array>
#include <utility>

#include "base/log.h"
#include "platform/scene_loader.h"
#include "platform/tween.h"

namespace zelk {

namespace GameScreen {

namespace {

// One table serves both directions and both lookups return the first match, so an id or a name
// should appear in it only once.
struct Entry {
    Id Screen;
    const char* Name;
};

// The exact scene names; they mix spaced and unspaced forms.
constexpr std::array<Entry, 17> Names = {{
    {Id::StartMenu, "Start Menu"},
    {Id::CardBrowser, "Card Browser"},
    {Id::Credits, "Credits"},
    {Id::JoinInternetGame, "Join Internet Game"},
    {Id::JoinDirectGame, "JoinInternetDirectGame"},
    {Id::Manual, "Manual"},
    {Id::Unused_Options, "Options"},
    {Id::Play, "Play"},
    {Id::SetupGame, "Setup Game"},
    {Id::StagingHotseat, "Staging Hotseat"},
    {Id::StagingOnline, "Staging Online"},
    {Id::StagingOnlineDirect, "StagingOnlineDirect"},
    {Id::Showdown, "Showdown"},
    {Id::Victory, "Victory"},
    {Id::Defeat, "Defeat"},
    {Id::StagingSteam, "StagingSteam"},
    {Id::JoinOnlineGame, "JoinOnlineGame"},
}};

} // namespace

QString GetName(Id id) {
    for (const Entry& entry : Names)
        if (entry.Screen == id)
            return QString::fromLatin1(entry.Name);
    return {};
}

// The match is exact, including case and spaces: "Setup Game" is found, "SetupGame" gives None.
Id GetId(const QString& name) {
    for (const Entry& entry : Names)
        if (name == QLatin1String(entry.Name))
            return entry.Screen;
    return Id::None;
}

} // namespace GameScreen

namespace {
// Set in componentComplete, not in the constructor, so there is no instance until then; the
// QPointer turns null by itself when the wrangler is destroyed.
QPointer<ScreenWrangler> TheWrangler;
GameScreen::Id StartOverride = GameScreen::Id::None;
} // namespace

// Takes effect only if called before componentComplete, which reads it once; None leaves the start
// scene set on the object.
void ScreenWrangler::OverrideStartScreen(GameScreen::Id screen) {
    StartOverride = screen;
}

using GameScreen::Id;

ScreenWrangler::ScreenWrangler(QObject* parent) : QObject(parent) {}

ScreenWrangler::~ScreenWrangler() = default;

ScreenWrangler* ScreenWrangler::Instance() {
    return TheWrangler;
}

int ScreenWrangler::AssetReleases() const {
    return _loader ? _loader->Releases() : 0;
}

// Play to Victory releases nothing, since the end screen still follows from the game; Victory to
// Start Menu, Play to Start Menu and any screen to Play do.
bool ScreenWrangler::ReleasesAssets(Id left, Id next) {
    bool endScreen = left == Id::Victory || left == Id::Defeat;
    bool toEnd = next == Id::Victory || next == Id::Defeat;
    return endScreen || next == Id::Play || (left == Id::Play && !toEnd);
}

void ScreenWrangler::componentComplete() {
    TheWrangler = this;
    QQmlEngine* engine = qmlEngine(this);
    if (!engine) {
        Log::Error("The screen switcher has no QML engine");
        return;
    }
    _loader = new SceneLoader(engine, this);
    // The start screen comes in without a fade; the load counts as a transition all the same, so
    // that a request arriving meanwhile cannot put a second screen beside it.
    int routine = BeginRoutine();
    Load(routine, StartOverride != Id::None ? StartOverride : _startScene,
         [this] { SetTransitioning(false); });
}

int ScreenWrangler::BeginRoutine() {
    // The superseded routine's fades and waits stop here, without calling their next steps.
    if (_fade)
        _fade->stop();
    if (_wait)
        _wait->stop();
    SetTransitioning(true);
    // Stopping the tweens does not stop a load or unload already under way; the new number makes
    // their late callbacks fail the Current check.
    return ++_routine;
}

void ScreenWrangler::SetTransitioning(bool transitioning) {
    if (_transitioningScreen == transitioning)
        return;
    _transitioningScreen = transitioning;
    emit TransitioningScreenChanged();
    if (!transitioning) {
        // The list is emptied before the calls, so a callback that queues another through
        // WhenSettled adds to a fresh list and not to the one being walked.
        auto settled = std::exchange(_settled, {});
        for (auto& then : settled)
            then();
    }
}

void ScreenWrangler::WhenSettled(std::function<void()> then) {
    if (!_transitioningScreen)
        then();
    else
        _settled.push_back(std::move(then));
}

void ScreenWrangler::SetActive(Id id, QQuickItem* screen) {
    _activeScreen = id;
    _screen = screen;
    if (screen && _host) {
        screen->setSize(_host->size());
        // The screen is the context object of both connections, so they vanish with it and never
        // resize a destroyed item.
        connect(_host, &QQuickItem::widthChanged, screen,
                [screen, host = _host] { screen->setWidth(host->width()); });
        connect(_host, &QQuickItem::heightChanged, screen,
                [screen, host = _host] { screen->setHeight(host->height()); });
    }
    emit ActiveScreenChanged();
}

void ScreenWrangler::Fade(int routine, double from, double to, double seconds, Step then) {
    if (_fade)
        _fade->stop();
    if (_fader) {
        _fader->setVisible(true);
        _fader->setOpacity(from);
        _fade = Tween::Property(_fader, "opacity", to, seconds, QEasingCurve::InOutQuad);
    }
    // The next step hangs on this timer, not on the tween, so the chain advances after the same
    // time even without a fader.
    _wait = Tween::After(this, seconds, [this, routine, then = std::move(then)] {
        if (Current(routine))
            then();
    });
}

void ScreenWrangler::Cover(int routine, Step then) {
    Fade(routine, 0, 1, _fadeOutDuration, std::move(then));
}

void ScreenWrangler::Uncover(int routine) {
    // Fade-in: from here on a new request is accepted, and may supersede the rest of this routine.
    SetTransitioning(false);
    Fade(routine, 1, 0, _fadeInDuration, [this] {
        if (_fader)
            _fader->setVisible(false);
    });
}

void ScreenWrangler::UnloadActive(int routine, Step then) {
    // The pointer is cleared before the unload starts, so a routine that takes over midway cannot
    // hand the same screen to the loader twice. The active id stays as it was until SetActive.
    QQuickItem* screen = std::exchange(_screen, nullptr);
    _loader->Unload(screen, [this, routine, then = std::move(then)] {
        if (Current(routine))
            then();
    });
}

void ScreenWrangler::Load(int routine, Id id, Step then) {
    QString name = GameScreen::GetName(id);
    if (!_host) {
        Log::Error("The screen switcher has nowhere to put the screen {0}", name.toStdString());
        // The id is recorded and the chain goes on even without a screen, or the transition would
        // never end.
        SetActive(id, nullptr);
        then();
        return;
    }
    _loader->Load(name, _host, [this, routine, id, then = std::move(then)](QQuickItem* screen) {
        if (!Current(routine)) {
            // A newer routine took over while this screen loaded: it must not stay beside that one's.
            _loader->Unload(screen, [] {});
            return;
        }
        // A failed load is handled like a finished one, with a null screen, so the fader still
        // lifts and later requests are accepted.
        if (!screen)
            Log::Error("The screen {0} did not load", GameScreen::GetName(id).toStdString());
        SetActive(id, screen);
        then();
    });
}

bool ScreenWrangler::FadeToScreen(Id next) {
    if (_transitioningScreen || !_loader)
        return false;
    int routine = BeginRoutine();
    Id left = _activeScreen;
    // Captures by value, because the steps run after FadeToScreen has returned; true therefore
    // means that the change has started, not that it is done.
    auto loadNext = [this, routine, next] { Load(routine, next, [this, routine] { Uncover(routine); }); };
    // With no active screen there is nothing to cover or unload, so the chain begins at the load.
    if (left == Id::None) {
        loadNext();
        return true;
    }
    Cover(routine, [this, routine, left, next, loadNext] {
        UnloadActive(routine, [this, left, next, loadNext] {
            if (ReleasesAssets(left, next)) {
                // The signal goes out before ReleaseUnused, so directly connected listeners can
                // drop what they hold first.
                emit ReleasingAssets();
                _loader->ReleaseUnused();
            }
            loadNext();
        });
    });
    return true;
}

void ScreenWrangler::ReloadScreen() {
    if (!_loader)
        return;
    int routine = BeginRoutine();
    // This is the last id that SetActive recorded: a reload that cuts into a change from Manual to
    // Credits before Credits has loaded brings Manual back.
    Id screen = _activeScreen;
    Cover(routine, [this, routine, screen] {
        UnloadActive(routine, [this, routine, screen] {
            Load(routine, screen, [this, routine] { Uncover(routine); });
        });
    });
}

void ScreenWrangler::UnloadScreen() {
    if (!_loader)
        return;
    int routine = BeginRoutine();
    Cover(routine, [this, routine] {
        UnloadActive(routine, [this] {
            // The fader stays up: the display remains covered until the next screen fades in.
            SetActive(Id::None, nullptr);
            // Comes after SetActive, so callbacks waiting in WhenSettled already see None and can
            // call FadeToScreen, which then loads directly.
            SetTransitioning(false);
        });
    });
}

} // namespace zelk
