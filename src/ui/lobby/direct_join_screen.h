// The join screen of LAN and direct games. A game is reached by an address typed into the connect
// form (the start menu leads here) or by a game picked in the game browser, which leaves its
// endpoints in `AppManager::LanHostSelection` and the name, password and spectator flag in the
// guest options; a pick tries its endpoints in order until one answers. Once joined, the screen
// shows the lobby (seats, characters, readiness, the game's facts), lets the local player choose
// and get ready, and fades to play when the host starts.
//
// All network work goes through the screen's `ClientStaging`. Failures never leave the screen:
// they end in a dialog whose button leads back to the form, or to the browser for a pick. Host
// names are resolved by the transport, asynchronously, so typing never blocks the frame.
#pragma once

#include "model/options.h"
#include "ui/lobby/client_staging.h"
#include "ui/lobby/lobby_screen.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zelk {

class JoinInternetDirectGame : public zelk::LobbyScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString hostAddress READ HostAddress NOTIFY FormChanged)
    Q_PROPERTY(QString portText READ PortText NOTIFY FormChanged)
    Q_PROPERTY(QString playerName READ PlayerName NOTIFY FormChanged)
    Q_PROPERTY(QString password READ Password NOTIFY FormChanged)
    Q_PROPERTY(bool connectEnabled READ ConnectEnabled NOTIFY FormChanged)
    Q_PROPERTY(bool fieldsEditable READ FieldsEditable NOTIFY FormChanged)
    Q_PROPERTY(bool spectating READ Spectating NOTIFY Changed)
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString backLabel READ BackLabel NOTIFY Changed)

public:
    explicit JoinInternetDirectGame(QObject* parent = nullptr);
    ~JoinInternetDirectGame() override;

    // The failure reasons that have a dialog text of their own.
    static const std::set<std::string>& KnownReasons();
    // The dialog key of a failure reason.
    static std::string ReasonKey(const std::string& reason);
    // A typed address the transport can try: an IP address or a host name.
    static bool IsAddressText(const QString& text);

    Q_INVOKABLE void OnAddressChange(const QString& text);
    Q_INVOKABLE void OnPortChange(const QString& text);
    Q_INVOKABLE void OnPlayerNameChange(const QString& text);
    Q_INVOKABLE void OnPasswordChange(const QString& text);
    Q_INVOKABLE void ConnectDisconnect();

    QString HostAddress() const { return _address; }
    QString PortText() const { return _portText; }
    QString PlayerName() const { return _playerName; }
    QString Password() const { return _password; }
    bool ConnectEnabled() const;
    bool FieldsEditable() const { return !_isConnecting && !_isConnected; }
    bool Spectating() const { return InLobby() && LocalSeat() < 0; }
    // A game picked from the local network's list is not one joined by its address.
    QString Title() const;
    QString BackLabel() const;
    ClientStaging& Staging() { return *_staging; }
    bool IsConnecting() const { return _isConnecting; }
    bool IsConnected() const { return _isConnected; }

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

private:
    void Subscribe();
    void Unsubscribe();
    void Connect();
    void InternalConnect(const Endpoint& endpoint, bool spectator);
    void CancelConnect();
    void Disconnect();
    void LeaveScreen();
    void ShowFailure(const std::string& reason);
    void ClearSeats();
    bool BrowserPick() const;

    void OnConnectFailedEvent(const std::string& reason);
    void OnDisconnectedEvent();
    void OnJoinedGame(int playerIdx);
    void OnJoinedAsSpectator();
    void OnStartGame();

    std::unique_ptr<ClientStaging> _staging;
    NetworkGuestOptions _options;
    QString _address, _portText, _playerName, _password;
    bool _isConnected = false;
    bool _isConnecting = false;
    bool _networkUnavailable = false;
    bool _pickedFromList = false; // came with a game picked in the browser, kept for the title
    std::vector<Endpoint> _connectAddresses;
    std::size_t _connectAddressIndex = 0;
    std::array<bool, lobby::MaxSeats> _joined{};
    std::array<bool, lobby::MaxSeats> _ready{};
    std::array<std::string, lobby::MaxSeats> _names{};
    std::vector<Connection> _subscriptions;
};

} // namespace zelk
