/*
 * Accepts TCP guests, runs the host side of the handshake and passes messages both ways, with one
 * state per connection. Socket signals cut the bytes into records and queue events; `Update`
 * raises those and then looks for silent guests. A guest passes two gates: the handshake gives it
 * an id and makes it authenticated, then `AdmitClient` opens the broadcasts to it and may give it
 * a seat. `EndConnection` destroys the state, so code that may have reached it returns at once or
 * looks the guest up again.
 */
#include "net/inet_direct_server.h"

#include "base/log.h"
#include "net/net_addresses.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUuid>

#include <algorithm>

namespace zelk {

namespace {

InetDirectServer* instance = nullptr;

constexpr qint64 ReadChunk = 4096;

std::string Text(const QString& text) {
    return text.toStdString();
}

std::string RemoteText(const QTcpSocket* socket) {
    return AddressText(socket->peerAddress()) + ":" + std::to_string(socket->peerPort());
}

} // namespace

// One accepted connection. `_clients` holds these by pointer, so a reference survives the arrival
// of other guests, but not `Forget`.
struct InetDirectServer::ClientState {
    QTcpSocket* Socket = nullptr;
    FrameReader Collector;
    ClientStatus Status = ClientStatus::Connected;
    // Empty until the handshake succeeds.
    std::string ClientId;
    std::string PlayerName;
    // Kept as text because the socket no longer knows its peer once it is closed.
    std::string Remote;
    bool Admitted = false;
    // Below zero means no seat, whether or not the guest is admitted.
    int Seat = -1;
    // A close is under way that lets the bytes already written go out; `SendBytes` adds nothing
    // more.
    bool CloseWhenDone = false;
    // Set when the connect event is queued; only then does `EndConnection` queue a disconnect
    // event.
    bool ConnectedReported = false;
    qint64 ReplyBytesPending = 0; // of the accepting reply, before the guest is reported
    double LastSend = 0;
    double LastReceive = 0;
};

InetDirectServer::InetDirectServer(QObject* parent) : QObject(parent) {
    if (instance)
        zelk::Log::Error("ERROR: Found multiple InetHost instances. Only one is permitted.");
    // The last instance made is the one `Instance` returns; the destructor clears the pointer only
    // if it is still its own.
    instance = this;
}

InetDirectServer::~InetDirectServer() {
    // Cuts the socket signals while the members their handlers use still exist.
    StopHost(true);
    if (instance == this)
        instance = nullptr;
}

InetDirectServer* InetDirectServer::Instance() {
    return instance;
}

// When already listening, this changes the player limit and nothing else about the listener: the
// port asked for is ignored and the result is true.
bool InetDirectServer::StartHost(int port, int numPlayers) {
    _maxPlayers = numPlayers;
    _lastError.clear();
    if (IsListening())
        return true;
    _gameStarted = false;
    if (!_listener) {
        _listener = new QTcpServer(this);
        connect(_listener, &QTcpServer::newConnection, this, &InetDirectServer::OnNewConnection);
    }
    Log("Opening TCP listener on {0} port {1}", Text(ListenAddress.toString()), port);
    bool listening = _listener->listen(ListenAddress, static_cast<quint16>(port));
    if (!listening && ListenAddress == QHostAddress(QHostAddress::Any) &&
        _listener->serverError() == QAbstractSocket::UnsupportedSocketOperationError) {
        // A system without IPv6: the IPv4 any-address alone.
        listening = _listener->listen(QHostAddress::AnyIPv4, static_cast<quint16>(port));
    }
    if (!listening) {
        _lastError =
            _listener->serverError() == QAbstractSocket::AddressInUseError ? "AddressInUse" : "Other";
        Log("ERROR: Error opening TCP listener on port {0}: {1}", port, Text(_listener->errorString()));
        return false;
    }
    // Read back from the listener, because with port 0 the system picks the number.
    // `GetReceiverEndpoints` hands this one out.
    _port = _listener->serverPort();
    return true;
}

bool InetDirectServer::IsListening() const {
    return _listener && _listener->isListening();
}

// Closing the listener stops new guests only. Without `bootPlayers` the connected ones stay, and
// their messages are no longer filtered by seat.
void InetDirectServer::StopHost(bool bootPlayers) {
    if (_listener)
        _listener->close();
    _gameStarted = false;
    if (bootPlayers)
        BootAllConnections();
}

// Closes the door to new guests and removes those never admitted. From here on `TakeFrames` also
// drops messages from guests without a seat.
void InetDirectServer::GameStarting() {
    if (_listener)
        _listener->close();
    _gameStarted = true;
    // Collected first, since `EndConnection` erases from `_clients` and would upset a loop over
    // it.
    std::vector<ClientState*> outsiders;
    for (const auto& client : _clients)
        if (!client->Admitted)
            outsiders.push_back(client.get());
    for (ClientState* state : outsiders) {
        Log("Closing client {0} at the start of the game: it never joined", state->ClientId);
        EndConnection(*state);
    }
}

// Ends every connection at once. Unsent bytes are lost, and no disconnect event is raised for
// anyone.
void InetDirectServer::BootAllConnections() {
    for (const auto& client : _clients) {
        client->Status = ClientStatus::Disconnected;
        // The signals go first: the `disconnected` raised by `abort` would reach `OnSocketEnded`
        // and erase from the list being walked.
        client->Socket->disconnect(this);
        client->Socket->abort();
        client->Socket->deleteLater();
    }
    _clients.clear();
    _events.clear(); // every queued event is about a booted connection
}

std::vector<ServiceEndpoint> InetDirectServer::GetReceiverEndpoints() const {
    std::vector<ServiceEndpoint> endpoints;
    for (const QHostAddress& address : EnumerateActiveInterfaceAddresses())
        endpoints.push_back(ServiceEndpoint{AddressText(address), _port});
    return endpoints;
}

// Takes seats 0 to 4, or -1 to admit without a seat. With -1 the guest gets broadcasts and
// `IsAdmitted` is true, but `SeatOfClient` has no value and its messages are dropped once the game
// has started. A second call replaces the seat.
bool InetDirectServer::AdmitClient(const std::string& clientId, int seat) {
    ClientState* state = Find(clientId);
    if (!state || state->Status != ClientStatus::Authenticated || seat < -1 || seat > 4) {
        Log("ERROR: Cannot admit client {0} with seat {1}", clientId, seat);
        return false;
    }
    state->Admitted = true;
    state->Seat = seat;
    return true;
}

bool InetDirectServer::IsAdmitted(const std::string& clientId) const {
    ClientState* state = Find(clientId);
    return state && state->Admitted;
}

// No value covers three cases: an unknown id, a guest not admitted, and one admitted without a
// seat.
std::optional<int> InetDirectServer::SeatOfClient(const std::string& clientId) const {
    ClientState* state = Find(clientId);
    if (!state || !state->Admitted || state->Seat < 0)
        return std::nullopt;
    return state->Seat;
}

std::vector<std::string> InetDirectServer::AuthenticatedClients() const {
    std::vector<std::string> ids;
    for (const auto& client : _clients)
        if (client->Status == ClientStatus::Authenticated)
            ids.push_back(client->ClientId);
    return ids;
}

// No value once the connection is forgotten. A guest whose close still waits for its writes counts
// as authenticated until the socket ends.
std::optional<InetDirectServer::ClientStatus>
InetDirectServer::StatusOfClient(const std::string& clientId) const {
    ClientState* state = Find(clientId);
    if (!state)
        return std::nullopt;
    return state->Status;
}

void InetDirectServer::OnNewConnection() {
    while (QTcpSocket* socket = _listener->nextPendingConnection()) {
        auto state = std::make_unique<ClientState>();
        state->Socket = socket;
        // Taken now, while the socket is connected and still has a peer address.
        state->Remote = RemoteText(socket);
        state->LastReceive = state->LastSend = _lastUpdateTime;
        Log("Accepted new client from {0}", state->Remote);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // The handlers carry the socket, not the state: the state may be gone when a signal comes,
        // and `Find` then gives null.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this,
                [this, socket](qint64 bytes) { OnBytesWritten(socket, bytes); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { OnSocketEnded(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
            if (error != QAbstractSocket::RemoteHostClosedError)
                Log("EXCEPTION: {0}\n{1}", Text(socket->errorString()), "");
            // An error is often followed by `disconnected`; whichever comes first forgets the
            // state, so the guest's end is handled once.
            OnSocketEnded(socket);
        });
        _clients.push_back(std::move(state));
        // Bytes may already be waiting.
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void InetDirectServer::OnReadyRead(QTcpSocket* socket) {
    ClientState* state = Find(socket);
    if (!state || state->Status == ClientStatus::Disconnected)
        return;
    std::uint8_t chunk[ReadChunk];
    while (socket->bytesAvailable() > 0) {
        // Never reads more than the collector can hold; what is left stays in the socket for the
        // next round, after whole records have been taken out.
        qint64 room = std::min<qint64>(static_cast<qint64>(state->Collector.Free()), ReadChunk);
        if (room == 0) {
            // Cannot happen with a collector of the largest frame: a full one always holds a record.
            Log("Invalid message from client: {0}", "receive buffer full");
            EndConnection(*state);
            return;
        }
        qint64 read = socket->read(reinterpret_cast<char*>(chunk), room);
        if (read <= 0)
            break;
        // Any bytes count as a sign of life, even part of a record.
        state->LastReceive = _lastUpdateTime;
        state->Collector.Append(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(read)));
        bool alive = state->Status == ClientStatus::Connected ? TakeHandshake(*state) : TakeFrames(*state);
        // The state may already be destroyed here, so nothing after this may touch it.
        if (!alive)
            return;
    }
}

// Takes the guest's first record and answers it. False means the connection was ended or refused,
// and the caller must let go of the state.
bool InetDirectServer::TakeHandshake(ClientState& state) {
    auto request = state.Collector.Next<AuthenticateForGame>();
    if (request.Status == ReadStatus::NeedMore) {
        Log("Failed to parse message from {0}", state.Remote);
        return true;
    }
    if (request.Status == ReadStatus::Error) {
        Log("Invalid message from client: {0}", request.Error);
        EndConnection(state);
        return false;
    }
    if (request.Record.Protocol() == direct::BareProtocol) {
        Log("Rejecting authentication from {0}: invalid protocol", state.Remote);
        Refuse(state, "invalid_protocol");
        return false;
    }
    // Zero or less means no limit. The asking guest is not counted yet: with a limit of 4, the
    // fourth finds 3 and gets in, the fifth finds 4 and is refused. Authenticated guests count
    // even when not admitted.
    if (_maxPlayers > 0 && AuthenticatedCount() >= _maxPlayers) {
        Log("Rejecting authentication from {0}: server is full", state.Remote);
        Refuse(state, "server_full");
        return false;
    }
    state.Status = ClientStatus::Authenticated;
    state.PlayerName = request.Record.PlayerName();
    state.ClientId = Text(QUuid::createUuid().toString(QUuid::WithoutBraces));
    Log("New client '{0}' connected from {1}", state.PlayerName, state.Remote);
    auto reply = *PackMessage(AuthenticateForGameResponse(true, ""), FrameProtocol::Bare);
    // Set before the write, because `OnBytesWritten` counts it down to learn when the reply is
    // out.
    state.ReplyBytesPending = static_cast<qint64>(reply.size());
    SendBytes(state, reply);
    // Frames that followed the request in the same read.
    return TakeFrames(state);
}

void InetDirectServer::Refuse(ClientState& state, const std::string& reason) {
    auto reply = *PackMessage(AuthenticateForGameResponse(false, reason), FrameProtocol::Bare);
    // Must come before the two assignments below, as either one makes `SendBytes` drop the reply.
    SendBytes(state, reply);
    state.CloseWhenDone = true;
    state.Status = ClientStatus::Disconnected;
    // Nothing may use the state after this call: the `disconnected` signal leads to
    // `EndConnection`, which destroys it.
    state.Socket->disconnectFromHost(); // once the reply is out; the end is then forgotten silently
}

// Queues the complete messages in the collector and keeps an incomplete one for the next read.
// Keep-alives are swallowed, their arrival having already moved `LastReceive`.
bool InetDirectServer::TakeFrames(ClientState& state) {
    while (state.Status == ClientStatus::Authenticated) {
        auto message = state.Collector.Next<NetMessage>();
        if (message.Status == ReadStatus::NeedMore)
            return true;
        if (message.Status == ReadStatus::Error) {
            Log("Invalid message from client: {0}", message.Error);
            EndConnection(state);
            return false;
        }
        if (message.Record.IsKeepAlive())
            continue;
        // Judged when the message is read, not when it is raised. Before the game starts, messages
        // of guests without a seat are queued as well.
        if (_gameStarted && (!state.Admitted || state.Seat < 0)) {
            Log("Dropping message {0} from client {1}: it holds no seat", static_cast<int>(message.Record.Id),
                state.ClientId);
            continue;
        }
        _events.push_back(Event{EventKind::Received, state.ClientId, "", std::move(message.Record)});
    }
    return state.Status != ClientStatus::Disconnected;
}

// Reports a guest as connected once the accepting reply has left the socket's buffer.
void InetDirectServer::OnBytesWritten(QTcpSocket* socket, qint64 bytes) {
    ClientState* state = Find(socket);
    if (!state || state->ConnectedReported || state->Status != ClientStatus::Authenticated)
        return;
    // With a reply of 40 bytes written as 25 and 15, this goes from 40 to 15 to 0, and the second
    // signal queues the event.
    state->ReplyBytesPending -= bytes;
    if (state->ReplyBytesPending <= 0) {
        state->ConnectedReported = true;
        _events.push_back(Event{EventKind::Connected, state->ClientId, state->PlayerName, {}});
        // Frames received before the reply went out stand behind the connection in the queue.
        auto first = std::find_if(_events.begin(), _events.end(), [&](const Event& event) {
            return event.Kind == EventKind::Received && event.ClientId == state->ClientId;
        });
        // Moves the event just added to the place of the guest's first message and shifts the rest
        // back in order: message A, other, message B, connected becomes connected, message A,
        // other, message B.
        if (first != _events.end())
            std::rotate(first, _events.end() - 1, _events.end());
    }
}

void InetDirectServer::OnSocketEnded(QTcpSocket* socket) {
    ClientState* state = Find(socket);
    if (!state)
        return;
    // Bytes that arrived before the end still count.
    if (state->Status != ClientStatus::Disconnected && socket->bytesAvailable() > 0) {
        OnReadyRead(socket);
        // The read may have ended the connection and destroyed the state, so the old pointer
        // cannot be used.
        state = Find(socket);
        if (!state)
            return;
    }
    if (state->Status == ClientStatus::Authenticated)
        Log("Socket or read error from client {0} at {1}", state->ClientId, state->Remote);
    EndConnection(*state);
}

// All writes to a guest go through here. Once a close has begun nothing is added, so the remaining
// bytes can drain; otherwise `LastSend` moves and puts off the next keep-alive.
void InetDirectServer::SendBytes(ClientState& state, std::span<const std::uint8_t> bytes) {
    if (state.CloseWhenDone || state.Status == ClientStatus::Disconnected)
        return;
    state.LastSend = _lastUpdateTime;
    state.Socket->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Ends a connection at once and destroys `state`. The disconnect event goes behind the guest's
// queued messages, so subscribers get those first; a guest never reported as connected leaves
// without an event.
void InetDirectServer::EndConnection(ClientState& state) {
    if (state.ConnectedReported)
        _events.push_back(Event{EventKind::Disconnected, state.ClientId, "", {}});
    state.ConnectedReported = false;
    state.Status = ClientStatus::Disconnected;
    Forget(state);
}

// Cutting the signals before `abort` keeps its `disconnected` from coming back into
// `OnSocketEnded`. The socket is deleted later because this can run inside one of its own signals.
// The erase frees `state`, so it comes last.
void InetDirectServer::Forget(ClientState& state) {
    QTcpSocket* socket = state.Socket;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    std::erase_if(_clients, [&](const auto& client) { return client.get() == &state; });
}

// Reaches a guest from its authentication on, admitted or not, unlike the broadcasts.
void InetDirectServer::SendMessageToClient(const std::string& clientId, const NetMessage& message) {
    ClientState* state = Find(clientId);
    if (!state) {
        Log("Client {0} is not authenticated.", clientId);
        return;
    }
    if (state->Status != ClientStatus::Authenticated) {
        Log("Client {0} is in invalid state {1}", clientId, static_cast<int>(state->Status));
        return;
    }
    auto bytes = PackMessage(message, FrameProtocol::Framed);
    if (!bytes) {
        Log("ERROR: Message {0} is too long to send", static_cast<int>(message.Id));
        return;
    }
    SendBytes(*state, *bytes);
}

// Sends the bytes as they are, so the caller must have framed them.
void InetDirectServer::SendBytesToClient(const std::string& clientId, std::span<const std::uint8_t> bytes) {
    ClientState* state = Find(clientId);
    if (!state || state->Status != ClientStatus::Authenticated) {
        Log("Can't send message to client {0}: not authenticated yet.", clientId);
        return;
    }
    SendBytes(*state, bytes);
}

void InetDirectServer::SendMessageToAllClients(const NetMessage& message) {
    // An empty id leaves nobody out.
    SendMessageToAllClientsExcept(message, std::string());
}

void InetDirectServer::SendMessageToAllClientsExcept(const NetMessage& message,
                                                     const std::string& exceptClientId) {
    // Packed once for all guests; a message that is too long goes to none of them.
    auto bytes = PackMessage(message, FrameProtocol::Framed);
    if (!bytes) {
        Log("ERROR: Message {0} is too long to send", static_cast<int>(message.Id));
        return;
    }
    for (const auto& client : _clients)
        if (client->Status == ClientStatus::Authenticated && client->Admitted &&
            (exceptClientId.empty() || client->ClientId != exceptClientId))
            SendBytes(*client, *bytes);
}

// Closes after the unsent bytes are out, or at once if `immediate` is set, nothing is waiting, or
// an earlier call is already waiting. A waiting guest stays authenticated, so its incoming
// messages are still taken.
void InetDirectServer::CloseClientSession(const std::string& clientId, bool immediate) {
    ClientState* state = Find(clientId);
    if (!state || state->Status == ClientStatus::Disconnected)
        return;
    if (!immediate && !state->CloseWhenDone && state->Socket->bytesToWrite() > 0) {
        state->CloseWhenDone = true;
        state->Socket->disconnectFromHost(); // the disconnected signal ends it
        return;
    }
    Log("Not sending or is immediate request - close immediately.");
    EndConnection(*state);
}

void InetDirectServer::Update(double frameTime) {
    // Events queued while these are raised (a subscriber's send failing, say) wait for the next frame.
    std::size_t count = _events.size();
    for (std::size_t i = 0; i < count && !_events.empty(); ++i) {
        Event event = std::move(_events.front());
        _events.pop_front();
        switch (event.Kind) {
        case EventKind::Connected: OnInetPlayerConnected(event.ClientId, event.Name); break;
        case EventKind::Disconnected: OnInetPlayerDisconnected(event.ClientId, ""); break;
        case EventKind::Received: OnReceiveFromClient(event.ClientId, event.Message); break;
        }
    }
    // Walks a copy of the ids, because closing a guest erases it from `_clients`.
    for (const std::string& id : AuthenticatedClients()) {
        ClientState* state = Find(id);
        if (!state)
            continue;
        // A silent guest with unsent bytes gets a gentle close first. If it is still there and
        // silent at the next frame, `CloseWhenDone` is set, so the call is immediate and aborts
        // the socket.
        if (frameTime - state->LastReceive > KeepAliveExpire) {
            zelk::Log::Info("Client {0} timed out - disconnecting", id);
            // A close already waiting for its writes is not waited for again.
            CloseClientSession(id, state->CloseWhenDone);
        } else if (frameTime - state->LastSend > KeepAliveTimeout) {
            SendMessageToClient(id, NetMessage::KeepAlive());
        }
    }
    // Set last, so reads and writes until the next `Update` are stamped with this frame's time.
    _lastUpdateTime = frameTime;
}

InetDirectServer::ClientState* InetDirectServer::Find(QTcpSocket* socket) const {
    for (const auto& client : _clients)
        if (client->Socket == socket)
            return client.get();
    return nullptr;
}

InetDirectServer::ClientState* InetDirectServer::Find(const std::string& clientId) const {
    // Guests still in the handshake have an empty id, and without this check an empty one would
    // match the first of them.
    if (clientId.empty())
        return nullptr;
    for (const auto& client : _clients)
        if (client->ClientId == clientId)
            return client.get();
    return nullptr;
}

int InetDirectServer::AuthenticatedCount() const {
    return static_cast<int>(std::count_if(_clients.begin(), _clients.end(), [](const auto& client) {
        return client->Status == ClientStatus::Authenticated;
    }));
}

} // namespace zelk
