// The nodes that share out card draws: the answers they take and the ones they refuse.
#include "rules/effect_probe.h"

#include "base/log.h"
#include "flow/messages.h"
#include "play/after_play_nodes.h"
#include "play/card_play_nodes.h"
#include "play/discard_nodes.h"
#include "play/hand_nodes.h"
#include "play/turn_nodes.h"

#include <functional>

namespace zelk::testing {
namespace {

// Plays answers to nodes that wait for a seat to name characters, cards or an option, and checks
// that a refused answer leaves the node current and stages nothing. StartNow puts a node in play
// on a Table, and Send hands it a message straight through the sequencer. From, Move and Cards
// build answers stamped with a seat, SeatThreeDevices lays out the piles that decide which picks
// are legal, and Piles takes a snapshot to compare. The last test reads only the nodes' names.
bool Send(Table& t, const IMessage& message) {
    return t.session.PlaySequencer().HandleMessage(message);
}

// The seat is stamped after construction, as the constructor takes only the answer. The tests pass
// -1 for a message from no seat.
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
    // Two draws to share out, so an answer needs exactly two entries, and both may name the same
    // character.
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
        // All the refusals go to one node: a row taken by mistake would end it and spoil the rows
        // after it.
        Send(t, refused);
        EXPECT_TRUE(t.NodeIsCurrent()) << refused.ToJson();
        EXPECT_TRUE(t.StagedNodes().empty()) << refused.ToJson();
    }
    Send(t, From(0, {other, other}));
    EXPECT_FALSE(t.NodeIsCurrent());
    // The expected text is the node's name followed by its saved fields as JSON. Two draws for one
    // character stay two nodes of one card each, not one node of two.
    std::string draw = "DrawCards{\"_playerIdx\":" + std::to_string(other.PlayerIdx) +
                       ",\"_characterIdx\":" + std::to_string(other.CharacterIdx) + ",\"_numberOfCards\":1}";
    EXPECT_EQ(t.QueuedNodes(), (std::vector<std::string>{draw, draw}));
}

// Three devices of one character each; Idrelle's seat is active and this device's. Idrelle's locked
// card lies on her discards.
void SeatThreeDevices(Table& t) {
    t.Deal();
    // Replaces the dealt players, so the only cards in these piles are the ones set below. Seats
    // 0, 1 and 2 hold Tobrin, Idrelle and Caedmar, each as character 0 of the seat.
    t.game().Players.assign(3, Player());
    const CharacterId ids[] = {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk,
                               CharacterId::CaedmarDunmoral};
    t.game().TurnOrder.clear();
    for (int seat = 0; seat < 3; ++seat) {
        t.game().Players[static_cast<std::size_t>(seat)].Characters.emplace_back(ids[seat]);
        t.game().TurnOrder.emplace_back(seat, 0);
    }
    t.game().NumberOfPlayers = 3;
    t.game().GameType = GameType::Lan;
    // Comes after the seats and the turn order are rebuilt, because the turn is started on them.
    // Entry 1 is Idrelle.
    t.StartTurn(1);
    // Her card 0 is both locked and on her discards, so a pick of it tests the lock and not a
    // missing card.
    t.game().LockedActionCardDeckId = CharacterId::IdrelleVantosk;
    t.game().LockedActionCardId = 0;
    t.CharacterOf(CharacterId::IdrelleVantosk).Discards = {
        {CharacterId::IdrelleVantosk, 0}, {CharacterId::IdrelleVantosk, 1}, {CharacterId::IdrelleVantosk, 2}};
    // Card 3 is on Tobrin's draw pile and not on his discards, so picking it names a real card
    // from the wrong pile.
    t.CharacterOf(CharacterId::TobrinOstrevan).Discards = {{CharacterId::TobrinOstrevan, 1},
                                                           {CharacterId::TobrinOstrevan, 2}};
    t.CharacterOf(CharacterId::TobrinOstrevan).DrawPile = {{CharacterId::TobrinOstrevan, 3}};
}

// Returns the base type so that one list can mix messages of different kinds.
template <class T, class... Args>
std::shared_ptr<IPayload> Move(int seat, Args&&... args) {
    auto move = std::make_shared<T>(std::forward<Args>(args)...);
    move->SetPlayerIdx(seat);
    return move;
}

// The deck need not be the seat's own: seat 0 naming a card of Idrelle's is one of the refused
// answers.
std::shared_ptr<IPayload> Cards(int seat, CharacterId deck, const std::vector<int>& ids) {
    std::vector<PlayerCardId> cards;
    cards.reserve(ids.size());
    for (int id : ids)
        cards.emplace_back(deck, id);
    return Move<CardsSelected>(seat, std::move(cards));
}

// Every pile of every character, to see that a refused move changed none.
std::string Piles(Table& t) {
    // The bars keep the piles apart, so a card that changes pile changes the text. Idrelle starts
    // as |0,1,2,|| and would read 1,|0,2,|| once card 1 is in her hand. Deck ids are left out.
    std::string text;
    for (const Player& player : t.game().Players)
        for (const Character& character : player.Characters)
            for (const auto* pile : {&character.Hand, &character.Discards, &character.DrawPile}) {
                for (const PlayerCardId& card : *pile)
                    text += std::to_string(card.CardId) + ",";
                text += "|";
            }
    return text;
}

TEST(HandNodes, RefuseAnswersFromOtherSeatsAndPicksTheirPromptsDidNotOffer) {
    const CharacterId idrelle = CharacterId::IdrelleVantosk;
    const CharacterId tobrin = CharacterId::TobrinOstrevan;
    const Turn tobrinSeat(0, 0);
    const Turn caedmarSeat(2, 0);
    // One question of a node: the refused answers are tried first, in order, and then the taken
    // one moves the node on.
    struct Step {
        std::vector<std::shared_ptr<IPayload>> Refused; // each leaves a warning in the developer log
        std::shared_ptr<IPayload> Taken;
    };
    struct Case {
        const char* Name;
        // A factory and not a node, so that each node is made only after its own table is seated.
        std::function<std::shared_ptr<PlayStateNode>()> Node;
        std::vector<Step> Steps;
        std::function<void(Table&)> Check; // after the last step's move is taken
    };
    // The refused rows vary one thing at a time. For DrawFromDiscardToHand they are the wrong
    // seat, no seat, the locked card, two cards for one draw, and card 3, which is not on the
    // discards. Cases with two steps put two questions to the same node, so the second step of
    // AssignDrawFromDiscard also refuses another naming of characters once the picking has begun.
    const std::vector<Case> cases = {
        {"DrawFromDiscardToHand: Idrelle's own seat, one card, never the locked one",
         [&] { return std::make_shared<DrawFromDiscardToHand>(idrelle); },
         {{{Cards(0, idrelle, {1}), Cards(-1, idrelle, {1}), Cards(1, idrelle, {0}),
            Cards(1, idrelle, {1, 2}), Cards(1, idrelle, {3})},
           Cards(1, idrelle, {1})}},
         [&](Table& t) {
             EXPECT_EQ(t.CharacterOf(idrelle).Hand, (std::vector<PlayerCardId>{{idrelle, 1}}));
         }},
        {"AssignDrawFromDiscard: the active seat names, the named seat picks",
         [] { return std::make_shared<AssignDrawFromDiscard>(true, 1); },
         {{{Move<CharactersSelected>(0, std::vector<Turn>{tobrinSeat}),
            Move<CharactersSelected>(1, std::vector<Turn>{tobrinSeat, tobrinSeat}),
            Move<CharactersSelected>(1, std::vector<Turn>{caedmarSeat})},
           Move<CharactersSelected>(1, std::vector<Turn>{tobrinSeat})},
          {{Cards(1, tobrin, {1}), Cards(0, tobrin, {3}), Cards(0, idrelle, {1}), Cards(0, tobrin, {1, 2}),
            Move<CharactersSelected>(1, std::vector<Turn>{caedmarSeat})},
           Cards(0, tobrin, {2})}},
         [&](Table& t) {
             EXPECT_EQ(t.CharacterOf(tobrin).Hand, (std::vector<PlayerCardId>{{tobrin, 2}}));
         }},
        {"ChooseDrawFromDeckOrDiscard: the drawing seat chooses and picks",
         [&] { return std::make_shared<ChooseDrawFromDeckOrDiscard>(tobrin, 1); },
         {{{Move<OptionSelected>(1, 1), Move<OptionSelected>(0, 2), Move<OptionSelected>(0, -1)},
           Move<OptionSelected>(0, 1)},
          {{Cards(1, tobrin, {1}), Cards(0, tobrin, {1, 2}), Cards(0, tobrin, {3})}, Cards(0, tobrin, {1})}},
         [&](Table& t) {
             // Option 1 led to the pick from the discards. Options 2 and -1 lie just outside the
             // two on offer.
             EXPECT_EQ(t.CharacterOf(tobrin).Hand, (std::vector<PlayerCardId>{{tobrin, 1}}));
         }},
        {"ChooseDrawOrGainFate: the active seat, an offered option",
         [&] { return std::make_shared<ChooseDrawOrGainFate>(idrelle, 2, 3); },
         {{{Move<OptionSelected>(0, 1), Move<OptionSelected>(1, 2)}, Move<OptionSelected>(1, 1)}},
         [](Table& t) {
             // An ASSERT, since the next line reads the first entry. Searching backwards from
             // position 0 can match only at the start, so it tests the prefix and ignores the
             // fields after the name.
             ASSERT_EQ(t.QueuedNodes().size(), 1U);
             EXPECT_EQ(t.QueuedNodes()[0].rfind("AdjustAvailableFate", 0), 0U) << t.QueuedNodes()[0];
         }},
        {"BeerAtBrewies: the active seat names the others",
         [] { return std::make_shared<PlayState::BeerAtBrewies>(); },
         {{{Move<CharactersSelected>(0, std::vector<Turn>{tobrinSeat}),
            Move<CharactersSelected>(1, std::vector<Turn>{Turn(1, 0)})},
           Move<CharactersSelected>(1, std::vector<Turn>{tobrinSeat})}},
         [](Table& t) { EXPECT_EQ(t.QueuedNodes().size(), 2U); }}, // Idrelle's draw and Tobrin's two
        {"TakeNextTurn: the active seat answers or cancels",
         [&] { return std::make_shared<TakeNextTurn>(idrelle, true); },
         {{{Move<OptionSelected>(0, 1), Move<StuntCanceled>(2)}, Move<OptionSelected>(1, 1)}},
         [](Table& t) { EXPECT_EQ(t.QueuedNodes().size(), 1U); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // A fresh table for each case, as a taken move changes piles and queue.
        Table t;
        SeatThreeDevices(t);
        t.StartNow(test.Node());
        for (const Step& step : test.Steps) {
            for (const auto& move : step.Refused) {
                std::string before = Piles(t);
                int warnings = 0;
                // The listener writes to a local of this pass by reference, so it has to be
                // removed before the pass ends.
                int listener = Log::AddListener([&](LogLevel level, const std::string&) {
                    warnings += level == LogLevel::Warning ? 1 : 0;
                });
                Send(t, *move);
                Log::RemoveListener(listener);
                // At least one, so a refusal may log more than a single warning.
                EXPECT_GE(warnings, 1) << "refused unlogged: " << move->ToJson();
                EXPECT_TRUE(t.NodeIsCurrent()) << move->ToJson();
                EXPECT_TRUE(t.StagedNodes().empty()) << move->ToJson();
                EXPECT_EQ(Piles(t), before) << move->ToJson();
            }
            // Between two steps this also proves that the node is still waiting for its second
            // answer.
            ASSERT_TRUE(t.NodeIsCurrent());
            Send(t, *step.Taken);
        }
        EXPECT_FALSE(t.NodeIsCurrent());
        test.Check(t);
    }
}

// The developer names in the bug report and the sequencer log say which deck, by name.
TEST(NodeNames, NameTheDeckAndTheRoll) {
    const CharacterId idrelle = CharacterId::IdrelleVantosk;
    // Deck, then card 3 on target 7.
    EXPECT_EQ(PlayActionCard(idrelle, 3, 7, false).StateName(), "PlayActionCard (IdrelleVantosk: 3 on 7)");
    // With several targets the name gives their count and not their ids: the first 2 is the card,
    // the second is the size of {1, 4}.
    EXPECT_EQ(PlayActionCardOnTargets(idrelle, 2, std::vector<int>{1, 4}, false).StateName(),
              "PlayActionCardOnTargets (IdrelleVantosk: 2 on 2 targets)");
    EXPECT_EQ(DiscardCard(idrelle, 5).StateName(), "DiscardCard (IdrelleVantosk: 5)");
    // This node reads as PlayStateNodeWithDieRoll and not by its own type, and shows the 3 and the
    // 2 but not the leading 4.
    EXPECT_EQ(ApplyEffectDamage(4, 3, 2, DiceRollType::All).StateName(), "PlayStateNodeWithDieRoll (3,2)");
}

} // namespace
} // namespace zelk::testing
