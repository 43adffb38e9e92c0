// LAN discovery on the loopback address: the periodic datagrams go to 127.0.0.1 instead of the
// broadcast address, and the IPv6 all-nodes multicast is left out (the loopback interface takes no
// multicast here), so only the IPv4 paths run over real sockets.
#include "net/direct_protocol.h"
#include "net/lan_discovery.h"
#include "net/net_addresses.h"
#include "net_fixture.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zelk {
namespace {

using test::PumpFor;
using test::PumpUntil;

struct Seen {
    std::string GameId, GameName, Version;
    int Port;
    std::string Payload, Remote;
};

int FreeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

TEST(LanDatagrams, AreTheRecordsJsonInFieldOrder) {
    LanAdvertiseMessage advert{"ZELK",    "0.1.0", "6f1c2f0e-3c1a-4b7e-9a55-2a4f1d9c7b10",
                               "Tuesday", 5728,    "{}"};
    EXPECT_EQ(ToJson(advert), R"({"ApplicationId":"ZELK","ClientVersion":"0.1.0",)"
                              R"("GameId":"6f1c2f0e-3c1a-4b7e-9a55-2a4f1d9c7b10","GameName":"Tuesday",)"
                              R"("Port":5728,"Payload":"{}"})");
    EXPECT_EQ(ToJson(LanDiscoveryMessage{"ZELK", "0.1.0"}),
              R"({"ApplicationId":"ZELK","ClientVersion":"0.1.0"})");

    ZELKServerAdvertisementInfo info;
    info.Book = BookId::Glassmire;
    info.NumberOfPlayers = 2;
    info.CurrentPlayers = 1;
    info.CharacterIds = {CharacterId::TobrinOstrevan, CharacterId::Undefined, CharacterId::Random,
                         CharacterId::Undefined};
    info.AllowsSpectators = true;
    EXPECT_EQ(ToJson(info), R"({"Book":1,"NumberOfPlayers":2,"CurrentPlayers":1,"CharacterIds":[0,-1,-2,-1],)"
                            R"("Difficulty":1,"TableTalkMode":1,"AllowsSpectators":true})");

    // Absent keys keep their defaults, so any object reads as a record.
    LanAdvertiseMessage partial;
    ASSERT_TRUE(FromJson(R"({"GameId":"g","Port":7})", partial).Empty());
    EXPECT_EQ(partial.GameId, "g");
    EXPECT_EQ(partial.Port, 7);
    EXPECT_EQ(partial.ApplicationId, "");
}

TEST(LanAddresses, TellLocalSendersFromOthers) {
    QNetworkAddressEntry home;
    home.setIp(QHostAddress("192.168.1.5"));
    home.setNetmask(QHostAddress("255.255.255.0"));
    QNetworkAddressEntry office;
    office.setIp(QHostAddress("10.0.0.5"));
    office.setNetmask(QHostAddress("255.0.0.0"));
    struct Case {
        const char* Address;
        QList<QNetworkAddressEntry> Interfaces;
        bool AnyInterfaces;
        bool Lan;
    };
    const Case cases[] = {
        {"192.168.1.20", {home}, true, true},
        {"192.168.1.20", {office}, true, false},
        {"::ffff:192.168.1.20", {home}, true, true}, // mapped addresses are judged as IPv4
        {"127.0.0.1", {}, true, true},
        {"fe80::1", {}, true, true},
        {"2001:db8::1", {home}, true, false},
        {"8.8.8.8", {}, false, true}, // a device that reports no interface trusts everyone
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLanIP(QHostAddress(c.Address), c.Interfaces, c.AnyInterfaces), c.Lan) << c.Address;

    EXPECT_TRUE(CheckMask(QHostAddress("10.1.2.3"), QHostAddress("255.255.0.0"), QHostAddress("10.1.9.9")));
    EXPECT_FALSE(CheckMask(QHostAddress("10.1.2.3"), QHostAddress("255.255.0.0"), QHostAddress("10.2.2.3")));
    EXPECT_FALSE(CheckMask(QHostAddress("10.1.2.3"), QHostAddress(), QHostAddress("10.1.2.3")));
    EXPECT_FALSE(CheckMask(QHostAddress("10.1.2.3"), QHostAddress("255.0.0.0"), QHostAddress("fe80::1")));

    // Endpoints of the join lists: equal by address text and port; ordered by text, then port.
    ServiceEndpoint a{"192.168.1.5", 5728};
    EXPECT_EQ(a, (ServiceEndpoint{"192.168.1.5", 5728}));
    EXPECT_EQ(CompareEndpoints(a, ServiceEndpoint{"192.168.1.5", 5729}), std::strong_ordering::less);
    EXPECT_EQ(CompareEndpoints(ServiceEndpoint{"192.168.1.6", 1}, a), std::strong_ordering::greater);
}

class LanDiscoveryLoopback : public testing::Test {
protected:
    void SetUp() override {
        int serverPort = FreeUdpPort();
        int clientPort = FreeUdpPort();
        for (LanDiscovery* discovery : {&Host, &Searcher}) {
            discovery->ServerPort = serverPort;
            discovery->ClientPort = clientPort;
            discovery->IPv4BindAddress = QHostAddress::LocalHost;
            discovery->IPv4BroadcastAddress = QHostAddress::LocalHost;
            discovery->UseIPv6 = false;
        }
        Subscribe();
    }
    void Subscribe() {
        Subscription = Searcher.OnServerInformation.Connect(
            [this](const std::string& id, const std::string& name, const std::string& version, int port,
                   const std::string& payload, const std::string& remote) {
                Events.push_back(Seen{id, name, version, port, payload, remote});
            });
    }

    // The frame time stays put unless a test moves it, so the periodic sends run only when asked.
    void Frame() {
        Host.Update(Now);
        Searcher.Update(Now);
    }
    bool Until(const std::function<bool()>& done) {
        return PumpUntil(done, [this] { Frame(); });
    }
    void For(int milliseconds) {
        PumpFor(milliseconds, [this] { Frame(); });
    }

    LanDiscovery Host;
    LanDiscovery Searcher;
    double Now = 0;
    std::vector<Seen> Events;
    Connection Subscription;
};

TEST_F(LanDiscoveryLoopback, ARequestIsAnsweredFourTimesAndAdvertsRepeat) {
    ASSERT_TRUE(Host.AdvertiseServer("0.1.0", "ZELK", "game-1", "Tuesday", 5728, R"({"Book":0})"));
    ASSERT_TRUE(Searcher.DiscoverServers("ZELK", "0.1.0"));
    ASSERT_TRUE(Until([&] { return Events.size() >= 4; }));
    For(100);
    ASSERT_EQ(Events.size(),
              4u); // the directed answers; the host's first advert went out before anyone listened
    for (const Seen& seen : Events) {
        EXPECT_EQ(seen.GameId, "game-1");
        EXPECT_EQ(seen.GameName, "Tuesday");
        EXPECT_EQ(seen.Version, "0.1.0");
        EXPECT_EQ(seen.Port, 5728); // the TCP port advertised, not the datagram's
        EXPECT_EQ(seen.Payload, R"({"Book":0})");
        EXPECT_EQ(seen.Remote, "127.0.0.1");
    }

    // One interval later: the host's periodic advert, and the searcher's request answered again.
    Host.SetAdvertisePayload(R"({"Book":1})");
    Now += Host.BroadcastInterval;
    ASSERT_TRUE(Until([&] { return Events.size() >= 9; }));
    For(100);
    EXPECT_EQ(Events.size(), 9u);
    EXPECT_EQ(Events.back().Payload, R"({"Book":1})");

    // Without a subscriber the adverts are consumed and lost.
    Subscription.Disconnect();
    Events.clear();
    Now += Host.BroadcastInterval;
    For(150);
    Subscribe();
    For(50);
    EXPECT_TRUE(Events.empty());

    Searcher.StopDiscovery();
    EXPECT_FALSE(Searcher.HasReceivers());
    EXPECT_TRUE(Host.HasReceivers());
}

TEST_F(LanDiscoveryLoopback, AnswersOnlyRequestsForItsApplicationAndVersion) {
    ASSERT_TRUE(Host.AdvertiseServer("0.1.0", "ZELK", "game-2", "Wednesday", 6000, "{}"));
    QUdpSocket asker;
    ASSERT_TRUE(asker.bind(QHostAddress::LocalHost, 0));
    std::vector<QByteArray> answers;
    QObject::connect(&asker, &QUdpSocket::readyRead, [&] {
        while (asker.hasPendingDatagrams())
            answers.push_back(asker.receiveDatagram().data());
    });
    auto ask = [&](const std::string& text) {
        asker.writeDatagram(QByteArray::fromStdString(text), QHostAddress::LocalHost,
                            static_cast<quint16>(Host.ServerPort));
    };
    ask(ToJson(LanDiscoveryMessage{"ZELK", "0.1.1"}));
    ask(ToJson(LanDiscoveryMessage{"zelk", "0.1.0"}));
    ask("not json at all");
    ask("[1,2]");
    For(150);
    EXPECT_TRUE(answers.empty());

    ask(ToJson(LanDiscoveryMessage{"ZELK", "0.1.0"}));
    ASSERT_TRUE(Until([&] { return answers.size() >= 4; }));
    For(100);
    ASSERT_EQ(answers.size(), 4u);
    LanAdvertiseMessage advert;
    ASSERT_TRUE(FromJson(answers[0].toStdString(), advert).Empty());
    EXPECT_EQ(advert, Host.Advertisement());
}

TEST_F(LanDiscoveryLoopback, SharesItsReceiversBetweenTheRoles) {
    // One object that searches first and then hosts: the receivers stay on the searchers' port.
    ASSERT_TRUE(Searcher.DiscoverServers("ZELK", "0.1.0"));
    ASSERT_TRUE(Searcher.AdvertiseServer("0.1.0", "ZELK", "game-3", "Both", 6001, "{}"));
    EXPECT_TRUE(Searcher.IsAdvertising());
    Searcher.StopAdvertising();
    EXPECT_TRUE(Searcher.HasReceivers()); // still searching
    Searcher.StopDiscovery();
    EXPECT_FALSE(Searcher.HasReceivers());

    // A port that nothing can bind fails the start.
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress)); // exclusive
    Host.ServerPort = holder.localPort();
    EXPECT_FALSE(Host.AdvertiseServer("0.1.0", "ZELK", "game-4", "Blocked", 6002, "{}"));
    EXPECT_FALSE(Host.IsAdvertising());
}

} // namespace
} // namespace zelk
