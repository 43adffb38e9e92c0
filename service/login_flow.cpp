/*
 * Carries a user's sign-in from a login code to an account. StartLogin hands out a signed set of
 * fields, and Credentials takes them back with a name and password. It answers with a grant code
 * from Authorize, or with a cookie for TwoFactor, where MailCode can supply a code. RedeemCode
 * finally trades the grant code for the account. Each stage has its own table of expiring entries,
 * swept before it is read, and the state value is passed along from stage to stage.
 */
#include "login_flow.h"

#include "base/log.h"

#include <QDateTime>
#include <QFile>

#include <liboath/oath.h>
#include <sodium.h>

#include <cstdlib>

namespace zelk {

namespace {

constexpr qint64 LoginCodeLifetime = 600;
constexpr qint64 SecondStepLifetime = 600;
constexpr qint64 GrantLifetime = 120;
constexpr qint64 MailedCodeLifetime = 600;
constexpr qint64 MailInterval = 30;
constexpr int MaxPasswordFailures = 5;
constexpr qint64 PasswordThrottle = 900;
constexpr int MaxCodeFailures = 5;
constexpr std::size_t MaxPendingLogins = 10000;

qint64 Now() {
    return QDateTime::currentSecsSinceEpoch();
}

// A missing field reads as empty and so fails the comparisons in Credentials just as a wrong one
// does.
QString Field(const std::map<QString, QString>& form, const char* key) {
    auto found = form.find(QString::fromLatin1(key));
    return found == form.end() ? QString() : found->second;
}

// sodium_memcmp takes one length for both sides, so the sizes are compared first. Its running time
// does not show where the texts differ.
bool SameText(const QString& a, const QString& b) {
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return x.size() == y.size() &&
           sodium_memcmp(x.constData(), y.constData(), static_cast<std::size_t>(x.size())) == 0;
}

nlohmann::ordered_json SiteBody(const std::string& error, const QString& state, bool twoFactor,
                                const QString& code) {
    nlohmann::ordered_json body;
    body["error"] = error;
    body["state"] = state.toStdString();
    body["twofactor"] = twoFactor;
    body["code"] = code.toStdString();
    return body;
}

nlohmann::ordered_json TwoFactorBody(const std::string& error, const QString& state, const QString& code) {
    nlohmann::ordered_json body;
    body["error"] = error;
    body["state"] = state.toStdString();
    body["code"] = code.toStdString();
    return body;
}

} // namespace

// The signing key is made anew for each object, so signatures do not outlive it.
LoginFlow::LoginFlow(AccountStore& store, QString outboxPath)
    : _store(store), _outboxPath(std::move(outboxPath)) {
    crypto_auth_keygen(_key.data());
    oath_init();
}

// Until is left out because Expires carries the same moment as text. StartLogin and Credentials
// both sign through here, so the order of the fields and the separator stay the same for both.
QString LoginFlow::Sign(const PendingLogin& login, const QString& loginCode) const {
    const QByteArray text =
        QStringList{login.ClientId, login.Expires, loginCode, login.ResponseType, login.Scope, login.State}
            .join(QChar('\n'))
            .toUtf8();
    std::array<unsigned char, crypto_auth_BYTES> mac{};
    crypto_auth(mac.data(), reinterpret_cast<const unsigned char*>(text.constData()),
                static_cast<unsigned long long>(text.size()), _key.data());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(mac.data()), static_cast<qsizetype>(mac.size())).toHex());
}

// _lastTotpStep is not swept, because its entries must outlast a login to keep a used code from
// serving again. A throttle runs from its first failure: with Since at 1000, the first sweep at
// 1901 or later drops it.
void LoginFlow::Sweep() {
    const qint64 now = Now();
    std::erase_if(_pending, [now](const auto& entry) { return entry.second.Until < now; });
    std::erase_if(_secondStep, [now](const auto& entry) { return entry.second.Until < now; });
    std::erase_if(_grants, [now](const auto& entry) { return entry.second.Until < now; });
    std::erase_if(_throttle,
                  [now](const auto& entry) { return entry.second.Since + PasswordThrottle < now; });
}

nlohmann::ordered_json LoginFlow::StartLogin(const QString& user, const QString& root) {
    Sweep();
    // A flood of code requests must not grow the table without end: the oldest logins give way.
    while (_pending.size() >= MaxPendingLogins) {
        // All entries get the same lifetime, so the smallest Until marks the oldest.
        auto oldest = std::min_element(_pending.begin(), _pending.end(), [](const auto& a, const auto& b) {
            return a.second.Until < b.second.Until;
        });
        _pending.erase(oldest);
    }
    PendingLogin login;
    login.Until = Now() + LoginCodeLifetime;
    login.ClientId = QStringLiteral("zelk");
    login.Expires = QString::number(login.Until);
    login.ResponseType = QStringLiteral("code");
    login.Scope = QStringLiteral("play");
    login.State = AccountStore::RandomToken();
    const QString loginCode = AccountStore::RandomToken();
    login.Signature = Sign(login, loginCode);
    Log::Info("Login code issued for {0}", user.toStdString());

    nlohmann::ordered_json body;
    body["redirectURI"] = (root + QStringLiteral("/account/login")).toStdString();
    body["response_type"] = login.ResponseType.toStdString();
    body["client_id"] = login.ClientId.toStdString();
    body["expires"] = login.Expires.toStdString();
    body["scope"] = login.Scope.toStdString();
    body["state"] = login.State.toStdString();
    body["login_code"] = loginCode.toStdString();
    body["signature"] = login.Signature.toStdString();
    body["authServerURI"] = (root + QStringLiteral("/account")).toStdString();
    // The move comes last, since body is filled from login.
    _pending[loginCode] = std::move(login);
    return body;
}

LoginFlow::SiteAnswer LoginFlow::Credentials(const std::map<QString, QString>& form) {
    Sweep();
    const QString loginCode = Field(form, "login_code");
    const QString state = Field(form, "state");
    auto found = _pending.find(loginCode);
    if (found == _pending.end())
        return {SiteBody("expired_login", state, false, {}), {}};
    // Copied because the entry is erased before the checks. The code is spent even when the
    // password turns out wrong, and the next try needs a new StartLogin.
    PendingLogin login = found->second;
    _pending.erase(found); // a login code is good for one form
    // Each signed field must come back as it was handed out. The signature is worked out from the
    // stored login, not from the form.
    const bool fieldsMatch = SameText(Field(form, "client_id"), login.ClientId) &&
                             SameText(Field(form, "expires"), login.Expires) &&
                             SameText(Field(form, "response_type"), login.ResponseType) &&
                             SameText(Field(form, "scope"), login.Scope) && SameText(state, login.State) &&
                             SameText(Field(form, "signature"), Sign(login, loginCode));
    if (!fieldsMatch)
        return {SiteBody("invalid_login", state, false, {}), {}};

    const QString name = Field(form, "account").trimmed();
    // Keyed in lower case because account names ignore case, so Ann and ANN share one count. After
    // five failures the sixth try is refused before its password is looked at, even if it is
    // right.
    Throttle& throttle = _throttle[name.toLower()];
    if (throttle.Failures >= MaxPasswordFailures) {
        Log::Warning("Login for {0} refused: too many wrong passwords", name.toStdString());
        return {SiteBody("too_many_attempts", state, false, {}), {}};
    }
    std::optional<Account> who = _store.CheckPassword(name, Field(form, "pass").toUtf8());
    if (!who) {
        // Only the first failure sets Since, so later ones do not lengthen the wait.
        if (throttle.Failures++ == 0)
            throttle.Since = Now();
        Log::Info("Wrong name or password for {0}", name.toStdString());
        return {SiteBody("invalid_credentials", state, false, {}), {}};
    }
    // throttle refers into this entry and must not be used from here on.
    _throttle.erase(name.toLower());
    if (who->TotpSecret.isEmpty())
        return Authorize(*who, state);

    const QString cookie = AccountStore::RandomToken();
    // The table is keyed by the digest, while the cookie itself goes to the client. The closing
    // values mean no failures and no mailed code yet, so the first MailCode is not held back by
    // the interval.
    _secondStep[AccountStore::Digest(cookie)] =
        SecondFactor{*who, state, Now() + SecondStepLifetime, 0, {}, 0, 0};
    Log::Info("Second factor asked of {0}", who->Name.toStdString());
    return {SiteBody("", state, true, {}), cookie};
}

// Tests nothing itself: callers must have finished the password check and, where the account has
// one, the second factor.
LoginFlow::SiteAnswer LoginFlow::Authorize(const Account& who, const QString& state) {
    const QString code = AccountStore::RandomToken();
    _grants[AccountStore::Digest(code)] = Grant{who, state, Now() + GrantLifetime};
    return {SiteBody("", state, false, code), {}};
}

LoginFlow::SiteAnswer LoginFlow::TwoFactor(const QString& cookie, const QString& code) {
    Sweep();
    auto found = _secondStep.find(AccountStore::Digest(cookie));
    if (cookie.isEmpty() || found == _secondStep.end())
        return {TwoFactorBody("expired_login", {}, {}), {}};
    SecondFactor& step = found->second;
    const QByteArray typed = code.trimmed().toLatin1();

    bool good = false;
    // The digest lives in this step, so a mailed code works for this login only, and a newer mail
    // replaces it.
    if (!step.MailedDigest.isEmpty() && step.MailedUntil >= Now() &&
        SameText(AccountStore::Digest(QString::fromLatin1(typed)), step.MailedDigest))
        good = true;
    if (!good && typed.size() == 6) {
        int position = 0;
        const qint64 now = Now();
        // The window of 1 also accepts the time step before and after the current one, and
        // position gets the signed distance. At now = 1000000015 the current step is 33333333, so
        // a code from the step before gives 33333332.
        const int result = oath_totp_validate2(
            step.Who.TotpSecret.constData(), static_cast<std::size_t>(step.Who.TotpSecret.size()), now,
            OATH_TOTP_DEFAULT_TIME_STEP_SIZE, OATH_TOTP_DEFAULT_START_TIME, 1, &position, typed.constData());
        if (result >= 0) {
            const qint64 stepNumber = now / OATH_TOTP_DEFAULT_TIME_STEP_SIZE + position;
            auto last = _lastTotpStep.find(step.Who.Id);
            // Only a step later than the last one accepted for this account counts, so a code
            // cannot be used twice, even in another login.
            if (last == _lastTotpStep.end() || last->second < stepNumber) {
                _lastTotpStep[step.Who.Id] = stepNumber;
                good = true;
            }
        }
    }
    if (!good) {
        // The fifth wrong code ends this step, and the user has to start again from a new login.
        // The name is logged before the erase because step refers into the entry.
        if (++step.Failures >= MaxCodeFailures) {
            Log::Warning("Second factor of {0} failed too often", step.Who.Name.toStdString());
            _secondStep.erase(found);
            return {TwoFactorBody("too_many_attempts", {}, {}), {}};
        }
        Log::Info("Wrong second factor for {0}", step.Who.Name.toStdString());
        return {TwoFactorBody("invalid_request", step.State, {}), {}};
    }
    // Copied because the erase below leaves step dangling.
    const Account who = step.Who;
    const QString state = step.State;
    _secondStep.erase(found);
    SiteAnswer granted = Authorize(who, state);
    return {TwoFactorBody("", state, QString::fromStdString(granted.Body["code"].get<std::string>())), {}};
}

bool LoginFlow::MailCode(const QString& cookie) {
    Sweep();
    auto found = _secondStep.find(AccountStore::Digest(cookie));
    if (cookie.isEmpty() || found == _secondStep.end())
        return false;
    SecondFactor& step = found->second;
    const qint64 now = Now();
    if (now - step.LastMail < MailInterval)
        return true; // the last mail is still fresh
    // The bound is exclusive, giving 0 to 999999, and the padding turns 42 into 000042.
    const QString code = QStringLiteral("%1").arg(randombytes_uniform(1000000), 6, 10, QChar('0'));
    QFile outbox(_outboxPath);
    if (!outbox.open(QIODevice::Append | QIODevice::Text)) {
        Log::Error("Cannot write the mail outbox: {0}", outbox.errorString().toStdString());
        return false;
    }
    // Set before the line is written, as that line holds the code in clear text.
    outbox.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Passing all three values to one arg call fills the places in a single pass, so a %3 inside
    // an account name is not replaced.
    const QString line = QStringLiteral("%1\t%2\tYour Zelk sign-in code is %3\n")
                             .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate), step.Who.Name, code);
    outbox.write(line.toUtf8());
    // Reached only once the outbox has opened, so a failure to open it leaves an earlier code
    // usable.
    step.MailedDigest = AccountStore::Digest(code);
    step.MailedUntil = now + MailedCodeLifetime;
    step.LastMail = now;
    Log::Info("Sign-in code mailed to {0}", step.Who.Name.toStdString());
    return true;
}

std::optional<Account> LoginFlow::RedeemCode(const QString& code, const QString& state) {
    Sweep();
    auto found = _grants.find(AccountStore::Digest(code));
    if (code.isEmpty() || found == _grants.end())
        return std::nullopt;
    Grant grant = found->second;
    // Erased before the state is compared, so the first attempt spends the code even when its
    // state is wrong.
    _grants.erase(found);
    if (!SameText(grant.State, state))
        return std::nullopt;
    return grant.Who;
}

QByteArray LoginFlow::NewTotpSecret() {
    // The bytes can start uninitialized because randombytes_buf fills all 20 of them.
    QByteArray secret(20, Qt::Uninitialized);
    randombytes_buf(secret.data(), static_cast<std::size_t>(secret.size()));
    return secret;
}

QString LoginFlow::Base32(const QByteArray& secret) {
    char* text = nullptr;
    std::size_t length = 0;
    // The library allocates text and this function has to free it. A failed encoding gives an
    // empty string.
    if (oath_base32_encode(secret.constData(), static_cast<std::size_t>(secret.size()), &text, &length) !=
        OATH_OK)
        return {};
    QString result = QString::fromLatin1(text, static_cast<qsizetype>(length));
    // Wiped before the memory goes back to the heap, since it spells out the secret.
    sodium_memzero(text, length);
    std::free(text);
    return result;
}

} // namespace zelk
