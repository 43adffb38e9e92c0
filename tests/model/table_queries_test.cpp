/*
 * Deals small tables through TableTest and checks what GameState answers about them: where a card
 * lies, what its removal counts, which abilities are in force, and whose seat, hand or turn a
 * character has. Abilities are given to cards before Deal, because Deal hands the content over and
 * the finders then read the installed cards. Three small helpers make side effects visible: a
 * removal hook that remembers its arguments, a talent that needs readying, and a log sink that
 * keeps its lines. Face-down rows are the recurring edge case, as some queries skip them and
 * others do not.
 */
#include "base/log.h"
#include "model/game_log_sink.h"
#include "table_fixture.h"

namespace zelk {
namespace {

using testing::TableTest;

// Gives a row back as card ids in slot order, so one comparison covers the whole layout. Staying
// below GetRowLength keeps GetTargetState from returning null, which the loop would dereference.
std::vector<int> Row(const GameState& game, int row) {
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(game.GetRowLength(row)));
    for (int s = 0; s < game.GetRowLength(row); ++s)
        ids.push_back(game.GetTargetState(row, s)->CardId);
    return ids;
}

// Remembers where its card lay when the removal began.
class RecordsRemoval final : public TargetSpecial {
public:
    // Runs while the card still lies in its row: the test below reads slot 2 here, although the
    // gap is closed once RemoveTarget returns.
    void BeforeRemove(const TargetState& state, TargetRow row, int slot) const override {
        SeenCard = state.CardId;
        SeenRow = row;
        SeenSlot = slot;
    }
    // The hook is const, so what it records has to be mutable. The starting values fit no dealt
    // card and would show that the hook had not run.
    mutable int SeenCard = -1;
    mutable TargetRow SeenRow = TargetRow::Undefined;
    mutable int SeenSlot = -1;
};

// Needs readying before use, which is what keeps its owner unready after InitTalents. It is not
// put into play here, so it has no play state to offer.
class ArmedTalent final : public Talent {
public:
    bool RequiresReady() const override { return true; }
    bool CanBePlayed(const GameState&) const override { return true; }
    std::shared_ptr<PlayStateNode> CreatePlayState() const override { return nullptr; }
};

class RecordingLog final : public GameLogSink {
public:
    // Keeps the discarding character apart from the owner of the deck, since the two differ when a
    // seat shares one hand.
    void LogDiscardCard(CharacterId character, CharacterId deckId, int cardId) override {
        Lines.push_back(Format("{0} {1} {2}", character, deckId, cardId));
    }
    std::vector<std::string> Lines;
};

TEST_F(TableTest, LookupsOutsideTheRowsFindNothing) {
    Deal({0, 1, 2, 3, 4, 5}, {6});
    game.DisableRow(1);
    // Both outputs start away from the values of a miss, so the checks prove that FindTargetCard
    // overwrites them with Upper and -1 instead of leaving them as they were.
    TargetRow row = TargetRow::Lower;
    int slot = 3;
    EXPECT_EQ(game.FindTargetCard(11, row, slot), nullptr);
    EXPECT_EQ(row, TargetRow::Upper);
    EXPECT_EQ(slot, -1);
    ASSERT_NE(game.FindTargetCard(6, row, slot), nullptr); // face down, found all the same
    EXPECT_EQ(row, TargetRow::Lower);
    EXPECT_EQ(slot, 0);
    // Six cards fill slots 0 to 5, so 6 is the first slot past the end.
    EXPECT_EQ(game.GetTargetState(0, 6), nullptr);
    EXPECT_EQ(game.GetTargetState(0, -1), nullptr);
    EXPECT_EQ(game.GetTargetState(-1, 0)->CardId, 6); // any row but 0 is the lower one
    EXPECT_EQ(game.GetTargetState(TargetRow::Lower, 1), nullptr);
}

TEST_F(TableTest, MovingAndSwappingCards) {
    Deal({0, 1, 2, 3, 4, 5}, {6, 7});
    // The arguments are source row and slot, then target row and slot. The card is taken out first
    // and the target counts in the shortened row: without card 1 the row is 0 2 3 4 5, and slot 4
    // puts it before 5.
    game.MoveCard(0, 1, 0, 4);
    EXPECT_EQ(Row(game, 0), (std::vector<int>{0, 2, 3, 4, 1, 5}));
    game.MoveCard(0, 4, 0, 4);
    EXPECT_EQ(Row(game, 0), (std::vector<int>{0, 2, 3, 4, 1, 5}));
    // Between rows the source shrinks and the target grows: 7 goes in ahead of 0, and 6 is left
    // alone below.
    game.MoveCard(1, 1, 0, 0);
    EXPECT_EQ(Row(game, 0), (std::vector<int>{7, 0, 2, 3, 4, 1, 5}));
    EXPECT_EQ(Row(game, 1), (std::vector<int>{6}));
    game.SwapCards(0, 0, 1, 0);
    EXPECT_EQ(Row(game, 0).front(), 6);
    EXPECT_EQ(Row(game, 1), (std::vector<int>{7}));
}

TEST_F(TableTest, RemovingAFoeCountsItAndClosesTheGap) {
    auto recorder = std::make_shared<RecordsRemoval>();
    // Set directly rather than with Give, because the test has to keep the pointer to read the
    // recorded values. It must happen before Deal, which moves the content away.
    Book().Cards[8].Special = recorder;
    Deal({1, 3, 8, 5, 9});
    // Deal does not call this itself. FoesRemaining comes from this count, and removals then lower
    // it: card 8 is the one foe among the five.
    game.CountFoes();
    EXPECT_EQ(game.FoesRemaining, 1);
    ASSERT_TRUE(game.RemoveTarget(Card(8)));
    EXPECT_EQ(recorder->SeenCard, 8);
    EXPECT_EQ(recorder->SeenRow, TargetRow::Upper);
    EXPECT_EQ(recorder->SeenSlot, 2);
    EXPECT_EQ(game.FoesDefeated, std::vector<int>{8});
    EXPECT_EQ(game.FoesRemaining, 0);
    EXPECT_EQ(Row(game, 0), (std::vector<int>{1, 3, 5, 9}));

    std::vector<std::string> lines;
    // The listener writes to a local vector by reference, so it has to be removed before the test
    // ends. The console threshold is raised just around the call that is expected to complain.
    int listener = Log::AddListener([&](LogLevel, const std::string& line) { lines.push_back(line); });
    Log::SetConsoleLevel(LogLevel::Error);
    // A second removal finds nothing, returns false and leaves the counters as they are. Upper and
    // slot -1 in the message are the values FindTargetCard gives for a miss.
    EXPECT_FALSE(game.RemoveTarget(Card(8)));
    Log::SetConsoleLevel(LogLevel::Info);
    Log::RemoveListener(listener);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Cannot remove card 8 [row Upper slot -1] - already removed?");
    EXPECT_EQ(game.FoesRemaining, 0);

    // Cases are kept by card id, while advantages are just counted.
    EXPECT_TRUE(game.RemoveTarget(Card(1)));
    EXPECT_TRUE(game.RemoveTarget(Card(3)));
    EXPECT_EQ(game.CasesSolved, std::vector<int>{1});
    EXPECT_EQ(game.AdvantagesTaken, 1);
}

TEST_F(TableTest, TheObstacleRegisterFollowsTheRows) {
    Give<RollToUseTalent>(2);
    Give<ModifyDiscardForFate>(6, 1);
    Deal({0, 1}, {2, 6});
    EXPECT_NE(game.FindObstacle<RollToUseTalent>(), nullptr);
    EXPECT_TRUE(game.HasObstacle<RollToUseTalent>());
    EXPECT_TRUE(game.RollRequiredForTalent());

    // Turning the row face down also takes its obstacles out of the register, so FindObstacle
    // misses them too.
    game.DisableRow(1);
    EXPECT_EQ(game.FindObstacle<RollToUseTalent>(), nullptr);
    EXPECT_FALSE(game.HasObstacle<RollToUseTalent>());
    // A loaded record registers face-down obstacles too; the carrier is still face down.
    game.RegisterObstacles();
    EXPECT_NE(game.FindObstacle<RollToUseTalent>(), nullptr);
    // The two queries part here: FindObstacle trusts the register, while HasObstacle also wants
    // the carrier face up.
    EXPECT_FALSE(game.HasObstacle<RollToUseTalent>());
    // Works on a row that is already face down, and clears the entries just registered again.
    game.DisableRow(1);

    // Removing a face-down obstacle still counts it and leaves the register alone.
    EXPECT_TRUE(game.RemoveTarget(Card(2)));
    EXPECT_EQ(game.ObstaclesRemoved, 1);
    EXPECT_EQ(game.FindObstacle<ModifyDiscardForFate>(), nullptr);
    // Turning the row up registers the obstacles still lying in it: 6 comes back, 2 has been
    // removed.
    game.EnableRow(1);
    EXPECT_NE(game.FindObstacle<ModifyDiscardForFate>(), nullptr);
    EXPECT_EQ(game.FindObstacle<RollToUseTalent>(), nullptr);
}

// Card 0 is a foe. The register takes in obstacle cards alone, whereas FindTargetWithSpecial looks
// at the ability whatever the type of its card.
TEST_F(TableTest, MarkersOnOtherCardsAreNotObstacles) {
    Give<ModifyDiscardForFate>(0, 1);
    Deal({0});
    EXPECT_EQ(game.FindObstacle<ModifyDiscardForFate>(), nullptr);
    EXPECT_NE(game.FindTargetWithSpecial<ModifyDiscardForFate>(), nullptr);
}

TEST_F(TableTest, FindersScanTheUpperRowFirstAndSkipFaceDownCards) {
    Give<NoDiscard>(5, ActionType::Attack);
    Give<NoDiscard>(4, ActionType::Overcome);
    Give<NoDiscard>(9, ActionType::Investigate);
    Deal({0, 1, 2, 3, 8, 5}, {4, 9});
    const TargetState* where = nullptr;
    // Card 5 wins from the last upper slot over card 4 in the first lower one, since rows are
    // scanned before slots are compared.
    const NoDiscard* first = game.FindTargetWithSpecial<NoDiscard>(&where);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CardType, ActionType::Attack);
    EXPECT_EQ(where->CardId, 5);
    EXPECT_EQ(game.FindTargetsWithSpecial<NoDiscard>().size(), 3u);
    game.DisableRow(0);
    EXPECT_EQ(game.FindTargetWithSpecial<NoDiscard>(&where)->CardType, ActionType::Overcome);
    // The pointer still holds card 4 from the call before, so null here proves that a miss resets
    // it.
    EXPECT_EQ(game.FindTargetWithSpecial<Card::RangeBlocker>(&where), nullptr);
    EXPECT_EQ(where, nullptr);
}

TEST_F(TableTest, VictoryNeedsMoreCasesThanFoesAndNoWord) {
    Give<TheWordOfGrausch>(3);
    Deal({3});
    struct Case {
        int solved;
        int foesRemaining;
        bool wordFaceUp;
        bool victory;
    } cases[] = {{2, 1, false, true}, {2, 2, false, false}, {0, 0, false, false}, {3, 0, true, false}};
    // A tie is no victory, and neither is 0 against 0. With 3 solved against 0 foes it is the
    // face-up card that stands in the way.
    for (const Case& c : cases) {
        // The same id is repeated because the number of solved cases matters here, not which ones
        // they are.
        game.CasesSolved.assign(c.solved, 1);
        game.FoesRemaining = c.foesRemaining;
        if (c.wordFaceUp)
            game.EnableRow(0);
        else
            game.DisableRow(0);
        EXPECT_EQ(game.CheckVictory(), c.victory)
            << c.solved << " " << c.foesRemaining << " " << c.wordFaceUp;
    }
}

TEST_F(TableTest, CountingCardsOfATypeOrGroup) {
    Deal({0, 1, 2, 3}, {4, 5, 6});
    game.DisableRow(1);
    // The flag lets face-down cards count: 0 and 1 lie face up, 4 and 5 face down, which gives 2
    // and then 4.
    EXPECT_EQ(game.NumberOfCardsOfType(TargetType::CaseOrFoe, false), 2);
    EXPECT_EQ(game.NumberOfCardsOfType(TargetType::CaseOrFoe, true), 4);
    EXPECT_EQ(game.NumberOfCardsOfType(TargetType::Obstacle, true), 2);
    // Any is not a group that takes in the whole table; it counts nothing.
    EXPECT_EQ(game.NumberOfCardsOfType(TargetType::Any, true), 0);
    EXPECT_TRUE(game.TargetsRemainOfType(TargetType::Advantage));
    // Unlike the count above, this query does not open up the group, so it is false with two foes
    // and two cases dealt.
    EXPECT_FALSE(game.TargetsRemainOfType(TargetType::CaseOrFoe));
}

TEST_F(TableTest, TwoPlayerSeatsShareTheFirstCharactersCards) {
    Deal({});
    Player first, second;
    first.Characters = {Character(CharacterId::TobrinOstrevan), Character(CharacterId::IdrelleVantosk)};
    second.Characters = {Character(CharacterId::Azurak), Character(CharacterId::Grumbold)};
    first.Characters[0].Hand = {{CharacterId::TobrinOstrevan, 1}, {CharacterId::IdrelleVantosk, 2}};
    game.Players = {first, second};
    // With two players, the hand and discards of a seat's first character serve both of its
    // characters, and lookups of the second one lead to index 0.
    game.NumberOfPlayers = 2;
    game.TurnOrder = {{0, 0}, {1, 0}};
    EXPECT_EQ(game.GetHandSize(0, 1), 2);
    EXPECT_EQ(game.GetHandSize(0, 1), game.GetHandSize(0, 0));
    int p = -1, c = -1;
    EXPECT_TRUE(game.FindOwnerOfDeck(CharacterId::Grumbold, p, c));
    EXPECT_EQ(p, 1);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(game.GetTurnIdxForCharacterId(CharacterId::Grumbold), 1);
    EXPECT_EQ(game.GetHandForCharacterId(CharacterId::IdrelleVantosk), &game.Players[0].Characters[0].Hand);

    RecordingLog log;
    // The sink is a local object held by address, so it is uninstalled before the test goes on.
    GameLogSink::Install(&log);
    // Asked for character 1, the discard moves the card between the piles of character 0. The log
    // names Tobrin as the one discarding, while the card keeps Idrelle's deck.
    game.DiscardCard(0, 1, CharacterId::IdrelleVantosk, 2);
    GameLogSink::Install(nullptr);
    EXPECT_EQ(log.Lines, std::vector<std::string>{"TobrinOstrevan IdrelleVantosk 2"});
    EXPECT_EQ(game.Players[0].Characters[0].Hand,
              (std::vector<PlayerCardId>{{CharacterId::TobrinOstrevan, 1}}));
    EXPECT_EQ(game.Players[0].Characters[0].Discards,
              (std::vector<PlayerCardId>{{CharacterId::IdrelleVantosk, 2}}));
    EXPECT_TRUE(game.Players[0].Characters[1].Discards.empty());

    StartTurn(0);
    EXPECT_TRUE(game.IsCharacterActive(CharacterId::IdrelleVantosk, false));
    EXPECT_FALSE(game.IsCharacterActive(CharacterId::Azurak, false));
}

TEST_F(TableTest, VariantFormsFindEachOther) {
    Deal({});
    EXPECT_TRUE(
        GameState::IsCharacterOrVariant(CharacterId::WinterKnightTobrin, CharacterId::TobrinOstrevan));
    EXPECT_TRUE(
        GameState::IsCharacterOrVariant(CharacterId::TobrinOstrevan, CharacterId::WinterKnightTobrin));
    EXPECT_FALSE(GameState::IsCharacterOrVariant(CharacterId::TobrinOstrevan, CharacterId::Undefined));
    EXPECT_TRUE(GameState::IsCharacterOrVariant(CharacterId::Random, CharacterId::Random));
    // Turn lookup accepts the other form of a character in both directions. GetCharacterForId does
    // so when its flag is set, and GetPlayerForCharacterId wants the exact id.
    EXPECT_EQ(game.GetTurnIdxForCharacterId(CharacterId::WinterKnightTobrin), 0);
    game.Players[0].Characters[0].Id = CharacterId::WinterKnightTobrin;
    EXPECT_EQ(game.GetTurnIdxForCharacterId(CharacterId::TobrinOstrevan), 0);
    EXPECT_EQ(game.GetCharacterForId(CharacterId::TobrinOstrevan, false), nullptr);
    EXPECT_NE(game.GetCharacterForId(CharacterId::TobrinOstrevan, true), nullptr);
    EXPECT_EQ(game.GetPlayerForCharacterId(CharacterId::TobrinOstrevan), nullptr);
    EXPECT_EQ(game.GetTurnIdxForCharacterId(CharacterId::Azurak), -1);
}

TEST_F(TableTest, ASeatForTheProtagonistIsNeededToStart) {
    Deal({});
    game.NumberOfPlayers = 2;
    Player first, second;
    first.Characters = {Character(CharacterId::Azurak), Character(CharacterId::Random)};
    second.Characters = {Character(CharacterId::Grumbold), Character(CharacterId::Ilvaro)};
    game.Players = {first, second};
    EXPECT_FALSE(game.TobrinOrRandomSelected());
    // An Undefined place is what turns the answer to true; the Random one in the first seat did
    // not.
    game.Players[1].Characters[1].Id = CharacterId::Undefined;
    EXPECT_TRUE(game.TobrinOrRandomSelected());
    game.NumberOfPlayers = 1; // only the seats in play count
    EXPECT_FALSE(game.TobrinOrRandomSelected());
}

TEST_F(TableTest, NobodyIsActiveBeforeTheGameIsInProgress) {
    Deal({});
    // The indices already point at Tobrin, so the missing InProgress is what makes the answers
    // false. Undefined is asked as well, lest having nobody active count as a match.
    game.ActivePlayerIdx = 0;
    game.ActiveCharacterIdx = 0;
    for (CharacterId id : {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::Undefined})
        EXPECT_FALSE(game.IsCharacterActive(id, true));
    StartTurn(2);
    EXPECT_EQ(game.ActiveCharacterId(), CharacterId::CaedmarDunmoral);
    EXPECT_TRUE(game.IsCharacterActive(CharacterId::CaedmarDunmoral, false));
    EXPECT_EQ(game.GetCharacterIdForTurnIdx(1), CharacterId::IdrelleVantosk);
}

TEST_F(TableTest, TalentsAndTheLockedCard) {
    // Deal is not called here, so the test installs content of its own, and does so before
    // InitTalents looks at the decks.
    auto data = testing::MakeTestContent();
    data->CharacterDecks[ToInt(CharacterId::IdrelleVantosk)].Talent = std::make_shared<ArmedTalent>();
    testing::ScopedContent content(std::move(data));
    game.InitTalents();
    EXPECT_TRUE(game.TalentForCharacterIsReady(CharacterId::TobrinOstrevan));
    EXPECT_FALSE(game.TalentForCharacterIsReady(CharacterId::IdrelleVantosk));

    // A new game starts with Tobrin's deck here, while clearing leaves Undefined, so the two
    // states differ in this field.
    EXPECT_EQ(game.LockedActionCardDeckId, CharacterId::TobrinOstrevan);
    game.LockedActionCardId = 3;
    game.LockedActionCardFateRoll = {1, -1};
    game.LockedActionCardTotalFateCost = 4;
    EXPECT_TRUE(game.ActionCardLocked());
    game.ClearLockedCard();
    EXPECT_EQ(game.LockedActionCardDeckId, CharacterId::Undefined);
    EXPECT_EQ(game.LockedActionCardId, -1);
    EXPECT_TRUE(game.LockedActionCardFateRoll.empty());
    EXPECT_EQ(game.LockedActionCardTotalFateCost, 0);
    EXPECT_FALSE(game.ActionCardLocked());
}

} // namespace
} // namespace zelk
