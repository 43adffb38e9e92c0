// The nodes that take book cards off the table: the choice they offer, the answers they take and
// refuse, what they save and how they resume.
#include "rules/effect_probe.h"

#include "flow/messages.h"
#include "play/node_registry.h"
#include "play/target_removal_nodes.h"
#include "text/log_util.h"

#include <algorithm>

namespace zelk::testing {
namespace {

using Texts = std::vector<std::string>;

template <class T>
T From(int playerIdx, T message) {
    message.SetPlayerIdx(playerIdx);
    return message;
}

bool Send(Table& t, const IMessage& message) {
    return t.session.PlaySequencer().HandleMessage(message);
}

bool OnTable(Table& t, int cardId) {
    return t.game().FindTargetState(cardId) != nullptr;
}

// Obstacles in the upper row at slots 2 and 4 and in the lower row at slot 5.
struct ObstacleTable : Table {
    ObstacleTable(bool protectNearestUpper = false, bool protectLower = false) {
        for (int id : {2, 4, 11})
            SetCard(ObstacleCard(id));
        if (protectNearestUpper)
            Book().Cards[2].ProtectedBy = {0};
        if (protectLower)
            Book().Cards[11].ProtectedBy = {0};
        Deal();
    }
};

TEST(RemoveTypeAtExtremeRange, TheNearestOfEachRowAndTheChoiceCannotBeDeclined) {
    ObstacleTable t;
    auto node = std::make_shared<RemoveTypeAtExtremeRange>(TargetType::Obstacle, true);
    t.StartNow(node);
    ASSERT_TRUE(t.NodeIsCurrent());
    auto prompts = t.cues.All<cue::PromptPickTargetCard>();
    ASSERT_EQ(prompts.size(), 1U);
    EXPECT_EQ(prompts[0].Eligible, (std::vector<int>{2, 11}));
    EXPECT_EQ(prompts[0].PromptKey, "Play-Pick-Obstacle-Prompt");

    // Closing the prompt, or naming an obstacle that is not a candidate, removes nothing and asks again.
    for (int refused : {-1, 4, 3}) {
        EXPECT_TRUE(Send(t, TargetSelected(refused)));
        EXPECT_TRUE(t.NodeIsCurrent()) << refused;
    }
    EXPECT_TRUE(OnTable(t, 2) && OnTable(t, 4) && OnTable(t, 11));
    EXPECT_EQ(t.cues.All<cue::PromptPickTargetCard>().size(), 4U);

    // Another seat's pick is refused too.
    EXPECT_TRUE(Send(t, From(1, TargetSelected(11))));
    EXPECT_TRUE(OnTable(t, 11));

    EXPECT_TRUE(Send(t, TargetSelected(11)));
    EXPECT_FALSE(t.NodeIsCurrent());
    EXPECT_FALSE(OnTable(t, 11));
    EXPECT_TRUE(OnTable(t, 2) && OnTable(t, 4));
}

TEST(RemoveTypeAtExtremeRange, ACandidateThatMayNotBeTakenDropsOut) {
    struct Case {
        const char* name;
        bool shortest;
        bool protectUpper;
        bool protectLower;
        std::vector<int> removed;
    };
    for (const Case& c : {Case{"only the lower one remains", true, true, false, {11}},
                          Case{"neither remains: nothing, though slot 4 would do", true, true, true, {}},
                          Case{"the farthest: upper 4 and lower 11 ask", false, false, false, {}}}) {
        SCOPED_TRACE(c.name);
        ObstacleTable t(c.protectUpper, c.protectLower);
        t.StartNow(std::make_shared<RemoveTypeAtExtremeRange>(TargetType::Obstacle, c.shortest));
        for (int id : {2, 4, 11}) {
            bool removed = std::find(c.removed.begin(), c.removed.end(), id) != c.removed.end();
            EXPECT_EQ(OnTable(t, id), !removed) << id;
        }
        if (!c.shortest) {
            ASSERT_TRUE(t.NodeIsCurrent());
            EXPECT_EQ(t.cues.All<cue::PromptPickTargetCard>()[0].Eligible, (std::vector<int>{4, 11}));
        } else {
            EXPECT_FALSE(t.NodeIsCurrent());
        }
    }
}

TEST(RemoveTypeAtExtremeRange, OtherDevicesWaitAndTheSavedNodeAsksAgain) {
    ObstacleTable t;
    t.session.CurrentLocalPlayerIdx = 1; // the active seat plays elsewhere
    auto node = std::make_shared<RemoveTypeAtExtremeRange>(TargetType::Obstacle, true);
    t.StartNow(node);
    EXPECT_TRUE(t.cues.All<cue::PromptPickTargetCard>().empty());
    ASSERT_EQ(t.cues.All<cue::WaitWithMessage>().size(), 1U);
    EXPECT_EQ(t.cues.All<cue::WaitWithMessage>()[0].Key, "Play-Wait-Select-Target");

    const NodeType* type = NodeRegistry::Find(*node);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Write(*node), R"({"_targetType":3,"_shortest":true})");

    // Cut short from the play screen: the waiting device ends its view and the node.
    node->EndGame();
    EXPECT_FALSE(t.NodeIsCurrent());
}

TEST(ChooseTargetToRemove, NoneOneOrAChoiceFromTheList) {
    {
        Table t;
        t.Deal();
        t.StartNow(std::make_shared<ChooseTargetToRemove>(std::vector<TargetState>{}, TargetType::Any));
        EXPECT_FALSE(t.NodeIsCurrent());
        t.StartNow(
            std::make_shared<ChooseTargetToRemove>(std::vector<TargetState>{t.StateOf(3)}, TargetType::Foe));
        EXPECT_FALSE(t.NodeIsCurrent());
        EXPECT_FALSE(OnTable(t, 3));
    }
    Table t;
    t.Deal();
    auto node = std::make_shared<ChooseTargetToRemove>(std::vector<TargetState>{t.StateOf(3), t.StateOf(8)},
                                                       TargetType::Foe);
    t.StartNow(node);
    ASSERT_TRUE(t.NodeIsCurrent());
    auto prompts = t.cues.All<cue::PromptPickTargetFromList>();
    ASSERT_EQ(prompts.size(), 1U);
    EXPECT_EQ(prompts[0].Targets.size(), 2U);
    EXPECT_FALSE(prompts[0].CanSkip);
    EXPECT_EQ(NodeRegistry::Find(*node)->Write(*node), R"({"_targetCards":[3,8],"_targetType":2})");

    // A card off the list, or none, removes nothing.
    Send(t, TargetSelected(5));
    Send(t, TargetSelected(-1));
    EXPECT_TRUE(OnTable(t, 5));
    EXPECT_TRUE(t.NodeIsCurrent());
    Send(t, TargetSelected(8));
    EXPECT_FALSE(OnTable(t, 8));
    EXPECT_TRUE(OnTable(t, 3));
    EXPECT_FALSE(t.NodeIsCurrent());
}

TEST(ChooseTargetToRemove, ResumesFromTheSavedCardIds) {
    Table t;
    t.Deal();
    std::shared_ptr<PlayStateNode> loaded = NodeRegistry::Find("ChooseTargetToRemove")->Make();
    JsonDocument saved(R"({"_targetCards":[3,8,40],"_targetType":2})");
    EXPECT_TRUE(NodeRegistry::Find(*loaded)->Read(saved.Root(), *loaded).Empty());
    loaded->SetSequencer(&t.session.PlaySequencer());
    t.session.PlaySequencer().SetCurrentState(loaded);
    loaded->ActivateAndRestart();
    auto prompts = t.cues.All<cue::PromptPickTargetFromList>();
    ASSERT_EQ(prompts.size(), 1U);
    ASSERT_EQ(prompts[0].Targets.size(), 2U); // card 40 is not on the table
    EXPECT_EQ(prompts[0].Targets[1].CardId, 8);
    Send(t, TargetSelected(3));
    EXPECT_FALSE(OnTable(t, 3));

    // A node that was still queued when the game was saved starts afresh, from the ids alone: its one
    // candidate that is still on the table goes at once.
    std::shared_ptr<PlayStateNode> queued = NodeRegistry::Find("ChooseTargetToRemove")->Make();
    JsonDocument single(R"({"_targetCards":[40,8],"_targetType":-1})");
    EXPECT_TRUE(NodeRegistry::Find(*queued)->Read(single.Root(), *queued).Empty());
    t.StartNow(queued);
    EXPECT_FALSE(t.NodeIsCurrent());
    EXPECT_FALSE(OnTable(t, 8));
}

TEST(SpeedPotion, PushesOnlyWhenSomethingStandsBehindAndAlwaysGivesTheTurnAgain) {
    {
        // The related card in the last slot: no question.
        Table t;
        t.Deal();
        t.StartNow(std::make_shared<PlayState::SpeedPotion>(5));
        EXPECT_FALSE(t.NodeIsCurrent());
        EXPECT_TRUE(t.cues.All<cue::PromptSpeedPotion>().empty());
        EXPECT_EQ(t.QueuedNodes(), Texts{"DrawCards(0,0,1)"});
        EXPECT_EQ(t.game().TurnIdx, -1);
    }
    Table t;
    t.Deal();
    t.StartTurn(1);
    t.StartNow(std::make_shared<PlayState::SpeedPotion>(2));
    ASSERT_TRUE(t.NodeIsCurrent());
    EXPECT_EQ(t.cues.All<cue::PromptSpeedPotion>().size(), 1U);
    Send(t, BooleanResultSelected(true));
    EXPECT_FALSE(t.NodeIsCurrent());
    EXPECT_EQ(t.game().GetTargetState(TargetRow::Upper, 5)->CardId, 2);
    EXPECT_EQ(t.QueuedNodes(), Texts{"DrawCards(0,1,1)"});
    EXPECT_EQ(t.game().TurnIdx, 0);
}

TEST(RemoveTargetCard, RemovesTheNamedCardAndNamesIt) {
    Table t;
    t.Deal();
    auto node = std::make_shared<PlayState::RemoveTargetCard>(7);
    EXPECT_EQ(node->StateName(), "RemoveTargetCard (7)");
    EXPECT_EQ(PlayState::RemoveTargetCard().StateName(), "RemoveTargetCard");
    t.StartNow(node);
    EXPECT_FALSE(OnTable(t, 7));
    EXPECT_FALSE(t.NodeIsCurrent());
    EXPECT_EQ(t.cues.All<cue::RemoveTargetCard>().size(), 1U);
}

TEST(NodeRegistry, EverySavedNodeIsListedOnceAndReadsBackItsFields) {
    std::vector<std::string_view> names;
    for (const NodeType& type : NodeRegistry::All()) {
        EXPECT_EQ(std::count(names.begin(), names.end(), type.Name), 0) << type.Name;
        names.push_back(type.Name);
        std::shared_ptr<PlayStateNode> node = type.Make();
        EXPECT_EQ(NodeRegistry::Find(*node), &type) << type.Name;
        // The short class name is the saved name.
        EXPECT_EQ(LogUtil::GetShortName(typeid(*node)), type.Name);
        // What a node writes, a fresh node reads back to the same text.
        std::string written = type.Write(*node);
        std::shared_ptr<PlayStateNode> copy = type.Make();
        JsonDocument document(written);
        EXPECT_TRUE(type.Read(document.Root(), *copy).Empty()) << type.Name;
        EXPECT_EQ(type.Write(*copy), written) << type.Name;
    }
    EXPECT_EQ(NodeRegistry::Find("NoSuchNode"), nullptr);
    // A bad field keeps its value and is reported.
    std::shared_ptr<PlayStateNode> move = NodeRegistry::Find("MoveCard")->Make();
    JsonDocument bad(R"({"_cardId":"seven","_range":3})");
    EXPECT_FALSE(NodeRegistry::Find(*move)->Read(bad.Root(), *move).Empty());
    EXPECT_EQ(NodeRegistry::Find(*move)->Write(*move),
              R"({"_cardId":-1,"_range":3,"_canDeselectSource":false})");
}

} // namespace
} // namespace zelk::testing
