/*
 * Posts the credentials and the second-factor code to the account site and turns each answer into
 * a state change, a signal or both. `AuthenticateUser` must run first, because it sets the base
 * address that `Send2FA` and `Request2FAEmail` build on, and these two act only while the state is
 * `NeedTwofactor`. Requests are queued with `NextFrame`, so whoever owns the object has to keep
 * calling `Update`.
 */
#include "net/account_login.h"

#include "base/log.h"
#include "net/service_records.h"

namespace zelk {

namespace {
AuthenticationManager* instance = nullptr;
}

AuthenticationManager::AuthenticationManager(const ServiceSettings& settings, QObject* parent)
    : QObject(parent), AccountServerUrl(settings.AccountUrl), _client(settings.Ssl()) {
    // Exactly one slash is added when it is missing, so a path can be appended directly; an empty
    // address stays empty.
    if (!AccountServerUrl.empty() && AccountServerUrl.back() != '/')
        AccountServerUrl += '/';
    instance = this;
}

AuthenticationManager::~AuthenticationManager() {
    // A newer object may have taken the slot in its constructor; only the current holder may clear
    // it.
    if (instance == this)
        instance = nullptr;
}

AuthenticationManager* AuthenticationManager::Instance() {
    return instance;
}

void AuthenticationManager::UpdateState(LoginState state) {
    // Setting the same state again emits nothing, so listeners see real changes only.
    if (state == _state)
        return;
    _state = state;
    StateChanged(state);
}

void AuthenticationManager::AuthenticateUser(const GameCodeResponse& code, const std::string& account,
                                             const std::string& password) {
    // Kept for the later two-factor requests. Their paths start with a slash, so all trailing
    // slashes go: a base ending in "//" loses both.
    _twofactorBase = code.authServerURI;
    while (!_twofactorBase.empty() && _twofactorBase.back() == '/')
        _twofactorBase.pop_back();
    const std::vector<std::pair<std::string, std::string>> fields{{"client_id", code.client_id},
                                                                  {"expires", code.expires},
                                                                  {"login_code", code.login_code},
                                                                  {"response_type", code.response_type},
                                                                  {"scope", code.scope},
                                                                  {"signature", code.signature},
                                                                  {"state", code.state},
                                                                  {"account", account},
                                                                  {"pass", password}};
    const std::string url = code.redirectURI;
    // The closure holds its own copies of the address and fields, so the caller may clear its
    // password as soon as this method returns.
    _client.NextFrame([this, url, fields] {
        UpdateState(LoginState::AuthRequested);
        _client.PostForm(
            url, fields,
            [this](const std::string& body) {
                AuthLoginResponse answer;
                if (!FromJson(body, answer).Empty()) {
                    UpdateState(LoginState::LoggedOut);
                    AuthFailed("generic_error");
                } else if (!answer.error.empty()) {
                    UpdateState(LoginState::LoggedOut);
                    AuthFailed(answer.error);
                } else if (answer.twofactor) {
                    UpdateState(LoginState::NeedTwofactor);
                    TwofactorRequired();
                } else {
                    // Success leaves the state as it is; the listener takes the login on from here
                    // with the code and state.
                    AuthSuccess(answer.code, answer.state);
                }
            },
            [this](bool, std::int64_t) {
                AuthFailed("generic_error");
                UpdateState(LoginState::LoggedOut);
            });
    });
}

void AuthenticationManager::Send2FA(const std::string& code) {
    // Leaving `NeedTwofactor` below makes this check also turn away a second code while the first
    // is under way.
    if (_state != LoginState::NeedTwofactor)
        return;
    UpdateState(LoginState::SentTwofactor);
    const std::string url = _twofactorBase + "/v1/2fa?token=" + ServiceClient::Escape(code);
    _client.NextFrame([this, url] {
        _client.Post(
            url, "", "application/x-www-form-urlencoded",
            [this](const std::string& body) {
                AuthTwofactorResponse answer;
                // An unreadable answer is given an error text, so it takes the same failure path
                // as a refusal.
                if (!FromJson(body, answer).Empty())
                    answer.error = "generic_error";
                if (answer.error.empty()) {
                    AuthSuccess(answer.code, answer.state);
                    return;
                }
                Log::Error("2FA error: {0}", answer.error);
                // Only this error lets the user try again: going back to `NeedTwofactor` reopens
                // the check at the top of `Send2FA`. Other errors end the login.
                if (answer.error == "invalid_request") {
                    UpdateState(LoginState::NeedTwofactor);
                    TwofactorFailed();
                } else {
                    UpdateState(LoginState::LoggedOut);
                    AuthFailed(answer.error);
                }
            },
            [this](bool, std::int64_t status) {
                Log::Error("2FA error: {0}", status);
                AuthFailed("generic_error");
                UpdateState(LoginState::LoggedOut);
            });
    });
}

// Changes no state and emits no signal; a failed request is only logged, and the user can still
// enter a code or ask again.
void AuthenticationManager::Request2FAEmail() {
    if (_state != LoginState::NeedTwofactor)
        return;
    const std::string url = _twofactorBase + "/v1/2fa_email";
    _client.NextFrame([this, url] {
        _client.Post(url, "", "application/x-www-form-urlencoded", {},
                     [](bool, std::int64_t status) { Log::Warning("2FA email request error: {0}", status); });
    });
}

} // namespace zelk
