// `zelk-autoplay shots DIR [--size WxH]`: a picture of every screen and dialog of the game, taken in
// the real game at one window size, for looking at the layout. The way to each screen is a player's
// (taps and the back key from the start menu); what play does not reach by itself in a few moves
// (each play-screen dialog, a finished game, games in the browsers) comes from the samples that the
// picture tests show too.
//
// The pictures are named by screen and sort in the order they are taken: `menu-*` (the start menu
// and its dialogs), `options-*`, `guide-*` (manual, card browser, credits), `stats-*`, `setup-*`
// (the new-game screens), `play-1p-*`, `play-2p-*`, `play-5p-*` (the table, a focused card, the fate
// warning, the distributor, the showdown), `dialog-*` (every play-screen dialog), `end-*` (victory
// and defeat), `tutorial-*` and `lobby-*` (direct host and join, the game browser, the online host).
//
// The last line of output is the JSON summary: `shots` (pictures written), `missing` (pictures that
// could not be taken: the screen never came), `warnings` and `missing_texts`. The exit status is 0
// only when every picture was taken and nothing was warned of.
#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QThreadPool>
#include <QtNetwork/QTcpServer>
#include <QtQuick/QQuickWindow>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

#include "app/app_manager.h"
#include "game_app.h"
#include "harness.h"
#include "model/game_state.h"
#include "net/game_server.h"
#include "online_service.h"
#include "picture_samples.h"
#include "platform/local_game_service.h"
#include "session/session.h"
#include "subcommands.h"
#include "ui/lobby/lan_games_panel.h"
#include "ui/lobby/online_games_panels.h"
#include "ui/lobby/online_host_screen.h"
#include "ui/lobby/online_join_screen.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/play_screen_manager.h"
#include "ui/play/table/fate_display.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/hit_distributor.h"
#include "ui/play/table/table.h"
#include "ui/play/table/turn_covers.h"
#include "ui/screens/browser/card_browser_screen.h"
#include "ui/screens/tutorial/tutorial_manager.h"
#include "ui/widgets/value_selectors.h"
#include "view/cards/card_view.h"
#include "view/tutorial_registry.h"

namespace zelk::autoplay {

namespace {

using json = nlohmann::ordered_json;
using GameScreen::Id;

class Photographer {
public:
    // `service` (none when it did not start) is where the online lobbies are pictured.
    Photographer(Harness& harness, QString folder, const OnlineService* service)
        : _h(harness), _folder(std::move(folder)), _service(service) {}

    int Taken = 0;
    std::vector<std::string> Missing;

    void Everything() {
        Menus();
        if (Tap("options"))
            Options("options");
        Guide();
        SetUp();
        Play(1);
        Play(2);
        Play(5);
        EndScreens();
        Lobbies();
        Tutorial();
    }

private:
    // ---- pictures and input ----

    // A picture of what the window shows now, once fades and pops have ended.
    void Shoot(const QString& name) {
        _h.Run(0.6);
        // Pictures decode off the clock: a few real seconds for those under way.
        if (!_h.RunUntil([this] { return !Loading(_h.Window()->contentItem()); }, 10, 10))
            _h.Warn("pictures still loading for " + name.toStdString());
        QImage picture = samples::Picture(*_h.Window());
        if (!samples::Varied(picture)) {
            _h.Warn("the picture " + name.toStdString() + " shows nothing");
            Missing.push_back(name.toStdString());
            return;
        }
        QString file = QDir(_folder).filePath(name + ".png");
        if (!picture.save(file)) {
            _h.Warn("could not write " + file.toStdString());
            Missing.push_back(name.toStdString());
            return;
        }
        ++Taken;
    }
    // Whether a visible image under `item` is still loading.
    static bool Loading(const QQuickItem* item) {
        if (!item || !item->isVisible())
            return false;
        if (item->inherits("QQuickImageBase") && item->property("status").toInt() == 2) // Image.Loading
            return true;
        for (const QQuickItem* child : item->childItems())
            if (Loading(child))
                return true;
        return false;
    }
    // The picture, when `shown`; else counted as missing, with what stood in the way.
    void ShootIf(bool shown, const QString& name, const std::string& why) {
        if (shown)
            Shoot(name);
        else
            Skip(name, why);
    }
    void Skip(const QString& name, const std::string& why) {
        _h.Warn(fmt::format("no picture {}: {}", name.toStdString(), why));
        Missing.push_back(name.toStdString());
    }

    // The visible item of that name, waited for a few seconds (lists make their rows as they draw).
    QQuickItem* Wait(const QString& name, double seconds = 3) {
        QQuickItem* found = nullptr;
        // A frame first: positioners lay out their items when the window draws.
        _h.Window()->grabWindow();
        _h.RunUntil([&] { return (found = _h.Find(name)) != nullptr; }, seconds, seconds);
        return found;
    }
    // Taps the named control; warns when it does not show.
    bool Tap(const QString& name, double settle = 0.5) {
        QQuickItem* item = Wait(name);
        if (!item) {
            _h.Warn(fmt::format("nothing named {} shows on {}", name.toStdString(),
                                GameScreen::GetName(_h.ActiveScreen()).toStdString()));
            return false;
        }
        return _h.Tap(item, settle);
    }
    void Back() {
        _h.Back();
        _h.Run(0.5);
    }
    // Waits for the screen to come and settle; warns when it does not.
    bool Reach(Id screen, double seconds = 20) {
        bool in =
            _h.RunUntil([&] { return _h.ActiveScreen() == screen && !_h.Transitioning(); }, seconds, seconds);
        if (!in)
            _h.Warn("the screen " + GameScreen::GetName(screen).toStdString() + " never came");
        _h.Run(0.5);
        return in;
    }
    // Back to the start menu by the back key, as a player leaves any menu screen.
    bool ToStartMenu() {
        for (int i = 0; i < 6 && !(_h.ActiveScreen() == Id::StartMenu && !_h.Transitioning()); ++i) {
            Back();
            _h.Settle();
        }
        // A menu level opened before stays open: its own back leads out.
        for (const char* back : {"backFromJoin", "backFromGuide", "backFromJoin"})
            if (QQuickItem* item = _h.Find(back))
                _h.Tap(item, 0.5);
        return Reach(Id::StartMenu);
    }
    // ---- the start menu ----

    void Menus() {
        // A save that cannot be read: the menu offers to resume it, and the resume fails.
        {
            QFile save(_h.App()->Manager().SavePath());
            if (save.open(QIODevice::WriteOnly))
                save.write("0004torn");
        }
        _h.Restart();
        Reach(Id::StartMenu);
        ShootIf(Wait("resume") != nullptr, "menu-resume", "the menu did not offer the save");
        Tap("resume");
        _h.Settle();
        ShootIf(Wait("resumeFailedOk") != nullptr, "menu-resume-failed", "the resume did not fail");
        Tap("resumeFailedOk");
        Tap("discardSave");
        samples::WalkStartMenu([this](const QString& name) { Tap(name); },
                               [this](const QString& name) { Shoot(name); }, [this] { Back(); });
    }

    // Every section of the options; in a game, the game log and the resign question too.
    void Options(const QString& prefix, bool inGame = false) {
        _h.Run(0.3);
        Shoot(prefix + "-display");
        // The account section is the menu's only.
        const std::pair<int, const char*> sections[] = {{1, "sound"}, {2, "network"}, {3, "general"}};
        for (auto [tab, name] : sections)
            if ((!inGame || tab != 2) && Tap(QStringLiteral("optionsTab%1").arg(tab)))
                Shoot(prefix + "-" + name);
        if (inGame) {
            if (Tap("optionsTab5"))
                Shoot(prefix + "-game-log");
            if (Tap("optionsResign"))
                Shoot(prefix + "-resign");
            Tap("optionsResignNo");
        } else if (Tap("optionsTab4")) {
            Shoot(prefix + "-service");
            Achievements(prefix);
        }
        Tap("optionsClose");
        _h.Run(0.5);
    }

    // The device's achievements, signed in as the player would be: the list, then signed out again.
    void Achievements(const QString& prefix) {
        if (!LocalGameService::Instance().SignedIn())
            Tap("optServiceSignInOut");
        bool signedIn = _h.RunUntil([] { return LocalGameService::Instance().SignedIn(); }, 3, 3);
        if (!signedIn) {
            Skip(prefix + "-achievements", "signing in to the device's game service did not take");
            return;
        }
        Tap("optServiceAchievements");
        QQuickItem* list = Wait("optAchievementList");
        ShootIf(list != nullptr, prefix + "-achievements", "the achievements list did not open");
        Back();
        Tap("optServiceSignInOut");
    }

    // ---- the guide menu's screens ----

    void Guide() {
        const std::pair<const char*, const char*> screens[] = {
            {"manual", "guide-manual"}, {"cards", "guide-card-browser"}, {"credits", "guide-credits"}};
        for (auto [button, name] : screens) {
            Tap("learn");
            Tap(button);
            _h.Settle();
            // The browser reads its first deck off the clock.
            if (QString::fromLatin1(button) == "cards") {
                auto* browser = ScreenWrangler::Instance()->Screen()->findChild<CardBrowserScreen*>();
                if (!browser ||
                    !_h.RunUntil([&] { return !browser->Loading() && !browser->DeckCards().empty(); }, 15,
                                 15))
                    _h.Warn("the card browser never showed its deck");
                _h.Run(0.5);
            }
            Shoot(name);
            ToStartMenu();
        }
    }

    // ---- the new-game screens ----

    void SetUp() {
        Tap("playAlone");
        Reach(Id::SetupGame);
        Tap("gameType0");
        Shoot("setup-solitaire");
        Tap("companion0");
        Shoot("setup-picker-character");
        Tap("pickerDone");
        Tap("changeBook");
        Shoot("setup-picker-book");
        Tap("bookPickerDone");
        const std::pair<int, const char*> types[] = {
            {2, "lan"}, {3, "direct"}, {4, "online"}, {1, "hotseat"}};
        for (auto [type, name] : types)
            if (Tap(QStringLiteral("gameType%1").arg(type)))
                Shoot(QStringLiteral("setup-%1").arg(name));
        ToStartMenu();
    }

    // ---- the play screen ----

    // From the start menu into a game of `players` players (solitaire for one), through the set-up
    // screens, to its first turn.
    bool StartGame(int players) {
        if (players == 1) {
            Tap("playAlone");
            Reach(Id::SetupGame);
            Tap("gameType0");
        } else {
            Tap("playTogether");
            Tap("hotseat");
            Reach(Id::SetupGame);
            Tap("gameType1");
            Tap(QStringLiteral("players%1").arg(players - 2));
        }
        Tap("onward");
        _h.Settle();
        if (players > 1) {
            Reach(Id::StagingHotseat);
            if (players == 2)
                Shoot("setup-hotseat-seats");
            Tap("forward");
            if (QQuickItem* ok = Wait("tobrinOk", 1))
                _h.Tap(ok);
        }
        if (!Reach(Id::Play, 30))
            return false;
        WaitForArt();
        _h.Run(3);
        return true;
    }

    // The decks' art decodes off the clock before the table deals.
    void WaitForArt() {
        auto loaded = [] {
            return PlayScreenManager::Instance() && PlayScreenManager::Instance()->ArtLoaded();
        };
        if (!_h.RunUntil(loaded, 120, 60))
            _h.Warn("the play screen's art never arrived");
    }

    QQuickItem* TablePart(const char* name) const {
        Table* table = Table::Instance();
        return table ? table->property(name).value<QQuickItem*>() : nullptr;
    }
    OverlayManager* Overlays() const { return OverlayManager::Instance(); }
    QQuickItem* ShownOverlay() const {
        OverlayManager* overlays = Overlays();
        return overlays ? static_cast<QQuickItem*>(overlays->CurrentOverlay()) : nullptr;
    }

    // The hotseat turn cover, when one shows.
    static TurnCover* Cover(QQuickItem* item) {
        if (!item || !item->isVisible())
            return nullptr;
        if (auto* cover = qobject_cast<TurnCover*>(item))
            return Harness::Shown(cover) ? cover : nullptr;
        for (QQuickItem* child : item->childItems())
            if (TurnCover* cover = Cover(child))
                return cover;
        return nullptr;
    }
    // Taps the turn cover away ("touch anywhere").
    void Uncover() {
        if (TurnCover* cover = Cover(_h.Window()->contentItem()))
            _h.TapAt(_h.Centre(cover), 1.5);
    }

    // Taps the table's button of that part and pictures the dialog it opens as `shot`. The dialog;
    // none, with the picture counted missing, when the button or the dialog does not show.
    QQuickItem* OpenFromTable(const char* part, const QString& shot) {
        QQuickItem* button = TablePart(part);
        if (!button || !Harness::Shown(button)) {
            Skip(shot, std::string("the table shows no ") + part);
            return nullptr;
        }
        _h.Tap(button, 1);
        QQuickItem* dialog = ShownOverlay();
        ShootIf(dialog != nullptr, shot, std::string("the table's ") + part + " opened no dialog");
        return dialog;
    }

    // The primary button of the dialog that shows, tapped; false when none shows.
    bool Answer(double settle = 1) {
        QQuickItem* dialog = ShownOverlay();
        if (!dialog)
            return false;
        QQuickItem* primary = nullptr;
        for (const Control& control : _h.Controls())
            if (control.Reachable && control.Item && dialog->isAncestorOf(control.Item) &&
                control.Item->property("primary").toBool())
                primary = control.Item;
        return primary && _h.Tap(primary, settle);
    }

    // The first turn: the planning notice, Start Play, the dialog that names who begins (the first
    // character offered).
    void FirstTurn(const QString& prefix) {
        _h.RunUntil([&] { return ShownOverlay() != nullptr; }, 5);
        ShootIf(ShownOverlay() != nullptr, prefix + "-plan", "the game began without its planning notice");
        Answer();
        _h.RunUntil(
            [&] {
                QQuickItem* start = TablePart("startPlayButton");
                return start && Harness::Shown(start) && _h.Reachable(start);
            },
            20);
        QQuickItem* dialog = OpenFromTable("startPlayButton", prefix + "-first-turn");
        if (!dialog)
            return;
        auto inTile = [dialog](const QQuickItem* item) {
            for (; item && item != dialog; item = item->parentItem())
                if (QString::fromLatin1(item->metaObject()->className()).startsWith("CharacterTile"))
                    return true;
            return false;
        };
        for (const Control& control : _h.Controls())
            if (control.Reachable && control.Item && dialog->isAncestorOf(control.Item) &&
                inTile(control.Item)) {
                _h.Tap(control.Item, 0.4);
                break;
            }
        if (!Answer(1.5))
            _h.Warn("the first-turn dialog shows no way on");
        _h.Run(2);
    }

    void Play(int players) {
        const QString prefix = QStringLiteral("play-%1p").arg(players);
        if (!StartGame(players)) {
            Skip(prefix, "the game never started");
            ToStartMenu();
            return;
        }
        Uncover();
        Shoot(prefix + "-start");
        FirstTurn(prefix);
        _h.Run(1);
        if (players > 1) {
            // The cover that hands the table to the first player.
            Shoot(prefix + "-turn-cover");
        }
        // (A solitaire game shows one too at times, when its first turn goes to another character.)
        Uncover();
        Shoot(prefix);
        if (players == 1) {
            TableStates(prefix);
            Showdown(prefix);
        }
        if (players == 2) {
            Session* session = Session::Instance();
            if (OverlayManager* overlays = Overlays(); overlays && session) {
                overlays->SetCanUseStunt(true);
                for (auto& [name, show] : samples::EveryDialog(*overlays, session->GameState())) {
                    show();
                    _h.Run(0.5);
                    Shoot("dialog-" + name);
                    if (overlays->CurrentOverlay())
                        overlays->HideOverlay(overlays->CurrentOverlay());
                    overlays->UnsplashMessage();
                    _h.Run(0.5);
                }
            }
        }
        Leave(prefix);
    }

    // On the solitaire table: a focused card, the fate warning over it, the distributor, the
    // options as a game shows them.
    void TableStates(const QString& prefix) {
        auto* hand = qobject_cast<HandView*>(TablePart("handView"));
        QQuickItem* card = nullptr;
        for (const Control& control : _h.Controls())
            if (control.Reachable && control.Type == Control::Kind::Card && hand &&
                hand->isAncestorOf(control.Item)) {
                card = control.Item;
                break;
            }
        if (!card) {
            Skip(prefix + "-card-focused", "the hand shows no card to tap");
        } else {
            _h.Tap(card, 1);
            Shoot(prefix + "-card-focused");
            // What the table shows when the focused card costs more fate than is left.
            if (FateWarning* warning = Table::Instance()->FateWarning())
                warning->Show(QStringLiteral("Play-Insufficient-Fate"), 0.3);
            _h.Run(0.3);
            Shoot(prefix + "-fate-warning");
            if (FateWarning* warning = Table::Instance()->FateWarning())
                warning->Hide(0.1);
            Table::Instance()->OnFocusLayerClick();
            _h.Run(1);
        }
        if (BenvarraDistributor* spread = Table::Instance()->BenvarraDistributor()) {
            spread->Activate(CharacterId::Undefined, 0, 4, TargetType::Foe, false, true);
            if (!spread->EligibleTargets().empty() && spread->EligibleTargets()[0].NumberSpinner)
                spread->EligibleTargets()[0].NumberSpinner->OnUpButton();
            _h.Run(0.5);
            Shoot(prefix + "-distributor");
            spread->Deactivate();
            _h.Run(0.5);
        }
        if (PlayScreenManager::ToggleOptionsOverlay) {
            PlayScreenManager::ToggleOptionsOverlay();
            Options("options-in-game", true);
        }
    }

    // The showdown as the table asks for it: the question, then the board of the showdown.
    void Showdown(const QString& prefix) {
        if (!OpenFromTable("showdownButton", prefix + "-showdown-ask"))
            return;
        Answer(1);
        ShootIf(ShownOverlay() != nullptr, prefix + "-showdown-confirm", "the showdown was not confirmed");
        Answer(2);
        Shoot(prefix + "-showdown");
    }

    // Out of the game, as a player leaves it: options, resign, the defeat that follows, the menu.
    void Leave(const QString& prefix) {
        // (A game can end by itself on the way here, as the showdown may.)
        if (PlayScreenManager::ToggleOptionsOverlay && _h.ActiveScreen() == Id::Play) {
            if (OverlayManager* overlays = Overlays(); overlays && overlays->CurrentOverlay())
                overlays->HideOverlay(overlays->CurrentOverlay());
            PlayScreenManager::ToggleOptionsOverlay();
            _h.Run(0.5);
            if (QQuickItem* resign = Wait("optionsResign"); resign && _h.Tap(resign))
                Tap("optionsResignYes", 1);
        }
        _h.Settle();
        // The end screen the solitaire game came to (by its showdown, else by resigning).
        if ((_h.ActiveScreen() == Id::Defeat || _h.ActiveScreen() == Id::Victory) && prefix == "play-1p")
            Shoot("end-of-solitaire");
        if (QQuickItem* menu = Wait("menu", 3))
            _h.Tap(menu, 0.5);
        _h.Settle();
        ToStartMenu();
    }

    // ---- the end screens, of a finished game ----

    void EndScreens() {
        const std::tuple<GameType, int, bool, const char*> ends[] = {
            {GameType::Solitaire, 1, true, "end-victory"}, {GameType::Hotseat, 5, false, "end-defeat"}};
        for (auto [type, players, victory, name] : ends) {
            samples::FinishedGame(*_h.App()->Manager().CreateSession(), type, players, victory);
            ScreenWrangler::Instance()->FadeToScreen(victory ? Id::Victory : Id::Defeat);
            Reach(victory ? Id::Victory : Id::Defeat);
            _h.Run(1.5);
            Shoot(name);
            if (Tap("gameLog")) {
                Shoot(QString::fromLatin1(name) + "-log");
                Back();
            }
            Tap("menu");
            Reach(Id::StartMenu);
        }
    }

    // ---- the tutorial: its first steps and the pause panel ----

    void Tutorial() {
        Tap("learn", 0.6);
        Tap("tutorial");
        if (!_h.RunUntil(
                [] { return TutorialManager::Instance() && TutorialManager::Instance()->StepWaiting(); }, 60,
                60)) {
            Skip("tutorial-step-1", "the tutorial never showed its first step");
            ToStartMenu();
            return;
        }
        WaitForArt();
        _h.Run(1);
        for (int step = 1; step <= 4; ++step) {
            _h.Run(0.5);
            Shoot(QStringLiteral("tutorial-step-%1").arg(step));
            QQuickItem* next = Wait("tutorialContinue", 2);
            if (!next)
                break;
            int at = TutorialManager::Instance()->TutorialStep();
            _h.Tap(next, 0.5);
            _h.RunUntil(
                [&] {
                    TutorialManager* t = TutorialManager::Instance();
                    return t && t->TutorialStep() != at && t->StepWaiting();
                },
                30);
        }
        TutorialManager* t = TutorialManager::Instance();
        QQuickItem* pause = t ? t->Registry().Find(QStringLiteral("Options-Overlay")) : nullptr;
        if (pause && _h.Tap(pause, 0.5)) {
            Shoot("tutorial-pause");
            Tap("tutorialQuit", 1);
        } else {
            Skip("tutorial-pause", "the tutorial shows no pause button");
        }
        _h.Settle();
        ToStartMenu();
    }

    // ---- the network lobbies ----

    void Lobbies() {
        // Hosting a direct game: the form, then its lobby waiting for guests (on a port of its own).
        zelk::Options& options = _h.App()->Manager().GetOptions();
        options.NetworkHostOptions.HostedGameName = "Lanterns at Dusk";
        options.NetworkHostOptions.PlayerName = "Hostess";
        {
            // A port nobody listens on now, so that runs side by side do not meet.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            options.NetworkHostOptions.HostedGamePort = probe.serverPort();
        }
        Tap("playAlone");
        Reach(Id::SetupGame);
        Tap("gameType3");
        Tap("players1");
        Tap("onward");
        if (Reach(Id::StagingOnlineDirect)) {
            Shoot("lobby-direct-host-form");
            if (Tap("startHosting", 1))
                Shoot("lobby-direct-host-waiting");
        }
        ToStartMenu();

        Tap("playTogether");
        Tap("realTime");
        Tap("joinDirect");
        if (Reach(Id::JoinDirectGame))
            Shoot("lobby-direct-join-form");
        ToStartMenu();

        // The browser, with games heard on the LAN and listed by the service.
        Tap("playTogether");
        Tap("realTime");
        Tap("joinOnline");
        if (Reach(Id::JoinInternetGame)) {
            QQuickItem* screen = ScreenWrangler::Instance()->Screen();
            if (auto* lan = screen ? screen->findChild<LANGamesPanel*>() : nullptr) {
                Tap("tab0");
                samples::LanGames(*lan);
                Shoot("lobby-browser-lan");
            }
            if (auto* online = screen ? screen->findChild<PublicGamesPanel*>() : nullptr) {
                Tap("tab1");
                samples::PublicGames(*online);
                Shoot("lobby-browser-public");
            }
            if (Tap("tab2"))
                Shoot("lobby-browser-private");
        }
        ToStartMenu();

        // The online host before signing in.
        Tap("playTogether");
        Tap("realTime");
        Tap("hostOnline");
        _h.Settle();
        if (_h.ActiveScreen() == Id::SetupGame) {
            Shoot("lobby-online-setup");
            Tap("onward");
            _h.Settle();
        }
        _h.Run(2);
        Shoot("lobby-online-host");
        ToStartMenu();
        OnlineLobbies();
    }

    // Another device of an online game: this program again, as a worker that plays one role.
    std::unique_ptr<QProcess> OtherDevice(const QString& role, int account) {
        auto device = std::make_unique<QProcess>();
        device->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        device->setStandardOutputFile(QProcess::nullDevice());
        device->start(QCoreApplication::applicationFilePath(),
                      {"net-device", "--role", role, "--via", "online", "--players", "2", "--seed", "7",
                       "--user", OnlineService::UserName(account)});
        return device;
    }
    static void EndDevice(QProcess& device) {
        device.kill();
        device.waitForFinished(10000);
    }

    // The online lobbies with a game in them: signed in, this device hosts a public game and
    // another device joins it; then another device hosts and this one joins.
    void OnlineLobbies() {
        const std::vector<std::string> names = {"lobby-online-host-waiting", "lobby-online-host-guest",
                                                "lobby-online-join"};
        GameServer* server = GameServer::Instance();
        if (!_service || !_service->Running() || !server) {
            for (const std::string& name : names)
                Skip(QString::fromStdString(name), "the game service did not start");
            return;
        }
        // Signed in straight away: the options' account form has pictures of its own.
        server->Login(OnlineService::UserName(0).toStdString(),
                      qEnvironmentVariable("ZELK_AUTOPLAY_SECRET").toStdString());
        if (!_h.RunUntil([&] { return server->IsLoggedIn(); }, 30, 30)) {
            for (const std::string& name : names)
                Skip(QString::fromStdString(name), "the sign-in did not come through");
            return;
        }
        _h.App()->Manager().GetOptions().OnlineGameOptions.PrivateGame = false;
        Tap("playTogether");
        Tap("realTime");
        Tap("hostOnline");
        _h.Settle();
        if (_h.ActiveScreen() == Id::SetupGame) {
            Tap("gameType4");
            Tap("players0");
            Tap("onward");
        }
        auto host = [] {
            QQuickItem* screen = ScreenWrangler::Instance()->Screen();
            return screen ? screen->findChild<StagingOnlineScreen*>() : nullptr;
        };
        if (Reach(Id::StagingOnline) && Tap("startHosting", 1) &&
            _h.RunUntil([&] { return host() && host()->InLobby(); }, 30, 30)) {
            Shoot("lobby-online-host-waiting");
            std::unique_ptr<QProcess> guest = OtherDevice("guest", 1);
            ShootIf(_h.RunUntil([&] { return host() && host()->CurrentPlayerCount() == 2; }, 120, 120),
                    "lobby-online-host-guest", "no guest came");
            ToStartMenu();
            EndDevice(*guest);
        } else {
            Skip("lobby-online-host-waiting", "the service made no game");
            Skip("lobby-online-host-guest", "the service made no game");
            ToStartMenu();
        }

        std::unique_ptr<QProcess> other = OtherDevice("host", 2);
        Tap("playTogether");
        Tap("realTime");
        Tap("joinOnline");
        bool joined = false;
        if (Reach(Id::JoinInternetGame)) {
            Tap("tab1");
            if (_h.RunUntil([&] { return _h.Find("publicGame0") != nullptr; }, 120, 120) &&
                Tap("publicGame0") && Tap("onlineConnect", 1) && Reach(Id::JoinOnlineGame)) {
                joined = _h.RunUntil(
                    [&] {
                        QQuickItem* screen = ScreenWrangler::Instance()->Screen();
                        auto* join = screen ? screen->findChild<JoinOnlineGameScreen*>() : nullptr;
                        return join && join->InLobby();
                    },
                    30, 30);
            }
        }
        ShootIf(joined, "lobby-online-join", "this device did not get into the other's game");
        ToStartMenu();
        EndDevice(*other);
        server->Logout();
    }

    Harness& _h;
    QString _folder;
    const OnlineService* _service;
};

int Usage(const QString& error) {
    return PrintUsage(error, "Usage: zelk-autoplay shots DIR [--size WxH]\n");
}

} // namespace

int RunShots(const QStringList& arguments) {
    QCommandLineParser parser;
    QCommandLineOption size("size", "", "WxH", "1920x1080"), help("help");
    parser.addOptions({size, help});
    parser.addPositionalArgument("dir", "");
    if (!parser.parse(QStringList{"shots"} + arguments))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        std::printf("zelk-autoplay shots DIR [--size WxH]\n"
                    "  a picture of every screen and dialog, at one window size (default 1920x1080), "
                    "written to DIR as <screen>.png\n");
        return 0;
    }
    if (parser.positionalArguments().size() != 1)
        return Usage("shots wants one folder");
    QStringList wh = parser.value(size).split('x');
    QSize window(wh.value(0).toInt(), wh.value(1).toInt());
    if (wh.size() != 2 || window.width() < 320 || window.height() < 240)
        return Usage("--size is WxH, at least 320x240");
    QString folder = parser.positionalArguments()[0];
    if (!QDir().mkpath(folder))
        return Usage("cannot make " + folder);

    Harness::Setup setup;
    setup.WindowSize = window;
    // The save made unreadable on purpose, for the menu's resume failure.
    setup.IgnoredWarnings = {"Failed to load game: Bad game record"};
    // The service before the game, whose client reads where it is when it starts.
    OnlineService service;
    const bool online = service.Start(3);
    Harness harness(setup);
    int taken = 0;
    std::vector<std::string> missing;
    if (harness.Start()) {
        Photographer photographer(harness, folder, online ? &service : nullptr);
        photographer.Everything();
        taken = photographer.Taken;
        missing = photographer.Missing;
        harness.CheckTexts();
        harness.Quit();
    }
    // Pictures still decoding read from the bundles: let them finish before the process ends.
    QThreadPool::globalInstance()->waitForDone();
    const Findings& found = harness.Found();
    for (const std::string& line : found.Warnings)
        std::printf("warning: %s\n", line.c_str());
    json summary = {{"shots", taken},
                    {"missing", missing},
                    {"warnings", found.Warnings.size()},
                    {"missing_texts", found.MissingTexts}};
    std::printf("%s\n", summary.dump().c_str());
    return taken > 0 && missing.empty() && found.Warnings.empty() && found.MissingTexts.empty() ? 0 : 1;
}

} // namespace zelk::autoplay
