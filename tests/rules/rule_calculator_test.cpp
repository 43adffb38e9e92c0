/*
 * Exercises the target rating of action cards on a small dealt table, from reach and marker rules
 * down to the prompt that shows the result. Tests change the content, deal it, adjust the game
 * record and then ask for a rating, in that order, because dealing hands the content over to the
 * installed tables. Rate takes what RateTable returns as the reference and holds the single-slot
 * check and the stored results of CalculateValidTargets against it.
 */
#include "rules/rule_calculator.h"

#include "rules/abilities/action_abilities.h"
#include "rules/target_pick.h"
#include "rules_fixture.h"

#include <functional>

namespace zelk::testing {
namespace {

using Step = std::function<void(RulesTable&)>;

std::string RowText(const TargetRatings& ratings, int row) {
    std::string text;
    for (int slot = 0; slot < 6; ++slot) {
        switch (ratings.At(row, slot)) {
        case TargetValidity::Invalid: text += 'I'; break;
        case TargetValidity::Guaranteed: text += 'G'; break;
        case TargetValidity::Provisional: text += 'P'; break;
        }
    }
    return text;
}

// Rates Tobrin's card 0 and checks the three ways of rating agree.
class Rated : public RulesTable {
public:
    // Writes the lock straight into the game record, without playing a card or rolling. The sums
    // are totals of rolled dice, not the final reach or hits: a card of range 2 locked with -1
    // reaches 1.
    void Lock(int rangeRollSum, int damageRollSum = 0) {
        game().LockedActionCardDeckId = CharacterId::TobrinOstrevan;
        game().LockedActionCardId = 0;
        game().LockedActionCardRangeRollSum = rangeRollSum;
        game().LockedActionCardDamageRollSum = damageRollSum;
    }
    // The rating of Tobrin's card 0, after checking that every single-slot rating agrees with it.
    TargetRatings Rate() {
        TargetRatings ratings = RuleCalculator::RateTable(game(), CharacterId::TobrinOstrevan, 0);
        for (int row = 0; row < 2; ++row)
            for (int slot = 0; slot < 6; ++slot)
                EXPECT_EQ(RuleCalculator::CheckValidTarget(game(), CharacterId::TobrinOstrevan, 0,
                                                           static_cast<TargetRow>(row), slot),
                          ratings.At(row, slot))
                    << "row " << row << " slot " << slot;
        // The result goes into storage that the static accessors read, so this call has to come
        // before the comparisons below; otherwise they would see the rating of an earlier call.
        RuleCalculator::CalculateValidTargets(game(), CharacterId::TobrinOstrevan, 0);
        for (int slot = 0; slot < 6; ++slot) {
            EXPECT_EQ(RuleCalculator::UpperRowTargetValidity()[slot], ratings.At(0, slot));
            EXPECT_EQ(RuleCalculator::TargetValidityForRow(TargetRow::Lower)[slot], ratings.At(1, slot));
        }
        EXPECT_EQ(RuleCalculator::HasValidTargets(), ratings.HasValidTargets);
        return ratings;
    }
};

class RatedTest : public ::testing::Test, public Rated {};

// The reach of a card, row 0 (all foes); the obstacle that carries a marker lies at row 1 slot 5.
struct ReachCase {
    const char* Name;
    ActionCard Card;
    Step Before; // content changes, before the deal
    Step After;  // record changes, after the deal
    const char* UpperRow;
};

TEST(RuleCalculatorTest, ReachOfACardOverTheSixSlots) {
    auto limiter = [](ActionType type, int range) {
        return [=](RulesTable& t) {
            t.SetCard(ObstacleCard(11, std::make_shared<ActionRangeLimiter>(type, range)));
        };
    };
    // The two matching marker cases use a card of range 3. Minimum 2 with -1 leaves reach 2, and
    // minimum 4 with +2 gives reach 5, so the minimum is not held against the card's own range;
    // both results fit a comparison with the target's distance, slot + 1.
    auto rangeMarker = [](ActionType type, int minRange, int adjustment) {
        return [=](RulesTable& t) {
            t.SetCard(ObstacleCard(11, std::make_shared<ModifyRange>(type, minRange, adjustment)));
        };
    };
    // The cast is valid only because the loop below passes a Rated object; with a plain RulesTable
    // it would be undefined behaviour.
    auto lockWith = [](int rangeRoll) {
        return [=](RulesTable& t) { static_cast<Rated&>(t).Lock(rangeRoll); };
    };
    // Turn 2 belongs to Caedmar, yet the card rated is still Tobrin's. With the talent ready its
    // range 2 becomes reach 4; with it spent the reach stays 2.
    auto caedmar = [](bool ready) {
        return [=](RulesTable& t) {
            t.CharacterOf(CharacterId::CaedmarDunmoral).TalentReady = ready;
            t.StartTurn(2);
        };
    };
    Step none = [](RulesTable&) {};
    // The last two card arguments are the range and the number of range dice. Slot n lies at
    // distance n + 1, and one die adds -1, 0 or +1: range 2 then reaches 1 to 3, so slot 0 is
    // certain, slots 1 and 2 are possible and slot 3 is out. Range 0 has no limit until a matching
    // limiter sets one.
    const ReachCase cases[] = {
        {"one range die, not rolled", AttackCard(0, 1, 0, 2, 0, 2, 1), none, none, "GPPIII"},
        {"one range die rolled -1", AttackCard(0, 1, 0, 2, 0, 2, 1), none, lockWith(-1), "GIIIII"},
        {"one range die rolled +1", AttackCard(0, 1, 0, 2, 0, 2, 1), none, lockWith(1), "GGGIII"},
        {"no range dice, locked", AttackCard(0, 1, 0, 2, 0, 2, 0), none, lockWith(0), "GGIIII"},
        {"range 0 has no limit", AttackCard(0, 1, 0, 2, 0, 0, 0), none, none, "GGGGGG"},
        {"range 0 under a limiter of its group", AttackCard(0, 1, 0, 2, 0, 0, 0),
         limiter(ActionType::AttackOrInvestigate, 1), none, "GIIIII"},
        {"a limiter shortens a longer reach", AttackCard(0, 1, 0, 2, 0, 4, 0), limiter(ActionType::Attack, 2),
         none, "GGIIII"},
        {"a limiter of another group", AttackCard(0, 1, 0, 2, 0, 4, 0),
         limiter(ActionType::OvercomeOrTakeAdvantage, 1), none, "GGGGII"},
        {"range talent ready", AttackCard(0, 1, 0, 2, 0, 2, 0), none, caedmar(true), "GGGGII"},
        {"range talent spent", AttackCard(0, 1, 0, 2, 0, 2, 0), none, caedmar(false), "GGIIII"},
        {"range marker from range 2", AttackCard(0, 1, 0, 2, 0, 3, 0), rangeMarker(ActionType::Attack, 2, -1),
         none, "GGIIII"},
        {"range marker for any type", AttackCard(0, 1, 0, 2, 0, 3, 0), rangeMarker(ActionType::Any, 4, 2),
         none, "GGGGGI"},
        {"range marker of another type", AttackCard(0, 1, 0, 2, 0, 3, 0),
         rangeMarker(ActionType::Investigate, 2, -1), none, "GGGIII"},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Rated t;
        t.SetAction(CharacterId::TobrinOstrevan, c.Card);
        // Before edits the content that Deal moves out of the fixture, so running it later would
        // reach through an empty pointer. After works on the dealt game.
        c.Before(t);
        t.Deal();
        c.After(t);
        EXPECT_EQ(RowText(t.Rate(), 0), c.UpperRow);
    }
}

// One target (card 0, upper row slot 0) against the other tests; the card is Tobrin's unless the
// case starts another turn.
struct TargetCase {
    const char* Name;
    ActionCard Card;
    Step Before;
    Step After;
    TargetValidity Expected;
};

TEST(RuleCalculatorTest, TestsOfOneTarget) {
    Step none = [](RulesTable&) {};
    auto idrelle = [](RulesTable& t) { t.StartTurn(1); };
    // The marker sits on card 11 in the lower row while the target is card 0, so these cases show
    // the rule acting beyond the card that carries it.
    auto onObstacle = [](const std::shared_ptr<const TargetSpecial>& marker) {
        return [=](RulesTable& t) { t.SetCard(ObstacleCard(11, marker)); };
    };
    AttackCard attack(0, 1, 0, 2, 0, 0, 0);
    AttackCard oneDie(0, 1, 0, 2, 1, 0, 0);
    // Hits are the fourth card argument and damage dice the fifth. Against a threshold of 3, a
    // locked roll of 1 gives 2 + 1 = 3 and passes, and a roll of 0 gives 2 and fails. The cap of 3
    // bars the target at 3 damage but not at 2, and does not apply in the showdown.
    const TargetCase cases[] = {
        {"a plain foe", attack, none, none, TargetValidity::Guaranteed},
        {"face down", attack, none, [](RulesTable& t) { t.StateOf(0).Inactive = true; },
         TargetValidity::Invalid},
        {"an investigation on a foe", InvestigateCard(0, 1, 0, 2, 0, 0, 0), none, none,
         TargetValidity::Invalid},
        {"protagonist while he is dead", attack, onObstacle(std::make_shared<TobrinIsDead>()), none,
         TargetValidity::Invalid},
        {"another character while he is dead", attack, onObstacle(std::make_shared<TobrinIsDead>()), idrelle,
         TargetValidity::Guaranteed},
        {"protagonist's attack while he is captured", attack, onObstacle(std::make_shared<TobrinCaptured>()),
         none, TargetValidity::Invalid},
        {"protagonist on a card immune to him", attack, [](RulesTable& t) { t.Give<ImmuneToTobrin>(0); },
         none, TargetValidity::Invalid},
        {"another character on that card", attack, [](RulesTable& t) { t.Give<ImmuneToTobrin>(0); }, idrelle,
         TargetValidity::Guaranteed},
        {"blocked while a case is on the table", attack,
         [](RulesTable& t) {
             t.Give<BlockedByAllTypeCard>(0, TargetType::Case);
             t.SetCard(CaseCard(6, 3));
         },
         none, TargetValidity::Invalid},
        {"not blocked without a case", attack,
         [](RulesTable& t) { t.Give<BlockedByAllTypeCard>(0, TargetType::Case); }, none,
         TargetValidity::Guaranteed},
        // A threshold of 3 against 2 hits: with one die at best 3 and at worst 1.
        {"threshold within the dice", oneDie,
         [](RulesTable& t) { t.Give<MinThreshold>(0, ActionType::Attack, 3); }, none,
         TargetValidity::Provisional},
        {"threshold out of reach without dice", attack,
         [](RulesTable& t) { t.Give<MinThreshold>(0, ActionType::Attack, 3); }, none,
         TargetValidity::Invalid},
        {"threshold met by the locked roll", oneDie,
         [](RulesTable& t) { t.Give<MinThreshold>(0, ActionType::Attack, 3); },
         [](RulesTable& t) { static_cast<Rated&>(t).Lock(0, 1); }, TargetValidity::Guaranteed},
        {"threshold missed by the locked roll", oneDie,
         [](RulesTable& t) { t.Give<MinThreshold>(0, ActionType::Attack, 3); },
         [](RulesTable& t) { static_cast<Rated&>(t).Lock(0, 0); }, TargetValidity::Invalid},
        {"threshold of another type", attack,
         [](RulesTable& t) { t.Give<MinThreshold>(0, ActionType::Investigate, 3); }, none,
         TargetValidity::Guaranteed},
        {"shared-out hits ignore the threshold",
         AttackCard(0, 1, 0, 2, 0, 0, 0, std::make_shared<DivideHitsAmongTargets>(TargetType::Foe, 2)),
         [](RulesTable& t) { t.Give<MinThreshold>(0, ActionType::Attack, 3); }, none,
         TargetValidity::Guaranteed},
        {"hit cap reached", attack, [](RulesTable& t) { t.Give<MaxHitsBeforeShowdown>(0, 3); },
         [](RulesTable& t) { t.StateOf(0).Damage = 3; }, TargetValidity::Invalid},
        {"hit cap not reached", attack, [](RulesTable& t) { t.Give<MaxHitsBeforeShowdown>(0, 3); },
         [](RulesTable& t) { t.StateOf(0).Damage = 2; }, TargetValidity::Guaranteed},
        {"hit cap in the showdown", attack, [](RulesTable& t) { t.Give<MaxHitsBeforeShowdown>(0, 3); },
         [](RulesTable& t) {
             t.StateOf(0).Damage = 3;
             t.game().InShowdown = true;
         },
         TargetValidity::Guaranteed},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Rated t;
        t.SetAction(CharacterId::TobrinOstrevan, c.Card);
        // Both decks get the card because a case may hand the turn to Idrelle; the actor is read
        // only after the steps have run.
        t.SetAction(CharacterId::IdrelleVantosk, c.Card);
        c.Before(t);
        t.Deal();
        c.After(t);
        CharacterId actor = t.game().ActiveCharacterId();
        EXPECT_EQ(RuleCalculator::CheckValidTargetCard(t.game(), actor, 0, 0), c.Expected);
        EXPECT_EQ(RuleCalculator::RateTable(t.game(), actor, 0).At(0, 0), c.Expected);
    }
}

TEST_F(RatedTest, NoValidTargetOnlyWhenEverySlotIsInvalid) {
    SetCard(ObstacleCard(11, std::make_shared<TobrinIsDead>()));
    Deal();
    EXPECT_FALSE(Rate().HasValidTargets);
    EXPECT_FALSE(RuleCalculator::HasValidTargets());

    StartTurn(1); // Idrelle: one foe in reach is enough
    // Tobrin's card is rated again, now in Idrelle's turn and with her hand empty. It finds
    // targets, so the bar follows the character whose turn it is and not the deck of the card.
    game().Players[0].Characters[1].Hand.clear();
    TargetRatings ratings = Rate();
    EXPECT_TRUE(ratings.HasValidTargets);
}

TEST_F(RatedTest, EmptySlotsAndUnknownCardsAreInvalid) {
    Deal({0, 1}, {});
    TargetRatings ratings = Rate();
    EXPECT_EQ(RowText(ratings, 0), "GGIIII"); // range 2: slots 0 and 1 hold cards
    EXPECT_EQ(RowText(ratings, 1), "IIIIII");
    // Slot 6 is one past the row, card 99 is not in the deck and Undefined names no character;
    // each has to yield an invalid result and not an out-of-range access.
    EXPECT_EQ(RuleCalculator::CheckValidTarget(game(), CharacterId::TobrinOstrevan, 0, TargetRow::Upper, 6),
              TargetValidity::Invalid);
    EXPECT_EQ(RuleCalculator::CheckValidTarget(game(), CharacterId::TobrinOstrevan, 99, TargetRow::Upper, 0),
              TargetValidity::Invalid);
    EXPECT_FALSE(RuleCalculator::RateTable(game(), CharacterId::Undefined, 0).HasValidTargets);
}

TEST_F(RatedTest, TargetsOfTheLockedCard) {
    SetAction(CharacterId::TobrinOstrevan, AttackCard(0, 1, 0, 2, 0, 2, 1));
    Deal();
    EXPECT_TRUE(RuleCalculator::ValidTargetIdsForLockedCard(game()).empty());
    EXPECT_FALSE(RuleCalculator::IsValidTargetForLockedCard(game(), 0));

    Lock(-1); // reach 1: the first slot of each row
    // Results are card ids, not slots: reach 2 - 1 = 1 leaves card 0 above and card 6 below. Card
    // 1 is at distance 2, and card 42 is not on the table.
    EXPECT_EQ(RuleCalculator::ValidTargetIdsForLockedCard(game()), (std::vector<int>{0, 6}));
    EXPECT_TRUE(RuleCalculator::IsValidTargetForLockedCard(game(), 6));
    EXPECT_FALSE(RuleCalculator::IsValidTargetForLockedCard(game(), 1));
    EXPECT_FALSE(RuleCalculator::IsValidTargetForLockedCard(game(), 42));
}

TEST_F(RatedTest, StandardPickCuesThePromptWithTheRating) {
    SetAction(CharacterId::TobrinOstrevan, AttackCard(0, 1, 0, 2, 0, 2, 1));
    Deal();
    StandardTargetPick picker;
    // Deal has moved the content into the installed tables, so the card is read from there; Deck
    // can no longer supply it.
    const ActionCard& card = StaticData::Get().CharacterDecks[0].Cards[0];
    ActionSpecial plain;
    plain.SelectTarget(picker, 0, CharacterId::TobrinOstrevan, card.Id, true);
    auto prompts = cues.All<cue::SelectActionCardTarget>();
    ASSERT_EQ(prompts.size(), 1U);
    EXPECT_EQ(prompts[0].DeckId, CharacterId::TobrinOstrevan);
    EXPECT_TRUE(prompts[0].IgnoreFate);
    // Slots is one flat list, upper row first, so 6 + 3 is lower slot 3. Its distance 4 lies
    // beyond the best reach of 3, while slot 1 at distance 2 depends on the die.
    EXPECT_EQ(prompts[0].Slots, Rate().Slots);
    EXPECT_EQ(prompts[0].Slots[1], TargetValidity::Provisional);
    EXPECT_EQ(prompts[0].Slots[6 + 3], TargetValidity::Invalid);
}

// Comparing addresses proves that the accessors hand out the same stored row and not an equal
// copy. Values that name no row, such as -1 and Undefined, select the lower one.
TEST(RuleCalculatorRows, AnyRowOtherThanZeroIsTheLowerRow) {
    EXPECT_EQ(&RuleCalculator::TargetValidityForRow(0), &RuleCalculator::UpperRowTargetValidity());
    EXPECT_EQ(&RuleCalculator::TargetValidityForRow(1), &RuleCalculator::LowerRowTargetValidity());
    EXPECT_EQ(&RuleCalculator::TargetValidityForRow(-1), &RuleCalculator::LowerRowTargetValidity());
    EXPECT_EQ(&RuleCalculator::TargetValidityForRow(TargetRow::Undefined),
              &RuleCalculator::LowerRowTargetValidity());
}

} // namespace
} // namespace zelk::testing
