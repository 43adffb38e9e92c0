// Every book card's hooks on the real content tables: each removal, with the nodes it stages
// started in turn, runs on a dealt table without fault; and the Mistrecall case whose solving
// removes the nearest obstacle.
#include "../effect_probe.h"

#include "flow/messages.h"
#include "model/static_data.h"
#include "play/target_removal_nodes.h"
#include "rules/player_action_helper.h"
#include "rules/rule_content.h"

namespace zelk::testing {
namespace {

// Deals up to twelve cards of a real book into two rows, for one seat of three characters, and
// records the cues and rule nodes that follow. A test removes a card, which stages nodes on the
// session's sequencer, and then either lets RunStaged start them in turn or makes a node current
// itself and answers its prompts. The node factory is installed through a static call, so one
// table at a time should live, and its destructor uninstalls it.
struct ContentTable {
    Session session;
    RecordingCues cues;
    ProbeNodes nodes;
    ProbeEffectNodes effects;

    explicit ContentTable(BookId book) {
        session.SetCueOutlet(&cues);
        RuleNodes::Install(&nodes);
        GameState& game = session.GameState();
        game.BookId = book;
        game.AvailableFate = 5;
        game.SpentFate = 8;
        Player seat;
        for (CharacterId id :
             {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral})
            seat.Characters.emplace_back(id);
        game.Players = {seat};
        game.TurnOrder = {{0, 0}, {0, 1}, {0, 2}};
        game.InProgress = true;
        game.TurnIdx = game.ActivePlayerIdx = game.ActiveCharacterIdx = 0;
        session.CurrentLocalPlayerIdx = 0;
        int cards = static_cast<int>(game.BookDeck().Cards.size());
        // Cards 0 to 5 fill the upper row and 6 to 11 the lower. A deck of eight would leave just
        // 6 and 7 below, and an empty deck deals nothing.
        for (int id = 0; id < std::min(cards, 12); ++id)
            game.AddTargetState(id < 6 ? TargetRow::Upper : TargetRow::Lower, id);
        game.CountFoes();
        game.RegisterObstacles();
    }
    // The session and the static hook hold pointers to members of this object, so both are cleared
    // before those members are destroyed.
    ~ContentTable() {
        RuleNodes::Install(nullptr);
        session.SetCueOutlet(nullptr);
    }
    // A copy would share the installed pointers, and destroying either one would uninstall them
    // for both.
    ContentTable(const ContentTable&) = delete;
    ContentTable& operator=(const ContentTable&) = delete;

    // Starts what was staged, one node after another, leaving none current.
    void RunStaged() {
        PlaySequencer& sequencer = session.PlaySequencer();
        // The cap ends the loop even if a node keeps staging others; whatever is left then stays
        // staged.
        for (int guard = 0;
             guard < 50 && (!sequencer.CurrentStack().empty() || !sequencer.CurrentQueue().empty());
             ++guard) {
            // The node leaves its container before it starts, because starting it may stage more
            // nodes there. This pointer keeps it alive meanwhile.
            std::shared_ptr<PlayStateNode> node;
            // Queued nodes go before stacked ones, so a reward queued by one node runs before the
            // next staged node.
            if (!sequencer.CurrentQueue().empty()) {
                node = sequencer.CurrentQueue().front();
                sequencer.CurrentQueue().pop_front();
            } else {
                node = sequencer.CurrentStack().front();
                sequencer.CurrentStack().erase(sequencer.CurrentStack().begin());
            }
            node->SetSequencer(&sequencer);
            sequencer.SetCurrentState(node);
            node->TryStart();
            sequencer.SetCurrentState(nullptr);
        }
    }
};

TEST(BookContent, EveryRemovalRunsOnADealtTable) {
    for (const BookDeck& book : StaticData::Get().BookDecks) {
        if (book.Cards.empty() || book.Id == BookId::Undefined)
            continue;
        SCOPED_TRACE(EnumName(book.Id));
        ContentTable t(book.Id);
        for (const TargetCard& card : book.Cards) {
            // The loop walks the deck, not the table, so it skips cards that were never dealt or
            // that an earlier removal already took away.
            if (!t.session.GameState().FindTargetState(card.Id))
                continue;
            PlayerActionHelper::RemoveTarget(card);
            t.RunStaged();
        }
        EXPECT_EQ(t.session.GameState().GetRowLength(0) + t.session.GameState().GetRowLength(1), 0);
    }
}

TEST(BookContent, SolvingTheMistrecallMemoriesRemovesTheNearestObstacleWithoutDecline) {
    ContentTable t(BookId::Mistrecall);
    GameState& game = t.session.GameState();
    // Obstacles 7, 8 and 9 lie in the lower row; obstacle 8 changes places with foe 0 of the upper row.
    game.SwapCards(0, 0, 1, 2);
    PlayerActionHelper::RemoveTarget(*FindBookCard(game, 6));
    ASSERT_EQ(t.session.PlaySequencer().GetStagedStates().size(), 1U);
    std::shared_ptr<PlayStateNode> node = t.session.PlaySequencer().GetStagedStates().front();
    // The node is started by hand below, so it must not stay staged as well.
    t.session.PlaySequencer().CurrentStack().clear();
    node->SetSequencer(&t.session.PlaySequencer());
    t.session.PlaySequencer().SetCurrentState(node);
    node->TryStart();
    // Both rows offer their nearest obstacle; closing the prompt removes nothing and asks again.
    ASSERT_EQ(t.cues.All<cue::PromptPickTargetCard>().size(), 1U);
    // The upper row now begins with 8. In the lower row 7 is nearest, so 9 behind it is not
    // offered.
    EXPECT_EQ(t.cues.All<cue::PromptPickTargetCard>()[0].Eligible, (std::vector<int>{8, 7}));
    t.session.PlaySequencer().HandleMessage(TargetSelected(-1));
    EXPECT_EQ(t.session.PlaySequencer().CurrentState(), node);
    EXPECT_EQ(t.cues.All<cue::PromptPickTargetCard>().size(), 2U);
    for (int id : {7, 8, 9})
        EXPECT_NE(game.FindTargetState(id), nullptr) << id;
    t.session.PlaySequencer().HandleMessage(TargetSelected(7));
    EXPECT_EQ(game.FindTargetState(7), nullptr);
    EXPECT_NE(game.FindTargetState(8), nullptr);
    EXPECT_EQ(t.session.PlaySequencer().CurrentState(), nullptr);
}

} // namespace
} // namespace zelk::testing
