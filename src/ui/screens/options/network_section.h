// The options' account section: signing in to the game service, needed for online games.
//
// It shows one of four panels after the client's login state: the sign-in form, the two-factor
// form, a progress panel while the client works, and who is signed in with a way out. It does no
// network work: every action is a call on the game-service client and every change comes back as
// one of its events.
//
// Choices:
// - The password lives in the form's input until the sign-in takes it; the section passes it to
//   the client and keeps no copy, and the scene empties the input at once (`clearPassword`).
// - The progress panel stays up at least half a second, so a quick answer does not flicker.
// - The client and the stores are handed in; by default the process's.
// - A saved sign-in does not lock the form: the form shows only in the signed-out state, which
//   makes both inputs usable again at once, so locking them first would change nothing; a saved
//   sign-in being restored shows the progress panel instead.
#pragma once

#include "options_overlay.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

class QTimer;

namespace zelk {

class GameServer;

class OptionsSectionNetwork : public QObject, public IOptionsSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the options overlay")
    Q_PROPERTY(int panel READ Panel NOTIFY Changed)
    Q_PROPERTY(QString userName READ UserName NOTIFY Changed)
    Q_PROPERTY(bool inputsUsable READ InputsUsable NOTIFY Changed)
    Q_PROPERTY(bool signInUsable READ SignInUsable NOTIFY Changed)
    Q_PROPERTY(bool codeUsable READ CodeUsable NOTIFY Changed)
    Q_PROPERTY(bool confirmUsable READ ConfirmUsable NOTIFY Changed)
    Q_PROPERTY(bool signOutUsable READ SignOutUsable NOTIFY Changed)
    Q_PROPERTY(QString userNameDisplay READ UserNameDisplay NOTIFY Changed)
    Q_PROPERTY(bool loginFailedShown READ LoginFailedShown NOTIFY Changed)
    Q_PROPERTY(bool accountSiteKnown READ AccountSiteKnown NOTIFY Changed)

public:
    enum PanelKind { LoginPanel = 0, TwofactorPanel, ProgressPanel, LoggedInPanel };
    Q_ENUM(PanelKind)

    static constexpr double MinProgressSeconds = 0.5;
    // Opens a URL in the platform's browser (tests replace it).
    static std::function<bool(const QString&)> OpenUrl;

    explicit OptionsSectionNetwork(QObject* parent = nullptr, GameServer* server = nullptr);
    ~OptionsSectionNetwork() override;

    void Setup(bool isGameInProgress) override;
    void Show() override;
    void Hide() override;
    bool HandleBackButton() override;

    // The form's inputs report what they hold; the password only by its length.
    Q_INVOKABLE void OnUsernameOrPasswordChanged(const QString& userName, int passwordLength);
    Q_INVOKABLE void On2FACodeChanged(const QString& code);
    Q_INVOKABLE void OnLoginButton(const QString& password);
    Q_INVOKABLE void OnConfirm2FAButton(const QString& code);
    Q_INVOKABLE void OnRequest2FAEmailButton();
    Q_INVOKABLE void OnCancel2FAButton();
    Q_INVOKABLE void OnLogoutButton();
    Q_INVOKABLE void OnAccountButton();
    Q_INVOKABLE void OnConfirmLoginFailed();
    // The Return key released in the section, with which input had the focus.
    Q_INVOKABLE void OnReturnKey(const QString& password, const QString& code, bool passwordFocused,
                                 bool userNameFocused, bool codeFocused);

    int Panel() const { return _panel; }
    QString UserName() const { return _userName; }
    bool InputsUsable() const { return _inputsUsable; }
    bool SignInUsable() const { return _signInUsable; }
    bool CodeUsable() const { return _codeUsable; }
    bool ConfirmUsable() const { return _confirmUsable; }
    bool SignOutUsable() const { return _signOutUsable; }
    QString UserNameDisplay() const { return _userNameDisplay; }
    bool LoginFailedShown() const { return _loginFailedShown; }
    bool AccountSiteKnown() const;

signals:
    void Changed();
    // The scene empties the password input, or the code input (QML hears signals named in lower case).
    void clearPassword();
    void clearCode();
    // The scene gives the code input the focus.
    void focusCode();

private:
    GameServer* Server() const;
    void SetupForLoginState();
    void OnLoginStateChanged();

    GameServer* _server;
    int _panel = LoginPanel;
    QString _userName;
    int _passwordLength = 0;
    int _codeLength = 0;
    bool _inputsUsable = true;
    bool _signInUsable = false;
    bool _codeUsable = true;
    bool _confirmUsable = false;
    bool _signOutUsable = false;
    QString _userNameDisplay;
    bool _loginFailedShown = false;
    bool _isGameInProgress = false;
    QElapsedTimer _clock;
    double _loginProgressStartTime = 0;
    QTimer* _progressWait;
    std::vector<Connection> _listening;
};

} // namespace zelk
