// The stand-in game service: one HTTPS server that answers the game's requests and upgrades
// "/game" to the WebSocket relay.
//
// It serves exactly the routes the game uses: the configuration, the login code, the account site's
// credential form and two-factor requests, login, refresh, logout, the server session, news, the
// game search and bug reports. Answers are JSON; a request it cannot read gets status 400 and
// `{"ok": false, "error": ...}`, an unknown route 404. The session cookie that login, refresh and
// server session set is what the relay and the logout recognise a device by.
#pragma once

#include "account_store.h"
#include "certificate.h"
#include "login_flow.h"
#include "relay.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QString>

#include <memory>

namespace zelk {

struct ServiceSettings {
    QHostAddress Listen = QHostAddress::LocalHost;
    quint16 Port = 8443;
    QString DataFolder;
    QString CertificatePath; // empty: the data folder's own
    QString KeyPath;
    QString PublicHost; // empty: the listening address
    bool AllowGuests = false;
};

class Service {
public:
    explicit Service(ServiceSettings settings);
    ~Service();

    // Opens the store, loads or makes the certificate and listens; false with a reason.
    bool Start(QString* error);
    quint16 Port() const { return _port; }
    QString Root() const;
    QString CertificatePath() const { return _identity.CertificatePath; }

    static constexpr const char* SessionCookie = "zelk_session";

private:
    void AddRoutes();
    QString PublicHost() const;

    ServiceSettings _settings;
    AccountStore _store;
    std::unique_ptr<LoginFlow> _login;
    std::unique_ptr<Relay> _relay;
    QHttpServer _server;
    TlsIdentity _identity;
    quint16 _port = 0;
};

} // namespace zelk
