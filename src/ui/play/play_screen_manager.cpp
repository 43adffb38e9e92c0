/*
 * Carries the play screen from QML completion to teardown. `StartScreen` builds the view sequencer
 * and cue outlet, hooks up signals and asks for the card art; the art callback leads to
 * `StartGame`, which starts the session one step later. From then on `Frame` drives both
 * sequencers. Network losses arrive as signals, collect in `_disconnectedPlayerIds` while a notice
 * shows, and are judged on confirm by the `CheckEndGame...` methods, which end the game through
 * play nodes in the showdown and through a screen fade otherwise. The destructor undoes the wiring
 * in dependency order.
 */
#include "ui/play/play_screen_manager.h"

#include "app/app_frame.h"
#include "app/app_manager.h"
#include "app/asset_bundle_wrangler.h"
#include "app/sound_libraries.h"
#include "base/log.h"
#include "base/text_format.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "platform/game_clock.h"
#include "platform/tween.h"
#include "play/play_sequencer.h"
#include "play/showdown_nodes.h"
#include "session/bridge.h"
#include "session/game_stats.h"
#include "session/session.h"
#include "session/staging_roles.h"
#include "text/localization.h"
#include "ui/play/nodes/play_cue_outlet.h"
#include "ui/play/table/turn_covers.h"
#include "ui/widgets/input_isolation.h"
#include "view/cards/card_view_factory.h"
#include "view/view_sequencer.h"

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickWindow>

#include <utility>

namespace zelk {

namespace {

QString UiText(std::string_view key) {
    return QString::fromStdString(LocalizationManager::GetString(StringDomain::UI, key));
}

} // namespace

// ---- PlayNoticeDialog ----

PlayNoticeDialog::PlayNoticeDialog(QQuickItem* parent) : QQuickItem(parent) {
    setVisible(false);
}

QString PlayNoticeDialog::ConfirmText() const {
    return UiText("Dialog-OK");
}

// The texts are set and announced before the item becomes visible, so bindings already hold the
// new words when it appears. A call while it is showing replaces the text.
void PlayNoticeDialog::Show(const QString& title, const QString& body) {
    _title = title;
    _bodyText = body;
    emit Changed();
    setVisible(true);
}

// The texts stay until the next `Show`. `Showing` reads Qt's effective visibility, so a notice
// under a hidden parent also counts as not showing.
void PlayNoticeDialog::Hide() {
    setVisible(false);
}

// ---- PlayScreenManager ----

namespace {
// The decks the last play screen held, handed on to the next one.
struct HeldDecks {
    // Turns null when the wrangler is destroyed, so the comparison in `StartScreen` cannot match a
    // dead one.
    QPointer<AssetBundleWrangler> Wrangler;
    std::vector<CharacterId> Characters;
    std::vector<BookId> Books;
    bool Stunts = false;
};
// Filled by the destructor of a screen that held art and emptied by the next `StartScreen` that
// finds a wrangler.
HeldDecks LastDecks;
} // namespace

PlayScreenManager::PlayScreenManager(QQuickItem* parent) : QQuickItem(parent) {}

// Handlers that capture `this` are dropped first. The outlet is then taken from the session before
// it is destroyed, and it goes before the view sequencer, which it was built on.
PlayScreenManager::~PlayScreenManager() {
    Disable();
    _connections.clear();
    // The decks stay held for the next play screen, which mostly plays them again (the tutorial's
    // skip to its showdown, a new game of the same decks); it lets go of those it does not play.
    if (_holdsArt)
        LastDecks = {AssetBundleWrangler::Instance(), _characterIds, _bookIds, _holdsStunts};
    if (AmbientAudioLibrary* ambient = AmbientAudioLibrary::Instance())
        ambient->StopAmbientAudio();
    // The instance check comes before `Cues()`, so a session that has been replaced is not
    // dereferenced. The outlet comparison leaves alone an outlet that a newer screen has
    // installed.
    if (_session && Session::Instance() == _session && &_session->Cues() == _cueOutlet.get())
        _session->SetCueOutlet(nullptr);
    _cueOutlet.reset();
    // The `zelk::` prefix is needed because the accessor `ViewSequencer()` hides the class name
    // inside this class.
    zelk::ViewSequencer::DiscardInstance();
    _viewSequencer.reset();
    // A newer screen may already have taken over `_instance`; its pointer must survive this
    // teardown.
    if (_instance == this)
        _instance = nullptr;
}

// The start waits until here because QML has then assigned the covers and notices that
// `StartScreen` connects to; in the constructor they are still null.
void PlayScreenManager::componentComplete() {
    QQuickItem::componentComplete();
    StartScreen();
}

void PlayScreenManager::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window && _started) {
        // 2400 by 1080 gives about 2.22 and moves the pivot to 1; 1920 by 1080 gives about 1.78
        // and changes nothing. A zero height counts as ratio 0. The pivot is not moved back when a
        // later window is narrower.
        double ratio = value.window->height() > 0 ? static_cast<double>(value.window->width()) /
                                                        static_cast<double>(value.window->height())
                                                  : 0;
        if (ratio >= 2.0 && _optionsButtonPivotX != 1) {
            _optionsButtonPivotX = 1;
            emit StateChanged();
        }
    }
}

void PlayScreenManager::StartScreen() {
    if (_instance && _instance != this)
        Log::Error("A second play screen manager started; the newer one is the instance");
    _instance = this;
    _appMgr = AppManager::Instance();
    _session = Session::Instance();
    _viewSequencer = std::make_unique<zelk::ViewSequencer>();
    _cueOutlet = std::make_unique<PlayCueOutlet>(*_viewSequencer);
    // The outlet is installed before `StartGame`, so it is in place for cues raised by the
    // session's start.
    if (_session)
        _session->SetCueOutlet(_cueOutlet.get());
    if (MusicLibrary* music = MusicLibrary::Instance())
        music->StopMusic();

    // Opens `itemChange` and `SaveIfAllowed`, which do nothing before this point.
    _started = true;
    // Each notice's confirm button runs its own confirm operation.
    if (_disconnectedOverlay)
        connect(_disconnectedOverlay, &PlayNoticeDialog::Confirmed, this,
                &PlayScreenManager::OnConfirmDisconnected);
    if (_resignedOverlay)
        connect(_resignedOverlay, &PlayNoticeDialog::Confirmed, this,
                &PlayScreenManager::OnConfirmPlayerResigned);
    if (_gameCanceledOverlay)
        connect(_gameCanceledOverlay, &PlayNoticeDialog::Confirmed, this,
                &PlayScreenManager::OnConfirmGameCanceled);
    // Every frame from the first, also while the art loads.
    _frameConnection = connect(&GameClock::Instance(), &GameClock::Ticked, this, [this](double) { Frame(); });
    connect(&AppFrame::Instance(), &AppFrame::PauseChanged, this, [this](bool) { OnApplicationPause(); });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { OnApplicationQuit(); });
    // The id is kept for `Disable`, which treats 0 as no handler registered.
    if (_appMgr)
        _backHandler = _appMgr->AddBackButtonHandler([this] { OnBackButton(); });

    if (_session) {
        GameState& game = _session->GameState();
        bool stunts = false;
        for (const Player& player : game.Players)
            for (const Character& character : player.Characters) {
                _characterIds.push_back(character.Id);
                // One matching character in any seat is enough. The flag is stored with the hold,
                // so the later unload names the same set as this load.
                stunts = stunts || character.Id == CharacterId::WinterLadyLunessa;
            }
        _bookIds.push_back(game.BookId);
        if (game.IsTutorial)
            BeginTutorialControls();
        if (Bridge* bridge = _session->Bridge()) {
            if (Host* host = bridge->Host()) {
                // These captures of `this` live in `_connections` until the destructor. They are
                // made before the art is requested, so a cancel or resignation during loading is
                // handled.
                _connections.push_back(
                    host->GameCanceled.Connect([this](const GameCanceled& m) { OnGameCanceled(m); }));
                _connections.push_back(
                    host->Resigned.Connect([this](int seat) { ShowResignedOverlay(seat); }));
            }
            if (Guest* guest = bridge->Guest()) {
                _connections.push_back(
                    guest->GameCanceled.Connect([this](const GameCanceled& m) { OnGameCanceled(m); }));
                _connections.push_back(
                    guest->Resigned.Connect([this](int seat) { ShowResignedOverlay(seat); }));
            }
        }
        if (AssetBundleWrangler* art = AssetBundleWrangler::Instance()) {
            // Set before the load has finished, so a screen torn down while loading still passes
            // its hold on through `LastDecks`.
            _holdsArt = true;
            _holdsStunts = stunts;
            art->BatchLoad(
                _characterIds, _bookIds, stunts, [this] { StartGame(); }, this);
            // This screen holds its own now: the previous one's are let go (those it shares stay).
            HeldDecks last = std::exchange(LastDecks, {});
            // The old holds are released only on the wrangler that took them. With a different one
            // the record is simply discarded, as `std::exchange` has already emptied it.
            if (last.Wrangler == art)
                art->BatchUnload(last.Characters, last.Books, last.Stunts);
        } else {
            // Without a wrangler there is no art to wait for, and `artLoaded` becomes true at
            // once.
            StartGame();
        }
    }
    // The window may have been attached before `_started` was set, when `itemChange` ignored it,
    // so the ratio is tested once more here.
    if (QQuickWindow* w = window();
        w && w->height() > 0 && static_cast<double>(w->width()) / static_cast<double>(w->height()) >= 2.0) {
        _optionsButtonPivotX = 1;
        emit StateChanged();
    }
}

void PlayScreenManager::StartGame() {
    _artLoaded = true;
    emit StateChanged();
    // Wait for the end of the current frame, then start the game.
    Tween::After(this, 0, [this] {
        // The session can have been replaced during the delay, and a second art callback must not
        // start the game twice.
        if (!_session || Session::Instance() != _session || _gameStarted)
            return;
        _gameStarted = true;
        _session->StartGame();
        // The table's card views are made for the game's book, in this screen's engine.
        CardViewFactory::SetEngine(qmlEngine(this));
        CardViewFactory::SetCurrentBook(_session->GameState().BookId);
        // Needs both the library and the app's options, with ambient audio enabled. Shuffle takes
        // precedence over the book's own track.
        if (AmbientAudioLibrary* ambient = AmbientAudioLibrary::Instance();
            ambient && _appMgr && _appMgr->GetOptions().EnableAmbientAudio) {
            if (_appMgr->GetOptions().ShuffleAmbientAudio)
                ambient->ShuffleTracks();
            else
                ambient->PlayBookTrack(_session->GameState().BookId);
        }
        if (Bridge* bridge = _session->Bridge()) {
            // The handler is kept in a separate list from the cancel and resign handlers, because
            // `Disable` drops these and the destructor the others.
            auto disconnected = [this](int seat, const std::string& name) {
                ShowDisconnectedOverlay(seat, name);
            };
            if (Host* host = bridge->Host())
                _disconnectConnections.push_back(host->Disconnected.Connect(disconnected));
            if (Guest* guest = bridge->Guest())
                _disconnectConnections.push_back(guest->Disconnected.Connect(disconnected));
        }
    });
}

void PlayScreenManager::Frame() {
    if (!_viewSequencer)
        return;
    _viewSequencer->AdvanceIfReady();
    _viewSequencer->HandleIncomingMessages();
    // A session that is no longer the current one gets no update, nor does one without a bridge or
    // before play has started.
    if (_session && Session::Instance() == _session && _session->Bridge() && _session->PlayStarted())
        _session->Update();
    bool awaits = AwaitsPlayer();
    // The signal marks the change only: frames reading false, true, true, false, true emit it
    // twice.
    if (awaits != _awaitsPlayer) {
        _awaitsPlayer = awaits;
        if (awaits)
            emit PlayerAwaited();
    }
}

bool PlayScreenManager::AwaitsPlayer() const {
    // Any queued or stacked view node means the table is still catching up, so the current node is
    // looked at only when both are empty.
    if (!_gameStarted || !_viewSequencer || !_viewSequencer->CurrentQueue().empty() ||
        !_viewSequencer->CurrentStack().empty())
        return false;
    const auto& node = _viewSequencer->CurrentState();
    return node && node->TakesMessages();
}

// ---- turn covers and the showdown intro ----

void PlayScreenManager::ShowTurnChangeCover(CharacterId characterId, std::function<void()> dismissCallback) {
    // With no cover in the scene the callback runs at once, so that a caller waiting for the
    // dismissal is not left hanging. An empty callback is allowed on that path.
    if (_turnCover)
        _turnCover->Show(characterId, std::move(dismissCallback));
    else if (dismissCallback)
        dismissCallback();
}

void PlayScreenManager::ShowNetworkTurnChangeCover(CharacterId nextTurnCharacterId,
                                                   std::function<void()> dismissCallback) {
    // Follows the same rule as `ShowTurnChangeCover`: no cover means immediate dismissal.
    if (_networkTurnCover)
        _networkTurnCover->Show(nextTurnCharacterId, std::move(dismissCallback));
    else if (dismissCallback)
        dismissCallback();
}

void PlayScreenManager::ShowShowdownIntro() {
    if (_showdownIntro)
        _showdownIntro->setVisible(true);
}

// ---- autosave ----

bool PlayScreenManager::SaveIfAllowed() {
    if (!_started || !_appMgr)
        return false;
    // The rules are checked on the app manager's current session rather than on `_session`, since
    // the save is also made through the app manager.
    Session* session = _appMgr->CurrentSession();
    if (!session)
        return false;
    const GameState& game = session->GameState();
    if (game.IsTutorial || !game.IsLocalGame())
        return false;
    // A game that has ended (after its first turn or its showdown) would resume as a new deal on
    // the old record.
    if (!game.InProgress && (game.InShowdown || game.TurnIdx >= 0))
        return false;
    // A game not in progress still gets here when it is outside the showdown and `TurnIdx` is
    // below 0, which means before its first turn.
    return _appMgr->SaveGame();
}

void PlayScreenManager::OnApplicationPause() {
    SaveIfAllowed();
}

void PlayScreenManager::OnApplicationQuit() {
    SaveIfAllowed();
}

// ---- back key and options ----

void PlayScreenManager::OnBackButton() {
    // In the tutorial the key stops here even when no panel hook is set, so it does not fall
    // through to the options overlay.
    if (_session && _session->GameState().IsTutorial) {
        if (ToggleTutorialPausePanel)
            ToggleTutorialPausePanel();
        return;
    }
    OnOptionsButton();
}

void PlayScreenManager::OnOptionsButton() {
    // The hook decides here, not `IsTutorial`. The button only shows the panel, while the back key
    // toggles it.
    if (ShowTutorialPausePanel) {
        ShowTutorialPausePanel();
        return;
    }
    if (ToggleOptionsOverlay)
        ToggleOptionsOverlay();
    else
        Log::Info("The options overlay is not part of this screen yet");
}

void PlayScreenManager::BeginTutorialControls() {
    QQuickWindow* w = window();
    if (!w)
        return;
    QList<InputIsolation*> isolations = w->findChildren<InputIsolation*>();
    // One is created when the window has none, so that the tutorial tag has an object to sit on.
    if (isolations.isEmpty())
        isolations.push_back(new InputIsolation(w));
    for (InputIsolation* isolation : isolations)
        isolation->SetIsolationTag(QStringLiteral("Tutorial"));
}

void PlayScreenManager::EndTutorialControls() {
    // The isolations are searched for again because `BeginTutorialControls` keeps no list of those
    // it tagged.
    if (QQuickWindow* w = window())
        for (InputIsolation* isolation : w->findChildren<InputIsolation*>())
            isolation->SetIsolationTag(QString());
}

// ---- lost seats ----

bool PlayScreenManager::AnyLostOverlayShowing() const {
    // The cancel notice is not counted: it does not hold back a lost-seat notice, while a
    // lost-seat notice does hold back the cancel.
    return (_disconnectedOverlay && _disconnectedOverlay->Showing()) ||
           (_resignedOverlay && _resignedOverlay->Showing());
}

QString PlayScreenManager::FirstCharacterName(int playerIdx) const {
    // Callers must have checked that `_session` is set and the index is a valid seat. The result
    // is empty for a player without characters or an unknown deck. A `StringKey` of "Hero" is
    // looked up as "Hero-Name".
    const GameState& game = _session->GameState();
    const Player& player = game.Players[static_cast<std::size_t>(playerIdx)];
    if (player.Characters.empty())
        return {};
    const CharacterDeck* deck = StaticData::Get().FindDeck(player.Characters.front().Id);
    return deck ? QString::fromStdString(
                      LocalizationManager::GetString(StringDomain::CharDeck, deck->StringKey + "-Name"))
                : QString();
}

void PlayScreenManager::ShowDisconnectedOverlay(int playerIdx, const std::string&) {
    if (!_session)
        return;
    const GameState& game = _session->GameState();
    // The local index passes even outside the seat range, because its text needs no name lookup
    // and the later check only compares the index.
    bool local = playerIdx == _session->CurrentLocalPlayerIdx;
    bool seat = playerIdx >= 0 && playerIdx < static_cast<int>(game.Players.size());
    if (!local && !seat)
        return;
    // A loss reported while a notice is up is still checked when that notice is confirmed.
    bool listed = std::find(_disconnectedPlayerIds.begin(), _disconnectedPlayerIds.end(), playerIdx) !=
                  _disconnectedPlayerIds.end();
    // If seat 1 is on screen and seat 2 drops, the list becomes 1, 2 and the text stays about seat
    // 1; one confirm then judges both.
    if (AnyLostOverlayShowing()) {
        if (!listed)
            _disconnectedPlayerIds.push_back(playerIdx);
        return;
    }
    QString title, body;
    if (local) {
        title = UiText("Play-Network-Disconnected-Title");
        body = UiText("Play-Network-Disconnected-Body");
    } else {
        title = UiText("Play-Network-Player-Disconnected-Title");
        body = QString::fromStdString(
            Format(LocalizationManager::GetString(StringDomain::UI, "Play-Network-Player-Disconnected-Body"),
                   FirstCharacterName(playerIdx).toStdString()));
    }
    if (!listed)
        _disconnectedPlayerIds.push_back(playerIdx);
    if (_disconnectedOverlay)
        _disconnectedOverlay->Show(title, body);
}

void PlayScreenManager::ShowResignedOverlay(int playerIdx) {
    if (!_session)
        return;
    const GameState& game = _session->GameState();
    // Local games and the player's own resignation are ignored. The range test protects the seat
    // lookup in `FirstCharacterName`.
    if (!game.IsNetworkGame() || playerIdx == _session->CurrentLocalPlayerIdx || playerIdx < 0 ||
        playerIdx >= static_cast<int>(game.Players.size()))
        return;
    bool listed = std::find(_disconnectedPlayerIds.begin(), _disconnectedPlayerIds.end(), playerIdx) !=
                  _disconnectedPlayerIds.end();
    // Listed ahead of the overlay test, so the seat is recorded whether or not its own notice gets
    // shown.
    if (!listed)
        _disconnectedPlayerIds.push_back(playerIdx);
    if (AnyLostOverlayShowing())
        return;
    QString body = QString::fromStdString(
        Format(LocalizationManager::GetString(StringDomain::UI, "Play-Network-Player-Resigned-Body"),
               FirstCharacterName(playerIdx).toStdString()));
    if (_resignedOverlay)
        _resignedOverlay->Show(UiText("Play-Network-Player-Resigned-Title"), body);
}

void PlayScreenManager::ConfirmLostPlayers(PlayNoticeDialog* overlay) {
    // Hidden before the checks, so a loss reported while they run can show a new notice.
    if (overlay)
        overlay->Hide();
    std::vector<int> lost;
    // The swap empties the shared list first, so a loss added during the checks neither disturbs
    // this loop nor gets cleared with it.
    lost.swap(_disconnectedPlayerIds);
    // The first seat that ends the game stops the loop. With a host in the showdown, active seat 2
    // and the list 1, 2, seat 1 returns false and seat 2 ends it.
    for (int playerIdx : lost)
        if (CheckEndGameOnLostPlayer(playerIdx))
            break;
}

void PlayScreenManager::OnConfirmDisconnected() {
    ConfirmLostPlayers(_disconnectedOverlay);
}

// Both confirms work on the same list, so confirming either notice also judges seats lost the
// other way.
void PlayScreenManager::OnConfirmPlayerResigned() {
    ConfirmLostPlayers(_resignedOverlay);
}

void PlayScreenManager::OnGameCanceled(const GameCanceled& message) {
    ShowGameCanceledOverlay(message.Reason);
}

void PlayScreenManager::ShowGameCanceledOverlay(const std::string&) {
    // Gives way to a lost-seat notice and does not restart its own. Unlike a lost seat, a cancel
    // is not listed.
    if (AnyLostOverlayShowing() || (_gameCanceledOverlay && _gameCanceledOverlay->Showing()))
        return;
    if (_gameCanceledOverlay)
        _gameCanceledOverlay->Show(UiText("Play-GameCanceled-Title"), UiText("Play-GameCanceled-Body"));
}

void PlayScreenManager::OnConfirmGameCanceled() {
    if (_gameCanceledOverlay)
        _gameCanceledOverlay->Hide();
    CheckEndGameOnCancel();
}

// ---- ending the game ----

void PlayScreenManager::EndGameByNodes() {
    // Callers have checked `_session`. This path is for a showdown in progress, where the play
    // sequencer can still run an end node.
    GameState& game = _session->GameState();
    PlaySequencer& play = _session->PlaySequencer();
    // Pending states are cleared so that none of them runs ahead of the end node.
    play.SetStagedStates({});
    play.SetSequenceStates({});
    // Taken before the end node is queued, so it is the node now waiting. The shared pointer keeps
    // it alive through `EndGame`.
    std::shared_ptr<PlayStateNode> current = play.CurrentState();
    if (game.CheckVictory())
        play.EnqueueState(std::make_shared<EndGameVictory>());
    else
        play.EnqueueState(std::make_shared<EndGameDefeat>());
    // The statistics are closed while the game still counts as in progress.
    GameStats::Instance().GameEnding();
    game.InProgress = false;
    // Comes last, so the victory or defeat node is already queued when the waiting node finishes.
    if (current)
        current->EndGame();
}

void PlayScreenManager::EndGameByScreen(bool defeatOnly) {
    GameState& game = _session->GameState();
    GameScreen::Id next = GameScreen::Id::Defeat;
    // With `defeatOnly` the game was not in progress, so the statistics and the victory test are
    // skipped and the screen is Defeat.
    if (!defeatOnly) {
        GameStats::Instance().GameEnding();
        game.InProgress = false;
        next = game.CheckVictory() ? GameScreen::Id::Victory : GameScreen::Id::Defeat;
    }
    // When set, the hook replaces the screen wrangler's fade instead of adding to it.
    if (FadeToScreen)
        FadeToScreen(next);
    else if (ScreenWrangler* screens = ScreenWrangler::Instance())
        screens->FadeToScreen(next);
}

bool PlayScreenManager::CheckEndGameOnLostPlayer(int playerIdx) {
    if (!_session)
        return false;
    const GameState& game = _session->GameState();
    Bridge* bridge = _session->Bridge();
    bool guest = bridge && bridge->Guest();
    if (game.InShowdown) {
        if (!game.InProgress)
            return false;
        // A host compares seats: with seat 1 active, losing seat 2 changes nothing and losing seat
        // 1 ends the game. A guest does not look at `playerIdx`; any listed loss ends the game
        // unless the active player is local.
        if ((guest && !_session->ActivePlayerIsLocal()) || (!guest && playerIdx == game.ActivePlayerIdx)) {
            EndGameByNodes();
            return true;
        }
        return false;
    }
    // Outside the showdown any lost seat ends the game, whoever's turn it is.
    EndGameByScreen(!game.InProgress);
    return true;
}

bool PlayScreenManager::CheckEndGameOnCancel() {
    if (!_session)
        return false;
    const GameState& game = _session->GameState();
    if (game.InProgress) {
        if (game.InShowdown) {
            // A showdown whose active player is local goes on after the cancel; with a remote one
            // it is ended through the nodes.
            if (_session->ActivePlayerIsLocal())
                return false;
            EndGameByNodes();
            return true;
        }
        EndGameByScreen(false);
        return true;
    }
    // A showdown no longer in progress is left as it is, without a second ending.
    if (game.InShowdown)
        return false;
    EndGameByScreen(true);
    return true;
}

void PlayScreenManager::Disable() {
    // Makes repeated calls harmless, so the back handler is removed only once.
    if (_disabled)
        return;
    _disabled = true;
    _disconnectConnections.clear();
    if (_appMgr && _backHandler)
        _appMgr->RemoveBackButtonHandler(_backHandler);
    _backHandler = 0;
}

} // namespace zelk
