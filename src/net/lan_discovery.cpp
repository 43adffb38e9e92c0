/*
 * Runs both LAN discovery roles over one pair of UDP receivers. Starting a role builds its
 * datagram, opens the receivers, sends once, then leaves the repeats to Update. Arriving datagrams
 * go from OnReadyRead to ProcessReceivedData, which answers a request at once but only queues an
 * advertisement until Update raises it. The periodic sends leave through the receivers themselves,
 * so a role's receivers must open before its first send, and answers to a request come back to the
 * port the asker is listening on. The role flags decide what is parsed, what is repeated and when
 * the sockets close.
 */
#include "net/lan_discovery.h"

#include "base/log.h"
#include "net/net_addresses.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace zelk {

namespace {

// The first object constructed holds this until it is destroyed. A later one only logs the error
// and keeps working, but Instance never returns it.
LanDiscovery* instance = nullptr;

constexpr int DirectedRepeats = 3; // after the first datagram: four in all
const QHostAddress AllNodesGroup(QStringLiteral("ff02::1"));

// Copies the bytes, so the result stays valid after the temporary string from ToJson is gone.
QByteArray Datagram(const std::string& json) {
    return QByteArray(json.data(), static_cast<qsizetype>(json.size()));
}

std::string Text(const QString& text) {
    return text.toStdString();
}

std::string EndpointText(const QUdpSocket* socket) {
    return AddressText(socket->localAddress()) + ":" + std::to_string(socket->localPort());
}

} // namespace

LanDiscovery::LanDiscovery(QObject* parent) : QObject(parent) {
    if (instance)
        zelk::Log::Error("ERROR: Multiple instances of LanDiscovery - there should be only one.");
    else
        instance = this;
}

LanDiscovery::~LanDiscovery() {
    ShutdownAllSendersAndReceivers();
    // A second object must not clear the pointer to the first one.
    if (instance == this)
        instance = nullptr;
}

LanDiscovery* LanDiscovery::Instance() {
    return instance;
}

// Calling this again while advertising replaces the stored datagram without an immediate send; the
// new text goes out with the next periodic send or answer. When no receiver opens, the role flag
// is left as it was.
bool LanDiscovery::AdvertiseServer(const std::string& version, const std::string& applicationId,
                                   const std::string& gameId, const std::string& gameName, int port,
                                   const std::string& payload) {
    // The search role writes these two fields as well, so the latest start of either role sets
    // what incoming requests are compared with.
    _version = version;
    _applicationId = applicationId;
    _advertiseMessage = LanAdvertiseMessage{applicationId, version, gameId, gameName, port, payload};
    _advertiseDatagram = Datagram(ToJson(_advertiseMessage));
    if (!OpenReceivers(ServerPort))
        return false;
    bool wasAdvertising = _isServer;
    _isServer = true;
    if (!wasAdvertising) {
        SendToAll(_advertiseDatagram, ClientPort, "advertisement");
        // Counts from the last Update, on the same clock as frameTime. If that was at 10.0 and the
        // interval is 2.0, the first repeat is due at 12.0.
        _nextAdvertise = _lastUpdateTime + BroadcastInterval;
    }
    return true;
}

// Sends nothing itself. The datagram is rebuilt here because both the periodic sends and the
// direct answers use the stored bytes.
void LanDiscovery::SetAdvertisePayload(const std::string& payload) {
    _advertiseMessage.Payload = payload;
    _advertiseDatagram = Datagram(ToJson(_advertiseMessage));
}

void LanDiscovery::StopAdvertising() {
    if (!_isServer)
        return;
    _isServer = false;
    // The search role uses the same sockets, so they close only when it is not running either.
    if (!_isClient)
        ShutdownAllSendersAndReceivers();
}

bool LanDiscovery::DiscoverServers(const std::string& applicationId, const std::string& version) {
    _version = version;
    _applicationId = applicationId;
    _discoverDatagram = Datagram(ToJson(LanDiscoveryMessage{applicationId, version}));
    if (!OpenReceivers(ClientPort))
        return false;
    bool wasSearching = _isClient;
    _isClient = true;
    if (!wasSearching) {
        SendToAll(_discoverDatagram, ServerPort, "discover");
        _nextDiscover = _lastUpdateTime + BroadcastInterval;
    }
    return true;
}

void LanDiscovery::StopDiscovery() {
    if (!_isClient)
        return;
    _isClient = false;
    if (!_isServer)
        ShutdownAllSendersAndReceivers();
}

bool LanDiscovery::OpenReceivers(int port) {
    // A system without one family just fails to open that receiver.
    bool any = false;
    if (UseIPv6)
        any = StartIPv6Receiver(port) || any;
    if (UseIPv4)
        any = StartIPv4Receiver(port) || any;
    return any;
}

// A receiver that is already open counts as success and keeps its port, whatever port is passed. A
// bind failure returns false, but a failed group join does not, because the socket can still
// receive datagrams sent to it directly.
bool LanDiscovery::StartIPv6Receiver(int port) {
    if (_v6Receiver)
        return true;
    Log("Opening UDP receiver on port {0}", port);
    auto* socket = new QUdpSocket(this);
    // Sharing the address lets several programs on one device listen on the same port.
    if (!socket->bind(IPv6BindAddress, static_cast<quint16>(port),
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        Log("ERROR: Failed binding IPv6 endpoint at {0}:{1} : {2}", Text(IPv6BindAddress.toString()), port,
            Text(socket->errorString()));
        delete socket;
        return false;
    }
    _v6Receiver = socket;
    // Passing this as the context ties the lambda to this object, which is what lets the shutdown
    // remove it with disconnect(this).
    connect(socket, &QUdpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    if (IPv6BindAddress.isLoopback())
        return true; // no group to join on the loopback address
    // The interfaces are read once, when the receiver opens. One that comes up later is joined
    // only after the receivers have been closed and opened again.
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : interfaces) {
        auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            !flags.testFlag(QNetworkInterface::CanMulticast) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        bool hasIPv6 = false;
        for (const QNetworkAddressEntry& entry : nic.addressEntries())
            hasIPv6 = hasIPv6 || entry.ip().protocol() == QAbstractSocket::IPv6Protocol;
        if (!hasIPv6)
            continue;
        Log("Binding multicast address {0} port {1} on interface {2}", Text(AllNodesGroup.toString()), port,
            nic.index());
        if (socket->joinMulticastGroup(AllNodesGroup, nic))
            _v6Interfaces.push_back(nic.index());
        else
            Log("Failed to join multicast group {0} {1} when setting up UDP multicast receiver: {2}",
                Text(AllNodesGroup.toString()), nic.index(), Text(socket->errorString()));
    }
    return true;
}

bool LanDiscovery::StartIPv4Receiver(int port) {
    if (_v4Receiver)
        return true;
    Log("Opening IPv4 UDP receiver on port {0}", port);
    auto* socket = new QUdpSocket(this);
    if (!socket->bind(IPv4BindAddress, static_cast<quint16>(port),
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        Log("ERROR: Failed to construct IPv4 UdpClient ({0}): {1}", static_cast<int>(socket->error()),
            Text(socket->errorString()));
        delete socket;
        return false;
    }
    _v4Receiver = socket;
    connect(socket, &QUdpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    return true;
}

void LanDiscovery::ShutdownAllSendersAndReceivers() {
    // Qt's sockets complete nothing after they are closed, so nothing is waited for.
    for (QUdpSocket** receiver : {&_v6Receiver, &_v4Receiver}) {
        // The member is nulled before the socket is closed, so the receiver already counts as
        // gone. Deletion is deferred because this can run inside a handler of the same socket.
        if (QUdpSocket* socket = std::exchange(*receiver, nullptr)) {
            socket->disconnect(this);
            socket->close();
            socket->deleteLater();
        }
    }
    _v6Interfaces.clear();
}

void LanDiscovery::OnReadyRead(QUdpSocket* socket) {
    // Drains everything waiting, because Qt does not signal readyRead again while earlier
    // datagrams are left unread.
    while (socket->hasPendingDatagrams()) {
        QNetworkDatagram datagram = socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        ProcessReceivedData(datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()),
                            datagram.data());
        if (socket != _v4Receiver && socket != _v6Receiver)
            return; // shut down while handling it
    }
}

void LanDiscovery::ProcessReceivedData(const QHostAddress& source, quint16 sourcePort,
                                       const QByteArray& data) {
    // The source is checked before the content is parsed, so a datagram from elsewhere costs no
    // JSON work and gets no answer.
    if (!IsLanIP(source)) {
        Log("Ignoring request from non link-local {0}", AddressText(source));
        return;
    }
    std::string_view text(data.constData(), static_cast<std::size_t>(data.size()));
    JsonDocument document(text);
    if (!document.IsValid()) {
        Log("EXCEPTION: {0}\n{1}", document.Error(), "");
        return;
    }
    if (_isServer) {
        LanDiscoveryMessage request;
        // An empty result means the document read as a request. It is then finished with, even
        // when version or application id differ and no answer is sent; anything else falls through
        // to the search role.
        if (ReadJson(document.Root(), request).Empty()) {
            if (request.ClientVersion == _version && request.ApplicationId == _applicationId)
                SendDirectedAdvertisement(source, sourcePort, DirectedRepeats);
            return;
        }
    }
    if (_isClient) {
        LanAdvertiseMessage advert;
        if (ReadJson(document.Root(), advert).Empty())
            _receivedAdvertisements.push_back(ReceivedAdvert{std::move(advert), AddressText(source)});
    }
}

// The port is the one the request came from, not ClientPort, so the asker is reached wherever its
// socket is bound.
void LanDiscovery::SendDirectedAdvertisement(const QHostAddress& original, quint16 port, int count) {
    QHostAddress target = original;
    bool isV4 = false;
    // Also succeeds for an IPv4 address mapped into IPv6, which is then turned into plain IPv4 to
    // match the family of the sending socket. A true IPv6 source is kept whole, with any scope id
    // it carries.
    quint32 v4 = original.toIPv4Address(&isV4);
    if (isV4)
        target = QHostAddress(v4);
    // A socket of its own, on an ephemeral port; the same bind address as the receivers.
    QUdpSocket socket;
    QHostAddress bindAddress = isV4 ? IPv4BindAddress : IPv6BindAddress;
    if (!socket.bind(bindAddress, 0)) {
        Log("ERROR: Failed to send directed advertisement to {0} over {1}", AddressText(target),
            Text(bindAddress.toString()));
        return;
    }
    // The bound is inclusive: a count of 3 runs i from 0 to 3. UDP may lose any single datagram,
    // hence the repeats; the first failed write ends the series, so one error is logged rather
    // than four.
    for (int i = 0; i <= count; ++i) {
        if (socket.writeDatagram(_advertiseDatagram, target, port) < 0) {
            Log("ERROR: Error sending directed advertisement to {0} via {1}: {2}", AddressText(target),
                EndpointText(&socket), Text(socket.errorString()));
            return;
        }
    }
}

void LanDiscovery::SendToAll(const QByteArray& datagram, int port, const char* what) {
    // One way out is enough: an interface without usable IPv6, or a limited broadcast without a
    // route, is the network's shape, not a fault. Only when nothing at all goes out is it an error.
    int sent = 0;
    std::vector<std::string> failed;
    if (_v6Receiver) {
        for (int index : _v6Interfaces) {
            QHostAddress group = AllNodesGroup;
            // The scope id selects the interface the multicast leaves by, so each joined interface
            // needs its own copy of the group address.
            group.setScopeId(QString::number(index));
            if (_v6Receiver->writeDatagram(datagram, group, static_cast<quint16>(port)) >= 0)
                ++sent;
            else
                failed.push_back(AddressText(group));
        }
    }
    if (_v4Receiver) {
        // The limited broadcast needs a route, which a network without internet often lacks: each
        // interface's own broadcast address reaches the same neighbours without one.
        std::vector<QHostAddress> targets{IPv4BroadcastAddress};
        // The interfaces' own addresses are added only while the limited broadcast is configured.
        // Any other configured address, such as loopback, stays the sole target.
        if (IPv4BroadcastAddress == QHostAddress(QHostAddress::Broadcast))
            for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
                auto flags = nic.flags();
                if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::CanBroadcast) ||
                    (flags & QNetworkInterface::IsLoopBack))
                    continue;
                // An address already in the list is skipped, so two interfaces on one subnet cause
                // one datagram, not two.
                for (const QNetworkAddressEntry& entry : nic.addressEntries())
                    if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol &&
                        !entry.broadcast().isNull() &&
                        std::find(targets.begin(), targets.end(), entry.broadcast()) == targets.end())
                        targets.push_back(entry.broadcast());
            }
        for (const QHostAddress& target : targets)
            if (_v4Receiver->writeDatagram(datagram, target, static_cast<quint16>(port)) >= 0)
                ++sent;
            else
                failed.push_back(Text(target.toString()));
    } else if (UseIPv4) {
        Log("Can't send {0} over v4: no receiver.", what);
    }
    // The count covers both families. With three targets and one success, the two failures are
    // logged as plain notes; with no success, all three are logged as errors.
    for (const std::string& target : failed)
        Log(sent > 0 ? "Could not send {0} to {1}" : "ERROR: Failed to send {0} to {1}", what, target);
}

void LanDiscovery::Update(double frameTime) {
    // The count is fixed first, so advertisements queued by a subscriber's actions wait for the
    // next call. Each entry is moved out before the signal, which keeps the references passed on
    // valid if the queue changes meanwhile.
    std::size_t count = _receivedAdvertisements.size();
    for (std::size_t i = 0; i < count && !_receivedAdvertisements.empty(); ++i) {
        ReceivedAdvert entry = std::move(_receivedAdvertisements.front());
        _receivedAdvertisements.pop_front();
        const LanAdvertiseMessage& advert = entry.Advert;
        OnServerInformation(advert.GameId, advert.GameName, advert.ClientVersion, advert.Port, advert.Payload,
                            entry.RemoteAddress);
    }
    if (_isServer && frameTime >= _nextAdvertise) {
        SendToAll(_advertiseDatagram, ClientPort, "advertisement");
        // The next send is timed from this frame, not from the missed due time. If a send due at
        // 12.0 happens at 15.3 after a stall, the next is due at 17.3, with no burst to catch up.
        _nextAdvertise = frameTime + BroadcastInterval;
    }
    if (_isClient && frameTime >= _nextDiscover) {
        SendToAll(_discoverDatagram, ServerPort, "discover");
        _nextDiscover = frameTime + BroadcastInterval;
    }
    _lastUpdateTime = frameTime;
}

} // namespace zelk
