/*
 * Runs the login to the game service and the relay link over which games exchange messages. A
 * login goes from configuration to login code, account site and the final login post, after which
 * a refresh routine driven by `Update` keeps the session alive. The relay opens a web socket,
 * after requesting a session if nobody is logged in, and counts as connected once the server has
 * answered the greeting. `_state` guards the login steps and `_linkStatus` the relay steps; queued
 * callbacks check them again where things may have changed in the meantime. `Update` must be
 * called regularly, as it drives the HTTP clients, the link and the refresh timer.
 */
#include "net/game_server.h"

#include "base/log.h"
#include "flow/messages.h"
#include "net/web_socket_connection.h"
#include "platform/secrets.h"
#include "platform/settings.h"
#include "text/localization.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QUuid>

namespace zelk {

namespace {

GameServer* instance = nullptr;

const QString UsernameKey = QStringLiteral("username");
const QString RefreshKey = QStringLiteral("refresh");

// Derives the relay address used until a configuration supplies one. Only the scheme changes,
// "https" to "wss" or "http" to "ws", then "/game" is appended; a root with another scheme keeps
// it.
std::string WebSocketRootOf(const std::string& httpsRoot) {
    std::string root = httpsRoot;
    if (root.rfind("https://", 0) == 0)
        root.replace(0, 5, "wss");
    else if (root.rfind("http://", 0) == 0)
        root.replace(0, 4, "ws");
    return root + "/game";
}

// The value of the state is the index, so the names must stay in the order of the enumeration and
// a new state needs its name at the same place.
const char* StateName(GameServer::LoginState state) {
    static constexpr const char* names[] = {"LoggedOut",      "RestoringSession", "CodeRequested",
                                            "AuthRequested",  "NeedTwofactor",    "SentTwofactor",
                                            "LoginRequested", "LogoutRequested",  "LoggedIn"};
    return names[static_cast<int>(state)];
}

std::string CurrentLocale() {
    if (const LocalizationManager* localization = LocalizationManager::Instance())
        return localization->Locale();
    return std::string(LocalizationManager::DefaultLocale);
}

// Only a definite `Disconnected` counts as offline. Without a network information backend Qt gives
// no instance, and the answer is then yes, so that requests are tried rather than held back for
// good.
bool DefaultReachable() {
    if (QNetworkInformation* information = QNetworkInformation::instance())
        return information->reachability() != QNetworkInformation::Reachability::Disconnected;
    return true;
}

} // namespace

GameServer::GameServer() : GameServer(ServiceSettings::Load(&Settings::Instance()), nullptr, nullptr) {}

// Null `settings` or `secrets` select the process-wide ones. The clients are set up from
// `_service`, not from the parameter, which has been moved from by then.
GameServer::GameServer(ServiceSettings service, Settings* settings, Secrets* secrets, QObject* parent)
    : QObject(parent),
      _service(std::move(service)),
      _settings(settings ? settings : &Settings::Instance()),
      _secrets(secrets ? secrets : &Secrets::Instance()),
      _client(_service.Ssl()),
      _accounts(_service) {
    instance = this;
    _httpsRoot = _service.ServiceUrl;
    _socketAddress = WebSocketRootOf(_httpsRoot);
    _appVersion = QCoreApplication::applicationVersion().toStdString();
#ifdef ZELK_VERSION
    if (_appVersion.empty())
        _appVersion = ZELK_VERSION;
#endif
    // The version becomes the last path segment of the configuration request and part of the
    // greeting, so it must not be empty.
    if (_appVersion.empty())
        _appVersion = "0";
    // Both are replaceable functions, called anew at each use, so a change of language or network
    // is noticed without any notification.
    Locale = CurrentLocale;
    InternetReachable = DefaultReachable;
}

GameServer::~GameServer() {
    // Handlers go before the link is closed, so that no account signal reaches an object being
    // destroyed.
    _accountHandlers.clear();
    Disconnect();
    if (instance == this)
        instance = nullptr;
}

GameServer* GameServer::Instance() {
    return instance;
}

// Restores the previous session: user name from the settings, refresh token from the secrets, then
// the configuration. The rest hangs on the callback of the secrets read, since the token decides
// whether a refresh is possible. If the configuration can't be fetched, the refresh still goes
// ahead with the addresses from the service settings.
void GameServer::Start() {
    _username = _settings->Get<QString>(UsernameKey, QString()).toStdString();
    _secrets->Read(RefreshKey, [this](std::optional<QString> token) {
        _refreshToken = token ? token->toStdString() : std::string();
        _client.NextFrame([this] {
            const std::string url = _httpsRoot + "/cfg/" + ServiceClient::Escape(_appVersion);
            Log::Info("Fetching server config from {0}", url);
            _client.Get(
                url, [this](const std::string& body) { TakeConfig(body, true); },
                [this](bool, std::int64_t) {
                    if (!_username.empty() && !_refreshToken.empty())
                        StartPeriodicRefresh(0);
                });
        });
    });
}

// Takes over the addresses of a configuration answer; an unreadable one leaves the current
// addresses in place. `startUp` is set only for the request made by `Start`, which also announces
// the result and begins the refresh. For `FetchConfig` the caller decides what comes next.
void GameServer::TakeConfig(const std::string& body, bool startUp) {
    GameServerConfigResponse answer;
    if (!FromJson(body, answer).Empty()) {
        Log::Warning("The server config could not be read");
        if (startUp && !_username.empty() && !_refreshToken.empty())
            StartPeriodicRefresh(0);
        return;
    }
    _httpsRoot = answer.url;
    _socketAddress = answer.socketAddress;
    _configLoaded = true;
    if (!startUp)
        return;
    const bool willRefresh = !_username.empty() && !_refreshToken.empty();
    // Listeners are told first whether a refresh follows, so they can wait for its outcome instead
    // of asking for a login.
    ConfigReceived(willRefresh);
    if (willRefresh)
        StartPeriodicRefresh(0);
}

// Runs `then` after success and failure alike, so a login or session request proceeds with the
// addresses known so far when no new ones arrive.
void GameServer::FetchConfig(std::function<void()> then) {
    _client.NextFrame([this, then = std::move(then)] {
        const std::string url = _httpsRoot + "/cfg/" + ServiceClient::Escape(_appVersion);
        Log::Info("Fetching server config from {0}", url);
        _client.Get(
            url,
            [this, then](const std::string& body) {
                TakeConfig(body, false);
                then();
            },
            [then](bool networkError, std::int64_t status) {
                Log::Info("Fetch config failed: error {0} code {1}", networkError, status);
                then();
            });
    });
}

void GameServer::Update(double frameTime) {
    _client.Update();
    _accounts.Update();
    if (_connection)
        _connection->Update(frameTime);
    // Two clocks are at work: the initial delay counts down in frame time, while the pause between
    // checks is measured in real time by `SinceCheck`. `RefreshInterval` is in seconds and
    // `elapsed()` in milliseconds, hence the factor 1000. `RunRefresh` may reset `_refresh`, so
    // nothing here may touch it after that call.
    if (_refresh) {
        if (_refresh->GameDelay > 0) {
            _refresh->GameDelay -= frameTime;
            if (_refresh->GameDelay <= 0)
                RunRefresh();
        } else if (!_refresh->Waiting ||
                   _refresh->SinceCheck.elapsed() >= static_cast<qint64>(RefreshInterval * 1000)) {
            RunRefresh();
        }
    }
}

void GameServer::GetRequest(const std::string& path, ServiceClient::SuccessHandler success,
                            ServiceClient::ErrorHandler error) {
    _client.Get(_httpsRoot + path, std::move(success), std::move(error));
}

void GameServer::PostRequest(const std::string& path, const std::string& json,
                             ServiceClient::SuccessHandler success, ServiceClient::ErrorHandler error) {
    _client.Post(_httpsRoot + path, json, "application/json", std::move(success), std::move(error));
}

void GameServer::GetNews() {
    GetRequest(
        "/news/" + Locale() + "?v=" + _appVersion, [this](const std::string& body) { NewsReceived(body); },
        [this](bool networkError, std::int64_t status) {
            // No status exists when the network failed, so a general error is reported; otherwise
            // the text carries the status, "HTTP 404" for 404.
            if (networkError) {
                Log::Info("Failed to retrieve news");
                NewsError("generic_error");
            } else {
                Log::Info("Failed to retrieve news: HTTP {0}.", status);
                NewsError("HTTP " + std::to_string(status));
            }
        });
}

void GameServer::UpdateState(LoginState state) {
    if (state == _state)
        return;
    _state = state;
    StateChanged(state);
}

// ---- login ----

void GameServer::Login(const std::string& account, const std::string& password) {
    Log::Info("Current state = {0}", StateName(_state));
    // A login while already logged in only repeats the signal with the stored name and token; the
    // arguments are ignored.
    if (_state == LoginState::LoggedIn) {
        LoggedIn(_displayName, _refreshToken);
        return;
    }
    // The state stays LoggedOut while the configuration is fetched; a second tap meanwhile must not
    // start a second login.
    if (_state != LoginState::LoggedOut || _loginStarting)
        return;
    _username = account;
    _password = password;
    _loginStarting = true;
    FetchConfig([this] {
        _client.NextFrame([this] {
            _loginStarting = false;
            const std::string url = _httpsRoot + "/code?user=" + ServiceClient::Escape(_username) +
                                    "&version=" + ServiceClient::Escape(_appVersion);
            UpdateState(LoginState::CodeRequested);
            // Used until the account site takes over; it drops the password, which is not needed
            // after a failed attempt.
            auto fail = [this] {
                _password.clear();
                LoginFailed("generic_error");
                UpdateState(LoginState::LoggedOut);
            };
            _client.Get(
                url,
                [this, fail](const std::string& body) {
                    GameCodeResponse code;
                    if (!FromJson(body, code).Empty())
                        return fail();
                    UpdateState(LoginState::AuthRequested);
                    // Handlers left from an earlier attempt would otherwise deliver each outcome
                    // twice.
                    _accountHandlers.clear();
                    _accountHandlers.push_back(_accounts.AuthSuccess.Connect(
                        [this](const std::string& authCode, const std::string& state) {
                            DetachAccountHandlers();
                            const std::string form = ServiceClient::FormBody(
                                {{"code", authCode}, {"state", state}, {"version", _appVersion}});
                            // The form is built before the wait and copied into both closures,
                            // because the signal's arguments are references that need not outlive
                            // the handler. The nesting puts the post off by two frames.
                            _client.NextFrame([this, form] {
                                _client.NextFrame([this, form] {
                                    UpdateState(LoginState::LoginRequested);
                                    auto failed = [this] {
                                        LoginFailed("generic_error");
                                        UpdateState(LoginState::LoggedOut);
                                    };
                                    _client.Post(
                                        _httpsRoot + "/login", form, "application/x-www-form-urlencoded",
                                        [this, failed](const std::string& answerText) {
                                            GameLoginResponse answer;
                                            if (!FromJson(answerText, answer).Empty())
                                                return failed();
                                            CompleteLogin(answer);
                                        },
                                        [failed](bool, std::int64_t) { failed(); });
                                });
                            });
                        }));
                    _accountHandlers.push_back(_accounts.AuthFailed.Connect([this](const std::string& error) {
                        UpdateState(LoginState::LoggedOut);
                        LoginFailed(error);
                        DetachAccountHandlers();
                    }));
                    // Unlike the other outcomes, this one leaves the handlers attached: the result
                    // of the second factor arrives through the same signals.
                    _accountHandlers.push_back(_accounts.TwofactorRequired.Connect([this] {
                        UpdateState(LoginState::NeedTwofactor);
                        TwofactorRequired();
                    }));
                    _accountHandlers.push_back(_accounts.TwofactorFailed.Connect([this] {
                        UpdateState(LoginState::LoggedOut);
                        LoginFailed("generic_error");
                        DetachAccountHandlers();
                    }));
                    // Called after all handlers are connected, so no outcome can be missed. It
                    // copies the password into its own form, which is why the member can be
                    // cleared right after.
                    _accounts.AuthenticateUser(code, _username, _password);
                    _password.clear();
                },
                [fail](bool, std::int64_t) { fail(); });
        });
    });
}

// Shared end of a login by password and of a session restored by `RefreshLogin` when no user was
// logged in.
void GameServer::CompleteLogin(const GameLoginResponse& answer) {
    if (!answer.ok) {
        UpdateState(LoginState::LoggedOut);
        LoginFailed(answer.error);
        return;
    }
    UpdateState(LoginState::LoggedIn);
    _loggedIn = true;
    _displayName = answer.user.name;
    _settings->SetValue(UsernameKey, QString::fromStdString(answer.user.id));
    StoreToken(answer.token);
    LoggedIn(answer.user.name, answer.token);
    // A restored session already has a routine running, which goes on at its own pace; only a
    // login by hand needs a new one.
    if (!_refresh)
        StartPeriodicRefresh(FirstRefreshDelay);
}

// Keeps the token in memory and in the secrets in step; an empty token removes the stored entry
// instead of writing an empty one.
void GameServer::StoreToken(const std::string& token) {
    _refreshToken = token;
    if (token.empty())
        _secrets->Remove(RefreshKey);
    else
        _secrets->Write(RefreshKey, QString::fromStdString(token));
}

// Clearing the name is enough to stop refreshing, since `Start`, `TakeConfig` and `RunRefresh`
// require both a name and a token. The token itself is left alone here.
void GameServer::ForgetUser() {
    _loggedIn = false;
    _username.clear();
    _settings->SetValue(UsernameKey, QString());
}

// The state here stays `NeedTwofactor` while the code is being checked; the account side moves to
// its own `SentTwofactor` and so ignores a second code meanwhile.
void GameServer::Send2FA(const std::string& code) {
    if (_state == LoginState::NeedTwofactor)
        _accounts.Send2FA(code);
}

void GameServer::Request2FAEmail() {
    if (_state == LoginState::NeedTwofactor)
        _accounts.Request2FAEmail();
}

void GameServer::Cancel2FA() {
    if (_state != LoginState::NeedTwofactor)
        return;
    StoreToken("");
    // With the handlers gone, an answer that still arrives from the account site can't bring the
    // cancelled login back.
    DetachAccountHandlers();
    UpdateState(LoginState::LoggedOut);
}

void GameServer::Logout() {
    if (_state != LoginState::LoggedIn)
        return;
    _client.NextFrame([this] {
        UpdateState(LoginState::LogoutRequested);
        // Runs whether the request succeeds or fails, so the user can log out without a network.
        auto ended = [this] {
            ForgetUser();
            _refresh.reset();
            LoggedOut();
            UpdateState(LoginState::LoggedOut);
        };
        _client.Get(
            _httpsRoot + "/logout", [ended](const std::string&) { ended(); },
            [ended](bool, std::int64_t) { ended(); });
    });
}

// Replaces any routine in place. With a delay of 0 the countdown in `Update` is skipped.
void GameServer::StartPeriodicRefresh(double delay) {
    _refresh = RefreshRoutine{};
    _refresh->GameDelay = delay;
}

void GameServer::RunRefresh() {
    if (_username.empty() || _refreshToken.empty()) {
        // The routine ends here, and lets go of its handle so that the next login starts a new one.
        _refresh.reset();
        return;
    }
    // Marked as checked before the attempt, so an unreachable network or a login in progress costs
    // one interval rather than causing a new try every frame.
    _refresh->GameDelay = 0;
    _refresh->Waiting = true;
    _refresh->SinceCheck.start();
    if (InternetReachable())
        RefreshLogin(_username, _refreshToken);
    else
        Log::Info("Network isn't currently reachable.");
}

void GameServer::RefreshLogin(const std::string& user, const std::string& token) {
    if (_state != LoginState::LoggedOut && _state != LoginState::LoggedIn)
        return;
    const std::string body =
        ServiceClient::FormBody({{"user", user}, {"token", token}, {"version", _appVersion}});
    _client.NextFrame([this, body] {
        // Checked again because a login may have begun between the call and this frame; the
        // refresh must not overwrite its state.
        if (_state != LoginState::LoggedOut && _state != LoginState::LoggedIn)
            return;
        UpdateState(LoginState::RestoringSession);
        // Only status 401 discards the token and is reported as "fatal". Other failures are
        // "temporary": if nobody was logged in, name and token remain and the routine tries again
        // after the interval. A user who was logged in is forgotten, which makes the next
        // `RunRefresh` end the routine.
        auto failed = [this](bool networkError, std::int64_t status) {
            Log::Info("Refresh failed: error {0} code {1}", networkError, status);
            // `_state` reads `RestoringSession` during the request, so `_loggedIn` is what tells a
            // running session from one being restored at start.
            if (_loggedIn) {
                ForgetUser();
                LoggedOut();
            }
            std::string reason = "temporary";
            if (status == 401) {
                StoreToken("");
                reason = "fatal";
            }
            RefreshFailed(reason);
            UpdateState(LoginState::LoggedOut);
        };
        _client.Post(
            _httpsRoot + "/refresh", body, "application/x-www-form-urlencoded",
            [this, failed](const std::string& text) {
                GameLoginResponse answer;
                // An unreadable answer came with a successful request; passing 200 keeps the
                // token, as only 401 drops it.
                if (!FromJson(text, answer).Empty())
                    return failed(false, 200);
                if (!answer.ok) {
                    Log::Info("Refresh error: {0}", answer.error);
                    if (_loggedIn) {
                        ForgetUser();
                        LoginFailed(answer.error);
                    }
                    UpdateState(LoginState::LoggedOut);
                } else if (!_loggedIn) {
                    // First success since the start: announced as a full login. With a session
                    // already running, the branch below only exchanges the token and emits
                    // `LoginRefreshed`.
                    CompleteLogin(answer);
                } else {
                    StoreToken(answer.token);
                    UpdateState(LoginState::LoggedIn);
                    LoginRefreshed(answer.user.name, answer.token);
                }
            },
            failed);
    });
}

// ---- relay ----

bool GameServer::ConnectToServer() {
    // False is returned only when a link object already exists. True means the attempt has begun;
    // its outcome comes through `Connected` or `ConnectFailed`.
    if (_connection) {
        Log::Info("Already have a game server connection.");
        ConnectFailed("already_connected");
        return false;
    }
    if (_state == LoginState::LoggedIn) {
        DoConnect();
    } else if (_configLoaded) {
        _linkStatus = ConnectionStatus::Establishing;
        RequestSession();
    } else {
        // `Establishing` is set before any request goes out and marks the attempt as wanted.
        // `ForgetConnection` sets `Disconnected`, and the callbacks that see this give up.
        _linkStatus = ConnectionStatus::Establishing;
        FetchConfig([this] {
            if (_linkStatus == ConnectionStatus::Establishing)
                RequestSession();
        });
    }
    return true;
}

// Obtains a session for a player who isn't logged in, then opens the link. Each request carries a
// fresh random `state`. Since the game may end at any point, the status is checked before sending
// and again when the answer arrives.
void GameServer::RequestSession() {
    const std::string body = ServiceClient::FormBody(
        {{"state", QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString()},
         {"version", _appVersion}});
    _client.NextFrame([this, body] {
        if (_linkStatus != ConnectionStatus::Establishing)
            return;
        auto refused = [this](const std::string& reason) {
            // The game was ended meanwhile: nobody waits for this answer.
            if (_linkStatus != ConnectionStatus::Establishing)
                return;
            _linkStatus = ConnectionStatus::Disconnected;
            ConnectFailed(reason);
        };
        _client.Post(
            _httpsRoot + "/session", body, "application/x-www-form-urlencoded",
            [this, refused](const std::string& text) {
                GameLoginResponse answer;
                // An unreadable answer and an explicit refusal are reported alike as
                // "session_refused"; a failed request gives "session_failed".
                if (!FromJson(text, answer).Empty() || !answer.ok) {
                    Log::Info("Session refused: {0}", answer.error);
                    return refused("session_refused");
                }
                Log::Info("Server session created.");
                if (_linkStatus == ConnectionStatus::Establishing)
                    DoConnect();
            },
            [refused](bool networkError, std::int64_t status) {
                Log::Info("Session failed: error {0} code {1}", networkError, status);
                refused("session_failed");
            });
    });
}

void GameServer::DoConnect() {
    _connection = new WebSocketConnection(_service.Ssl(), this);
    _connection->Log.Sink = GameNetworkLogSink();
    // Hands the cookies of the HTTP client to the socket, so that it shares the session made
    // there. This has to happen before `ConnectToHost`, as cookies travel with the opening
    // request.
    for (const auto& [name, cookie] : _client.Cookies())
        _connection->SetCookie(_socketAddress, cookie.name, cookie.value, cookie.data);
    WebSocketConnection* link = _connection;
    // An open socket isn't a usable relay yet: the greeting goes out first, "ZELK:0" for version
    // "0", and `OnReceive` waits for the reply. Handlers are connected before the link starts, so
    // no early signal is lost.
    _linkHandlers.push_back(link->Connected.Connect([this] {
        _linkStatus = ConnectionStatus::HandshakeSent;
        _connection->SendMessage(GameServerMessage("HELLO", "ZELK:" + _appVersion));
    }));
    _linkHandlers.push_back(link->ReceiveMessageFromServer.Connect(
        [this](const GameServerMessage& message) { OnReceive(message); }));
    _linkHandlers.push_back(link->ConnectFailed.Connect([this](const std::string& reason) {
        Log::Info("OnGameServerConnectFailed.");
        ForgetConnection();
        ConnectFailed(reason);
    }));
    _linkHandlers.push_back(link->Disconnected.Connect([this] {
        Log::Info("Disconnected from game server");
        // Read before `ForgetConnection` resets the status. It separates the loss of a working
        // relay from a link that closed before the greeting was answered, which counts as a failed
        // attempt.
        const bool wasConnected = _linkStatus == ConnectionStatus::Connected;
        ForgetConnection();
        if (wasConnected)
            Disconnected();
        else
            ConnectFailed("ConnectionTerminated");
    }));
    _linkStatus = ConnectionStatus::Connecting;
    Log::Info("Connect to host {0}", _socketAddress);
    link->ConnectToHost(_socketAddress);
}

// Until the link is `Connected`, the first message decides: "WELCOME" completes the handshake and
// isn't passed on, anything else closes the link. Afterwards each message goes to the listeners
// unexamined.
void GameServer::OnReceive(const GameServerMessage& message) {
    if (_linkStatus == ConnectionStatus::Connected) {
        MessageReceived(message);
        return;
    }
    if (message.I == "WELCOME") {
        Log::Info("Connected to game server.");
        _linkStatus = ConnectionStatus::Connected;
        Connected();
        return;
    }
    ForgetConnection();
    ConnectFailed(message.I == "BADVERSION" ? "InvalidVersion" : "InvalidHandshake");
}

// Drops the link without emitting a signal of this class, so callers report the outcome
// themselves. It may be called with no link, and then still cancels an attempt that is being
// established.
void GameServer::ForgetConnection() {
    _linkHandlers.clear();
    _linkStatus = ConnectionStatus::Disconnected;
    if (!_connection)
        return;
    // The member is cleared first, so code reached during `Shutdown` finds no connection.
    // `deleteLater` is needed because this can run inside one of the link's own signals, where
    // deleting it at once would destroy the emitting object.
    WebSocketConnection* link = std::exchange(_connection, nullptr);
    link->Shutdown();
    link->deleteLater();
}

// Without a link the message is dropped silently, as in `SendMessageToClient`.
void GameServer::BroadcastMessage(const IPayload& payload) {
    if (_connection)
        _connection->SendMessage(
            GameServerMessage(std::string(MessageIdName(payload.Id())), payload.ToJson()));
}

void GameServer::SendMessageToClient(const std::string& clientId, const IPayload& payload) {
    if (!_connection)
        return;
    // The complete message, name and payload, is turned into JSON and becomes the content of a
    // "SendTo" message addressed with `clientId`. The payload is therefore encoded twice and must
    // be unpacked in two steps.
    const GameServerMessage inner(std::string(MessageIdName(payload.Id())), payload.ToJson());
    GameServerMessage outer("SendTo", ToJson(inner));
    outer.C = clientId;
    _connection->SendMessage(outer);
}

void GameServer::EndGame() {
    // Also abandons a session request under way, so no link opens for a game that has ended.
    Disconnect();
}

// Emits no `Disconnected` signal, since the link's handlers are removed before it shuts down; that
// signal is for links lost from outside.
void GameServer::Disconnect() {
    ForgetConnection();
}

} // namespace zelk
