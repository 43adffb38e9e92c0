/*
 * Keeps accounts, refresh tokens, sessions and bug reports in SQLite through one named Qt
 * connection, which Open must set up before the other database calls. Tokens come from RandomToken
 * and are found again by their Digest. A session row carries the digest of its login's refresh
 * token; rotation rewrites that link, and EndSession follows it to end the whole login. The
 * lookups check expiry themselves, so the clearing of old rows in Open is only housekeeping.
 */
#include "account_store.h"

#include "base/log.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <sodium.h>

#include <array>

namespace zelk {

namespace {

// In seconds, like Now(): 60 * 24 * 3600 = 5184000. Rotation stores a new row with a full
// lifetime, so only a login that has not refreshed for 60 days runs out.
constexpr qint64 RefreshLifetime = 60LL * 24 * 3600; // the client refreshes once a day
// Counted from the issue; FindSession does not extend it.
constexpr qint64 SessionLifetime = 7LL * 24 * 3600;

qint64 Now() {
    return QDateTime::currentSecsSinceEpoch();
}

// The false keeps QSqlDatabase::database from opening a closed connection by itself. Placeholders
// are positional, so callers bind values in the order of the question marks.
QSqlQuery Prepare(const QString& connection, const char* text) {
    QSqlQuery query(QSqlDatabase::database(connection, false));
    query.prepare(QString::fromLatin1(text));
    return query;
}

bool Run(QSqlQuery& query) {
    if (query.exec())
        return true;
    Log::Error("Database error: {0}", query.lastError().text().toStdString());
    return false;
}

// A hash to check against when the name is unknown, made once with the same cost as a real one.
const std::string& DummyHash() {
    // Built on the first call and reused after that. An empty string means that the hashing
    // failed, which CheckPassword tests for before it verifies.
    static const std::string hash = [] {
        std::array<char, crypto_pwhash_STRBYTES> out{};
        const char password[] = "not a password of anyone";
        if (crypto_pwhash_str(out.data(), password, sizeof password - 1, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
            return std::string();
        return std::string(out.data());
    }();
    return hash;
}

} // namespace

AccountStore::AccountStore() : _connection(QStringLiteral("zelk-accounts")) {}

AccountStore::~AccountStore() {
    {
        // The inner block ends the life of db before removeDatabase runs; Qt warns that the
        // connection is still in use while a handle to it remains.
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
}

bool AccountStore::Open(const QString& path, QString* error) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    // Run in this order on each Open. SQLite normally leaves foreign keys off for a new
    // connection, and without the second statement the ON DELETE CASCADE clauses would do nothing.
    // IF NOT EXISTS leaves present tables untouched, so a column changed here does not reach an
    // existing database. NOCASE makes Ann and ann one name, for the UNIQUE rule and for lookups.
    const char* schema[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA foreign_keys=ON",
        "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE COLLATE "
        "NOCASE,"
        " password_hash TEXT NOT NULL, totp_secret BLOB, created INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS refresh_tokens (digest TEXT PRIMARY KEY, account_id INTEGER NOT NULL"
        " REFERENCES accounts(id) ON DELETE CASCADE, expires INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS sessions (digest TEXT PRIMARY KEY, account_id INTEGER REFERENCES "
        "accounts(id)"
        " ON DELETE CASCADE, refresh_digest TEXT, expires INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS bug_reports (id INTEGER PRIMARY KEY AUTOINCREMENT, received INTEGER NOT "
        "NULL,"
        " user TEXT NOT NULL, body BLOB NOT NULL)",
    };
    for (const char* statement : schema) {
        QSqlQuery query(db);
        if (!query.exec(QString::fromLatin1(statement))) {
            *error = query.lastError().text();
            return false;
        }
    }
    // The lookups ask for expires >= now, so a row that outlives this sweep is still refused. The
    // two tests complement each other: a row whose expires equals the current second stays and is
    // still valid.
    QSqlQuery sweep(db);
    sweep.prepare(QStringLiteral("DELETE FROM sessions WHERE expires < ?"));
    sweep.addBindValue(Now());
    sweep.exec();
    sweep.prepare(QStringLiteral("DELETE FROM refresh_tokens WHERE expires < ?"));
    sweep.addBindValue(Now());
    sweep.exec();
    return true;
}

bool AccountStore::AddAccount(const QString& name, const QByteArray& password, const QByteArray& totpSecret,
                              QString* error) {
    // Gives a readable reason for the usual case; the UNIQUE column still rejects a duplicate at
    // the insert.
    if (FindAccount(name)) {
        *error = QStringLiteral("an account of that name exists");
        return false;
    }
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    // The string written holds the salt and the cost settings beside the hash, so one text column
    // is enough to verify a password later.
    if (crypto_pwhash_str(hash.data(), password.constData(), static_cast<unsigned long long>(password.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        *error = QStringLiteral("out of memory while hashing the password");
        return false;
    }
    QSqlQuery query = Prepare(_connection, "INSERT INTO accounts (name, password_hash, totp_secret, created)"
                                           " VALUES (?, ?, ?, ?)");
    query.addBindValue(name);
    query.addBindValue(QString::fromLatin1(hash.data()));
    // No second factor is stored as NULL, which reads back as the empty array that Account uses
    // for it.
    query.addBindValue(totpSecret.isEmpty() ? QVariant() : QVariant(totpSecret));
    query.addBindValue(Now());
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

std::optional<Account> AccountStore::FindAccount(const QString& name) {
    QSqlQuery query = Prepare(_connection, "SELECT id, name, totp_secret FROM accounts WHERE name = ?");
    query.addBindValue(name);
    if (!Run(query) || !query.next())
        return std::nullopt;
    return Account{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toByteArray()};
}

std::optional<Account> AccountStore::CheckPassword(const QString& name, const QByteArray& password) {
    QSqlQuery query =
        Prepare(_connection, "SELECT id, name, totp_secret, password_hash FROM accounts WHERE name = ?");
    query.addBindValue(name);
    const bool found = Run(query) && query.next();
    // Both branches give a hash to verify, so the costly step also runs for an unknown name; an
    // early return here would undo that.
    const std::string hash = found ? query.value(3).toString().toStdString() : DummyHash();
    const bool matches =
        !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.constData(),
                                                  static_cast<unsigned long long>(password.size())) == 0;
    // found is tested too, because the dummy hash has a password that matches it but no row behind
    // it.
    if (!found || !matches)
        return std::nullopt;
    return Account{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toByteArray()};
}

IssuedToken AccountStore::IssueRefreshToken(std::int64_t accountId) {
    IssuedToken token{RandomToken(), {}};
    token.Digest = Digest(token.Text);
    QSqlQuery query =
        Prepare(_connection, "INSERT INTO refresh_tokens (digest, account_id, expires) VALUES (?, ?, ?)");
    query.addBindValue(token.Digest);
    query.addBindValue(static_cast<qlonglong>(accountId));
    query.addBindValue(Now() + RefreshLifetime);
    Run(query);
    return token;
}

std::optional<Account> AccountStore::CheckRefreshToken(const QString& accountName, const QString& token) {
    const QString digest = Digest(token);
    QSqlQuery query =
        Prepare(_connection, "SELECT a.id, a.name, a.totp_secret FROM refresh_tokens t JOIN accounts a"
                             " ON a.id = t.account_id WHERE t.digest = ? AND t.expires >= ?");
    query.addBindValue(digest);
    query.addBindValue(Now());
    if (!Run(query) || !query.next())
        return std::nullopt;
    Account account{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toByteArray()};
    // The query finds the owner from the digest alone; this ties the token to the name the client
    // gave, ignoring case.
    if (account.Name.compare(accountName, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return account;
}

// Stores the new token first, then moves the sessions, then deletes the old row. Nothing here
// tests that the old token exists or belongs to accountId, so the caller has to have checked it
// with CheckRefreshToken.
IssuedToken AccountStore::RotateRefreshToken(const QString& token, std::int64_t accountId) {
    const QString old = Digest(token);
    IssuedToken fresh = IssueRefreshToken(accountId);
    // The login's sessions move to the new token, so that a logout still ends the login.
    QSqlQuery move = Prepare(_connection, "UPDATE sessions SET refresh_digest = ? WHERE refresh_digest = ?");
    move.addBindValue(fresh.Digest);
    move.addBindValue(old);
    Run(move);
    QSqlQuery remove = Prepare(_connection, "DELETE FROM refresh_tokens WHERE digest = ?");
    remove.addBindValue(old);
    Run(remove);
    return fresh;
}

IssuedToken AccountStore::IssueSession(std::optional<std::int64_t> accountId, const QString& refreshDigest) {
    IssuedToken token{RandomToken(), {}};
    token.Digest = Digest(token.Text);
    QSqlQuery query =
        Prepare(_connection,
                "INSERT INTO sessions (digest, account_id, refresh_digest, expires) VALUES (?, ?, ?, ?)");
    query.addBindValue(token.Digest);
    // NULL marks a guest; the foreign key does not apply to NULL, so no account is needed.
    query.addBindValue(accountId ? QVariant(static_cast<qlonglong>(*accountId)) : QVariant());
    query.addBindValue(refreshDigest.isEmpty() ? QVariant() : QVariant(refreshDigest));
    query.addBindValue(Now() + SessionLifetime);
    Run(query);
    return token;
}

std::optional<ServerSession> AccountStore::FindSession(const QString& token) {
    if (token.isEmpty())
        return std::nullopt;
    // The LEFT JOIN keeps guest sessions, whose account_id is NULL and which an inner join would
    // drop.
    QSqlQuery query = Prepare(
        _connection, "SELECT s.account_id, a.name, s.refresh_digest FROM sessions s LEFT JOIN accounts a"
                     " ON a.id = s.account_id WHERE s.digest = ? AND s.expires >= ?");
    query.addBindValue(Digest(token));
    query.addBindValue(Now());
    if (!Run(query) || !query.next())
        return std::nullopt;
    ServerSession session;
    if (!query.value(0).isNull()) {
        session.AccountId = query.value(0).toLongLong();
        session.AccountName = query.value(1).toString();
    }
    session.RefreshDigest = query.value(2).toString();
    return session;
}

bool AccountStore::EndSession(const QString& token) {
    if (token.isEmpty())
        return false;
    const QString digest = Digest(token);
    QSqlQuery find = Prepare(_connection, "SELECT refresh_digest FROM sessions WHERE digest = ?");
    find.addBindValue(digest);
    if (!Run(find) || !find.next())
        return false;
    const QString refresh = find.value(0).toString();
    // Several sessions can share one refresh digest. Deleting by it ends them all, this one
    // included, together with the refresh token.
    if (!refresh.isEmpty()) {
        QSqlQuery revoke = Prepare(_connection, "DELETE FROM refresh_tokens WHERE digest = ?");
        revoke.addBindValue(refresh);
        Run(revoke);
        QSqlQuery siblings = Prepare(_connection, "DELETE FROM sessions WHERE refresh_digest = ?");
        siblings.addBindValue(refresh);
        Run(siblings);
    }
    // Needed for sessions without a refresh digest. If the block above has already removed the
    // row, this deletes nothing and Run still returns true, because the statement itself
    // succeeded.
    QSqlQuery remove = Prepare(_connection, "DELETE FROM sessions WHERE digest = ?");
    remove.addBindValue(digest);
    return Run(remove);
}

std::optional<std::int64_t> AccountStore::AddBugReport(const QString& user, const QByteArray& body) {
    QSqlQuery query = Prepare(_connection, "INSERT INTO bug_reports (received, user, body) VALUES (?, ?, ?)");
    query.addBindValue(Now());
    query.addBindValue(user);
    query.addBindValue(body);
    if (!Run(query))
        return std::nullopt;
    // Has to be asked of the query that did the insert. AUTOINCREMENT keeps the number of a
    // deleted report from being given out again.
    return query.lastInsertId().toLongLong();
}

// Uses no key or salt, so a token gives the same 64 hex digits (32 bytes) each time and the result
// can serve as a primary key. Changing this form would make the tokens already stored impossible
// to find.
QString AccountStore::Digest(const QString& token) {
    const QByteArray bytes = token.toUtf8();
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()), nullptr, 0);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(digest.size()))
            .toHex());
}

// 32 random bytes are 256 bits, which at 6 bits a character make 43 characters once the padding is
// dropped. The URL alphabet avoids + and /, so the text needs no escaping in cookies or query
// strings.
QString AccountStore::RandomToken() {
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace zelk
