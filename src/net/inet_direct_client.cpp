/*
 * Runs one guest connection from Connecting through Connected to Authenticated; `Drop` leads from
 * each of these to Disconnected. Socket signals feed a frame reader, which yields first the
 * handshake reply and then framed messages, and the results wait in an event queue for `Update`.
 * Each event carries its connection's number, so cancelling a connection removes only its own
 * events. Where an ending is reported, `Drop` comes before `Queue`: the closed socket can signal
 * no second ending, so there is one report.
 */
#include "net/inet_direct_client.h"

#include "base/log.h"

#include <QTcpSocket>

#include <algorithm>

namespace zelk {

namespace {

InetDirectClient* instance = nullptr;

constexpr qint64 ReadChunk = 4096;
constexpr int NoConnection = -1; // events that belong to no connection ("BadState")

const char* StatusName(InetDirectClient::ClientStatus status) {
    switch (status) {
    case InetDirectClient::ClientStatus::Connecting: return "Connecting";
    case InetDirectClient::ClientStatus::Connected: return "Connected";
    case InetDirectClient::ClientStatus::Authenticated: return "Authenticated";
    case InetDirectClient::ClientStatus::Disconnected: return "Disconnected";
    }
    return "";
}

} // namespace

InetDirectClient::InetDirectClient(QObject* parent) : QObject(parent) {
    if (instance)
        zelk::Log::Error("ERROR: Found multiple InetDirectClient instances. Only one is permitted.");
    // The newest instance takes the pointer. The destructor clears it only if it still points to
    // itself, so an older one going away leaves the newer in place.
    instance = this;
}

InetDirectClient::~InetDirectClient() {
    Disconnect();
    if (instance == this)
        instance = nullptr;
}

InetDirectClient* InetDirectClient::Instance() {
    return instance;
}

void InetDirectClient::ConnectToHost(const std::string& address, int port, const std::string& playerName) {
    if (IsLive()) {
        Log("Canceling connect request to {0} port {1} : already {2}", address, port, StatusName(_status));
        // Filed under no connection, so a later `Disconnect` of the live one does not remove this
        // report.
        _events.push_back(Event{EventKind::ConnectFailed, NoConnection, "BadState", {}});
        return;
    }
    Drop(); // a connection that ended but was not cleared
    _playerName = playerName;
    Log("Connecting to {0} {1}", address, port);
    ++_connection;
    _status = ClientStatus::Connecting;
    // A fresh reader, so half a record left by the previous connection cannot run into the new
    // handshake.
    _collector = std::make_unique<FrameReader>();
    // The silence limit counts from here, so it covers the connect and the handshake too.
    _lastSend = _lastReceive = _lastUpdateTime;
    _socket = new QTcpSocket(this);
    connect(_socket, &QTcpSocket::connected, this, &InetDirectClient::OnConnected);
    connect(_socket, &QTcpSocket::readyRead, this, &InetDirectClient::OnReadyRead);
    connect(_socket, &QTcpSocket::disconnected, this, [this] { OnSocketEnded(false); });
    // A failure can raise both this signal and `disconnected`; the first to arrive drops the
    // socket and cuts the other off.
    connect(_socket, &QTcpSocket::errorOccurred, this, [this] { OnSocketEnded(true); });
    // Checked before the cast to 16 bits, which would turn 65537 into port 1. The failure is
    // queued like the others, so the caller hears of it from `Update`, not inside this call.
    if (port <= 0 || port > 65535) {
        Log("EXCEPTION: {0}\n{1}", "Invalid port " + std::to_string(port), "");
        Drop();
        Queue(EventKind::ConnectFailed, "Other");
        return;
    }
    // A name is looked up without blocking; the connect follows.
    _socket->connectToHost(QString::fromStdString(address), static_cast<quint16>(port));
}

void InetDirectClient::OnConnected() {
    if (!_socket || _status != ClientStatus::Connecting)
        return;
    Log("Connected to server");
    // Turns off the batching of small writes, which could hold short messages back.
    _socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    _status = ClientStatus::Connected;
    Write(*PackMessage(AuthenticateForGame(_playerName, direct::ProtocolVersion), FrameProtocol::Bare));
}

// Reads no more than the reader has room for: with 1000 bytes free and 4096 waiting it takes 1000,
// extracts the whole records and goes round again. The status is looked at for each chunk, because
// the reply and the first messages may arrive together.
void InetDirectClient::OnReadyRead() {
    if (!_socket || _status == ClientStatus::Disconnected)
        return;
    std::uint8_t chunk[ReadChunk];
    while (_socket && _socket->bytesAvailable() > 0) {
        qint64 room = std::min<qint64>(static_cast<qint64>(_collector->Free()), ReadChunk);
        if (room == 0) {
            Log("ERROR: Failed reading message: {0}", "receive buffer full");
            // Read before `Drop` overwrites it; it decides which outcome is reported.
            bool authenticated = _status == ClientStatus::Authenticated;
            Drop();
            Queue(authenticated ? EventKind::Disconnected : EventKind::AuthenticationFailed,
                  authenticated ? "" : "invalid_host");
            return;
        }
        qint64 read = _socket->read(reinterpret_cast<char*>(chunk), room);
        if (read <= 0)
            break;
        _lastReceive = _lastUpdateTime;
        _collector->Append(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(read)));
        bool alive = _status == ClientStatus::Connected ? TakeReply() : TakeFrames();
        if (!alive)
            return;
    }
}

// Waits for a complete answer from the host. An unreadable or refusing one closes the connection;
// an accepting one opens it for messages.
bool InetDirectClient::TakeReply() {
    auto reply = _collector->Next<AuthenticateForGameResponse>();
    if (reply.Status == ReadStatus::NeedMore)
        return true;
    if (reply.Status == ReadStatus::Error) {
        Log("Invalid message received: {0}", reply.Error);
        Drop();
        Queue(EventKind::AuthenticationFailed, "invalid_host");
        return false;
    }
    if (!reply.Record.Ok()) {
        Log("Host refused authentication.");
        Drop();
        Queue(EventKind::AuthenticationFailed, reply.Record.Error());
        return false;
    }
    _status = ClientStatus::Authenticated;
    Queue(EventKind::Authenticated);
    // Messages may have come in the same read as the reply; without this call they would wait for
    // further bytes.
    return TakeFrames();
}

// Empties the reader of complete messages. Keep-alives stop here: they did their work when their
// bytes moved `_lastReceive`.
bool InetDirectClient::TakeFrames() {
    while (_status == ClientStatus::Authenticated) {
        auto message = _collector->Next<NetMessage>();
        if (message.Status == ReadStatus::NeedMore)
            return true;
        if (message.Status == ReadStatus::Error) {
            Log("ERROR: Failed reading message: {0}", message.Error);
            Drop();
            Queue(EventKind::Disconnected);
            return false;
        }
        if (!message.Record.IsKeepAlive())
            Queue(EventKind::Received, "", std::move(message.Record));
    }
    return false;
}

void InetDirectClient::OnSocketEnded(bool withError) {
    if (!_socket || _status == ClientStatus::Disconnected)
        return;
    // Bytes that arrived before the end still count (a refusal, say).
    if (_socket->bytesAvailable() > 0) {
        // Reading may itself end the connection and queue the outcome; the check after it prevents
        // a second report.
        OnReadyRead();
        if (!_socket || _status == ClientStatus::Disconnected)
            return;
    }
    // Status and failure reason are taken before `Drop`, which resets the one and lets go of the
    // socket that holds the other.
    ClientStatus before = _status;
    std::string reason = withError && before == ClientStatus::Connecting ? FailureReason() : "Other";
    // A host that cannot be reached is an outcome the user is told of, not a fault of this program.
    if (withError && before == ClientStatus::Connecting)
        Log("Could not reach the host: {0}", _socket->errorString().toStdString());
    else if (withError && _socket->error() != QAbstractSocket::RemoteHostClosedError)
        Log("EXCEPTION: {0}\n{1}", _socket->errorString().toStdString(), "");
    Drop();
    if (before == ClientStatus::Authenticated)
        Queue(EventKind::Disconnected);
    else
        Queue(EventKind::ConnectFailed, reason);
}

std::string InetDirectClient::FailureReason() const {
    switch (_socket->error()) {
    case QAbstractSocket::SocketTimeoutError: return "TimedOut";
    case QAbstractSocket::ConnectionRefusedError: return "ConnectionRefused";
    case QAbstractSocket::HostNotFoundError: return "HostNotFound";
    case QAbstractSocket::NetworkError:
        // Qt gives both unreachable cases one code; its text tells them apart.
        return _socket->errorString().contains("Host unreachable", Qt::CaseInsensitive)
                   ? "HostUnreachable"
                   : "NetworkUnreachable";
    default: return "Other";
    }
}

// The pointer is cleared and the signals are cut before `abort`, whose `disconnected` would
// otherwise come back into `OnSocketEnded`. Deletion is deferred because this can run inside a
// signal of the same socket.
void InetDirectClient::Drop() {
    if (_socket) {
        QTcpSocket* socket = std::exchange(_socket, nullptr);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    _status = ClientStatus::Disconnected;
}

void InetDirectClient::Disconnect() {
    if (!_socket)
        return;
    Drop();
    int cancelled = _connection;
    std::erase_if(_events, [&](const Event& event) { return event.Connection == cancelled; });
}

void InetDirectClient::Queue(EventKind kind, std::string reason, NetMessage message) {
    _events.push_back(Event{kind, _connection, std::move(reason), std::move(message)});
}

// Needs a socket, which the callers check. Moving `_lastSend` lets ordinary traffic put off the
// next keep-alive.
void InetDirectClient::Write(std::span<const std::uint8_t> bytes) {
    _lastSend = _lastUpdateTime;
    _socket->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

void InetDirectClient::SendMessage(const NetMessage& message) {
    if (!IsLive() || _status != ClientStatus::Authenticated)
        return;
    auto bytes = PackMessage(message, FrameProtocol::Framed);
    // Packing gives nothing for a message that is too long; that message is dropped and the
    // connection goes on.
    if (!bytes) {
        Log("ERROR: Message {0} is too long to send", static_cast<int>(message.Id));
        return;
    }
    Write(*bytes);
}

// Writes the bytes as they are, so the caller must have framed them.
void InetDirectClient::SendBytes(std::span<const std::uint8_t> bytes) {
    if (IsLive() && _status == ClientStatus::Authenticated)
        Write(bytes);
}

void InetDirectClient::Update(double frameTime) {
    // A subscriber may call `Disconnect`, which takes events out of the queue, so the count alone
    // does not bound the loop.
    std::size_t count = _events.size();
    for (std::size_t i = 0; i < count && !_events.empty(); ++i) {
        Event event = std::move(_events.front());
        _events.pop_front();
        switch (event.Kind) {
        case EventKind::ConnectFailed: OnConnectFailed(event.Reason); break;
        case EventKind::AuthenticationFailed: OnAuthenticationFailed(event.Reason); break;
        case EventKind::Authenticated: OnAuthenticated(); break;
        case EventKind::Disconnected: OnDisconnected(); break;
        case EventKind::Received: OnReceiveFromServer(event.Message); break;
        }
    }
    if (IsLive()) {
        // With the default of 20 and the last bytes stamped 100, a frame at 120 passes and one at
        // 120.1 closes. The report is queued after the loop above, so it is raised by the next
        // frame.
        if (frameTime - _lastReceive > KeepAliveExpire) {
            bool authenticated = _status == ClientStatus::Authenticated;
            zelk::Log::Info("Keep Alive expired - disconnecting");
            Drop();
            if (authenticated)
                Queue(EventKind::Disconnected);
            else
                Queue(EventKind::ConnectFailed, "TimedOut");
        } else if (frameTime - _lastSend > KeepAliveTimeout) {
            // `SendMessage` does nothing before authentication, so a host that never answers
            // simply runs into the limit above.
            SendMessage(NetMessage::KeepAlive());
        }
    }
    // Set last: bytes read or written until the next frame carry this frame's time.
    _lastUpdateTime = frameTime;
}

} // namespace zelk
