// The play flow on the real content tables: set-up, refused moves, and the turn, play, discard and
// showdown steps whose order or termination the random playout cannot judge.
#include "base/log.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "play/card_play_nodes.h"
#include "play/discard_nodes.h"
#include "play/node_registry.h"
#include "play/play_nodes.h"
#include "play/play_sequencer.h"
#include "play/setup_nodes.h"
#include "play/showdown_nodes.h"
#include "play/turn_nodes.h"
#include "rules/rule_calculator.h"
#include "session/bridge.h"
#include "session/plain_random.h"
#include "session/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zelk {
namespace {

struct Recorder : CueOutlet {
    CueHandle Enqueue(Cue cue) override {
        Cues.push_back(std::move(cue));
        return {static_cast<int>(Cues.size())};
    }
    CueHandle Stage(Cue cue) override { return Enqueue(std::move(cue)); }
    void End(CueHandle handle) override { Ended.push_back(handle.Id); }
    void EndCurrent() override { ++EndCurrentCalls; }
    void TellPoll(int, bool) override {}

    template <class T>
    int Count() const {
        return static_cast<int>(std::count_if(Cues.begin(), Cues.end(),
                                              [](const Cue& c) { return std::holds_alternative<T>(c); }));
    }
    std::vector<Cue> Cues;
    std::vector<int> Ended;
    int EndCurrentCalls = 0;
};

struct FixedRandom : PlainRandom {
    int Range(int min, int) override { return min; }
};

class PlayFlowTest : public ::testing::Test {
protected:
    // A solitaire game on the book, set up as far as the planning phase.
    void SetUpGame(BookId book = BookId::Amberfall, Difficulty difficulty = Difficulty::Wizard,
                   int players = 1, bool extraCard = false) {
        InstallPlayNodes();
        session.SetPlainRandom(std::make_shared<FixedRandom>());
        session.SetCueOutlet(&cues);
        SetupOptions setup;
        setup.GameType = players == 1 ? GameType::Solitaire : GameType::Hotseat;
        setup.NumberOfPlayers = players;
        setup.BookId = book;
        setup.Difficulty = difficulty;
        setup.SolitaireExtraCard = extraCard;
        setup.TobrinCharacter = CharacterId::TobrinOstrevan;
        setup.Characters = {static_cast<CharacterId>(1), static_cast<CharacterId>(2)};
        session.InitializeGameState(setup);
        Game().Seed = 12345;
        if (players == 2) {
            Game().Players[0].Characters = {Character(CharacterId::TobrinOstrevan),
                                            Character(static_cast<CharacterId>(1))};
            Game().Players[1].Characters = {Character(static_cast<CharacterId>(2)),
                                            Character(static_cast<CharacterId>(3))};
        }
        if (players == 1)
            session.InitializeSolitaireHost();
        else
            session.InitializeHotseatHost();
        session.StartGame();
        Run();
    }
    GameState& Game() { return session.GameState(); }
    PlaySequencer& Sequencer() { return session.PlaySequencer(); }
    // Advances and delivers until nothing more happens.
    void Run() {
        for (int i = 0; i < 200; ++i)
            session.Update();
    }
    void Send(std::shared_ptr<IPayload> move) {
        session.Bridge()->BroadcastMessage(std::move(move));
        Run();
    }
    template <class T>
    bool CurrentIs() {
        return Sequencer().CurrentState() && dynamic_cast<T*>(Sequencer().CurrentState().get());
    }
    // Starts the first turn with the turn order's first entry.
    void StartPlay() {
        Send(std::make_shared<FirstTurn>(Game().TurnOrder[0]));
        ASSERT_TRUE(CurrentIs<PlayerTurn>());
    }

    Session session;
    Recorder cues;
};

TEST_F(PlayFlowTest, SolitaireSetUpDealsRowsHandsAndFateFromTheSharedStream) {
    SetUpGame();
    const GameState& game = Game();
    EXPECT_TRUE(CurrentIs<PreGamePlanning>());
    EXPECT_EQ(game.TurnOrder.size(), 3U);
    EXPECT_EQ(game.GetRowLength(0), 6);
    EXPECT_EQ(game.GetRowLength(1), 6);
    for (const Character& character : game.Players[0].Characters)
        EXPECT_EQ(character.Hand.size(), 6U);
    // Turn order 2 x 3, the book's 12 cards, 18 cards dealt.
    EXPECT_EQ(game.RndIdx, 6 + 12 + 18);
    EXPECT_EQ(game.AvailableFate, 8);
    EXPECT_FALSE(game.InProgress);
    // The sixth slot of each row holds a case or a foe whenever the row has one.
    for (int row = 0; row < 2; ++row)
        EXPECT_TRUE(game.CardOf(*game.GetTargetState(row, 5)).MatchesTargetType(TargetType::CaseOrFoe));
}

TEST_F(PlayFlowTest, ApprenticeStartsWithAFullPool) {
    SetUpGame(BookId::Amberfall, Difficulty::Apprentice);
    EXPECT_EQ(Game().AvailableFate, 13);
    EXPECT_EQ(Game().Players[0].Characters[0].Hand.size(), 6U);
}

TEST_F(PlayFlowTest, ThaumarchStartsWithFourAndTheExtraCardDealsSeven) {
    SetUpGame(BookId::Amberfall, Difficulty::Thaumarch, 1, true);
    EXPECT_EQ(Game().AvailableFate, 4);
    for (const Character& character : Game().Players[0].Characters)
        EXPECT_EQ(character.Hand.size(), 7U);
    EXPECT_EQ(Game().RndIdx, 6 + 12 + 21);
}

TEST_F(PlayFlowTest, ASetUpThatCannotBeDealtIsRefusedBeforeAnyDraw) {
    SetUpGame(BookId::Reserved0);
    EXPECT_EQ(Game().RndIdx, 0);
    EXPECT_TRUE(Game().TurnOrder.empty());
    EXPECT_FALSE(Sequencer().CurrentState());
}

TEST_F(PlayFlowTest, TheFirstTurnIsTakenOnlyFromTheProtagonistsSeat) {
    SetUpGame(BookId::Amberfall, Difficulty::Wizard, 2);
    ASSERT_EQ(Game().TobrinPlayer, 0);
    auto foreign = std::make_shared<FirstTurn>(Turn(1, 0));
    foreign->SetPlayerIdx(1);
    Send(foreign);
    EXPECT_TRUE(CurrentIs<PreGamePlanning>());
    Send(std::make_shared<FirstTurn>(Turn(7, 0))); // no such seat
    EXPECT_TRUE(CurrentIs<PreGamePlanning>());
    auto own = std::make_shared<FirstTurn>(Turn(1, 0));
    own->SetPlayerIdx(0);
    Send(own);
    EXPECT_TRUE(CurrentIs<PlayerTurn>());
    EXPECT_EQ(Game().ActivePlayerIdx, 1);
}

TEST_F(PlayFlowTest, ATurnRefusesMovesItsPromptCouldNotHaveSent) {
    SetUpGame(BookId::Amberfall, Difficulty::Wizard, 2);
    StartPlay();
    GameState& game = Game();
    const PlayerCardId held = game.GetHandForCharacterId(game.ActiveCharacterId())->front();
    PlayerCardId foreign;
    for (const Player& player : game.Players)
        for (const Character& character : player.Characters)
            if (&player != &game.ActivePlayer() && !character.Hand.empty())
                foreign = character.Hand.front();
    int rndIdx = game.RndIdx;
    std::string before = ToJson(game);

    auto fromOtherSeat = std::make_shared<LockHandCard>(held.DeckId, held.CardId);
    fromOtherSeat->SetPlayerIdx(1 - game.ActivePlayerIdx);
    std::vector<std::shared_ptr<IPayload>> refused{
        fromOtherSeat,
        std::make_shared<LockHandCard>(held.DeckId, held.CardId, true),    // the fate cost waived
        std::make_shared<LockHandCard>(foreign.DeckId, foreign.CardId),    // not in the active hand
        std::make_shared<LockHandCard>(held.DeckId, 999),                  // no such card
        std::make_shared<DiscardHandCard>(foreign.DeckId, foreign.CardId), // not in the active hand
        std::make_shared<PlayHandCard>(held.DeckId, held.CardId, 999),     // not locked, no such target
        std::make_shared<Passed>(static_cast<CharacterId>(3)),             // not the active character
        std::make_shared<CaedmarTalentFired>(),                            // nothing on offer
        std::make_shared<LunessaTalentFired>(),
    };
    for (auto& move : refused) {
        Send(move);
        EXPECT_TRUE(CurrentIs<PlayerTurn>()) << move->TypeName();
    }
    EXPECT_EQ(game.RndIdx, rndIdx);
    EXPECT_EQ(ToJson(game), before);

    // A card whose lowest possible cost is more than the pool holds cannot be locked.
    const std::vector<PlayerCardId>& hand = *game.GetHandForCharacterId(game.ActiveCharacterId());
    auto costly = std::find_if(hand.begin(), hand.end(), [](const PlayerCardId& card) {
        const ActionCard& action =
            StaticData::Get().FindDeck(card.DeckId)->Cards[static_cast<std::size_t>(card.CardId)];
        return action.FPs - action.FPDice > 0;
    });
    ASSERT_NE(costly, hand.end());
    game.AvailableFate = 0;
    Send(std::make_shared<LockHandCard>(costly->DeckId, costly->CardId));
    EXPECT_TRUE(CurrentIs<PlayerTurn>());
    EXPECT_FALSE(game.ActionCardLocked());
    EXPECT_EQ(game.RndIdx, rndIdx);
}

// A card played straight from the hand (no dice, nothing locked) on a target beyond its reach spends
// the armed range talent just as a locked card's play does.
TEST_F(PlayFlowTest, AStraightPlayBeyondReachSpendsTheArmedRangeTalent) {
    SetUpGame();
    const CharacterId caedmar = CharacterId::CaedmarDunmoral;
    auto entry = std::find_if(Game().TurnOrder.begin(), Game().TurnOrder.end(), [&](const Turn& turn) {
        return Game().GetCharacterId(turn.PlayerIdx, turn.CharacterIdx) == caedmar;
    });
    ASSERT_NE(entry, Game().TurnOrder.end());
    Send(std::make_shared<FirstTurn>(*entry));
    ASSERT_TRUE(CurrentIs<PlayerTurn>());
    ASSERT_EQ(Game().ActiveCharacterId(), caedmar);
    Game().GetCharacterForId(caedmar, true)->TalentReady = true;
    Send(std::make_shared<CaedmarTalentFired>());
    // The talent goes once the play it came with has run: queued behind the turn.
    const auto& queued = Sequencer().CurrentQueue();
    EXPECT_TRUE(std::any_of(queued.begin(), queued.end(), [](const auto& node) {
        return node->StateName().rfind("DisarmTalent", 0) == 0;
    }));
    EXPECT_TRUE(CurrentIs<PlayerTurn>());
}

TEST_F(PlayFlowTest, APassAtNoFateGoesStraightToTheShowdown) {
    SetUpGame();
    StartPlay();
    Game().AvailableFate = 0;
    Send(std::make_shared<Passed>(Game().ActiveCharacterId()));
    EXPECT_TRUE(Game().InShowdown);
    // No turn starts ahead of the showdown: its pass waits for a roll, or the game has ended.
    EXPECT_FALSE(CurrentIs<PlayerTurn>());
    for (const auto& node : Sequencer().CurrentQueue())
        EXPECT_EQ(dynamic_cast<AdvanceTurn*>(node.get()), nullptr);
    EXPECT_TRUE(CurrentIs<RunShowdown>() ||
                cues.Count<cue::TransitionToDefeatScreen>() + cues.Count<cue::TransitionToVictoryScreen>() ==
                    1);
}

TEST_F(PlayFlowTest, TheSameTurnTakenUpAgainRunsNoTurnStartHooks) {
    SetUpGame();
    StartPlay();
    std::vector<std::string> started;
    Sequencer().AddObserver([&](const std::string& name, const std::string&) { started.push_back(name); });
    // The turn of a cancelled stunt starts over: same entry, no cover.
    Sequencer().CurrentState()->End();
    Sequencer().EnqueueState(std::make_shared<StartTurn>(Game().TurnIdx, true));
    Run();
    EXPECT_EQ(std::count(started.begin(), started.end(), "PreTurn"), 0);
    // A new turn runs them.
    Sequencer().CurrentState()->End();
    Sequencer().EnqueueState(std::make_shared<StartTurn>((Game().TurnIdx + 1) % 3, false));
    Run();
    EXPECT_EQ(std::count(started.begin(), started.end(), "PreTurn"), 1);
}

// Amberfall's case 3, once solved, puts three clues on case 4: a play on both must not put clues on
// a card that the first hit's hook has already taken off the table.
TEST_F(PlayFlowTest, APlayOnSeveralTargetsSkipsOnesAnEarlierHitHasRemoved) {
    SetUpGame();
    StartPlay();
    GameState& game = Game();
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    for (int id : {3, 4})
        ASSERT_TRUE(game.FindTargetCard(id, row, slot)) << id;
    game.FindTargetState(3)->Damage = game.BookDeck().Cards[3].Value - 1;
    game.FindTargetState(4)->Damage = game.BookDeck().Cards[4].Value - 3;
    // An investigation from the active hand, played on both cases with one clue each.
    const std::vector<PlayerCardId>& hand = *game.GetHandForCharacterId(game.ActiveCharacterId());
    auto investigation = std::find_if(hand.begin(), hand.end(), [](const PlayerCardId& card) {
        return StaticData::Get().FindDeck(card.DeckId)->Cards[static_cast<std::size_t>(card.CardId)].Type ==
               ActionType::Investigate;
    });
    ASSERT_NE(investigation, hand.end());
    PlayerCardId card = *investigation;
    Sequencer().CurrentState()->End();
    Sequencer().EnqueueState(std::make_shared<PlayActionCardOnTargets>(
        card.DeckId, card.CardId, std::vector<TargetAndDamage>{{3, 1}, {4, 1}}, true));
    Run();
    EXPECT_EQ(std::count(game.CasesSolved.begin(), game.CasesSolved.end(), 3), 1);
    EXPECT_EQ(std::count(game.CasesSolved.begin(), game.CasesSolved.end(), 4), 1);
    EXPECT_EQ(game.FindTargetState(4), nullptr);
    // The play ends no view node but its own: none here.
    EXPECT_EQ(cues.EndCurrentCalls, 0);
}

TEST_F(PlayFlowTest, ADiscardWhoseCandidatesHaveLeftTheHandEndsWithoutAsking) {
    SetUpGame();
    StartPlay();
    GameState& game = Game();
    CharacterId actor = game.ActiveCharacterId();
    PlayerCardId gone = game.GetDiscardsForCharacterId(actor)->empty()
                            ? PlayerCardId(actor, 999)
                            : game.GetDiscardsForCharacterId(actor)->front();
    int prompts = cues.Count<cue::PromptDiscardFromList>();
    Sequencer().CurrentState()->End();
    Sequencer().EnqueueState(std::make_shared<DiscardCardFromList>(actor, std::vector<PlayerCardId>{gone}));
    Sequencer().EnqueueState(std::make_shared<DiscardTypeCard>(ActionType::Any));
    Run();
    EXPECT_EQ(cues.Count<cue::PromptDiscardFromList>(), prompts);
    EXPECT_TRUE(CurrentIs<DiscardTypeCard>()); // the next node asks: the hand still holds cards
    // An answer naming a card outside the hand is refused; one from the hand is taken.
    std::size_t before = game.GetHandForCharacterId(actor)->size();
    Send(std::make_shared<HandCardSelected>(actor, 999));
    EXPECT_TRUE(CurrentIs<DiscardTypeCard>());
    PlayerCardId held = game.GetHandForCharacterId(actor)->front();
    Send(std::make_shared<HandCardSelected>(held.DeckId, held.CardId));
    EXPECT_EQ(game.GetHandForCharacterId(actor)->size(), before - 1);
}

TEST_F(PlayFlowTest, TheShowdownRollsOnlyAgainstCasesAndFoes) {
    SetUpGame();
    StartPlay();
    GameState& game = Game();
    // Take every case and foe off the table; a damaged advantage stays.
    for (int id = 0; id < static_cast<int>(game.BookDeck().Cards.size()); ++id)
        if (game.BookDeck().Cards[static_cast<std::size_t>(id)].MatchesTargetType(TargetType::CaseOrFoe))
            game.RemoveTarget(game.BookDeck().Cards[static_cast<std::size_t>(id)]);
    if (TargetState* advantage = game.FindTargetState(0))
        advantage->Damage = 1;
    EXPECT_FALSE(RunShowdown::AnyRollable(game));
    Send(std::make_shared<StartShowdown>());
    EXPECT_EQ(cues.Count<cue::PromptShowdownRoll>(), 0);
    EXPECT_EQ(cues.Count<cue::TransitionToVictoryScreen>() + cues.Count<cue::TransitionToDefeatScreen>(), 1);
    EXPECT_FALSE(game.InProgress);
}

TEST_F(PlayFlowTest, AShowdownVoteFromNoSeatIsRefused) {
    SetUpGame(BookId::Amberfall, Difficulty::Wizard, 2);
    StartPlay();
    Sequencer().CurrentState()->End();
    Sequencer().EnqueueState(std::make_shared<EnterShowdownPoll>());
    Run();
    ASSERT_TRUE(CurrentIs<EnterShowdownPoll>());
    Send(std::make_shared<ShowdownPollResponse>(true)); // unstamped on a shared device: no seat
    EXPECT_TRUE(CurrentIs<EnterShowdownPoll>());
    auto vote = std::make_shared<ShowdownPollResponse>(true);
    vote->SetPlayerIdx(1 - Game().ActivePlayerIdx);
    Send(vote);
    EXPECT_TRUE(Game().InShowdown);
}

TEST_F(PlayFlowTest, ATurnSavedWhileItsTargetIsChosenAsksForTheTargetAgain) {
    SetUpGame(BookId::Amberfall, Difficulty::Apprentice);
    StartPlay();
    GameState& game = Game();
    const std::vector<PlayerCardId>& hand = *game.GetHandForCharacterId(game.ActiveCharacterId());
    // A card without dice that reaches a target: its lock always leaves the target to choose.
    auto card = std::find_if(hand.begin(), hand.end(), [&](const PlayerCardId& c) {
        const ActionCard& action =
            StaticData::Get().FindDeck(c.DeckId)->Cards[static_cast<std::size_t>(c.CardId)];
        return !action.RequiresDiceRolls() && PlayerTurn::CanLock(game, c.DeckId, c.CardId) &&
               RuleCalculator::RateTable(game, c.DeckId, c.CardId).HasValidTargets;
    });
    ASSERT_NE(card, hand.end());
    Send(std::make_shared<LockHandCard>(card->DeckId, card->CardId));
    ASSERT_TRUE(CurrentIs<PlayerTurn>());
    ASSERT_TRUE(game.ActionCardLocked());
    // What a save keeps of the turn, read into a fresh node that resumes.
    const NodeType* type = NodeRegistry::Find(*Sequencer().CurrentState());
    std::string saved = type->Write(*Sequencer().CurrentState());
    EXPECT_NE(saved.find(R"("_promptingTarget":true)"), std::string::npos);
    auto resumed = type->Make();
    JsonDocument document(saved);
    ASSERT_TRUE(type->Read(document.Root(), *resumed).Empty());
    std::size_t before = cues.Cues.size();
    resumed->SetSequencer(&Sequencer());
    Sequencer().SetCurrentState(resumed);
    Sequencer().ActivateAndRestart();
    bool asked = false;
    for (std::size_t i = before; i < cues.Cues.size(); ++i)
        asked = asked || !std::holds_alternative<cue::SelectAction>(cues.Cues[i]);
    EXPECT_TRUE(asked);
    EXPECT_EQ(type->Write(*resumed), saved);
}

} // namespace
} // namespace zelk

namespace zelk {
namespace {

TEST(PlayNodeFields, SavedFieldsAreWrittenUnderTheirKeysInDeclarationOrder) {
    struct Case {
        std::shared_ptr<PlayStateNode> Node;
        std::string Json;
    };
    const Case cases[] = {
        {std::make_shared<StartTurn>(2, true), R"({"_turnIdx":2,"_skipTurnChangeIndicator":true})"},
        {std::make_shared<DrawCards>(1, 0, 3), R"({"_playerIdx":1,"_characterIdx":0,"_numberOfCards":3})"},
        {std::make_shared<AdjustAvailableFate>(-2, false), R"({"_adjustment":-2,"_forceValue":false})"},
        {std::make_shared<PlayerTurn>(1),
         R"({"_playerIdx":1,"_outcome":0,"_deckId":-1,"_cardId":-1,"_promptingSelect":false,"_promptingTarget":false,)"
         R"("_promptingLunessa":false,"_promptingLunessaForDiscard":false})"},
        {std::make_shared<PlayActionCardOnTargets>(static_cast<CharacterId>(4), 7,
                                                   std::vector<TargetAndDamage>{{3, 2}}, false),
         R"({"_characterId":4,"_actionId":7,"_targetIds":[],"_ignoreFate":false,"_targetSpecs":[{"CardId":3,"Damage":2}]})"},
        {std::make_shared<RunShowdown>(false), R"({"_firstRun":false})"},
    };
    for (const Case& c : cases) {
        const NodeType* type = NodeRegistry::Find(*c.Node);
        ASSERT_NE(type, nullptr) << c.Json;
        EXPECT_EQ(type->Write(*c.Node), c.Json);
    }
}

} // namespace
} // namespace zelk
