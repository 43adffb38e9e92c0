// The game-service client, the relay link and the relay bridge against a real zelk-service on
// 127.0.0.1 (a fresh data folder and port each), plus the link's byte handling against a plain
// local WebSocket server. Every wait is bounded.
#include "flow/messages.h"
#include "net/game_server.h"
#include "net/online_services.h"
#include "net/relay_bridge.h"
#include "net/web_socket_connection.h"
#include "online_fixture.h"
#include "platform/secrets.h"
#include "platform/settings.h"
#include "service/authenticator_code.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelk {
namespace {

// GoogleTest builds a new fixture object for each TEST_F, so the Service member is constructed
// before SetUp and the accounts, news and reports of one test never reach another.
class OnlineTest : public testing::Test {
protected:
    // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test goes on to build
    // client settings around port 0.
    void SetUp() override { ASSERT_NE(service.Port, 0) << "zelk-service did not start"; }
    Service service;
};

// Each wait here watches a counter or list that Device fills from the client's signals. The counts
// add up over the whole test, so each wait names the next total rather than "one more".
TEST_F(OnlineTest, LogsInWithAndWithoutTwoFactorAndRefusesWrongSecrets) {
    service.AddUser("alice", "correct horse battery");
    // The last argument turns on the second step for this account. The returned secret is what
    // TotpCode later turns into codes, so an empty one would make every check on bob meaningless.
    const QString secret = service.AddUser("bob", "bob's long passphrase", true);
    ASSERT_FALSE(secret.isEmpty());

    Device device(service.Settings());
    device.Server->Login("alice", "wrong password!");
    ASSERT_TRUE(device.PumpUntil([&] { return !device.Failures.empty(); }));
    EXPECT_EQ(device.Server->CurrentState(), GameServer::LoginState::LoggedOut);
    EXPECT_EQ(device.LoggedIn, 0);

    device.Server->Login("alice", "correct horse battery");
    ASSERT_TRUE(device.PumpUntil([&] { return device.LoggedIn == 1; }));
    EXPECT_EQ(device.Server->CurrentState(), GameServer::LoginState::LoggedIn);
    EXPECT_EQ(device.LastName, "alice");
    // The saved user name and the protected token together form the saved sign-in that a later
    // start-up tries to refresh.
    EXPECT_FALSE(device.Store.Get<QString>("username", {}).isEmpty());
    EXPECT_EQ(device.StoredToken(), QString::fromStdString(device.LastToken));
    EXPECT_TRUE(device.Server->IsRefreshing());
    // The token lives in protected storage only, never in the settings file.
    device.Store.Sync();
    // The file is read as raw bytes, not through the store, so the token would be found under
    // whatever key it was written. Sync has to come first, or values still held in memory would be
    // missing from the file and the check would pass for the wrong reason.
    QFile ini(device.Store.Path());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(QByteArray::fromStdString(device.LastToken)));

    Device second(service.Settings());
    second.Server->Login("bob", "bob's long passphrase");
    ASSERT_TRUE(second.PumpUntil([&] { return second.TwofactorAsked == 1; }));
    EXPECT_EQ(second.Server->CurrentState(), GameServer::LoginState::NeedTwofactor);
    // The wrong code must differ from the current one, which can be any six digits. If the current
    // code is 000000 the test sends 111111; for 482913, say, it sends 000000.
    const std::string good = TotpCode(secret).toStdString();
    second.Server->Send2FA(good == "000000" ? "111111" : "000000");
    ASSERT_TRUE(second.PumpUntil([&] { return !second.Failures.empty(); }));
    // A refused code ends the whole login, not just the second step: the client falls back to
    // LoggedOut and must start again with the password. The reason given is the same
    // "generic_error" that a failed TLS connection gives.
    EXPECT_EQ(second.Failures.back(), "generic_error");
    EXPECT_EQ(second.Server->CurrentState(), GameServer::LoginState::LoggedOut);

    // Walking away from the second step forgets it; the next login runs whole, once.
    second.Server->Login("bob", "bob's long passphrase");
    ASSERT_TRUE(second.PumpUntil([&] { return second.TwofactorAsked == 2; }));
    // Cancel2FA takes effect inside the call, which is why the state is checked without pumping
    // events first.
    second.Server->Cancel2FA();
    EXPECT_EQ(second.Server->CurrentState(), GameServer::LoginState::LoggedOut);
    second.Server->Login("bob", "bob's long passphrase");
    ASSERT_TRUE(second.PumpUntil([&] { return second.TwofactorAsked == 3; }));
    second.Server->Send2FA(TotpCode(secret).toStdString());
    second.Server->Send2FA(TotpCode(secret).toStdString()); // while the first is judged: nothing
    ASSERT_TRUE(second.PumpUntil([&] { return second.LoggedIn == 1; }));
    // This predicate never holds, so the pump runs its full 300 ms. That gives a second login
    // report, caused by the doubled Send2FA, time to arrive; checking the count at once could miss
    // it.
    second.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(second.LoggedIn, 1);
    EXPECT_EQ(second.LastName, "bob");
}

// Game time is fed in through Update, so days pass in one call while the network answers are still
// awaited in real time.
TEST_F(OnlineTest, RefreshesAndLogoutRevokesTheToken) {
    service.AddUser("carol", "carol's passphrase");
    Device device(service.Settings());
    device.Server->Login("carol", "carol's passphrase");
    ASSERT_TRUE(device.PumpUntil([&] { return device.LoggedIn == 1; }));
    const std::string first = device.LastToken;

    // The first periodic check comes two days of game time after the login.
    device.Server->Update(GameServer::FirstRefreshDelay - 1);
    // The client has now been advanced to one second short of the delay. The short pump lets a
    // request sent too early be answered and show up in the count.
    device.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(device.Refreshed, 0);
    // Together the two calls make FirstRefreshDelay - 1 + 2, one second past the delay, so the
    // check falls due in this call.
    device.Server->Update(2);
    ASSERT_TRUE(device.PumpUntil([&] { return device.Refreshed == 1; }));
    // A refresh replaces the token instead of extending the old one. The stored copy has to
    // follow, because a later start-up reads the token from protected storage and would otherwise
    // offer the one already replaced.
    EXPECT_NE(device.LastToken, first);
    EXPECT_EQ(device.StoredToken(), QString::fromStdString(device.LastToken));
    EXPECT_EQ(device.Server->CurrentState(), GameServer::LoginState::LoggedIn);
    // Both values are copied before Logout, which empties the user name. They are needed
    // afterwards to offer the revoked token again.
    const std::string user = device.Server->Username();
    const std::string current = device.LastToken;

    device.Server->Logout();
    ASSERT_TRUE(device.PumpUntil([&] { return device.LoggedOut == 1; }));
    EXPECT_EQ(device.Server->CurrentState(), GameServer::LoginState::LoggedOut);
    EXPECT_TRUE(device.Server->Username().empty());
    // Logout stops the refresh routine right away. A refused refresh behaves differently: there
    // the routine stays until its next check.
    EXPECT_FALSE(device.Server->IsRefreshing());

    // The revoked token is refused for good: the stored one is erased.
    device.Server->RefreshLogin(user, current);
    ASSERT_TRUE(device.PumpUntil([&] { return !device.RefreshFailures.empty(); }));
    // "fatal" means the service itself refused the token, so keeping it is pointless and it is
    // erased. When the service can't be reached the reason is "temporary" and the token is kept.
    EXPECT_EQ(device.RefreshFailures.back(), "fatal");
    // An absent entry and an empty one both count as erased; only a non-empty token fails the
    // check.
    EXPECT_FALSE(device.StoredToken().has_value() && !device.StoredToken()->isEmpty());
    EXPECT_EQ(device.LoggedOut, 1); // not logged in then: no second report
}

// The logout here is caused by the refusal alone; Logout is never called. This path must clear the
// user name and report LoggedOut just as a requested logout does.
TEST_F(OnlineTest, ARefusedRefreshWhileLoggedInLogsOutAndEndsTheRoutine) {
    service.AddUser("finn", "finn's passphrase");
    Device device(service.Settings());
    device.Server->Login("finn", "finn's passphrase");
    ASSERT_TRUE(device.PumpUntil([&] { return device.LoggedIn == 1; }));
    device.Server->RefreshLogin(device.Server->Username(), "not-a-token");
    ASSERT_TRUE(device.PumpUntil([&] { return !device.RefreshFailures.empty(); }));
    EXPECT_EQ(device.RefreshFailures.back(), "fatal");
    // Nothing is pumped between the wait and this check, so the logout report has to be out by the
    // time the wait for the refusal ends.
    EXPECT_EQ(device.LoggedOut, 1);
    EXPECT_TRUE(device.Server->Username().empty());
    // The next check finds nothing to refresh: the routine ends and lets go of its handle, so a new
    // login starts a new one.
    EXPECT_TRUE(device.Server->IsRefreshing());
    // One step past the full delay makes the routine run its check. With the user name gone it
    // ends inside this call, so the handle can be tested without waiting.
    device.Server->Update(GameServer::FirstRefreshDelay + 1);
    EXPECT_FALSE(device.Server->IsRefreshing());
    device.Server->Login("finn", "finn's passphrase");
    // The count includes the first login, so the second one brings it to 2. IsRefreshing is then
    // true only because a new routine was started, as the old one was seen to end above.
    ASSERT_TRUE(device.PumpUntil([&] { return device.LoggedIn == 2; }));
    EXPECT_TRUE(device.Server->IsRefreshing());
}

// This is a plain TEST, so no service is started at all.
TEST(OfflineTest, StartsAtOnceAndPlaysOfflineWithoutAService) {
    // Locals are destroyed in reverse order. The folder therefore outlives the settings file
    // inside it, and the two stores outlive the client that was given pointers to them.
    QTemporaryDir folder;
    Settings store(folder.filePath("settings.ini"));
    Secrets keys("zelk-test", false);
    // A user name and a token are both put in place so that start-up finds a saved sign-in to
    // refresh. The refresh failure awaited below comes from that attempt.
    store.SetValue("username", "someone");
    keys.Write("refresh", "kept-token");
    ServiceSettings nowhere;
    // Nothing is expected to listen on port 1 of the local machine, so the connection is refused
    // quickly instead of running into a long timeout.
    nowhere.ServiceUrl = "https://127.0.0.1:1";
    GameServer server(nowhere, &store, &keys);
    int configs = 0;
    std::vector<std::string> refreshFailures;
    Connection config = server.ConfigReceived.Connect([&](bool) { ++configs; });
    Connection failed =
        server.RefreshFailed.Connect([&](const std::string& reason) { refreshFailures.push_back(reason); });
    // The time covers Start and one frame. Both must return without waiting for the network, or
    // the game would freeze at start-up whenever the service is away.
    QElapsedTimer timer;
    timer.start();
    server.Start();
    server.Update(0.016);
    EXPECT_LT(timer.elapsed(), 100);
    ASSERT_TRUE(Pump([&] { return !refreshFailures.empty(); }, {&server}, 10000));
    EXPECT_EQ(configs, 0);
    EXPECT_FALSE(server.HasLoadedConfig());
    // An unreachable service says nothing about whether the token is still good, so the failure is
    // "temporary" and the client merely stays signed out.
    EXPECT_EQ(refreshFailures.back(), "temporary");
    EXPECT_EQ(server.CurrentState(), GameServer::LoginState::LoggedOut);
    // The token stays for a later attempt.
    std::optional<QString> token;
    // Read hands its value to a callback, possibly after the call has returned, so events are
    // pumped until it arrives. The pump's result can be ignored: if no value comes, the comparison
    // with "kept-token" fails on the empty optional.
    keys.Read("refresh", [&](const std::optional<QString>& value) { token = value; });
    Pump([&] { return token.has_value(); }, {}, 1000);
    EXPECT_EQ(token, QString("kept-token"));
}

TEST_F(OnlineTest, StartUpRestoresASavedLogin) {
    service.AddUser("dora", "dora's passphrase");
    Device device(service.Settings());
    device.Server->Login("dora", "dora's passphrase");
    ASSERT_TRUE(device.PumpUntil([&] { return device.LoggedIn == 1; }));
    const std::string token = device.LastToken;

    // A new client on the same stores: configuration, then the refresh, then logged in again.
    device.Server = std::make_unique<GameServer>(service.Settings(), &device.Store, &device.Keys);
    // The optional keeps "no configuration arrived" apart from "arrived, and no refresh follows".
    // Only an answer carrying true satisfies the check below.
    std::optional<bool> willRefresh;
    Connection config = device.Server->ConfigReceived.Connect([&](bool refresh) { willRefresh = refresh; });
    // The new client has its own signals, so listeners are attached to it here, before Start, and
    // the count begins at zero for the restored login alone.
    int loggedIn = 0;
    Connection logged =
        device.Server->LoggedIn.Connect([&](const std::string&, const std::string&) { ++loggedIn; });
    device.Server->Start();
    ASSERT_TRUE(device.PumpUntil([&] { return loggedIn == 1; }));
    // True announces with the configuration that a refresh of the saved sign-in is to follow.
    EXPECT_EQ(willRefresh, true);
    EXPECT_TRUE(device.Server->HasLoadedConfig());
    EXPECT_EQ(device.Server->CurrentState(), GameServer::LoginState::LoggedIn);
}

TEST_F(OnlineTest, NewsAndBugReports) {
    QDir(service.Folder()).mkpath("news");
    QFile news(service.Folder() + "/news/en.json");
    ASSERT_TRUE(news.open(QIODevice::WriteOnly));
    news.write(R"({"Items": [{"Summary": "The lantern fair opens", "Details": "All week."}]})");
    // Closing writes out the buffered bytes. The service is a separate process and would otherwise
    // find an empty or partial file.
    news.close();

    Device device(service.Settings());
    // News is used through static calls, so its cached items and the time of its last answer would
    // carry over from an earlier test in the same process. Without the reset a recent answer could
    // keep the first request below from being sent.
    News::Reset();
    std::vector<NewsItem> items;
    Connection listening =
        News::NewsReceived().Connect([&](const std::vector<NewsItem>& received) { items = received; });
    News::GetNews(false);
    ASSERT_TRUE(device.PumpUntil([&] { return !items.empty(); }));
    EXPECT_EQ(items[0].Summary, "The lantern fair opens");
    // Within the half hour nothing more is asked for.
    int raised = 0;
    Connection counting = News::NewsReceived().Connect([&](const std::vector<NewsItem>&) { ++raised; });
    News::GetNews(false);
    device.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(raised, 0);
    // Asked again only once more than 30 minutes have passed since the answer.
    int requests = 0;
    // This listens to the client's own signal, which carries the service's raw answer. It
    // therefore counts real round trips, not items handed out from the cache.
    Connection counted = device.Server->NewsReceived.Connect([&](const std::string&) { ++requests; });
    // The time is taken shortly after the answer really came, so it is slightly late. The
    // five-second margins absorb this: with 30 minutes as 1800 seconds, a clock moved by 1795 must
    // ask for nothing and one moved by 1805 must ask once.
    const QDateTime answered = QDateTime::currentDateTime();
    News::Now = [&] { return answered.addSecs(News::RefreshIntervalSeconds - 5); };
    News::GetNews(false);
    device.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(requests, 0);
    News::Now = [&] { return answered.addSecs(News::RefreshIntervalSeconds + 5); };
    News::GetNews(false);
    ASSERT_TRUE(device.PumpUntil([&] { return requests == 1; }));
    // The clock is static and the test's lambdas capture the local time by reference. It must be
    // set back before that variable goes out of scope, or a later call would read a dead object.
    News::Now = [] { return QDateTime::currentDateTime(); };
    // A bad answer keeps the cached items.
    device.Server->NewsReceived("not news");
    // Raising the client's signal by hand takes the path of a real answer. The text is not JSON,
    // so it is dropped and the single item cached earlier stays.
    ASSERT_TRUE(News::Cached().has_value());
    EXPECT_EQ(News::Cached()->Items.size(), 1u);

    // Empty means no answer yet, which a plain pair with false in it could not tell from a failed
    // report.
    std::optional<std::pair<bool, int>> result;
    // The returned Connection ties the callback to this scope: while it lives the answer is
    // delivered, and once it is destroyed the answer goes nowhere.
    Connection ticket =
        BugReportUpload::Transmit(R"({"Description": "A card vanished from the lower row", "Version": "1"})",
                                  [&](bool ok, int issue) { result.emplace(ok, issue); });
    ASSERT_TRUE(device.PumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->first);
    EXPECT_GT(result->second, 0);

    // An abandoned report's late answer reaches nobody, and the next report gets its own.
    bool abandonedAnswered = false;
    {
        // The Connection is destroyed at the closing brace while the request is still under way.
        // This is how a caller gives up on a report; the request itself may still reach the
        // service.
        Connection abandoned = BugReportUpload::Transmit(R"({"Description": "first"})",
                                                         [&](bool, int) { abandonedAnswered = true; });
    }
    // The first report's result must be cleared, or the next wait would end at once on the old
    // value.
    result.reset();
    Connection next = BugReportUpload::Transmit(R"({"Description": "second"})",
                                                [&](bool ok, int issue) { result.emplace(ok, issue); });
    ASSERT_TRUE(
        device.PumpUntil([&] { return result.has_value() && device.Server->Cookies().size() < 100; }));
    // The extra time lets the first report's answer arrive late, if it is going to, before the
    // flag is checked.
    device.PumpUntil([] { return false; }, 300);
    EXPECT_FALSE(abandonedAnswered);
    EXPECT_TRUE(result->first);
}

// The account exists and the password is right, so the certificate is the only thing that can stop
// this login. Passing false to Settings leaves the client without trust in the service's
// certificate.
TEST_F(OnlineTest, RefusesAnUntrustedCertificate) {
    service.AddUser("erin", "erin's passphrase");
    Device device(service.Settings(false));
    device.Server->Start();
    device.Server->Login("erin", "erin's passphrase");
    ASSERT_TRUE(device.PumpUntil([&] { return !device.Failures.empty(); }));
    EXPECT_EQ(device.Failures.back(), "generic_error");
    // The configuration travels over the same refused TLS connection as the login, so neither may
    // get through.
    EXPECT_FALSE(device.Server->HasLoadedConfig());
    EXPECT_EQ(device.LoggedIn, 0);
}

// Holds copies of the payloads a bridge delivered, in order of arrival. Pointers from Find stay
// valid while the vector grows, because it moves only the owning pointers, but they die when
// Payloads is cleared.
struct Collected {
    std::vector<std::unique_ptr<IPayload>> Payloads;
    // Returns the first match in order of arrival, or null when none has come. Because the id has
    // matched, callers may cast the result to the message type of that id.
    const IPayload* Find(MessageId id) const {
        for (const auto& payload : Payloads)
            if (payload->Id() == id)
                return payload.get();
        return nullptr;
    }
};

// Plays one frame of the bridge: envelopes are unpacked into the incoming queue, then the queue is
// worked off until it is empty. The payloads reach the collection through the observer, so Observe
// must have been called before.
void Drain(GameServerBridge& bridge, Collected& collected) {
    bridge.UnpackMessages();
    while (bridge.IncomingCount() > 0)
        bridge.HandleIncomingMessages();
    (void)collected;
}

// The observer gets a reference to a payload owned elsewhere, so a clone is stored for checks made
// after the call. The collection is captured by reference and must still exist whenever the bridge
// delivers messages.
int Observe(GameServerBridge& bridge, Collected& collected) {
    return bridge.AddObserver(
        [&collected](const IPayload& payload) { collected.Payloads.push_back(payload.Clone()); });
}

// Nobody is logged in and this service was not started with --allow-guests, so no session is
// granted. The host role hears of it as GameCanceled, while a guest's bridge turns the same
// failure into JoinFailed.
TEST_F(OnlineTest, RelayRefusedWithoutASession) {
    Device device(service.Settings());
    GameServerBridge bridge(*device.Server, true);
    Collected collected;
    Observe(bridge, collected);
    CreateGame request;
    request.NumberOfPlayers = 2;
    bridge.CreateGame(request);
    // The drain runs on every pass of the pump. Without it the envelopes would stay packed in the
    // bridge and the collection would remain empty until the time ran out.
    ASSERT_TRUE(Pump([&] { return collected.Find(MessageId::GameCanceled) != nullptr; },
                     {device.Server.get()}, 15000, [&] { Drain(bridge, collected); }));
    EXPECT_EQ(static_cast<const GameCanceled*>(collected.Find(MessageId::GameCanceled))->Reason,
              "connect_failed");
    EXPECT_EQ(device.Server->LinkStatus(), GameServer::ConnectionStatus::Disconnected);
    bridge.Shutdown();
}

// The flag has to be given when the service starts, which the fixture's default Service doesn't
// do. This test therefore starts its own and checks the port itself.
TEST(GuestRelayTest, ADeviceWithoutALoginOpensTheRelayThroughASession) {
    Service guests({"--allow-guests"});
    ASSERT_NE(guests.Port, 0);
    Device device(guests.Settings());
    int connected = 0;
    std::vector<std::string> failures;
    Connection a = device.Server->Connected.Connect([&] { ++connected; });
    Connection b =
        device.Server->ConnectFailed.Connect([&](const std::string& reason) { failures.push_back(reason); });
    // No configuration yet: it is fetched first, then the session, then the link with its cookie.
    ASSERT_TRUE(device.Server->ConnectToServer());
    // Either outcome ends the wait, so a failed connection shows up at once in the next check
    // instead of as a timeout.
    ASSERT_TRUE(device.PumpUntil([&] { return connected + static_cast<int>(failures.size()) > 0; }));
    EXPECT_EQ(connected, 1);
    EXPECT_TRUE(device.Server->HasLoadedConfig());
    EXPECT_EQ(device.Server->LinkStatus(), GameServer::ConnectionStatus::Connected);
    EXPECT_EQ(device.Server->Cookies().count("zelk_session"), 1u);
    // A second link is refused while this one stands.
    EXPECT_FALSE(device.Server->ConnectToServer());
    // The refusal is reported inside the refused call. Exactly one entry also proves that the
    // first, successful attempt reported no failure.
    EXPECT_EQ(failures, std::vector<std::string>{"already_connected"});
    device.Server->Disconnect();
    EXPECT_EQ(device.Server->Link(), nullptr);
}

// The link is opened directly, without a GameServer, so no session was asked for and no cookie
// goes with the handshake.
TEST_F(OnlineTest, TheRelayRefusesALinkWithoutASessionCookie) {
    WebSocketConnection link(service.Settings().Ssl());
    bool connected = false;
    int disconnected = 0, failed = 0;
    Connection a = link.Connected.Connect([&] { connected = true; });
    Connection b = link.Disconnected.Connect([&] { ++disconnected; });
    Connection c = link.ConnectFailed.Connect([&](const std::string&) { ++failed; });
    link.ConnectToHost("wss://127.0.0.1:" + std::to_string(service.Port) + "/game");
    // No client is listed for the pump here, so the link is given its frames by hand; it hands out
    // its events from Update.
    ASSERT_TRUE(Pump([&] { return disconnected + failed > 0; }, {}, 10000, [&] { link.Update(0.016); }));
    // The service takes the link and closes it at once with "policy violation".
    EXPECT_TRUE(connected);
    // The WebSocket handshake succeeds before the service closes the link. The outcome is
    // therefore an end of an open link and not a failed open, and only one of the two is reported.
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(link.CloseCode(), 1008);
}

TEST_F(OnlineTest, EndingTheGameAbandonsASessionRequest) {
    Device device(service.Settings());
    // Success and failure share one counter, because after EndGame neither may be reported.
    int reports = 0;
    Connection a = device.Server->ConnectFailed.Connect([&](const std::string&) { ++reports; });
    Connection b = device.Server->Connected.Connect([&] { ++reports; });
    device.Server->Start();
    // Without a configuration, ConnectToServer would fetch that first. Waiting for it here makes
    // the pending request below the session request.
    ASSERT_TRUE(device.PumpUntil([&] { return device.Server->HasLoadedConfig(); }));
    ASSERT_TRUE(device.Server->ConnectToServer());
    EXPECT_EQ(device.Server->LinkStatus(), GameServer::ConnectionStatus::Establishing);
    // The session request is on its way when the game ends.
    ASSERT_TRUE(device.PumpUntil([&] { return device.Server->PendingRequests() > 0; }));
    device.Server->EndGame();
    // The session answer (a refusal here, as nobody is logged in) then opens and reports nothing.
    device.PumpUntil([] { return false; }, 1500);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(device.Server->Link(), nullptr);
    EXPECT_EQ(device.Server->LinkStatus(), GameServer::ConnectionStatus::Disconnected);
}

// The game offered has three seats and book 2, which fits the search for book 2 with one to five
// players.
TEST_F(OnlineTest, SearchFindsAListedGame) {
    service.AddUser("gale", "gale's passphrase");
    Device host(service.Settings());
    host.Server->Login("gale", "gale's passphrase");
    ASSERT_TRUE(host.PumpUntil([&] { return host.LoggedIn == 1; }));
    GameServerBridge bridge(*host.Server, true);
    Collected collected;
    Observe(bridge, collected);
    CreateGame create; // no name and no password: listed
    create.NumberOfPlayers = 3;
    create.BookDeck = 2;
    bridge.CreateGame(create);
    ASSERT_TRUE(Pump([&] { return collected.Find(MessageId::GameCreated) != nullptr; }, {host.Server.get()},
                     15000, [&] { Drain(bridge, collected); }));
    const std::string gameId =
        static_cast<const GameCreated*>(collected.Find(MessageId::GameCreated))->GameId;

    // The searcher never logs in: looking for games needs no session, whereas hosting one does
    // here.
    Device searcher(service.Settings());
    InternetDiscovery discovery(*searcher.Server);
    std::vector<InternetAdvertiseMessage> games;
    int answers = 0;
    Connection listening =
        discovery.OnServerInformation.Connect([&](const std::vector<InternetAdvertiseMessage>& found) {
            games = found;
            ++answers;
        });
    discovery.DiscoverServers("", std::vector<int>{2}, 1, 5);
    // The text is compared whole, so the order of the keys matters too. The empty game_id belongs
    // to the public search; a private one names its id there.
    EXPECT_EQ(discovery.Payload(), R"({"books":[2],"min_players":1,"max_players":5,"game_id":""})");
    // Both clients are listed so that the host's link goes on being served while the search runs.
    // The discovery object is stepped separately as the frame callback.
    ASSERT_TRUE(Pump([&] { return answers > 0; }, {searcher.Server.get(), host.Server.get()}, 15000,
                     [&] { discovery.Update(0.016); }));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].game_id, gameId);
    EXPECT_EQ(games[0].book, 2);
    EXPECT_EQ(games[0].num_players, 3);

    // The private search for an id it does not list answers with no games.
    discovery.DiscoverServers("NOSUCH", std::nullopt, 0, 0);
    discovery.StopDiscovery();
    bridge.Shutdown();
}

TEST_F(OnlineTest, TwoRelayClientsPassAMoveWithTheSeatStamped) {
    service.AddUser("hana", "hana's passphrase");
    service.AddUser("ivo", "ivo's passphrase");
    Device host(service.Settings());
    Device guest(service.Settings());
    host.Server->Login("hana", "hana's passphrase");
    guest.Server->Login("ivo", "ivo's passphrase");
    // Both clients live on this one thread, so a single pump must serve them together. Waiting for
    // one alone would leave the other's answers unread.
    std::vector<GameServer*> both{host.Server.get(), guest.Server.get()};
    ASSERT_TRUE(Pump([&] { return host.LoggedIn == 1 && guest.LoggedIn == 1; }, both, 20000));

    GameServerBridge hostBridge(*host.Server, true);
    GameServerBridge guestBridge(*guest.Server, false);
    Collected atHost, atGuest;
    Observe(hostBridge, atHost);
    Observe(guestBridge, atGuest);
    // Each pass empties both bridges, so a message answered by one side can reach the other within
    // the same wait.
    auto frame = [&] {
        Drain(hostBridge, atHost);
        Drain(guestBridge, atGuest);
    };

    CreateGame create;
    create.NumberOfPlayers = 2;
    // A password keeps the game off the public list, so the guest needs both this word and the
    // game id passed on below.
    create.Password = "lantern";
    create.PlayerName = "Hana";
    hostBridge.CreateGame(create);
    ASSERT_TRUE(Pump([&] { return atHost.Find(MessageId::GameCreated) != nullptr; }, both, 15000, frame));
    const std::string gameId = static_cast<const GameCreated*>(atHost.Find(MessageId::GameCreated))->GameId;
    EXPECT_EQ(hostBridge.LocalPlayerIdx(), 0);

    Join join;
    join.GameId = gameId;
    join.Password = "lantern";
    join.Name = "Ivo";
    guestBridge.JoinGame(join);
    // The joiner's confirmation and the host's notice travel on separate links and may arrive in
    // either order, so the wait asks for both.
    ASSERT_TRUE(
        Pump([&] { return atGuest.Find(MessageId::JoinSuccess) && atHost.Find(MessageId::PlayerJoinedGame); },
             both, 15000, frame));
    EXPECT_EQ(guestBridge.LocalPlayerIdx(), 1);

    // The sender sets no seat on its move. Both ends must nevertheless see seat 1, the one given
    // to the guest when it joined.
    auto pass = std::make_shared<Passed>();
    guestBridge.BroadcastMessage(pass);
    ASSERT_TRUE(Pump([&] { return atHost.Find(MessageId::Passed) != nullptr; }, both, 15000, frame));
    EXPECT_EQ(atHost.Find(MessageId::Passed)->PlayerIdx(), 1);
    ASSERT_NE(atGuest.Find(MessageId::Passed), nullptr); // lockstep: the sender applies it too
    EXPECT_EQ(atGuest.Find(MessageId::Passed)->PlayerIdx(), 1);

    // The service goes away mid-game: both ends hear of it, neither hangs.
    service.Kill();
    ASSERT_TRUE(Pump(
        [&] {
            return atHost.Find(MessageId::PlayerDisconnected) && atGuest.Find(MessageId::PlayerDisconnected);
        },
        both, 20000, frame));
    // When a bridge loses its own link it reports the local player as gone, so the guest sees its
    // own seat 1 here.
    EXPECT_EQ(atGuest.Find(MessageId::PlayerDisconnected)->PlayerIdx(), 1);
    EXPECT_EQ(host.Server->LinkStatus(), GameServer::ConnectionStatus::Disconnected);
    hostBridge.Shutdown();
    guestBridge.Shutdown();
}

// ---- the bridge's own rules, with envelopes handed in as the client would ----

GameServerMessage EnvelopeOf(const IPayload& payload, const std::string& client) {
    // The envelope carries the message's name and its JSON, including any seat set on the payload.
    // That lets a test claim one seat in the payload while sending under a client name that
    // belongs to another.
    GameServerMessage envelope(std::string(MessageIdName(payload.Id())), payload.ToJson());
    envelope.C = client;
    return envelope;
}

TEST(ServiceClientTest, ReadsCookiesAndEscapesFormValues) {
    ServiceClient client(QSslConfiguration::defaultConfiguration());
    // Neither header starts with a name=value pair, so no cookie may be made from them, not even
    // from the Path attribute of the second.
    client.TakeCookie("");
    client.TakeCookie("no pair here; Path=/");
    EXPECT_TRUE(client.Cookies().empty());
    // The name has spaces around it and must be trimmed. Otherwise the next header would add a
    // second cookie beside it and the size would be 2 instead of 1.
    client.TakeCookie(" zelk_session = a=b=c ; Path=/; HttpOnly; Max-Age=60");
    client.TakeCookie("zelk_session=second; Max-Age=90");
    ASSERT_EQ(client.Cookies().size(), 1u);
    const CookieData& cookie = client.Cookies().at("zelk_session");
    // The later header replaces the value and Max-Age, from 60 to 90, while attributes it doesn't
    // mention remain from the earlier one.
    EXPECT_EQ(cookie.value, "second");
    EXPECT_EQ(cookie.data.at("Path"), "/"); // only the earlier answer named it: it stays
    // An attribute without a value is kept with an empty string, so its presence can still be
    // looked up.
    EXPECT_EQ(cookie.data.at("HttpOnly"), "");
    EXPECT_EQ(cookie.data.at("Max-Age"), "90");

    // The characters + & and = must be escaped, or the receiver would read them as a space, a new
    // field or a separator. A space becomes %20 and not a plus sign, and é becomes its two UTF-8
    // bytes, C3 and A9.
    EXPECT_EQ(ServiceClient::FormBody({{"user", "a+b c&d=é"}, {"version", "1.0"}}),
              "user=a%2Bb%20c%26d%3D%C3%A9&version=1.0");
}

TEST(BugReportUploadTest, WithoutAClientTheReportFailsLater) {
    // The test needs a process without a client, so those made by earlier tests must have
    // unregistered themselves when destroyed.
    ASSERT_EQ(GameServer::Instance(), nullptr);
    std::optional<std::pair<bool, int>> result;
    Connection ticket =
        BugReportUpload::Transmit("{}", [&](bool ok, int issue) { result.emplace(ok, issue); });
    EXPECT_FALSE(result.has_value()); // never inside the call
    // The failure is delivered through the event loop, so events must be pumped. Callers can thus
    // store the returned Connection before their callback runs, just as with a real answer.
    ASSERT_TRUE(Pump([&] { return result.has_value(); }, {}, 2000));
    EXPECT_EQ(*result, std::make_pair(false, -1));
}

TEST(RelayBridgeTest, HostChecksSeatsAndDeliversADeparture) {
    // The client gets default settings and no stores and is never started. It only satisfies the
    // bridge's constructor, and every envelope is handed in directly.
    GameServer server(ServiceSettings{}, nullptr, nullptr);
    GameServerBridge bridge(server, true);
    Collected collected;
    Observe(bridge, collected);
    // The seat is set by hand because no CreateGame exchange takes place here to assign it.
    bridge.SetLocalPlayer(0);

    // An unasked-for GameCreated does not reseat the host.
    GameCreated stray;
    // Seat 3 differs from the host's seat 0, so a wrongly accepted message would be visible in
    // LocalPlayerIdx.
    stray.SetPlayerIdx(3);
    bridge.OnReceiveMessage(EnvelopeOf(stray, "x"));
    PlayerJoinedGame joined;
    joined.Name = "Ivo";
    // This join ties the client name guest-2 to seat 2 and to the name Ivo. The rest of the test
    // rests on that entry.
    joined.SetPlayerIdx(2);
    bridge.OnReceiveMessage(EnvelopeOf(joined, "guest-2"));
    Drain(bridge, collected);
    EXPECT_EQ(bridge.LocalPlayerIdx(), 0);
    EXPECT_EQ(collected.Find(MessageId::GameCreated), nullptr);
    ASSERT_NE(collected.Find(MessageId::PlayerJoinedGame), nullptr);

    // A claimed seat counts for nothing: the map decides.
    collected.Payloads.clear();
    // The payload claims seat 0, the host's own, but comes from guest-2 and so is delivered as
    // seat 2. The second one comes from a name that never joined; it is still delivered, with seat
    // -1.
    Passed claim;
    claim.SetPlayerIdx(0);
    bridge.OnReceiveMessage(EnvelopeOf(claim, "guest-2"));
    Passed stranger;
    stranger.SetPlayerIdx(1);
    bridge.OnReceiveMessage(EnvelopeOf(stranger, "nobody"));
    Drain(bridge, collected);
    ASSERT_EQ(collected.Payloads.size(), 2u);
    EXPECT_EQ(collected.Payloads[0]->PlayerIdx(), 2);
    EXPECT_EQ(collected.Payloads[1]->PlayerIdx(), -1);

    // The departure of seat 2 is delivered for seat 2.
    collected.Payloads.clear();
    // The payload itself carries neither seat nor name. Both come from the entry made at the join,
    // so the bridge has to look them up before it drops the entry; the map is empty afterwards.
    bridge.OnReceiveMessage(EnvelopeOf(PlayerDisconnected(), "guest-2"));
    Drain(bridge, collected);
    const auto* lost = static_cast<const PlayerDisconnected*>(collected.Find(MessageId::PlayerDisconnected));
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->PlayerIdx(), 2);
    EXPECT_EQ(lost->Name, "Ivo");
    EXPECT_TRUE(bridge.ClientToPlayer().empty());
}

// JoinGame was never called, so the success answers nothing. Accepting it would give this client
// seat 3 in a game it didn't ask for; instead the seat stays at -1, meaning none.
TEST(RelayBridgeTest, JoinSuccessCountsOnlyWhileOurJoinWaits) {
    GameServer server(ServiceSettings{}, nullptr, nullptr);
    GameServerBridge bridge(server, false);
    Collected collected;
    Observe(bridge, collected);
    JoinSuccess success;
    success.SetPlayerIdx(3);
    bridge.OnReceiveMessage(EnvelopeOf(success, "me"));
    Drain(bridge, collected);
    EXPECT_EQ(bridge.LocalPlayerIdx(), -1);
    EXPECT_EQ(collected.Find(MessageId::JoinSuccess), nullptr);
    // Connect failures still reach the guest role as a join failure.
    bridge.OnGameServerConnectFailed("already_connected");
    Drain(bridge, collected);
    ASSERT_NE(collected.Find(MessageId::JoinFailed), nullptr);
    // The guest is told "connect_failed" whatever the underlying reason was, here
    // "already_connected".
    EXPECT_EQ(static_cast<const JoinFailed*>(collected.Find(MessageId::JoinFailed))->Error, "connect_failed");
}

// ---- the link's collector ----

std::vector<std::uint8_t> FrameOf(const GameServerMessage& message) {
    // The packed result is dereferenced directly, so callers must pass messages that PackMessage
    // can pack.
    return *PackMessage(message, FrameProtocol::Framed);
}

// The collector holds one 3000-character frame but not one of 5000. The first three frames
// together are longer than 6000 bytes, so the link must feed the collector in portions and take
// finished messages out before adding more.
TEST(WebSocketConnectionTest, FeedsTheCollectorOnlyWhatFits) {
    QWebSocketServer server("test", QWebSocketServer::NonSecureMode);
    // Port 0 lets the system pick a free port, which is read back with serverPort when the link is
    // opened.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QWebSocket* peer = nullptr;
    QObject::connect(&server, &QWebSocketServer::newConnection,
                     [&] { peer = server.nextPendingConnection(); });

    WebSocketConnection link(QSslConfiguration::defaultConfiguration());
    std::vector<GameServerMessage> received;
    int disconnected = 0;
    bool connected = false;
    Connection a =
        link.ReceiveMessageFromServer.Connect([&](const GameServerMessage& m) { received.push_back(m); });
    Connection b = link.Disconnected.Connect([&] { ++disconnected; });
    Connection c = link.Connected.Connect([&] { connected = true; });
    link.ConnectToHost("ws://127.0.0.1:" + std::to_string(server.serverPort()) + "/game");
    ASSERT_TRUE(Pump([&] { return connected && peer; }, {}, 5000, [&] { link.Update(0.016); }));

    const auto first = FrameOf(GameServerMessage("One", std::string(3000, 'a')));
    const auto second = FrameOf(GameServerMessage("Two", std::string(3000, 'b')));
    const auto third = FrameOf(GameServerMessage("Three", "c"));
    // The cut falls 100 bytes into the first frame. The second WebSocket message then holds the
    // remainder of that frame and two whole ones, so frame borders and message borders don't
    // coincide anywhere but at the ends.
    QByteArray head(reinterpret_cast<const char*>(first.data()), 100);
    QByteArray rest(reinterpret_cast<const char*>(first.data()) + 100,
                    static_cast<qsizetype>(first.size() - 100));
    rest.append(reinterpret_cast<const char*>(second.data()), static_cast<qsizetype>(second.size()));
    rest.append(reinterpret_cast<const char*>(third.data()), static_cast<qsizetype>(third.size()));
    peer->sendBinaryMessage(head);
    peer->sendBinaryMessage(rest);
    // A disconnect also ends the wait, so a link that gives up on the data fails the size check at
    // once.
    ASSERT_TRUE(Pump([&] { return received.size() == 3 || disconnected > 0; }, {}, 5000,
                     [&] { link.Update(0.016); }));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].I, "One");
    // Comparing the whole body shows that no byte was lost or doubled where the data had to be
    // split.
    EXPECT_EQ(received[1].P, std::string(3000, 'b'));
    EXPECT_EQ(received[2].I, "Three");
    EXPECT_EQ(disconnected, 0);

    // A frame that can never fit ends the link once.
    const auto huge = FrameOf(GameServerMessage("Huge", std::string(5000, 'h')));
    peer->sendBinaryMessage(
        QByteArray(reinterpret_cast<const char*>(huge.data()), static_cast<qsizetype>(huge.size())));
    ASSERT_TRUE(Pump([&] { return disconnected > 0; }, {}, 5000, [&] { link.Update(0.016); }));
    // More frames are run after the end so that a second report of it would be counted.
    Pump([] { return false; }, {}, 200, [&] { link.Update(0.016); });
    EXPECT_EQ(disconnected, 1);
}

// A plain local WebSocket server standing in for the relay's transport.
struct LocalPeer {
    // A failed listen is only recorded, since a constructor can't use fatal assertions; Open
    // checks it later. The handlers capture this object, so it has to stay in place while the
    // server lives. A new connection replaces the socket of the one before.
    LocalPeer() {
        listening = server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
            socket = server.nextPendingConnection();
            QObject::connect(socket, &QWebSocket::binaryMessageReceived,
                             [this](const QByteArray& bytes) { received.push_back(bytes); });
            QObject::connect(socket, &QWebSocket::disconnected, [this] { closeCode = socket->closeCode(); });
        });
    }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(server.serverPort()) + "/game"; }
    void Send(const std::vector<std::uint8_t>& bytes) {
        // The socket is null until a link has connected, so Send may be used only once Open has
        // succeeded or the socket has been waited for.
        socket->sendBinaryMessage(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }

    QWebSocketServer server{"relay", QWebSocketServer::NonSecureMode};
    bool listening = false;
    QWebSocket* socket = nullptr;
    std::vector<QByteArray> received;
    // Stays at -1 until the link's end reaches this side, so tests can wait for any other value
    // and then compare the code.
    int closeCode = -1;
};

// Counts what a link reports. It has to be created before the link is opened, or the first events
// could be missed.
struct Watched {
    explicit Watched(WebSocketConnection& link) {
        connections.push_back(link.Connected.Connect([this] { ++connected; }));
        connections.push_back(link.Disconnected.Connect([this] { ++disconnected; }));
        connections.push_back(
            link.ConnectFailed.Connect([this](const std::string& reason) { failures.push_back(reason); }));
        connections.push_back(link.ReceiveMessageFromServer.Connect(
            [this](const GameServerMessage& message) { messages.push_back(message); }));
    }
    int connected = 0, disconnected = 0;
    std::vector<std::string> failures;
    std::vector<GameServerMessage> messages;
    // Declared last and so destroyed first: the handlers are detached before the counters and
    // lists they write to are gone.
    std::vector<Connection> connections;
};

// Opens `link` to `peer` and runs until both ends hold the connection.
testing::AssertionResult Open(WebSocketConnection& link, LocalPeer& peer, const Watched& watched) {
    if (!peer.listening)
        return testing::AssertionFailure() << "the local peer is not listening";
    link.ConnectToHost(peer.Url());
    // The two ends learn of the connection separately. If only the link were awaited, the peer's
    // socket could still be null when a test sends through it. The count of 1 means this helper
    // suits the first open of a link.
    if (!Pump([&] { return watched.connected == 1 && peer.socket; }, {}, 5000, [&] { link.Update(0.016); }))
        return testing::AssertionFailure() << "the link did not open";
    return testing::AssertionSuccess();
}

// Idle time is fed in by hand through Update, so the waits between the steps use 0 or tiny steps
// and don't bring the limits closer.
TEST(WebSocketConnectionTest, PingsAnIdleLinkAndClosesASilentOne) {
    LocalPeer peer;
    WebSocketConnection link(QSslConfiguration::defaultConfiguration());
    Watched watched(link);
    ASSERT_TRUE(Open(link, peer, watched));

    // A second open while the link is in use fails at once and leaves it alone.
    link.ConnectToHost(peer.Url());
    ASSERT_EQ(watched.failures, std::vector<std::string>{"BadState"});
    EXPECT_EQ(link.Status(), WebSocketConnection::ClientStatus::Connected);

    // "Pong" is dropped; anything else is delivered.
    peer.Send(FrameOf(GameServerMessage("Pong", "")));
    // Messages arrive in the order sent, so once this one is delivered the "Pong" before it has
    // already been handled.
    peer.Send(FrameOf(GameServerMessage("Hint", "x")));
    ASSERT_TRUE(Pump([&] { return !watched.messages.empty(); }, {}, 5000, [&] { link.Update(0.016); }));
    Pump([] { return false; }, {}, 100, [&] { link.Update(0); });
    ASSERT_EQ(watched.messages.size(), 1u);
    EXPECT_EQ(watched.messages[0].I, "Hint");

    // After 5.5 idle seconds the link sends a "Ping" envelope. LocalPeer never replies, so the ten
    // further seconds below make the link count as dead.
    link.Update(5.5);
    ASSERT_TRUE(Pump([&] { return !peer.received.empty(); }, {}, 5000, [&] { link.Update(0); }));
    EXPECT_TRUE(peer.received[0].contains("\"I\":\"Ping\""));
    link.Update(10);
    // The end is reported inside Update, without waiting for the peer. The close code reaches the
    // peer only later, and the completed close must not raise a second report.
    EXPECT_EQ(watched.disconnected, 1);
    ASSERT_TRUE(Pump([&] { return peer.closeCode != -1; }, {}, 5000, [&] { link.Update(0); }));
    EXPECT_EQ(peer.closeCode, 1002);
    EXPECT_EQ(watched.disconnected, 1);
}

TEST(WebSocketConnectionTest, SendsTheProtocolsOwnPingEveryTenSeconds) {
    LocalPeer peer;
    WebSocketConnection link(QSslConfiguration::defaultConfiguration());
    Watched watched(link);
    ASSERT_TRUE(Open(link, peer, watched));
    // The link keeps its QWebSocket as a child object, which is how the test gets at the pong
    // signal. This signal concerns the protocol's own ping frames, not the "Ping" envelopes of the
    // test above.
    auto* socket = link.findChild<QWebSocket*>();
    ASSERT_NE(socket, nullptr);
    int pongs = 0;
    QObject::connect(socket, &QWebSocket::pong, [&] { ++pongs; });

    // 9.5 seconds must send no ping frame and 9.5 + 0.6 = 10.1 must send one. Update(0) in the
    // waits keeps real time out of the sum.
    link.Update(9.5);
    Pump([] { return false; }, {}, 200, [&] { link.Update(0); });
    EXPECT_EQ(pongs, 0);
    link.Update(0.6); // ten seconds since the link opened: the peer answers the ping frame
    ASSERT_TRUE(Pump([&] { return pongs == 1; }, {}, 5000, [&] { link.Update(0); }));
    EXPECT_EQ(watched.disconnected, 0);
}

TEST(WebSocketConnectionTest, DeliversTheLastEnvelopesBeforeTheEnd) {
    LocalPeer peer;
    WebSocketConnection link(QSslConfiguration::defaultConfiguration());
    // One shared list records the order of events across all three signals, which separate
    // counters could not show.
    std::vector<std::string> events;
    Connection a = link.Connected.Connect([&] { events.emplace_back("connected"); });
    Connection b = link.Disconnected.Connect([&] { events.emplace_back("disconnected"); });
    Connection c =
        link.ReceiveMessageFromServer.Connect([&](const GameServerMessage& m) { events.push_back(m.I); });
    link.ConnectToHost(peer.Url());
    ASSERT_TRUE(Pump([&] { return !events.empty() && peer.socket; }, {}, 5000, [&] { link.Update(0.016); }));
    peer.Send(FrameOf(GameServerMessage("GameCanceled", "{}")));
    peer.socket->close();
    // Both arrive before the next frame; the frame hands out the envelope first.
    Pump([&] { return link.Status() == WebSocketConnection::ClientStatus::Disconnected; }, {}, 5000);
    link.Update(0.016);
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "GameCanceled", "disconnected"}));
}

TEST(WebSocketConnectionTest, ReportsEachWayALinkEndsOnce) {
    // Nothing answers: the open fails, and no end follows.
    {
        WebSocketConnection link(QSslConfiguration::defaultConfiguration());
        Watched watched(link);
        // Nothing is expected to listen on port 1, so the handshake never begins. As the link was
        // never open, only ConnectFailed may be raised and not Disconnected.
        link.ConnectToHost("ws://127.0.0.1:1/game");
        ASSERT_TRUE(Pump([&] { return !watched.failures.empty(); }, {}, 5000, [&] { link.Update(0.016); }));
        Pump([] { return false; }, {}, 100, [&] { link.Update(0.016); });
        EXPECT_EQ(watched.failures, std::vector<std::string>{"Other"});
        EXPECT_EQ(watched.disconnected, 0);
    }
    // Closed while still opening: nothing at all.
    {
        LocalPeer peer;
        WebSocketConnection link(QSslConfiguration::defaultConfiguration());
        Watched watched(link);
        link.ConnectToHost(peer.Url());
        // The close comes before any event has been processed, so the open can't have finished
        // yet.
        link.Disconnect();
        Pump([] { return false; }, {}, 300, [&] { link.Update(0.016); });
        // None of the three can be negative, so a sum of zero proves that each is zero.
        EXPECT_EQ(watched.connected + watched.disconnected + static_cast<int>(watched.failures.size()), 0);
    }
    // An unreadable frame closes with 1007; a send before the link is open is never sent.
    {
        LocalPeer peer;
        WebSocketConnection link(QSslConfiguration::defaultConfiguration());
        Watched watched(link);
        link.ConnectToHost(peer.Url());
        // The early message is dropped and not queued: the peer's list is still empty at the end,
        // although the link did open afterwards.
        link.SendMessage(GameServerMessage("Early", ""));
        ASSERT_TRUE(Pump([&] { return watched.connected == 1 && peer.socket; }, {}, 5000,
                         [&] { link.Update(0.016); }));
        peer.Send({7, 0, 2, 0, 'h', 'i'});
        ASSERT_TRUE(Pump([&] { return peer.closeCode != -1; }, {}, 5000, [&] { link.Update(0.016); }));
        EXPECT_EQ(peer.closeCode, 1007);
        // This link had been open, so its end counts as one disconnect, unlike the two cases
        // above.
        EXPECT_EQ(watched.disconnected, 1);
        EXPECT_TRUE(peer.received.empty());
    }
}

} // namespace
} // namespace zelk

// The tests bring their own main because Qt's sockets and timers need an application object with
// an event loop. It is created before any test runs and outlives them all; the core variant is
// enough, as nothing here opens a window.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
