#include "relay.h"

#include "base/log.h"
#include "flow/messages.h"

#include <QDateTime>
#include <QNetworkRequest>
#include <QUuid>

#include <sodium.h>

#include <algorithm>

namespace zelk {

namespace {

constexpr int MaxSeats = 5;
constexpr int FirstSpectatorIndex = 5;
constexpr int MaxSpectators = 16;
constexpr qint64 HelloTimeoutMs = 10000;
// The client pings after five idle seconds, so a minute of silence is a dead link.
constexpr qint64 SilenceTimeoutMs = 60000;
constexpr qsizetype MaxNameLength = 64;
constexpr qsizetype MaxPasswordLength = 256;

qint64 NowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

bool SameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// What nobody but the service itself may say on the relay.
bool ServiceOnly(MessageId id) {
    switch (id) {
    case MessageId::PlayerDisconnected:
    case MessageId::JoinSuccess:
    case MessageId::PlayerJoinedGame:
    case MessageId::PlayerCanceledJoin:
    case MessageId::GameCanceled:
    case MessageId::SpectatorJoinSuccess:
    case MessageId::SpectatorJoinedGame:
    case MessageId::SpectatorLeftGame:
    case MessageId::JoinFailed:
    case MessageId::GameCreated:
    case MessageId::ServerVersion:
    // the direct link's own housekeeping has no meaning here
    case MessageId::Acknowledged:
    case MessageId::CancelJoin:
    case MessageId::ClientVersion: return true;
    default: return false;
    }
}

// What only the host of a game may say.
bool HostOnly(MessageId id) {
    switch (id) {
    case MessageId::StartGame:
    case MessageId::GameState:
    case MessageId::PlayerSelectedCharacter:
    case MessageId::PlayerSelectedCharacterVariants:
    case MessageId::GameAdvertisement: return true;
    default: return false;
    }
}

std::string CookieValue(const QByteArray& header, const QByteArray& name) {
    for (const QByteArray& piece : header.split(';')) {
        const QByteArray pair = piece.trimmed();
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0 && pair.left(equals).trimmed() == name)
            return pair.mid(equals + 1).trimmed().toStdString();
    }
    return {};
}

bool SaneText(const std::string& text, qsizetype limit) {
    return static_cast<qsizetype>(text.size()) <= limit && std::none_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20;
           });
}

} // namespace

struct Relay::Game {
    std::string Id;
    std::string HostId;
    zelk::CreateGame Request;
    std::array<std::optional<Seat>, MaxSeats> Seats;
    std::map<int, Seat> Spectators;
    bool Started = false;
    GameAdvertisement Advertisement;

    bool Listed() const { return Request.PlayerName.empty() && Request.Password.empty(); }
    int TakenSeats() const {
        return static_cast<int>(
            std::count_if(Seats.begin(), Seats.end(), [](const auto& s) { return s.has_value(); }));
    }
};

struct Relay::Client {
    std::string Id;
    QWebSocket* Socket = nullptr;
    FrameReader Reader;
    ServerSession Session;
    bool Welcomed = false;
    bool Closing = false;
    qint64 Opened = 0;
    qint64 LastHeard = 0;
    std::string GameId;
    int Seat = -1; // the seat, or the spectator index from 5
    bool Spectator = false;
};

Relay::Relay(AccountStore& store, QString publicHost, int publicPort, QObject* parent)
    : QObject(parent), _store(store), _publicHost(std::move(publicHost)), _publicPort(publicPort) {
    _sweep.setInterval(5000);
    connect(&_sweep, &QTimer::timeout, this, &Relay::Sweep);
    _sweep.start();
}

Relay::~Relay() {
    for (auto& [id, client] : _clients) {
        client->Socket->disconnect(this);
        client->Socket->abort();
        delete client->Socket;
    }
}

void Relay::Admit(std::unique_ptr<QWebSocket> owned) {
    QWebSocket* socket = owned.release();
    // A message never needs to be larger than the largest frame and a little.
    constexpr quint64 MaxMessage = 2 * (quint64{MaxFrameBody} + 4);
    socket->setMaxAllowedIncomingMessageSize(MaxMessage);
    socket->setMaxAllowedIncomingFrameSize(MaxMessage);
    auto client = std::make_unique<Client>();
    client->Id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    client->Socket = socket;
    client->Opened = client->LastHeard = NowMs();
    const std::string id = client->Id;

    const QNetworkRequest request = socket->request();
    const std::string path = socket->requestUrl().path().toStdString();
    const std::string cookie = CookieValue(request.rawHeader("Cookie"), "zelk_session");
    std::optional<ServerSession> session =
        cookie.empty() ? std::nullopt : _store.FindSession(QString::fromStdString(cookie));

    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, id](const QByteArray& bytes) { Receive(id, bytes); });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, id](const QString& text) { Receive(id, text.toUtf8()); });
    connect(socket, &QWebSocket::disconnected, this, [this, id] {
        auto found = _clients.find(id);
        if (found == _clients.end())
            return;
        Leave(*found->second);
        found->second->Socket->deleteLater();
        _clients.erase(found);
    });
    Client& admitted = *client;
    _clients[id] = std::move(client);

    if (path != "/game") {
        Log::Info("Relay link to {0} refused", path);
        Close(admitted, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("unknown path"));
        return;
    }
    if (!session) {
        Log::Info("Relay link without a valid session refused");
        Close(admitted, QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("no session"));
        return;
    }
    admitted.Session = *session;
}

void Relay::Receive(const std::string& clientId, const QByteArray& bytes) {
    Client* client = Find(clientId);
    if (!client || client->Closing)
        return;
    client->LastHeard = NowMs();
    std::vector<Envelope> envelopes = client->Reader.Add(bytes);
    for (const Envelope& envelope : envelopes) {
        Handle(*client, envelope);
        client = Find(clientId); // a handler may have closed the link
        if (!client || client->Closing)
            return;
    }
    if (client->Reader.Failed()) {
        Log::Info("Relay link {0}: {1}", clientId, client->Reader.Failure());
        Close(*client, QWebSocketProtocol::CloseCodeWrongDatatype, QStringLiteral("malformed frame"));
    }
}

void Relay::Handle(Client& client, const Envelope& envelope) {
    if (!client.Welcomed) {
        if (envelope.I == "HELLO" && envelope.P.size() > 5 && envelope.P.starts_with("ZELK:")) {
            client.Welcomed = true;
            Send(client, {"WELCOME", "", std::string("ZELK:") + ZELK_VERSION});
        } else {
            Send(client, {envelope.I == "HELLO" ? "BADVERSION" : "BADHANDSHAKE", "", ""});
            Close(client, QWebSocketProtocol::CloseCodeProtocolError, QStringLiteral("handshake"));
        }
        return;
    }
    if (envelope.I == "Ping") {
        Send(client, {"Pong", "", envelope.P});
        return;
    }
    Game* game = nullptr;
    if (!client.GameId.empty()) {
        auto found = _games.find(client.GameId);
        game = found == _games.end() ? nullptr : found->second.get();
    }
    if (envelope.I == "SendTo") {
        if (game && client.Id == game->HostId)
            HandleSendTo(client, *game, envelope);
        else if (game)
            Log::Info("Relay: dropped SendTo from a guest in game {0}", game->Id);
        else
            Refuse(client, "SendTo outside a game");
        return;
    }
    const MessageId id = MessageIdFromName(envelope.I);
    if (id == MessageId::Unspecified) {
        Refuse(client, "unknown message name");
        return;
    }
    std::unique_ptr<IPayload> payload = NetMessageFactory::UnpackMessage(id, envelope.P);
    if (!payload) {
        Refuse(client, "unreadable " + envelope.I);
        return;
    }
    if (!game) {
        if (id == MessageId::CreateGame)
            HandleCreate(client, static_cast<const CreateGame&>(*payload));
        else if (id == MessageId::Join)
            HandleJoin(client, static_cast<const Join&>(*payload));
        else
            Refuse(client, envelope.I + " outside a game");
        return;
    }
    const bool isHost = client.Id == game->HostId;
    if (client.Spectator || ServiceOnly(id) || id == MessageId::CreateGame || id == MessageId::Join ||
        (HostOnly(id) && !isHost)) {
        Log::Info("Relay: dropped {0} from {1} in game {2}", envelope.I,
                  client.Spectator ? "a spectator" : "a guest", game->Id);
        return;
    }
    if (id == MessageId::GameAdvertisement) {
        game->Advertisement = static_cast<const GameAdvertisement&>(*payload);
        return; // for the listing only
    }
    if (id == MessageId::StartGame) {
        game->Started = true;
        Log::Info("Game {0} started with {1} players", game->Id, game->TakenSeats());
    }
    Envelope forward{envelope.I, client.Id, envelope.P};
    if (!isHost) {
        payload->SetPlayerIdx(client.Seat);
        forward.P = payload->ToJson();
    }
    ToOthers(*game, client.Id, forward);
}

void Relay::HandleSendTo(Client& client, Game& game, const Envelope& envelope) {
    const std::vector<std::string> members = Members(game);
    Client* target =
        envelope.C != client.Id && std::find(members.begin(), members.end(), envelope.C) != members.end()
            ? Find(envelope.C)
            : nullptr;
    if (!target) {
        Log::Info("Relay: SendTo a client outside game {0} dropped", game.Id);
        return;
    }
    std::optional<Envelope> inner = Envelope::FromJson(envelope.P);
    const MessageId id = inner ? MessageIdFromName(inner->I) : MessageId::Unspecified;
    if (id == MessageId::Unspecified || ServiceOnly(id) || id == MessageId::CreateGame ||
        id == MessageId::Join || id == MessageId::GameAdvertisement ||
        !NetMessageFactory::UnpackMessage(id, inner->P)) {
        Refuse(client, "unreadable SendTo");
        return;
    }
    Send(*target, {inner->I, client.Id, inner->P});
}

void Relay::HandleCreate(Client& client, const CreateGame& request) {
    if (request.NumberOfPlayers < 1 || request.NumberOfPlayers > MaxSeats ||
        !SaneText(request.Name, MaxNameLength) || !SaneText(request.PlayerName, MaxNameLength) ||
        static_cast<qsizetype>(request.Password.size()) > MaxPasswordLength ||
        static_cast<qsizetype>(request.SpectatorPassword.size()) > MaxPasswordLength) {
        GameCanceled refusal;
        refusal.Reason = "bad_request";
        SendPayload(client, refusal, client.Id);
        return;
    }
    auto game = std::make_unique<Game>();
    game->Id = NewGameId();
    game->HostId = client.Id;
    game->Request = request;
    game->Seats[0] = Seat{client.Id, request.PlayerName, request.SerializedPermissions};
    game->Advertisement.Book = static_cast<BookId>(request.BookDeck);
    game->Advertisement.NumberOfPlayers = request.NumberOfPlayers;
    game->Advertisement.Difficulty = static_cast<Difficulty>(request.Difficulty);
    game->Advertisement.TableTalkMode = static_cast<TableTalkMode>(request.TableTalk);
    game->Advertisement.AllowsSpectators = request.AllowSpectators;
    client.GameId = game->Id;
    client.Seat = 0;
    client.Spectator = false;
    Log::Info("Game {0} created ({1}, {2} seats)", game->Id, game->Listed() ? "listed" : "private",
              request.NumberOfPlayers);
    GameCreated created;
    created.GameId = game->Id;
    created.SetPlayerIdx(0);
    _games[game->Id] = std::move(game);
    SendPayload(client, created, client.Id);
}

void Relay::HandleJoin(Client& client, const Join& request) {
    const std::string gameId = QString::fromStdString(request.GameId).trimmed().toUpper().toStdString();
    auto found = _games.find(gameId);
    auto refuse = [&](const char* reason) {
        JoinFailed failed;
        failed.Error = reason;
        SendPayload(client, failed, client.Id);
    };
    if (found == _games.end() || !SaneText(request.Name, MaxNameLength))
        return refuse(found == _games.end() ? "not_found" : "bad_request");
    Game& game = *found->second;
    if (game.Started)
        return refuse("game_started");

    if (request.Spectator) {
        if (!game.Request.AllowSpectators)
            return refuse("no_spectators");
        if (!SameSecret(request.Password, game.Request.SpectatorPassword))
            return refuse("bad_auth");
        int index = FirstSpectatorIndex;
        while (game.Spectators.contains(index))
            ++index;
        if (index >= FirstSpectatorIndex + MaxSpectators)
            return refuse("server_full");
        game.Spectators[index] = Seat{client.Id, request.Name, {}};
        client.GameId = game.Id;
        client.Seat = index;
        client.Spectator = true;
        SpectatorJoinSuccess success;
        success.SetPlayerIdx(index);
        SendPayload(client, success, client.Id);
    } else {
        if (!SameSecret(request.Password, game.Request.Password))
            return refuse("bad_auth");
        int seat = 1;
        while (seat < game.Request.NumberOfPlayers && game.Seats[static_cast<std::size_t>(seat)])
            ++seat;
        if (seat >= game.Request.NumberOfPlayers)
            return refuse("server_full");
        game.Seats[static_cast<std::size_t>(seat)] =
            Seat{client.Id, request.Name, request.SerializedPermissions};
        client.GameId = game.Id;
        client.Seat = seat;
        client.Spectator = false;
        JoinSuccess success;
        success.SetPlayerIdx(seat);
        SendPayload(client, success, client.Id);
    }
    Log::Info("Game {0}: {1} {2} joined", game.Id, client.Spectator ? "spectator" : "player", client.Seat);

    // The newcomer hears of every seat taken before it.
    for (int seat = 0; seat < MaxSeats; ++seat) {
        const auto& taken = game.Seats[static_cast<std::size_t>(seat)];
        if (!taken || taken->ClientId == client.Id)
            continue;
        PlayerJoinedGame joined;
        joined.Name = taken->Name;
        joined.SerializedPermissions = taken->Permissions;
        joined.SetPlayerIdx(seat);
        SendPayload(client, joined, taken->ClientId);
    }
    // And the others of the newcomer.
    if (client.Spectator) {
        SpectatorJoinedGame joined;
        joined.Name = request.Name;
        joined.SetPlayerIdx(client.Seat);
        ToOthers(game, client.Id, {std::string(MessageIdName(joined.Id())), client.Id, joined.ToJson()});
    } else {
        PlayerJoinedGame joined;
        joined.Name = request.Name;
        joined.SerializedPermissions = request.SerializedPermissions;
        joined.SetPlayerIdx(client.Seat);
        ToOthers(game, client.Id, {std::string(MessageIdName(joined.Id())), client.Id, joined.ToJson()});
    }
}

void Relay::Leave(Client& client) {
    auto found = client.GameId.empty() ? _games.end() : _games.find(client.GameId);
    client.GameId.clear();
    if (found == _games.end())
        return;
    Game& game = *found->second;
    if (client.Id == game.HostId) {
        Dissolve(game, "host_left", client.Id);
    } else if (client.Spectator) {
        SpectatorLeftGame left;
        left.Name = game.Spectators[client.Seat].Name;
        left.SetPlayerIdx(client.Seat);
        game.Spectators.erase(client.Seat);
        ToOthers(game, client.Id, {std::string(MessageIdName(left.Id())), client.Id, left.ToJson()});
    } else if (game.Started) {
        Dissolve(game, "player_left", client.Id);
    } else {
        game.Seats[static_cast<std::size_t>(client.Seat)].reset();
        PlayerCanceledJoin left;
        left.SetPlayerIdx(client.Seat);
        ToOthers(game, client.Id, {std::string(MessageIdName(left.Id())), client.Id, left.ToJson()});
        Log::Info("Game {0}: player {1} left the lobby", game.Id, client.Seat);
    }
    client.Seat = -1;
    client.Spectator = false;
}

void Relay::Dissolve(Game& game, const std::string& reason, const std::string& exceptId) {
    Log::Info("Game {0} canceled: {1}", game.Id, reason);
    GameCanceled canceled;
    canceled.Reason = reason;
    const Envelope envelope{std::string(MessageIdName(canceled.Id())), "", canceled.ToJson()};
    for (const std::string& member : Members(game)) {
        Client* client = Find(member);
        if (!client)
            continue;
        client->GameId.clear();
        client->Seat = -1;
        client->Spectator = false;
        if (member != exceptId)
            Send(*client, envelope);
    }
    const std::string id = game.Id;
    _games.erase(id);
}

void Relay::Close(Client& client, QWebSocketProtocol::CloseCode code, const QString& reason) {
    if (client.Closing)
        return;
    client.Closing = true;
    Leave(client);
    client.Socket->close(code, reason);
}

void Relay::Refuse(Client& client, const std::string& reason) {
    Log::Info("Relay link {0}: {1}", client.Id, reason);
    Error error;
    SendPayload(client, error, "");
}

void Relay::Sweep() {
    const qint64 now = NowMs();
    std::vector<std::string> stale;
    for (const auto& [id, client] : _clients)
        if (!client->Closing && ((!client->Welcomed && now - client->Opened > HelloTimeoutMs) ||
                                 now - client->LastHeard > SilenceTimeoutMs))
            stale.push_back(id);
    for (const std::string& id : stale)
        if (Client* client = Find(id))
            Close(*client, QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("timed out"));
}

void Relay::Send(Client& client, const Envelope& envelope) {
    if (!client.Closing)
        client.Socket->sendBinaryMessage(PackFrame(envelope));
}

void Relay::SendPayload(Client& client, const IPayload& payload, const std::string& from) {
    Send(client, {std::string(MessageIdName(payload.Id())), from, payload.ToJson()});
}

void Relay::ToOthers(Game& game, const std::string& exceptId, const Envelope& envelope) {
    for (const std::string& member : Members(game))
        if (member != exceptId)
            if (Client* client = Find(member))
                Send(*client, envelope);
}

std::vector<std::string> Relay::Members(const Game& game) const {
    std::vector<std::string> members;
    for (const auto& seat : game.Seats)
        if (seat)
            members.push_back(seat->ClientId);
    for (const auto& [index, spectator] : game.Spectators)
        members.push_back(spectator.ClientId);
    return members;
}

Relay::Client* Relay::Find(const std::string& clientId) {
    auto found = _clients.find(clientId);
    return found == _clients.end() ? nullptr : found->second.get();
}

std::string Relay::NewGameId() const {
    for (;;) {
        std::string id(6, 'A');
        for (char& c : id)
            c = static_cast<char>('A' + randombytes_uniform(26));
        if (!_games.contains(id))
            return id;
    }
}

nlohmann::ordered_json Relay::Search(const GameSearch& search) const {
    nlohmann::ordered_json games = nlohmann::ordered_json::array();
    const std::string wanted = QString::fromStdString(search.GameId).trimmed().toUpper().toStdString();
    for (const auto& [id, game] : _games) {
        if (game->Started)
            continue;
        const int seats = game->Request.NumberOfPlayers;
        if (!wanted.empty()) {
            if (id != wanted)
                continue;
        } else if (!game->Listed() ||
                   (!search.Books.empty() && std::find(search.Books.begin(), search.Books.end(),
                                                       game->Request.BookDeck) == search.Books.end()) ||
                   (search.MinPlayers > 0 && seats < search.MinPlayers) ||
                   (search.MaxPlayers > 0 && seats > search.MaxPlayers)) {
            continue;
        }
        nlohmann::ordered_json entry;
        entry["game_id"] = id;
        entry["book"] = game->Request.BookDeck;
        entry["num_players"] = seats;
        entry["player_count"] = game->TakenSeats();
        entry["table_talk"] = game->Request.TableTalk;
        entry["difficulty"] = game->Request.Difficulty;
        nlohmann::ordered_json characters = nlohmann::ordered_json::array();
        for (CharacterId character : game->Advertisement.CharacterIds)
            characters.push_back(static_cast<int>(character));
        entry["characters"] = characters;
        entry["game_port"] = _publicPort;
        entry["game_address"] = _publicHost.toStdString();
        games.push_back(std::move(entry));
    }
    return games;
}

} // namespace zelk
