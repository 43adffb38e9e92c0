// The stand-in service, run as a process and spoken to as the game speaks to it.
#include "authenticator_code.h"
#include "service_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zelk {
namespace {

using nlohmann::json;

json Parse(const HttpReply& reply) {
    return json::parse(reply.Body.toStdString(), nullptr, false);
}

// Checks that the envelope carries the kind of message the caller expects, by the name belonging
// to Record's own id, and that its payload parses without errors. Both are EXPECT checks, so a
// mismatch marks the test failed but still returns a record, possibly with default values.
template <class Record>
Record Read(const Envelope& envelope) {
    Record record;
    EXPECT_EQ(envelope.I, MessageIdName(record.Id()));
    EXPECT_TRUE(FromJson(envelope.P, record).Empty()) << envelope.P;
    return record;
}

std::vector<std::string> Names(const std::deque<Envelope>& envelopes) {
    std::vector<std::string> names;
    names.reserve(envelopes.size());
    for (const Envelope& envelope : envelopes)
        names.push_back(envelope.I);
    return names;
}

// One service process serves all tests of this suite, so accounts, issue numbers and outbox lines
// carry over from test to test. Tests therefore compare relative numbers, look for their own game
// id and use fresh clients. The members are static because the framework builds a new fixture
// object for each test.
class ServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Service = new ServiceProcess();
        ASSERT_TRUE(Service->Running());
        ASSERT_EQ(Service->AddUser("alice", "correct horse"), "");
        BobSecret = Service->AddUser("bob", "battery staple", true);
        ASSERT_FALSE(BobSecret.isEmpty());
        ASSERT_EQ(Service->AddUser("ALICE", "another"), "failed") << "names are unique whatever their case";
        // The password follows from the name, pass-carol for carol, and SessionOf rebuilds it the
        // same way; it works for these three accounts and not for alice or bob.
        for (const char* name : {"carol", "dave", "erin"})
            ASSERT_EQ(Service->AddUser(name, "pass-" + QByteArray(name)), "");
    }
    static void TearDownTestSuite() {
        delete Service;
        Service = nullptr;
    }

    // A logged-in device: its client and the session cookie the relay wants.
    static QString SessionOf(HttpClient& client, const char* name) {
        const LoginResult login = LogIn(client, name, QStringLiteral("pass-") + name);
        EXPECT_TRUE(login.Ok) << login.Error;
        return client.SessionCookie();
    }

    static ServiceProcess* Service;
    static QString BobSecret;
};

ServiceProcess* ServiceTest::Service = nullptr;
QString ServiceTest::BobSecret;

TEST_F(ServiceTest, ConfigurationNamesTheServiceAndUnknownRoutesAreNotFound) {
    HttpClient client(*Service);
    const HttpReply config = client.Get("/cfg/0.1.0");
    ASSERT_EQ(config.Status, 200);
    EXPECT_EQ(Parse(config)["url"], Service->Root().toStdString());
    EXPECT_EQ(Parse(config)["socketAddress"], "wss://127.0.0.1:" + std::to_string(Service->Port()) + "/game");

    EXPECT_EQ(client.Get("/admin").Status, 404);
    EXPECT_EQ(client.Get("/login").Status, 404) << "login is a POST";
    EXPECT_EQ(client.Get("/code").Status, 400) << "a code needs a user";
    EXPECT_EQ(client.Get("/game").Status, 426) << "the relay is a WebSocket";
}

// The steps build on one another: the login's token is traded for newToken, the old token and a
// foreign account are refused, and the logout then has to end both newToken and the session
// cookie.
TEST_F(ServiceTest, LoginRefreshAndLogoutRevokeTheToken) {
    HttpClient client(*Service);
    const LoginResult wrong = LogIn(client, "alice", "horse correct");
    EXPECT_FALSE(wrong.Ok);
    EXPECT_EQ(wrong.Error, "invalid_credentials");
    const LoginResult unknown = LogIn(client, "zed", "anything");
    EXPECT_EQ(unknown.Error, "invalid_credentials") << "an unknown name reads like a wrong password";

    const LoginResult login = LogIn(client, "alice", "correct horse");
    ASSERT_TRUE(login.Ok) << login.Error;
    EXPECT_EQ(login.User, "alice");
    EXPECT_GE(login.Token.size(), 40u);
    // Copied before later answers can replace it in the jar, because the last check needs the
    // session this login opened.
    const QString firstSession = client.SessionCookie();
    EXPECT_FALSE(firstSession.isEmpty());

    auto refresh = [&](const std::string& token) {
        return client.PostForm(
            "/refresh", {{"user", "alice"}, {"token", QString::fromStdString(token)}, {"version", "0.1.0"}});
    };
    const HttpReply refreshed = refresh(login.Token);
    ASSERT_EQ(refreshed.Status, 200);
    const json answer = Parse(refreshed);
    EXPECT_TRUE(answer["ok"].get<bool>());
    const std::string newToken = answer["token"];
    EXPECT_NE(newToken, login.Token);
    EXPECT_EQ(answer["user"]["name"], "alice");
    EXPECT_EQ(refresh(login.Token).Status, 401) << "a refresh token is good once";
    EXPECT_EQ(
        client.PostForm("/refresh", {{"user", "carol"}, {"token", QString::fromStdString(newToken)}}).Status,
        401)
        << "a token is its own account's only";

    const HttpReply logout = client.Get("/logout");
    ASSERT_EQ(logout.Status, 200);
    EXPECT_TRUE(Parse(logout)["ok"].get<bool>());
    EXPECT_EQ(refresh(newToken).Status, 401) << "the logout ends the login's refresh token";
    RelayLink relay(*Service, firstSession);
    // The close code is stored when the socket disconnects, so the wait has to come before the
    // comparison.
    EXPECT_TRUE(relay.WaitClosed());
    EXPECT_EQ(relay.CloseCode(), QWebSocketProtocol::CloseCodePolicyViolated) << "and its sessions";
}

TEST_F(ServiceTest, TwoFactorLoginTakesAnAuthenticatorOrMailedCodeAndRefusesAWrongOne) {
    HttpClient client(*Service);
    // Without a callback LogIn stops when the second factor is asked for, which shows that the
    // password alone is not enough.
    const LoginResult noCode = LogIn(client, "bob", "battery staple");
    EXPECT_EQ(noCode.Error, "two-factor asked");

    const LoginResult wrongCode =
        LogIn(client, "bob", "battery staple", [](HttpClient&) { return QString("000000"); });
    EXPECT_FALSE(wrongCode.Ok);
    EXPECT_EQ(wrongCode.Error, "invalid_request");

    // Computed once and captured by both logins, so the second sends the very same digits even if
    // the clock has moved into the next step.
    QString code = TotpCode(BobSecret);
    const LoginResult good = LogIn(client, "bob", "battery staple", [&](HttpClient&) { return code; });
    ASSERT_TRUE(good.Ok) << good.Error;
    EXPECT_EQ(good.User, "bob");
    const LoginResult replayed = LogIn(client, "bob", "battery staple", [&](HttpClient&) { return code; });
    EXPECT_EQ(replayed.Error, "invalid_request") << "an authenticator code is good once";

    QFile outbox(QDir(Service->DataFolder()).filePath("outbox.txt"));
    // The mail is requested from inside the callback, while this client's login waits for its
    // code; the end of this test shows the same request refused once no login is waiting.
    const LoginResult mailed = LogIn(client, "bob", "battery staple", [&](HttpClient& device) {
        EXPECT_EQ(device.Post(Service->Root() + "/account/v1/2fa_email", {}, "text/plain").Status, 200);
        EXPECT_TRUE(outbox.open(QIODevice::ReadOnly));
        // Trimming drops the final line break, which would otherwise leave an empty last entry. A
        // last line ending in 123456 gives those six characters as the code.
        const QList<QByteArray> lines = outbox.readAll().trimmed().split('\n');
        outbox.close();
        return QString::fromLatin1(lines.last().right(6));
    });
    ASSERT_TRUE(mailed.Ok) << mailed.Error;

    // The outbox holds codes, never passwords or tokens.
    ASSERT_TRUE(outbox.open(QIODevice::ReadOnly));
    const QByteArray mail = outbox.readAll();
    EXPECT_FALSE(mail.contains("battery")) << mail.toStdString();
    EXPECT_FALSE(mail.contains(QByteArray::fromStdString(mailed.Token)));
    EXPECT_EQ(client.Post(Service->Root() + "/account/v1/2fa_email", {}, "text/plain").Status, 401)
        << "no login is waiting for a code any more";
}

TEST_F(ServiceTest, NewsComesFromTheLanguageFileWithFallbacks) {
    // The files are written while the service is running, so it has to find them when a request
    // comes in, without a restart.
    QDir(Service->DataFolder()).mkpath("news");
    QFile english(QDir(Service->DataFolder()).filePath("news/en.json"));
    ASSERT_TRUE(english.open(QIODevice::WriteOnly));
    english.write(R"({"Items":[{"Summary":"The lanterns are lit","Details":"","Starts":"","Expires":""}]})");
    english.close();
    QFile german(QDir(Service->DataFolder()).filePath("news/de.json"));
    ASSERT_TRUE(german.open(QIODevice::WriteOnly));
    german.write(R"({"Items":[{"Summary":"Die Laternen brennen"}]})");
    german.close();

    HttpClient client(*Service);
    // de-AT has no file of its own and falls back to de; fr has none at all and falls back to en.
    // The last two paths would lead out of the news folder once decoded, or name a file directly,
    // and must be refused; their null Summary skips the look at the body.
    struct Case {
        const char* Path;
        int Status;
        const char* Summary;
    } cases[] = {
        {"/news/en?v=0.1.0", 200, "The lanterns are lit"},
        {"/news/de-AT?v=0.1.0", 200, "Die Laternen brennen"},
        {"/news/fr?v=0.1.0", 200, "The lanterns are lit"},
        {"/news/..%2F..%2Fservice?v=1", 0, nullptr},
        {"/news/en.json?v=0.1.0", 0, nullptr},
    };
    for (const Case& c : cases) {
        const HttpReply reply = client.Get(c.Path);
        if (c.Status == 0) // refused, as a bad request or as no such route
            EXPECT_TRUE(reply.Status == 400 || reply.Status == 404) << c.Path << " " << reply.Status;
        else
            EXPECT_EQ(reply.Status, c.Status) << c.Path;
        if (c.Summary) {
            EXPECT_EQ(Parse(reply)["Items"][0]["Summary"], c.Summary) << c.Path;
        }
    }
}

TEST_F(ServiceTest, BugReportsAreNumberedAndMalformedOnesRefused) {
    HttpClient client(*Service);
    const HttpReply first =
        client.PostJson("/bug_report/1", R"({"Description":"The dice froze","User":"alice"})");
    ASSERT_EQ(first.Status, 200);
    const json answer = Parse(first);
    EXPECT_TRUE(answer["ok"].get<bool>());
    // Only the step from one report to the next is fixed, since the shared service may have
    // numbered others before.
    const int issue = answer["result"]["issue_id"];
    EXPECT_GT(issue, 0);
    const HttpReply second = client.PostJson("/bug_report/1", R"({"Description":"Again"})");
    EXPECT_EQ(Parse(second)["result"]["issue_id"], issue + 1);

    EXPECT_EQ(client.PostJson("/bug_report/1", "{not json").Status, 400);
    EXPECT_EQ(client.PostJson("/bug_report/1", "[1,2]").Status, 400);
    // Here the text is a proper object but a field has the wrong type: books has to be a list.
    EXPECT_EQ(client.PostJson("/staging/find/1", R"({"books":"all"})").Status, 400);
}

TEST_F(ServiceTest, RelayAdmitsOnlyALiveSession) {
    // An empty cookie makes RelayLink leave the header out, so the loop covers both no cookie and
    // an unknown one.
    for (const QString& cookie : {QString(), QStringLiteral("forged-cookie-value")}) {
        RelayLink relay(*Service, cookie);
        // The refusal comes as a close code on an opened WebSocket, not as an HTTP status, so the
        // link is watched until it closes.
        EXPECT_TRUE(relay.WaitClosed()) << cookie.toStdString();
        EXPECT_EQ(relay.CloseCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    }
    HttpClient guest(*Service);
    EXPECT_EQ(
        guest.PostForm("/session", {{"state", "5b0c7a9e-0000-4000-8000-000000000000"}, {"version", "0.1.0"}})
            .Status,
        401)
        << "without a login there is no server session";

    HttpClient device(*Service);
    // Kept aside because the /session answer below puts a new cookie in the jar; both must be
    // admitted afterwards, as a second session does not end the first.
    const QString login = SessionOf(device, "carol");
    // A device with a login may ask for a server session of its own, as the game does when it
    // has not restored the login yet.
    const HttpReply session = device.PostForm(
        "/session", {{"state", "5b0c7a9e-0000-4000-8000-000000000001"}, {"version", "0.1.0"}});
    ASSERT_EQ(session.Status, 200);
    EXPECT_TRUE(Parse(session)["ok"].get<bool>());
    const QString renewed = device.SessionCookie();
    EXPECT_NE(renewed, login);
    for (const QString& cookie : {login, renewed}) {
        RelayLink relay(*Service, cookie);
        ASSERT_TRUE(relay.Connected());
        EXPECT_TRUE(relay.Handshake());
    }
}

// Guests are allowed by a start argument, so this test runs a service of its own and leaves the
// shared one without it.
TEST(GuestServiceTest, AllowedGuestsGetAServerSessionWithoutALogin) {
    ServiceProcess service({QStringLiteral("--allow-guests")});
    ASSERT_TRUE(service.Running());
    HttpClient device(service);
    const HttpReply session = device.PostForm(
        "/session", {{"state", "5b0c7a9e-0000-4000-8000-000000000002"}, {"version", "0.1.0"}});
    ASSERT_EQ(session.Status, 200);
    EXPECT_TRUE(Parse(session)["ok"].get<bool>());
    ASSERT_FALSE(device.SessionCookie().isEmpty());
    RelayLink relay(service, device.SessionCookie());
    ASSERT_TRUE(relay.Connected());
    EXPECT_TRUE(relay.Handshake());
    RelayLink stranger(service, QString());
    EXPECT_TRUE(stranger.WaitClosed()) << "the cookie is still needed";
}

// Plays one game from creation to cancellation. The host has seat 0, first seat 1, second seat 2,
// the watcher index 5, and third is turned away. Links queue what they hear, so an envelope left
// behind by one step would be read by a later one. After a link sends, its own Drain usually comes
// first: the pong shows that the service has handled the messages, and the other links can then be
// checked for exactly what arrived.
TEST_F(ServiceTest, RelaySeatsStampsAndForwards) {
    HttpClient hostDevice(*Service), firstDevice(*Service), secondDevice(*Service), thirdDevice(*Service),
        watcherDevice(*Service);
    RelayLink host(*Service, SessionOf(hostDevice, "carol"));
    RelayLink first(*Service, SessionOf(firstDevice, "dave"));
    RelayLink second(*Service, SessionOf(secondDevice, "erin"));
    RelayLink third(*Service, SessionOf(thirdDevice, "carol"));
    RelayLink watcher(*Service, SessionOf(watcherDevice, "dave"));
    for (RelayLink* link : {&host, &first, &second, &third, &watcher})
        ASSERT_TRUE(link->Handshake());

    CreateGame create;
    create.NumberOfPlayers = 3;
    create.BookDeck = 2;
    create.AllowSpectators = true;
    create.SpectatorPassword = "look";
    host.SendPayload(create);
    std::optional<Envelope> created = host.Next();
    ASSERT_TRUE(created);
    const GameCreated game = Read<GameCreated>(*created);
    EXPECT_EQ(game.PlayerIdx(), 0);
    ASSERT_EQ(game.GameId.size(), 6u);
    EXPECT_TRUE(
        std::all_of(game.GameId.begin(), game.GameId.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    // Taken from the reply to the host; guests must later see the same id on what comes from the
    // host.
    const std::string hostId = created->C;

    HttpClient browser(*Service);
    // Looks for this game among the results instead of counting them, so that the outcome does not
    // depend on other open games.
    auto listed = [&](const std::string& body) {
        const json games = Parse(browser.PostJson("/staging/find/1", body))["games"];
        return std::any_of(games.begin(), games.end(),
                           [&](const json& g) { return g["game_id"] == game.GameId; });
    };
    EXPECT_TRUE(listed(R"({"books":[],"min_players":0,"max_players":0,"game_id":""})"));
    // The game has three seats and book 2: [2,5] contains the book and 3 to 3 fits the size, while
    // [1] and a minimum of 4 each rule it out below. An empty list and 0 set no limit.
    EXPECT_TRUE(listed(R"({"books":[2,5],"min_players":3,"max_players":3,"game_id":""})"));
    EXPECT_FALSE(listed(R"({"books":[1],"min_players":0,"max_players":0,"game_id":""})"));
    EXPECT_FALSE(listed(R"({"books":[],"min_players":4,"max_players":0,"game_id":""})"));

    // The first guest takes seat 1 and hears of the host; the host hears of the guest, not of itself.
    Join join;
    join.GameId = game.GameId;
    join.Name = "Dave";
    first.SendPayload(join);
    std::optional<Envelope> success = first.Next();
    ASSERT_TRUE(success);
    EXPECT_EQ(Read<JoinSuccess>(*success).PlayerIdx(), 1);
    const std::string firstId = success->C;
    std::optional<Envelope> hostSeat = first.Next();
    ASSERT_TRUE(hostSeat);
    EXPECT_EQ(Read<PlayerJoinedGame>(*hostSeat).PlayerIdx(), 0);
    EXPECT_EQ(hostSeat->C, hostId);
    std::optional<Envelope> announced = host.Next();
    ASSERT_TRUE(announced);
    const PlayerJoinedGame newcomer = Read<PlayerJoinedGame>(*announced);
    EXPECT_EQ(newcomer.PlayerIdx(), 1);
    EXPECT_EQ(newcomer.Name, "Dave");
    EXPECT_EQ(announced->C, firstId);

    // The advertisement feeds the listing and reaches nobody.
    GameAdvertisement advertisement;
    advertisement.CharacterIds = {static_cast<CharacterId>(4), CharacterId::Undefined,
                                  CharacterId::Undefined};
    host.SendPayload(advertisement);
    // Also a barrier: the browser asks over another connection, and the pong shows that the
    // advertisement was taken in before that.
    EXPECT_TRUE(host.Drain().empty());
    const json found = Parse(
        browser.PostJson("/staging/find/1", R"({"books":[],"min_players":0,"max_players":0,"game_id":")" +
                                                game.GameId + R"("})"))["games"];
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["characters"], json::parse("[4,-1,-1]"));
    EXPECT_EQ(found[0]["player_count"], 2);
    EXPECT_EQ(found[0]["book"], 2);
    EXPECT_TRUE(first.Drain().empty());

    // The host answers the newcomer alone.
    FullGameState record;
    // The outer envelope names the receiver and carries the real message as its payload. The guest
    // has to get the inner one, marked with the host's id, without the wrapper.
    Envelope inner{"GameState", "", record.ToJson()};
    host.Send({"SendTo", firstId, inner.ToJson()});
    std::optional<Envelope> state = first.Next();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->I, "GameState");
    EXPECT_EQ(state->C, hostId);

    // The second guest gets seat 2 and hears of seats 0 and 1; a third finds the game full.
    join.Name = "Erin";
    second.SendPayload(join);
    std::deque<Envelope> heard = second.Drain();
    ASSERT_EQ(Names(heard),
              (std::vector<std::string>{"JoinSuccess", "PlayerJoinedGame", "PlayerJoinedGame"}));
    EXPECT_EQ(Read<JoinSuccess>(heard[0]).PlayerIdx(), 2);
    EXPECT_EQ(Read<PlayerJoinedGame>(heard[1]).PlayerIdx(), 0);
    EXPECT_EQ(Read<PlayerJoinedGame>(heard[2]).PlayerIdx(), 1);
    EXPECT_EQ(Read<PlayerJoinedGame>(heard[2]).Name, "Dave");
    const std::string secondId = heard[0].C;
    // Takes the announcement off both queues as well; otherwise a later Next or Drain would meet
    // it.
    for (RelayLink* peer : {&host, &first}) {
        std::optional<Envelope> arrival = peer->Next();
        ASSERT_TRUE(arrival);
        EXPECT_EQ(Read<PlayerJoinedGame>(*arrival).PlayerIdx(), 2);
        EXPECT_EQ(arrival->C, secondId);
    }
    join.Name = "Late";
    third.SendPayload(join);
    std::optional<Envelope> full = third.Next();
    ASSERT_TRUE(full);
    EXPECT_EQ(Read<JoinFailed>(*full).Error, "server_full");

    // A spectator gets index 5; a wrong spectator password is refused.
    Join watch = join;
    watch.Spectator = true;
    watch.Name = "Watcher";
    watch.Password = "peek";
    watcher.SendPayload(watch);
    std::optional<Envelope> refused = watcher.Next();
    ASSERT_TRUE(refused);
    EXPECT_EQ(Read<JoinFailed>(*refused).Error, "bad_auth");
    watch.Password = "look";
    watcher.SendPayload(watch);
    heard = watcher.Drain();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(Read<SpectatorJoinSuccess>(heard[0]).PlayerIdx(), 5);
    for (RelayLink* peer : {&host, &first, &second}) {
        heard = peer->Drain();
        ASSERT_EQ(Names(heard), std::vector<std::string>{"SpectatorJoinedGame"});
        EXPECT_EQ(Read<SpectatorJoinedGame>(heard[0]).PlayerIdx(), 5);
        EXPECT_EQ(Read<SpectatorJoinedGame>(heard[0]).Name, "Watcher");
    }

    // A guest speaks for its own seat whatever it claims; the host and the other guest hear it, in
    // order, the sender does not, and what only the host may say is dropped.
    ReadyToStart ready;
    // The pick claims seat 2 but comes from seat 1, and 1 is what the others must read.
    SelectCharacter pick(static_cast<CharacterId>(3), 0);
    pick.SetPlayerIdx(2);
    first.SendPayload(pick);
    // Of the five messages first sends here, the start, the cancel and the wrapped ReadyToStart
    // must vanish. If the wrapper got through, second would list ReadyToStart twice below.
    StartGame forgedStart;
    first.SendPayload(forgedStart);
    GameCanceled forgedCancel;
    forgedCancel.Reason = "host_left";
    first.SendPayload(forgedCancel);
    first.Send({"SendTo", secondId, Envelope{"ReadyToStart", "", ready.ToJson()}.ToJson()});
    first.SendPayload(ready);
    EXPECT_TRUE(first.Drain().empty()) << "no echo";
    for (RelayLink* peer : {&host, &second}) {
        heard = peer->Drain();
        ASSERT_EQ(Names(heard), (std::vector<std::string>{"SelectCharacter", "ReadyToStart"}));
        EXPECT_EQ(Read<SelectCharacter>(heard[0]).PlayerIdx(), 1);
        EXPECT_EQ(heard[0].C, firstId);
        EXPECT_EQ(Read<ReadyToStart>(heard[1]).PlayerIdx(), 1);
    }
    // The host's answers keep the seat it names.
    PlayerSelectedCharacter accepted(static_cast<CharacterId>(3), 0, 1);
    host.SendPayload(accepted);
    std::optional<Envelope> relayed = second.Next();
    ASSERT_TRUE(relayed);
    EXPECT_EQ(Read<PlayerSelectedCharacter>(*relayed).PlayerIdx(), 1);
    // The spectator is heard by nobody.
    watcher.SendPayload(ready);
    EXPECT_EQ(Names(watcher.Drain()),
              (std::vector<std::string>{"SelectCharacter", "ReadyToStart", "PlayerSelectedCharacter"}))
        << "a spectator hears the game";
    EXPECT_TRUE(host.Drain().empty()) << "the host heard the spectator";

    // The other guest has its lobby to itself: seat 2 speaks as seat 2.
    CancelReadyToStart unready;
    second.SendPayload(unready);
    relayed = host.Next();
    ASSERT_TRUE(relayed);
    EXPECT_EQ(Read<CancelReadyToStart>(*relayed).PlayerIdx(), 2);
    EXPECT_EQ(relayed->C, secondId);
    EXPECT_EQ(Names(watcher.Drain()), std::vector<std::string>{"CancelReadyToStart"});

    // Leaving the lobby frees the seat.
    first.Close();
    for (RelayLink* peer : {&host, &second, &watcher}) {
        std::optional<Envelope> left = peer->Next();
        ASSERT_TRUE(left);
        EXPECT_EQ(Read<PlayerCanceledJoin>(*left).PlayerIdx(), 1);
        EXPECT_EQ(left->C, firstId);
    }

    // The start hides the game; a player lost after it cancels the game for everybody.
    StartGame start;
    host.SendPayload(start);
    // Waiting for the start to arrive also makes sure that the listing is asked after the service
    // has handled it.
    relayed = second.Next();
    ASSERT_TRUE(relayed);
    EXPECT_EQ(relayed->I, "StartGame");
    EXPECT_FALSE(listed(R"({"books":[],"min_players":0,"max_players":0,"game_id":""})"));
    EXPECT_FALSE(
        listed(R"({"books":[],"min_players":0,"max_players":0,"game_id":")" + game.GameId + R"("})"));
    // Has to be taken here so that the next envelope the watcher reads is the cancellation.
    EXPECT_EQ(watcher.Next()->I, "StartGame");
    second.Close();
    for (RelayLink* peer : {&host, &watcher}) {
        std::optional<Envelope> canceled = peer->Next();
        ASSERT_TRUE(canceled);
        EXPECT_EQ(Read<GameCanceled>(*canceled).Reason, "player_left");
    }
}

// The password is what makes the game private: it is left out of the open listing, and joining
// needs it.
TEST_F(ServiceTest, PrivateGamesAreFoundOnlyByIdAndKeepTheirPassword) {
    HttpClient hostDevice(*Service), guestDevice(*Service);
    RelayLink host(*Service, SessionOf(hostDevice, "erin"));
    RelayLink guest(*Service, SessionOf(guestDevice, "dave"));
    ASSERT_TRUE(host.Handshake());
    ASSERT_TRUE(guest.Handshake());
    CreateGame create;
    create.NumberOfPlayers = 2;
    create.PlayerName = "Player-1";
    create.Password = "hush";
    host.SendPayload(create);
    std::optional<Envelope> created = host.Next();
    ASSERT_TRUE(created);
    const std::string id = Read<GameCreated>(*created).GameId;

    HttpClient browser(*Service);
    const json all = Parse(
        browser.PostJson("/staging/find/1", R"({"books":[],"min_players":0,"max_players":0,"game_id":""})"));
    for (const json& g : all["games"])
        EXPECT_NE(g["game_id"], id);
    QString lower = QString::fromStdString(id).toLower();
    // The filters contradict the game, five players against its two seats, and the id is in
    // lowercase. A single result shows that a search by id ignores the filters and the letter
    // case.
    const json byId = Parse(
        browser.PostJson("/staging/find/1", R"({"books":[7],"min_players":5,"max_players":5,"game_id":")" +
                                                lower.toStdString() + R"("})"));
    ASSERT_EQ(byId["games"].size(), 1u);
    EXPECT_EQ(byId["games"][0]["num_players"], 2);
    EXPECT_EQ(byId["games"][0]["player_count"], 1);

    Join join;
    join.GameId = id;
    join.Password = "loud";
    guest.SendPayload(join);
    std::optional<Envelope> answer = guest.Next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(Read<JoinFailed>(*answer).Error, "bad_auth");
    // The refused join took no seat: this second try, on the same link, still gets seat 1.
    join.Password = "hush";
    guest.SendPayload(join);
    answer = guest.Next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(Read<JoinSuccess>(*answer).PlayerIdx(), 1);
    std::optional<Envelope> hostName = guest.Next();
    ASSERT_TRUE(hostName);
    EXPECT_EQ(Read<PlayerJoinedGame>(*hostName).Name, "Player-1");

    // The host leaving cancels the game.
    host.Close();
    std::optional<Envelope> canceled = guest.Next();
    ASSERT_TRUE(canceled);
    EXPECT_EQ(Read<GameCanceled>(*canceled).Reason, "host_left");
}

// The bystander keeps a game open through the whole test, while broken input arrives on links of
// another account. Its open connection and empty queue at the end show that the trouble stayed
// with the sender.
TEST_F(ServiceTest, MalformedFramesAndMessagesGetAnErrorAndLeaveOtherGamesRunning) {
    HttpClient bystanderDevice(*Service), device(*Service);
    RelayLink bystander(*Service, SessionOf(bystanderDevice, "carol"));
    ASSERT_TRUE(bystander.Handshake());
    CreateGame create;
    create.NumberOfPlayers = 2;
    bystander.SendPayload(create);
    // Takes the reply to CreateGame off the queue so that the last Drain can be empty.
    ASSERT_TRUE(bystander.Next());

    const QString cookie = SessionOf(device, "dave");
    {
        RelayLink link(*Service, cookie);
        ASSERT_TRUE(link.Handshake());
        // An unknown name, a field of the wrong type and a message with no game to go to: each is
        // answered with one Error and the link stays open, because the frames themselves could be
        // read.
        link.Send({"NoSuchMessage", "", "{}"});
        link.Send({"Join", "", "{\"Spectator\":\"yes\"}"});
        link.Send({"SelectCharacter", "", "{}"}); // readable, but outside a game
        const std::deque<Envelope> heard = link.Drain();
        EXPECT_EQ(Names(heard), (std::vector<std::string>{"Error", "Error", "Error"}));
        EXPECT_TRUE(link.Connected());
        CreateGame tooMany;
        // A size out of range is answered with GameCanceled and a reason, not with the Error used
        // above.
        tooMany.NumberOfPlayers = 9;
        link.SendPayload(tooMany);
        std::optional<Envelope> refused = link.Next();
        ASSERT_TRUE(refused);
        EXPECT_EQ(Read<GameCanceled>(*refused).Reason, "bad_request");
    }
    // Lengths are given because some of the data holds zero bytes, at which a plain C string would
    // end. Broken framing closes the link, so each case opens a new one with the same cookie.
    for (const QByteArray& broken :
         {QByteArray("\x07\x00\x02\x00{}", 6), QByteArray("\x01\x00\x03\x00[1]", 7),
          QByteArray("\x01\x0f\xff\xff", 4)}) {
        RelayLink link(*Service, cookie);
        ASSERT_TRUE(link.Handshake());
        link.SendBytes(broken);
        EXPECT_TRUE(link.WaitClosed()) << broken.toHex().toStdString();
        EXPECT_EQ(link.CloseCode(), QWebSocketProtocol::CloseCodeWrongDatatype);
    }
    {
        RelayLink link(*Service, cookie);
        // Handshake() would send the accepted version, so the greeting is written out here. The
        // answer comes before the close, which lets a client learn the reason.
        link.Send({"HELLO", "", "OTHER:1"});
        std::optional<Envelope> answer = link.Next();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->I, "BADVERSION");
        EXPECT_TRUE(link.WaitClosed());
    }
    // A frame split over two messages, and two frames in one, read as sent.
    {
        RelayLink link(*Service, cookie);
        ASSERT_TRUE(link.Handshake());
        // The first message stops after five bytes, inside the first frame; the second brings the
        // rest and a complete frame. The service has to keep the start across messages, and the
        // two pongs come back in order with their texts.
        const QByteArray ping = PackFrame({"Ping", "", "one"});
        link.SendBytes(ping.left(5));
        link.SendBytes(ping.mid(5) + PackFrame({"Ping", "", "two"}));
        std::optional<Envelope> a = link.Next(), b = link.Next();
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->P, "one");
        EXPECT_EQ(b->P, "two");
    }
    EXPECT_TRUE(bystander.Connected());
    EXPECT_TRUE(bystander.Drain().empty());
}

} // namespace
} // namespace zelk

int main(int argc, char** argv) {
    // Has to exist before the tests run: WaitUntil turns this application's event loop, and the
    // sockets and processes depend on it.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
