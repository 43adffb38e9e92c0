/*
 * Checks action cards, target cards, showdown options, draw piles and the static tables through
 * small cases, without playing a game. The card tests build their cards in place. The draw-pile
 * and id-lookup tests hold a ScopedContent while they run, and the remaining table tests work on
 * their own copy from MakeTestContent, one of them installing it and putting the earlier tables
 * back. Most tests are tables of rows, and the row's name or input goes into the failure message.
 */
#include "model/markers.h"
#include "model/records.h"
#include "model/static_data.h"

#include "base/text_format.h"
#include "model/game_state.h"
#include "test_content.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

// Stands in for the rule layer's abilities that the records must recognise.
class RollsTargets final : public ActionSpecial {
public:
    bool RollsNumberOfTargets() const override { return true; }
    // Differs from the 4 printed on the attack card in CurrentDamageAsksTheAbility, so the 2 read
    // there shows that the ability was asked.
    int BaseDamage(const GameState&, int) const override { return 2; }
};

// Overrides nothing, so it shows what an ability inherits from ActionSpecial: no target dice, the
// card's own damage, and a target pick that goes to the picker.
class PlainAbility final : public ActionSpecial {};

// A card can carry several kinds of dice, but DiceRollType names a single one. The fate row has
// one fate die, two hit dice and one range die and must answer Fate. Without fate dice, the same
// two dice read as Hits on an attack and as Clues on an investigation.
TEST(ActionCards, DiceRollsAndRollTypes) {
    auto rolls = std::make_shared<RollsTargets>();
    struct Case {
        const char* name;
        ActionCard card;
        bool requiresDice;
        DiceRollType rollType;
    } cases[] = {
        {"no dice, no ability", AttackCard(0, 2, 0, 3, 0, 2, 0), false, DiceRollType::None},
        {"no dice, plain ability", AttackCard(0, 2, 0, 3, 0, 2, 0, std::make_shared<PlainAbility>()), false,
         DiceRollType::None},
        {"ability rolls the targets", AttackCard(0, 2, 0, 3, 0, 0, 0, rolls), true, DiceRollType::Targets},
        {"fate dice win over the others", AttackCard(0, 2, 1, 3, 2, 2, 1), true, DiceRollType::Fate},
        {"attack hit dice", AttackCard(0, 2, 0, 3, 2, 2, 0), true, DiceRollType::Hits},
        {"investigate clue dice", InvestigateCard(0, 2, 0, 3, 2, 2, 0), true, DiceRollType::Clues},
        {"range dice", OvercomeCard(0, 2, 0, 2, 1), true, DiceRollType::Range},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.card.RequiresDiceRolls(), c.requiresDice) << c.name;
        EXPECT_EQ(c.card.DiceRollType(), c.rollType) << c.name;
    }
}

TEST(ActionCards, TypeMatchingCoversGroupsAndNeverNone) {
    ActionCard cards[] = {AttackCard(0, 1, 0, 1, 0, 1, 0), InvestigateCard(1, 1, 0, 1, 0, 1, 0),
                          OvercomeCard(2, 1, 0, 1, 0), TakeAdvantageCard(3, 1, 0, 1, 0)};
    for (const ActionCard& card : cards) {
        EXPECT_TRUE(card.MatchesActionType(ActionType::Any));
        EXPECT_FALSE(card.MatchesActionType(ActionType::None));
        EXPECT_TRUE(card.MatchesActionType(card.Type));
        // The four cards split evenly between the two groups, so one flag serves both checks: a
        // card in the first group must be refused by the second, and the other way round.
        bool attackGroup = card.Type == ActionType::Attack || card.Type == ActionType::Investigate;
        EXPECT_EQ(card.MatchesActionType(ActionType::AttackOrInvestigate), attackGroup);
        EXPECT_EQ(card.MatchesActionType(ActionType::OvercomeOrTakeAdvantage), !attackGroup);
    }
    // Sharing a group is not enough for a match. Attack and Investigate are both in
    // AttackOrInvestigate, Overcome and TakeAdvantage in the other group, yet neither member
    // stands in for its partner.
    EXPECT_FALSE(cards[0].MatchesActionType(ActionType::Investigate));
    EXPECT_FALSE(ActionMatches(ActionType::Overcome, ActionType::TakeAdvantage));
}

TEST(ActionCards, TheStandardTargetPickGoesToThePicker) {
    // Records the call as text, so that one string comparison covers the order and the values of
    // all four arguments.
    struct Picker final : ActionTargetPicker {
        void PickActionCardTarget(int playerIdx, CharacterId deckId, int cardId,
                                  bool ignoreFateCost) override {
            // Format writes the character by its name and the flag as a word, which gives "2
            // Grumbold 7 true".
            Picked = Format("{0} {1} {2} {3}", playerIdx, deckId, cardId, ignoreFateCost);
        }
        std::string Picked;
    } picker;
    PlainAbility().SelectTarget(picker, 2, CharacterId::Grumbold, 7, true);
    EXPECT_EQ(picker.Picked, "2 Grumbold 7 true");
}

TEST(ActionCards, CurrentDamageAsksTheAbility) {
    GameState game;
    // An overcome card without an ability does no damage. The two attacks below print 4: the plain
    // ability lets the 4 through, the other one replaces it with its own 2.
    EXPECT_EQ(OvercomeCard(0, 1, 0, 1, 0).CurrentDamage(game), 0);
    EXPECT_EQ(AttackCard(0, 1, 0, 4, 0, 1, 0, std::make_shared<PlainAbility>()).CurrentDamage(game), 4);
    EXPECT_EQ(AttackCard(0, 1, 0, 4, 0, 1, 0, std::make_shared<RollsTargets>()).CurrentDamage(game), 2);
}

TEST(TargetCards, TypeMatching) {
    TargetCard cards[] = {AdvantageCard(0), CaseCard(1, 3), FoeCard(2, 4), ObstacleCard(3)};
    // Shares its index with the cards above: works[i] is the one action here that fits cards[i],
    // so a == i is the sole match in the inner loop. Reordering one array means reordering the
    // other.
    ActionType works[] = {ActionType::TakeAdvantage, ActionType::Investigate, ActionType::Attack,
                          ActionType::Overcome};
    for (int i = 0; i < 4; ++i) {
        const TargetCard& card = cards[i];
        EXPECT_TRUE(card.MatchesTargetType(TargetType::Any));
        bool caseOrFoe = card.Type == TargetType::Case || card.Type == TargetType::Foe;
        EXPECT_EQ(card.MatchesTargetType(TargetType::CaseOrFoe), caseOrFoe);
        EXPECT_EQ(card.MatchesTargetType(TargetType::AdvantageOrObstacle), !caseOrFoe);
        EXPECT_FALSE(card.MatchesTargetType(static_cast<TargetType>(4)));
        for (int a = 0; a < 4; ++a) {
            // Built through the ActionCard constructor rather than a helper such as AttackCard,
            // because the type has to come from the array.
            ActionCard action(0, works[a], 1, 0, 1, 0, nullptr, SpecialSlot::None);
            EXPECT_EQ(card.ActionTypeMatches(action), a == i) << i << " " << a;
        }
    }
    EXPECT_EQ(CaseCard(1, 3).Value, 3);
    // An obstacle is built without a value and reads 0, while a case card takes its value from the
    // second argument.
    EXPECT_EQ(ObstacleCard(3).Value, 0);
    EXPECT_TRUE(ObstacleCard(3).ShowUntilText);
    EXPECT_TRUE(FoeCard(2, 4, nullptr, true).MarkSpecial);
}

// Healing needs damage strictly between 0 and the card's value. For a value of 5, damage 0 leaves
// nothing to heal, and 5 or 6 has already reached the value, so 1 to 4 remain.
TEST(TargetCards, HealingNeedsDamageShortOfTheValue) {
    FoeCard foe(0, 5);
    for (int damage : {0, 5, 6})
        EXPECT_FALSE(foe.CanBeHealedByEffect(damage)) << damage;
    for (int damage = 1; damage <= 4; ++damage)
        EXPECT_TRUE(foe.CanBeHealedByEffect(damage)) << damage;
}

// The first number of an option is its fate cost; the other two add up to the damage. With 2 fate
// the first list offers 0+6 and 1+5, so the best is 6; from 3 fate on, 2+5 makes 7.
TEST(Showdowns, BestAffordableRoll) {
    std::vector<ShowdownOption> options = {{0, 0, 6}, {1, 1, 5}, {3, 2, 5}};
    // Its free option is worth 0, so the result stays 0 until the 3 fate for the other one are
    // there, and is then 2+6 = 8.
    std::vector<ShowdownOption> costly = {{0, 0, 0}, {3, 2, 6}};
    struct Case {
        const std::vector<ShowdownOption>* options;
        int fate;
        int best;
    } cases[] = {{&options, 0, 6}, {&options, 1, 6}, {&options, 2, 6}, {&options, 3, 7}, {&options, 13, 7},
                 {&costly, 0, 0},  {&costly, 2, 0},  {&costly, 3, 8},  {&costly, 10, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(Showdown::CalcMaxDamage(*c.options, c.fate), c.best) << c.fate;
    // With no options at all the result is 0, however much fate there is.
    EXPECT_EQ(Showdown::CalcMaxDamage({}, 13), 0);
    EXPECT_EQ(ShowdownOption(3, 2, 5).ToString(), "3 Fate = 2 [5]");
}

// Fills the pile of a fresh character and returns the card ids in pile order. The deck id is
// checked here, so the tests can compare plain numbers.
std::vector<int> PileOf(CharacterId id, std::vector<int> variants) {
    Character character(id);
    character.SelectedVariants = std::move(variants);
    character.FillDrawPile();
    std::vector<int> pile;
    for (const PlayerCardId& card : character.DrawPile) {
        // This has to be an EXPECT: the ASSERT macros leave the function with a bare return, which
        // does not compile in one that returns a vector.
        EXPECT_EQ(card.DeckId, id);
        pile.push_back(card.CardId);
    }
    return pile;
}

TEST(DrawPiles, VariantSetsReplaceCardsInSelectionOrder) {
    // Stays alive to the end of the test, so the piles below are filled from the same tables.
    testing::ScopedContent content;
    // Set 0 swaps cards 2 and 5 for 10 and 11; set 1 swaps card 2 for 12.
    EXPECT_EQ(PileOf(CharacterId::IdrelleVantosk, {}), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(PileOf(CharacterId::TobrinOstrevan, {}), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The replacements go to the end of the pile, not into the gaps: 2 and 5 drop out, then 10 and
    // 11 follow 9.
    EXPECT_EQ(PileOf(CharacterId::TobrinOstrevan, {0}), (std::vector<int>{0, 1, 3, 4, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(PileOf(CharacterId::TobrinOstrevan, {1}), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 12}));
    // Card 2 is gone when set 1 comes: its card is appended all the same.
    EXPECT_EQ(PileOf(CharacterId::TobrinOstrevan, {0, 1}),
              (std::vector<int>{0, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12}));
    // None of these entries names a set of this deck, whose sets are 0 and 1. They are passed over
    // and the ten basic cards remain.
    EXPECT_EQ(PileOf(CharacterId::TobrinOstrevan, {-1, 2, 7}),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(DrawPiles, FillingAppendsToWhatIsThere) {
    testing::ScopedContent content;
    Character character(CharacterId::IdrelleVantosk);
    // A card from another deck marks what was there before. Filling adds ten cards behind it, so
    // the pile holds eleven and this one is still in front.
    character.DrawPile = {{CharacterId::Azurak, 3}};
    character.FillDrawPile();
    // Must stop the test on failure, because front() on an empty pile is undefined behaviour.
    ASSERT_EQ(character.DrawPile.size(), 11u);
    EXPECT_EQ(character.DrawPile.front(), PlayerCardId(CharacterId::Azurak, 3));
}

// The test after this one breaks the same content in one spot per row, which proves something only
// while the unbroken tables pass here.
TEST(StaticTables, TheTestTablesKeepTheInvariants) {
    EXPECT_EQ(testing::MakeTestContent()->CheckTables(), "");
}

TEST(StaticTables, BrokenLinksAreFound) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing; they receive the
        // tables to break as their argument.
        void (*breakIt)(StaticData&);
        const char* problem;
    } cases[] = {
        {"card id", [](StaticData& d) { d.CharacterDecks[1].Cards[4].Id = 7; }, "card 4 has the id 7"},
        {"variant not listed", [](StaticData& d) { d.CharacterDecks[0].Cards[11].VariantReplacesCardId = 4; },
         "variant card 11 is not listed"},
        {"variant form one way",
         [](StaticData& d) {
             // Changes one end of the link: Azurak's deck now names Ilvaro, but Ilvaro's deck does
             // not list Azurak. The check must therefore compare both ends.
             d.CharacterDecks[ToInt(CharacterId::Azurak)].VariantForCharacter = CharacterId::Ilvaro;
         },
         "does not list it"},
        {"protector outside the book", [](StaticData& d) { d.BookDecks[0].Cards[3].ProtectedBy = {12}; },
         "protected by no card 12"},
        {"showdown id", [](StaticData& d) { d.BookDecks[17].Showdowns[2].Id = 0; },
         "showdown 2 has the id 0"},
        {"missing deck", [](StaticData& d) { d.CharacterDecks.pop_back(); }, "16 character decks"},
    };
    for (const Case& c : cases) {
        // Fresh tables for each row keep one row's damage from producing the message another row
        // looks for.
        auto data = testing::MakeTestContent();
        c.breakIt(*data);
        EXPECT_NE(data->CheckTables().find(c.problem), std::string::npos)
            << c.name << ": " << data->CheckTables();
    }
}

TEST(StaticTables, InstallHandsBackThePreviousTables) {
    auto first = testing::MakeTestContent();
    // Noted before the move, because the pointer itself is given away on the next line. The
    // address later proves that the very same object comes back.
    const StaticData* firstAddress = first.get();
    auto before = StaticData::Install(std::move(first));
    EXPECT_EQ(&StaticData::Get(), firstAddress);
    auto second = testing::MakeTestContent();
    // A changed key tells the second set of tables from the first, which otherwise has the same
    // content.
    second->BookDecks[0].StringKey = "XX";
    auto handedBack = StaticData::Install(std::move(second));
    EXPECT_EQ(handedBack.get(), firstAddress);
    EXPECT_EQ(StaticData::Get().BookDecks[0].StringKey, "XX");
    // Puts back what was installed before, so that tests running later in the same process do not
    // see the "XX" tables.
    StaticData::Install(std::move(before));
}

TEST(StaticTables, LookupsRefuseIdsWithoutASlot) {
    testing::ScopedContent content;
    const StaticData& data = StaticData::Get();
    EXPECT_EQ(data.FindDeck(CharacterId::Undefined), nullptr);
    EXPECT_EQ(data.FindDeck(CharacterId::Count), nullptr);
    EXPECT_EQ(data.FindBook(BookId::Count), nullptr);
    // A reserved book has a slot, so the lookup succeeds and yields a deck without cards. A caller
    // that needs cards must look at Cards as well as at the pointer.
    ASSERT_NE(data.FindBook(BookId::Reserved0), nullptr);
    EXPECT_TRUE(data.FindBook(BookId::Reserved0)->Cards.empty());
    // The deck found carries the id that was asked for, so slot and id agree for this character
    // too.
    EXPECT_EQ(data.FindDeck(CharacterId::WinterLadyLunessa)->Id, CharacterId::WinterLadyLunessa);
}

TEST(StaticTables, MarkersKeepTheirNumbers) {
    // This constructor takes no action type and leaves it at Any. The count of -1 is stored as
    // given; in the dice tests such a marker turns every matching die.
    ReplaceDice anyAction(DiceRollType::Fate, -1, DieSide::Minus, DieSide::Plus, true);
    EXPECT_EQ(anyAction.ActionType, ActionType::Any);
    EXPECT_EQ(anyAction.NumberOfDice, -1);
    ModifyActionCost everybody(ActionType::Attack, 1);
    // Without a character argument the marker holds Undefined, which stands for everybody.
    EXPECT_EQ(everybody.AffectedCharacter, CharacterId::Undefined);
    const TargetSpecial& special = everybody;
    // Cost and value markers are separate types under TargetSpecial, so a search for one by
    // dynamic_cast does not pick up the other.
    EXPECT_EQ(dynamic_cast<const ModifyActionValue*>(&special), nullptr);
    EXPECT_FALSE(special.LocksOtherRow());
}

} // namespace
} // namespace zelk
