/*
 * Runs one WebSocket link that carries framed envelopes both ways. Qt's signals only fill
 * `_incomingQueue` and `_reports`, and Update hands these out in the owner's frame; a refused
 * ConnectToHost and the silence timeout call their handler directly instead. However a link ends,
 * `_socket` goes back to null, which is what sending, receiving and the timers test before they go
 * on. Cookies have to be set before ConnectToHost, because they travel in the opening request.
 */
#include "net/web_socket_connection.h"

#include <QDateTime>
#include <QNetworkRequest>
#include <QWebSocket>

#include <algorithm>
#include <span>

namespace zelk {

WebSocketConnection::WebSocketConnection(const QSslConfiguration& ssl, QObject* parent)
    : QObject(parent), _ssl(ssl) {
    // Set over whatever the caller passed in, so no configuration can lower the protocol or turn
    // verification off.
    _ssl.setProtocol(QSsl::TlsV1_2OrLater);
    _ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
}

WebSocketConnection::~WebSocketConnection() {
    EndSocket();
}

// Without a domain attribute the cookie belongs to the host of `uri`. At most ten are kept.
void WebSocketConnection::SetCookie(const std::string& uri, const std::string& name, const std::string& value,
                                    const std::map<std::string, std::string>& attributes) {
    QNetworkCookie cookie(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    if (auto path = attributes.find("path"); path != attributes.end())
        cookie.setPath(QString::fromStdString(path->second));
    if (auto domain = attributes.find("domain"); domain != attributes.end())
        cookie.setDomain(QString::fromStdString(domain->second));
    else
        cookie.setDomain(QUrl(QString::fromStdString(uri)).host());
    // The old cookie of that name goes before the size is checked. With ten kept, setting one of
    // them again leaves nine and pushes nothing out; a new name drops the one that was set longest
    // ago.
    _cookies.removeIf([&](const QNetworkCookie& kept) { return kept.name() == cookie.name(); });
    if (_cookies.size() >= 10)
        _cookies.removeFirst();
    _cookies.append(cookie);
}

void WebSocketConnection::ConnectToHost(const std::string& url) {
    // A link that is opening or open is left untouched. The refusal is reported inside this call,
    // not in the next Update, so the caller must be ready for it before ConnectToHost returns.
    if (InUse()) {
        Log("Connect request to {0} cancelled: the link is already {1}", url,
            _status == ClientStatus::Connecting ? "Connecting" : "Connected");
        ConnectFailed("BadState");
        return;
    }
    EndSocket();
    _uri = QUrl(QString::fromStdString(url));
    // A fresh collector, so half a frame left from an earlier link can't run into the first bytes
    // of this one.
    _collector = std::make_unique<FrameReader>(CollectorSize);
    _status = ClientStatus::Connecting;
    _wasOpen = false;
    _idle = 0;
    _sincePing = 0;
    _sinceKeepAlive = 0;
    _closeCode = 0;
    _socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    _socket->setSslConfiguration(_ssl);
    QObject::connect(_socket, &QWebSocket::connected, this, &WebSocketConnection::OnConnected);
    QObject::connect(_socket, &QWebSocket::disconnected, this, &WebSocketConnection::OnDisconnected);
    QObject::connect(_socket, &QWebSocket::binaryMessageReceived, this, &WebSocketConnection::OnBinary);
    QObject::connect(_socket, &QWebSocket::textMessageReceived, this,
                     [this](const QString& text) { OnBinary(text.toUtf8()); });
    QObject::connect(_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
                     [this](QAbstractSocket::SocketError) {
                         // A failed attempt may raise both error and disconnected. Whichever comes
                         // first makes the report and clears `_socket`, so the other does nothing.
                         // On an open link the end is left to disconnected.
                         if (_socket && _status == ClientStatus::Connecting)
                             OnDisconnected();
                     });
    // The errors are only logged. As nothing calls ignoreSslErrors, Qt gives up the handshake and
    // the attempt ends as a failed connect.
    QObject::connect(_socket, &QWebSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        for (const QSslError& error : errors)
            Log("EXCEPTION: {0}\n{1}", error.errorString().toStdString(), _uri.toString().toStdString());
    });
    QNetworkRequest request(_uri);
    if (!_cookies.isEmpty()) {
        // Builds one header of name and value pairs, such as "a=1; b=2"; path and domain aren't
        // sent.
        QByteArray header;
        for (const QNetworkCookie& cookie : _cookies) {
            if (!header.isEmpty())
                header += "; ";
            header += cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
        }
        request.setRawHeader("Cookie", header);
    }
    _socket->open(request);
}

void WebSocketConnection::OnConnected() {
    if (_status != ClientStatus::Connecting)
        return;
    _status = ClientStatus::Connected;
    _wasOpen = true;
    _reports.push_back(Report::Connected);
}

void WebSocketConnection::OnDisconnected() {
    if (!_socket)
        return;
    _closeCode = _socket->closeCode();
    // The state before the end decides the report: an attempt that never opened is ConnectFailed,
    // an open link is Disconnected.
    const ClientStatus was = _status;
    _status = ClientStatus::Disconnected;
    if (was == ClientStatus::Connecting) {
        Log("Connect to {0} failed: {1}", _uri.toString().toStdString(),
            _socket->errorString().toStdString());
        _reports.push_back(Report::ConnectFailed);
    } else if (was == ClientStatus::Connected) {
        _reports.push_back(Report::Disconnected);
    }
    // This runs inside one of the socket's own signals, so the socket may not be deleted on the
    // spot.
    _socket->deleteLater();
    QObject::disconnect(_socket, nullptr, this, nullptr);
    _socket = nullptr;
}

void WebSocketConnection::OnBinary(const QByteArray& bytes) {
    if (!_socket || _status != ClientStatus::Connected)
        return;
    // Anything received counts as a sign of life, even a part of a frame.
    _idle = 0;
    auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()));
    // Feed the collector only what fits, take the frames out, then go on with the rest.
    while (true) {
        // If 1000 bytes arrive and 600 are free, 600 go in first and the other 400 follow in later
        // rounds, as finished frames make room.
        const std::size_t take = std::min(_collector->Free(), data.size());
        _collector->Append(data.first(take));
        data = data.subspan(take);
        bool took = false;
        while (true) {
            IncomingText next = _collector->NextText();
            if (next.Status == ReadStatus::NeedMore)
                break;
            // Envelopes queued before the bad frame stay queued, and Update delivers them ahead of
            // the Disconnected.
            if (next.Status == ReadStatus::Error)
                return Fail("ERROR: Failed reading message: {0}", next.Error, 1007);
            GameServerMessage message;
            if (!FromJson(next.Text, message).Empty())
                return Fail("ERROR: Failed reading message: {0}", "not an envelope", 1007);
            took = true;
            // A Pong has done its work by resetting `_idle`, so it isn't passed on.
            if (message.I != "Pong")
                _incomingQueue.push_back(std::move(message));
        }
        if (data.empty())
            return;
        // The buffer is full and holds no complete frame, so the frame is larger than the
        // collector. Without this test the loop would append nothing and spin forever.
        if (!took && _collector->Free() == 0)
            return Fail("EXCEPTION: {0}", "Write would exceed buffer capacity.", 1009);
    }
}

void WebSocketConnection::Fail(const char* line, const std::string& error, int closeCode) {
    Log(line, error);
    if (!_socket)
        return;
    _status = ClientStatus::Disconnected;
    _closeCode = closeCode;
    QWebSocket* socket = _socket;
    // Let go and disconnected before close(), whose own disconnected signal could otherwise add a
    // second report.
    _socket = nullptr;
    QObject::disconnect(socket, nullptr, this, nullptr);
    socket->close(static_cast<QWebSocketProtocol::CloseCode>(closeCode));
    socket->deleteLater();
    // Queued rather than called, so a failure in the middle of a send or receive doesn't run the
    // owner's handler there.
    _reports.push_back(Report::Disconnected);
}

// Nothing is kept for later: a message sent while the link is not open, or one that can't be
// packed, is dropped without a report.
void WebSocketConnection::SendMessage(const GameServerMessage& message) {
    if (!_socket || _status != ClientStatus::Connected)
        return;
    auto bytes = PackMessage(message, FrameProtocol::Framed);
    if (!bytes)
        return;
    const QByteArray data(reinterpret_cast<const char*>(bytes->data()),
                          static_cast<qsizetype>(bytes->size()));
    // A count short of the whole frame ends the link.
    if (_socket->sendBinaryMessage(data) != data.size())
        Fail("Send failed: {0}", _socket->errorString().toStdString(), 1011);
}

// An end the owner asked for brings no Disconnected, since EndSocket also throws away waiting
// reports and envelopes.
void WebSocketConnection::Disconnect() {
    if (!InUse())
        return;
    Log("Disconnecting from server");
    _status = ClientStatus::Disconnected;
    EndSocket();
}

void WebSocketConnection::EndSocket() {
    // A link that ended by itself has no socket any more, so its last envelopes and its report
    // stay queued for Update.
    if (!_socket)
        return;
    QWebSocket* socket = _socket;
    _socket = nullptr;
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (socket->state() == QAbstractSocket::ConnectedState)
        socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("requested close"));
    else
        socket->abort(); // still opening: there is no close handshake to make
    socket->deleteLater();
    _reports.clear();
    _incomingQueue.clear();
}

void WebSocketConnection::Shutdown() {
    Disconnect();
    // Disconnect keeps the cookies for the next connect; only here are they forgotten.
    _cookies.clear();
}

void WebSocketConnection::Update(double frameTime) {
    // Envelopes first, then what happened to the link, so the last words of a link come before its end.
    for (std::size_t count = _incomingQueue.size(); count > 0 && !_incomingQueue.empty(); --count) {
        GameServerMessage message = std::move(_incomingQueue.front());
        _incomingQueue.pop_front();
        ReceiveMessageFromServer(message);
    }
    for (std::size_t count = _reports.size(); count > 0 && !_reports.empty(); --count) {
        Report report = _reports.front();
        _reports.pop_front();
        switch (report) {
        case Report::Connected: Connected(); break;
        case Report::ConnectFailed: ConnectFailed("Other"); break;
        case Report::Disconnected: Disconnected(); break;
        }
    }
    if (!_socket || _status != ClientStatus::Connected)
        return;
    // Time counts only while the link is open, so a slow connect uses up none of it.
    _idle += frameTime;
    _sincePing += frameTime;
    _sinceKeepAlive += frameTime;
    // The WebSocket's own keep-alive, for whatever lies between us and the service (Qt pings only
    // when asked); the service's answers are not counted as heard.
    if (_sinceKeepAlive >= KeepAliveInterval) {
        _sinceKeepAlive = 0;
        _socket->ping();
    }
    if (_idle > SessionExpireTime) {
        Log("Link to {0} timed out", _uri.toString().toStdString());
        _status = ClientStatus::Disconnected;
        _closeCode = QWebSocketProtocol::CloseCodeProtocolError;
        QWebSocket* socket = _socket;
        _socket = nullptr;
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->close(QWebSocketProtocol::CloseCodeProtocolError, QStringLiteral("timed out"));
        socket->deleteLater();
        // Called directly, as this frame's reports have already been handed out; status and
        // `_socket` are settled before the handler runs.
        Disconnected();
    } else if (_idle > PingInterval && _sincePing > PingInterval) {
        _sincePing = 0;
        SendMessage(
            GameServerMessage("Ping", QDateTime::currentDateTime().toString(Qt::ISODate).toStdString()));
    }
}

} // namespace zelk
