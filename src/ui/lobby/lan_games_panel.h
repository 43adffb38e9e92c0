// The LAN tab of the game browser: while shown it asks LAN discovery to search, keeps one row per
// advertised game (merged by game id, every sender address kept once in order of arrival), drops a
// row whose host has been silent for five advertisement intervals, shows the picked game's
// addresses and version, and hands the pick to the direct join screen. A pick whose row expires
// keeps its details until another is chosen, as on the public tab; connecting to it hands over no
// record.
//
// Advertisements come from other devices: their payloads are read defensively (a payload that does
// not read is ignored, never half-applied), counts are clamped to the five seats a game can have,
// characters outside the tables show as undecided, and the names are shown as plain text.
#pragma once

#include "base/signal.h"
#include "model/options.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

class LanDiscovery;

class LANGamesPanel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool shown READ Shown WRITE SetShown NOTIFY ShownChanged)
    Q_PROPERTY(QVariantList games READ Games NOTIFY GamesChanged)
    Q_PROPERTY(QString selectedGame READ SelectedGame NOTIFY SelectionChanged)
    Q_PROPERTY(QString hostInfoName READ HostInfoName NOTIFY SelectionChanged)
    Q_PROPERTY(QStringList hostAddresses READ HostAddresses NOTIFY SelectionChanged)
    Q_PROPERTY(QString hostVersion READ HostVersion NOTIFY SelectionChanged)
    Q_PROPERTY(QString playerName READ PlayerName NOTIFY FieldsChanged)
    Q_PROPERTY(QString password READ Password NOTIFY FieldsChanged)
    Q_PROPERTY(bool spectator READ Spectator NOTIFY FieldsChanged)
    Q_PROPERTY(bool connectEnabled READ ConnectEnabled NOTIFY FieldsChanged)

public:
    explicit LANGamesPanel(QObject* parent = nullptr);
    ~LANGamesPanel() override;

    // The real-time clock: seconds since the app started, whatever the game's time scale.
    static double RealTime();

    void Setup();
    void OnServerInformationReceived(const std::string& gameId, const std::string& gameName,
                                     const std::string& version, int port, const std::string& payload,
                                     const std::string& remoteAddress);
    // Drops the games whose latest report is older than five advertisement intervals.
    void Expire(double now);
    Q_INVOKABLE void OnServerToggle(const QString& gameId);
    Q_INVOKABLE void OnPlayerNameChange(const QString& text);
    Q_INVOKABLE void OnPasswordChange(const QString& text);
    Q_INVOKABLE void OnSpectatorToggle(bool isOn);
    Q_INVOKABLE void OnConnectButton();
    Q_INVOKABLE void OnBackButton();
    void StopSearch();

    bool Shown() const { return _shown; }
    void SetShown(bool shown);
    QVariantList Games() const;
    QString SelectedGame() const { return QString::fromStdString(_selectedGame); }
    QString HostInfoName() const;
    QStringList HostAddresses() const;
    QString HostVersion() const;
    QString PlayerName() const { return _playerName; }
    QString Password() const { return _password; }
    bool Spectator() const { return _spectator; }
    bool ConnectEnabled() const;
    const std::vector<std::string>& GameIds() const { return _gameIds; }
    const GameHostInformation* Find(const std::string& gameId) const;
    // The picked game's record for its details: the live one, or the last one heard of a pick that
    // expired.
    const GameHostInformation* Picked() const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void ShownChanged();
    void GamesChanged();
    void SelectionChanged();
    void FieldsChanged();

private:
    LanDiscovery* Discovery() const;

    bool _shown = false;
    bool _searching = false;
    std::map<std::string, GameHostInformation> _games;
    std::vector<std::string> _gameIds;
    std::string _selectedGame;
    std::optional<GameHostInformation> _expiredPick;
    QString _playerName, _password;
    bool _spectator = false;
    Connection _listener;
    QMetaObject::Connection _tick;
};

} // namespace zelk
