// The nodes that share out card draws: the answers they take and the ones they refuse.
#include "rules/effect_probe.h"

#include "flow/messages.h"
#include "play/hand_nodes.h"

namespace zelk::testing {
namespace {

bool Send(Table& t, const IMessage& message) {
    return t.session.PlaySequencer().HandleMessage(message);
}

CharactersSelected From(int seat, std::vector<Turn> characters) {
    CharactersSelected message(std::move(characters));
    message.SetPlayerIdx(seat);
    return message;
}

TEST(AssignCardDraw, TakesOneOfferedCharacterADrawFromTheActiveSeatOnly) {
    Table t;
    t.Deal();
    t.game().GameType = GameType::Lan;
    t.game().NumberOfPlayers = 3;
    t.session.CurrentLocalPlayerIdx = 0;
    auto node = std::make_shared<AssignCardDraw>(0, 2, false);
    t.StartNow(node);
    ASSERT_EQ(t.cues.All<cue::PromptAssignCardDraw>().size(), 1U);
    std::vector<Turn> offered = t.cues.All<cue::PromptAssignCardDraw>()[0].Characters;
    ASSERT_FALSE(offered.empty());
    Turn self(t.game().ActivePlayerIdx, t.game().ActiveCharacterIdx);
    Turn other = offered.front();

    // (sender, answer): another seat, no seat, a draw short, a draw too many, the active character
    // itself, and a character outside the game are all refused.
    for (const CharactersSelected& refused :
         {From(1, {other, other}), From(-1, {other, other}), From(0, {other}), From(0, {other, other, other}),
          From(0, {other, self}), From(0, {other, Turn(4, 2)})}) {
        Send(t, refused);
        EXPECT_TRUE(t.NodeIsCurrent()) << refused.ToJson();
        EXPECT_TRUE(t.StagedNodes().empty()) << refused.ToJson();
    }
    Send(t, From(0, {other, other}));
    EXPECT_FALSE(t.NodeIsCurrent());
    std::string draw = "DrawCards{\"_playerIdx\":" + std::to_string(other.PlayerIdx) +
                       ",\"_characterIdx\":" + std::to_string(other.CharacterIdx) + ",\"_numberOfCards\":1}";
    EXPECT_EQ(t.QueuedNodes(), (std::vector<std::string>{draw, draw}));
}

} // namespace
} // namespace zelk::testing
