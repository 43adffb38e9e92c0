// The account site's side of the login: the credential form and the two-factor requests.
//
// `GameServer` hands it the values of the service's login code with the account name and password;
// it posts them, then reports success (an authorization code and state), a failure, or that a
// second factor is needed. The password is only ever placed into the form body.
#pragma once

#include "base/signal.h"
#include "net/service_client.h"

#include <string>

namespace zelk {

struct GameCodeResponse;

class AuthenticationManager : public QObject {
    Q_OBJECT

public:
    enum class LoginState {
        LoggedOut = 0,
        AuthRequested = 1,
        NeedTwofactor = 2,
        SentTwofactor = 3,
        LoggedIn = 4
    };

    AuthenticationManager(const ServiceSettings& settings, QObject* parent = nullptr);
    ~AuthenticationManager() override;
    static AuthenticationManager* Instance();

    // The account web site, for the browser.
    std::string AccountServerUrl;

    Signal<const std::string& /*code*/, const std::string& /*state*/> AuthSuccess;
    Signal<const std::string&> AuthFailed;
    Signal<> TwofactorRequired;
    Signal<> TwofactorFailed;
    Signal<LoginState> StateChanged;

    void AuthenticateUser(const GameCodeResponse& code, const std::string& account,
                          const std::string& password);
    void Send2FA(const std::string& code);
    void Request2FAEmail();

    LoginState CurrentState() const { return _state; }
    void Update() { _client.Update(); }

private:
    void UpdateState(LoginState state);

    ServiceClient _client;
    std::string _twofactorBase;
    LoginState _state = LoginState::LoggedOut;
};

} // namespace zelk
