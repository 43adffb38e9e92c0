// The TCP guest of LAN and direct games: it connects to a host, runs the guest side of the
// handshake, then writes framed messages to the host and hands received ones to the main flow.
//
// As on the host, socket signals only read, take whole records out and queue what happened; `Update`
// (once a frame) raises the events and runs the keep-alive checks. Exactly one outcome is reported
// for each connection that was not cancelled: `OnConnectFailed` before the handshake ended (a silent
// host is "TimedOut"), `OnAuthenticationFailed` for a refused or unreadable answer (the connection is
// already closed when it is raised), `OnDisconnected` for an authenticated connection that ended,
// whatever ended it. `Disconnect` always closes, whatever the state, and reports nothing: events of
// the cancelled connection still queued are dropped with it.
//
// `ConnectToHost` takes an address text or a host name; a name is looked up asynchronously and an
// unknown one fails with "HostNotFound".
#pragma once

#include "base/signal.h"
#include "net/direct_protocol.h"
#include "net/net_log.h"
#include "session/frames.h"

#include <QObject>

#include <deque>
#include <memory>
#include <span>
#include <string>

class QTcpSocket;

namespace zelk {

class InetDirectClient : public QObject {
    Q_OBJECT

public:
    enum class ClientStatus { Connecting = 0, Connected = 1, Authenticated = 2, Disconnected = 3 };

    explicit InetDirectClient(QObject* parent = nullptr);
    ~InetDirectClient() override;

    static InetDirectClient* Instance();

    double KeepAliveTimeout = 5;
    double KeepAliveExpire = 20;
    NetLogger Log;

    // Starts a connection; a live one makes this fail with "BadState" and stays as it was.
    void ConnectToHost(const std::string& address, int port, const std::string& playerName);
    // Frames and writes one message; nothing unless the connection is live and authenticated.
    void SendMessage(const NetMessage& message);
    void SendBytes(std::span<const std::uint8_t> bytes);
    // Closes the connection in any state; reports nothing.
    void Disconnect();

    ClientStatus Status() const { return _status; }
    bool IsLive() const { return _socket != nullptr && _status != ClientStatus::Disconnected; }

    // Once a frame, with the frame time in seconds.
    void Update(double frameTime);

    Signal<const NetMessage&> OnReceiveFromServer;
    // "BadState", "TimedOut", "ConnectionRefused", "HostUnreachable", "HostNotFound",
    // "NetworkUnreachable" or "Other".
    Signal<const std::string&> OnConnectFailed;
    // "invalid_protocol", "server_full" (the host's reasons) or "invalid_host" (an unreadable answer).
    Signal<const std::string&> OnAuthenticationFailed;
    Signal<> OnAuthenticated;
    Signal<> OnDisconnected;

private:
    enum class EventKind { ConnectFailed, AuthenticationFailed, Authenticated, Disconnected, Received };
    struct Event {
        EventKind Kind;
        int Connection; // which connection it belongs to
        std::string Reason;
        NetMessage Message;
    };

    void OnConnected();
    void OnReadyRead();
    void OnSocketEnded(bool withError);
    // False once the connection has ended.
    bool TakeReply();
    bool TakeFrames();
    // Closes the socket and marks the connection ended; the caller queues the report.
    void Drop();
    void Queue(EventKind kind, std::string reason = {}, NetMessage message = {});
    std::string FailureReason() const;
    void Write(std::span<const std::uint8_t> bytes);

    QTcpSocket* _socket = nullptr;
    std::unique_ptr<FrameReader> _collector;
    ClientStatus _status = ClientStatus::Disconnected;
    int _connection = 0;
    std::string _playerName;
    std::deque<Event> _events;
    double _lastSend = 0;
    double _lastReceive = 0;
    double _lastUpdateTime = 0;
};

} // namespace zelk
