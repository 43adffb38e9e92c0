// The game's one client of the online game service: configuration, requests, news, the account
// login with its refresh and logout, and the relay link of online games.
//
// Everything runs on the main thread and moves forward in `Update` (once a frame, with the frame
// time): request results, the one-frame waits of the request routines, the periodic login refresh
// and the relay link's reports. With no service running nothing blocks: the start-up configuration
// fetch simply fails and the game plays offline.
//
// The login keeps the account's user id under the setting "username" and the refresh token under
// "refresh" in protected storage (`Secrets`), never in a plain file or a log; the password lives
// only until it has gone into the account site's form.
//
// The relay link (`ConnectToServer`) opens a WebSocket with the cookies of the service's answers,
// sends "HELLO" and reports `Connected` on "WELCOME"; envelopes after that arrive through
// `MessageReceived`. A refused or failed session request, a refused handshake and a link that ends
// early all end in `ConnectFailed`, so a waiting lobby always hears an outcome.
#pragma once

#include "base/signal.h"
#include "net/account_login.h"
#include "net/net_log.h"
#include "net/service_client.h"
#include "net/service_records.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

class IPayload;
class Secrets;
class Settings;
class WebSocketConnection;

class GameServer : public QObject {
    Q_OBJECT

public:
    enum class LoginState {
        LoggedOut = 0,
        RestoringSession = 1,
        CodeRequested = 2,
        AuthRequested = 3,
        NeedTwofactor = 4,
        SentTwofactor = 5,
        LoginRequested = 6,
        LogoutRequested = 7,
        LoggedIn = 8,
    };
    enum class ConnectionStatus {
        Disconnected = 0,
        Establishing = 1,
        Connecting = 2,
        HandshakeSent = 3,
        Connected = 4
    };

    static constexpr double FirstRefreshDelay = 172800; // after a login, in game time
    static constexpr double RefreshInterval = 86400;    // between checks, in real time

    // The process's stores, and the service's addresses as they say (`ServiceSettings::Load`); null
    // stores mean the process's. Call `Start` once the rest of the frame exists.
    GameServer();
    GameServer(ServiceSettings service, Settings* settings, Secrets* secrets, QObject* parent = nullptr);
    ~GameServer() override;

    static GameServer* Instance();
    static bool IsValid() { return Instance() != nullptr; }

    // Restores the saved login and fetches the configuration.
    void Start();
    // Once a frame.
    void Update(double frameTime);

    // ---- configuration, requests, news ----
    std::string GameServerURL() const { return _httpsRoot; }
    std::string WebSocketAddress() const { return _socketAddress; }
    bool HasLoadedConfig() const { return _configLoaded; }
    LoginState CurrentState() const { return _state; }
    const std::string& AppVersion() const { return _appVersion; }
    const std::map<std::string, CookieData>& Cookies() const { return _client.Cookies(); }
    // Requests sent and not yet answered (the account site's excepted).
    std::size_t PendingRequests() const { return _client.PendingRequests(); }

    void GetRequest(const std::string& path, ServiceClient::SuccessHandler success,
                    ServiceClient::ErrorHandler error);
    void PostRequest(const std::string& path, const std::string& json, ServiceClient::SuccessHandler success,
                     ServiceClient::ErrorHandler error);
    void GetNews();
    // The locale of the news request; the localization's current one by default.
    std::function<std::string()> Locale;

    Signal<bool /*willRefresh*/> ConfigReceived;
    Signal<const std::string&> NewsReceived;
    Signal<const std::string&> NewsError;
    Signal<LoginState> StateChanged;

    // ---- account login ----
    void Login(const std::string& account, const std::string& password);
    void Send2FA(const std::string& code);
    void Request2FAEmail();
    void Cancel2FA();
    void Logout();
    void RefreshLogin(const std::string& user, const std::string& token);
    const std::string& Username() const { return _username; }
    const std::string& DisplayName() const { return _displayName; }
    bool IsRefreshing() const { return _refresh.has_value(); }
    bool IsLoggedIn() const { return _loggedIn; }
    AuthenticationManager& Accounts() { return _accounts; }
    // Whether the internet can be reached; the periodic check sends nothing when it cannot.
    std::function<bool()> InternetReachable;

    Signal<const std::string& /*name*/, const std::string& /*token*/> LoggedIn;
    Signal<const std::string& /*name*/, const std::string& /*token*/> LoginRefreshed;
    Signal<const std::string&> LoginFailed;
    Signal<const std::string&> RefreshFailed;
    Signal<> TwofactorRequired;
    Signal<> LoggedOut;

    // ---- relay ----
    bool ConnectToServer();
    void BroadcastMessage(const IPayload& payload);
    void SendRequest(const IPayload& payload) { BroadcastMessage(payload); }
    void SendMessageToClient(const std::string& clientId, const IPayload& payload);
    void EndGame();
    void Disconnect();
    ConnectionStatus LinkStatus() const { return _linkStatus; }
    WebSocketConnection* Link() const { return _connection; }

    Signal<const std::string&> ConnectFailed;
    Signal<> Connected;
    Signal<> Disconnected;
    Signal<const GameServerMessage&> MessageReceived;

private:
    struct RefreshRoutine {
        double GameDelay = 0;
        bool Waiting = false; // between checks, on the real-time clock
        QElapsedTimer SinceCheck;
    };

    void UpdateState(LoginState state);
    void FetchConfig(std::function<void()> then);
    void TakeConfig(const std::string& body, bool startUp);
    void CompleteLogin(const GameLoginResponse& answer);
    void StartPeriodicRefresh(double delay);
    void RunRefresh();
    void ForgetUser();
    void StoreToken(const std::string& token);
    void DetachAccountHandlers() { _accountHandlers.clear(); }
    void RequestSession();
    void DoConnect();
    void ForgetConnection();
    void OnReceive(const GameServerMessage& message);

    ServiceSettings _service;
    Settings* _settings;
    Secrets* _secrets;
    ServiceClient _client;
    AuthenticationManager _accounts;
    std::string _httpsRoot;
    std::string _socketAddress;
    bool _configLoaded = false;
    std::string _appVersion;
    LoginState _state = LoginState::LoggedOut;

    std::string _username;
    std::string _password;
    std::string _displayName;
    std::string _refreshToken;
    bool _loggedIn = false;
    bool _loginStarting = false; // between Login and the code request
    std::optional<RefreshRoutine> _refresh;
    std::vector<Connection> _accountHandlers;

    WebSocketConnection* _connection = nullptr;
    std::vector<Connection> _linkHandlers;
    ConnectionStatus _linkStatus = ConnectionStatus::Disconnected;
};

} // namespace zelk
