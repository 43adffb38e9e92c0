// The guest lobby of online games. The game browser's online panels leave the game's code, the
// password, the player's name and whether to watch in the guest options and open this screen,
// which joins at once through the game service: a connecting dialog, then the lobby (seats,
// characters, readiness, the game's facts), then the fade to play when the host starts.
//
// All lobby work goes through the screen's `OnlineGuestStaging`; the screen delivers the lobby's
// messages by calling `Session::Update` once a frame. A refused or failed join, a lost link and a
// game the service cancels each end in a dialog whose button leads back to the game browser.
#pragma once

#include "model/options.h"
#include "ui/lobby/lobby_screen.h"
#include "ui/lobby/online_guest_staging.h"

#include <array>
#include <string>
#include <vector>

namespace zelk {

class JoinOnlineGameScreen : public zelk::LobbyScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool spectating READ Spectating NOTIFY Changed)
    Q_PROPERTY(QString backLabel READ BackLabel NOTIFY Changed)
    Q_PROPERTY(QString gameId READ GameIdText NOTIFY Changed)

public:
    explicit JoinOnlineGameScreen(QObject* parent = nullptr);
    ~JoinOnlineGameScreen() override;

    bool Spectating() const { return InLobby() && LocalSeat() < 0; }
    QString BackLabel() const;
    QString GameIdText() const { return QString::fromStdString(_options.GameId); }
    bool IsConnecting() const { return _isConnecting; }
    bool IsConnected() const { return _isConnected; }
    OnlineGuestStaging& Staging() { return _staging; }

protected:
    SeatView ViewOfSeat(int seat) const override;
    bool SubmitCharacter(int slot, CharacterId characterId, const std::vector<int>& variants) override;
    void SubmitReady(bool ready) override;
    void Back() override;
    void DialogConfirmed(Dialog dialog) override;
    void Frame() override;
    void Start() override;

private:
    void Subscribe();
    void InternalConnect(const std::string& gameId, const std::string& password, const std::string& name,
                         bool spectator);
    void CancelConnect();
    void Disconnect();
    void Leave();
    void Lost(const char* log);

    OnlineGuestStaging _staging;
    NetworkGuestOptions _options;
    bool _isConnecting = false;
    bool _isConnected = false;
    bool _started = false;
    std::array<bool, 5> _ready{};
    std::vector<Connection> _events;
};

} // namespace zelk
