/*
 * Runs the scripted tutorial: it loads the scene, sets up a fixed solitaire game and walks through
 * the steps of the static data. `OnScreenChanged` waits until the play screen is ready,
 * `StartRoutine` locks its input, and `RunStep` and `ShowStep` present the step at
 * `_tutorialStep`. A matching event reaches `OnTrigger` or the window's event filter, which clean
 * up and call `Continue` for the next step. Delayed work carries the run number it was started
 * under and does nothing once `_run` has moved on, so each change of step must go through
 * `NextRun`.
 */
#include "tutorial_manager.h"

#include "box_highlight.h"
#include "tutorial_message_box.h"

#include "app/app_manager.h"
#include "app/bug_reporter.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "base/text_format.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "platform/scene_loader.h"
#include "platform/tween.h"
#include "session/plain_random.h"
#include "session/session.h"
#include "text/localization.h"
#include "ui/play/play_screen_manager.h"
#include "ui/play/table/table.h"
#include "ui/play/table/turn_covers.h"
#include "ui/screens/options/bug_report_dialog.h"
#include "ui/widgets/input_isolation.h"
#include "ui/widgets/splash_message.h"
#include "ui/widgets/tutorial_element.h"
#include "view/any_input_catcher.h"
#include "view/cards/card_collection_view.h"
#include "view/cards/card_faces.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

#include <limits>

namespace zelk {

namespace {

// The loaded tutorial scene, while it is there.
QPointer<QQuickItem> g_scene;
// True from the request to its answer. It counts only while `g_loadingOn` still exists, so a load
// whose stage went away does not block the next start.
bool g_loading = false;
// Where the scene is being loaded: when it goes first, no answer comes and the load is over.
QPointer<QQuickItem> g_loadingOn;
// Owned by the engine it loads with: it goes with that engine.
QPointer<SceneLoader> g_loader;

// A loader belongs to one engine; when another engine asks, a new loader is made as that engine's
// child.
SceneLoader* Loader(QQmlEngine* engine) {
    if (!g_loader || g_loader->parent() != engine)
        g_loader = new SceneLoader(engine, engine);
    return g_loader;
}

QColor ToColor(const Rgba& rgba) {
    return QColor::fromRgbF(rgba.R, rgba.G, rgba.B, rgba.A);
}

// The children of a zoomed action card that a step can frame, by the names its face gives them.
constexpr std::pair<const char*, const char*> ZoomedParts[] = {
    {"Fate Display", "Zoom-Fate"},
    {"Clues Display", "Zoom-Clues"},
    {"Range Display", "Zoom-Range"},
};

// Searches the whole subtree, not just direct children, and returns the first item with exactly
// this object name, or null when the card's face has none.
QQuickItem* FindPart(QQuickItem* card, const char* name) {
    for (QQuickItem* child : card->findChildren<QQuickItem*>(QString::fromLatin1(name)))
        return child;
    return nullptr;
}

} // namespace

// The hooks installed here capture nothing and look `_instance` up at each call, so they follow a
// newer manager and do nothing harmful while there is none; the step number, for instance, is then
// reported as -1.
TutorialManager::TutorialManager(QQuickItem* parent)
    : QQuickItem(parent), _bugReportDialog(new BugReportDialog(this)) {
    if (_instance)
        Log::Error("A second tutorial manager started; the newer one is the instance");
    _instance = this;
    _registry = std::make_unique<TutorialRegistry>(*this);
    ApplyZoomHooks(true);
    if (AppManager* app = AppManager::Instance())
        app->SetTutorialRunning([] { return TutorialManager::Exists(); });
    PlayScreenManager::ShowTutorialPausePanel = [] {
        if (_instance)
            _instance->ShowMonkeyPanel();
    };
    PlayScreenManager::ToggleTutorialPausePanel = [] {
        if (!_instance)
            return;
        _instance->IsMonkeyPanelShowing() ? _instance->MonkeyReturn() : _instance->ShowMonkeyPanel();
    };
    if (BugReporter* reporter = BugReporter::Instance()) {
        reporter->Sources.TutorialStep = [] { return _instance ? _instance->TutorialStep() : -1; };
        reporter->Sources.ActiveTutorialElements = [] {
            return _instance ? _instance->ActiveTutorialElements() : std::vector<std::string>{};
        };
    }
}

TutorialManager::~TutorialManager() {
    ++_run;
    // Only the current instance takes the hooks down. An older manager that goes after a newer one
    // has started must leave them, since they now serve the newer one.
    if (_instance == this) {
        ReleaseHolds();
        _instance = nullptr;
        ApplyZoomHooks(false);
        PlayScreenManager::ShowTutorialPausePanel = nullptr;
        PlayScreenManager::ToggleTutorialPausePanel = nullptr;
        if (BugReporter* reporter = BugReporter::Instance()) {
            reporter->Sources.TutorialStep = nullptr;
            reporter->Sources.ActiveTutorialElements = nullptr;
        }
    }
    if (_watchedWindow)
        _watchedWindow->removeEventFilter(this);
    // The registry goes before the elements that still point at it notice.
    _registry.reset();
}

void TutorialManager::ApplyZoomHooks(bool on) {
    if (!on) {
        AbstractCardCollectionView::ZoomGate = nullptr;
        AbstractCardCollectionView::ZoomReported = nullptr;
        AbstractCardCollectionView::UnzoomReported = nullptr;
        return;
    }
    AbstractCardCollectionView::ZoomGate = [] { return _instance && _instance->WaitingForZoom(); };
    AbstractCardCollectionView::ZoomReported = [](CardView* card) {
        // `OnTrigger` is true only when the step was waiting for a zoom. The step has then already
        // moved on, but `RunStep` shows the next one a frame later, so the card's parts are
        // registered by the time that step looks for them.
        if (_instance && _instance->OnTrigger(TutorialTrigger::Zoom, nullptr))
            _instance->RegisterZoomedCard(card);
    };
    AbstractCardCollectionView::UnzoomReported = [](CardView* card) {
        if (!_instance)
            return;
        // The parts leave the registry before the trigger, so the step that follows cannot frame a
        // piece of the card that is closing.
        _instance->UnregisterZoomedCard(card);
        _instance->OnTrigger(TutorialTrigger::Unzoom, nullptr);
    };
}

// ---- the scene ----

void TutorialManager::BeginTutorial() {
    // A second request is ignored while the scene is there or on its way.
    if (g_scene || (g_loading && g_loadingOn))
        return;
    ScreenWrangler* wrangler = ScreenWrangler::Instance();
    auto* host = wrangler ? qvariant_cast<QQuickItem*>(wrangler->property("host")) : nullptr;
    QQmlEngine* engine = host ? qmlEngine(host) : nullptr;
    if (!engine) {
        Log::Error("The tutorial cannot start: there is no stage to load it on");
        return;
    }
    // Over the screens, on the same stage, under the fader.
    QQuickItem* stage = host->parentItem() ? host->parentItem() : host;
    g_loading = true;
    g_loadingOn = stage;
    Loader(engine)->Load(QString::fromLatin1(SceneName), stage, [](QQuickItem* scene) {
        g_loading = false;
        g_scene = scene;
        if (scene)
            scene->setZ(50);
    });
}

// `g_scene` is cleared before the unloading starts, so a repeated call does nothing. With no
// loader left, the scene is deleted from the event loop rather than at once, which lets a calling
// method such as `Continue` finish first.
void TutorialManager::EndTutorial() {
    if (!g_scene)
        return;
    QQuickItem* scene = g_scene;
    g_scene = nullptr;
    if (g_loader)
        g_loader->Unload(scene, [] {});
    else
        scene->deleteLater();
}

void TutorialManager::componentComplete() {
    QQuickItem::componentComplete();
    if (_boxHighlight)
        _boxHighlight->ClearAnyTarget();
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        connect(wrangler, &ScreenWrangler::ActiveScreenChanged, this, &TutorialManager::OnScreenChanged);
    // The first run: the core scene is there already.
    QTimer::singleShot(0, this, [this] {
        // The game is set up once per manager. The screen check follows in any case, because the
        // play screen may be active already and then no change signal would come.
        if (!_initializeCalled)
            SetUpGame();
        OnScreenChanged();
    });
}

void TutorialManager::OnScreenChanged() {
    ScreenWrangler* wrangler = ScreenWrangler::Instance();
    if (!wrangler || wrangler->ActiveScreen() != GameScreen::Id::Play || !wrangler->Screen())
        return;
    // The table deals only once the card art has been read, on a worker thread and off the frame
    // clock, and the deal runs for a while after: a step must not show before it has landed, or it
    // points at a hand that is not there yet, speaks of a fate pool still filling and opens a card
    // to a hold before the card can be held.
    PlayScreenManager* play = PlayScreenManager::Instance();
    if (play) {
        // Both waits are dropped before the conditions are tested anew. This method connects
        // itself again for the one that still fails, so it never stacks up connections, and once
        // the routine starts neither signal can restart it.
        disconnect(play, &PlayScreenManager::StateChanged, this, &TutorialManager::OnScreenChanged);
        disconnect(play, &PlayScreenManager::PlayerAwaited, this, &TutorialManager::OnScreenChanged);
        if (!play->ArtLoaded()) {
            connect(play, &PlayScreenManager::StateChanged, this, &TutorialManager::OnScreenChanged);
            return;
        }
        if (!play->AwaitsPlayer()) {
            connect(play, &PlayScreenManager::PlayerAwaited, this, &TutorialManager::OnScreenChanged);
            return;
        }
    }
    StartRoutine();
}

// Starts the one game the steps are written for. Book, characters, difficulty and the other
// options are set here, whatever was chosen before, because the step texts and element keys refer
// to that table. The seed and the tutorial mark go on the state after it is initialized and before
// the host starts, so the host finds both.
void TutorialManager::SetUpGame() {
    _initializeCalled = true;
    AppManager* app = AppManager::Instance();
    if (!app) {
        Log::Error("The tutorial cannot start without the application manager");
        return;
    }
    Log::Info("Tutorial starting.");
    Session* session = app->CreateSession();
    SetupOptions& setup = app->GetOptions().SetupOptions;
    setup.BookId = BookId::Amberfall;
    setup.Characters = {CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral};
    setup.Difficulty = Difficulty::Apprentice;
    setup.GameType = GameType::Solitaire;
    setup.NumberOfPlayers = 1;
    setup.TableTalkMode = TableTalkMode::Normal;
    setup.TobrinCharacter = CharacterId::TobrinOstrevan;
    setup.TobrinVariants.clear();
    setup.Variants = {};
    session->InitializeGameState(setup);
    // Zero means that no seed was given. The draw starts at 1, so a drawn seed is not mistaken for
    // a missing one, and a seed set beforehand is kept.
    if (_seed == 0)
        _seed = app->DeviceRandom().Range(1, std::numeric_limits<int>::max());
    session->GameState().Seed = _seed;
    session->GameState().IsTutorial = true;
    session->InitializeSolitaireHost();
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(GameScreen::Id::Play);
}

// Runs each time the play screen becomes ready, the return after a skip included, and shows
// whatever step `_tutorialStep` then names. The new run number voids callbacks of an earlier
// start.
void TutorialManager::StartRoutine() {
    int run = NextRun();
    _stepWaiting = false;
    if (QQuickWindow* w = window())
        WatchWindow(w);
    // Wait a frame: the play screen's elements take their places.
    QTimer::singleShot(0, this, [this, run] {
        if (run != _run)
            return;
        // Only what a step opens takes input on the play screen.
        if (QQuickWindow* w = window()) {
            QList<InputIsolation*> isolations = w->findChildren<InputIsolation*>();
            // A window without any isolation gets one, owned by the window, so that the lock on
            // input holds in either case.
            if (isolations.isEmpty())
                isolations.push_back(new InputIsolation(w));
            for (InputIsolation* isolation : isolations)
                isolation->SetIsolationTag(QString::fromLatin1(IsolationTag));
        }
        // Elements made before the registry knew them (the first screen's) come in now.
        if (QQuickWindow* w = window())
            for (TutorialElement* element : w->contentItem()->findChildren<TutorialElement*>())
                element->Refresh();
        bool gone = false;
        QQuickItem* options = _registry->Find(QStringLiteral("Options-Overlay"), &gone);
        if (!options) {
            Log::Error("The tutorial needs the play screen's options button; no step runs");
            return;
        }
        // The pause panel must always be in reach, and the cover that hands the table over at a
        // change of turn waits for a tap anywhere.
        InputIsolation::Tag(options, QString::fromLatin1(IsolationTag));
        if (PlayScreenManager* play = PlayScreenManager::Instance(); play && play->TurnCover())
            InputIsolation::Tag(play->TurnCover(), QString::fromLatin1(IsolationTag));
        _started = true;
        RunStep();
    });
}

// One window is watched at a time: the filter moves along when the window changes and is not
// installed twice on the same one.
void TutorialManager::WatchWindow(QQuickWindow* window) {
    if (_watchedWindow == window)
        return;
    if (_watchedWindow)
        _watchedWindow->removeEventFilter(this);
    _watchedWindow = window;
    window->installEventFilter(this);
}

// ---- steps ----

const TutorialStep* TutorialManager::CurrentStep() const {
    // Null means that there is nothing to run. With 40 steps the valid indexes are 0 to 39, and
    // the 40 that `Continue` leaves at the end gives null, so later triggers have no effect.
    const auto& steps = StaticData::Get().TutorialSteps;
    if (_tutorialStep < 0 || _tutorialStep >= static_cast<int>(steps.size()))
        return nullptr;
    return &steps[static_cast<std::size_t>(_tutorialStep)];
}

// The key "No-More-Cards" looks up "Tutorial-Step-No-More-Cards". Arguments are localized one by
// one before they are filled into the text. A step without a key has an empty text, which makes
// `ShowStep` hide the message box.
QString TutorialManager::StepText(const zelk::TutorialStep& step) {
    if (step.MessageKey.empty())
        return {};
    std::string text = LocalizationManager::GetString(StringDomain::UI, "Tutorial-Step-" + step.MessageKey);
    if (!step.SubArgs.empty()) {
        std::vector<std::string> arguments;
        for (const StringArg& arg : step.SubArgs)
            arguments.push_back(LocalizationManager::GetString(arg));
        text = FormatNumbered(text, arguments);
    }
    return QString::fromStdString(text);
}

// Takes a new run number, then shows the current step after one frame or after the step's own
// delay. Both waits check the number again, since a skip, a quit or another step may have come in
// between.
void TutorialManager::RunStep() {
    int run = NextRun();
    _stepWaiting = false;
    emit StepChanged();
    // One frame first, as every step does.
    Tween::After(this, 0, [this, run] {
        if (run != _run)
            return;
        const zelk::TutorialStep* step = CurrentStep();
        if (!step)
            return;
        if (step->Delay > 0) {
            // The former step's frame and message go before the wait, or they would seem to belong
            // to the pause.
            UnhighlightElement();
            if (_messageBox)
                _messageBox->Hide();
            Tween::After(this, step->Delay, [this, run] {
                if (run != _run)
                    return;
                const zelk::TutorialStep* now = CurrentStep();
                // A delayed step that waits only for time to pass is never shown: the delay was
                // its whole content, so the tutorial moves straight on.
                if (now && now->Trigger == TutorialTrigger::ElapsedTime) {
                    Continue();
                    return;
                }
                ShowStep(run);
            });
            return;
        }
        ShowStep(run);
    });
}

// Puts up the message, the frame, the opened element and the input hold, in that order.
// `_stepWaiting` is set last, and only from then on does the continue button count.
void TutorialManager::ShowStep(int run) {
    const zelk::TutorialStep* step = CurrentStep();
    if (!step || run != _run)
        return;
    if (_messageBox) {
        QString text = StepText(*step);
        if (text.isEmpty()) {
            _messageBox->Hide();
        } else {
            // The position is an index into the list of sockets the scene supplies; past its end
            // the message is shown with a null socket.
            auto index = static_cast<qsizetype>(step->MessagePosition);
            QQuickItem* socket =
                index < _tutorialMessagePositions.size() ? _tutorialMessagePositions[index] : nullptr;
            // The message explains what the table shows: it never covers the table's notices, nor
            // the element the step opens to input.
            QList<QQuickItem*> notices;
            if (!step->EnableElement.empty())
                if (QQuickItem* enabled = _registry->Find(QString::fromStdString(step->EnableElement)))
                    notices.push_back(enabled);
            // The hidden ones too: they may show meanwhile.
            if (Table* table = Table::Instance()) {
                for (SplashMessage* notice :
                     {table->MiddleSplashText(), table->BottomSplashText(), table->TopInstructionSplash()})
                    notices.push_back(notice);
                notices.push_back(table->FateWarning());
            }
            _messageBox->ShowMessage(text, socket, step->ContinueButton, notices);
        }
    }
    HighlightElement(QString::fromStdString(step->HighlightElement), ToColor(step->HighlightColor));
    EnableElement(QString::fromStdString(step->EnableElement));
    AnyInputCatcher* catcher = AnyInputCatcher::Instance();
    if (step->DisableAnyInput) {
        // Counts the holds the tutorial itself has asked for. A hold may last over several steps
        // until one enables input again; the count keeps such a step from releasing a hold the
        // tutorial never took and tells `ReleaseHolds` how many remain.
        ++_inputHolds;
        if (catcher)
            catcher->RequestHold();
    }
    if (step->EnableAnyInput && _inputHolds > 0) {
        --_inputHolds;
        if (catcher)
            catcher->ReleaseHold();
    }
    _stepWaiting = true;
    emit StepChanged();
}

bool TutorialManager::WaitingForZoom() const {
    const zelk::TutorialStep* step = CurrentStep();
    return step && step->Trigger == TutorialTrigger::Zoom;
}

// An item counts as being within itself. The walk follows visual parents, and a null item gives
// false.
bool TutorialManager::Within(const QQuickItem* item, const QQuickItem* ancestor) {
    for (; item; item = item->parentItem())
        if (item == ancestor)
            return true;
    return false;
}

bool TutorialManager::FromEnabledElement(QObject* source) const {
    if (_enabledElementKey.isEmpty())
        return true; // the step opened nothing: any source of the right kind
    auto* item = qobject_cast<QQuickItem*>(source);
    // A step that names an element which is not there yet accepts no source at all, rather than
    // any.
    return _enabledElement && item && Within(item, _enabledElement);
}

// Returns true exactly when the event completed the step. Click, select and deselect must come
// from the element the step opened; for other triggers the source is ignored. The frame and the
// opened element are given up before `Continue`, while they still belong to the old step.
bool TutorialManager::OnTrigger(TutorialTrigger trigger, QObject* source) {
    const zelk::TutorialStep* step = CurrentStep();
    if (!step || step->Trigger != trigger)
        return false;
    bool picked = trigger == TutorialTrigger::Click || trigger == TutorialTrigger::Select ||
                  trigger == TutorialTrigger::Deselect;
    if (picked && !FromEnabledElement(source))
        return false;
    UnhighlightElement();
    DisableElement();
    Continue();
    return true;
}

void TutorialManager::OnContinueButton() {
    // Only the button of a message that shows: a quick second tap must not pass the next message
    // before it is there to be read.
    const zelk::TutorialStep* step = CurrentStep();
    if (!_stepWaiting || !step || !step->ContinueButton)
        return;
    // The press is reported as the trigger `None`, so a step that waits for something else is not
    // passed by its button.
    OnTrigger(TutorialTrigger::None, nullptr);
}

// Moves to the next step, or ends the tutorial after the last one. At the end the index is held at
// the count, so `CurrentStep` stays null. `Finished` is emitted before `EndTutorial`, so listeners
// are called before the scene's unloading is requested.
void TutorialManager::Continue() {
    ++_tutorialStep;
    NextRun(); // whatever the old step still had pending is void now
    const auto count = static_cast<int>(StaticData::Get().TutorialSteps.size());
    if (_tutorialStep >= count) {
        _tutorialStep = count;
        emit StepChanged();
        if (_messageBox)
            _messageBox->Hide();
        UnhighlightElement();
        DisableElement();
        ReleaseHolds();
        if (PlayScreenManager* play = PlayScreenManager::Instance())
            play->EndTutorialControls();
        emit Finished();
        EndTutorial();
        return;
    }
    RunStep();
}

void TutorialManager::ReleaseHolds() {
    if (AnyInputCatcher* catcher = AnyInputCatcher::Instance())
        for (; _inputHolds > 0; --_inputHolds)
            catcher->ReleaseHold();
    // Without a catcher there is nothing to release, but the count must still not carry over into
    // a later step.
    _inputHolds = 0;
}

// ---- highlight and enable ----

void TutorialManager::HighlightElement(const QString& key, const QColor& color) {
    // Two steps in a row with the same key leave the frame alone, so its animation does not start
    // over.
    if (key == _highlightedElementKey)
        return;
    // The key is kept even when no element has it yet; `OnElementRegistered` compares against it
    // and frames the element when it arrives.
    _highlightedElementKey = key;
    _highlightedElement = nullptr;
    if (key.isEmpty() || !_registry->Contains(key))
        return;
    bool gone = false;
    QQuickItem* element = _registry->Find(key, &gone);
    if (gone || !element) {
        Log::Error("Key {0} is no longer pointing to a valid game object.", key.toStdString());
        return;
    }
    HighlightElement(element, color);
}

void TutorialManager::HighlightElement(QQuickItem* element, const QColor& color) {
    if (!element)
        return;
    _highlightedElement = element;
    if (_boxHighlight)
        _boxHighlight->SetTarget(element, color);
}

void TutorialManager::UnhighlightElement(QQuickItem* element) {
    // Only the framed element can be released, so a late call for an earlier one leaves the
    // present frame and key intact.
    if (!element || element != _highlightedElement)
        return;
    if (_boxHighlight)
        _boxHighlight->ClearTarget(element);
    _highlightedElementKey.clear();
    _highlightedElement = nullptr;
}

void TutorialManager::UnhighlightElement() {
    if (_highlightedElement) {
        UnhighlightElement(_highlightedElement.data());
        return;
    }
    // The element may have gone while framed: the key and the frame still go.
    _highlightedElementKey.clear();
    if (_boxHighlight)
        _boxHighlight->ClearAnyTarget();
}

void TutorialManager::EnableElement(const QString& key) {
    if (key == _enabledElementKey)
        return;
    // The old element is closed first, so two are never open at once. `DisableElement` also clears
    // the key, which is why the new key is stored after it.
    DisableElement();
    _enabledElementKey = key;
    _enabledElement = nullptr;
    if (!key.isEmpty())
        EnableElement(_registry->Find(key));
}

void TutorialManager::EnableElement(QQuickItem* element) {
    if (!element)
        return;
    _enabledElement = element;
    // The tag is the one `StartRoutine` gave to the isolations, and it is what lets input through
    // to this element.
    InputIsolation::Tag(element, QString::fromLatin1(IsolationTag));
}

void TutorialManager::DisableElement(QQuickItem* element) {
    if (!element || element != _enabledElement)
        return;
    InputIsolation::Tag(element, QStringLiteral("Untagged"));
    _enabledElementKey.clear();
    _enabledElement = nullptr;
}

void TutorialManager::DisableElement() {
    if (_enabledElement) {
        DisableElement(_enabledElement.data());
        return;
    }
    // The element is gone or never came, so only the key is left to forget; otherwise a late
    // arrival would be opened for a step that is over.
    _enabledElementKey.clear();
}

// Serves elements that are made again as well as late ones. The calls below take the item itself
// and so skip the test for an unchanged key, which would otherwise leave a rebuilt element without
// frame or input.
void TutorialManager::OnElementRegistered(const QString& key, QQuickItem* element) {
    const zelk::TutorialStep* step = CurrentStep();
    // A step may name an element that comes later (a card dealt, a dialog opened).
    if (!key.isEmpty() && key == _highlightedElementKey && step)
        HighlightElement(element, ToColor(step->HighlightColor));
    if (!key.isEmpty() && key == _enabledElementKey)
        EnableElement(element);
}

// Makes the parts of a zoomed action card known under the steps' keys, for example "Fate Display"
// as "Zoom-Fate". Other kinds of card are ignored, and so are hidden parts, which a frame could
// not usefully point at.
void TutorialManager::RegisterZoomedCard(CardView* cardView) {
    auto* card = qobject_cast<ActionCardView*>(cardView);
    if (!card)
        return;
    for (const auto& [name, key] : ZoomedParts)
        if (QQuickItem* part = FindPart(card, name); part && part->isVisible())
            _registry->Add(QString::fromLatin1(key), part);
}

void TutorialManager::UnregisterZoomedCard(CardView* cardView) {
    auto* card = qobject_cast<ActionCardView*>(cardView);
    if (!card)
        return;
    // Visibility is not asked here, since a part may have been hidden after it was registered.
    for (const auto& [name, key] : ZoomedParts)
        if (QQuickItem* part = FindPart(card, name))
            _registry->Remove(QString::fromLatin1(key), part);
}

std::vector<std::string> TutorialManager::ActiveTutorialElements() const {
    return _registry ? _registry->ElementNames() : std::vector<std::string>{};
}

// ---- clicks ----

bool TutorialManager::eventFilter(QObject* watched, QEvent* event) {
    // The filter only observes: for the window's own presses and releases it returns false, so the
    // click still reaches the element.
    if (watched != _watchedWindow ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return QQuickItem::eventFilter(watched, event);
    const zelk::TutorialStep* step = CurrentStep();
    if (!step || step->Trigger != TutorialTrigger::Click || !_enabledElement || IsMonkeyPanelShowing()) {
        // Forgetting the press keeps one made before the pause panel opened from pairing with a
        // release after it closed.
        _pressedIn = nullptr;
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    QQuickItem* hit = InputIsolation::ItemAt(_watchedWindow->contentItem(), mouse->scenePosition(), false);
    bool inside = hit && Within(hit, _enabledElement);
    if (event->type() == QEvent::MouseButtonPress) {
        // A click needs press and release within the same opened element. Dragging off it or onto
        // it does not count.
        _pressedIn = inside ? _enabledElement.data() : nullptr;
        return false;
    }
    if (inside && _pressedIn == _enabledElement) {
        // After the element itself has had the click: the step's end untags it. The click may
        // rebuild the element (a list whose model changes), so the step is known by its run.
        int run = _run;
        QString key = _enabledElementKey;
        QTimer::singleShot(0, this, [this, run, key] {
            const zelk::TutorialStep* now = CurrentStep();
            // If the element's own handler has already completed the step, the run number has
            // changed and this does nothing, so one click cannot pass two steps.
            if (run != _run || key != _enabledElementKey || !now || now->Trigger != TutorialTrigger::Click)
                return;
            UnhighlightElement();
            DisableElement();
            Continue();
        });
    }
    _pressedIn = nullptr;
    return false;
}

// ---- pause panel ----

bool TutorialManager::IsMonkeyPanelShowing() const {
    return _monkeyMenu && _monkeyMenu->isVisible();
}

void TutorialManager::ShowMonkeyPanel() {
    // A fade-out still running would pull the opacity back to 0 against the fade-in started below.
    if (_panelFade)
        _panelFade->stop();
    if (_overlayLayer) {
        _overlayLayer->setOpacity(0);
        _overlayLayer->setVisible(true);
        _panelFade = Tween::Property(_overlayLayer, "opacity", 1.0, 0.25, QEasingCurve::Linear);
    }
    if (_monkeyMenu)
        _monkeyMenu->setVisible(true);
    emit PanelChanged();
}

void TutorialManager::HideMonkeyPanel() {
    if (_panelFade)
        _panelFade->stop();
    // With an overlay this runs only after the quarter second of fading. Until then the menu is
    // still visible, so `IsMonkeyPanelShowing` stays true and clicks do not advance a step.
    auto close = [this] {
        if (_monkeyMenu)
            _monkeyMenu->setVisible(false);
        if (_overlayLayer)
            _overlayLayer->setVisible(false);
        // The form goes with the panel; what was written stays for the next opening.
        _bugReportDialog->OnCancelBugReport();
        emit PanelChanged();
    };
    if (!_overlayLayer) {
        close();
        return;
    }
    _panelFade = Tween::Property(_overlayLayer, "opacity", 0.0, 0.25, QEasingCurve::Linear);
    Tween::OnFinished(_panelFade, close);
}

void TutorialManager::MonkeyReturn() {
    HideMonkeyPanel();
}

void TutorialManager::MonkeySkip() {
    HideMonkeyPanel();
    // The steps left behind keep nothing: no delay, no frame, no hold, no zoom lock.
    NextRun();
    _stepWaiting = false;
    UnhighlightElement();
    DisableElement();
    ReleaseHolds();
    if (_messageBox)
        _messageBox->Hide();
    const auto& steps = StaticData::Get().TutorialSteps;
    // The target is found by its message key, so its place among the steps may change freely. The
    // first match wins, and without a match the index stays where it was.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].MessageKey == "No-More-Cards") {
            _tutorialStep = static_cast<int>(i);
            break;
        }
    emit StepChanged();
    // The step runs once the play screen is back (the start routine).
    if (AppManager* app = AppManager::Instance())
        app->ResumeGame(GameToLoad::TutShowdown);
}

void TutorialManager::MonkeyReportBug() {
    if (!_bugReportDialog->Shown())
        _bugReportDialog->Open();
}

QString TutorialManager::ui(const QString& key) const {
    return QString::fromStdString(LocalizationManager::GetString(StringDomain::UI, key.toStdString()));
}

void TutorialManager::MonkeyQuit() {
    HideMonkeyPanel();
    // Pending steps are voided and input holds given back first; a delayed step must not appear
    // during the fade, nor a hold reach the start menu.
    NextRun();
    ReleaseHolds();
    EndTutorial();
    if (AppManager* app = AppManager::Instance())
        app->DestroySession();
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(GameScreen::Id::StartMenu);
}

// ---- pointer ----

void TutorialManager::PointAtElement(QQuickItem* target) {
    // The place is worked out in the units of the pointer's parent, so without a parent nothing
    // happens.
    if (!target || target == _currentPointerTarget || !_pointer || !_pointer->parentItem())
        return;
    _currentPointerTarget = target;
    QRectF rect =
        _pointer->parentItem()->mapRectFromItem(target, QRectF(0, 0, target->width(), target->height()));
    // The pointer stands on the side with more room. In a parent 1000 wide, a target from 100 to
    // 200 gets it at x 200; for a target from 700 to 800, a pointer 50 wide goes to x 650 and is
    // mirrored.
    bool left = rect.center().x() < _pointer->parentItem()->width() / 2;
    _pointer->setX(left ? rect.right() : rect.left() - _pointer->width());
    _pointer->setY(rect.center().y() - _pointer->height() / 2);
    _pointer->setProperty("mirrored", !left);
    _pointer->setVisible(true);
}

void TutorialManager::HidePointer() {
    // Forgetting the target matters, because `PointAtElement` ignores a repeated one and could not
    // show the pointer there again.
    _currentPointerTarget = nullptr;
    if (_pointer)
        _pointer->setVisible(false);
}

// Only the top left corner comes from the mapping to the scene. The size is the element's own
// times the given factors: 100 by 50 with factors of 2 gives 200 by 100. A null element gives an
// empty rectangle.
QRectF TutorialManager::WorldRect(const QQuickItem* element, double scaleX, double scaleY) {
    if (!element)
        return {};
    QRectF scene = element->mapRectToScene(QRectF(0, 0, element->width(), element->height()));
    return {scene.topLeft(), QSizeF(element->width() * scaleX, element->height() * scaleY)};
}

} // namespace zelk
