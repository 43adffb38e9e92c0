// LAN game discovery over UDP, with no server: hosts advertise, searchers ask and listen.
//
// One object serves both roles and owns the sockets. Advertising sends the host's
// `LanAdvertiseMessage` every `BroadcastInterval` seconds to `ClientPort`, over IPv4 broadcast (the
// limited one and each interface's own, which needs no route) and IPv6 multicast to the all-nodes
// group on every interface that can take it, and answers each matching `LanDiscoveryMessage` that
// reaches `ServerPort` with four advertisements straight to the asker. Searching sends the request every
// interval to `ServerPort` the same ways and raises `OnServerInformation` once per advertisement datagram
// that arrives; duplicates are the listener's to merge. Datagrams from outside the local network are dropped.
//
// The two receivers (one a family) are shared by the roles: they stay on the port of the role that
// opened them and close when the last role stops. Qt's sockets signal arrivals; the signal handlers
// parse and queue, and `Update` (once a frame) raises the queued advertisements and runs the
// periodic sends, so events come from `Update` only. Where the sockets bind and where the periodic
// datagrams go are fields, so that a test can keep everything on the loopback address.
#pragma once

#include "base/signal.h"
#include "net/lan_messages.h"
#include "net/net_log.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <deque>
#include <string>
#include <vector>

class QUdpSocket;

namespace zelk {

class LanDiscovery : public QObject {
    Q_OBJECT

public:
    explicit LanDiscovery(QObject* parent = nullptr);
    ~LanDiscovery() override;

    static LanDiscovery* Instance();

    int ServerPort = 5729; // hosts listen here for requests
    int ClientPort = 5730; // searchers listen here for advertisements
    double BroadcastInterval = 2.0;
    QHostAddress IPv4BindAddress = QHostAddress::AnyIPv4;
    QHostAddress IPv6BindAddress = QHostAddress::AnyIPv6;
    QHostAddress IPv4BroadcastAddress = QHostAddress::Broadcast;
    bool UseIPv4 = true;
    bool UseIPv6 = true;
    NetLogger Log;

    // Starts advertising; true when a receiver is open.
    bool AdvertiseServer(const std::string& version, const std::string& applicationId,
                         const std::string& gameId, const std::string& gameName, int port,
                         const std::string& payload);
    // Replaces the advertisement's game summary.
    void SetAdvertisePayload(const std::string& payload);
    void StopAdvertising();
    // Starts searching (note the order: application id first); true when a receiver is open.
    bool DiscoverServers(const std::string& applicationId, const std::string& version);
    void StopDiscovery();

    bool IsAdvertising() const { return _isServer; }
    bool IsSearching() const { return _isClient; }
    bool HasReceivers() const { return _v4Receiver != nullptr || _v6Receiver != nullptr; }
    std::size_t MulticastMemberships() const { return _v6Interfaces.size(); }
    const LanAdvertiseMessage& Advertisement() const { return _advertiseMessage; }

    // Once a frame, with the frame time in seconds.
    void Update(double frameTime);

    // (game id, game name, version, the host's TCP port, payload, the sender's address text).
    Signal<const std::string&, const std::string&, const std::string&, int, const std::string&,
           const std::string&>
        OnServerInformation;

private:
    struct ReceivedAdvert {
        LanAdvertiseMessage Advert;
        std::string RemoteAddress;
    };

    bool OpenReceivers(int port);
    bool StartIPv6Receiver(int port);
    bool StartIPv4Receiver(int port);
    void ShutdownAllSendersAndReceivers();
    void OnReadyRead(QUdpSocket* socket);
    void ProcessReceivedData(const QHostAddress& source, quint16 sourcePort, const QByteArray& data);
    void SendDirectedAdvertisement(const QHostAddress& target, quint16 port, int count);
    // One datagram to every group membership and to the IPv4 broadcast address.
    void SendToAll(const QByteArray& datagram, int port, const char* what);

    LanAdvertiseMessage _advertiseMessage;
    QByteArray _advertiseDatagram;
    QByteArray _discoverDatagram;
    QUdpSocket* _v6Receiver = nullptr;
    QUdpSocket* _v4Receiver = nullptr;
    std::vector<int> _v6Interfaces; // interface indexes of the joined all-nodes group
    bool _isClient = false;
    bool _isServer = false;
    std::string _version;
    std::string _applicationId;
    double _nextAdvertise = 0;
    double _nextDiscover = 0;
    double _lastUpdateTime = 0;
    std::deque<ReceivedAdvert> _receivedAdvertisements;
};

} // namespace zelk
