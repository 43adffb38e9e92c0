// One WebSocket link to the game service's relay: envelopes in peer frames inside binary messages.
//
// Received bytes of every message are gathered in a 4096-byte collector and cut into frames by
// their own headers, so a frame may span messages and one message may hold several; the collector
// is fed only what fits, frames are taken out, and the rest follows. A frame that cannot be read
// closes the link with 1007, one that can never fit ends it too. An idle link pings every 5 s and
// is closed with 1002 "timed out" after 15 s of silence. "Pong" answers are dropped here. Besides,
// every link sends a WebSocket ping frame every 10 s.
//
// Qt's socket signals run on the main thread and only queue what happened; `Update` (once a frame,
// with the frame time) raises the events, envelopes first, then the connection reports. For every
// link opened, exactly one of `ConnectFailed` and (after `Connected`) `Disconnected` is raised,
// unless `Disconnect` ended it first, which reports nothing. A send that fails ends the link.
#pragma once

#include "base/signal.h"
#include "net/net_log.h"
#include "net/service_records.h"
#include "session/frames.h"

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <deque>
#include <map>
#include <memory>
#include <string>

class QWebSocket;

namespace zelk {

class WebSocketConnection : public QObject {
    Q_OBJECT

public:
    enum class ClientStatus { Connecting = 0, Connected = 1, Disconnected = 2 };
    static constexpr std::size_t CollectorSize = 4096;
    static constexpr double SessionExpireTime = 15;
    static constexpr double PingInterval = 5;
    // The WebSocket protocol's own ping, whatever the traffic.
    static constexpr double KeepAliveInterval = 10;

    explicit WebSocketConnection(const QSslConfiguration& ssl, QObject* parent = nullptr);
    ~WebSocketConnection() override;

    Signal<const GameServerMessage&> ReceiveMessageFromServer;
    Signal<const std::string&> ConnectFailed;
    Signal<> Connected;
    Signal<> Disconnected;
    NetLogger Log;

    // Keeps a cookie for the opening request of the link (at most ten are kept).
    void SetCookie(const std::string& uri, const std::string& name, const std::string& value,
                   const std::map<std::string, std::string>& attributes);
    // Opens the link; one in use makes this fail with "BadState" at once.
    void ConnectToHost(const std::string& url);
    // Frames and sends the envelope while the link is connected; otherwise drops it.
    void SendMessage(const GameServerMessage& message);
    // Closes the link normally; reports nothing.
    void Disconnect();
    void Shutdown();
    // Once a frame: raises what happened since the last call.
    void Update(double frameTime);

    bool InUse() const { return _socket != nullptr && _status != ClientStatus::Disconnected; }
    ClientStatus Status() const { return _status; }
    int CloseCode() const { return _closeCode; }

private:
    enum class Report { Connected, ConnectFailed, Disconnected };

    void OnConnected();
    void OnDisconnected();
    void OnBinary(const QByteArray& bytes);
    void Fail(const char* line, const std::string& error, int closeCode);
    void EndSocket();

    QSslConfiguration _ssl;
    QList<QNetworkCookie> _cookies;
    QWebSocket* _socket = nullptr;
    std::unique_ptr<FrameReader> _collector;
    QUrl _uri;
    ClientStatus _status = ClientStatus::Disconnected;
    bool _wasOpen = false;
    double _idle = 0;
    double _sincePing = 0;
    double _sinceKeepAlive = 0;
    int _closeCode = 0;
    std::deque<GameServerMessage> _incomingQueue;
    std::deque<Report> _reports;
};

} // namespace zelk
