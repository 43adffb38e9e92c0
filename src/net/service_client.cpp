/*
 * Reads where the service is and whom to trust from the environment or the settings store, and
 * carries HTTPS requests from call to callback. Get, Post and PostForm all end in Track, which
 * holds the reply in `_replies` while it runs; once Qt reports it finished, its status, body and
 * cookies move with both handlers into `_finished`. Handlers run only from Update, so the owner
 * has to keep calling it or answers pile up unseen. `_cookies` is filled there too, from answers
 * that succeeded, besides direct calls of TakeCookie.
 */
#include "net/service_client.h"

#include "base/log.h"
#include "platform/settings.h"

#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>

namespace zelk {

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks ends here; substr would throw on npos.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    // For " ab " first is 1 and last is 2, so 2 - 1 + 1 = 2 characters are kept.
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

ServiceSettings ServiceSettings::Load(const Settings* store) {
    ServiceSettings settings;
    // The stand-in service's own certificate, where it keeps it by default, serves the loopback default.
    const QString standIn = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            "/zelk-service/certificate.pem";
    if (QFile::exists(standIn))
        settings.CertificateFile = standIn.toStdString();
    // A non-empty environment variable wins; one that is set but empty counts as unset and lets
    // the store speak. With neither, the field keeps what it held before the call, so the
    // certificate found above survives unless a setting replaces it.
    auto take = [store](const char* name, std::string& field) {
        if (const char* value = std::getenv(name); value && *value)
            field = value;
        else if (store && store->Contains(QString::fromLatin1(name)))
            field = store->Get<QString>(QString::fromLatin1(name), QString()).toStdString();
    };
    take("ZELK_SERVICE_URL", settings.ServiceUrl);
    take("ZELK_ACCOUNT_URL", settings.AccountUrl);
    take("ZELK_SERVICE_CERT", settings.CertificateFile);
    while (!settings.ServiceUrl.empty() && settings.ServiceUrl.back() == '/')
        settings.ServiceUrl.pop_back();
    return settings;
}

QSslConfiguration ServiceSettings::Ssl() const {
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!CertificateFile.empty()) {
        // An unreadable file costs only a warning: the list is then empty, adding it changes
        // nothing, and the default roots alone decide.
        const QList<QSslCertificate> extra =
            QSslCertificate::fromPath(QString::fromStdString(CertificateFile), QSsl::Pem);
        if (extra.isEmpty())
            Log::Warning("No certificate could be read from {0}", CertificateFile);
        ssl.addCaCertificates(extra);
    }
    return ssl;
}

ServiceClient::ServiceClient(const QSslConfiguration& ssl, QObject* parent) : QObject(parent), _ssl(ssl) {}

ServiceClient::~ServiceClient() {
    for (QNetworkReply* reply : _replies) {
        // abort() emits finished at once. Were the handler still connected, it would erase from
        // `_replies` in the middle of this loop and queue a result.
        QObject::disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

// Letters, digits and - . _ ~ stay as they are, so "a+b c" becomes "a%2Bb%20c".
std::string ServiceClient::Escape(const std::string& value) {
    return QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
}

std::string ServiceClient::FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    // The fields keep their order, and only values are escaped, so keys must already be fit for a
    // form: ("user", "a b") and ("note", "x&y") give "user=a%20b&note=x%26y".
    for (const auto& [key, value] : fields) {
        if (!body.empty())
            body += '&';
        body += key + '=' + Escape(value);
    }
    return body;
}

QNetworkRequest ServiceClient::Request(const std::string& url) const {
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setSslConfiguration(_ssl);
    // A service that takes the connection and never answers still ends in the error path.
    request.setTransferTimeout(TransferTimeoutMilliseconds);
    return request;
}

void ServiceClient::Get(const std::string& url, SuccessHandler success, ErrorHandler error) {
    QNetworkRequest request = Request(url);
    Track(_network.get(request), std::move(success), std::move(error));
}

void ServiceClient::Post(const std::string& url, const std::string& body, const char* contentType,
                         SuccessHandler success, ErrorHandler error) {
    QNetworkRequest request = Request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(contentType));
    Track(_network.post(request, QByteArray::fromStdString(body)), std::move(success), std::move(error));
}

void ServiceClient::PostForm(const std::string& url,
                             const std::vector<std::pair<std::string, std::string>>& fields,
                             SuccessHandler success, ErrorHandler error) {
    Post(url, FormBody(fields), "application/x-www-form-urlencoded", std::move(success), std::move(error));
}

// Takes over a reply just started. The connection is tied to this object, and the lambda is
// mutable so that it can move the handlers out; finished fires once per reply.
void ServiceClient::Track(QNetworkReply* reply, SuccessHandler success, ErrorHandler error) {
    _replies.push_back(reply);
    QObject::connect(reply, &QNetworkReply::finished, this,
                     [this, reply, success = std::move(success), error = std::move(error)]() mutable {
                         // Off the list before deleteLater, so the destructor can't touch a reply
                         // that is already gone, and PendingRequests counts only what is still
                         // running.
                         std::erase(_replies, reply);
                         Finished finished;
                         const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                         // Judged by whether an HTTP status arrived: a refused connection gives
                         // NetworkError and status 0, while a 404 is no network error and keeps
                         // its 404.
                         finished.NetworkError = !status.isValid();
                         finished.Status = finished.NetworkError ? 0 : status.toLongLong();
                         finished.Body = reply->readAll().toStdString();
                         for (const auto& [name, value] : reply->rawHeaderPairs())
                             if (name.compare("set-cookie", Qt::CaseInsensitive) == 0)
                                 for (const QByteArray& line : value.split('\n'))
                                     finished.SetCookies.push_back(line.toStdString());
                         finished.Success = std::move(success);
                         finished.Error = std::move(error);
                         _finished.push_back(std::move(finished));
                         reply->deleteLater();
                     });
}

void ServiceClient::NextFrame(std::function<void()> action) {
    _nextFrame.push_back(std::move(action));
}

void ServiceClient::Update() {
    // The count is fixed beforehand, so results that arrive while handlers run wait for the next
    // call. The emptiness test covers a handler that calls Update itself and drains the queue.
    for (std::size_t count = _finished.size(); count > 0 && !_finished.empty(); --count) {
        Finished finished = std::move(_finished.front());
        _finished.pop_front();
        if (!finished.NetworkError && finished.Status == 200) {
            // Cookies go in before the handler runs, so it can already look up those of its own
            // answer.
            for (const std::string& header : finished.SetCookies)
                TakeCookie(header);
            if (finished.Success)
                finished.Success(finished.Body);
        } else {
            // A 401 reaches the error handler like other failures, but without a log line.
            if (finished.Status != 401)
                Log::Info("Web request error {0}, status {1}", finished.NetworkError, finished.Status);
            if (finished.Error)
                finished.Error(finished.NetworkError, finished.Status);
        }
    }
    // The list is emptied before it is run, since an action may call NextFrame and grow it; what
    // it adds waits for the next Update. Actions added by the result handlers above still run in
    // this one.
    auto actions = std::exchange(_nextFrame, {});
    for (auto& action : actions)
        action();
}

// "sid=abc; Path=/; HttpOnly" gives the entry "sid" with value "abc" and the data Path = "/" and
// HttpOnly = "". The pieces are views into `header`; Trim makes the copies that are stored.
void ServiceClient::TakeCookie(const std::string& header) {
    if (header.empty())
        return;
    std::vector<std::string_view> pieces;
    std::string_view rest = header;
    while (true) {
        const auto cut = rest.find(';');
        pieces.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos)
            break;
        rest = rest.substr(cut + 1);
    }
    // Only the first '=' divides name from value, so a value may hold more of them. A first piece
    // without one is no cookie and leaves the table alone.
    const auto equals = pieces.front().find('=');
    if (equals == std::string_view::npos)
        return;
    const std::string name = Trim(pieces.front().substr(0, equals));
    // A cookie set again reuses its entry: the value is replaced and the attributes are merged
    // over the earlier ones.
    CookieData& entry = _cookies[name];
    entry.name = name;
    entry.value = Trim(pieces.front().substr(equals + 1));
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const auto at = pieces[i].find('=');
        const std::string key = Trim(pieces[i].substr(0, at));
        entry.data[key] = at == std::string_view::npos ? std::string() : Trim(pieces[i].substr(at + 1));
    }
}

} // namespace zelk
