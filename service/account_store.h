// What the service keeps on disk: accounts, refresh tokens, server sessions and bug reports, in one
// SQLite database reached through Qt Sql.
//
// Passwords are kept as Argon2id hashes (libsodium's `crypto_pwhash_str`). Tokens and session
// cookies are random, handed out once, and only their BLAKE2b digest is stored, so the database
// alone lets nobody log in. A refresh token is used up by its refresh, which hands out a new one.
// The two-factor secret has to be kept in a usable form to check codes; it lives only in the
// database, which the service creates readable by its owner alone.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace zelk {

struct Account {
    std::int64_t Id = 0;
    QString Name;
    QByteArray TotpSecret; // empty without two-factor
};

struct ServerSession {
    std::optional<std::int64_t> AccountId; // none for a guest session
    QString AccountName;
    QString RefreshDigest; // the login it belongs to, if any
};

// A token handed to a client: its text, sent once, and the digest under which it is stored.
struct IssuedToken {
    QString Text;
    QString Digest;
};

class AccountStore {
public:
    AccountStore();
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Opens or creates the database; false with a reason when it cannot.
    bool Open(const QString& path, QString* error);

    // False with a reason for a taken or unusable name.
    bool AddAccount(const QString& name, const QByteArray& password, const QByteArray& totpSecret,
                    QString* error);
    // The account when the name exists and the password is its own. Takes the same time for an
    // unknown name, so that timing tells nothing about which names exist.
    std::optional<Account> CheckPassword(const QString& name, const QByteArray& password);
    std::optional<Account> FindAccount(const QString& name);

    IssuedToken IssueRefreshToken(std::int64_t accountId);
    // The account when the token is the named account's live refresh token.
    std::optional<Account> CheckRefreshToken(const QString& accountName, const QString& token);
    // Uses the token up and hands out its successor.
    IssuedToken RotateRefreshToken(const QString& token, std::int64_t accountId);

    // A session cookie for the relay and the logout; `refreshDigest` ties it to the login that made it.
    IssuedToken IssueSession(std::optional<std::int64_t> accountId, const QString& refreshDigest);
    std::optional<ServerSession> FindSession(const QString& token);
    // Ends the session and the refresh token of its login; false when the cookie names none.
    bool EndSession(const QString& token);

    // The new report's number, or none when it could not be stored.
    std::optional<std::int64_t> AddBugReport(const QString& user, const QByteArray& body);

    static QString Digest(const QString& token);
    static QString RandomToken();

private:
    QString _connection;
};

} // namespace zelk
