/*
 * Turns LAN advertisements into rows for QML and a picked row into the record the join screen
 * reads. Setup starts the search and connects the listener; each report then adds or refreshes a
 * record in _games, and the clock tick expires silent ones. _gameIds holds the same ids as _games
 * in order of arrival, so the two must change together. The picked id is kept apart from the
 * records and can outlive its row. Connecting, going back and destruction all end in StopSearch.
 */
#include "ui/lobby/lan_games_panel.h"

#include "app/app_manager.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "base/record.h"
#include "net/lan_discovery.h"
#include "net/lan_messages.h"
#include "net/net_log.h"
#include "platform/game_clock.h"
#include "rules/util.h"
#include "text/game_log.h"
#include "ui/lobby/direct_host_screen.h"
#include "ui/lobby/direct_transports.h"
#include "ui/lobby/lobby_seats.h"
#include "ui/screens/setup/menu_text.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QVariantMap>

#include <algorithm>

namespace zelk {

namespace {

constexpr const char* ApplicationId = "ZELK";
constexpr int ExpiryIntervals = 5;

// A version compiled in through ZELK_VERSION wins over the one set on the application object.
std::string AppVersion() {
#ifdef ZELK_VERSION
    return ZELK_VERSION;
#else
    return QCoreApplication::applicationVersion().toStdString();
#endif
}

} // namespace

// The timer starts at the first call, so the value counts from there: 1,500,000,000 ns later it
// returns 1.5. Arrival times and Expire must both use this clock, since only differences between
// its values mean anything.
double LANGamesPanel::RealTime() {
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

LANGamesPanel::LANGamesPanel(QObject* parent) : QObject(parent) {}

LANGamesPanel::~LANGamesPanel() {
    disconnect(_tick);
    StopSearch();
}

// Null until DirectTransports::Ensure has made the instance, so callers test it.
LanDiscovery* LANGamesPanel::Discovery() const {
    return LanDiscovery::Instance();
}

void LANGamesPanel::componentComplete() {
    _tick = connect(&GameClock::Instance(), &GameClock::Ticked, this, [this] {
        // Ensure drops its own clock listener when no transport is live; calling it each tick
        // while searching takes it up again.
        if (_searching)
            DirectTransports::Ensure();
        // Rows do not expire while the tab is hidden; the first tick after it is shown again drops
        // those that fell silent meanwhile.
        if (_shown)
            Expire(RealTime());
    });
    // If QML set shown before completion, SetShown has already run Setup and it runs again here,
    // so Setup has to bear being repeated.
    if (_shown)
        Setup();
}

void LANGamesPanel::SetShown(bool shown) {
    if (_shown == shown)
        return;
    _shown = shown;
    Q_EMIT ShownChanged();
    if (shown)
        Setup();
}

// Runs at each showing of the tab. Ensure comes first because Discovery returns null before it.
void LANGamesPanel::Setup() {
    DirectTransports::Ensure();
    LanDiscovery* discovery = Discovery();
    if (discovery && NetworkReachable()) {
        // Without this test a repeated Setup would replace a listener that is still connected.
        if (!_listener.Connected())
            _listener = discovery->OnServerInformation.Connect(
                [this](const std::string& id, const std::string& name, const std::string& version, int port,
                       const std::string& payload, const std::string& remote) {
                    OnServerInformationReceived(id, name, version, port, payload, remote);
                });
        discovery->Log.Sink = GameNetworkLogSink();
        if (!discovery->DiscoverServers(ApplicationId, AppVersion()))
            GameLog::NetworkLog("WARNING: LAN discovery could not open its ports; no games will be listed");
        // Set even when the ports could not be opened, so that StopSearch still stops discovery
        // and removes the log sink.
        _searching = true;
    }
    if (AppManager* app = AppManager::Instance()) {
        // Forgets the game of an earlier join, so that a connect without a live record hands over
        // none.
        app->LanHostSelection.reset();
        const NetworkGuestOptions& options = app->GetOptions().NetworkGuestOptions;
        _password = QString::fromStdString(options.Password.Value);
        _playerName = QString::fromStdString(options.PlayerName);
        _spectator = options.Spectator;
    }
    Q_EMIT FieldsChanged();
}

void LANGamesPanel::OnServerInformationReceived(const std::string& gameId, const std::string& gameName,
                                                const std::string& version, int port,
                                                const std::string& payload,
                                                const std::string& remoteAddress) {
    ZELKServerAdvertisementInfo info;
    // FromJson returns its errors, so a result that is not empty means the payload did not read.
    // Refusing empty ids here also lets an empty _selectedGame stand for no pick, as no row can
    // match it.
    if (gameId.empty() || port <= 0 || port > 65535 || !FromJson(payload, info).Empty()) {
        GameLog::NetworkLog("Ignoring an advertisement from {0} that cannot be read", remoteAddress);
        return;
    }
    GameHostInformation report;
    report.Id = gameId;
    report.Name = gameName;
    report.Version = version;
    report.Book = info.Book;
    // The seat count is clamped first because it is the upper bound for the players present: a
    // report of 9 seats and 7 players becomes 5 and 5, and one of -1 seats becomes 0 and 0.
    report.NumberOfPlayers = std::clamp(info.NumberOfPlayers, 0, lobby::MaxSeats);
    report.CurrentPlayers = std::clamp(info.CurrentPlayers, 0, report.NumberOfPlayers);
    report.Difficulty = info.Difficulty;
    report.TableTalkMode = info.TableTalkMode;
    // Two portraits a seat at most, five in all: what a row can show.
    for (CharacterId id : info.CharacterIds) {
        if (report.Characters.size() >= static_cast<std::size_t>(lobby::MaxSeats))
            break;
        // An unknown character is replaced, not skipped, so the row still shows as many portraits
        // as were reported, up to the limit.
        report.Characters.push_back(LobbyRules::ValidCharacter(id) ? id : CharacterId::Undefined);
    }
    Endpoint from{remoteAddress, port};
    double now = RealTime();
    auto found = _games.find(gameId);
    if (found != _games.end()) {
        // A changed endpoint count shows that this sender's address is new; the address list of
        // the picked game is then refreshed as well.
        std::size_t before = found->second.Endpoints.size();
        found->second.AbsorbReport(report, from, now);
        if (gameId == _selectedGame && found->second.Endpoints.size() != before)
            Q_EMIT SelectionChanged();
    } else {
        report.ReceiveTime = now;
        report.Endpoints = {from};
        _games.emplace(gameId, std::move(report));
        _gameIds.push_back(gameId);
    }
    Q_EMIT GamesChanged();
}

void LANGamesPanel::Expire(double now) {
    // At an interval of 2 s the limit is 10 s; a report exactly 10 s old still stays, as the
    // comparison is strict.
    double limit = ExpiryIntervals * (Discovery() ? Discovery()->BroadcastInterval : 2.0);
    // Ids are copied out first, because erasing from _gameIds inside the loop over it would
    // invalidate the iteration.
    std::vector<std::string> expired;
    for (const std::string& id : _gameIds)
        if (now - _games[id].ReceiveTime > limit)
            expired.push_back(id);
    if (expired.empty())
        return;
    for (const std::string& id : expired) {
        // The pick and its details stay until another row is chosen; a connect then hands over no
        // record, and the join screen asks for an address.
        if (id == _selectedGame)
            _expiredPick = _games[id];
        _games.erase(id);
        std::erase(_gameIds, id);
    }
    Q_EMIT GamesChanged();
}

const GameHostInformation* LANGamesPanel::Find(const std::string& gameId) const {
    auto found = _games.find(gameId);
    return found == _games.end() ? nullptr : &found->second;
}

QVariantList LANGamesPanel::Games() const {
    QVariantList rows;
    for (const std::string& id : _gameIds) {
        // at() throws for an id without a record, which is why Expire erases from both containers.
        const GameHostInformation& game = _games.at(id);
        QVariantMap row;
        row["id"] = QString::fromStdString(id);
        row["name"] = QString::fromStdString(Util::PlainName(game.Name));
        row["currentPlayers"] = game.CurrentPlayers;
        row["numberOfPlayers"] = game.NumberOfPlayers;
        row["difficulty"] = MenuLookup::Ui("Difficulty-" + EnumName(game.Difficulty));
        row["tableTalk"] = MenuLookup::Ui("TableTalkMode-" + EnumName(game.TableTalkMode));
        row["bookTitle"] = MenuLookup::BookTitle(game.Book, false);
        QVariantList portraits;
        for (CharacterId character : game.Characters) {
            QVariantMap face;
            face["portrait"] = MenuLookup::SquarePortrait(character);
            face["name"] = MenuLookup::CharacterName(character);
            face["random"] = ToInt(character) < 0;
            portraits << face;
        }
        row["portraits"] = portraits;
        row["selected"] = id == _selectedGame;
        rows << row;
    }
    return rows;
}

// Choosing the same row again keeps it picked; an id that is no longer listed clears the pick.
void LANGamesPanel::OnServerToggle(const QString& gameId) {
    std::string id = gameId.toStdString();
    _selectedGame = _games.contains(id) ? id : std::string();
    _expiredPick.reset();
    Q_EMIT SelectionChanged();
    Q_EMIT GamesChanged();
    // connectEnabled depends on the pick but is notified through this signal.
    Q_EMIT FieldsChanged();
}

// The live record comes first, so a picked game that advertises again after expiring shows its
// fresh details.
const GameHostInformation* LANGamesPanel::Picked() const {
    if (const GameHostInformation* game = Find(_selectedGame))
        return game;
    return _expiredPick && _expiredPick->Id == _selectedGame ? &*_expiredPick : nullptr;
}

QString LANGamesPanel::HostInfoName() const {
    const GameHostInformation* game = Picked();
    return game ? QString::fromStdString(Util::PlainName(game->Name)) : QString();
}

QStringList LANGamesPanel::HostAddresses() const {
    QStringList lines;
    if (const GameHostInformation* game = Picked())
        for (const Endpoint& endpoint : game->Endpoints)
            lines << QString::fromStdString(endpoint.Address) + ", port " + QString::number(endpoint.Port);
    return lines;
}

QString LANGamesPanel::HostVersion() const {
    const GameHostInformation* game = Picked();
    return game ? QString::fromStdString(game->Version) : QString();
}

void LANGamesPanel::OnPlayerNameChange(const QString& text) {
    _playerName = text;
    Q_EMIT FieldsChanged();
}

void LANGamesPanel::OnPasswordChange(const QString& text) {
    _password = text;
    Q_EMIT FieldsChanged();
}

void LANGamesPanel::OnSpectatorToggle(bool isOn) {
    _spectator = isOn;
    Q_EMIT FieldsChanged();
}

bool LANGamesPanel::ConnectEnabled() const {
    // At least three characters must remain after trimming: "Al " counts as 2 and is refused,
    // "Ann" passes. An expired pick still counts as picked.
    return !_selectedGame.empty() && _playerName.trimmed().size() > 2;
}

void LANGamesPanel::OnConnectButton() {
    if (!ConnectEnabled())
        return;
    StopSearch();
    AppManager* app = AppManager::Instance();
    if (!app)
        return;
    NetworkGuestOptions& options = app->GetOptions().NetworkGuestOptions;
    options.Password = _password.trimmed().toStdString();
    options.PlayerName = _playerName.trimmed().toStdString();
    options.Spectator = _spectator;
    // Uses Find, not Picked, so the kept details of an expired game are not handed over. The
    // record is stored before the fade, ready for the join screen.
    if (const GameHostInformation* game = Find(_selectedGame))
        app->LanHostSelection = *game;
    app->SaveOptions();
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(GameScreen::Id::JoinDirectGame);
}

void LANGamesPanel::OnBackButton() {
    StopSearch();
}

// May be called repeatedly. The listener goes even when no search is marked as running, while the
// shared discovery and its log are touched only if this panel started a search.
void LANGamesPanel::StopSearch() {
    _listener.Disconnect();
    if (!_searching)
        return;
    _searching = false;
    if (LanDiscovery* discovery = Discovery()) {
        discovery->StopDiscovery();
        discovery->Log.Sink = nullptr;
    }
}

} // namespace zelk
