/*
 * Runs two search panels over one shared InternetDiscovery: one keeps a filtered list of games
 * whose rows age out, the other follows a single code. Showing a panel runs its Setup, which
 * subscribes to the service's answers. An answer passes through ReportOf into
 * OnlineGameList::Absorb, and the change signals then make QML read the rows again. Connecting
 * ends the search, writes the pick into the app's LanHostSelection and guest options, and changes
 * the screen last.
 */
#include "ui/lobby/online_games_panels.h"

#include "app/app_manager.h"
#include "app/screen_wrangler.h"
#include "model/static_data.h"
#include "net/game_server.h"
#include "net/online_services.h"
#include "platform/game_clock.h"
#include "text/game_log.h"
#include "ui/lobby/direct_host_screen.h"
#include "ui/lobby/lan_games_panel.h"
#include "ui/lobby/lobby_rules.h"
#include "ui/lobby/lobby_seats.h"
#include "ui/screens/setup/menu_text.h"

#include <QtCore/QVariantMap>

#include <algorithm>

namespace zelk {

namespace {

// The guest options must be filled in before this call, because they are saved here ahead of the
// fade. A missing app or wrangler skips just its own step.
void JoinOnline() {
    if (AppManager* app = AppManager::Instance())
        app->SaveOptions();
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(GameScreen::Id::JoinOnlineGame);
}

// Points into the app's own options, so a write through it is what JoinOnline saves. Null when
// there is no app.
NetworkGuestOptions* GuestOptions() {
    AppManager* app = AppManager::Instance();
    return app ? &app->GetOptions().NetworkGuestOptions : nullptr;
}

// A game of a search answer as the lists keep it; nothing in it is trusted as an index.
GameHostInformation ReportOf(const InternetAdvertiseMessage& game) {
    GameHostInformation report;
    report.Id = game.game_id;
    const zelk::BookDeck* book = StaticData::Get().FindBook(static_cast<BookId>(game.book));
    report.Book = book && book->Enabled ? static_cast<BookId>(game.book) : BookId::Undefined;
    report.NumberOfPlayers = std::clamp(game.num_players, 0, lobby::MaxSeats);
    // The upper bound is the seat count already clamped above, so the order matters: a report of 9
    // players in 7 seats becomes 5 of 5.
    report.CurrentPlayers = std::clamp(game.player_count, 0, report.NumberOfPlayers);
    // A value equal to its own clamp lies in 0 to 2. A 3 clamps to 2, differs, and falls back to
    // Wizard instead of the nearest setting. Table talk is tested the same way.
    report.Difficulty = std::clamp(game.difficulty, 0, 2) == game.difficulty
                            ? static_cast<Difficulty>(game.difficulty)
                            : Difficulty::Wizard;
    report.TableTalkMode = std::clamp(game.table_talk, 0, 2) == game.table_talk
                               ? static_cast<TableTalkMode>(game.table_talk)
                               : TableTalkMode::Normal;
    // Extra entries past MaxSeats are cut off. An invalid id keeps its place as Undefined, so the
    // characters after it do not move up.
    for (int id : game.characters) {
        if (report.Characters.size() >= static_cast<std::size_t>(lobby::MaxSeats))
            break;
        const auto character = static_cast<CharacterId>(id);
        report.Characters.push_back(LobbyRules::ValidCharacter(character) ? character
                                                                          : CharacterId::Undefined);
    }
    return report;
}

} // namespace

// ---- the list both panels keep ----

bool OnlineGameList::Absorb(const InternetAdvertiseMessage& game, double now) {
    GameHostInformation report = ReportOf(game);
    Endpoint from{game.game_address, game.game_port};
    auto found = _games.find(game.game_id);
    if (found != _games.end()) {
        // A known game keeps its place in _ids; only the stored report is merged with the new one,
        // its sender and its time.
        found->second.AbsorbReport(report, from, now);
        return false;
    }
    // ReportOf sets neither time nor endpoint, so a new game gets both here. Expire measures age
    // from ReceiveTime.
    report.ReceiveTime = now;
    report.Endpoints = {from};
    _games.emplace(game.game_id, std::move(report));
    // _ids holds the order of first arrival, which the map, sorted by id, cannot give. Both must
    // hold the same ids.
    _ids.push_back(game.game_id);
    return true;
}

// Works in two passes, since erasing from _ids while looping over it would invalidate the loop.
// The comparison is strict: with a limit of 50, a report exactly 50 seconds old stays.
std::vector<std::string> OnlineGameList::Expire(double now, double limit) {
    std::vector<std::string> expired;
    for (const std::string& id : _ids)
        if (now - _games[id].ReceiveTime > limit)
            expired.push_back(id);
    for (const std::string& id : expired) {
        _games.erase(id);
        std::erase(_ids, id);
    }
    return expired;
}

void OnlineGameList::Clear() {
    _games.clear();
    _ids.clear();
}

// The pointer leads into the map. It survives the adding of other games but not the Expire or
// Clear that removes its entry.
const GameHostInformation* OnlineGameList::Find(const std::string& id) const {
    auto found = _games.find(id);
    return found == _games.end() ? nullptr : &found->second;
}

// An unknown id gives an empty map.
QVariantMap OnlineGameList::Row(const std::string& id, bool selected) const {
    QVariantMap row;
    const GameHostInformation* game = Find(id);
    if (!game)
        return row;
    row["id"] = QString::fromStdString(id);
    // An online game goes by its code.
    row["name"] = QString::fromStdString(id);
    row["currentPlayers"] = game->CurrentPlayers;
    row["numberOfPlayers"] = game->NumberOfPlayers;
    row["difficulty"] = MenuLookup::Ui("Difficulty-" + EnumName(game->Difficulty));
    row["tableTalk"] = MenuLookup::Ui("TableTalkMode-" + EnumName(game->TableTalkMode));
    row["bookTitle"] = ToInt(game->Book) >= 0 ? MenuLookup::BookTitle(game->Book, false) : QString();
    QVariantList portraits;
    for (CharacterId character : game->Characters) {
        QVariantMap face;
        face["portrait"] = MenuLookup::SquarePortrait(character);
        face["name"] = MenuLookup::CharacterName(character);
        // A negative character number marks a seat whose character is still undecided.
        face["random"] = ToInt(character) < 0;
        portraits << face;
    }
    row["portraits"] = portraits;
    row["selected"] = selected;
    return row;
}

// Gives one line per known endpoint, and an empty list for an id not in the list, which covers the
// case of no selection.
QStringList OnlineGameList::Addresses(const std::string& id) const {
    QStringList lines;
    if (const GameHostInformation* game = Find(id))
        for (const Endpoint& endpoint : game->Endpoints)
            lines << QString::fromStdString(endpoint.Address) + ", port " + QString::number(endpoint.Port);
    return lines;
}

// ---- public games ----

PublicGamesPanel::PublicGamesPanel(QObject* parent) : QObject(parent) {}

// The subscription and the service's search must not outlive the panel, whose pointer the callback
// holds.
PublicGamesPanel::~PublicGamesPanel() {
    StopSearch();
}

InternetDiscovery* PublicGamesPanel::Discovery() const {
    return InternetDiscovery::Instance();
}

// Setting the same value again does nothing, so a repeated true neither resets the filters nor
// restarts the search.
void PublicGamesPanel::SetShown(bool shown) {
    if (_shown == shown)
        return;
    _shown = shown;
    if (shown)
        Setup();
    else
        StopSearch();
    Q_EMIT ShownChanged();
}

// Resets the filters to 2 to 5 players and no chosen books on each showing. Rows and selection
// from an earlier showing stay; old rows leave through Expire.
void PublicGamesPanel::Setup() {
    _minPlayers = 2;
    _maxPlayers = 5;
    _books.clear();
    if (AppManager* app = AppManager::Instance()) {
        app->LanHostSelection.reset();
        _spectator = app->GetOptions().NetworkGuestOptions.Spectator;
    }
    // The listener is connected before the search starts, so an early answer is not missed.
    // Without a service or network the panel still opens, but _searching stays false and filter
    // changes send nothing.
    if (InternetDiscovery* discovery = Discovery(); discovery && NetworkReachable()) {
        _listener = discovery->OnServerInformation.Connect(
            [this](const std::vector<InternetAdvertiseMessage>& games) {
                OnServerInformationReceived(games);
            });
        // Must be set before SearchGames, which does nothing while it is false.
        _searching = true;
        SearchGames();
    }
    // Drops the earlier tick connection first, so running Setup again does not leave two timers
    // calling Expire.
    disconnect(_tick);
    _tick = connect(&GameClock::Instance(), &GameClock::Ticked, this,
                    [this] { Expire(LANGamesPanel::RealTime()); });
    Q_EMIT FiltersChanged();
    Q_EMIT SelectionChanged();
}

void PublicGamesPanel::SearchGames() {
    if (InternetDiscovery* discovery = Discovery(); discovery && _searching)
        discovery->DiscoverServers("", _books, _minPlayers, _maxPlayers);
}

// Can run repeatedly, as connecting, going back, hiding and destruction all lead here. The flag
// keeps it from stopping a search on the shared service that this panel did not start.
void PublicGamesPanel::StopSearch() {
    disconnect(_tick);
    _listener.Disconnect();
    if (_searching)
        if (InternetDiscovery* discovery = Discovery())
            discovery->StopDiscovery();
    _searching = false;
}

// The whole answer shares one time stamp, and games without an id are skipped. An empty answer
// removes nothing; rows leave only by age. SelectionChanged is sent too because a merged report
// can change the picked game's addresses.
void PublicGamesPanel::OnServerInformationReceived(const std::vector<InternetAdvertiseMessage>& games) {
    const double now = LANGamesPanel::RealTime();
    for (const InternetAdvertiseMessage& game : games)
        if (!game.game_id.empty())
            _list.Absorb(game, now);
    Q_EMIT GamesChanged();
    Q_EMIT SelectionChanged();
}

void PublicGamesPanel::Expire(double now) {
    // With an interval of 10 seconds the limit is 5 * 10 = 50: a row last reported at 100 is still
    // there at 150 and goes on the first tick after that.
    const double interval = Discovery() ? Discovery()->UpdateInterval : 10.0;
    // The selection stays with an expired game: a connect still hands over its code.
    if (!_list.Expire(now, ExpiryIntervals * interval).empty())
        Q_EMIT GamesChanged();
}

QVariantList PublicGamesPanel::Games() const {
    QVariantList rows;
    for (const std::string& id : _list.Ids())
        rows << _list.Row(id, id == _selectedGame);
    return rows;
}

QVariantList PublicGamesPanel::Books() const {
    QVariantList books;
    const StaticData& data = StaticData::Get();
    // The id is the deck's index in the table, not its place in this list: if deck 1 is disabled,
    // the ids run 0, 2. OnBookSelectionToggled expects that number back.
    for (int b = 0; b < static_cast<int>(data.BookDecks.size()); ++b) {
        const zelk::BookDeck& deck = data.BookDecks[static_cast<std::size_t>(b)];
        if (!deck.Enabled)
            continue;
        QVariantMap book;
        book["id"] = b;
        book["title"] = MenuLookup::BookTitle(static_cast<BookId>(b), false);
        book["on"] = std::find(_books.begin(), _books.end(), b) != _books.end();
        books << book;
    }
    return books;
}

void PublicGamesPanel::OnBookSelectionToggled(int bookId, bool isOn) {
    const zelk::BookDeck* deck = StaticData::Get().FindBook(static_cast<BookId>(bookId));
    if (!deck || !deck->Enabled)
        return;
    // Removing before adding keeps the ids unique: switching 2 on when 1 and 2 are chosen still
    // leaves 1, 2.
    std::erase(_books, bookId);
    if (isOn)
        _books.push_back(bookId);
    // The books are searched in the order of the filter list.
    std::sort(_books.begin(), _books.end());
    Q_EMIT FiltersChanged();
    SearchGames();
}

void PublicGamesPanel::OnMinPlayersChanged(int value) {
    _minPlayers = value;
    Q_EMIT FiltersChanged();
    SearchGames();
}

void PublicGamesPanel::OnMaxPlayersChanged(int value) {
    _maxPlayers = value;
    Q_EMIT FiltersChanged();
    SearchGames();
}

void PublicGamesPanel::OnSelectedServerChanged(const QString& gameId) {
    const std::string id = gameId.toStdString();
    // Picking the selected game again clears the selection, and so does an id that is no longer
    // listed.
    _selectedGame = _list.Find(id) && id != _selectedGame ? id : std::string();
    Q_EMIT SelectionChanged();
    // The rows carry their own selected flag, so they have to be read again too.
    Q_EMIT GamesChanged();
}

void PublicGamesPanel::OnSpectatorToggle(bool isOn) {
    _spectator = isOn;
    Q_EMIT SelectionChanged();
}

void PublicGamesPanel::OnConnectButton() {
    if (_selectedGame.empty())
        return;
    NetworkGuestOptions* options = GuestOptions();
    StopSearch();
    if (AppManager* app = AppManager::Instance()) {
        // An expired pick has no entry here: LanHostSelection is then left as it was, and only the
        // id travels on through the options.
        const GameHostInformation* game = _list.Find(_selectedGame);
        if (game)
            app->LanHostSelection = *game;
    }
    if (options) {
        // A public game has no password to give.
        options->Password = std::string();
        options->GameId = _selectedGame;
        options->Spectator = _spectator;
    }
    JoinOnline();
}

void PublicGamesPanel::OnBackButton() {
    StopSearch();
}

// ---- one private game ----

PrivateGamePanel::PrivateGamePanel(QObject* parent) : QObject(parent) {}

PrivateGamePanel::~PrivateGamePanel() {
    EndSearch();
}

InternetDiscovery* PrivateGamePanel::Discovery() const {
    return InternetDiscovery::Instance();
}

// Showing only subscribes and fills the fields; no search runs until OnSearch. Hiding keeps the
// typed code and the game found.
void PrivateGamePanel::SetShown(bool shown) {
    if (_shown == shown)
        return;
    _shown = shown;
    if (shown) {
        Setup();
    } else {
        _listener.Disconnect();
        EndSearch();
    }
    Q_EMIT ShownChanged();
}

void PrivateGamePanel::Setup() {
    // A subscription that is still connected is kept, so answers are not handled twice.
    if (InternetDiscovery* discovery = Discovery(); discovery && !_listener.Connected())
        _listener = discovery->OnServerInformation.Connect(
            [this](const std::vector<InternetAdvertiseMessage>& games) {
                OnServerInformationReceived(games);
            });
    if (AppManager* app = AppManager::Instance()) {
        app->LanHostSelection.reset();
        const NetworkGuestOptions& options = app->GetOptions().NetworkGuestOptions;
        _password = QString::fromStdString(options.Password.Value);
        _playerName = QString::fromStdString(options.PlayerName);
        _spectator = options.Spectator;
        // Only an empty code is filled from the options, so one typed earlier survives hiding and
        // showing. Name, password and spectator choice are reloaded each time.
        if (_gameIdText.isEmpty())
            _gameIdText = QString::fromStdString(options.GameId);
    }
    Q_EMIT FieldsChanged();
}

// The text is frozen during a search, so SearchedId keeps matching the code that was sent out.
void PrivateGamePanel::OnSearchValueChange(const QString& text) {
    if (_isDiscovering)
        return;
    _gameIdText = text;
    Q_EMIT FieldsChanged();
}

// Returns early when no search of this panel runs, which leaves the shared service alone. The flag
// falls before StopDiscovery, so an answer delivered during the stop is ignored.
void PrivateGamePanel::EndSearch() {
    if (!_isDiscovering)
        return;
    _isDiscovering = false;
    if (InternetDiscovery* discovery = Discovery())
        discovery->StopDiscovery();
    Q_EMIT FieldsChanged();
}

// One button starts and ends the search. The running case comes first because SearchEnabled is
// false during a search.
void PrivateGamePanel::OnSearch() {
    if (_isDiscovering) {
        EndSearch();
        return;
    }
    if (!SearchEnabled())
        return;
    InternetDiscovery* discovery = Discovery();
    if (!discovery)
        return;
    // Raised before the request goes out, since answers are dropped while it is false.
    _isDiscovering = true;
    discovery->DiscoverServers(SearchedId(), std::nullopt, 0, 0);
    Q_EMIT FieldsChanged();
}

void PrivateGamePanel::OnServerInformationReceived(const std::vector<InternetAdvertiseMessage>& games) {
    // Both panels listen to the same signal, so an answer can come while this panel is not
    // searching.
    if (!_isDiscovering)
        return;
    // An empty answer withdraws the game shown, which also disables connecting.
    if (games.empty()) {
        _gameInfo.reset();
        _list.Clear();
        Q_EMIT GameChanged();
        return;
    }
    const double now = LANGamesPanel::RealTime();
    for (const InternetAdvertiseMessage& game : games) {
        if (game.game_id.empty())
            continue;
        // The list holds one game at a time. Reports with the same id merge; another id replaces
        // what was there, so an answer with A and then B ends up showing B.
        if (!_gameInfo || *_gameInfo != game.game_id) {
            _list.Clear();
            _gameInfo = game.game_id;
        }
        _list.Absorb(game, now);
    }
    Q_EMIT GameChanged();
}

QVariantMap PrivateGamePanel::Game() const {
    return _gameInfo ? _list.Row(*_gameInfo, true) : QVariantMap();
}

QStringList PrivateGamePanel::HostAddresses() const {
    return _gameInfo ? _list.Addresses(*_gameInfo) : QStringList();
}

void PrivateGamePanel::OnPlayerNameChange(const QString& text) {
    _playerName = text;
    Q_EMIT FieldsChanged();
}

void PrivateGamePanel::OnPasswordChange(const QString& text) {
    _password = text;
    Q_EMIT FieldsChanged();
}

void PrivateGamePanel::OnSpectatorToggle(bool isOn) {
    _spectator = isOn;
    Q_EMIT FieldsChanged();
}

// Needs a game that was found; a typed code alone is not enough. The search ends before the
// options are written and the screen changes.
void PrivateGamePanel::OnConnectButton() {
    if (!ConnectEnabled())
        return;
    _listener.Disconnect();
    EndSearch();
    if (AppManager* app = AppManager::Instance(); app && _gameInfo)
        if (const GameHostInformation* game = _list.Find(*_gameInfo))
            app->LanHostSelection = *game;
    if (NetworkGuestOptions* options = GuestOptions()) {
        // Outer blanks are cut here and not while typing, so the fields keep showing what was
        // entered.
        options->Password = _password.trimmed().toStdString();
        options->PlayerName = _playerName.trimmed().toStdString();
        options->Spectator = _spectator;
        options->GameId = SearchedId();
    }
    JoinOnline();
}

// Searching goes first: with a full code and no search running, Return searches even if a game is
// shown. It connects when a search is running and has found a game.
void PrivateGamePanel::OnReturnKey() {
    if (SearchEnabled())
        OnSearch();
    else if (ConnectEnabled())
        OnConnectButton();
}

// Drops the subscription as well as the search; Setup makes a new one at the next showing.
void PrivateGamePanel::OnBackButton() {
    _listener.Disconnect();
    EndSearch();
}

} // namespace zelk
