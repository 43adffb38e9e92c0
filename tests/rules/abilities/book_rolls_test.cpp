// The book cards whose removal reward depends on a roll: the roll node they stage, the dice it
// draws, the re-roll talent, and what each reward stages. With seed 0 the stream's dice are
// 0, +1, -1, +1 from index 0 (see the random-stream tests), so a test picks its dice by `RndIdx`.
#include "../effect_probe.h"

#include "flow/messages.h"
#include "play/node_registry.h"
#include "play/target_removal_nodes.h"
#include "rules/abilities/die_roll_abilities.h"

#include <functional>

namespace zelk::testing {
namespace {

using Texts = std::vector<std::string>;
constexpr CharacterId Tobrin = CharacterId::TobrinOstrevan;
constexpr CharacterId Lunessa = CharacterId::LunessaDunmoral;

// Sets where the next dice are read: index 2 gives a single die of -1, and index 1 gives two dice
// of +1 and -1. Call it before the roll node starts, since the dice are drawn at that point and
// not at the removal.
void Roll(Table& t, int rndIdx) {
    t.game().Seed = 0;
    t.game().RndIdx = rndIdx;
}

TEST(BookRolls, TheRemovalStagesTheRollAndTheRollFinishesTheReward) {
    Table t;
    // The test keeps its own pointer to the ability so that it can look at it after the removal.
    auto ability = std::make_shared<DrawAfterVictory>(2, 1);
    t.Book().Cards[0].Special = ability;
    t.Deal();
    Roll(t, 2); // -1
    t.Remove(0);
    // The dice list is still empty and the total 0: the removal only stages the node, which
    // carries the card id and the reason.
    EXPECT_EQ(
        t.StagedNodes(),
        Texts{R"(RemoveTargetWithDieRoll{"_targetCardId":0,"_reason":"Dice-Roll-Draw-Cards","_diceRoll":[],)"
              R"("_diceRollTotal":0})"});
    EXPECT_EQ(t.session.PlaySequencer().GetStagedStates().front()->StateName(),
              "RemoveTargetCardWithDieRoll (0)");
    t.StartLastStaged();
    EXPECT_FALSE(t.NodeIsCurrent());
    // Base 2 and a die of -1 make one card.
    EXPECT_EQ(t.QueuedNodes(), Texts{"DrawCards(0,0,1)"});
    // The index moved from 2 to 3, so exactly one die was drawn.
    EXPECT_EQ(t.game().RndIdx, 3);
    auto rolls = t.cues.All<cue::ShowDiceRoll>();
    ASSERT_EQ(rolls.size(), 1U);
    EXPECT_EQ(rolls[0].Roll, std::vector<int>{-1});
    EXPECT_EQ(rolls[0].BaseValue, 2);
    // The total covers the dice alone; the base of 2 is passed separately.
    EXPECT_EQ(rolls[0].RollTotal, -1);
    EXPECT_EQ(rolls[0].ReasonKey, "Dice-Roll-Draw-Cards");
    // Nothing of this removal stays in the shared ability.
    EXPECT_EQ(ability->CardId, -1);
}

// One row of the reward table. The ability is a factory so that each case gets a fresh object,
// `table` adjusts the dealt table before the removal, and `queued` builds the expected texts from
// the table after the run.
struct RewardCase {
    const char* name;
    std::function<std::shared_ptr<TargetSpecialWithDieRoll>()> ability;
    int rndIdx;
    std::function<void(Table&)> table;
    std::function<Texts(Table&)> queued;
};

TEST(BookRolls, EachRewardFromItsRoll) {
    auto none = [](Table&) {};
    // Builds a setup step that deals hands of the given sizes to the three characters, so it needs
    // three numbers. The sizes are captured by copy because the step runs long after the argument
    // is gone.
    auto hands = [](const std::vector<int>& sizes) {
        return [sizes](Table& t) {
            CharacterId ids[] = {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk,
                                 CharacterId::CaedmarDunmoral};
            for (int i = 0; i < 3; ++i)
                t.Hand(ids[i], std::vector<int>(sizes[i], 0));
        };
    };
    // The dice are added to the ability's base: DistributeCardDrawsOnVictory(4, 1, true) with -1
    // assigns 4 - 1 = 3 draws, and DiscardAfterVictory with base 2 and +1 queues 2 + 1 = 3
    // discards.
    std::vector<RewardCase> cases = {
        {"AllyWithKesriel, 0 +1", [] { return std::make_shared<AllyWithKesriel>(5); }, 0, none,
         [](Table& t) {
             return Texts{t.Fate(4), "ApplyEffectDamage(5,2)"};
         }},
        {"CallInStarmoot, +1 -1", [] { return std::make_shared<CallInStarmoot>(6); }, 1, none,
         [](Table& t) {
             // The two dice cancel out, so this is the reward for a total of 0.
             return Texts{t.Fate(3), "ApplyEffectDamage(6,2)"};
         }},
        {"GetHelpFromAldermoth, 0 +1", [] { return std::make_shared<GetHelpFromAldermoth>(7); }, 0, none,
         [](Table& t) {
             return Texts{t.Fate(4), "ApplyEffectDamage(7,3)"};
         }},
        {"ConsultTheWeavenet, +1", [] { return std::make_shared<ConsultTheWeavenet>(); }, 1, none,
         [](Table& t) {
             return Texts{t.Fate(4),
                          R"(ChangeTypeDamageAfterVictory{"_targetType":1,"_adjustment":2,"_all":false})"};
         }},
        {"DistributeCardDrawsOnVictory(4, 1, true), -1",
         [] { return std::make_shared<DistributeCardDrawsOnVictory>(4, 1, true); }, 2, none,
         [](Table&) { return Texts{"AssignCardDraw(0,3,true)"}; }},
        {"HelpFromCatMirrow, +1", [] { return std::make_shared<HelpFromCatMirrow>(); }, 1, none,
         [](Table&) { return Texts{"AssignCardDraw(0,2,1,false)"}; }},
        {"HelpFromElves, 0 +1", [] { return std::make_shared<HelpFromElves>(); }, 0, none,
         [](Table& t) {
             return Texts{t.Fate(4), "UseOneDamageTalent(TobrinOstrevan,false,Foe,2)"};
         }},
        {"JoinTheDuskmoot: the draw before the fate", [] { return std::make_shared<JoinTheDuskmoot>(); }, 1,
         none,
         [](Table& t) {
             return Texts{"DrawCards(0,0,1)", t.Fate(5)};
         }},
        {"LeadTheWildHunt, 0 +1 -1", [] { return std::make_shared<LeadTheWildHunt>(); }, 0, none,
         [](Table&) { return Texts{"DistributeHits(Foe,5)"}; }},
        {"DrawAfterVictory(1, 0) rolls nothing", [] { return std::make_shared<DrawAfterVictory>(1, 0); }, 0,
         none, [](Table&) { return Texts{"DrawCards(0,0,1)"}; }},
        {"DivineProvidence, hands 3 3 5", [] { return std::make_shared<DivineProvidence>(); }, 0,
         hands({3, 3, 5}),
         [](Table& t) {
             // Tobrin and Idrelle tie for the smallest hand with 3 cards and draw one each; the
             // hand of 5 draws nothing.
             return Texts{t.Fate(4), "DrawCards(TobrinOstrevan,1)", "DrawCards(IdrelleVantosk,1)"};
         }},
        {"DivineProvidence, hands 2 4 6", [] { return std::make_shared<DivineProvidence>(); }, 0,
         hands({2, 4, 6}),
         [](Table& t) {
             // Tobrin alone has the smallest hand, 2 against 4 and 6, and takes all three cards.
             return Texts{t.Fate(4), "DrawCards(TobrinOstrevan,3)"};
         }},
        {"DivineProvidence, hands 6 7 8", [] { return std::make_shared<DivineProvidence>(); }, 0,
         hands({6, 7, 8}), [](Table& t) { return Texts{t.Fate(4)}; }},
        {"DiscardAfterVictory, one card and a roll of 0",
         [] { return std::make_shared<DiscardAfterVictory>(ActionType::Any, 2, 1); }, 0, hands({1, 0, 0}),
         [](Table&) { return Texts{}; }},
        {"DiscardAfterVictory, four cards and a roll of +1",
         [] { return std::make_shared<DiscardAfterVictory>(ActionType::Any, 2, 1); }, 1, hands({4, 0, 0}),
         [](Table&) { return Texts(3, "DiscardTypeCard(Any)"); }},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.Book().Cards[0].Special = c.ability();
        t.Deal();
        // Hands are set after the deal and before the removal, so they are in place when the
        // reward is worked out.
        c.table(t);
        Roll(t, c.rndIdx);
        t.Remove(0);
        t.StartLastStaged();
        EXPECT_FALSE(t.NodeIsCurrent());
        // The comparison covers order as well as content, so a reward queued in another order
        // fails.
        EXPECT_EQ(t.QueuedNodes(), c.queued(t));
    }
}

TEST(BookRolls, FateSetDirectlyStaysWithinThePool) {
    {
        // No dice: no roll shown or logged; 1 fate - 2 leaves 0 and starts no accidental showdown.
        Table t;
        t.Give<ChangeFateAfterVictory>(0, -2);
        t.Deal();
        // The pool holds 1 + 12 = 13 points. Taking 2 from 1 moves just the one point there is,
        // which gives 0 and 13 and keeps the sum.
        t.game().AvailableFate = 1;
        t.game().SpentFate = 12;
        int rndIdx = t.game().RndIdx;
        t.Remove(0);
        t.StartLastStaged();
        EXPECT_EQ(t.game().AvailableFate, 0);
        EXPECT_EQ(t.game().SpentFate, 13);
        // An unchanged index shows that an ability without dice does not advance the random
        // stream, which would shift later rolls.
        EXPECT_EQ(t.game().RndIdx, rndIdx);
        EXPECT_TRUE(t.cues.All<cue::ShowDiceRoll>().empty());
        EXPECT_TRUE(t.QueuedNodes().empty());
        ASSERT_EQ(t.cues.All<cue::ShowFateChange>().size(), 1U);
        // The cue carries the limited value 0, not the raw result of 1 - 2.
        EXPECT_EQ(t.cues.All<cue::ShowFateChange>()[0].NewValue, 0);
    }
    {
        // The obstacle moves to the front before the dice; 5 + (0 + 1) + 3 = 9.
        Table t;
        t.Give<ConsultWithGunnolf>(0);
        t.Deal();
        Roll(t, 0);
        t.Remove(0);
        // The move is the first staged node and the roll the last. StartLastStaged runs the roll,
        // so the move is checked here only as staged.
        EXPECT_EQ(t.StagedNodes().front(), R"(MoveTypeCardToExtremeRange{"_cardType":3,"_longest":false})");
        t.StartLastStaged();
        EXPECT_EQ(t.game().AvailableFate, 9);
        // 9 + 4 is again 13: the fate gained came out of the spent points.
        EXPECT_EQ(t.game().SpentFate, 4);
    }
}

TEST(BookRolls, AlphasHitEveryFoeEvenWhenOneFalls) {
    Table t;
    t.Give<AlphasToTheRescue>(0);
    t.Deal();
    // Foe 1 falls while the hits are being dealt, and the cards behind it close up. A walk by slot
    // number could then pass over card 2, so cards 2 and 6 are both checked for their one hit.
    t.StateOf(1).Damage = 3; // one hit left
    Roll(t, 0);
    t.Remove(0);
    t.StartLastStaged();
    EXPECT_EQ(t.game().FindTargetState(1), nullptr);
    EXPECT_EQ(t.StateOf(2).Damage, 1);
    EXPECT_EQ(t.StateOf(6).Damage, 1);
    EXPECT_EQ(t.QueuedNodes(), Texts{t.Fate(4)});
}

TEST(BookRolls, TheShowdownStagesNoDrawOrDiscardRoll) {
    for (bool discard : {false, true}) {
        Table t;
        if (discard)
            t.Give<DiscardAfterVictory>(0, ActionType::Any, 2, 1);
        else
            t.Give<DrawAfterVictory>(0, 2, 1);
        t.Deal();
        // The flag is set after the deal and before the removal, because the removal decides
        // whether a roll is staged.
        t.game().InShowdown = true;
        t.Remove(0);
        EXPECT_TRUE(t.StagedNodes().empty()) << discard;
    }
    // The counterpart: a fate change still stages its node during the showdown, so the rule above
    // is not a general stop on removal rewards.
    Table t;
    t.Give<ChangeFateAfterVictory>(0, 2, 1);
    t.Deal();
    t.game().InShowdown = true;
    t.Remove(0);
    EXPECT_EQ(t.StagedNodes().size(), 1U);
}

// A table stopped at the re-roll offer: the constructor removes card 0, rolls -1 on a base of 2
// and leaves the roll node current, waiting for Answer.
struct LunessaTable : Table {
    std::shared_ptr<DrawAfterVictory> ability = std::make_shared<DrawAfterVictory>(2, 1);

    LunessaTable() {
        Seat({Lunessa, Tobrin, CharacterId::CaedmarDunmoral});
        StartTurn(0);
        Book().Cards[0].Special = ability;
        Deal();
        // The talent must be ready before the node starts; otherwise the node would finish at once
        // and make no offer.
        CharacterOf(Lunessa).TalentReady = true;
        Roll(*this, 2); // -1
        Remove(0);
        StartLastStaged();
    }
    // Sends the reply to the offer. An empty roll keeps the dice as they are, and the default
    // player index of -1 names no seat.
    void Answer(std::vector<int> roll, int playerIdx = -1) {
        LunessaTalentFired answer;
        answer.Roll = std::move(roll);
        answer.SetPlayerIdx(playerIdx);
        session.PlaySequencer().HandleMessage(answer);
    }
};

TEST(BookRolls, TheRerollTalentReplacesTheRollOrKeepsIt) {
    {
        LunessaTable t;
        ASSERT_TRUE(t.NodeIsCurrent());
        auto offers = t.cues.All<cue::PromptTalentReroll>();
        ASSERT_EQ(offers.size(), 1U);
        EXPECT_EQ(offers[0].Talent, Lunessa);
        EXPECT_EQ(offers[0].CardId, 0);
        EXPECT_EQ(offers[0].OriginalRoll, std::vector<int>{-1});
        t.Answer({1});
        EXPECT_FALSE(t.NodeIsCurrent());
        // The new die replaces the old one: 2 + 1 = 3 cards, not 2 - 1 + 1.
        EXPECT_EQ(t.QueuedNodes(), Texts{"DrawCards(0,0,3)"});
        EXPECT_FALSE(t.CharacterOf(Lunessa).TalentReady);
    }
    {
        LunessaTable t;
        t.Answer({});
        EXPECT_EQ(t.QueuedNodes(), Texts{"DrawCards(0,0,1)"});
        // Declining does not use up the talent, and the reward follows from the first roll, 2 - 1
        // = 1.
        EXPECT_TRUE(t.CharacterOf(Lunessa).TalentReady);
        EXPECT_TRUE(t.log.Has("Lunessa talent: roll skipped"));
    }
    {
        // Another seat's answer, or a roll of other dice, is refused and changes nothing.
        LunessaTable t;
        // Three bad answers in a row: one from seat 1, one with two dice for a roll of one, and
        // one with a value that no die shows. The node must still be waiting after all of them.
        t.Answer({1}, 1);
        t.Answer({1, 1});
        t.Answer({2});
        EXPECT_TRUE(t.NodeIsCurrent());
        EXPECT_TRUE(t.QueuedNodes().empty());
        EXPECT_TRUE(t.CharacterOf(Lunessa).TalentReady);
    }
}

TEST(BookRolls, AWaitingRollResumesWithItsSavedDice) {
    LunessaTable t;
    const PlayStateNode& waiting = *t.session.PlaySequencer().CurrentState();
    const NodeType* type = NodeRegistry::Find(waiting);
    ASSERT_NE(type, nullptr);
    std::string saved = type->Write(waiting);
    EXPECT_EQ(saved,
              R"({"_targetCardId":0,"_reason":"Dice-Roll-Draw-Cards","_diceRoll":[-1],"_diceRollTotal":-1})");

    // The new node is made from its saved class name, as a load would do, and gets its state only
    // from the text read below.
    std::shared_ptr<PlayStateNode> loaded = NodeRegistry::Find("RemoveTargetWithDieRoll")->Make();
    JsonDocument document(saved);
    EXPECT_TRUE(type->Read(document.Root(), *loaded).Empty());
    // Clears the offer recorded by the constructor, so the count of one below belongs to the
    // resumed node.
    t.cues.Cues.clear();
    int rndIdx = t.game().RndIdx;
    loaded->SetSequencer(&t.session.PlaySequencer());
    t.session.PlaySequencer().SetCurrentState(loaded);
    loaded->ActivateAndRestart();
    // Resuming draws no dice. The offer shows the saved -1 again, so saving and loading cannot
    // change a roll.
    EXPECT_EQ(t.game().RndIdx, rndIdx);
    ASSERT_EQ(t.cues.All<cue::PromptTalentReroll>().size(), 1U);
    EXPECT_EQ(t.cues.All<cue::PromptTalentReroll>()[0].OriginalRoll, std::vector<int>{-1});
    t.Answer({0});
    // 2 + 0 = 2: the total is worked out anew from the answer, not taken from the saved -1.
    EXPECT_EQ(t.QueuedNodes(), Texts{"DrawCards(0,0,2)"});
}

TEST(BookRolls, NoRerollInTheShowdownOrWithoutAReadyTalent) {
    for (bool showdown : {true, false}) {
        Table t;
        t.Seat({Lunessa, Tobrin, CharacterId::CaedmarDunmoral});
        t.StartTurn(0);
        // A fate change is used because it stages its roll node in the showdown too, so there is a
        // node to start in both passes.
        t.Give<ChangeFateAfterVictory>(0, 1, 1);
        t.Deal();
        t.CharacterOf(Lunessa).TalentReady = !showdown;
        t.game().InShowdown = showdown;
        if (!showdown)
            t.CharacterOf(Lunessa).TalentReady = false;
        t.Remove(0);
        t.StartLastStaged();
        // With no offer to wait for, the node finishes within its start.
        EXPECT_FALSE(t.NodeIsCurrent()) << showdown;
        EXPECT_TRUE(t.cues.All<cue::PromptTalentReroll>().empty()) << showdown;
    }
}

} // namespace
} // namespace zelk::testing
