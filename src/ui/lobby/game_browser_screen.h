// The game browser: a tab bar over the panels where a guest looks for a game to join (games on the
// local network; public and private online games where those panels are built in). It opens on the
// tab of the last network game type, remembers the chosen tab in the options (saved with the next
// connect), routes the back key, and covers itself with a notice that leads back when the device
// has no network.
#pragma once

#include "ui/lobby/lan_games_panel.h"
#include "ui/lobby/online_games_panels.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zelk {

class JoinInternetGameScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int tab READ TabValue NOTIFY Changed)
    Q_PROPERTY(bool networkUnavailable READ NetworkUnavailable NOTIFY Changed)
    Q_PROPERTY(zelk::LANGamesPanel* lanPanel MEMBER _lanPanel NOTIFY Changed)
    Q_PROPERTY(zelk::PublicGamesPanel* publicPanel MEMBER _publicPanel NOTIFY Changed)
    Q_PROPERTY(zelk::PrivateGamePanel* privatePanel MEMBER _privatePanel NOTIFY Changed)
    // The online tabs show once their panels are in the scene.
    Q_PROPERTY(bool onlineTabs MEMBER _onlineTabs NOTIFY Changed)

public:
    enum class Tab { Lan = 0, Public = 1, Private = 2 };
    Q_ENUM(Tab)

    explicit JoinInternetGameScreen(QObject* parent = nullptr);
    ~JoinInternetGameScreen() override;

    void Setup();
    Q_INVOKABLE void OnTabLANServers(bool isOn);
    Q_INVOKABLE void OnTabPublicServers(bool isOn);
    Q_INVOKABLE void OnTabPrivateServers(bool isOn);
    Q_INVOKABLE void OnBackButton();
    void BackButtonHandler();

    Tab CurrentTab() const { return _tab; }
    int TabValue() const { return static_cast<int>(_tab); }
    bool NetworkUnavailable() const { return _networkUnavailable; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void Changed();

private:
    void Select(Tab tab);
    // The online search's log goes to the network log only while the browser is up.
    void DetachSearchLog();

    Tab _tab = Tab::Lan;
    bool _networkUnavailable = false;
    bool _onlineTabs = false;
    bool _searchLogAttached = false;
    QPointer<LANGamesPanel> _lanPanel;
    QPointer<PublicGamesPanel> _publicPanel;
    QPointer<PrivateGamePanel> _privatePanel;
    int _backToken = 0;
};

} // namespace zelk
