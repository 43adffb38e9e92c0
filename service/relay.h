// The relay of online games: one WebSocket link per device, carrying envelopes in peer frames.
//
// A link is admitted only with the cookie of a live server session and must open with "HELLO"
// ("ZELK:" and the app version), answered by "WELCOME". The relay then keeps the games: a host
// creates one (`CreateGame`) and holds seat 0; a joiner (`Join`) gets the lowest free seat, a
// spectator the lowest free index from 5. The service answers the join itself (`JoinSuccess` or
// `SpectatorJoinSuccess`, then one `PlayerJoinedGame` for every other taken seat, the host's included)
// and announces the newcomer to the others; the host is never announced to itself.
//
// Every other payload is forwarded to the game's other devices in the order it arrived, never back
// to its sender. A guest's payload is stamped with the guest's real seat, so nobody can speak for
// another; the host's go out as the host wrote them, since the host speaks for seats in its answers
// (corrections, readiness of others). Spectators are heard by nobody, and what only the host may
// send (the game record, the start, accepted choices, the advertisement, "SendTo") or only the
// service (seats, joins, departures, cancellations) is dropped from anyone else.
//
// A guest who leaves the lobby frees its seat (`PlayerCanceledJoin`); the host leaving, or any player
// after the start, cancels the game for everybody (`GameCanceled`). A game is listed by the search
// only while it has not started and when its host gave neither a player name nor a password; a
// search by id finds private games too.
#pragma once

#include "account_store.h"
#include "frames.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

class IPayload;
class CreateGame;
class Join;

struct GameSearch {
    std::vector<int> Books;
    int MinPlayers = 0;
    int MaxPlayers = 0;
    std::string GameId;
};

class Relay : public QObject {
    Q_OBJECT
public:
    Relay(AccountStore& store, QString publicHost, int publicPort, QObject* parent = nullptr);
    ~Relay() override;

    // Takes a link that the HTTPS server upgraded.
    void Admit(std::unique_ptr<QWebSocket> socket);

    // The search answer's `games`.
    nlohmann::ordered_json Search(const GameSearch& search) const;

    int GameCount() const { return static_cast<int>(_games.size()); }

private:
    struct Seat {
        std::string ClientId;
        std::string Name;
        std::string Permissions;
    };
    struct Game;
    struct Client;

    void Receive(const std::string& clientId, const QByteArray& bytes);
    void Handle(Client& client, const Envelope& envelope);
    void HandleSendTo(Client& client, Game& game, const Envelope& envelope);
    void HandleCreate(Client& client, const CreateGame& request);
    void HandleJoin(Client& client, const Join& request);
    void Leave(Client& client);
    void Dissolve(Game& game, const std::string& reason, const std::string& exceptId);
    void Close(Client& client, QWebSocketProtocol::CloseCode code, const QString& reason);
    void Refuse(Client& client, const std::string& reason);
    void Sweep();

    void Send(Client& client, const Envelope& envelope);
    void SendPayload(Client& client, const IPayload& payload, const std::string& from);
    void ToOthers(Game& game, const std::string& exceptId, const Envelope& envelope);
    std::vector<std::string> Members(const Game& game) const;
    Client* Find(const std::string& clientId);
    std::string NewGameId() const;

    AccountStore& _store;
    QString _publicHost;
    int _publicPort;
    std::map<std::string, std::unique_ptr<Client>> _clients;
    std::map<std::string, std::unique_ptr<Game>> _games;
    QTimer _sweep;
};

} // namespace zelk
