/*
 * Checks that ReadGameState takes a sound record whole and refuses one whose ids, indexes, row
 * lengths or types do not fit. SoundGame builds the base record; the failing cases write it as
 * JSON once, change one spot of the text with Replace and read the result. A failed read must
 * leave its target as it was, and a field absent from the text keeps the target's value. The tests
 * install content first, since the ids are judged by the decks and books in it.
 */
#include "model/game_state.h"
#include "model/markers.h"
#include "test_content.h"

#include <gtest/gtest.h>

#include <functional>

namespace zelk {
namespace {

// A game in play on the test book, sound in every respect.
GameState SoundGame() {
    GameState game;
    game.BookId = BookId::Amberfall;
    Player seat;
    for (CharacterId id :
         {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral}) {
        Character character(id);
        character.Hand = {{id, 0}, {id, 9}};
        character.DrawPile = {{id, 3}};
        seat.Characters.push_back(character);
    }
    // Set 1 is a real variant set of this deck and -1 an entry without one; both are legal here,
    // while a 2 is refused in the failing cases.
    seat.Characters[0].SelectedVariants = {1, -1};
    // Card 12 enters this deck through variant set 1. It is also the last id the deck accepts: the
    // failing cases use 13.
    seat.Characters[0].Discards = {{CharacterId::TobrinOstrevan, 12}};
    game.Players = {seat};
    game.TobrinPlayer = 0;
    // The pairs are player, then character: the three characters of player 0 in seat order.
    game.TurnOrder = {{0, 0}, {0, 1}, {0, 2}};
    game.TurnIdx = 0;
    game.ActivePlayerIdx = 0;
    game.ActiveCharacterIdx = 0;
    game.InProgress = true;
    game.AddTargetState(TargetRow::Upper, 0);
    game.AddTargetState(TargetRow::Upper, 2);
    // The id 11 occurs once as a CardId in the written text, so Replace can aim at this card. As
    // the lower row it comes out as TargetRow1.
    game.AddTargetState(TargetRow::Lower, 11);
    game.CasesSolved = {1};
    game.FoesDefeated = {4};
    game.LockedActionCardDeckId = CharacterId::IdrelleVantosk;
    // The last card of the locked deck; one more, 10, is refused. The short-scenario ids below sit
    // at the edge in the same way, with card 15 and showdown 2 still good and 16 and 3 not.
    game.LockedActionCardId = 9;
    game.OddmentsOptions.Cards = {0, 15};
    game.OddmentsOptions.Showdowns = {2};
    return game;
}

// Changes the first occurrence only, so a pattern that appears several times must be meant for its
// first place. A pattern that is not found fails the test by name, instead of passing on unchanged
// text without a word.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(GameStateChecks, ASoundRecordReadsBackWithItsObstacleRegister) {
    auto data = testing::MakeTestContent();
    // Card 2 lies in the upper row of SoundGame. The marker is set before the tables are
    // installed, so that the card already has it when the record is read.
    data->BookDecks[0].Cards[2].Special = std::make_shared<RollToUseTalent>();
    testing::ScopedContent content(std::move(data));
    GameState game = SoundGame();
    std::string text = ToJson(game);
    GameState read;
    ReadErrors errors = ReadGameState(text, read);
    ASSERT_TRUE(errors.Empty()) << errors.Text();
    EXPECT_EQ(read, game);
    // Writing the record again must give the same text, which would also show a difference that
    // the comparison of the objects does not cover.
    EXPECT_EQ(ToJson(read), text);
    // The text names cards by id, so the obstacle can be found only if the read looks up the
    // markers of the cards on the table.
    EXPECT_TRUE(read.HasObstacle<RollToUseTalent>());
}

TEST(GameStateChecks, BadIdsIndexesAndLengthsFailTheReadAndChangeNothing) {
    testing::ScopedContent content;
    std::string sound = ToJson(SoundGame());
    struct Case {
        const char* name;
        // Called when the row runs, not when the table is built, so a pattern missing from the
        // text is reported along with its row's other failures.
        std::function<std::string()> text;
        const char* problem;
    } cases[] = {
        {"reserved book", [&] { return Replace(sound, R"("BookId":0)", R"("BookId":15)"); },
         "BookId: 15 is no book"},
        {"book without cards", [&] { return Replace(sound, R"("BookId":0)", R"("BookId":3)"); },
         "BookId: 3 is no book"},
        {"no book but cards on the table", [&] { return Replace(sound, R"("BookId":0)", R"("BookId":-1)"); },
         "needs a book"},
        {"book outside the enumeration", [&] { return Replace(sound, R"("BookId":0)", R"("BookId":18)"); },
         "no such value: 18"},
        {"card outside the book", [&] { return Replace(sound, R"("CardId":11)", R"("CardId":99)"); },
         "TargetRow1[0].CardId: no card 99 in Amberfall"},
        {"card twice on the table", [&] { return Replace(sound, R"("CardId":11)", R"("CardId":0)"); },
         "card 0 lies on the table twice"},
        {"a row of seven",
         [&] {
             // Puts five cards in front of the two already there, which makes seven. The ids 3 to
             // 7 are not on the table yet, so the row length is the fault and not a repeated card.
             return Replace(
                 sound, R"("TargetRow0":[)",
                 R"("TargetRow0":[{"CardId":3},{"CardId":4},{"CardId":5},{"CardId":6},{"CardId":7},)");
         },
         "TargetRow0: 7 cards in a row of six"},
        {"solved case outside the book",
         [&] { return Replace(sound, R"("CasesSolved":[1])", R"("CasesSolved":[12])"); },
         "CasesSolved[0]: no card 12"},
        {"showdown outside the book",
         [&] { return Replace(sound, R"("ShowdownIdx":0)", R"("ShowdownIdx":1)"); },
         "ShowdownIdx: no showdown 1 in Amberfall"},
        {"hand card outside the deck",
         [&] {
             // The pattern starts at the opening of the hand, so the first card of deck 0 is the
             // one changed.
             return Replace(sound, R"("Hand":[{"DeckId":0,"CardId":0})",
                            R"("Hand":[{"DeckId":0,"CardId":13})");
         },
         "Players[0].Characters[0].Hand[0]: no card 13 in the deck of TobrinOstrevan"},
        {"draw-pile card of no deck",
         [&] { return Replace(sound, R"("DrawPile":[{"DeckId":1,)", R"("DrawPile":[{"DeckId":-1,)"); },
         "Players[0].Characters[1].DrawPile[0]: no deck -1"},
        {"variant set outside the deck",
         [&] { return Replace(sound, R"("SelectedVariants":[1,-1])", R"("SelectedVariants":[2])"); },
         "SelectedVariants[0]: no variant set 2"},
        {"unchosen character in a game in play", [&] { return Replace(sound, R"("Id":2,)", R"("Id":-1,)"); },
         "Players[0].Characters[2].Id: -1 is no character"},
        {"locked card outside its deck",
         [&] { return Replace(sound, R"("LockedActionCardId":9)", R"("LockedActionCardId":10)"); },
         "LockedActionCardId: no card 10 in the deck of IdrelleVantosk"},
        {"locked card of no deck",
         [&] { return Replace(sound, R"("LockedActionCardDeckId":1)", R"("LockedActionCardDeckId":-1)"); },
         "LockedActionCardDeckId: no deck -1"},
        {"short-scenario card", [&] { return Replace(sound, R"("Cards":[0,15])", R"("Cards":[0,16])"); },
         "OddmentsOptions.Cards[1]: no card 16 in Oddments"},
        {"short-scenario showdown",
         [&] { return Replace(sound, R"("Showdowns":[2])", R"("Showdowns":[3])"); },
         "OddmentsOptions.Showdowns[0]: no showdown 3"},
        {"wrong type", [&] { return Replace(sound, R"("AvailableFate":0)", R"("AvailableFate":"0")"); },
         "AvailableFate: expected an integer"},
    };
    GameState before = SoundGame();
    // The text holds another seed. If a failed read had already stored its early fields, the
    // comparison at the end of the loop would show it.
    before.Seed = 77;
    for (const Case& c : cases) {
        // A new copy for each row, so that a change left by one read cannot spoil the next
        // comparison.
        GameState target = before;
        ReadErrors errors = ReadGameState(c.text(), target);
        ASSERT_FALSE(errors.Empty()) << c.name;
        EXPECT_NE(errors.Text().find(c.problem), std::string::npos) << c.name << ": " << errors.Text();
        EXPECT_EQ(target, before) << c.name;
    }
}

TEST(GameStateChecks, SentinelsWhereTheyAreLegal) {
    testing::ScopedContent content;
    // Staging: no book yet, seats whose characters are still to be chosen or drawn at random.
    GameState staging;
    Player seat;
    // Both entries are legal here because the game is not in progress; once it is, the id -1 is
    // refused, as the failing cases show.
    seat.Characters = {Character(CharacterId::Undefined), Character(CharacterId::Random)};
    staging.Players = {seat, seat};
    staging.NumberOfPlayers = 2;
    staging.ShowdownLead = CharacterId::Random;
    GameState read;
    ReadErrors errors = ReadGameState(ToJson(staging), read);
    EXPECT_TRUE(errors.Empty()) << errors.Text();
    EXPECT_EQ(read, staging);

    // A game in play with no card locked: the cleared deck id -1 is fine.
    GameState game = SoundGame();
    // The failing cases refuse the same deck id -1, but there the card id 9 is still set beside
    // it.
    game.ClearLockedCard();
    errors = ReadGameState(ToJson(game), read);
    EXPECT_TRUE(errors.Empty()) << errors.Text();
}

TEST(GameStateChecks, AMissingFieldKeepsItsValue) {
    testing::ScopedContent content;
    GameState game = SoundGame();
    // Differs from the 0 of a fresh record, so a 7 after the read means kept and not reset.
    game.AvailableFate = 7;
    // A missing key and an empty list are different things: TargetRow1 is given as empty and loses
    // its one card, while TargetRow0 is absent and keeps its two.
    ReadErrors errors = ReadGameState(R"({"SpentFate":6,"TargetRow1":[]})", game);
    ASSERT_TRUE(errors.Empty()) << errors.Text();
    EXPECT_EQ(game.AvailableFate, 7);
    EXPECT_EQ(game.SpentFate, 6);
    EXPECT_EQ(game.GetRowLength(1), 0);
    EXPECT_EQ(game.GetRowLength(0), 2);
}

} // namespace
} // namespace zelk
