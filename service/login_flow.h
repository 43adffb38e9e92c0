// The account login, from the code request to the login at the game service.
//
// A login runs through four hands: the game service gives out a login code (GET /code), the
// account site takes the credentials with that code (its form) and, for a two-factor account,
// a code from the authenticator or from the mail outbox (its 2fa requests, which name no login:
// they find theirs by the cookie the form answer set); the account site answers with a one-time
// authorization code, which the game service turns into a refresh token (POST /login).
//
// Everything of a login under way lives in memory for minutes and is single-use: a login code is
// spent by its form, an authorization code by its login. Repeated wrong passwords for one name
// and repeated wrong codes for one login are refused for a while.
#pragma once

#include "account_store.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <optional>

namespace zelk {

class LoginFlow {
public:
    LoginFlow(AccountStore& store, QString outboxPath);

    // The answer to the code request; `root` is the service's public HTTPS root.
    nlohmann::ordered_json StartLogin(const QString& user, const QString& root);

    struct SiteAnswer {
        nlohmann::ordered_json Body;
        QString SetCookie; // a new value for the account site's cookie, or empty
    };
    // The credential form: its fields by name.
    SiteAnswer Credentials(const std::map<QString, QString>& form);
    // A code for the login that the cookie names.
    SiteAnswer TwoFactor(const QString& cookie, const QString& code);
    // Puts a fresh code for the cookie's login into the outbox; false when there is no such login.
    bool MailCode(const QString& cookie);

    // Spends an authorization code: the account when code and state belong together.
    std::optional<Account> RedeemCode(const QString& code, const QString& state);

    static constexpr const char* SiteCookie = "zelk_account";
    // The authenticator secret of a new two-factor account and its Base32 text.
    static QByteArray NewTotpSecret();
    static QString Base32(const QByteArray& secret);

private:
    struct PendingLogin {
        QString ClientId, Expires, ResponseType, Scope, State, Signature;
        qint64 Until = 0;
    };
    struct SecondFactor {
        Account Who;
        QString State;
        qint64 Until = 0;
        int Failures = 0;
        QString MailedDigest;
        qint64 MailedUntil = 0;
        qint64 LastMail = 0;
    };
    struct Grant {
        Account Who;
        QString State;
        qint64 Until = 0;
    };
    struct Throttle {
        int Failures = 0;
        qint64 Since = 0;
    };

    QString Sign(const PendingLogin& login, const QString& loginCode) const;
    SiteAnswer Authorize(const Account& who, const QString& state);
    void Sweep();

    AccountStore& _store;
    QString _outboxPath;
    std::array<unsigned char, 32> _key{};
    std::map<QString, PendingLogin> _pending;     // by login code
    std::map<QString, SecondFactor> _secondStep;  // by the digest of the site cookie
    std::map<QString, Grant> _grants;             // by the digest of the authorization code
    std::map<QString, Throttle> _throttle;        // by lower-case account name
    std::map<std::int64_t, qint64> _lastTotpStep; // a code is good once
};

} // namespace zelk
