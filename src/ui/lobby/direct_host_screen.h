// The host lobby of LAN and direct games: first a hosting form (game name, the host's name, port,
// passwords, spectators, whether this device plays), then the lobby with one row per seat, the
// local player's characters and readiness, and the start. The set-up screen opens it with the
// session and its record made; the start fades to play, Back in the lobby returns to the form with
// every guest sent away, Back in the form to the set-up screen.
//
// All network work goes through the screen's `ServerStaging`, pumped once a frame. A passive host
// takes no seat and starts by itself once every seat is ready and someone can be the protagonist.
// A port that cannot be opened is told to the user, and the form stays.
#pragma once

#include "ui/lobby/lobby_screen.h"
#include "ui/lobby/server_staging.h"

#include <QtCore/QStringList>

#include <memory>

namespace zelk {

class StagingOnlineDirectScreen : public zelk::LobbyScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString gameName READ GameName NOTIFY FormChanged)
    Q_PROPERTY(QString playerName READ PlayerName NOTIFY FormChanged)
    Q_PROPERTY(QString portText READ PortText NOTIFY FormChanged)
    Q_PROPERTY(QString password READ Password NOTIFY FormChanged)
    Q_PROPERTY(bool allowSpectators READ AllowSpectators NOTIFY FormChanged)
    Q_PROPERTY(QString spectatorPassword READ SpectatorPassword NOTIFY FormChanged)
    Q_PROPERTY(bool passiveHost READ PassiveHost NOTIFY FormChanged)
    Q_PROPERTY(QString passiveHostDescription READ PassiveHostDescription NOTIFY FormChanged)
    Q_PROPERTY(bool startHostingEnabled READ StartHostingEnabled NOTIFY FormChanged)
    Q_PROPERTY(bool directGame READ DirectGame NOTIFY Changed)
    Q_PROPERTY(QStringList hostAddresses READ HostAddresses NOTIFY Changed)
    Q_PROPERTY(bool onwardEnabled READ OnwardEnabled NOTIFY Changed)
    Q_PROPERTY(int currentPlayerCount READ CurrentPlayerCount NOTIFY Changed)

public:
    explicit StagingOnlineDirectScreen(QObject* parent = nullptr);
    ~StagingOnlineDirectScreen() override;

    // ---- the form ----
    Q_INVOKABLE void OnGameNameChange(const QString& text);
    Q_INVOKABLE void OnPlayerNameChange(const QString& text);
    Q_INVOKABLE void OnHostedPortChange(const QString& text);
    Q_INVOKABLE void OnPasswordChange(const QString& text);
    Q_INVOKABLE void OnSpectatorToggle(bool isOn);
    Q_INVOKABLE void OnSpectatorPasswordChange(const QString& text);
    Q_INVOKABLE void OnPassiveHostToggle(bool isOn);
    Q_INVOKABLE void StartHosting();
    // ---- the lobby ----
    Q_INVOKABLE void OnOnwardButton();

    QString GameName() const;
    QString PlayerName() const;
    QString PortText() const { return _portText; }
    QString Password() const;
    bool AllowSpectators() const { return _options.AllowSpectators; }
    QString SpectatorPassword() const;
    bool PassiveHost() const { return _options.PassiveHost; }
    QString PassiveHostDescription() const;
    bool StartHostingEnabled() const;
    bool DirectGame() const;
    // This device's addresses that guests can reach, as many as the lobby lists.
    QStringList HostAddresses() const;
    bool OnwardEnabled() const { return StartEnabled(); }
    int CurrentPlayerCount() const { return _staging ? _staging->CurrentPlayerCount() : 0; }
    ServerStaging& Staging() { return *_staging; }
    const NetworkHostOptions& HostOptions() const { return _options; }

Q_SIGNALS:
    void FormChanged();

protected:
    SeatView ViewOfSeat(int seat) const override;
    bool SubmitCharacter(int slot, CharacterId characterId, const std::vector<int>& variants) override;
    void SubmitReady(bool ready) override;
    void Back() override;
    void DialogConfirmed(Dialog dialog) override;
    void Frame() override;
    int PresentPlayers() const override { return CurrentPlayerCount(); }
    bool SeatReady(int seat) const override;
    void Start() override;

private:
    void InitUI();
    void OnMessageReceived(const IPayload& payload);
    void StopHosting();
    void TryAutoStart();
    void SaveOptions();

    std::unique_ptr<ServerStaging> _staging;
    NetworkHostOptions _options;
    QString _portText;
    bool _startAutomaticallyWhenReady = false;
    bool _leaveToSetup = false; // the open notice leads back to the set-up screen
    Connection _messages;
};

// The network is there when this device has an address that is not its own loopback (a LAN without
// internet counts).
bool NetworkReachable();

} // namespace zelk
