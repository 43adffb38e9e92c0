#include "ui/lobby/direct_transports.h"

#include "net/inet_direct_client.h"
#include "net/inet_direct_server.h"
#include "net/lan_discovery.h"
#include "platform/game_clock.h"
#include "platform/settings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>

namespace zelk::DirectTransports {

void Ensure() {
    if (!InetDirectServer::Instance())
        new InetDirectServer(QCoreApplication::instance());
    if (!InetDirectClient::Instance())
        new InetDirectClient(QCoreApplication::instance());
    if (!LanDiscovery::Instance()) {
        auto* discovery = new LanDiscovery(QCoreApplication::instance());
        const Settings& settings = Settings::Instance();
        discovery->ServerPort = settings.Get<int>("lan/serverPort", discovery->ServerPort);
        discovery->ClientPort = settings.Get<int>("lan/clientPort", discovery->ClientPort);
        discovery->BroadcastInterval = settings.Get<double>("lan/interval", discovery->BroadcastInterval);
    }
    // The clock ticks only while it has listeners: drop ours once nothing is live, and take it
    // up again at the next call (lobbies call once a frame). Taking it up updates at once, so that
    // a transport idle for a while stamps what comes next with the time of now, not of then.
    static QMetaObject::Connection ticking;
    if (ticking)
        return;
    auto update = [] {
        double now = GameClock::Instance().Now();
        InetDirectServer* host = InetDirectServer::Instance();
        InetDirectClient* guest = InetDirectClient::Instance();
        LanDiscovery* discovery = LanDiscovery::Instance();
        if (host)
            host->Update(now);
        if (guest)
            guest->Update(now);
        if (discovery)
            discovery->Update(now);
        return (host && (host->IsListening() || !host->AuthenticatedClients().empty())) ||
               (guest && guest->IsLive()) ||
               (discovery && (discovery->IsAdvertising() || discovery->IsSearching()));
    };
    update();
    ticking =
        QObject::connect(&GameClock::Instance(), &GameClock::Ticked, QCoreApplication::instance(), [update] {
            if (!update()) {
                QObject::disconnect(ticking);
                ticking = {};
            }
        });
}

InetDirectServer* Host() {
    return InetDirectServer::Instance();
}

InetDirectClient* Guest() {
    return InetDirectClient::Instance();
}

LanDiscovery* Discovery() {
    return LanDiscovery::Instance();
}

} // namespace zelk::DirectTransports
