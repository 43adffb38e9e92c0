// A running zelk-service for the tests: a fresh data folder, a free port on 127.0.0.1, its own
// certificate trusted explicitly, and clients that speak to it as the game does (HTTPS through
// QNetworkAccessManager with its cookie jar, the relay through QWebSocket).
//
// Every wait is bounded; a test that waits for something that never comes fails instead of hanging.
#pragma once

#include "flow/messages.h"
#include "frames.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QTemporaryDir>
#include <QWebSocket>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zelk {

// Runs the event loop until `done` or the time is up; true when done.
bool WaitUntil(const std::function<bool()>& done, int milliseconds = 10000);

struct HttpReply {
    bool NetworkError = true;
    int Status = 0;
    QByteArray Body;
    QByteArray SetCookie;
};

class ServiceProcess {
public:
    explicit ServiceProcess(const QStringList& extraArguments = {});
    ~ServiceProcess();

    bool Running() const { return _port != 0; }
    quint16 Port() const { return _port; }
    QString Root() const;
    QString DataFolder() const { return _data.path(); }
    const QSslCertificate& Certificate() const { return _certificate; }

    // Adds an account through the command line; the printed two-factor secret, if asked for.
    QString AddUser(const QString& name, const QByteArray& password, bool twoFactor = false);

private:
    QTemporaryDir _data;
    QProcess _process;
    quint16 _port = 0;
    QSslCertificate _certificate;
};

// One device's HTTPS client; its cookie jar keeps what the answers set, as the game's does.
class HttpClient {
public:
    explicit HttpClient(const ServiceProcess& service);

    HttpReply Get(const QString& pathOrUrl);
    HttpReply Post(const QString& pathOrUrl, const QByteArray& body, const QByteArray& contentType);
    HttpReply PostForm(const QString& pathOrUrl, const std::vector<std::pair<QString, QString>>& fields);
    HttpReply PostJson(const QString& pathOrUrl, const std::string& json) {
        return Post(pathOrUrl, QByteArray::fromStdString(json), "application/json");
    }
    // The value of the session cookie the jar holds for the service, or empty.
    QString SessionCookie() const;

private:
    HttpReply Send(const QString& pathOrUrl, const QByteArray* body, const QByteArray& contentType);

    const ServiceProcess& _service;
    QNetworkAccessManager _network;
};

struct LoginResult {
    bool Ok = false;
    std::string Error; // the account site's or the service's
    std::string Token;
    std::string User;
};

// The whole login as the game runs it. `code` supplies the second factor when one is asked for; it
// receives the client, which lets it ask for a mailed code first.
LoginResult LogIn(HttpClient& client, const QString& name, const QString& password,
                  const std::function<QString(HttpClient&)>& code = {});

class RelayLink {
public:
    RelayLink(const ServiceProcess& service, const QString& sessionCookie);
    ~RelayLink();

    bool Connected() const { return _socket.state() == QAbstractSocket::ConnectedState; }
    bool Closed() const { return _closed; }
    int CloseCode() const { return _closeCode; }
    bool WaitClosed(int milliseconds = 10000);
    // Leaves as a device does: a normal closure, waited for.
    void Close();

    void Send(const Envelope& envelope);
    void SendBytes(const QByteArray& bytes);
    template <class Payload>
    void SendPayload(const Payload& payload) {
        Send({std::string(MessageIdName(payload.Id())), "", payload.ToJson()});
    }
    // HELLO and WELCOME; false when the service refused.
    bool Handshake();

    // The next envelope received, in order; none when nothing came in time.
    std::optional<Envelope> Next(int milliseconds = 10000);
    // Pings and takes everything up to the pong: what arrived before it, in order.
    std::deque<Envelope> Drain();

private:
    QWebSocket _socket;
    FrameReader _reader;
    std::deque<Envelope> _received;
    bool _closed = false;
    int _closeCode = 0;
    int _pings = 0;
};

} // namespace zelk
