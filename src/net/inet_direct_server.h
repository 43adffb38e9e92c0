// The TCP host of LAN and direct games: it listens, runs the handshake with every guest, keeps one
// connection per accepted guest under a client id, writes framed messages and hands received ones
// to the main flow.
//
// Qt's sockets do the asynchronous work; their signals only read bytes, take whole records out and
// queue what happened. `Update` (once a frame) raises the queued events in order (a guest's
// connection, its messages, its end) and runs the keep-alive checks, so every event reaches its
// subscribers on the main thread, from `Update` only. Every connection that was reported connected
// is reported disconnected exactly once, whatever ended it, and leaves the table then; only
// `StopHost(true)` (booting) ends connections without a report.
//
// Admission: the handshake carries no password; the lobby checks the game password inside `Join`
// and then calls `AdmitClient` with the seat it gave (-1 for a spectator). Broadcasts reach admitted
// guests only, `GameStarting` closes every connection that was not admitted, and after it messages
// from connections without a seat are dropped, so a guest that never gave the password neither sees
// the game nor moves in it.
//
// One listener serves IPv4 and IPv6 when the system allows (the dual-stack any-address); a port that
// another program holds makes `StartHost` fail.
#pragma once

#include "base/signal.h"
#include "net/direct_protocol.h"
#include "net/net_log.h"
#include "session/frames.h"

#include <QHostAddress>
#include <QObject>

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace zelk {

class InetDirectServer : public QObject {
    Q_OBJECT

public:
    enum class ClientStatus { Connected = 0, Authenticated = 1, Disconnected = 2 };

    explicit InetDirectServer(QObject* parent = nullptr);
    ~InetDirectServer() override;

    static InetDirectServer* Instance();

    // Seconds: send a keep-alive after this long without a write; close after this long without a read.
    double KeepAliveTimeout = 5;
    double KeepAliveExpire = 20;
    // Where the listener binds; the default takes connections on every interface and both families.
    QHostAddress ListenAddress = QHostAddress::Any;
    NetLogger Log;

    // Opens the listener; `numPlayers` limits authenticated guests (0 or less: no limit). Port 0
    // takes a free port, which `Port` then gives. False, with `LastError`, when nothing listens.
    bool StartHost(int port, int numPlayers);
    // Closes the listener; with `bootPlayers` also every connection, unreported.
    void StopHost(bool bootPlayers);
    // The hand-over to play: the listener closes and every connection not admitted is closed.
    void GameStarting();
    void BootAllConnections();

    int Port() const { return _port; }
    bool IsListening() const;
    const std::string& LastError() const { return _lastError; }
    // One endpoint for each address of this device, with `Port`.
    std::vector<ServiceEndpoint> GetReceiverEndpoints() const;

    // Marks an authenticated guest as let in by the lobby, with its seat or -1 for a spectator. False
    // when there is no such guest or the seat is outside 0 to 4.
    bool AdmitClient(const std::string& clientId, int seat);
    bool IsAdmitted(const std::string& clientId) const;
    // The seat given at admission; none for a spectator or an unknown guest.
    std::optional<int> SeatOfClient(const std::string& clientId) const;
    std::vector<std::string> AuthenticatedClients() const;
    std::optional<ClientStatus> StatusOfClient(const std::string& clientId) const;

    // To one authenticated guest, admitted or not (join answers and refusals go this way).
    void SendMessageToClient(const std::string& clientId, const NetMessage& message);
    // Bytes already framed, to one authenticated guest.
    void SendBytesToClient(const std::string& clientId, std::span<const std::uint8_t> bytes);
    // Framed once, to every admitted guest (but one).
    void SendMessageToAllClients(const NetMessage& message);
    void SendMessageToAllClientsExcept(const NetMessage& message, const std::string& exceptClientId);
    // Closes one guest's connection, at once or once its queued writes are out; reported in a later
    // `Update` like every other end.
    void CloseClientSession(const std::string& clientId, bool immediate);

    // Once a frame, with the frame time in seconds.
    void Update(double frameTime);

    // (client id, player name): a guest was accepted and the accepting reply has gone out.
    Signal<const std::string&, const std::string&> OnInetPlayerConnected;
    // (client id, extras, always ""): an accepted guest's connection ended.
    Signal<const std::string&, const std::string&> OnInetPlayerDisconnected;
    // (client id, message): a received message that is not a keep-alive.
    Signal<const std::string&, const NetMessage&> OnReceiveFromClient;

private:
    struct ClientState;
    enum class EventKind { Connected, Disconnected, Received };
    struct Event {
        EventKind Kind;
        std::string ClientId;
        std::string Name;
        NetMessage Message;
    };

    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);
    void OnBytesWritten(QTcpSocket* socket, qint64 bytes);
    void OnSocketEnded(QTcpSocket* socket);
    // False once the connection has ended.
    bool TakeHandshake(ClientState& state);
    bool TakeFrames(ClientState& state);
    void Refuse(ClientState& state, const std::string& reason);
    void SendBytes(ClientState& state, std::span<const std::uint8_t> bytes);
    // Ends a connection: reports it when it was reported connected, closes the socket, forgets it.
    void EndConnection(ClientState& state);
    void Forget(ClientState& state);
    ClientState* Find(QTcpSocket* socket) const;
    ClientState* Find(const std::string& clientId) const;
    int AuthenticatedCount() const;

    QTcpServer* _listener = nullptr;
    int _port = 0;
    int _maxPlayers = 0;
    bool _gameStarted = false;
    std::string _lastError;
    std::vector<std::unique_ptr<ClientState>> _clients; // in order of acceptance
    std::deque<Event> _events;
    double _lastUpdateTime = 0;
};

} // namespace zelk
