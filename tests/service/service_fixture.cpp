/*
 * Starts the service program as a child process, reads the port it picked from its output, and
 * talks to it over HTTPS and a secure WebSocket that trust the certificate from its data folder. A
 * login runs several requests through one client, whose session cookie then opens a relay link.
 * Clients and links advance while WaitUntil turns the event loop on the calling thread, so their
 * calls look blocking to a test. HTTP clients keep a reference to the service process, which
 * therefore has to outlive them.
 */
#include "service_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace zelk {

namespace {

// Replaces the list of authorities with this one certificate, so a server whose certificate does
// not lead back to it fails the TLS handshake.
QSslConfiguration Trusting(const QSslCertificate& certificate) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({certificate});
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    return configuration;
}

std::string Text(const nlohmann::json& json, const char* key) {
    auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    // The condition is tested before the clock, so one that already holds returns true even with a
    // wait of 0, and one that turns true in the last slice still counts.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

ServiceProcess::ServiceProcess(const QStringList& extraArguments) {
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    _process.start(QStringLiteral(ZELK_SERVICE_PROGRAM),
                   QStringList{QStringLiteral("--data"), _data.path(), QStringLiteral("--listen"),
                               QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0")} +
                       extraArguments);
    QByteArray output;
    static const QRegularExpression listening(QStringLiteral("listening on https://127\\.0\\.0\\.1:(\\d+)"));
    // The text is gathered across reads because the line can arrive in pieces. A process that ends
    // early also stops the wait, so a failed start is noticed without waiting the full ten
    // seconds; _port then stays 0 and Running() is false.
    WaitUntil([&] {
        output += _process.readAllStandardOutput();
        return listening.match(QString::fromUtf8(output)).hasMatch() ||
               _process.state() == QProcess::NotRunning;
    });
    const QRegularExpressionMatch match = listening.match(QString::fromUtf8(output));
    if (!match.hasMatch())
        return;
    _port = static_cast<quint16>(match.captured(1).toUInt());
    QFile certificate(_data.filePath(QStringLiteral("certificate.pem")));
    if (certificate.open(QIODevice::ReadOnly))
        _certificate = QSslCertificate(certificate.readAll(), QSsl::Pem);
}

// Asks first and kills after five seconds. _data is declared before _process and so destroyed
// after it: the folder is removed when the process is gone.
ServiceProcess::~ServiceProcess() {
    if (_process.state() != QProcess::NotRunning) {
        _process.terminate();
        if (!_process.waitForFinished(5000)) {
            _process.kill();
            _process.waitForFinished(5000);
        }
    }
}

QString ServiceProcess::Root() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(_port);
}

// Runs the same program a second time on the same data folder. The result is the printed secret,
// empty when there was none, or "failed" on a nonzero exit; the lowercase word cannot be mistaken
// for a secret, which the pattern limits to capitals, digits 2 to 7 and padding.
QString ServiceProcess::AddUser(const QString& name, const QByteArray& password, bool twoFactor) {
    QProcess tool;
    QStringList arguments{QStringLiteral("add-user"), name, QStringLiteral("--data"), _data.path()};
    if (twoFactor)
        arguments << QStringLiteral("--two-factor");
    tool.start(QStringLiteral(ZELK_SERVICE_PROGRAM), arguments);
    tool.waitForStarted(10000);
    tool.write(password + '\n');
    tool.closeWriteChannel();
    tool.waitForFinished(30000);
    const QString output = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression secret(QStringLiteral("Two-factor secret: ([A-Z2-7=]+)"));
    const QRegularExpressionMatch match = secret.match(output);
    if (tool.exitCode() != 0)
        return QStringLiteral("failed");
    return match.hasMatch() ? match.captured(1) : QString();
}

HttpClient::HttpClient(const ServiceProcess& service) : _service(service) {}

// A null body means GET; any other pointer means POST, even to an empty array, which the
// second-factor request relies on. A full https address, such as one LogIn took from an answer, is
// used as it stands, and anything else is appended to the service's root.
HttpReply HttpClient::Send(const QString& pathOrUrl, const QByteArray* body, const QByteArray& contentType) {
    const QUrl url(pathOrUrl.startsWith(QStringLiteral("https://")) ? pathOrUrl
                                                                    : _service.Root() + pathOrUrl);
    QNetworkRequest request(url);
    request.setSslConfiguration(Trusting(_service.Certificate()));
    request.setTransferTimeout(10000);
    QNetworkReply* reply = nullptr;
    if (body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        reply = _network.post(request, *body);
    } else {
        reply = _network.get(request);
    }
    HttpReply result;
    if (!WaitUntil([&] { return reply->isFinished(); }, 15000)) {
        reply->abort();
        reply->deleteLater();
        return result;
    }
    result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // True only when no HTTP status came at all: a 404 leaves this false with Status 404, while a
    // refused connection gives 0 and true.
    result.NetworkError = result.Status == 0;
    result.Body = reply->readAll();
    result.SetCookie = reply->rawHeader("Set-Cookie");
    reply->deleteLater();
    return result;
}

HttpReply HttpClient::Get(const QString& pathOrUrl) {
    return Send(pathOrUrl, nullptr, {});
}

HttpReply HttpClient::Post(const QString& pathOrUrl, const QByteArray& body, const QByteArray& contentType) {
    return Send(pathOrUrl, &body, contentType);
}

// Values are percent-encoded and keys are not, so keys must be plain words. For example {"user",
// "a&b"} and {"code", "7"} become user=a%26b&code=7.
HttpReply HttpClient::PostForm(const QString& pathOrUrl,
                               const std::vector<std::pair<QString, QString>>& fields) {
    QByteArray body;
    for (const auto& [key, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += key.toUtf8() + '=' + QUrl::toPercentEncoding(value);
    }
    return Post(pathOrUrl, body, "application/x-www-form-urlencoded");
}

QString HttpClient::SessionCookie() const {
    for (const QNetworkCookie& cookie : _network.cookieJar()->cookiesForUrl(QUrl(_service.Root() + "/")))
        if (cookie.name() == "zelk_session")
            return QString::fromLatin1(cookie.value());
    return {};
}

// Fetches the login fields from /code, posts them back with name and password, posts a second
// factor if asked, then trades the resulting code and state at /login. One client carries the
// cookies through all steps. A step that fails returns at once with Ok false and the reason in
// Error.
LoginResult LogIn(HttpClient& client, const QString& name, const QString& password,
                  const std::function<QString(HttpClient&)>& code) {
    LoginResult result;
    const HttpReply codeReply = client.Get(QStringLiteral("/code?user=%1&version=0.1.0")
                                               .arg(QString::fromLatin1(QUrl::toPercentEncoding(name))));
    if (codeReply.Status != 200) {
        result.Error = "code request failed";
        return result;
    }
    const nlohmann::json login = nlohmann::json::parse(codeReply.Body.toStdString());
    auto field = [&](const char* key) { return QString::fromStdString(Text(login, key)); };
    const HttpReply form = client.PostForm(field("redirectURI"), {{"client_id", field("client_id")},
                                                                  {"expires", field("expires")},
                                                                  {"login_code", field("login_code")},
                                                                  {"response_type", field("response_type")},
                                                                  {"scope", field("scope")},
                                                                  {"signature", field("signature")},
                                                                  {"state", field("state")},
                                                                  {"account", name},
                                                                  {"pass", password}});
    if (form.Status != 200) {
        result.Error = "form failed";
        return result;
    }
    nlohmann::json site = nlohmann::json::parse(form.Body.toStdString());
    // A refused password also comes with status 200, as an error in the body, so both have to be
    // checked.
    result.Error = Text(site, "error");
    if (!result.Error.empty())
        return result;
    if (site.value("twofactor", false)) {
        if (!code) {
            result.Error = "two-factor asked";
            return result;
        }
        // Called only now, when the site is already waiting for the factor, so a mailed code can
        // be requested from inside the callback.
        const QString typed = code(client);
        const HttpReply second = client.Post(field("authServerURI") + QStringLiteral("/v1/2fa?token=") +
                                                 QString::fromLatin1(QUrl::toPercentEncoding(typed)),
                                             {}, "application/x-www-form-urlencoded");
        if (second.Status != 200) {
            result.Error = "2fa failed";
            return result;
        }
        site = nlohmann::json::parse(second.Body.toStdString());
        result.Error = Text(site, "error");
        if (!result.Error.empty())
            return result;
    }
    const HttpReply final =
        client.PostForm(QStringLiteral("/login"), {{"code", QString::fromStdString(Text(site, "code"))},
                                                   {"state", QString::fromStdString(Text(site, "state"))},
                                                   {"version", QStringLiteral("0.1.0")}});
    if (final.Status != 200) {
        result.Error = "login failed";
        return result;
    }
    const nlohmann::json answer = nlohmann::json::parse(final.Body.toStdString());
    result.Ok = answer.value("ok", false);
    result.Error = Text(answer, "error");
    result.Token = Text(answer, "token");
    if (answer.contains("user"))
        result.User = Text(answer["user"], "id");
    return result;
}

// Returns once the socket is open or closed, or when the wait runs out. Being connected does not
// mean admitted: the close for a refused cookie can come after the socket opened, so callers test
// for it with WaitClosed.
RelayLink::RelayLink(const ServiceProcess& service, const QString& sessionCookie) {
    QObject::connect(&_socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray& bytes) {
        for (Envelope& envelope : _reader.Add(bytes))
            _received.push_back(std::move(envelope));
    });
    QObject::connect(&_socket, &QWebSocket::disconnected, [this] {
        _closed = true;
        _closeCode = _socket.closeCode();
    });
    _socket.setSslConfiguration(Trusting(service.Certificate()));
    QString root = service.Root();
    root.replace(0, 5, QStringLiteral("wss"));
    QNetworkRequest request(QUrl(root + QStringLiteral("/game")));
    if (!sessionCookie.isEmpty())
        request.setRawHeader("Cookie", "zelk_session=" + sessionCookie.toLatin1());
    _socket.open(request);
    WaitUntil([this] { return Connected() || _closed; });
}

RelayLink::~RelayLink() {
    // The handlers write to members that are destroyed before _socket, the first one declared, so
    // they are detached before the socket is torn down.
    QObject::disconnect(&_socket, nullptr, nullptr, nullptr);
    _socket.abort();
}

bool RelayLink::WaitClosed(int milliseconds) {
    return WaitUntil([this] { return _closed; }, milliseconds);
}

void RelayLink::Close() {
    _socket.close();
    WaitClosed();
}

void RelayLink::Send(const Envelope& envelope) {
    _socket.sendBinaryMessage(PackFrame(envelope));
}

void RelayLink::SendBytes(const QByteArray& bytes) {
    _socket.sendBinaryMessage(bytes);
}

bool RelayLink::Handshake() {
    Send({"HELLO", "", "ZELK:0.1.0"});
    std::optional<Envelope> answer = Next();
    return answer && answer->I == "WELCOME";
}

// Does not look at _closed: envelopes that came before a close can still be taken, while an empty
// queue on a closed link waits out the full time.
std::optional<Envelope> RelayLink::Next(int milliseconds) {
    if (!WaitUntil([this] { return !_received.empty(); }, milliseconds))
        return std::nullopt;
    Envelope envelope = _received.front();
    _received.pop_front();
    return envelope;
}

// The pong also shows that the service has handled what this link sent earlier, which tests use as
// a barrier before they look at other links. Marks are numbered, "drain 1", "drain 2", so a late
// pong from an earlier call is not taken for this one. Without a pong in time, the result is what
// has arrived.
std::deque<Envelope> RelayLink::Drain() {
    const std::string mark = "drain " + std::to_string(++_pings);
    Send({"Ping", "", mark});
    std::deque<Envelope> before;
    for (;;) {
        std::optional<Envelope> next = Next();
        if (!next || (next->I == "Pong" && next->P == mark))
            return before;
        before.push_back(std::move(*next));
    }
}

} // namespace zelk
