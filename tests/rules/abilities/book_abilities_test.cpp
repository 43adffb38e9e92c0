// What the book cards' own effects do: which play nodes each hook stages or enqueues (in order, with
// their arguments), and what it changes at once. The expected values follow the cards' rules; the
// dice of a seeded stream are those of the random-stream tests (seed 0 gives 0, +1, -1, +1, ...).
#include "../effect_probe.h"

#include "flow/messages.h"
#include "model/markers.h"
#include "play/target_removal_nodes.h"
#include "rules/abilities/die_roll_abilities.h"
#include "rules/abilities/removal_abilities.h"
#include "rules/abilities/table_reactions.h"
#include "rules/abilities/target_effects.h"
#include "rules/player_action_helper.h"
#include "rules/rule_content.h"

#include <functional>

namespace zelk::testing {
namespace {

using Texts = std::vector<std::string>;
constexpr CharacterId Tobrin = CharacterId::TobrinOstrevan;
constexpr CharacterId Idrelle = CharacterId::IdrelleVantosk;
constexpr CharacterId Caedmar = CharacterId::CaedmarDunmoral;

using Step = std::function<void(Table&)>;
// Calling an empty std::function throws, so rows with nothing to prepare use this no-op instead.
const Step Nothing = [](Table&) {};

// The ability is held as a factory, so each case gets a new object made after its own Table
// exists. The content step comes last because its default lets most rows leave it out.
struct RemovalCase {
    const char* name;
    std::function<std::shared_ptr<TargetSpecial>()> ability;
    Step table; // after the deal
    Texts staged;
    Texts queued;
    Step content = Nothing; // before it
};

// In every row the ability sits on card 0, and removing that card fires it. Staged and queued
// nodes are listed apart, because an effect that lands in the wrong one would run at a different
// time.
TEST(BookAbilities, RemovalHooksStageTheirEffectsInOrder) {
    const Step& none = Nothing;
    // Gives Tobrin and Caedmar one card each to draw. The AlphasPlayUlmara rows show the
    // difference: with these piles the choice is staged, without them nothing is.
    auto withPiles = [](Table& t) {
        t.CharacterOf(Tobrin).DrawPile = {PlayerCardId(Tobrin, 0)};
        t.CharacterOf(Caedmar).DrawPile = {PlayerCardId(Caedmar, 0)};
    };
    const std::string obstacleMove = R"(MoveTypeCard{"_cardType":3,"_range":3})";
    // Expected texts must match the printed nodes character for character, hence the raw strings
    // around the quoted arguments. In GateOfBlood, card 2 holding 3 damage is staged 3 more, while
    // card 3 gets 6 either way; with card 2 face down only the 6 remains. The first argument of
    // AssignCardDraw is the id of the removed card, here 0.
    std::vector<RemovalCase> cases = {
        {"AllianceWithYsmay",
         [] { return std::make_shared<AllianceWithYsmay>(5); },
         none,
         {"DrawCards(0,0,2)", "ApplyEffectDamage(5,2)"},
         {}},
        {"SanctumInvocation",
         [] { return std::make_shared<SanctumInvocation>(5); },
         none,
         {"DrawCards(TobrinOstrevan,2)", "ApplyEffectDamage(5,4)"},
         {}},
        {"PsychicLinkWithSyrene",
         [] { return std::make_shared<PsychicLinkWithSyrene>(7); },
         none,
         {"DrawFromDiscardToHand(TobrinOstrevan)", "ApplyEffectDamage(7,2)"},
         {}},
        {"KaemonsSacrifice",
         [] { return std::make_shared<KaemonsSacrifice>(4); },
         none,
         {"DrawFromDiscardToHand(TobrinOstrevan)",
          R"(MoveCard{"_cardId":4,"_range":3,"_canDeselectSource":false})"},
         {}},
        {"WhosBehindTheFetches",
         [] { return std::make_shared<WhosBehindTheFetches>(1, 2, 3); },
         none,
         {"ApplyEffectDamage(1,2)", "ApplyEffectDamage(2,2)", "ApplyEffectDamage(3,2)"},
         {}},
        {"TollanderGrey",
         [] { return std::make_shared<TollanderGrey>(2, 3); },
         none,
         {"ApplyEffectDamage(2,4,1,Hits)", "ApplyEffectDamage(3,4,2,Hits)"},
         {}},
        {"GateOfBlood doubles its damage",
         [] { return std::make_shared<GateOfBlood>(2, 3); },
         [](Table& t) { t.StateOf(2).Damage = 3; },
         {"ApplyEffectDamage(2,3)", "ApplyEffectDamage(3,6)"},
         {}},
        {"GateOfBlood with its card face down",
         [] { return std::make_shared<GateOfBlood>(2, 3); },
         [](Table& t) { t.StateOf(2).Inactive = true; },
         {"ApplyEffectDamage(3,6)"},
         {}},
        {"TraskelNoose in the first turn entry",
         [] { return std::make_shared<TraskelNoose>(5); },
         none,
         {"DrawCards(0,0,1)", "DrawCards(CaedmarDunmoral,1)", "ApplyEffectDamage(5,2)"},
         {}},
        {"EatAtBrewicks",
         [] { return std::make_shared<EatAtBrewicks>(); },
         none,
         {"DrawCards(0,0,1)", "AssignCardDraw(0,1,false)"},
         {}},
        {"ShakeDownUlbrecht",
         [] { return std::make_shared<ShakeDownUlbrecht>(5); },
         none,
         {"DrawCards(0,0,1)", "AssignCardDraw(0,1,false)", "ApplyEffectDamage(5,3)"},
         {}},
        {"Reinforcements: damage first, draws after the queue",
         [] { return std::make_shared<Reinforcements>(4, 5); },
         none,
         {"ApplyEffectDamage(4,2)", "ApplyEffectDamage(5,2)"},
         {"AssignCardDraw(0,3,false)"}},
        {"AlphasPlayUlmara with cards to draw",
         [] { return std::make_shared<AlphasPlayUlmara>(); },
         withPiles,
         {"ChooseDrawFromDeckOrDiscard(TobrinOstrevan,1)"},
         {}},
        {"AlphasPlayUlmara with empty piles",
         [] { return std::make_shared<AlphasPlayUlmara>(); },
         none,
         {},
         {}},
        {"ZephaelsWhisper",
         [] { return std::make_shared<ZephaelsWhisper>(); },
         withPiles,
         {"DrawCards(0,0,1)", "ChooseDrawFromDeckOrDiscard(TobrinOstrevan,2)"},
         {}},
        {"GainSummersAid with three entries wraps",
         [] { return std::make_shared<GainSummersAid>(); },
         none,
         {"DrawCards(TobrinOstrevan,1)", "DrawCards(IdrelleVantosk,1)", "DrawCards(CaedmarDunmoral,1)",
          "DrawCards(TobrinOstrevan,1)"},
         {}},
        {"SummonMinorDemon",
         [] { return std::make_shared<SummonMinorDemon>(); },
         none,
         {"ChooseDrawOrGainFate(TobrinOstrevan,2,6)"},
         {}},
        {"TheWays",
         [] { return std::make_shared<TheWays>(); },
         none,
         {"DrawCards(0,0,1)",
          R"(PlayTheWays{"_characterId":0,"_hasMovedCards":false,"_lockedTargetRow":-1})"},
         {}},
        {"TheWays in the showdown",
         [] { return std::make_shared<TheWays>(); },
         [](Table& t) { t.game().InShowdown = true; },
         {},
         {}},
        {"TheMothers with an obstacle",
         [] { return std::make_shared<TheMothers>(); },
         none,
         {obstacleMove, "DrawCards(0,0,2)"},
         {},
         [](Table& t) { t.SetCard(ObstacleCard(7)); }},
        {"Quillfen in the showdown draws nothing",
         [] { return std::make_shared<Quillfen>(); },
         [](Table& t) { t.game().InShowdown = true; },
         {},
         {}},
        {"BeerAtBrewies",
         [] { return std::make_shared<Card::BeerAtBrewies>(); },
         none,
         {},
         {"BeerAtBrewies()"}},
        {"SpeedPotion",
         [] { return std::make_shared<Card::SpeedPotion>(3); },
         none,
         {},
         {R"(SpeedPotion{"_ghorvathCard":3})"}},
        {"ForTheQuorlLord",
         [] { return std::make_shared<ForTheQuorlLord>(); },
         none,
         {R"(ChangeTypeDamageAfterVictory{"_targetType":2,"_adjustment":1,"_all":true})"},
         {}},
        {"DovricsAgenda",
         [] { return std::make_shared<DovricsAgenda>(); },
         none,
         {"AssignDiscardEntireHand()", R"(ChooseTargetToRemove{"_targetCards":[9],"_targetType":-1})"},
         {},
         [](Table& t) { t.Give<BlockShowdownRolls>(9, TargetType::Foe); }},
        {"LostMemories",
         [] { return std::make_shared<LostMemories>(); },
         none,
         {R"(RemoveTypeAtExtremeRange{"_targetType":3,"_shortest":true})"},
         {}},
        {"MoveRowCardToAnyRange",
         [] { return std::make_shared<MoveRowCardToAnyRange>(2); },
         none,
         {R"(MoveTypeCard{"_cardType":-1,"_range":6})", R"(MoveTypeCard{"_cardType":-1,"_range":6})"},
         {}},
        {"MultiplyTargetDamage",
         [] { return std::make_shared<MultiplyTargetDamage>(TargetType::Case, 2); },
         none,
         {R"(MultiplyTypeDamageAfterVictory{"_targetType":1,"_multiplier":2,"_all":false})"},
         {}},
        {"RemoveTargetTypeAfterVictory without a case",
         [] { return std::make_shared<RemoveTargetTypeAfterVictory>(TargetType::Case); },
         none,
         {R"(ChooseTargetToRemove{"_targetCards":[],"_targetType":1})"},
         {}},
        {"TobrinDrawAfterVictory",
         [] { return std::make_shared<TobrinDrawAfterVictory>(3); },
         none,
         {"DrawCards(TobrinOstrevan,3)"},
         {}},
        {"DrawUpToHandAfterVictory from two cards",
         [] { return std::make_shared<DrawUpToHandAfterVictory>(Tobrin, 5); },
         [](Table& t) {
             // Two cards held and a limit of 5 leave 5 - 2 = 3 to draw.
             t.Hand(Tobrin, {0, 1});
         },
         {"DrawCards(TobrinOstrevan,3)"},
         {}},
        {"DrawUpToHandAfterVictory with a full hand",
         [] { return std::make_shared<DrawUpToHandAfterVictory>(Tobrin, 5); },
         [](Table& t) {
             // Card 0 is listed twice to reach five cards. The hand's size is what counts, so 5 -
             // 5 leaves nothing to draw and no node is staged.
             t.Hand(Tobrin, {0, 1, 2, 3, 0});
         },
         {},
         {}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for every row keeps nodes, cues and damage of one case out of the next.
        Table t;
        t.Book().Cards[0].Special = c.ability();
        // The order matters: the ability and the content step change the book before the deal,
        // while the table step needs the dealt states that StateOf returns. The removal comes last
        // and triggers the hooks.
        c.content(t);
        t.Deal();
        c.table(t);
        t.Remove(0);
        // The vectors are compared element by element, so the same nodes in another order fail as
        // well.
        EXPECT_EQ(t.StagedNodes(), c.staged);
        EXPECT_EQ(t.QueuedNodes(), c.queued);
    }
}

// ---- effects done at once ----

TEST(BookAbilities, RemovalsThatRemoveOrDamageAtOnce) {
    // These abilities change the table during the removal itself, so the cases compare the cards
    // left and their damage instead of the staged nodes.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<TargetSpecial>()> ability;
        Step table;
        std::vector<int> gone;    // removed with the card (besides it)
        // A value of -1 means the card has left the table, which keeps it apart from a card still
        // there with 0 damage.
        std::vector<int> damages; // damage of cards 4 and 5 afterwards
    };
    // QeshavinAttacks removes card 5 at 10 damage and leaves it at 9. SirAmbrelColdharrow adds 3
    // to both cards, so 0 and 1 become 3 and 4. Spiritflame needs a single most damaged foe:
    // damage of 2, 2, 1 or 1, 3, 3 is a tie and removes nothing, 2, 3, 0 removes card 5, and with
    // no damage at all there is no candidate.
    std::vector<Case> cases = {
        {"QeshavinAttacks at 10 damage",
         [] { return std::make_shared<QeshavinAttacks>(5); },
         [](Table& t) { t.StateOf(5).Damage = 10; },
         {5},
         {0, -1}},
        {"QeshavinAttacks at 9 damage",
         [] { return std::make_shared<QeshavinAttacks>(5); },
         [](Table& t) { t.StateOf(5).Damage = 9; },
         {},
         {0, 9}},
        {"BrannochsSacrifice", [] { return std::make_shared<BrannochsSacrifice>(5); }, Nothing, {5}, {0, -1}},
        {"BrannochsSacrifice with the card face down",
         [] { return std::make_shared<BrannochsSacrifice>(5); },
         [](Table& t) { t.StateOf(5).Inactive = true; },
         {},
         {0, 0}},
        {"SirAmbrelColdharrow",
         [] { return std::make_shared<SirAmbrelColdharrow>(4, 5); },
         [](Table& t) { t.StateOf(5).Damage = 1; },
         {},
         {3, 4}},
        {"Spiritflame: 4, 4 and 2 remove nothing",
         [] { return std::make_shared<Spiritflame>(9); },
         [](Table& t) { t.StateOf(4).Damage = 2, t.StateOf(5).Damage = 2, t.StateOf(6).Damage = 1; },
         {},
         {2, 2}},
        {"Spiritflame: 4, 5 and 5 remove nothing",
         [] { return std::make_shared<Spiritflame>(9); },
         [](Table& t) { t.StateOf(4).Damage = 1, t.StateOf(5).Damage = 3, t.StateOf(6).Damage = 3; },
         {},
         {1, 3}},
        {"Spiritflame: the one most damaged foe",
         [] { return std::make_shared<Spiritflame>(9); },
         [](Table& t) { t.StateOf(4).Damage = 2, t.StateOf(5).Damage = 3; },
         {5},
         {2, -1}},
        {"Spiritflame: no damaged foe", [] { return std::make_shared<Spiritflame>(9); }, Nothing, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        // Makes cards 4 to 6 foes before the deal, since Spiritflame chooses among foes and the
        // cases set damage on just these three.
        for (int id : {4, 5, 6})
            t.SetCard(FoeCard(id, 20));
        t.Book().Cards[0].Special = c.ability();
        t.Deal();
        c.table(t);
        t.Remove(0);
        // A null state is how the game reports that a card is no longer on the table.
        for (int id : c.gone)
            EXPECT_EQ(t.game().FindTargetState(id), nullptr) << id;
        std::vector<int> damages;
        // The state is looked up first, so damage is read only from a card that is still there.
        for (int id : {4, 5})
            damages.push_back(t.game().FindTargetState(id) ? t.StateOf(id).Damage : -1);
        EXPECT_EQ(damages, c.damages);
    }
}

// Card 5 is the only damaged foe, so it is gone as soon as the removal of card 0 returns. The move
// of card 9 is only staged at that point and has not run.
TEST(BookAbilities, SpiritflameRemovesBeforeItsMoveRuns) {
    Table t;
    t.SetCard(FoeCard(5, 20));
    t.Give<Spiritflame>(0, 9);
    t.Deal();
    t.StateOf(5).Damage = 3;
    t.Remove(0);
    EXPECT_EQ(t.game().FindTargetState(5), nullptr);
    EXPECT_EQ(t.StagedNodes(), Texts{R"(MoveCard{"_cardId":9,"_range":3,"_canDeselectSource":false})"});
    // The removal is shown dropping to no damage first.
    auto damages = t.cues.All<cue::ChangeTargetDamage>();
    // Calling back() on an empty vector is undefined, so the test stops here if no cue was sent.
    ASSERT_FALSE(damages.empty());
    // Only the last damage cue matters: it must be the drop of card 5 to 0.
    EXPECT_EQ(damages.back().CardId, 5);
    EXPECT_EQ(damages.back().NewDamageValue, 0);
}

TEST(BookAbilities, ChangeTargetDamageAfterVictoryHealsOrShowsTheProtector) {
    {
        Table t;
        // Give takes the id of the card that carries the ability first; the rest goes to the
        // constructor. Here card 0 changes card 3 by -2, and 3 damage becomes 1.
        t.Give<ChangeTargetDamageAfterVictory>(0, 3, -2);
        t.Deal();
        t.StateOf(3).Damage = 3;
        t.Remove(0);
        EXPECT_EQ(t.StateOf(3).Damage, 1);
    }
    {
        // Card 3 has nothing to heal: the change is refused and its protector is shown.
        Table t;
        t.Give<ChangeTargetDamageAfterVictory>(0, 3, -2);
        // The protector is part of the card's content, so it is set before the deal.
        t.Book().Cards[3].ProtectedBy = {7};
        t.Deal();
        t.Remove(0);
        auto shown = t.cues.All<cue::ShowDetailCard>();
        // Stops before the index below if no card, or more than one, was shown.
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_EQ(shown[0].Card.CardId, 7);
        EXPECT_EQ(t.StateOf(3).Damage, 0);
    }
}

TEST(BookAbilities, DiscardsOfTheHighestCostOrOfTheProtagonist) {
    struct Case {
        const char* name;
        // A card's position in this list is also its id, so the ids in the expected prompt can be
        // read off the costs.
        std::vector<int> costs; // of cards 0, 1, 2 in Tobrin's hand, in this order
        Texts staged;
        int handLeft;
    };
    // With costs 2, 0, 2 the highest is shared by cards 0 and 2, so both are offered and the hand
    // stays at three until the player chooses. With 0 and -1 only card 0 qualifies and it leaves
    // at once, without a prompt. With nothing but negative costs there is no candidate and the
    // hand is untouched.
    std::vector<Case> cases = {
        {"a tie at 2 is a choice", {2, 0, 2}, {"DiscardCardFromList(TobrinOstrevan,0 2)"}, 3},
        {"costs below 0 are never candidates", {-1, -1}, {}, 2},
        {"the one card at 0 goes at once", {0, -1}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        std::vector<int> hand;
        for (int i = 0; i < static_cast<int>(c.costs.size()); ++i) {
            // The second argument of AttackCard is the cost. The action card is replaced before
            // the deal, and its id goes into the hand list so that the hand holds exactly the
            // priced cards.
            t.SetAction(Tobrin, AttackCard(i, c.costs[i], 0, 1, 0, 1, 0));
            hand.push_back(i);
        }
        t.Give<DiscardHighestCostAfterVictory>(0);
        t.Deal();
        t.Hand(Tobrin, hand);
        t.Remove(0);
        EXPECT_EQ(t.StagedNodes(), c.staged);
        EXPECT_EQ(static_cast<int>(t.CharacterOf(Tobrin).Hand.size()), c.handLeft);
    }

    // The protagonist's discard: one card at once, two a choice, none nothing.
    for (int held : {1, 2, 0}) {
        Table t;
        t.Give<TobrinDiscardAfterVictory>(0, ActionType::Any, 1);
        t.Deal();
        t.StartTurn(1); // Idrelle plays; Tobrin still discards
        // Fills the hand with ids 0 to held - 1; for 0 the vector stays empty.
        std::vector<int> hand(held, 0);
        for (int i = 0; i < held; ++i)
            hand[i] = i;
        t.Hand(Tobrin, hand);
        t.Remove(0);
        EXPECT_EQ(t.StagedNodes(), held == 2 ? Texts{"PlayerDiscardTypeCard(Any,TobrinOstrevan)"} : Texts{})
            << held;
        EXPECT_EQ(static_cast<int>(t.CharacterOf(Tobrin).Hand.size()), held == 1 ? 0 : held) << held;
    }
}

// The number of discards comes from the ability's own 2 and not from the 3 points of damage: a
// hand of three gets two prompts. A hand of one loses its card at once and stages nothing, and an
// empty hand is left alone.
TEST(BookAbilities, DiscardWhenDamagedRunsOncePerDamageAndNeverRolls) {
    for (int held : {1, 3, 0}) {
        Table t;
        t.Give<DiscardWhenDamaged>(5, 2, 1); // a die on the card: still no roll
        t.Deal();
        // The one-card hand uses card 2, the three-card hand cards 0 to 2.
        t.Hand(Tobrin, held == 3   ? std::vector<int>{0, 1, 2}
                       : held == 1 ? std::vector<int>{2}
                                   : std::vector<int>{});
        // The index moves on with each random draw, so an unchanged value proves that no die was
        // rolled.
        int rndIdx = t.game().RndIdx;
        PlayerActionHelper::DamageTarget(t.CardOf(5), t.StateOf(5), 3);
        EXPECT_EQ(t.game().RndIdx, rndIdx) << held;
        Texts expected = held == 3 ? Texts{"DiscardTypeCard(Any)", "DiscardTypeCard(Any)"} : Texts{};
        EXPECT_EQ(t.StagedNodes(), expected) << held;
        EXPECT_EQ(static_cast<int>(t.CharacterOf(Tobrin).Hand.size()), held == 1 ? 0 : held) << held;
    }
    // In the showdown nothing happens.
    Table t;
    t.Give<DiscardWhenDamaged>(5, 2, 0);
    t.Deal();
    // One card is the hand that would be discarded at once outside the showdown, so finding it
    // still held shows that the effect was skipped and not merely waiting for a choice.
    t.Hand(Tobrin, {2});
    t.game().InShowdown = true;
    PlayerActionHelper::DamageTarget(t.CardOf(5), t.StateOf(5), 1);
    EXPECT_EQ(t.CharacterOf(Tobrin).Hand.size(), 1U);
}

TEST(BookAbilities, ActedUponMatchesGroupsWhileAttacksMatchExactly) {
    Table t;
    // Neither ability is given to a card. Both act on card 6 by its id, and their hooks are called
    // directly.
    auto exact = std::make_shared<ChangeTargetDamageWhenActedUpon>(ActionType::Attack, 6, -1);
    auto group = std::make_shared<ChangeTargetDamageWhenActedUpon>(ActionType::AttackOrInvestigate, 6, -1);
    t.Deal();
    // Starting at 3 leaves room for both reductions. The count ends at 1, so a change that does
    // not happen cannot be mistaken for one stopped at 0.
    t.StateOf(6).Damage = 3;
    exact->OnAttack(ActionType::Attack, 2);
    EXPECT_EQ(t.StateOf(6).Damage, 2);
    group->OnAttack(ActionType::Attack, 2); // a group never fires from an attack
    EXPECT_EQ(t.StateOf(6).Damage, 2);
    // Action card 1 is the investigation and card 2 the overcome card. The group accepts the first
    // through ActedUponBy, although it ignored the attack in OnAttack just before.
    group->ActedUponBy(*FindActionCard(Tobrin, 1)); // an investigation is one of the group
    EXPECT_EQ(t.StateOf(6).Damage, 1);
    exact->ActedUponBy(*FindActionCard(Tobrin, 2)); // an overcome card does not match
    EXPECT_EQ(t.StateOf(6).Damage, 1);
    // The mismatch is also logged, which shows that the hook ran and turned the card down by its
    // type.
    EXPECT_TRUE(t.log.Has("Action card of type Overcome does not match type Attack"));
}

// Unlike DiscardWhenDamaged, a hand of one card is not discarded at once: both prompts are staged
// whatever the hand holds, unless it is empty.
TEST(BookAbilities, DiscardOnTurnStartPromptsForEachCard) {
    Table t;
    t.Give<DiscardOnTurnStart>(0, Tobrin, ActionType::Any, 2);
    t.Deal();
    t.Hand(Tobrin, {0});
    t.CardOf(0).Special->OnTurnStart(Tobrin);
    EXPECT_EQ(t.StagedNodes(), (Texts{"DiscardTypeCard(Any)", "DiscardTypeCard(Any)"}));
    // Drops the two prompts of the first call, so the last check sees only what the empty hand
    // causes.
    t.ClearNodes();
    t.Hand(Tobrin, {});
    t.CardOf(0).Special->OnTurnStart(Tobrin);
    EXPECT_TRUE(t.StagedNodes().empty());
}

} // namespace
} // namespace zelk::testing

namespace zelk::testing {
namespace {

// ---- cards that act while on the table ----

TEST(TableReactions, SoulTrainCreepsOnAtEachProtagonistTurnAndThenLoses) {
    // Setup puts the card in slot 5, and each start of Tobrin's turn moves it one slot nearer, to
    // 4, 3, 2, 1 and 0. The next start finds it in slot 0 with nowhere left to go, and the game is
    // lost.
    Table t;
    t.Give<SoulTrain>(2);
    t.Deal();
    t.CardOf(2).Special->OnSetupGame();
    // FindTargetCard writes its answer into row and slot. The -1 is no real slot, so a failed
    // search cannot pass for a match.
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    t.game().FindTargetCard(2, row, slot);
    EXPECT_EQ(slot, 5);
    // Another character's turn does not move it.
    t.StartTurn(1);
    // The hook is told whose turn begins, and for Idrelle it must leave the card where it is.
    t.CardOf(2).Special->OnTurnStart(CharacterId::IdrelleVantosk);
    t.game().FindTargetCard(2, row, slot);
    EXPECT_EQ(slot, 5);
    t.StartTurn(0);
    for (int expected = 4; expected >= 0; --expected) {
        // Read before the move, because afterwards this slot holds the moving card itself.
        int displaced = t.game().GetTargetState(TargetRow::Upper, expected)->CardId;
        t.CardOf(2).Special->OnTurnStart(Tobrin);
        t.game().FindTargetCard(2, row, slot);
        EXPECT_EQ(slot, expected);
        // The card it passed now stands one slot farther away.
        EXPECT_EQ(t.game().GetTargetState(TargetRow::Upper, expected + 1)->CardId, displaced);
    }
    // The five moves happen directly and stage nothing, so the node found after the next call
    // belongs to the defeat alone.
    EXPECT_TRUE(t.StagedNodes().empty());
    // The sixth start loses the game; the turn queued behind it never begins.
    t.session.PlaySequencer().EnqueueState(std::make_shared<ProbeNode>("PlayerTurn"));
    // The defeat is staged and the queue emptied, which is why the waiting PlayerTurn probe must
    // be gone.
    t.CardOf(2).Special->OnTurnStart(Tobrin);
    EXPECT_EQ(t.StagedNodes(), Texts{"EndGameDefeat()"});
    EXPECT_TRUE(t.QueuedNodes().empty());
    EXPECT_FALSE(t.game().InProgress);
    // The card is shown exactly once over the whole test, so the earlier moves did not show it.
    ASSERT_EQ(t.cues.All<cue::ShowDetailCard>().size(), 1U);
    EXPECT_EQ(t.cues.All<cue::ShowDetailCard>()[0].Card.CardId, 2);
}

// The setup hook puts 2 damage on its own card. The single cue carrying the new total shows that
// the change was announced and not just written to the state.
TEST(TableReactions, LostMemoriesDamagesItselfThroughTheDamageRule) {
    Table t;
    t.Give<LostMemories>(3);
    t.Deal();
    t.CardOf(3).Special->OnSetupGame();
    EXPECT_EQ(t.StateOf(3).Damage, 2);
    ASSERT_EQ(t.cues.All<cue::ChangeTargetDamage>().size(), 1U);
    EXPECT_EQ(t.cues.All<cue::ChangeTargetDamage>()[0].NewDamageValue, 2);
}

TEST(TableReactions, PlaysOnTheCardPunishOrReward) {
    {
        Table t;
        t.Give<VitranoAndPimseyKidnapped>(1);
        t.Deal();
        // The second argument is the damage of the play. With 0 the hook does nothing; 1 is enough
        // to stage the punishment.
        t.CardOf(1).Special->OnAttack(ActionType::Investigate, 0);
        EXPECT_TRUE(t.StagedNodes().empty());
        t.CardOf(1).Special->OnAttack(ActionType::Investigate, 1);
        EXPECT_EQ(t.StagedNodes(),
                  Texts{R"(ChangeTypeDamageAfterVictory{"_targetType":2,"_adjustment":1,"_all":false})"});
    }
    for (int held : {0, 1, 2}) {
        Table t;
        t.Give<Skarrowen>(1);
        t.Deal();
        // With parentheses this makes a hand of held copies of card 3. Braces would make a list of
        // the two numbers instead.
        t.Hand(Tobrin, std::vector<int>(held, 3));
        t.CardOf(1).Special->OnAttack(ActionType::Attack, 3);
        // As with the other discards, one card goes at once and two lead to a prompt with both
        // still in hand.
        EXPECT_EQ(t.StagedNodes(), held == 2 ? Texts{"DiscardTypeCard(Any)"} : Texts{}) << held;
        EXPECT_EQ(static_cast<int>(t.CharacterOf(Tobrin).Hand.size()), held == 1 ? 0 : held) << held;
    }
    struct Bargain {
        int action;
        int cost;
        Texts staged;
    };
    // Action card 3 earns 4 fate when 2 was paid for it and nothing when it was free. Action card
    // 2 earns nothing although the same 2 was paid, so both the card and the cost decide.
    for (const Bargain& b :
         {Bargain{3, 2, {"AdjustAvailableFate(4,false)"}}, Bargain{3, 0, {}}, Bargain{2, 2, {}}}) {
        Table t;
        t.Give<BargainWithVaelith>(1);
        t.Deal();
        // The cost comes from the game and is not passed to the hook, so it must be set before the
        // call.
        t.game().LockedActionCardTotalFateCost = b.cost;
        t.CardOf(1).Special->ActedUponBy(*FindActionCard(Tobrin, b.action));
        EXPECT_EQ(t.StagedNodes(), b.staged) << b.action << " " << b.cost;
    }
}

TEST(TableReactions, WintersWrathTurnsTheOtherRowFaceUp) {
    Table t;
    t.Give<WintersWrath>(2);
    // Cards 0 to 2 lie in the upper row and 6 to 8 in the lower one. Card 2 therefore acts on the
    // lower row, which is turned face down next.
    t.Deal({0, 1, 2}, {6, 7, 8});
    t.game().DisableRow(1);
    t.Remove(2);
    for (int id : {6, 7, 8})
        EXPECT_FALSE(t.StateOf(id).Inactive) << id;
    auto flips = t.cues.All<cue::FlipTargetCard>();
    // One cue for each card of the row, from the first slot to the last.
    ASSERT_EQ(flips.size(), 3U);
    EXPECT_EQ(flips[0].CardId, 6);
    EXPECT_EQ(flips[2].CardId, 8);
}

// ---- a value carried from BeforeRemove to OnRemove stays within its removal ----

TEST(TableReactions, ARemovalThatStopsShortLeavesNothingForTheNext) {
    // BeforeRemove may leave a note that OnRemove uses later. Here the hooks are called apart from
    // a full removal, to show that such a note does not outlive its own removal.
    Table t;
    t.Give<WintersWrath>(2);
    t.Give<EatAtBrewicks>(4);
    t.Deal();
    t.game().DisableRow(1);
    // Taken off the record alone: the note of "turn the lower row" is never used.
    ASSERT_TRUE(t.game().RemoveTarget(t.CardOf(2)));
    // A full removal of another card runs between the two halves, so the note of card 2 must have
    // lapsed when its OnRemove is called by hand. Card 6 stays face down and no flip is shown.
    t.Remove(5); // another removal in between
    t.CardOf(2).Special->OnRemove();
    EXPECT_TRUE(t.StateOf(6).Inactive);
    EXPECT_TRUE(t.cues.All<cue::FlipTargetCard>().empty());

    // A card id noted by a removal that stopped short is not handed on: the hook finds its card.
    ASSERT_TRUE(t.game().RemoveTarget(t.CardOf(4)));
    // Clears what the removal of card 5 may have staged, so that only the nodes of the next hook
    // are compared.
    t.ClearNodes();
    t.CardOf(4).Special->OnRemove();
    // The 4 is the id of the ability's own card, found by the hook itself although the card has
    // already left the table.
    EXPECT_EQ(t.StagedNodes(), (Texts{"DrawCards(0,0,1)", "AssignCardDraw(4,1,false)"}));
}

} // namespace
} // namespace zelk::testing
