// The host lobby of online games: a hosting form (game name, the host's name, a password for a
// private game, spectators), then, once the game service has made the game, its code for the
// guests of a private game and one row per seat with the local player's characters and
// readiness, and the start. The set-up screen opens it with the session and its record made.
//
// All lobby work goes through the screen's `OnlineHostStaging`; the screen delivers the lobby's
// messages by calling `Session::Update` once a frame. Connecting, a failure to reach the service
// or to make the game, and a lost link are each told in a dialog; only the host starts the game.
#pragma once

#include "ui/lobby/lobby_screen.h"
#include "ui/lobby/online_host_staging.h"

#include <array>
#include <memory>
#include <string>

namespace zelk {

class StagingOnlineScreen : public zelk::LobbyScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString gameName READ GameName NOTIFY FormChanged)
    Q_PROPERTY(QString playerName READ PlayerName NOTIFY FormChanged)
    Q_PROPERTY(QString password READ Password NOTIFY FormChanged)
    Q_PROPERTY(bool privateGame READ PrivateGame NOTIFY FormChanged)
    Q_PROPERTY(bool allowSpectators READ AllowSpectators NOTIFY FormChanged)
    Q_PROPERTY(QString spectatorPassword READ SpectatorPassword NOTIFY FormChanged)
    Q_PROPERTY(bool formShown READ FormShown NOTIFY FormChanged)
    Q_PROPERTY(bool startHostingEnabled READ StartHostingEnabled NOTIFY FormChanged)
    Q_PROPERTY(QString gameId READ GameIdText NOTIFY Changed)
    Q_PROPERTY(bool onwardEnabled READ OnwardEnabled NOTIFY Changed)

public:
    explicit StagingOnlineScreen(QObject* parent = nullptr);
    ~StagingOnlineScreen() override;

    // ---- the form ----
    Q_INVOKABLE void OnGameNameChange(const QString& text);
    Q_INVOKABLE void OnPlayerNameChange(const QString& text);
    Q_INVOKABLE void OnPasswordChange(const QString& text);
    Q_INVOKABLE void OnSpectatorToggle(bool isOn);
    Q_INVOKABLE void OnSpectatorPasswordChange(const QString& text);
    Q_INVOKABLE void StartHosting();
    // ---- the lobby ----
    Q_INVOKABLE void OnOnwardButton();

    QString GameName() const { return QString::fromStdString(_options.HostedGameName); }
    QString PlayerName() const { return QString::fromStdString(_options.PlayerName); }
    QString Password() const { return QString::fromStdString(_options.Password.Value); }
    bool PrivateGame() const { return _options.PrivateGame; }
    bool AllowSpectators() const { return _options.AllowSpectators; }
    QString SpectatorPassword() const { return QString::fromStdString(_options.SpectatorPassword.Value); }
    bool FormShown() const { return !_isHosting && !InLobby(); }
    bool StartHostingEnabled() const { return Game() && !_isHosting; }
    QString GameIdText() const;
    bool OnwardEnabled() const { return StartEnabled(); }
    bool IsHosting() const { return _isHosting; }
    int CurrentPlayerCount() const { return _currentPlayerCount; }
    OnlineHostStaging& Staging() { return _staging; }
    const OnlineGameOptions& HostOptions() const { return _options; }

Q_SIGNALS:
    void FormChanged();

protected:
    SeatView ViewOfSeat(int seat) const override;
    bool SubmitCharacter(int slot, CharacterId characterId, const std::vector<int>& variants) override;
    void SubmitReady(bool ready) override;
    void Back() override;
    void DialogConfirmed(Dialog dialog) override;
    void Frame() override;
    void Start() override;
    int PresentPlayers() const override { return _currentPlayerCount; }
    bool SeatReady(int seat) const override;

private:
    void InitUI();
    void Subscribe();
    void StopHosting(bool alsoBootPlayers);
    // The name the host goes by: the one typed, else the signed-in account's.
    std::string HostName() const;

    OnlineHostStaging _staging;
    OnlineGameOptions _options;
    bool _isHosting = false;
    bool _leaveToSetup = false; // the open dialog's button leads back to the set-up screen
    int _currentPlayerCount = 0;
    std::string _ownName;
    std::array<bool, 5> _joined{};
    std::array<std::string, 5> _names;
    std::vector<Connection> _events;
};

} // namespace zelk
