/*
 * Checks how a host fills the open character slots before play and which staging messages the host
 * and guest roles accept. The assignment tests write seats into the session's state, script the
 * random source, run the assignment, and then compare the slots, the recorded draws or the log.
 * The role tests hand payloads straight to HandleMessage and watch its return value, the role's
 * signals and the log. Host and Guest are built without arguments and work on the fixture's
 * session, so its state must be filled before a role is used.
 */
#include "session/staging_roles.h"

#include "session/bridge.h"
#include "session/session.h"
#include "session_fixture.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

using testing::LogCapture;
using testing::MakeCharacterTables;
using testing::ScopedTables;
using testing::ScriptedRandom;

constexpr CharacterId U = CharacterId::Undefined;

// A host over seats whose slots are given as lists of characters (Undefined = left to chance).
struct AssignmentTest : ::testing::Test {
    // The test and the session hold the same object, so a Script set after MakeHost still feeds
    // the host. Draws records each request as a lower bound and an exclusive upper bound: {0, 13}
    // is a pick among 13 candidates.
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    Session session;

    std::unique_ptr<Host> MakeHost(const std::vector<std::vector<CharacterId>>& seats) {
        session.SetPlainRandom(random);
        GameState& state = session.GameState();
        state.NumberOfPlayers = static_cast<int>(seats.size());
        // Replaces the seats, so a test may call MakeHost twice, but the other fields of the state
        // and the recorded draws carry over from the first call.
        state.Players.assign(seats.size(), Player{});
        for (std::size_t p = 0; p < seats.size(); ++p)
            for (CharacterId id : seats[p])
                state.Players[p].Characters.emplace_back(id);
        return std::make_unique<Host>();
    }
    CharacterId At(std::size_t seat, std::size_t slot) {
        return session.GameState().Players[seat].Characters[slot].Id;
    }
};

TEST_F(AssignmentTest, ASeatWithTheProtagonistFamilyTakesHimWithoutADraw) {
    ScopedTables tables;
    auto host = MakeHost({{CharacterId::TobrinOstrevan, CharacterId::Ilvaro, CharacterId::Azurak}});
    host->AssignTobrin();
    EXPECT_EQ(session.GameState().TobrinPlayer, 0);
    EXPECT_TRUE(random->Draws.empty());

    // The last seat that holds him wins; his variant counts as him.
    auto twice =
        MakeHost({{CharacterId::TobrinOstrevan}, {CharacterId::Ilvaro}, {CharacterId::WinterKnightTobrin}});
    // MakeHost leaves TobrinPlayer alone, so the 0 from the first half would still stand here; -1
    // is the value for nobody.
    session.GameState().TobrinPlayer = -1;
    twice->AssignTobrin();
    EXPECT_EQ(session.GameState().TobrinPlayer, 2);
    EXPECT_TRUE(random->Draws.empty());
}

TEST_F(AssignmentTest, NobodyChoseHimSoAnOpenSlotGetsHim) {
    ScopedTables tables;
    auto host = MakeHost({{CharacterId::Ilvaro}, {CharacterId::Azurak}, {CharacterId::Grumbold}, {U}});
    // The 0 picks seat 3, the only one with an open slot, and the 1 picks the second of his two
    // forms, the variant.
    random->Script = {0, 1};
    host->AssignTobrin();
    EXPECT_EQ(session.GameState().TobrinPlayer, 3);
    EXPECT_EQ(At(3, 0), CharacterId::WinterKnightTobrin);
    // First the seat among one candidate, then protagonist or variant.
    EXPECT_EQ(random->Draws, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}}));
}

TEST_F(AssignmentTest, ADisabledVariantLeavesOnlyTheProtagonistButStillDraws) {
    auto content = MakeCharacterTables();
    // Decks are indexed by character number. The change must come before the tables are moved into
    // ScopedTables.
    content->CharacterDecks[ToInt(CharacterId::WinterKnightTobrin)].Enabled = false;
    ScopedTables tables(std::move(content));
    auto host = MakeHost({{U, U}, {CharacterId::Ilvaro, U}});
    // The 1 is an index into the seats with an open slot, not into the slots themselves. Seats 0
    // and 1 qualify, so it means seat 1, whose first open slot is slot 1; counting slots would
    // have led to seat 0.
    random->Script = {1, 0};
    host->AssignTobrin();
    EXPECT_EQ(session.GameState().TobrinPlayer, 1);
    EXPECT_EQ(At(1, 1), CharacterId::TobrinOstrevan);
    EXPECT_EQ(random->Draws.back(), (std::pair<int, int>{0, 1}));
}

TEST_F(AssignmentTest, NoOpenSlotAndNoProtagonistIsAnError) {
    ScopedTables tables;
    auto host = MakeHost({{CharacterId::Ilvaro}, {CharacterId::Azurak}});
    LogCapture log;
    host->AssignTobrin();
    // The failure shows in the log and in TobrinPlayer staying at -1; the call itself returns
    // normally.
    EXPECT_EQ(session.GameState().TobrinPlayer, -1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "FATAL ERROR: No character slot found to play Tobrin."));
}

TEST_F(AssignmentTest, RandomsSkipTheFamiliesInPlayAndFillSlotsInOrder) {
    ScopedTables tables;
    auto host = MakeHost({{CharacterId::WinterKnightTobrin, CharacterId::WinterLadyLunessa}, {U, U}});
    // Each 0 takes the first entry of the current candidate list. The same index gives Idrelle and
    // then Caedmar, because a pick leaves the list before the next draw.
    random->Script = {0, 0};
    LogCapture log;
    host->AssignRandoms();
    // Neither the protagonist nor Lunessa: the lowest free ids, slot 0 before slot 1.
    EXPECT_EQ(At(1, 0), CharacterId::IdrelleVantosk);
    EXPECT_EQ(At(1, 1), CharacterId::CaedmarDunmoral);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Assigning IdrelleVantosk to Player 1 Character slot 0"));
    // 17 decks less two families of two is 13 candidates, then 12.
    EXPECT_EQ(random->Draws, (std::vector<std::pair<int, int>>{{0, 13}, {0, 12}}));
}

TEST_F(AssignmentTest, RandomsRunOutOfCharacters) {
    auto content = MakeCharacterTables();
    // Leaves two decks, one of them already held by seat 0, so player 1 takes Ilvaro and player 2
    // finds no candidate.
    for (CharacterDeck& deck : content->CharacterDecks)
        deck.Enabled = deck.Id == CharacterId::TobrinOstrevan || deck.Id == CharacterId::Ilvaro;
    ScopedTables tables(std::move(content));
    auto host = MakeHost({{CharacterId::TobrinOstrevan}, {U}, {U}});
    LogCapture log;
    host->AssignRandoms();
    EXPECT_EQ(At(1, 0), CharacterId::Ilvaro);
    EXPECT_EQ(At(2, 0), U);
    EXPECT_TRUE(log.Has(LogLevel::Error, "FATAL ERROR: No available characters for player 2"));
    // An empty candidate list ends the search before the random source is asked, hence one draw
    // for two open slots.
    EXPECT_EQ(random->Draws.size(), 1U);
}

TEST_F(AssignmentTest, RandomsKeepToEachSeatsPermissions) {
    ScopedTables tables;
    // Flags are indexed by character number, one for each of the 17 decks.
    std::vector<bool> onlyGrumbold(17, false);
    onlyGrumbold[ToInt(CharacterId::Grumbold)] = true;
    // The flags end before Azurak (12): he is not permitted; Ilvaro (7) is.
    std::vector<bool> short8(8, false);
    short8[ToInt(CharacterId::Ilvaro)] = true;
    auto host = MakeHost({{CharacterId::TobrinOstrevan}, {U}, {U}, {U}});
    host->SetCharacterPermissions(1, onlyGrumbold);
    host->SetCharacterPermissions(2, short8);
    host->SetCharacterPermissions(3, {}); // no flags: every character
    random->Script = {0, 0, 0};
    // Seats are served in order, and a character given to one seat is gone for those after it.
    host->AssignRandoms();
    EXPECT_EQ(At(1, 0), CharacterId::Grumbold);
    EXPECT_EQ(At(2, 0), CharacterId::Ilvaro);
    EXPECT_EQ(At(3, 0), CharacterId::IdrelleVantosk);
    // One candidate each, then the 17 decks less the protagonist's family, Grumbold and Ilvaro.
    EXPECT_EQ(random->Draws, (std::vector<std::pair<int, int>>{{0, 1}, {0, 1}, {0, 13}}));

    // A seat whose every permitted character is taken gets none.
    auto crowded = MakeHost({{CharacterId::Grumbold}, {U}});
    // Permission does not override the rule that a character in play is taken: the one flag set is
    // Grumbold's, and seat 0 has him.
    crowded->SetCharacterPermissions(1, onlyGrumbold);
    LogCapture log;
    crowded->AssignRandoms();
    EXPECT_EQ(At(1, 0), U);
    EXPECT_TRUE(log.Has(LogLevel::Error, "FATAL ERROR: No available characters for player 1"));
}

TEST_F(AssignmentTest, TheDirectHostsStartHandsEachSeatItsPermissions) {
    ScopedTables tables;
    std::vector<bool> onlyAzurak(17, false);
    onlyAzurak[ToInt(CharacterId::Azurak)] = true;
    // Called only for its effect on the session: it fills the seats and sets the random source,
    // and the host it returns is destroyed at once.
    MakeHost({{CharacterId::TobrinOstrevan}, {U}, {U}});
    random->Script = {0, 0, 0};
    // The permission list is indexed by seat, and an empty entry allows every character. Without
    // seat 2's flags, the scripted zeros would give that seat a lower id than Azurak.
    session.InitializeInetDirectHost(std::make_unique<StandaloneBridge>(), 0, {{}, {}, onlyAzurak});
    EXPECT_EQ(At(2, 0), CharacterId::Azurak);
    EXPECT_NE(At(1, 0), U);
}

TEST_F(AssignmentTest, AssigningAgainChangesNothing) {
    ScopedTables tables;
    auto host = MakeHost({{U}, {U}, {U}});
    // Two draws place Tobrin, first seat 1 and then the protagonist rather than the variant. One
    // draw fills each of the two slots left, which makes four.
    random->Script = {1, 0, 3, 5};
    host->AssignTobrin();
    host->AssignRandoms();
    // This is a copy, so the second round cannot alter it. That round finds Tobrin seated and no
    // slot open, and so draws nothing.
    GameState before = session.GameState();
    host->AssignTobrin();
    host->AssignRandoms();
    EXPECT_EQ(session.GameState(), before);
    EXPECT_EQ(random->Draws.size(), 4U);
}

// Payloads of the roles' own table, delivered straight to a role.
struct RoleTest : ::testing::Test {
    // Declared before the session, so the tables are in place when the session is built and
    // outlast it on teardown.
    ScopedTables tables;
    Session session;

    void SetUp() override {
        // With two seats of two slots, 0 and 1 are valid for both, and 2 is the first number out
        // of range.
        session.GameState().NumberOfPlayers = 2;
        session.GameState().Players.resize(2);
        session.GameState().Players[0].Characters = {Character(CharacterId::Ilvaro), Character(U)};
        session.GameState().Players[1].Characters = {Character(U), Character(U)};
    }
    // Stamps the sender's seat on a payload. The type is named when a default payload will do and
    // deduced when one is passed.
    template <class P>
    static P From(int seat, P payload = P{}) {
        payload.SetPlayerIdx(seat);
        return payload;
    }
};

// HandleMessage returns whether the role takes that type of payload, not whether its content was
// accepted. FullGameState tells the roles apart: a guest takes it, a host does not.
TEST_F(RoleTest, HostAnswersForItsTableOnly) {
    Host host;
    EXPECT_TRUE(host.HandleMessage(PlayerSelectedCharacter{}));
    EXPECT_TRUE(host.HandleMessage(SpectatorJoinSuccess{}));
    EXPECT_TRUE(host.HandleMessage(StartGame{}));
    EXPECT_FALSE(host.HandleMessage(LockHandCard{}));
    EXPECT_FALSE(host.HandleMessage(FullGameState{}));
}

TEST_F(RoleTest, GuestAnswersForItsTableOnly) {
    Guest guest;
    EXPECT_TRUE(guest.HandleMessage(Join{}));
    EXPECT_TRUE(guest.HandleMessage(CancelJoin{}));
    EXPECT_TRUE(guest.HandleMessage(GameCreated{}));
    EXPECT_TRUE(guest.HandleMessage(FullGameState{}));
    EXPECT_FALSE(guest.HandleMessage(PlayHandCard{}));
}

// A refused message still counts as handled, so the return value stays true and only the silent
// signal and the warning show the refusal.
TEST_F(RoleTest, StagingFromNoSeatIsRefused) {
    Host host;
    int ready = 0, chosen = 0, resigned = 0;
    Connection c1 = host.ReadyToStart.Connect([&](const ReadyToStart&) { ++ready; });
    Connection c2 = host.SelectCharacter.Connect([&](const SelectCharacter&) { ++chosen; });
    Connection c3 = host.Resigned.Connect([&](int) { ++resigned; });
    LogCapture log;
    EXPECT_TRUE(host.HandleMessage(From<ReadyToStart>(-1)));
    EXPECT_TRUE(host.HandleMessage(From<ReadyToStart>(2)));
    EXPECT_TRUE(host.HandleMessage(From(1, SelectCharacter(CharacterId::Azurak, 2))));
    EXPECT_TRUE(host.HandleMessage(From<PlayerResigned>(7)));
    EXPECT_TRUE(host.HandleMessage(From<PlayerResigned>(-1))); // this device's own: it is leaving
    EXPECT_EQ(ready + chosen + resigned, 0);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "Refused ReadyToStart message from player -1, who has no seat in this game"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Refused SelectCharacter message for slot 2 of player 1"));
    // Five messages leave four lines, because the resignation from -1 is dropped without a
    // warning.
    EXPECT_EQ(log.Lines.size(), 4U);

    EXPECT_TRUE(host.HandleMessage(From<ReadyToStart>(1)));
    EXPECT_TRUE(host.HandleMessage(From(1, SelectCharacter(CharacterId::Azurak, 1))));
    EXPECT_TRUE(host.HandleMessage(From<PlayerResigned>(0)));
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(resigned, 1);
}

TEST_F(RoleTest, DisconnectsAreToldAndLoggedByBothRoles) {
    Host host;
    std::vector<std::pair<int, std::string>> heard;
    Connection c =
        host.Disconnected.Connect([&](int seat, const std::string& name) { heard.emplace_back(seat, name); });
    PlayerDisconnected gone = From<PlayerDisconnected>(1);
    gone.Name = "Bea";
    LogCapture log;
    EXPECT_TRUE(host.HandleMessage(gone));
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{1, "Bea"}}));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Player 1 [Bea] disconnected."));

    Guest guest;
    // The payload's seat is now the local one, so the guest reports its own lost connection
    // instead of another player's departure.
    session.CurrentLocalPlayerIdx = 1;
    Connection g = guest.Disconnected.Connect(
        [&](int seat, const std::string& name) { heard.emplace_back(seat, name); });
    EXPECT_TRUE(guest.HandleMessage(gone));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Lost connection to server."));
    session.CurrentLocalPlayerIdx = 0;
    gone.SetPlayerIdx(1);
    EXPECT_TRUE(guest.HandleMessage(gone));
    // One call came from the host and two from the guest, which passes the news on for its own
    // seat as well as for another's.
    EXPECT_EQ(heard.size(), 3U);
}

TEST_F(RoleTest, SubscribersMayLeaveWhileTheyAreCalled) {
    Guest guest;
    int calls = 0;
    // Declared ahead of the lambda that captures it by reference, and assigned before the first
    // message arrives, so Disconnect acts on the live subscription.
    Connection once;
    once = guest.StartGame.Connect([&](const StartGame&) {
        ++calls;
        once.Disconnect();
    });
    guest.HandleMessage(StartGame{});
    guest.HandleMessage(StartGame{}); // no subscriber now: taken all the same
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace zelk
