/*
 * Starts the HTTPS server and turns each request into a call on the account store, the login flow
 * or the relay, with the result written back as JSON. Start prepares these parts in a fixed order,
 * and AddRoutes binds the paths to handlers that capture the Service itself. Form fields and
 * cookies are read by small helpers that give an empty string for a missing value, so the handlers
 * pass it on and let the store or login flow refuse it. Login, refresh and the session route share
 * one pattern: issue a session in the store, put its text in the cookie and the rest in the body.
 */
#include "service.h"

#include "base/log.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QRegularExpression>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <map>

namespace zelk {

namespace {

using Status = QHttpServerResponse::StatusCode;
using Method = QHttpServerRequest::Method;
using Json = nlohmann::ordered_json;

// These are byte counts, 16,777,216 and 65,536. The handlers compare them with a body that the
// server has already received whole, so they bound what is parsed and stored, not what is read
// from the network.
constexpr qsizetype MaxBugReport = qsizetype{16} * 1024 * 1024;
constexpr qsizetype MaxSmallBody = qsizetype{64} * 1024;

// The ordered JSON type keeps the fields in the order they were inserted. dump() throws on text
// that is not valid UTF-8, so strings put into a body must be converted first, as toStdString()
// does.
QHttpServerResponse Answer(const Json& body, Status status = Status::Ok) {
    return QHttpServerResponse(QByteArrayLiteral("application/json"), QByteArray::fromStdString(body.dump()),
                               status);
}

QHttpServerResponse Failure(const char* error, Status status = Status::BadRequest) {
    Json body;
    body["ok"] = false;
    body["error"] = error;
    return Answer(body, status);
}

// Replacing '+' has to come before percent decoding: "a+b%2Bc" first becomes "a b%2Bc" and then "a
// b+c". In the other order the decoded plus would turn into a space too.
std::map<QString, QString> ReadForm(const QByteArray& body) {
    QByteArray text = body;
    text.replace('+', ' '); // form bodies write a space as '+', and a real '+' as %2B
    std::map<QString, QString> form;
    const QUrlQuery query(QString::fromUtf8(text));
    // emplace does not overwrite, so of a repeated field the first value counts: "user=a&user=b"
    // gives "a".
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        form.emplace(key, value);
    return form;
}

// A missing field and an empty one look the same to callers that test isEmpty().
QString FormValue(const std::map<QString, QString>& form, const char* key) {
    auto found = form.find(QString::fromLatin1(key));
    return found == form.end() ? QString() : found->second;
}

// Splits the header at ';' and returns the first cookie with exactly this name, or an empty
// string. Only the first '=' separates name and value, so "x=1; zelk_session=ab=c" gives "ab=c",
// and a piece that starts with '=' is skipped.
QString RequestCookie(const QHttpServerRequest& request, const char* name) {
    const QByteArray wanted(name);
    for (const QByteArray& piece : request.value(QByteArrayLiteral("Cookie")).split(';')) {
        const QByteArray pair = piece.trimmed();
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0 && pair.left(equals).trimmed() == wanted)
            return QString::fromLatin1(pair.mid(equals + 1).trimmed());
    }
    return {};
}

// The value goes in unescaped, so it must not contain ';' or a line break. Browsers identify a
// cookie by name and path together, so replacing or clearing one takes the same path it was set
// with; a maxAge of 0 removes it.
QByteArray CookieHeader(const char* name, const QString& value, const char* path, int maxAge) {
    return QByteArray(name) + '=' + value.toLatin1() + "; path=" + path +
           "; max-age=" + QByteArray::number(maxAge) + "; secure; httponly; samesite=strict";
}

// The token here is the refresh token; the session's text travels in the cookie and not in the
// body. The account name serves as both id and name, and both are empty for a guest or a refusal.
Json LoginAnswer(bool ok, const char* error, const QString& token, const QString& user) {
    Json body;
    body["ok"] = ok;
    body["error"] = error;
    body["token"] = token.toStdString();
    body["user"] = Json{{"id", user.toStdString()}, {"name", user.toStdString()}};
    return body;
}

} // namespace

Service::Service(ServiceSettings settings) : _settings(std::move(settings)) {}

// Members are destroyed in reverse order of declaration: the server and its routes go first, then
// the relay and the login flow, and the store that both were built on goes last. Reordering the
// fields in the class would change this.
Service::~Service() = default;

// A configured name wins. A wildcard address means "listen everywhere" and is nothing a device
// could connect to, so the machine's host name stands in for it.
QString Service::PublicHost() const {
    if (!_settings.PublicHost.isEmpty())
        return _settings.PublicHost;
    if (_settings.Listen == QHostAddress::Any || _settings.Listen == QHostAddress::AnyIPv4 ||
        _settings.Listen == QHostAddress::AnyIPv6)
        return QHostInfo::localHostName();
    return _settings.Listen.toString();
}

QString Service::Root() const {
    QString host = PublicHost();
    if (host.contains(QChar(':')))
        host = QChar('[') + host + QChar(']');
    return QStringLiteral("https://%1:%2").arg(host).arg(_port);
}

// The steps depend on each other: the folder holds the store and the key, the login flow needs the
// store, and the relay needs the final port. `error` must not be null, because each failing step
// may write to it.
bool Service::Start(QString* error) {
    QDir data(_settings.DataFolder);
    if (!data.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot make the data folder ") + _settings.DataFolder;
        return false;
    }
    // The folder holds the account database, the private key and the outbox, so the permissions
    // name its owner alone. The execute bit is what allows entering a directory.
    QFile::setPermissions(data.absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!_store.Open(data.filePath(QStringLiteral("service.sqlite")), error))
        return false;

    const bool given = !_settings.CertificatePath.isEmpty();
    // Both sides are booleans, so this catches exactly one path being set. With neither set, the
    // pair in the data folder is used and `!given` passes true below; with both set, the user's
    // own files are used.
    if (given != !_settings.KeyPath.isEmpty()) {
        *error = QStringLiteral("--cert and --key go together");
        return false;
    }
    QStringList names{PublicHost(), QStringLiteral("127.0.0.1"), QStringLiteral("::1"),
                      QStringLiteral("localhost")};
    std::optional<TlsIdentity> identity = LoadOrMakeIdentity(
        given ? _settings.CertificatePath : data.filePath(QStringLiteral("certificate.pem")),
        given ? _settings.KeyPath : data.filePath(QStringLiteral("certificate-key.pem")), !given, names,
        error);
    if (!identity)
        return false;
    _identity = *identity;

    _login = std::make_unique<LoginFlow>(_store, data.filePath(QStringLiteral("outbox.txt")));
    AddRoutes();
    // This must precede listen(), which opens a TLS server only when the TLS setup is already in
    // place.
    _server.sslSetup(_identity.Certificate, _identity.Key, QSsl::TlsV1_2OrLater);
    // listen() returns the port in use, or 0 on failure. If the settings ask for port 0 the system
    // picks one, so everything after this uses _port and not the setting.
    _port = _server.listen(_settings.Listen, _settings.Port);
    if (_port == 0) {
        *error = QStringLiteral("cannot listen on %1 port %2")
                     .arg(_settings.Listen.toString())
                     .arg(_settings.Port);
        return false;
    }
    // Created after listening because it is told the real port. Handlers run from the event loop,
    // so no search request can reach the null _relay before Start returns.
    _relay = std::make_unique<Relay>(_store, PublicHost(), _port);
    // One signal may stand for several waiting sockets, hence the loop. Passing the relay as
    // context object ends the connection when the relay is destroyed.
    QObject::connect(&_server, &QAbstractHttpServer::newWebSocketConnection, _relay.get(), [this] {
        while (_server.hasPendingWebSocketConnections())
            _relay->Admit(_server.nextPendingWebSocketConnection());
    });
    return true;
}

void Service::AddRoutes() {
    _server.route(QStringLiteral("/cfg/<arg>"), Method::Get,
                  [this](const QString&, const QHttpServerRequest&) {
                      Json body;
                      body["version"] = ZELK_VERSION;
                      body["url"] = Root().toStdString();
                      QString socket = Root();
                      socket.replace(0, 5, QStringLiteral("wss"));
                      body["socketAddress"] = (socket + QStringLiteral("/game")).toStdString();
                      return Answer(body);
                  });

    _server.route(QStringLiteral("/code"), Method::Get, [this](const QHttpServerRequest& request) {
        const QString user =
            request.query().queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded).trimmed();
        // The length is checked after trimming, so a name of blanks counts as empty; 64 UTF-16
        // units are still accepted.
        if (user.isEmpty() || user.size() > 64)
            return Failure("bad_request");
        return Answer(_login->StartLogin(user, Root()));
    });

    // The account site.
    _server.route(QStringLiteral("/account/login"), Method::Post, [this](const QHttpServerRequest& request) {
        if (request.body().size() > MaxSmallBody)
            return Failure("bad_request");
        LoginFlow::SiteAnswer answer = _login->Credentials(ReadForm(request.body()));
        QHttpServerResponse response = Answer(answer.Body);
        // The cookie is set only when the login flow hands one out. Its path "/account" covers the
        // two-factor routes below, and it lasts 600 seconds, so those steps have ten minutes.
        if (!answer.SetCookie.isEmpty())
            response.setHeader(QByteArrayLiteral("Set-Cookie"),
                               CookieHeader(LoginFlow::SiteCookie, answer.SetCookie, "/account", 600));
        return response;
    });
    _server.route(QStringLiteral("/account/v1/2fa"), Method::Post, [this](const QHttpServerRequest& request) {
        // The code comes from the query and the cookie tells which login it belongs to. The status
        // is 200 whatever the outcome, so a client has to read the body.
        const QString code = request.query().queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
        return Answer(_login->TwoFactor(RequestCookie(request, LoginFlow::SiteCookie), code).Body);
    });
    _server.route(QStringLiteral("/account/v1/2fa_email"), Method::Post,
                  [this](const QHttpServerRequest& request) {
                      if (!_login->MailCode(RequestCookie(request, LoginFlow::SiteCookie)))
                          return Failure("expired_login", Status::Unauthorized);
                      return Answer(Json{{"ok", true}});
                  });

    // The game service's login.
    _server.route(QStringLiteral("/login"), Method::Post, [this](const QHttpServerRequest& request) {
        if (request.body().size() > MaxSmallBody)
            return Failure("bad_request");
        const auto form = ReadForm(request.body());
        std::optional<Account> who = _login->RedeemCode(FormValue(form, "code"), FormValue(form, "state"));
        // A refused code is answered with status 200 and ok false, unlike a refused refresh token,
        // which gets 401.
        if (!who)
            return Answer(LoginAnswer(false, "invalid_code", {}, {}));
        // The refresh token has to exist first, since the session is issued with its digest. The
        // cookie's age is 7 * 86400 = 604,800 seconds, seven days.
        const IssuedToken refresh = _store.IssueRefreshToken(who->Id);
        const IssuedToken session = _store.IssueSession(who->Id, refresh.Digest);
        Log::Info("{0} logged in", who->Name.toStdString());
        QHttpServerResponse response = Answer(LoginAnswer(true, "", refresh.Text, who->Name));
        response.setHeader(QByteArrayLiteral("Set-Cookie"),
                           CookieHeader(SessionCookie, session.Text, "/", 7 * 86400));
        return response;
    });
    _server.route(QStringLiteral("/refresh"), Method::Post, [this](const QHttpServerRequest& request) {
        if (request.body().size() > MaxSmallBody)
            return Failure("bad_request");
        const auto form = ReadForm(request.body());
        const QString token = FormValue(form, "token");
        std::optional<Account> who = _store.CheckRefreshToken(FormValue(form, "user"), token);
        if (!who)
            return Answer(LoginAnswer(false, "invalid_token", {}, {}), Status::Unauthorized);
        // The client must keep the token from this answer in place of the one it sent. The new
        // session is tied to the new token's digest, so the order of these two calls matters.
        const IssuedToken refresh = _store.RotateRefreshToken(token, who->Id);
        const IssuedToken session = _store.IssueSession(who->Id, refresh.Digest);
        Log::Info("{0} refreshed the login", who->Name.toStdString());
        QHttpServerResponse response = Answer(LoginAnswer(true, "", refresh.Text, who->Name));
        response.setHeader(QByteArrayLiteral("Set-Cookie"),
                           CookieHeader(SessionCookie, session.Text, "/", 7 * 86400));
        return response;
    });
    _server.route(QStringLiteral("/logout"), Method::Get, [this](const QHttpServerRequest& request) {
        // `ok` tells whether a session was really ended. The cookie is cleared in both cases, with
        // the same name and path it was set with.
        const bool ended = _store.EndSession(RequestCookie(request, SessionCookie));
        QHttpServerResponse response = Answer(Json{{"ok", ended}});
        response.setHeader(QByteArrayLiteral("Set-Cookie"), CookieHeader(SessionCookie, {}, "/", 0));
        return response;
    });
    _server.route(QStringLiteral("/session"), Method::Post, [this](const QHttpServerRequest& request) {
        std::optional<ServerSession> current = _store.FindSession(RequestCookie(request, SessionCookie));
        // A session with an account is renewed under the same refresh digest, and the token in the
        // answer stays empty because no refresh token was issued. A guest session has no account
        // and falls through, so it gets a fresh guest session, or 401 when guests are off.
        if (current && current->AccountId) {
            const IssuedToken session = _store.IssueSession(current->AccountId, current->RefreshDigest);
            QHttpServerResponse response = Answer(LoginAnswer(true, "", {}, current->AccountName));
            response.setHeader(QByteArrayLiteral("Set-Cookie"),
                               CookieHeader(SessionCookie, session.Text, "/", 7 * 86400));
            return response;
        }
        if (!_settings.AllowGuests)
            return Answer(LoginAnswer(false, "login_required", {}, {}), Status::Unauthorized);
        const IssuedToken session = _store.IssueSession(std::nullopt, {});
        QHttpServerResponse response = Answer(LoginAnswer(true, "", {}, {}));
        response.setHeader(QByteArrayLiteral("Set-Cookie"),
                           CookieHeader(SessionCookie, session.Text, "/", 86400));
        return response;
    });

    // News: one file a language in the data folder's "news", falling back to the language without
    // its region and then to English; no file is an empty list.
    _server.route(
        QStringLiteral("/news/<arg>"), Method::Get, [this](const QString& locale, const QHttpServerRequest&) {
            // The name becomes part of a file path. The pattern lets through neither a slash nor a
            // dot, so the path stays inside the news folder; "en" and "pt-BR" pass, "../x" does
            // not.
            static const QRegularExpression localeForm(
                QStringLiteral("^[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,8})?$"));
            if (!localeForm.match(locale).hasMatch())
                return Failure("bad_request");
            const QDir news(QDir(_settings.DataFolder).filePath(QStringLiteral("news")));
            // For "pt-BR" the candidates are "pt-BR", "pt" and "en". A locale without a region is
            // simply tried twice.
            QStringList candidates{locale, locale.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0),
                                   QStringLiteral("en")};
            for (const QString& candidate : candidates) {
                QFile file(news.filePath(candidate + QStringLiteral(".json")));
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray text = file.readAll();
                if (!nlohmann::json::accept(text.constData(), text.constData() + text.size())) {
                    Log::Warning("The news file {0} is not JSON", file.fileName().toStdString());
                    // A damaged file ends the search instead of falling back, so the answer is the
                    // empty list and the warning names the file.
                    break;
                }
                return QHttpServerResponse(QByteArrayLiteral("application/json"), text);
            }
            return Answer(Json{{"Items", Json::array()}});
        });

    _server.route(QStringLiteral("/staging/find/1"), Method::Post, [this](const QHttpServerRequest& request) {
        if (request.body().size() > MaxSmallBody)
            return Failure("bad_request");
        // With exceptions switched off, the parser reports bad text as a discarded value, which
        // the next line tests.
        nlohmann::json body = nlohmann::json::parse(request.body().toStdString(), nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return Failure("bad_request");
        GameSearch search;
        try {
            // `books` may be missing or null, and both leave the list empty. The other fields may
            // be missing, but a null or a wrong type there throws and is answered with 400.
            if (auto books = body.find("books"); books != body.end() && !books->is_null())
                search.Books = books->get<std::vector<int>>();
            search.MinPlayers = body.value("min_players", 0);
            search.MaxPlayers = body.value("max_players", 0);
            search.GameId = body.value("game_id", std::string());
        } catch (const nlohmann::json::exception&) {
            return Failure("bad_request");
        }
        Json answer;
        answer["ok"] = true;
        answer["games"] = _relay->Search(search);
        return Answer(answer);
    });

    _server.route(QStringLiteral("/bug_report/1"), Method::Post, [this](const QHttpServerRequest& request) {
        if (request.body().size() > MaxBugReport)
            return Failure("too_large", Status::PayloadTooLarge);
        nlohmann::json body = nlohmann::json::parse(request.body().toStdString(), nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return Failure("bad_request");
        // Parsing serves to check the report and to find its user; what gets stored is the body
        // exactly as received. A missing `User`, or one that is not a string, leaves the name
        // empty and does not reject the report.
        std::string user;
        if (auto found = body.find("User"); found != body.end() && found->is_string())
            user = found->get<std::string>();
        std::optional<std::int64_t> issue = _store.AddBugReport(QString::fromStdString(user), request.body());
        if (!issue)
            return Failure("not_stored", Status::InternalServerError);
        Log::Info("Bug report {0} received", *issue);
        Json answer;
        answer["ok"] = true;
        answer["result"] = Json{{"issue_id", *issue}};
        return Answer(answer);
    });

    // The relay: the server hands an upgrade on to the WebSocket side only when a route takes the
    // request, and that route must then answer nothing itself.
    _server.route(QStringLiteral("/game"), Method::Get,
                  [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                      // An upgrade request leaves this handler with nothing written, whereas a
                      // plain GET gets status 426.
                      if (request.value(QByteArrayLiteral("Upgrade"))
                              .compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) != 0)
                          responder.write(QByteArrayLiteral("{\"ok\":false,\"error\":\"websocket_only\"}"),
                                          QByteArrayLiteral("application/json"),
                                          QHttpServerResponder::StatusCode::UpgradeRequired);
                  });

    // A known path asked with the wrong method ends here as well, so a GET on "/login" is answered
    // with 404.
    _server.setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
        responder.write(QByteArrayLiteral("{\"ok\":false,\"error\":\"not_found\"}"),
                        QByteArrayLiteral("application/json"), QHttpServerResponder::StatusCode::NotFound);
    });
}

} // namespace zelk
