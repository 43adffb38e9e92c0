/*
 * Takes a session through its life: becoming current, recording a new game or copying a host's,
 * getting a bridge and a role, starting or recovering play, and judging whose moves count. Most
 * tests fill the game record first, then call an initialiser, then `StartGame`, because each step
 * builds on what the one before left in the session. Results are read from the record, the play
 * queue, the log and the recorded cues. Random choices come from a script, so assignments can be
 * predicted by hand.
 */
#include "session/session.h"

#include "play/play_nodes.h"
#include "play/setup_nodes.h"
#include "play/turn_nodes.h"
#include "session/bridge.h"
#include "session/game_log_content.h"
#include "session/staging_roles.h"
#include "session_fixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace zelk {

namespace {

using testing::LogCapture;
using testing::ScopedTables;
using testing::ScriptedRandom;
using testing::WaitForPass;

// Records every cue, by its index in the `Cue` variant.
struct CueRecorder : CueOutlet {
    // The handle is the cue's position counted from 1, as the size is read after the push.
    CueHandle Enqueue(Cue cue) override {
        Cues.push_back(std::move(cue));
        return {static_cast<int>(Cues.size())};
    }
    // Staged and enqueued cues share one list, so tests can compare their order by index.
    CueHandle Stage(Cue cue) override { return Enqueue(std::move(cue)); }
    void End(CueHandle) override {}
    void EndCurrent() override {}
    void TellPoll(int, bool) override {}

    template <class T>
    int Count() const {
        return static_cast<int>(std::count_if(Cues.begin(), Cues.end(),
                                              [](const Cue& c) { return std::holds_alternative<T>(c); }));
    }
    std::vector<Cue> Cues;
};

// Members are destroyed in reverse order, so the session goes before the tables it was built on
// are swapped out again.
struct SessionTest : ::testing::Test {
    ScopedTables tables;
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    Session session;

    // The fixture keeps its own pointer to the generator, which lets a test load the script and
    // inspect the draws after the session has used it.
    void SetUp() override { session.SetPlainRandom(random); }
};

TEST_F(SessionTest, InstanceFollowsConstructionCurrencyAndCleanup) {
    EXPECT_EQ(Session::Instance(), &session);
    EXPECT_EQ(PlaySequencer::Instance(), &session.PlaySequencer());
    {
        Session second;
        EXPECT_EQ(Session::Instance(), &second);
        session.MakeCurrent();
        EXPECT_EQ(Session::Instance(), &session);
        // Makes the inner session current again so that it dies while current. Its end leaves no
        // current session; it does not hand the place back to the outer one.
        second.MakeCurrent();
    }
    EXPECT_EQ(Session::Instance(), nullptr); // the destroyed one was current
    session.MakeCurrent();
    session.InitializeGameState({});
    session.InitializeSolitaireHost();
    // Cleanup on the current session withdraws it and drops its bridge. Making it current again
    // afterwards does not bring its sequencer back.
    session.Cleanup();
    EXPECT_EQ(Session::Instance(), nullptr);
    EXPECT_EQ(session.Bridge(), nullptr);
    session.MakeCurrent();
    EXPECT_EQ(PlaySequencer::Instance(), nullptr); // unpublished for good
}

TEST_F(SessionTest, NewGameRecordsFromTheSetUp) {
    SetupOptions setup;
    setup.GameType = GameType::Solitaire;
    // A solitaire game overrides this choice with open hands; the multi-player games below reuse
    // the same set-up and keep it.
    setup.TableTalkMode = TableTalkMode::None;
    setup.BookId = BookId::Amberfall;
    setup.Password = "secret";
    setup.TobrinCharacter = CharacterId::WinterKnightTobrin;
    setup.TobrinVariants = {1};
    setup.Characters = {CharacterId::Ilvaro, CharacterId::Azurak};
    // Variants are matched to `Characters` by position, so entry 1 belongs to Azurak. He lands in
    // slot 2 of the record because the protagonist fills slot 0.
    setup.Variants[1].Variants = {0, 2};
    session.InitializeGameState(setup);
    const GameState& solo = session.GameState();
    EXPECT_EQ(solo.TableTalkMode, TableTalkMode::OpenHands);
    EXPECT_EQ(solo.BookId, BookId::Amberfall);
    EXPECT_EQ(solo.Password.Value, "secret");
    ASSERT_EQ(solo.Players.size(), 1U);
    ASSERT_EQ(solo.Players[0].Characters.size(), 3U);
    EXPECT_EQ(solo.Players[0].Characters[0].Id, CharacterId::WinterKnightTobrin);
    EXPECT_EQ(solo.Players[0].Characters[0].SelectedVariants, std::vector<int>{1});
    EXPECT_EQ(solo.Players[0].Characters[1].Id, CharacterId::Ilvaro);
    EXPECT_EQ(solo.Players[0].Characters[2].Id, CharacterId::Azurak);
    EXPECT_EQ(solo.Players[0].Characters[2].SelectedVariants, (std::vector<int>{0, 2}));

    // (players, expected slots per seat)
    for (auto [players, slots] : {std::pair{2, 2U}, {3, 1U}, {5, 1U}}) {
        // The set-up still lists characters from the solitaire case, yet the seats must come out
        // open. Two players get two slots each, three or five players get one.
        setup.GameType = GameType::Hotseat;
        setup.NumberOfPlayers = players;
        session.InitializeGameState(setup);
        const GameState& state = session.GameState();
        EXPECT_EQ(state.TableTalkMode, TableTalkMode::None);
        ASSERT_EQ(state.Players.size(), static_cast<std::size_t>(players));
        for (const Player& player : state.Players) {
            ASSERT_EQ(player.Characters.size(), slots);
            for (const Character& character : player.Characters)
                EXPECT_EQ(character.Id, CharacterId::Undefined);
        }
    }
}

TEST_F(SessionTest, NewGamesDrawTheirSeedFromThePlainGenerator) {
    // The scripted value is an offset from the lower bound of the requested range. The seed's
    // range starts at the smallest int, hence that minimum plus 5.
    random->Script = {5};
    session.InitializeGameState({});
    EXPECT_EQ(session.GameState().Seed, std::numeric_limits<int>::min() + 5);
}

// A two-seat LAN game under way, with two characters to a seat. Several values, such as
// `TobrinPlayer` 0 and `InProgress` true, differ from those of a fresh record, so a test can tell
// a copied field from one left alone. Tests that need another situation change single fields
// afterwards.
GameState HostRecord() {
    GameState host;
    host.Seed = 777;
    host.RndIdx = 12;
    host.GameType = GameType::Lan;
    host.Difficulty = Difficulty::Thaumarch;
    host.BookId = BookId::Amberfall;
    host.NumberOfPlayers = 2;
    host.TableTalkMode = TableTalkMode::None;
    host.Password = "kept at home";
    host.Players.resize(2);
    Character tobrin(CharacterId::TobrinOstrevan);
    tobrin.SelectedVariants = {1};
    // One card in a hand is enough to show that the guest copies leave hands out; the recovery
    // tests also look for this card 3.
    tobrin.Hand = {PlayerCardId(CharacterId::TobrinOstrevan, 3)};
    host.Players[0].Characters = {tobrin, Character(CharacterId::Ilvaro)};
    host.Players[1].Characters = {Character(CharacterId::Azurak), Character(CharacterId::Grumbold)};
    host.TurnOrder = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    host.TurnIdx = 2;
    host.AvailableFate = 9;
    host.ActivePlayerIdx = 1;
    host.ActiveCharacterIdx = 1;
    host.TobrinPlayer = 0;
    host.InProgress = true;
    host.SpentFate = 4;
    host.CasesSolved = {3};
    host.FoesRemaining = 2;
    return host;
}

TEST_F(SessionTest, AGuestCopiesWhoPlaysWhatButNotThePassword) {
    GameState host = HostRecord();
    // First of two copies: joining brings the seed, the draw index, the seats and the turn order.
    // The values checked at the end of this test stay at their defaults until the start copy.
    session.InitializeFromReceivedGameState(host);
    const GameState& guest = session.GameState();
    EXPECT_EQ(guest.Seed, 777);
    EXPECT_EQ(guest.RndIdx, 12);
    EXPECT_EQ(guest.GameType, GameType::Lan);
    EXPECT_EQ(guest.Difficulty, Difficulty::Thaumarch);
    EXPECT_EQ(guest.TurnOrder, host.TurnOrder);
    EXPECT_EQ(guest.TurnIdx, 2);
    EXPECT_TRUE(guest.Password.Value.empty());
    ASSERT_EQ(guest.Players.size(), 2U);
    EXPECT_EQ(guest.Players[0].Characters[0].Id, CharacterId::TobrinOstrevan);
    EXPECT_EQ(guest.Players[0].Characters[0].SelectedVariants, std::vector<int>{1});
    EXPECT_TRUE(guest.Players[0].Characters[0].Hand.empty()); // cards are dealt by every peer itself
    EXPECT_EQ(guest.Players[1].Characters[1].Id, CharacterId::Grumbold);
    // Not part of the join copy.
    EXPECT_EQ(guest.AvailableFate, GameState().AvailableFate);
    EXPECT_FALSE(guest.InProgress);
    EXPECT_EQ(guest.TobrinPlayer, -1);
}

TEST_F(SessionTest, TheStartCopyBringsTheStartValuesAndNewCharacters) {
    GameState host = HostRecord();
    GameState joined = host;
    // Seat 1 still has open slots when the guest joins, so its characters can only have come from
    // the second copy.
    joined.Players[1].Characters = {Character(CharacterId::Undefined), Character(CharacterId::Undefined)};
    session.InitializeFromReceivedGameState(joined);
    // The host's record says seat 1. Setting 0 here makes it visible that the start copy skips
    // this field, although it does take `ActiveCharacterIdx`.
    session.GameState().ActivePlayerIdx = 0;

    session.UpdateFromReceivedGameState(host);
    const GameState& guest = session.GameState();
    EXPECT_EQ(guest.AvailableFate, 9);
    EXPECT_EQ(guest.ActiveCharacterIdx, 1);
    EXPECT_EQ(guest.TobrinPlayer, 0);
    EXPECT_TRUE(guest.InProgress);
    EXPECT_EQ(guest.SpentFate, 4);
    EXPECT_EQ(guest.CasesSolved, std::vector<int>{3});
    EXPECT_EQ(guest.FoesRemaining, 2);
    EXPECT_EQ(guest.Players[1].Characters[0].Id, CharacterId::Azurak);
    EXPECT_TRUE(guest.Players[0].Characters[0].Hand.empty());
    EXPECT_EQ(guest.ActivePlayerIdx, 0); // every peer sets the turn up itself
}

TEST_F(SessionTest, AMismatchedStartCopyIsToldNotIndexedPast) {
    session.InitializeFromReceivedGameState(HostRecord());
    GameState smaller = HostRecord();
    // The copy is too short both ways: one seat instead of two, and one character in it instead of
    // two.
    smaller.Players.resize(1);
    smaller.Players[0].Characters.resize(1);
    LogCapture log;
    session.UpdateFromReceivedGameState(smaller);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Received 1 seats for a game of 2"));
    // Seat 1 has no counterpart in the short copy and keeps the character it got on joining.
    EXPECT_EQ(session.GameState().Players[1].Characters[0].Id, CharacterId::Azurak);
}

TEST_F(SessionTest, SolitaireHostAssignsAndSeatsThisDevice) {
    SetupOptions setup;
    setup.Characters = {CharacterId::Ilvaro, CharacterId::Azurak};
    session.InitializeGameState(setup);
    LogCapture log;
    session.InitializeSolitaireHost();
    ASSERT_NE(session.Bridge(), nullptr);
    // The role shows in which of the two accessors is not null; a solitaire game is run by a host.
    EXPECT_NE(session.Bridge()->Host(), nullptr);
    EXPECT_EQ(session.Bridge()->Guest(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Info, "InitializeSolitaireHost"));
    EXPECT_EQ(session.GameState().TobrinPlayer, 0);
    EXPECT_EQ(session.CurrentLocalPlayerIdx, 0);
    // No protagonist variant was chosen in the set-up, so slot 0 holds the base character.
    EXPECT_EQ(session.CurrentLocalCharacterId(), CharacterId::TobrinOstrevan);
}

TEST_F(SessionTest, HotseatHostFillsTheRandomSlots) {
    SetupOptions setup;
    setup.GameType = GameType::Hotseat;
    setup.NumberOfPlayers = 3;
    session.InitializeGameState(setup);
    random->Draws.clear();   // the seed's
    random->Script = {2, 0}; // seat 2 gets the protagonist himself
    session.InitializeHotseatHost();
    const GameState& state = session.GameState();
    EXPECT_EQ(state.TobrinPlayer, 2);
    EXPECT_EQ(session.CurrentLocalPlayerIdx, 2);
    EXPECT_EQ(state.Players[2].Characters[0].Id, CharacterId::TobrinOstrevan);
    // Then one draw per open slot, the first candidate each time; the protagonist's family is out.
    EXPECT_EQ(state.Players[0].Characters[0].Id, CharacterId::IdrelleVantosk);
    // Both open slots draw 0, since the script has run out. The results differ because the
    // character given to seat 0 is no longer a candidate for seat 1.
    EXPECT_EQ(state.Players[1].Characters[0].Id, CharacterId::CaedmarDunmoral);
    // Two draws settle the protagonist, his seat and which of his family, and two fill the open
    // slots of seats 0 and 1.
    EXPECT_EQ(random->Draws.size(), 4U);
}

TEST_F(SessionTest, ResumeAssignsNothing) {
    session.GameState() = HostRecord();
    session.GameState().GameType = GameType::Hotseat;
    // An open slot that a new hotseat game would fill. A resumed game must leave it as saved and
    // draw nothing.
    session.GameState().Players[1].Characters[0].Id = CharacterId::Undefined;
    session.GameState().TobrinPlayer = 1;
    session.ResumeInitialize();
    EXPECT_EQ(session.GameState().Players[1].Characters[0].Id, CharacterId::Undefined);
    // The saved active seat and `TobrinPlayer` are both 1 here, so this check does not tell which
    // of them decides.
    EXPECT_EQ(session.CurrentLocalPlayerIdx, 1);
    EXPECT_TRUE(random->Draws.empty());
}

TEST_F(SessionTest, NetworkInitialisersSeatTheGivenPlayerAndPickTheRole) {
    session.InitializeGameState(testing::SetupFor(GameType::Lan, 3));
    // The caller picks the local seat, 1 here, while the host assigns the characters itself.
    // `TobrinPlayer` starts at -1, so a value of 0 or more shows that the assignment ran.
    session.InitializeInetDirectHost(std::make_unique<StandaloneBridge>(), 1);
    EXPECT_NE(session.Bridge()->Host(), nullptr);
    EXPECT_EQ(session.CurrentLocalPlayerIdx, 1);
    EXPECT_GE(session.GameState().TobrinPlayer, 0);

    Session guest;
    guest.InitializeFromReceivedGameState(session.GameState());
    guest.InitializeInetDirectGuest(std::make_unique<StandaloneBridge>(), 2);
    EXPECT_EQ(guest.Bridge()->Host(), nullptr);
    EXPECT_NE(guest.Bridge()->Guest(), nullptr);
    EXPECT_EQ(guest.CurrentLocalPlayerIdx, 2);

    Session online;
    online.InitializeGameState(testing::SetupFor(GameType::Online, 2));
    // Unlike the direct host, this initialiser takes no seat. The local seat stays -1 and the
    // slots stay open.
    online.InitializeGameServerHost(std::make_unique<StandaloneBridge>());
    EXPECT_NE(online.Bridge()->Host(), nullptr);
    EXPECT_EQ(online.CurrentLocalPlayerIdx, -1); // the online lobby seats and assigns
    EXPECT_EQ(online.GameState().Players[0].Characters[0].Id, CharacterId::Undefined);
    EXPECT_FALSE(online.Bridge()->HoldingForPlay());
}

TEST_F(SessionTest, UpdateDoesNothingWithoutABridge) {
    auto node = std::make_shared<WaitForPass>();
    session.PlaySequencer().EnqueueState(node);
    // No initialiser has run, so there is no bridge and the queued node must stay unstarted.
    session.Update();
    EXPECT_EQ(node->Starts, 0);
}

TEST_F(SessionTest, StartGameQueuesTheSetUpOfANewGame) {
    session.InitializeGameState({});
    session.InitializeSolitaireHost();
    session.StartGame();
    EXPECT_TRUE(session.PlayStarted());
    // Nothing runs before the next update: the set-up waits at the front of the queue.
    ASSERT_EQ(session.PlaySequencer().CurrentQueue().size(), 1U);
    EXPECT_EQ(session.PlaySequencer().CurrentQueue().front()->StateName(), "SetupGame");
    LogCapture log;
    session.StartGame(); // a second start would set the game up twice
    EXPECT_EQ(session.PlaySequencer().CurrentQueue().size(), 1U);
}

TEST_F(SessionTest, StartGameDuringPlanningRecoversTheTable) {
    session.InitializeGameState({});
    session.InitializeSolitaireHost();
    // The recovery has to show this card again, which is why one card is expected in the draw cue
    // below.
    session.GameState().Players[0].Characters[0].Hand = {PlayerCardId(CharacterId::TobrinOstrevan, 2)};
    session.GameState().AvailableFate = 11;
    auto planning = std::make_shared<PreGamePlanning>();
    planning->SetSequencer(&session.PlaySequencer());
    // With a node already current and marked for restart, `StartGame` takes the recovery path and
    // does not queue a set-up.
    planning->SetRequiresRestart(true);
    session.PlaySequencer().SetCurrentState(planning);
    CueRecorder cues;
    session.SetCueOutlet(&cues);
    // A seat that a solitaire game does not have, so the 0 expected later can only come from the
    // recovery.
    session.CurrentLocalPlayerIdx = 3;

    session.StartGame();
    // Restarted, not set up anew.
    EXPECT_EQ(session.PlaySequencer().CurrentState(), planning);
    EXPECT_EQ(session.PlaySequencer().CurrentQueue().size(), 0U);
    EXPECT_EQ(session.CurrentLocalPlayerIdx, 0);
    ASSERT_GE(cues.Cues.size(), 4U);
    EXPECT_TRUE(std::holds_alternative<cue::RevealOpposition>(cues.Cues[0]));
    EXPECT_EQ(std::get<cue::ShowFateChange>(cues.Cues[1]).NewValue, 11);
    EXPECT_TRUE(std::holds_alternative<cue::ShowHeroes>(cues.Cues[2]));
    // `std::get` throws if the cue is of another type, so reading the values also checks the cue's
    // place in the order.
    auto draw = std::get<cue::DrawCardsToHand>(cues.Cues[3]);
    EXPECT_FALSE(draw.GameIsUnderway);
    EXPECT_EQ(draw.NewCardCount, 1);
    // Planning comes before the first turn, so no turn change may be shown, just as the draw cue
    // says that the game is not under way.
    EXPECT_EQ(cues.Count<cue::ShowTurnChange>(), 0);
}

TEST_F(SessionTest, RecoveryInTheShowdownShowsNoHeroesOrTurn) {
    session.GameState() = HostRecord();
    session.GameState().GameType = GameType::Hotseat;
    session.GameState().InShowdown = true;
    // The order of these calls sets the columns: the upper row becomes 4, 2, so index 1 below is
    // card 2.
    session.GameState().AddTargetState(TargetRow::Upper, 4);
    session.GameState().AddTargetState(TargetRow::Upper, 2);
    session.GameState().AddTargetState(TargetRow::Lower, 7);
    session.GameState().GetTargetState(TargetRow::Upper, 1)->Damage = 3;
    session.GameState().GetTargetState(TargetRow::Lower, 0)->Damage = 1;
    session.GameState().CasesSolved = {5, 8};
    session.ResumeInitialize();
    auto current = std::make_shared<WaitForPass>();
    current->SetSequencer(&session.PlaySequencer());
    session.PlaySequencer().SetCurrentState(current);
    CueRecorder cues;
    session.SetCueOutlet(&cues);

    session.StartGame();
    // The node was put in place as the current one without being started, so this single start is
    // the recovery's.
    EXPECT_EQ(current->Starts, 1);
    auto reveal = std::get<cue::RevealOpposition>(cues.Cues.at(0));
    // Each row has six places in the cue, and -1 fills those without a target.
    EXPECT_EQ(reveal.UpperRow, (std::array<int, 6>{4, 2, -1, -1, -1, -1}));
    EXPECT_EQ(reveal.LowerRow, (std::array<int, 6>{7, -1, -1, -1, -1, -1}));
    EXPECT_EQ(reveal.TotalFoes, 2);
    EXPECT_EQ(reveal.SolvedCases, 2); // the counter shows the cases solved before the save
    EXPECT_TRUE(reveal.Immediate);
    // The damaged targets, row 0 first, then the fate.
    auto first = std::get<cue::ChangeTargetDamage>(cues.Cues.at(1));
    auto second = std::get<cue::ChangeTargetDamage>(cues.Cues.at(2));
    EXPECT_EQ(std::tie(first.CardId, first.NewDamageValue, first.Immediate), std::tuple(2, 3, true));
    EXPECT_EQ(std::tie(second.CardId, second.NewDamageValue), std::tuple(7, 1));
    EXPECT_EQ(std::get<cue::ShowFateChange>(cues.Cues.at(3)).NewValue, 9);
    EXPECT_EQ(cues.Count<cue::SetupShowdown>(), 1);
    EXPECT_EQ(cues.Count<cue::ShowHeroes>(), 0);
    EXPECT_EQ(cues.Count<cue::ShowTurnChange>(), 0);
    // A local game follows the active seat.
    EXPECT_EQ(session.CurrentLocalPlayerIdx, 1);
    EXPECT_EQ(session.CurrentLocalCharacterIdx, 1);
}

TEST_F(SessionTest, RecoveryRefocusesTheLockedCardOnlyWhileItIsInHandAndNotYetPlayed) {
    struct Case {
        bool InHand;
        bool TurnCurrent; // else a later node: the card has been played
        bool Focused;
    };
    for (Case test : {Case{true, true, true}, Case{false, true, false},
                      // played, discarded and taken back into the hand before the save
                      Case{true, false, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << "in hand " << test.InHand << ", turn current " << test.TurnCurrent);
        Session game;
        game.SetPlainRandom(random);
        game.GameState() = HostRecord();
        // Makes Tobrin the active character, as his is the hand that holds a card.
        game.GameState().ActivePlayerIdx = 0;
        game.GameState().ActiveCharacterIdx = 0;
        game.GameState().LockedActionCardDeckId = CharacterId::TobrinOstrevan;
        // His hand holds just card 3, so 4 stands for a locked card that has left it.
        game.GameState().LockedActionCardId = test.InHand ? 3 : 4;
        game.ResumeInitialize();
        std::shared_ptr<PlayStateNode> current;
        // The type of the current node tells the recovery whether the locked card is still waiting
        // to be played.
        if (test.TurnCurrent)
            current = std::make_shared<PlayerTurn>(0);
        else
            current = std::make_shared<WaitForPass>();
        current->SetSequencer(&game.PlaySequencer());
        game.PlaySequencer().SetCurrentState(current);
        CueRecorder cues;
        game.SetCueOutlet(&cues);
        LogCapture log;
        game.StartGame();
        // The turn is shown in all three cases; the focus and the modifier roll depend on the
        // locked card.
        EXPECT_EQ(cues.Count<cue::ShowTurnChange>(), 1);
        EXPECT_EQ(cues.Count<cue::FocusHandCard>(), test.Focused ? 1 : 0);
        EXPECT_EQ(cues.Count<cue::RollActionCardModifiers>(), test.Focused ? 1 : 0);
        // The log line depends on the hand alone. In the third case the card is in hand but
        // already played, so there is neither a focus nor a message.
        EXPECT_EQ(log.Has(LogLevel::Info,
                          "Active character card is locked, but not in hand. Must have been discarded."),
                  !test.InHand);
    }
}

TEST_F(SessionTest, OnlyTheActiveSeatMayMove) {
    session.GameState() = HostRecord(); // a LAN game, seat 1 active
    // Seat 0 is local while seat 1 is active, so the first checks show that the stamp decides and
    // not the seat at this device.
    session.CurrentLocalPlayerIdx = 0;
    Passed fromOne;
    fromOne.SetPlayerIdx(1);
    Passed fromZero;
    fromZero.SetPlayerIdx(0);
    Passed unstamped;
    EXPECT_TRUE(session.AcceptFromActivePlayer(fromOne));
    LogCapture log;
    EXPECT_FALSE(session.AcceptFromActivePlayer(fromZero));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Received Passed message from player 0 when active player is 1"));
    // Every networked bridge stamps what it queues: an unstamped move came from no seat, even where
    // this device holds the active seat.
    EXPECT_FALSE(session.AcceptFromActivePlayer(unstamped));
    session.CurrentLocalPlayerIdx = 1;
    EXPECT_FALSE(session.AcceptFromActivePlayer(unstamped));
    // Every seat of a local game sits at this device.
    session.GameState().GameType = GameType::Hotseat;
    session.CurrentLocalPlayerIdx = 0;
    EXPECT_TRUE(session.AcceptFromActivePlayer(unstamped));
    // A stamp still counts in a local game: one that names an inactive seat is refused, though a
    // move without a stamp passes.
    EXPECT_FALSE(session.AcceptFromActivePlayer(fromZero));
}

TEST_F(SessionTest, AMoveSpeaksForTheSeatItIsStampedWith) {
    session.GameState() = HostRecord(); // a LAN game of two seats
    session.CurrentLocalPlayerIdx = 1;
    Passed move;
    // (stamp, game type, expected seat)
    for (auto [stamp, type, seat] :
         {std::tuple{0, GameType::Lan, 0}, std::tuple{1, GameType::Lan, 1}, std::tuple{2, GameType::Lan, -1},
          std::tuple{-1, GameType::Lan, -1}, std::tuple{-1, GameType::Hotseat, -1},
          std::tuple{1, GameType::Hotseat, 1}}) {
        session.GameState().GameType = type;
        // The game has seats 0 and 1, so a stamp of 2 yields -1 and cannot be used as an index. In
        // a hotseat game an unstamped move also yields -1, although `AcceptFromActivePlayer` lets
        // it through, so callers must handle that value.
        move.SetPlayerIdx(stamp);
        EXPECT_EQ(session.SenderSeat(move), seat) << stamp << " in " << ToInt(type);
    }
}

TEST_F(SessionTest, TheGameLogReadsTheTablesAndTheCurrentGamesBook) {
    // The content is made once and looks the book up on each call, so its answer changes below as
    // sessions come and go.
    auto content = MakeGameLogContent();
    session.GameState().BookId = BookId::Amberfall;
    EXPECT_EQ(content->CurrentBook(), BookId::Amberfall);
    {
        // The new session becomes current on construction, and its untouched record supplies the
        // default book. Once it is destroyed no session is current, and the answer falls back to
        // `Undefined`.
        Session other;
        EXPECT_EQ(content->CurrentBook(), GameState().BookId);
    }
    EXPECT_EQ(content->CurrentBook(), BookId::Undefined); // between games
    // The test deck sets no number of persons, so this is the value that an otherwise empty deck
    // reports.
    EXPECT_EQ(content->DeckPersons(CharacterId::Ilvaro), 1);
    EXPECT_EQ(content->CardType(CharacterId::Ilvaro, 0), std::nullopt); // the test decks hold no cards
    EXPECT_EQ(content->TalentCounterType(CharacterId::Ilvaro), ActionType::None);
}

} // namespace
} // namespace zelk
