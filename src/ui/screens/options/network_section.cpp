/*
 * Chooses one of four panels from the game server's login state and passes the player's sign-in,
 * code and sign-out requests to that server. Setup fills the fields and Show starts listening;
 * from then on StateChanged leads to OnLoginStateChanged and so to SetupForLoginState, which sets
 * the panel and its usable flags. Signing in, confirming a code and signing out switch their own
 * controls off before calling the server, and SetupForLoginState makes them usable again when
 * their panel returns. Hide ends the listening and any waiting panel change.
 */
#include "network_section.h"

#include "base/log.h"
#include "net/account_login.h"
#include "net/game_server.h"
#include "platform/settings.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <algorithm>

namespace zelk {

std::function<bool(const QString&)> OptionsSectionNetwork::OpenUrl = [](const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
};

namespace {

constexpr int MinUserNameLength = 4;
constexpr int MinPasswordLength = 7;
constexpr int CodeLength = 6;

int PanelFor(GameServer::LoginState state) {
    using State = GameServer::LoginState;
    switch (state) {
    case State::LoggedOut:
    case State::LogoutRequested: return OptionsSectionNetwork::LoginPanel;
    case State::NeedTwofactor: return OptionsSectionNetwork::TwofactorPanel;
    case State::LoggedIn: return OptionsSectionNetwork::LoggedInPanel;
    // Every state not named above counts as progress, so a state added to the enum shows that
    // panel.
    default: return OptionsSectionNetwork::ProgressPanel;
    }
}

} // namespace

OptionsSectionNetwork::OptionsSectionNetwork(QObject* parent, GameServer* server)
    : QObject(parent), _server(server), _progressWait(new QTimer(this)) {
    _clock.start();
    _progressWait->setSingleShot(true);
    // Goes straight to SetupForLoginState: in OnLoginStateChanged the panel would still be
    // ProgressPanel, and the wait would start over each time.
    connect(_progressWait, &QTimer::timeout, this, [this] { SetupForLoginState(); });
}

OptionsSectionNetwork::~OptionsSectionNetwork() = default;

// The server given to the constructor comes first; otherwise the instance is looked up at each
// call and may be null, so callers test it.
GameServer* OptionsSectionNetwork::Server() const {
    return _server ? _server : GameServer::Instance();
}

bool OptionsSectionNetwork::AccountSiteKnown() const {
    GameServer* server = Server();
    return server && !server->Accounts().AccountServerUrl.empty();
}

void OptionsSectionNetwork::Setup(bool isGameInProgress) {
    _isGameInProgress = isGameInProgress;
    _signInUsable = false;
    _confirmUsable = false;
    _signOutUsable = false;
    _loginFailedShown = false;
    // The account of the last sign-in fills the form.
    const QString stored = Settings::Instance().Value(QStringLiteral("username")).toString();
    if (!stored.isEmpty() && _userName.isEmpty())
        _userName = stored;
    // Must precede the two calls below, since _signInUsable can only become true while the inputs
    // are usable.
    _inputsUsable = true;
    SetupForLoginState();
    OnUsernameOrPasswordChanged(_userName, _passwordLength);
    _confirmUsable = _codeUsable && _codeLength == CodeLength;
    emit Changed();
}

void OptionsSectionNetwork::Show() {
    _listening.clear();
    GameServer* server = Server();
    if (!server)
        return;
    _listening.push_back(server->LoggedIn.Connect([this](const std::string& name, const std::string&) {
        _userNameDisplay = QString::fromStdString(name);
        emit Changed();
    }));
    _listening.push_back(server->LoggedOut.Connect([this] {
        _userNameDisplay.clear();
        emit Changed();
    }));
    _listening.push_back(server->LoginFailed.Connect([this](const std::string&) {
        // The reason is for the log; the notice says what the player can do.
        _loginFailedShown = true;
        emit Changed();
    }));
    _listening.push_back(
        server->StateChanged.Connect([this](GameServer::LoginState) { OnLoginStateChanged(); }));
}

void OptionsSectionNetwork::Hide() {
    _listening.clear();
    // Without this, a waiting change could still switch the panel after hiding.
    _progressWait->stop();
}

bool OptionsSectionNetwork::HandleBackButton() {
    if (!_loginFailedShown)
        return false;
    OnConfirmLoginFailed();
    return true;
}

void OptionsSectionNetwork::SetupForLoginState() {
    GameServer* server = Server();
    const int panel = PanelFor(server ? server->CurrentState() : GameServer::LoginState::LoggedOut);
    _panel = panel;
    switch (panel) {
    case LoginPanel:
        _inputsUsable = true;
        if (_userName.isEmpty() && server)
            _userName = QString::fromStdString(server->Username());
        OnUsernameOrPasswordChanged(_userName, _passwordLength);
        break;
    case ProgressPanel: _loginProgressStartTime = static_cast<double>(_clock.elapsed()) / 1000.0; break;
    case TwofactorPanel:
        _codeLength = 0;
        // Only here does the code field become usable again after OnConfirm2FAButton has closed
        // it, so another try needs the state to come back to NeedTwofactor.
        _codeUsable = true;
        _confirmUsable = false;
        emit clearCode();
        emit focusCode();
        break;
    case LoggedInPanel:
        _signOutUsable = true;
        if (server)
            _userNameDisplay = QString::fromStdString(server->Username());
        break;
    }
    emit Changed();
}

void OptionsSectionNetwork::OnLoginStateChanged() {
    if (_panel != ProgressPanel) {
        SetupForLoginState();
        return;
    }
    // The progress panel stays up half a second from when it was shown.
    const double now = static_cast<double>(_clock.elapsed()) / 1000.0;
    // With the panel shown at 10.0 s, a change at 10.2 s waits about 0.3 s more; one at 12 s gives
    // -1.5, raised to 0.01. Starting the timer again replaces the earlier wait, and the state is
    // read when it fires, so states passed meanwhile are not shown.
    const double wait =
        std::clamp(MinProgressSeconds - (now - _loginProgressStartTime), 0.01, MinProgressSeconds);
    _progressWait->start(static_cast<int>(wait * 1000.0));
}

void OptionsSectionNetwork::OnUsernameOrPasswordChanged(const QString& userName, int passwordLength) {
    _userName = userName;
    _passwordLength = passwordLength;
    // A four-character name with a seven-character password passes; one character less in either
    // does not. Just the password's length is kept here, not its text.
    _signInUsable =
        _inputsUsable && userName.size() >= MinUserNameLength && passwordLength >= MinPasswordLength;
    emit Changed();
}

void OptionsSectionNetwork::On2FACodeChanged(const QString& code) {
    _codeLength = static_cast<int>(code.size());
    _confirmUsable = _codeUsable && _codeLength == CodeLength;
    emit Changed();
}

void OptionsSectionNetwork::OnLoginButton(const QString& password) {
    const std::string user = _userName.trimmed().toStdString();
    std::string secret = password.toStdString();
    // The password is copied above before the field is emptied. The flags go off before Login,
    // because a state change during that call may set them again through SetupForLoginState, and
    // later writes would undo that.
    emit clearPassword();
    _passwordLength = 0;
    _signInUsable = false;
    _inputsUsable = false;
    emit Changed();
    if (GameServer* server = Server())
        server->Login(user, secret);
    std::fill(secret.begin(), secret.end(), '\0');
}

void OptionsSectionNetwork::OnConfirm2FAButton(const QString& code) {
    const std::string typed = code.trimmed().toStdString();
    emit clearCode();
    _codeLength = 0;
    _confirmUsable = false;
    _codeUsable = false;
    emit Changed();
    if (GameServer* server = Server())
        server->Send2FA(typed);
}

void OptionsSectionNetwork::OnRequest2FAEmailButton() {
    if (GameServer* server = Server())
        server->Request2FAEmail();
}

void OptionsSectionNetwork::OnCancel2FAButton() {
    if (GameServer* server = Server())
        server->Cancel2FA();
}

void OptionsSectionNetwork::OnLogoutButton() {
    _signOutUsable = false;
    emit Changed();
    if (GameServer* server = Server())
        server->Logout();
}

void OptionsSectionNetwork::OnAccountButton() {
    GameServer* server = Server();
    // An empty std::function would throw when called, so OpenUrl is tested too.
    if (server && !server->Accounts().AccountServerUrl.empty() && OpenUrl)
        OpenUrl(QString::fromStdString(server->Accounts().AccountServerUrl));
}

void OptionsSectionNetwork::OnConfirmLoginFailed() {
    _loginFailedShown = false;
    emit Changed();
}

void OptionsSectionNetwork::OnReturnKey(const QString& password, const QString& code, bool passwordFocused,
                                        bool userNameFocused, bool codeFocused) {
    const bool login = _panel == LoginPanel;
    const bool twofactor = _panel == TwofactorPanel;
    // The usable flag alone is not enough, as it could be left over from another panel, so the
    // panel is tested with it. The focus arguments only reach the log.
    if (login && _signInUsable) {
        OnLoginButton(password);
        return;
    }
    if (twofactor && _confirmUsable) {
        OnConfirm2FAButton(code);
        return;
    }
    Log::Info("Ignoring return key: {0} {1} {2} {3} / {4} {5} {6}.", login, passwordFocused, userNameFocused,
              _signInUsable, twofactor, codeFocused, _confirmUsable);
}

} // namespace zelk
