// The online tabs of the game browser: the public games the game service lists, filtered by book
// and number of seats, and the search for one private game by its six-character code. Both keep
// the service's search running while shown, merge its answers by game id, show the picked game's
// addresses, and hand the pick to the online join screen through the guest options.
//
// Search answers are read defensively: seat counts are clamped to the five a game can have,
// characters outside the tables show as undecided, and a book outside the tables has no art.
// A public row that the service stops listing is dropped after five search intervals.
#pragma once

#include "base/signal.h"
#include "model/options.h"
#include "net/service_records.h"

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

class InternetDiscovery;

// What both panels keep of the games they were told about.
class OnlineGameList {
public:
    // Takes a game of an answer: a new row, or the latest report of a known one. True when the
    // game was new.
    bool Absorb(const InternetAdvertiseMessage& game, double now);
    // Drops what is older than `limit` seconds; the dropped ids.
    std::vector<std::string> Expire(double now, double limit);
    void Clear();
    const GameHostInformation* Find(const std::string& id) const;
    const std::vector<std::string>& Ids() const { return _ids; }
    QVariantMap Row(const std::string& id, bool selected) const;
    QStringList Addresses(const std::string& id) const;

private:
    std::map<std::string, GameHostInformation> _games;
    std::vector<std::string> _ids;
};

class PublicGamesPanel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool shown READ Shown WRITE SetShown NOTIFY ShownChanged)
    Q_PROPERTY(QVariantList games READ Games NOTIFY GamesChanged)
    Q_PROPERTY(QVariantList books READ Books NOTIFY FiltersChanged)
    Q_PROPERTY(int minPlayers READ MinPlayers NOTIFY FiltersChanged)
    Q_PROPERTY(int maxPlayers READ MaxPlayers NOTIFY FiltersChanged)
    Q_PROPERTY(QString selectedGame READ SelectedGame NOTIFY SelectionChanged)
    Q_PROPERTY(QStringList hostAddresses READ HostAddresses NOTIFY SelectionChanged)
    Q_PROPERTY(bool spectator READ Spectator NOTIFY SelectionChanged)
    Q_PROPERTY(bool connectEnabled READ ConnectEnabled NOTIFY SelectionChanged)

public:
    static constexpr int ExpiryIntervals = 5;

    explicit PublicGamesPanel(QObject* parent = nullptr);
    ~PublicGamesPanel() override;

    void Setup();
    void OnServerInformationReceived(const std::vector<InternetAdvertiseMessage>& games);
    void Expire(double now);
    Q_INVOKABLE void OnBookSelectionToggled(int bookId, bool isOn);
    Q_INVOKABLE void OnMinPlayersChanged(int value);
    Q_INVOKABLE void OnMaxPlayersChanged(int value);
    Q_INVOKABLE void OnSelectedServerChanged(const QString& gameId);
    Q_INVOKABLE void OnSpectatorToggle(bool isOn);
    Q_INVOKABLE void OnConnectButton();
    Q_INVOKABLE void OnBackButton();

    bool Shown() const { return _shown; }
    void SetShown(bool shown);
    QVariantList Games() const;
    QVariantList Books() const;
    int MinPlayers() const { return _minPlayers; }
    int MaxPlayers() const { return _maxPlayers; }
    const std::vector<int>& SearchedBooks() const { return _books; }
    QString SelectedGame() const { return QString::fromStdString(_selectedGame); }
    QStringList HostAddresses() const { return _list.Addresses(_selectedGame); }
    bool Spectator() const { return _spectator; }
    bool ConnectEnabled() const { return !_selectedGame.empty(); }
    const OnlineGameList& List() const { return _list; }

    void classBegin() override {}
    void componentComplete() override {}

Q_SIGNALS:
    void ShownChanged();
    void GamesChanged();
    void FiltersChanged();
    void SelectionChanged();

private:
    InternetDiscovery* Discovery() const;
    void SearchGames();
    void StopSearch();

    bool _shown = false;
    bool _searching = false;
    OnlineGameList _list;
    std::string _selectedGame;
    std::vector<int> _books;
    int _minPlayers = 2;
    int _maxPlayers = 5;
    bool _spectator = false;
    Connection _listener;
    QMetaObject::Connection _tick;
};

class PrivateGamePanel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool shown READ Shown WRITE SetShown NOTIFY ShownChanged)
    Q_PROPERTY(QString gameIdText READ GameIdText NOTIFY FieldsChanged)
    Q_PROPERTY(bool searchEnabled READ SearchEnabled NOTIFY FieldsChanged)
    Q_PROPERTY(bool searching READ Searching NOTIFY FieldsChanged)
    Q_PROPERTY(QString playerName READ PlayerName NOTIFY FieldsChanged)
    Q_PROPERTY(QString password READ Password NOTIFY FieldsChanged)
    Q_PROPERTY(bool spectator READ Spectator NOTIFY FieldsChanged)
    Q_PROPERTY(QVariantMap game READ Game NOTIFY GameChanged)
    Q_PROPERTY(bool gameShown READ GameShown NOTIFY GameChanged)
    Q_PROPERTY(QStringList hostAddresses READ HostAddresses NOTIFY GameChanged)
    Q_PROPERTY(bool connectEnabled READ ConnectEnabled NOTIFY GameChanged)

public:
    static constexpr int GameIdLength = 6;

    explicit PrivateGamePanel(QObject* parent = nullptr);
    ~PrivateGamePanel() override;

    void Setup();
    void OnServerInformationReceived(const std::vector<InternetAdvertiseMessage>& games);
    Q_INVOKABLE void OnSearchValueChange(const QString& text);
    Q_INVOKABLE void OnSearch();
    Q_INVOKABLE void OnPlayerNameChange(const QString& text);
    Q_INVOKABLE void OnPasswordChange(const QString& text);
    Q_INVOKABLE void OnSpectatorToggle(bool isOn);
    Q_INVOKABLE void OnConnectButton();
    Q_INVOKABLE void OnReturnKey();
    Q_INVOKABLE void OnBackButton();

    bool Shown() const { return _shown; }
    void SetShown(bool shown);
    QString GameIdText() const { return _gameIdText; }
    bool SearchEnabled() const { return !_isDiscovering && _gameIdText.size() == GameIdLength; }
    bool Searching() const { return _isDiscovering; }
    QString PlayerName() const { return _playerName; }
    QString Password() const { return _password; }
    bool Spectator() const { return _spectator; }
    QVariantMap Game() const;
    bool GameShown() const { return _gameInfo.has_value(); }
    QStringList HostAddresses() const;
    bool ConnectEnabled() const { return GameShown(); }
    // The code as it is searched and joined: trimmed, upper case.
    std::string SearchedId() const { return _gameIdText.trimmed().toUpper().toStdString(); }

    void classBegin() override {}
    void componentComplete() override {}

Q_SIGNALS:
    void ShownChanged();
    void FieldsChanged();
    void GameChanged();

private:
    InternetDiscovery* Discovery() const;
    void EndSearch();

    bool _shown = false;
    bool _isDiscovering = false;
    QString _gameIdText;
    QString _playerName, _password;
    bool _spectator = false;
    OnlineGameList _list;
    std::optional<std::string> _gameInfo; // the id of the game shown
    Connection _listener;
};

} // namespace zelk
