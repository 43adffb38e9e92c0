// The HTTPS side shared by the game-service client and the account-site client.
//
// Requests go through one QNetworkAccessManager whose cookie jar keeps what the answers set and
// sends it again, as a browser would; every Set-Cookie header of a successful answer is also read
// into the cookie table, which the relay link takes its cookies from. Certificates are always
// verified, against the system's roots and the extra trusted certificate of the settings.
//
// A request succeeds only without a network error and with status 200; a network error is an answer
// without an HTTP status (status 0). Results are queued and handed out by `Update`, so a callback
// never runs inside the call that made the request, and a routine's "wait a frame" is `NextFrame`.
// Destroying the client aborts what is under way and calls nothing.
#pragma once

#include "base/signal.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QNetworkReply;
class QNetworkRequest;

namespace zelk {

// Where the service and the account site are, and which extra certificate to trust: the settings
// ZELK_SERVICE_URL, ZELK_ACCOUNT_URL and ZELK_SERVICE_CERT (a PEM file), each read from the
// environment or else from the settings store, over the loopback defaults. Without a certificate
// of its own the client trusts the stand-in service's, where that keeps it by default.
struct ServiceSettings {
    std::string ServiceUrl = "https://localhost:8443";
    std::string AccountUrl = "https://localhost:8443/account/";
    std::string CertificateFile;

    // From the environment, then the given store (none: the environment only).
    static ServiceSettings Load(const class Settings* store);
    // The TLS settings of every request and link: TLS 1.2 or later, peers verified.
    QSslConfiguration Ssl() const;
};

struct CookieData {
    std::string name;
    std::string value;
    std::map<std::string, std::string> data;
};

class ServiceClient : public QObject {
    Q_OBJECT

public:
    using SuccessHandler = std::function<void(const std::string& body)>;
    using ErrorHandler = std::function<void(bool networkError, std::int64_t status)>;
    static constexpr int TransferTimeoutMilliseconds = 30000;

    explicit ServiceClient(const QSslConfiguration& ssl, QObject* parent = nullptr);
    ~ServiceClient() override;

    void Get(const std::string& url, SuccessHandler success, ErrorHandler error);
    void Post(const std::string& url, const std::string& body, const char* contentType,
              SuccessHandler success, ErrorHandler error);
    void PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields,
                  SuccessHandler success, ErrorHandler error);

    // Runs `action` in the next `Update`.
    void NextFrame(std::function<void()> action);
    // Hands out finished requests, then runs the actions of this frame.
    void Update();

    // Percent-encoded UTF-8 as for form data ('+' included).
    static std::string Escape(const std::string& value);
    static std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

    // Reads one Set-Cookie value into the table.
    void TakeCookie(const std::string& header);
    const std::map<std::string, CookieData>& Cookies() const { return _cookies; }

    const QSslConfiguration& Ssl() const { return _ssl; }
    std::size_t PendingRequests() const { return _replies.size(); }

private:
    struct Finished {
        bool NetworkError;
        std::int64_t Status;
        std::string Body;
        std::vector<std::string> SetCookies;
        SuccessHandler Success;
        ErrorHandler Error;
    };

    QNetworkRequest Request(const std::string& url) const;
    void Track(QNetworkReply* reply, SuccessHandler success, ErrorHandler error);

    QSslConfiguration _ssl;
    QNetworkAccessManager _network;
    std::vector<QNetworkReply*> _replies;
    std::deque<Finished> _finished;
    std::vector<std::function<void()>> _nextFrame;
    std::map<std::string, CookieData> _cookies;
};

} // namespace zelk
