/*
 * Pins the JSON text that a GameState is written as: the keys and their order, enumerations as
 * numbers, no spaces, and a password that is blanked. The full text of a fresh record fixes names,
 * order and starting values together, so adding, renaming or moving a field shows up here. The
 * remaining tests cover the order of card ids and the helpers of a seat. No content tables are
 * installed for any of this.
 */
#include "model/game_state.h"

#include "base/json.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

GameState SampleState() {
    GameState state;
    state.Seed = 459098875;
    state.RndIdx = 17;
    state.BookId = BookId::Amberfall;
    state.NumberOfPlayers = 1;
    state.TableTalkMode = TableTalkMode::OpenHands;
    // A word that appears nowhere else in the record, so a search of the whole text can show that
    // it was not written.
    state.Password = "secret";
    Player player;
    for (CharacterId id :
         {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral}) {
        Character character(id);
        character.Hand = {{id, 1}, {id, 4}};
        character.DrawPile = {{id, 0}, {id, 7}};
        player.Characters.push_back(character);
    }
    state.Players = {player};
    state.TurnOrder = {{0, 0}, {0, 2}, {0, 1}};
    state.TurnIdx = 1;
    state.ActivePlayerIdx = 0;
    state.ActiveCharacterIdx = 2;
    // One die of each side: -1 is a minus, 0 a blank, 1 a plus.
    state.LockedActionCardFateRoll = {-1, 0, 1};
    state.ShowdownLead = CharacterId::Random;
    return state;
}

TEST(GameStateJson, WritesItsFortyThreeKeysInOrderAndNoPassword) {
    std::string text = ToJson(SampleState());
    std::vector<std::string> keys = JsonDocument(text).Root().Keys();
    // Must stop the test on failure, since the fixed indexes below would otherwise run past the
    // end of a shorter list.
    ASSERT_EQ(keys.size(), 43u);
    EXPECT_EQ(keys.front(), "Seed");
    // The password keeps its key and its place; only its value is left out.
    EXPECT_EQ(keys[7], "Password");
    EXPECT_EQ(keys[41], "TargetRow0");
    EXPECT_EQ(keys.back(), "TargetRow1");
    EXPECT_NE(text.find(R"("Password":"")"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_NE(text.find(R"("TableTalkMode":2)"), std::string::npos);
    // Random is written as -2, distinct from the -1 of Undefined.
    EXPECT_NE(text.find(R"("ShowdownLead":-2)"), std::string::npos);
    // Works on the whole text because no string in the sample holds a space of its own.
    EXPECT_EQ(text.find(' '), std::string::npos);
}

TEST(GameStateJson, AFreshRecordHasTheDocumentedValues) {
    // A fresh record names deck 0, a real deck, beside the card id -1. The deck id alone therefore
    // does not tell whether a card is locked.
    EXPECT_EQ(
        ToJson(GameState()),
        R"({"Seed":0,"RndIdx":0,"GameType":0,"Difficulty":1,"BookId":-1,"NumberOfPlayers":1,)"
        R"("TableTalkMode":1,"Password":"","OddmentsOptions":{"Cards":[],"Showdowns":[]},)"
        R"("SolitaireExtraCard":false,"Players":[],"TobrinPlayer":-1,"IsTutorial":false,"InProgress":false,)"
        R"("InShowdown":false,"AvailableFate":0,"SpentFate":0,"ShowdownIdx":0,"CasesSolved":[],)"
        R"("FoesDefeated":[],"FoesRemaining":0,"ObstaclesRemoved":0,"AdvantagesTaken":0,"TurnOrder":[],)"
        R"("TurnIdx":-1,"ActivePlayerIdx":-1,"ActiveCharacterIdx":-1,"LockedActionCardDeckId":0,)"
        R"("LockedActionCardId":-1,"LockedActionCardFateRoll":[],"LockedActionCardDamageRoll":[],)"
        R"("LockedActionCardRangeRoll":[],"LockedActionCardTargetRoll":[],"LockedActionCardFateRollSum":0,)"
        R"("LockedActionCardDamageRollSum":0,"LockedActionCardRangeRollSum":0,)"
        R"("LockedActionCardTotalFateCost":0,"LockedActionCardTargetRollSum":0,"ShowdownLead":0,)"
        R"("IsLunessaUsingStunt":false,"EarlyVictoryCheck":false,"TargetRow0":[],"TargetRow1":[]})");
}

// The deck decides first: card 5 of deck 0 comes before card 0 of deck 1. The card id counts only
// within one deck, and the results are exactly -1, 0 and 1.
TEST(SmallRecords, CardIdsOrderByDeckThenCard) {
    EXPECT_EQ(PlayerCardId(CharacterId::TobrinOstrevan, 5).CompareTo({CharacterId::IdrelleVantosk, 0}), -1);
    EXPECT_EQ(PlayerCardId(CharacterId::IdrelleVantosk, 2).CompareTo({CharacterId::IdrelleVantosk, 1}), 1);
    EXPECT_EQ(PlayerCardId(CharacterId::Azurak, 3).CompareTo({CharacterId::Azurak, 3}), 0);
}

TEST(SmallRecords, ProtagonistTestsOfASeat) {
    auto seat = [](std::initializer_list<CharacterId> ids) {
        Player player;
        for (CharacterId id : ids)
            player.Characters.emplace_back(id);
        return player;
    };
    // Another form of the character counts as Tobrin too, and his place in the seat does not
    // matter.
    EXPECT_TRUE(seat({CharacterId::Azurak, CharacterId::WinterKnightTobrin}).SelectedTobrin());
    EXPECT_FALSE(seat({CharacterId::Undefined}).SelectedTobrin());
    // Undefined passes as the random choice here, whereas the enumerator Random on the next line
    // does not. Code that calls this must not read the name as a test for CharacterId::Random.
    EXPECT_TRUE(seat({CharacterId::Undefined}).SelectedTobrinOrRandom());
    EXPECT_FALSE(seat({CharacterId::Random, CharacterId::Azurak}).SelectedTobrinOrRandom());
}

TEST(SmallRecords, ConsolidatingATwoPlayerSeatJoinsThePiles) {
    Player player;
    player.Characters = {Character(CharacterId::Azurak), Character(CharacterId::Grumbold)};
    player.Characters[0].DrawPile = {{CharacterId::Azurak, 0}};
    // Cards 3 and 1 are out of order on purpose: joining appends the second pile as it lies and
    // does not sort it. The second pile ends up empty, so no card exists twice.
    player.Characters[1].DrawPile = {{CharacterId::Grumbold, 3}, {CharacterId::Grumbold, 1}};
    player.ConsolidateDrawPile();
    EXPECT_EQ(player.Characters[0].DrawPile,
              (std::vector<PlayerCardId>{
                  {CharacterId::Azurak, 0}, {CharacterId::Grumbold, 3}, {CharacterId::Grumbold, 1}}));
    EXPECT_TRUE(player.Characters[1].DrawPile.empty());
}

} // namespace
} // namespace zelk
