// `zelk-autoplay net`: LAN and direct games between processes, one process a device. For each game
// the host and its guests (sometimes a spectator too) start at once: the host opens the game from
// the start menu, the guests find it by typed address (`--via direct`) or on the browser's LAN tab
// (`--via lan`), everyone chooses, gets ready and plays to the end screen by taps. A game counts as
// stuck when a device did not reach its end screen within its bound, and as diverged when the final
// records of the devices differ. The last line is the JSON summary: games, stuck, diverged,
// warnings.
//
// `--via online` starts a zelk-service of its own (fresh data folder, loopback, a free port) with
// one account a device; each device signs in through the options' account section, the host opens
// a public or a private game (alternately), and the guests find it on the browser's public tab or
// by its code on the private tab.
#include "net_device.h"
#include "online_service.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtQuick/QQuickWindow>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/app_manager.h"
#include "base/log.h"
#include "base/record.h"
#include "game_app.h"
#include "harness.h"
#include "model/game_state.h"
#include "net/game_server.h"
#include "net/inet_direct_client.h"
#include "net/inet_direct_server.h"
#include "play/play_sequencer.h"
#include "session/session.h"
#include "subcommands.h"
#include "ui/lobby/direct_host_screen.h"
#include "ui/lobby/direct_join_screen.h"
#include "ui/lobby/direct_transports.h"
#include "ui/lobby/lan_games_panel.h"
#include "ui/lobby/online_host_screen.h"
#include "ui/lobby/online_join_screen.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/play_screen_manager.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/table.h"
#include "ui/play/table/target_board.h"
#include "ui/screens/options/options_overlay.h"
#include "ui/screens/setup/setup_game_screen.h"
#include "view/cards/card_view.h"
#include "view/view_sequencer.h"

namespace zelk::autoplay {

namespace {

using json = nlohmann::ordered_json;
using GameScreen::Id;

// The mark a spectator leaves in the game's done folder once it is in the lobby; the host starts
// the game only after it.
const QString WatchingMark = QStringLiteral("watching");

// How a device plays: the lobby by its own steps, the table among what it can press.
class Device {
public:
    Device(Harness& harness, NetDevice options) : _h(harness), _o(std::move(options)), _rng(_o.Seed) {}

    json Play();

private:
    double Chance() { return std::uniform_real_distribution<double>(0, 1)(_rng); }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, std::max(0, count - 1))(_rng); }
    QQuickItem* Reachable(const QString& name) {
        QQuickItem* item = _h.Find(name);
        return item && _h.Reachable(item) ? item : nullptr;
    }
    bool TapIf(const QString& name, double settle = 0.3) {
        QQuickItem* item = Reachable(name);
        if (item && item->isEnabled())
            return _h.Tap(item, settle);
        return false;
    }
    // The screen's manager object, read to know where the lobby stands (all acting is by taps).
    template <class T>
    T* Manager() const {
        ScreenWrangler* wrangler = ScreenWrangler::Instance();
        return wrangler && wrangler->Screen() ? wrangler->Screen()->findChild<T*>() : nullptr;
    }
    // Taps a form field and types `text` over what it holds.
    void Type(const QString& field, const QString& text);

    void OnStartMenu();
    void OnSetup();
    void OnHostLobby();
    void OnJoin();
    void OnBrowser();
    // ---- online games ----
    bool SignedIn() const { return GameServer::Instance() && GameServer::Instance()->IsLoggedIn(); }
    void SignIn();
    void OnOnlineHostLobby();
    void OnOnlineJoin();
    void OnOnlineBrowser();
    void ChooseCharacter(int seat);
    void OnPlay();
    // Writes the nodes the play and view sequencers start to the developer log, so that a stuck
    // device's log tail tells where each flow stood.
    void TraceSequencers();
    std::string RecordHash() const;
    // Tells the other devices of the game that this one is done with it (at its end screen, or
    // given up).
    void MarkDone() const {
        if (!_o.DoneFolder.isEmpty())
            QFile(QDir(_o.DoneFolder).filePath(QString::number(_o.Index))).open(QIODevice::WriteOnly);
    }

    Harness& _h;
    NetDevice _o;
    std::mt19937 _rng;
    bool _setupDone = false;
    bool _formFilled = false;
    bool _chose = false;
    bool _browserFilled = false;
    bool _codeWritten = false;
    double _nextConnect = 0;
    bool _ended = false;
    std::string _record;
    const void* _tracedPlay = nullptr;
    const void* _tracedView = nullptr;
    // How far the game has come: play nodes started, and when and at which action that last grew.
    static constexpr qint64 StallMilliseconds = 120000;
    std::shared_ptr<int> _playNodes = std::make_shared<int>(0);
    int _tracedNodes = 0;
    int _progressNodes = 0;
    int _progressAction = 0;
    QElapsedTimer _progressTimer;
};

void Device::TraceSequencers() {
    if (PlaySequencer* play = PlaySequencer::Instance(); play && play != _tracedPlay) {
        _tracedPlay = play;
        play->AddObserver([count = _playNodes](const std::string& name, const std::string& extra) {
            ++*count;
            Log::Info("play node {0} {1}", name, extra);
        });
    }
    PlayScreenManager* screen = PlayScreenManager::Instance();
    if (ViewSequencer* view = screen ? screen->ViewSequencer() : nullptr; view && view != _tracedView) {
        _tracedView = view;
        view->AddObserver([](const std::string& name, const std::string& extra) {
            Log::Info("view node {0} {1}", name, extra);
        });
    }
}

void Device::Type(const QString& field, const QString& text) {
    QQuickItem* item = Reachable(field);
    if (!item)
        return;
    _h.Tap(item, 0.1);
    _h.Key(Qt::Key_A, Qt::ControlModifier);
    for (QChar c : text) {
        Qt::Key key = c.isDigit()    ? static_cast<Qt::Key>(Qt::Key_0 + c.digitValue())
                      : c == '.'     ? Qt::Key_Period
                      : c == ' '     ? Qt::Key_Space
                      : c.isLetter() ? static_cast<Qt::Key>(Qt::Key_A + (c.toUpper().unicode() - 'A'))
                                     : Qt::Key_Minus;
        _h.Key(key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void Device::OnStartMenu() {
    if (TapIf("resumeFailedOk") || TapIf("stay"))
        return;
    if (_h.Find("loadMenu")) {
        TapIf("discardSave");
        return;
    }
    if (_o.Online && !SignedIn()) {
        SignIn();
        return;
    }
    QString goal = _o.Kind == NetDevice::Role::Host ? (_o.Online ? "hostOnline" : "hostLan")
                   : _o.Lan || _o.Online            ? "joinOnline"
                                                    : "joinDirect";
    for (const QString& step : {goal, QStringLiteral("realTime"), QStringLiteral("playTogether")})
        if (TapIf(step, 0.5)) {
            _h.Settle();
            return;
        }
    _h.Back();
}

void Device::OnSetup() {
    if (_setupDone) {
        TapIf("onward");
        _h.Settle();
        return;
    }
    const int gameType = _o.Online ? 4 : _o.Lan ? 2 : 3;
    TapIf(QStringLiteral("gameType%1").arg(gameType), 0.3);
    TapIf(QStringLiteral("players%1").arg(_o.Players - 2), 0.3);
    if (AppManager* app = AppManager::Instance(); _o.Online && app)
        if (app->GetOptions().OnlineGameOptions.PrivateGame != _o.PrivateGame)
            TapIf("privateGame", 0.3);
    // Onward only once the screen shows the game asked for: a tap that missed (the row still
    // coming in) is tried again on the next step.
    auto* setup = Manager<SetupGameScreen>();
    if (!setup || setup->GameTypeValue() != gameType || setup->NumberOfPlayers() != _o.Players ||
        (_o.Online && setup->PrivateGame() != _o.PrivateGame)) {
        _h.Run(0.3);
        return;
    }
    _setupDone = true;
    TapIf("onward");
    _h.Settle();
}

void Device::ChooseCharacter(int seat) {
    // Now and then a character of one's own; seat 0 keeps its slot to chance, so that someone can
    // always be the protagonist.
    if (_chose || seat <= 0)
        return;
    _chose = true;
    if (Chance() > 0.5 || !TapIf(QStringLiteral("slot%1_0").arg(seat), 0.6))
        return;
    std::vector<QQuickItem*> entries;
    for (const Control& control : _h.Controls())
        if (control.Reachable && control.Name.startsWith("character") && control.Name != "characterGrid")
            entries.push_back(control.Item);
    if (!entries.empty())
        _h.Tap(entries[static_cast<std::size_t>(Pick(static_cast<int>(entries.size())))], 0.3);
    TapIf("pickerDone", 0.6);
}

void Device::OnHostLobby() {
    if (TapIf("dialogConfirm", 0.6))
        return;
    auto* host = Manager<StagingOnlineDirectScreen>();
    if (_h.Find("hostForm")) {
        if (!_formFilled) {
            Type("gameNameField", "Autoplay Table");
            Type("playerNameField", "Host");
            Type("portField", QString::number(_o.Port));
            Type("passwordField", _o.Password);
            if (host && host->AllowSpectators() != _o.AllowSpectators)
                TapIf("spectatorToggle");
            _formFilled = true;
        }
        TapIf("startHosting", 0.5);
        return;
    }
    if (!host)
        return;
    ChooseCharacter(host->LocalSeat());
    if (!host->LocalReady())
        TapIf("readyButton");
    // The game's spectator comes before the start: a started game takes nobody new (its listener
    // closes and its LAN advertisement stops), so a later one would wait for nothing.
    if (_o.AllowSpectators && !_o.DoneFolder.isEmpty() && !QDir(_o.DoneFolder).exists(WatchingMark)) {
        _h.Run(0.3);
        return;
    }
    if (TapIf("startGame", 0.5))
        _h.Settle();
    else
        _h.Run(0.3);
}

void Device::OnJoin() {
    auto* join = Manager<JoinInternetDirectGame>();
    if (!join)
        return;
    if (join->CurrentDialog() == LobbyScreen::Dialog::Failed ||
        join->CurrentDialog() == LobbyScreen::Dialog::Disconnected) {
        TapIf("dialogConfirm", 0.5); // back to the form, or to the browser for a LAN pick
        _nextConnect = _h.Now() + 1.0;
        QThread::msleep(300); // the host may still be opening its game
        return;
    }
    if (join->InLobby()) {
        if (_o.Kind == NetDevice::Role::Spectator && !_o.DoneFolder.isEmpty())
            QFile(QDir(_o.DoneFolder).filePath(WatchingMark)).open(QIODevice::WriteOnly);
        if (join->LocalSeat() >= 0) {
            ChooseCharacter(join->LocalSeat());
            if (!join->LocalReady())
                TapIf("readyButton");
        }
        _h.Run(0.3);
        return;
    }
    if (join->IsConnecting() || _h.Now() < _nextConnect) {
        _h.Run(0.3);
        return;
    }
    if (_h.Find("connectForm") && join->FieldsEditable()) {
        Type("addressField", "127.0.0.1");
        Type("portField", QString::number(_o.Port));
        Type("playerNameField", _o.Kind == NetDevice::Role::Spectator ? "Watcher" : "Guest");
        Type("passwordField", _o.Password);
        TapIf("connect", 0.5);
    }
}

void Device::OnBrowser() {
    if (!_browserFilled) {
        Type("lanPlayerName", _o.Kind == NetDevice::Role::Spectator ? "Watcher" : "Guest");
        Type("lanPassword", _o.Password);
        if (_o.Kind == NetDevice::Role::Spectator)
            TapIf("lanSpectator");
        _browserFilled = true;
    }
    if (TapIf("lanGame0", 0.3) && TapIf("lanConnect", 0.5)) {
        _h.Settle();
        return;
    }
    _h.Run(0.5); // the host's next advertisement
}

void Device::SignIn() {
    // The start menu's options, the account tab, the form.
    if (!_h.Find("optLoginPanel") && !_h.Find("optLoggedInPanel")) {
        if (!TapIf("optionsTab2", 0.4))
            TapIf("options", 0.5);
        return;
    }
    if (TapIf("optLoginFailedOk", 0.3))
        return;
    if (Reachable("optLoginUser") && !SignedIn()) {
        Type("optLoginUser", _o.User);
        Type("optLoginPassword", _o.Secret);
        TapIf("optLoginSignIn", 0.3);
    }
    for (int i = 0; i < 100 && !SignedIn(); ++i)
        _h.Run(0.1);
    if (SignedIn()) {
        _h.Run(0.6); // the progress panel gives way to the signed-in one
        TapIf("optionsClose", 0.5);
    }
}

void Device::OnOnlineHostLobby() {
    if (TapIf("dialogConfirm", 0.6))
        return;
    auto* host = Manager<StagingOnlineScreen>();
    if (!host)
        return;
    if (host->FormShown()) {
        if (!_formFilled) {
            Type("gameNameField", "Autoplay Table");
            Type("playerNameField", "Host");
            if (_o.PrivateGame)
                Type("passwordField", _o.Password);
            _formFilled = true;
        }
        TapIf("startHosting", 0.5);
        return;
    }
    if (!host->InLobby()) {
        _h.Run(0.3); // the service is making the game
        return;
    }
    if (!_codeWritten && !_o.CodeFile.isEmpty()) {
        // The private game's code, told to the guests the way a player would read it out.
        QFile code(_o.CodeFile + ".part");
        if (code.open(QIODevice::WriteOnly)) {
            code.write(host->GameIdText().toUtf8());
            code.close();
            QFile::remove(_o.CodeFile);
            QFile::rename(_o.CodeFile + ".part", _o.CodeFile);
        }
        _codeWritten = true;
    }
    ChooseCharacter(host->LocalSeat());
    if (!host->LocalReady())
        TapIf("readyButton");
    if (TapIf("startGame", 0.5))
        _h.Settle();
    else
        _h.Run(0.3);
}

void Device::OnOnlineJoin() {
    auto* join = Manager<JoinOnlineGameScreen>();
    if (!join)
        return;
    if (join->CurrentDialog() == LobbyScreen::Dialog::Failed ||
        join->CurrentDialog() == LobbyScreen::Dialog::Disconnected) {
        TapIf("dialogConfirm", 0.5); // back to the browser, to look again
        _browserFilled = false;
        QThread::msleep(300);
        return;
    }
    if (join->InLobby() && join->LocalSeat() >= 0) {
        ChooseCharacter(join->LocalSeat());
        if (!join->LocalReady())
            TapIf("readyButton");
    }
    _h.Run(0.3);
}

void Device::OnOnlineBrowser() {
    if (_o.PrivateGame) {
        TapIf("tab2", 0.3);
        QFile file(_o.CodeFile);
        if (!file.open(QIODevice::ReadOnly)) {
            _h.Run(0.5); // the host has no game yet
            return;
        }
        const QString code = QString::fromUtf8(file.readAll()).trimmed();
        if (!_browserFilled) {
            Type("gameIdField", code);
            Type("privatePlayerName", "Guest");
            Type("privatePassword", _o.Password);
            _browserFilled = true;
        }
        if (!Reachable("privateGameRow")) {
            TapIf("searchButton", 0.5);
            _h.Run(0.5);
            return;
        }
        if (TapIf("onlineConnect", 0.5))
            _h.Settle();
        return;
    }
    TapIf("tab1", 0.3);
    if (TapIf("publicGame0", 0.3) && TapIf("onlineConnect", 0.5)) {
        _h.Settle();
        return;
    }
    _h.Run(0.5); // the next search answer
}

void Device::OnPlay() {
    std::vector<Control> controls = _h.Controls();
    OverlayManager* overlays = OverlayManager::Instance();
    QQuickItem* dialog = overlays ? overlays->CurrentOverlay() : nullptr;
    auto inside = [](const QQuickItem* item, const QQuickItem* ancestor) {
        for (const QQuickItem* at = item; ancestor && at; at = at->parentItem())
            if (at == ancestor)
                return true;
        return false;
    };
    std::vector<double> weights;
    double total = 0;
    for (const Control& c : controls) {
        double weight = 0;
        if (c.Reachable && c.Item) {
            const QString& name = c.Name;
            if (name == "optionsButton" || name.contains(QChar(0x2699)) ||
                (name.startsWith("options") && name != "optionsClose" && name != "optionsResignNo"))
                weight = 0; // a network game is played to its end here: no options, no resigning
            else if (name == "optionsClose" || name == "optionsResignNo")
                weight = 4;
            else if (name == "showdownButton")
                weight = 1;
            else if (dialog && inside(c.Item, dialog))
                weight = 6;
            else if (c.Type == Control::Kind::Card) {
                auto* card = qobject_cast<CardView*>(c.Item.data());
                weight = card && (card->HighlightEnabled() || card->GlowVisible()) ? 8 : 1;
            } else
                weight = c.Type == Control::Kind::Other ? 1 : 2.5;
        }
        weights.push_back(weight);
        total += weight;
    }
    if (total <= 0) {
        _h.Run(0.4);
        if (controls.empty())
            _h.TapAt(QPointF(_h.Window()->width() / 2.0, _h.Window()->height() / 2.0));
        return;
    }
    double at = Chance() * total;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        at -= weights[i];
        if (at <= 0 && weights[i] > 0) {
            _h.Tap(controls[i].Item, 0.4);
            return;
        }
    }
}

std::string Device::RecordHash() const {
    Session* session = Session::Instance();
    if (!session)
        return _record;
    QByteArray text = QByteArray::fromStdString(ToJson(session->GameState()));
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(16).toStdString();
}

json Device::Play() {
    json result;
    std::vector<std::string> warnings;
    // The latest developer log lines, told when the device is stuck: what its rules did last.
    std::deque<std::string> logTail;
    const int listener = Log::AddListener([&logTail](LogLevel, const std::string& line) {
        logTail.push_back(line);
        if (logTail.size() > 40)
            logTail.pop_front();
    });
    if (!_h.Start()) {
        warnings.emplace_back("the game did not start");
    } else {
        // Each process steps its own clock as fast as it can, so one device's 20 s of silence can
        // be another's moment: the keep-alive expiry, counted on the game clock, would end sound
        // links between processes (with the real setting a guest dropped its host, busy loading
        // the play screen in real time, 67 game seconds into a game). Here it waits for a real
        // failure.
        DirectTransports::Ensure();
        if (InetDirectServer* host = InetDirectServer::Instance())
            host->KeepAliveExpire = 3600;
        if (InetDirectClient* guest = InetDirectClient::Instance())
            guest->KeepAliveExpire = 3600;
        int actions = 0;
        double endedAt = -1;
        _progressTimer.start();
        // A device gives up when the game stopped moving: `MaxActions` of its own since the last
        // play node started anywhere in the game (each device runs every node), and a while of
        // real time too, since a waiting device acts much faster than one that plays.
        for (;; ++actions) {
            if (!_o.WaitForever && actions - _progressAction >= _o.MaxActions &&
                _progressTimer.elapsed() > StallMilliseconds)
                break;
            if (_tracedNodes != _progressNodes) {
                _progressNodes = _tracedNodes;
                _progressAction = actions;
                _progressTimer.restart();
            }
            _h.Settle();
            Id screen = _h.ActiveScreen();
            if (screen == Id::Victory || screen == Id::Defeat) {
                if (!_ended) {
                    _ended = true;
                    _record = RecordHash();
                    endedAt = _h.Now();
                    MarkDone();
                }
                // The others may still be finishing their last moves: stay until they are done (or
                // for a while, when nobody says).
                bool allDone = !_o.DoneFolder.isEmpty() &&
                               QDir(_o.DoneFolder).entryList({"[0-9]*"}, QDir::Files).size() >= _o.Devices;
                if (allDone || _h.Now() - endedAt > (_o.DoneFolder.isEmpty() ? 120 : 900))
                    break;
                _h.Run(0.5);
                QThread::msleep(50);
                continue;
            }
            // The other devices run in processes of their own, in real time: a lobby step leaves them
            // some of it.
            if (screen != Id::Play)
                QThread::msleep(20);
            switch (screen) {
            case Id::StartMenu: OnStartMenu(); break;
            case Id::SetupGame: OnSetup(); break;
            case Id::StagingOnlineDirect: OnHostLobby(); break;
            case Id::JoinDirectGame: OnJoin(); break;
            case Id::JoinInternetGame: _o.Online ? OnOnlineBrowser() : OnBrowser(); break;
            case Id::StagingOnline: OnOnlineHostLobby(); break;
            case Id::JoinOnlineGame: OnOnlineJoin(); break;
            case Id::Play:
                TraceSequencers();
                _tracedNodes = *_playNodes;
                _record = RecordHash();
                OnPlay();
                break;
            default: _h.Back(); break;
            }
        }
        result["actions"] = actions;
        std::string where = "screen " + GameScreen::GetName(_h.ActiveScreen()).toStdString();
        if (PlayScreenManager* play = PlayScreenManager::Instance())
            if (ViewSequencer* view = play->ViewSequencer(); view && view->CurrentState())
                where += ", view node " + view->CurrentState()->StateName();
        if (OverlayManager* overlays = OverlayManager::Instance(); overlays && overlays->CurrentOverlay())
            where += ", dialog " + overlays->CurrentOverlay()->objectName().toStdString();
        if (Table* table = Table::Instance(); table && table->HandView() && table->GetTargetBoard())
            where += fmt::format(", hand pick {} play {}, board pick {}, pass {}",
                                 table->HandView()->CanPick(), table->HandView()->CanPlay(),
                                 table->GetTargetBoard()->CanPick(), table->CanPass());
        for (const std::string& line : _h.Found().Warnings)
            warnings.push_back(fmt::format("{} ({})", line, where));
        if (!_ended)
            result["where"] = where;
        MarkDone(); // a device that gave up keeps nobody waiting for it
        result["log_tail"] = logTail;
        _h.Quit();
    }
    Log::RemoveListener(listener);
    result["ended"] = _ended;
    result["record"] = _record;
    result["warning_lines"] = warnings;
    return result;
}

int FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

int Usage(const QString& error) {
    return PrintUsage(
        error, "Usage: zelk-autoplay net --via direct|lan|online [--players N] [--games G] [--seed S] "
               "[--spectators] [--verbose]\n"
               "Plays G games of N players (2 to 5), each device in a process of its own; with "
               "--spectators a spectator joins every other LAN game (a typed address joins as a player).\n");
}

} // namespace

json RunNetDevice(const NetDevice& device) {
    // The showdown decision writes its poll to the developer log as a warning by design (the
    // other players may still hold cards): an ordinary step of a network game, not a fault.
    Harness harness(Harness::Setup{.WindowSize = {1280, 720},
                                   .IgnoredWarnings = {"Need to poll other players"},
                                   .Trace = device.Verbose});
    Device player(harness, device);
    return player.Play();
}

// One device, as a worker of `net`: --role host|guest|spectator and the game's values.
int RunNetWorker(const QStringList& arguments) {
    QCommandLineParser parser;
    QCommandLineOption role("role", "", "R"), via("via", "", "V", "direct"), players("players", "", "N", "2"),
        port("port", "", "P"), password("password", "", "W", ""), seed("seed", "", "S", "1"),
        maxActions("max-actions", "", "A", "6000"), spectators("allow-spectators"), verbose("verbose"),
        privateGame("private"), user("user", "", "U"), codeFile("code-file", "", "F"),
        done("done-folder", "", "D"), devices("devices", "", "N", "1"), index("index", "", "I", "0");
    parser.addOptions({role, via, players, port, password, seed, maxActions, spectators, verbose, privateGame,
                       user, codeFile, done, devices, index});
    if (!parser.parse(QStringList{"net-device"} + arguments))
        return Usage(parser.errorText());
    NetDevice device;
    QString kind = parser.value(role);
    device.Kind = kind == "host"        ? NetDevice::Role::Host
                  : kind == "spectator" ? NetDevice::Role::Spectator
                                        : NetDevice::Role::Guest;
    device.Lan = parser.value(via) == "lan";
    device.Players = std::clamp(parser.value(players).toInt(), 2, 5);
    device.Port = parser.value(port).toInt();
    device.Password = parser.value(password);
    device.Seed = parser.value(seed).toUInt();
    device.MaxActions = parser.value(maxActions).toInt();
    device.Verbose = parser.isSet(verbose);
    device.AllowSpectators = parser.isSet(spectators);
    device.Online = parser.value(via) == "online";
    device.PrivateGame = parser.isSet(privateGame);
    device.User = parser.value(user);
    // The account's password comes through the environment, never on a command line.
    device.Secret = qEnvironmentVariable("ZELK_AUTOPLAY_SECRET");
    device.CodeFile = parser.value(codeFile);
    device.DoneFolder = parser.value(done);
    device.Devices = parser.value(devices).toInt();
    device.Index = parser.value(index).toInt();
    json result = RunNetDevice(device);
    std::printf("%s\n", result.dump().c_str());
    std::fflush(stdout);
    return result.value("ended", false) ? 0 : 1;
}

int RunNet(const QStringList& arguments) {
    QCommandLineParser parser;
    QCommandLineOption via("via", "", "V", "direct"), players("players", "", "N", "2"),
        games("games", "", "G", "1"), seed("seed", "", "S", "1"), spectators("spectators"),
        maxActions("max-actions", "", "A", "6000"), verbose("verbose"), help("help");
    parser.addOptions({via, players, games, seed, spectators, maxActions, verbose, help});
    if (!parser.parse(QStringList{"net"} + arguments))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        Usage({});
        return 0;
    }
    QString kind = parser.value(via);
    int seats = parser.value(players).toInt();
    int count = parser.value(games).toInt();
    if ((kind != "direct" && kind != "lan" && kind != "online") || seats < 2 || seats > 5 || count < 0)
        return Usage("zelk-autoplay net: an option has a value it cannot take");
    std::uint32_t first = parser.value(seed).toUInt();
    const bool online = kind == "online";
    OnlineService service;
    if (online && !service.Start(seats)) {
        std::printf("{\"games\":0,\"stuck\":0,\"diverged\":0,\"warnings\":1}\n");
        std::fprintf(stderr, "zelk-autoplay net: the game service did not start\n");
        return 1;
    }

    int played = 0, stuck = 0, diverged = 0;
    std::vector<std::string> warnings;
    for (int g = 0; g < count; ++g) {
        std::uint32_t gameSeed = first + static_cast<std::uint32_t>(g);
        std::mt19937 rng(gameSeed);
        // Only a game picked on the browser's LAN tab can be watched: a typed address always joins
        // as a player, so a direct game's spectator would take a seat or be turned away as too many.
        bool spectator = kind == "lan" && parser.isSet(spectators) && g % 2 == 1;
        // Online games take turns: a public one found on the list, a private one found by its code.
        const bool privateGame = online && g % 2 == 1;
        const QString codeFile =
            online ? service.Folder() + QStringLiteral("/code-%1.txt").arg(g) : QString();
        QString password = rng() % 2 ? QStringLiteral("moth") : QString();
        int port = FreePort();
        int devices = seats + (spectator ? 1 : 0);
        QTemporaryDir done;
        std::vector<json> results = RunWorkers(
            devices,
            [&](int i) {
                QString role = i == 0 ? "host" : i == seats ? "spectator" : "guest";
                QStringList args = {"net-device",
                                    "--role",
                                    role,
                                    "--via",
                                    kind,
                                    "--players",
                                    QString::number(seats),
                                    "--port",
                                    QString::number(port),
                                    "--password",
                                    password,
                                    "--seed",
                                    QString::number(gameSeed * 8 + static_cast<std::uint32_t>(i)),
                                    "--max-actions",
                                    parser.value(maxActions)};
                args << "--done-folder" << done.path() << "--devices" << QString::number(devices) << "--index"
                     << QString::number(i);
                if (spectator && i == 0)
                    args << "--allow-spectators";
                if (online) {
                    args << "--user" << OnlineService::UserName(i) << "--code-file" << codeFile;
                    if (privateGame)
                        args << "--private";
                }
                if (parser.isSet(verbose))
                    args << "--verbose";
                return args;
            },
            3600);
        ++played;
        bool gameStuck = false;
        std::set<std::string> records;
        for (std::size_t i = 0; i < results.size(); ++i) {
            const json& r = results[i];
            if (r.is_null()) {
                warnings.push_back(fmt::format("seed {} device {}: ended without a summary", gameSeed, i));
                gameStuck = true;
                continue;
            }
            for (const json& line : r.value("warning_lines", json::array()))
                warnings.push_back(
                    fmt::format("seed {} device {}: {}", gameSeed, i, line.get<std::string>()));
            if (!r.value("ended", false)) {
                gameStuck = true;
                std::printf("stuck: seed %u device %zu at %s\n", gameSeed, i,
                            r.value("where", std::string("?")).c_str());
            } else {
                records.insert(r.value("record", std::string()));
            }
        }
        if (gameStuck)
            for (std::size_t i = 0; i < results.size(); ++i)
                for (const json& line :
                     results[i].is_null() ? json::array() : results[i].value("log_tail", json::array()))
                    std::fprintf(stderr, "seed %u device %zu: %s\n", gameSeed, i,
                                 line.get<std::string>().c_str());
        if (online && !service.Running()) {
            warnings.push_back(fmt::format("seed {}: the game service stopped", gameSeed));
            gameStuck = true;
        }
        if (online && gameStuck) {
            // What the service saw, for whoever looks into it.
            QFile log(service.LogFile());
            if (log.open(QIODevice::ReadOnly)) {
                QList<QByteArray> lines = log.readAll().split('\n');
                for (qsizetype l = std::max<qsizetype>(0, lines.size() - 25); l < lines.size(); ++l)
                    std::fprintf(stderr, "service: %s\n", lines[l].constData());
            }
        }
        stuck += gameStuck ? 1 : 0;
        if (records.size() > 1) {
            ++diverged;
            std::printf("diverged: seed %u (%zu different final records)\n", gameSeed, records.size());
        }
        std::fprintf(stderr, "game %d (seed %u, %d players%s, %s%s): %s\n", g + 1, gameSeed, seats,
                     spectator ? " and a spectator" : "", qPrintable(kind),
                     online ? (privateGame ? " private" : " public") : "", gameStuck ? "stuck" : "ended");
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(warnings.size(), 40); ++i)
        std::printf("warning: %s\n", warnings[i].c_str());
    json summary;
    summary["games"] = played;
    summary["stuck"] = stuck;
    summary["diverged"] = diverged;
    summary["warnings"] = warnings.size();
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    return stuck == 0 && diverged == 0 && warnings.empty() ? 0 : 1;
}

} // namespace zelk::autoplay
