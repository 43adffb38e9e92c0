// Locking a card: its dice come from the shared stream, its cost and its targets are worked out.
//
// The dice of a seed follow from the stream's definition (die = -1 + xxHash32 of the draw index,
// 4 bytes little-endian, seeded with the seed, modulo 3); the first dice of the seeds used here:
//   seed 0: 0, +1, -1      seed 2: -1, +1, -1      seed 5: +1, +1, +1      seed 7: +1, +1, +1, -1
#include "rules/player_action_helper.h"

#include "flow/messages.h"
#include "rules/abilities/action_abilities.h"
#include "rules/rule_calculator.h"
#include "rules/util.h"
#include "rules_fixture.h"
#include "text/game_log.h"
#include "tiny_strings.h"

namespace zelk::testing {
namespace {

using Outcome = CardRollOutcome;
constexpr CharacterId Tobrin = CharacterId::TobrinOstrevan;

// Tests that lock one card go through the helper below and the fixture's own table. Tests that
// loop over cases build a fresh RulesTable for each case, so no roll, cost or draw index leaks
// from one case into the next.
class LockTest : public RulesTest {
protected:
    // Deals the table itself, so card changes with SetCard must come before the call and table
    // changes with StateOf after it. Values written straight into game() before the call survive
    // the deal; the tests on kept rolls and on an earlier lock depend on that.
    Outcome LockWithSeed(int seed, const ActionCard& card, bool ignoreFate = false) {
        SetAction(Tobrin, card);
        Deal();
        // The dice are drawn inside LockActionCard, so the seed has to be in place before that
        // call.
        game().Seed = seed;
        return PlayerActionHelper::LockActionCard(Tobrin, card.Id, ignoreFate);
    }
};

// Seed 5 would show +1 and +1 and bring the cost to 2 + 2 = 4. With ignoreFate set no die is drawn
// and the cost is 0, yet the card is still recorded as the locked one.
TEST_F(LockTest, FateCardPlayedWithoutFateDrawsNothing) {
    // Two fate dice; the card is played for free.
    EXPECT_EQ(LockWithSeed(5, AttackCard(0, 2, 2, 2, 0, 2, 0), true), Outcome::Good);
    EXPECT_EQ(game().RndIdx, 0);
    EXPECT_TRUE(game().LockedActionCardFateRoll.empty());
    EXPECT_EQ(game().LockedActionCardFateRollSum, 0);
    EXPECT_EQ(game().LockedActionCardTotalFateCost, 0);
    EXPECT_TRUE(cues.All<cue::ShowDiceRoll>().empty());
    EXPECT_EQ(game().LockedActionCardDeckId, Tobrin);
    EXPECT_EQ(game().LockedActionCardId, 0);
}

TEST_F(LockTest, CardWithoutDicePaysItsFateAsTheTableChangesIt) {
    SetCard(ObstacleCard(11, std::make_shared<ModifyActionCost>(ActionType::Attack, 1)));
    EXPECT_EQ(LockWithSeed(5, AttackCard(0, 2, 0, 2, 0, 2, 0)), Outcome::Good);
    EXPECT_EQ(game().RndIdx, 0);
    // Printed fate 2 plus 1 from the obstacle makes 3. The obstacle that changed the cost is also
    // shown to the players, once.
    EXPECT_EQ(game().LockedActionCardTotalFateCost, 3);
    auto details = cues.All<cue::ShowDetailCard>();
    ASSERT_EQ(details.size(), 1U);
    EXPECT_EQ(details[0].Card.CardId, 11);
}

TEST_F(LockTest, CostUpToTheAvailableFateIsPayable) {
    struct Case {
        int Fps;
        Outcome Expected;
        int CostAfter;
    };
    // Five fate available; a debt leaves the cost of the earlier lock in place.
    for (Case c : {Case{5, Outcome::Good, 5}, Case{6, Outcome::FateDebt, 7}}) {
        SCOPED_TRACE(c.Fps);
        // LockActionCard takes no game, and its results are read from t below, so t must be
        // constructed before the call.
        RulesTable t;
        t.SetAction(Tobrin, AttackCard(0, c.Fps, 0, 2, 0, 2, 0));
        t.Deal();
        // A leftover of 7 differs from both costs tried here, so an untouched value can be told
        // from a newly written 5 or 6.
        t.game().LockedActionCardTotalFateCost = 7;
        EXPECT_EQ(PlayerActionHelper::LockActionCard(Tobrin, 0, false), c.Expected);
        EXPECT_EQ(t.game().LockedActionCardTotalFateCost, c.CostAfter);
    }
}

TEST_F(LockTest, CostThatDependsOnTheRangeRoll) {
    // Range 3 and one range die; one more fate when the range comes to 4.
    struct Case {
        int Seed;
        int Die;
        int Cost;
    };
    // The rule looks at range plus die: seed 5 gives 3 + 1 = 4 and costs 2 + 1 = 3, while seeds 0
    // and 2 give 3 and 2 and stay at the printed 2.
    for (Case c : {Case{5, 1, 3}, Case{0, 0, 2}, Case{2, -1, 2}}) {
        SCOPED_TRACE(c.Seed);
        RulesTable t;
        t.SetAction(Tobrin, AttackCard(0, 2, 0, 2, 0, 3, 1, std::make_shared<ModifyCostOnRoll>(1, 4, 4)));
        t.Deal();
        t.game().Seed = c.Seed;
        EXPECT_EQ(PlayerActionHelper::LockActionCard(Tobrin, 0, false), Outcome::Good);
        EXPECT_EQ(t.game().RndIdx, 1);
        EXPECT_EQ(t.game().LockedActionCardRangeRoll, std::vector<int>{c.Die});
        EXPECT_EQ(t.game().LockedActionCardRangeRollSum, c.Die);
        EXPECT_EQ(t.game().LockedActionCardTotalFateCost, c.Cost);

        // A re-roll does not apply the card's own cost rule: the cost is the printed 2 again.
        EXPECT_EQ(PlayerActionHelper::ModifyActionRoll(DiceRollType::Range, {1}), Outcome::Good);
        // ModifyActionRoll takes the faces it is given and replaces the kept ones; it draws
        // nothing, so the draw index stays at 1. With seed 5 the face is +1 before and after, and
        // still the cost falls from 3 to 2.
        EXPECT_EQ(t.game().LockedActionCardRangeRoll, std::vector<int>{1});
        EXPECT_EQ(t.game().LockedActionCardRangeRollSum, 1);
        EXPECT_EQ(t.game().LockedActionCardTotalFateCost, 2);
        EXPECT_EQ(t.game().RndIdx, 1);
    }
}

TEST_F(LockTest, DeclinedReRollStillReworksCostAndTargets) {
    // Range 1 with one range die, seed 0: the die shows 0, reach 1.
    EXPECT_EQ(LockWithSeed(0, AttackCard(0, 2, 0, 2, 0, 1, 1)), Outcome::Good);
    // The lock has already returned Good. Taking these two cards out afterwards changes the answer
    // to NoTargets only because the targets are worked out again, even though an empty list leaves
    // the die at 0.
    StateOf(0).Inactive = true;
    StateOf(6).Inactive = true;
    EXPECT_EQ(PlayerActionHelper::ModifyActionRoll(DiceRollType::Range, {}), Outcome::NoTargets);
    EXPECT_EQ(game().LockedActionCardRangeRoll, std::vector<int>{0});
    EXPECT_FALSE(RuleCalculator::HasValidTargets());

    game().AvailableFate = 1; // the cost is written even when it cannot be paid
    game().LockedActionCardTotalFateCost = 0;
    // Both cards are still inactive here, so a debt is reported ahead of missing targets. A plain
    // lock differs: on a debt it leaves the old cost alone.
    EXPECT_EQ(PlayerActionHelper::ModifyActionRoll(DiceRollType::Range, {}), Outcome::FateDebt);
    EXPECT_EQ(game().LockedActionCardTotalFateCost, 2);
}

TEST_F(LockTest, DiceReplacedByATableCardShowTwiceAndLogOnce) {
    TinyStrings strings;
    SetCard(ObstacleCard(11, std::make_shared<ReplaceDice>(ActionType::Attack, DiceRollType::Range, -1,
                                                           DieSide::Minus, DieSide::Plus, false)));
    // Seed 2: the range die shows -1 and the obstacle turns it to +1: reach 3.
    EXPECT_EQ(LockWithSeed(2, AttackCard(0, 1, 0, 2, 0, 2, 1)), Outcome::Good);
    EXPECT_EQ(game().LockedActionCardRangeRoll, std::vector<int>{1});
    EXPECT_EQ(game().LockedActionCardRangeRollSum, 1);
    // Index 2 is the third column. The drawn -1 would give a reach of 2 - 1 = 1; only the replaced
    // die, 2 + 1 = 3, gets this far.
    EXPECT_EQ(RuleCalculator::UpperRowTargetValidity()[2], TargetValidity::Guaranteed);

    std::vector<std::size_t> kinds = cues.Kinds();
    // The order matters to the players: the dice as drawn, then the card that changes them, then
    // the dice as they count.
    EXPECT_EQ(kinds, (std::vector<std::size_t>{RecordingCues::Index<cue::ShowDiceRoll>(),
                                               RecordingCues::Index<cue::ShowDetailCard>(),
                                               RecordingCues::Index<cue::ShowDiceRoll>()}));
    auto rolls = cues.All<cue::ShowDiceRoll>();
    EXPECT_EQ(rolls[0].Roll, std::vector<int>{-1});
    EXPECT_EQ(rolls[0].RollTotal, -1);
    EXPECT_EQ(rolls[0].BaseValue, 2);
    EXPECT_EQ(rolls[1].Roll, std::vector<int>{1});
    EXPECT_EQ(rolls[1].RollTotal, 1);
    EXPECT_EQ(cues.All<cue::ShowDetailCard>()[0].Card.CardId, 11);

    int diceLines = 0;
    for (const std::string& line : GameLog::Instance().Messages()) {
        if (line.find(" rolls ") == std::string::npos)
            continue;
        ++diceLines;
        // The single dice line in the log carries the replaced faces, not the drawn -1.
        EXPECT_NE(line.find(Util::ConvertRollToString({1})), std::string::npos) << line;
    }
    EXPECT_EQ(diceLines, 1);
}

TEST_F(LockTest, EachKindOfRollDrawsItsDiceIntoItsOwnList) {
    struct Case {
        const char* Name;
        ActionCard Card;
        DiceRollType Type;
        int BaseValue;
        int Dice;
    };
    // AttackCard takes the id, then three pairs of a base value and its dice: fate, hits and
    // range. An ability may follow, and the target dice come from there.
    const Case cases[] = {
        {"fate", AttackCard(0, 1, 3, 2, 0, 0, 0), DiceRollType::Fate, 1, 3},
        {"hits", AttackCard(0, 1, 0, 2, 3, 0, 0), DiceRollType::Hits, 2, 3},
        {"clues", InvestigateCard(0, 1, 0, 1, 3, 0, 0), DiceRollType::Clues, 1, 3},
        {"range", AttackCard(0, 1, 0, 2, 0, 3, 3), DiceRollType::Range, 3, 3},
        {"targets",
         AttackCard(0, 1, 0, 2, 0, 0, 0, std::make_shared<DamageMultipleTargets>(1, TargetType::Foe, 1, 3)),
         DiceRollType::Targets, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RulesTable t;
        t.SetAction(Tobrin, c.Card);
        t.SetCard(CaseCard(1, 3));
        t.Deal();
        t.game().Seed = 7; // +1, +1, +1
        t.game().AvailableFate = 13;
        // The outcome is not checked, because several of these cards have range 0 and only the
        // draws and the lists matter here.
        PlayerActionHelper::LockActionCard(Tobrin, 0, false);
        EXPECT_EQ(t.game().RndIdx, 3);
        const std::vector<int> rolled{1, 1, 1};
        auto kept = [&](DiceRollType type) {
            switch (type) {
            case DiceRollType::Fate: return t.game().LockedActionCardFateRoll;
            case DiceRollType::Range: return t.game().LockedActionCardRangeRoll;
            case DiceRollType::Targets: return t.game().LockedActionCardTargetRoll;
            // Hits and clues share the damage list, which is why the check below accepts a clue
            // roll under Hits.
            default: return t.game().LockedActionCardDamageRoll;
            }
        };
        for (DiceRollType type :
             {DiceRollType::Fate, DiceRollType::Hits, DiceRollType::Range, DiceRollType::Targets})
            EXPECT_EQ(kept(type),
                      (type == c.Type || (type == DiceRollType::Hits && c.Type == DiceRollType::Clues))
                          ? rolled
                          : std::vector<int>{});
        auto shown = t.cues.All<cue::ShowDiceRoll>();
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_EQ(shown[0].BaseValue, c.BaseValue);
        EXPECT_EQ(shown[0].Dice, c.Dice);
        // The total covers the dice only. For the range card the base 3 is reported apart, so the
        // total is 3 and not 6.
        EXPECT_EQ(shown[0].RollTotal, 3);
        if (c.Type == DiceRollType::Fate) { // fate 1 plus three dice of +1
            EXPECT_EQ(t.game().LockedActionCardTotalFateCost, 4);
        }
    }
}

TEST_F(LockTest, ARollOfTheSameTurnAddsToTheKeptRoll) {
    // Only the fate roll is emptied by a lock; the start of a turn empties the others.
    game().LockedActionCardDamageRoll = {-1};
    game().LockedActionCardDamageRollSum = -1;
    game().LockedActionCardFateRoll = {1};
    EXPECT_EQ(LockWithSeed(7, AttackCard(0, 1, 0, 2, 2, 0, 0)), Outcome::Good);
    // The two new dice go behind the kept -1, and the sum follows: -1 + 1 + 1 = 1. The fate list
    // is emptied although this card has no fate dice.
    EXPECT_EQ(game().LockedActionCardDamageRoll, (std::vector<int>{-1, 1, 1}));
    EXPECT_EQ(game().LockedActionCardDamageRollSum, 1);
    EXPECT_TRUE(game().LockedActionCardFateRoll.empty());
}

TEST_F(LockTest, LockOverAnotherLockedCardIsLoggedAndCarriedOut) {
    game().LockedActionCardDeckId = Tobrin;
    game().LockedActionCardId = 1;
    EXPECT_EQ(LockWithSeed(0, AttackCard(0, 1, 0, 2, 0, 2, 0)), Outcome::Good);
    EXPECT_TRUE(log.Has("Action card TobrinOstrevan 1 already locked when playing TobrinOstrevan 0"));
    EXPECT_EQ(game().LockedActionCardId, 0);

    // Without clearing, the warning from the first lock would still be found by the loop below.
    log.Lines.clear();
    PlayerActionHelper::LockActionCard(LockHandCard(Tobrin, 0, false)); // the same card again
    for (const std::string& line : log.Lines)
        EXPECT_EQ(line.find("already locked"), std::string::npos) << line;
}

TEST_F(LockTest, RollThatLeavesNothingInReachHasNoTargets) {
    // Range 1, one range die, seed 2: -1, reach 0.
    EXPECT_EQ(LockWithSeed(2, AttackCard(0, 1, 0, 2, 0, 1, 1)), Outcome::NoTargets);
    // The cost is written even though the lock fails for want of targets; only a debt keeps the
    // earlier cost.
    EXPECT_EQ(game().LockedActionCardTotalFateCost, 1);
}

TEST_F(LockTest, DiscardForFateRollsOnlyFateDice) {
    SetAction(Tobrin, AttackCard(0, 1, 2, 2, 0, 2, 0));
    SetAction(Tobrin, AttackCard(1, 1, 0, 2, 3, 2, 0));
    Deal();
    game().Seed = 5; // +1, +1
    PlayerActionHelper::LockDiscardCard(Tobrin, 0);
    EXPECT_EQ(game().RndIdx, 2);
    EXPECT_EQ(game().LockedActionCardFateRoll, (std::vector<int>{1, 1}));
    EXPECT_EQ(game().LockedActionCardFateRollSum, 2);
    auto shown = cues.All<cue::ShowDiceRoll>();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].BaseValue, 1);
    EXPECT_EQ(shown[0].Dice, 2);

    // The fate roll of the first discard must be emptied here, or its +2 would still stand for a
    // card that rolled no fate.
    PlayerActionHelper::LockDiscardCard(Tobrin, 1); // hit dice only: nothing is drawn
    EXPECT_EQ(game().RndIdx, 2);
    EXPECT_EQ(game().LockedActionCardId, 1);
    EXPECT_TRUE(game().LockedActionCardFateRoll.empty());
    EXPECT_EQ(game().LockedActionCardFateRollSum, 0);
}

TEST_F(LockTest, AccidentalShowdownNamesTheActiveDeck) {
    TinyStrings strings;
    Deck(Tobrin).StringKey = "TO";
    Deck(CharacterId::JoralAndOrsolva).StringKey = "JO";
    // The deck's number selects the verb: 2 gives "are", while Tobrin's deck gives "is".
    Deck(CharacterId::JoralAndOrsolva).Number = 2;
    Seat({Tobrin, CharacterId::JoralAndOrsolva});
    Deal();
    EXPECT_EQ(PlayerActionHelper::GetAccidentalShowdownMessage(), "Tobrin is out of fate");
    // The message takes no argument and follows the active seat, so moving the turn to seat 1 is
    // enough to change the name.
    StartTurn(1);
    EXPECT_EQ(PlayerActionHelper::GetAccidentalShowdownMessage(), "Joral and Orsolva are out of fate");
}

} // namespace
} // namespace zelk::testing
