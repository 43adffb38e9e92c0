// The checks of a read game record against the tables of the game's real content: every book, deck,
// card, showdown and variant set a record may name, at the edges of each table.
#include "model/game_state.h"
#include "model/static_data.h"

#include <gtest/gtest.h>

#include <functional>

namespace zelk {
namespace {

// A game in play on `book` that names the first and last card, showdown and variant set of each table.
GameState GameOn(BookId book) {
    // The deck is found by using the id as an index. The book must have cards: for an empty one
    // `last` would be -1 and the ids below would be out of range.
    const BookDeck& deck = StaticData::Get().BookDecks[ToInt(book)];
    int last = static_cast<int>(deck.Cards.size()) - 1;
    GameState game;
    game.BookId = book;
    game.InProgress = true;
    Player seat;
    for (CharacterId id :
         {CharacterId::TobrinOstrevan, CharacterId::PerrisaValcazar, CharacterId::WinterLadyLunessa})
        seat.Characters.emplace_back(id);
    // The highest ids of three deck sizes, 11 of 12 cards, 12 of 13 and 9 of 10, each put in a
    // different pile so that hand, draw pile and discards are all checked at the edge.
    seat.Characters[0].Hand = {{CharacterId::TobrinOstrevan, 11}};
    seat.Characters[0].SelectedVariants = {0, 1};
    seat.Characters[1].DrawPile = {{CharacterId::PerrisaValcazar, 12}};
    seat.Characters[1].SelectedVariants = {0};
    seat.Characters[2].Discards = {{CharacterId::WinterLadyLunessa, 9}};
    // The seat is copied here, so its characters must be complete by now.
    game.Players = {seat};
    game.TobrinPlayer = 0;
    game.TurnOrder = {{0, 0}, {0, 1}, {0, 2}};
    game.TurnIdx = 0;
    game.ActivePlayerIdx = 0;
    game.ActiveCharacterIdx = 0;
    // For a book of 12 cards this names 0 and 10 on the table, 11 as solved and 0 as defeated.
    game.AddTargetState(TargetRow::Upper, 0);
    game.AddTargetState(TargetRow::Lower, last - 1);
    game.CasesSolved = {last};
    game.FoesDefeated = {0};
    game.ShowdownIdx = static_cast<int>(deck.Showdowns.size()) - 1;
    game.LockedActionCardDeckId = CharacterId::PerrisaValcazar;
    game.LockedActionCardId = 12;
    // These ids always refer to the pool, whichever book is being played, so they stay 0 and 46 of
    // 47 cards, and 0 and 7 of 8 showdowns.
    game.OddmentsOptions.Cards = {0, 46};
    game.OddmentsOptions.Showdowns = {0, 7};
    return game;
}

TEST(RecordChecks, EveryBookOfTheContentIsAccepted) {
    for (const BookDeck& book : StaticData::Get().BookDecks) {
        if (book.Cards.empty())
            continue;
        GameState game = GameOn(book.Id);
        EXPECT_EQ(game.CheckRecord(), "") << ToInt(book.Id);
        // The game is then written out and read into an empty one, which must come out equal, so a
        // field lost on the way fails here.
        GameState read;
        ReadErrors errors = ReadGameState(ToJson(game), read);
        EXPECT_TRUE(errors.Empty()) << ToInt(book.Id) << ": " << errors.Text();
        EXPECT_EQ(read, game);
    }
}

TEST(RecordChecks, OnePastEachTableIsRefused) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> change;
        // Only a part of the message is given, since it is searched for inside the whole text. The
        // row case says [1] because GameOn has already put card 0 in that row.
        const char* problem; // empty: still sound
    } cases[] = {
        {"reserved book", [](GameState& g) { g.BookId = BookId::Reserved0; }, "BookId: 15 is no book"},
        {"second reserved book", [](GameState& g) { g.BookId = BookId::Reserved1; }, "BookId: 16 is no book"},
        {"last card of a book", [](GameState& g) { g.CasesSolved = {11}; }, ""},
        {"card past a book", [](GameState& g) { g.CasesSolved = {12}; },
         "CasesSolved[0]: no card 12 in Amberfall"},
        {"card past a book on the table", [](GameState& g) { g.AddTargetState(TargetRow::Upper, 12); },
         "TargetRow0[1].CardId: no card 12"},
        {"the pool's cards are the pool's only",
         [](GameState& g) {
             // Changing the book alone does no harm: the ids left from a book of 12 cards and one
             // showdown also exist in the pool.
             g.BookId = BookId::Oddments;
             g.FoesDefeated = {46};
         },
         ""},
        {"card past the pool",
         [](GameState& g) {
             // The pool's 47 cards have the ids 0 to 46, so 47 is the first that does not exist.
             g.BookId = BookId::Oddments;
             g.FoesDefeated = {47};
         },
         "FoesDefeated[0]: no card 47 in Oddments"},
        {"second showdown of a book", [](GameState& g) { g.ShowdownIdx = 1; }, "ShowdownIdx: no showdown 1"},
        {"last showdown of the pool",
         [](GameState& g) {
             g.BookId = BookId::Oddments;
             g.ShowdownIdx = 7;
         },
         ""},
        {"showdown past the pool",
         [](GameState& g) {
             g.BookId = BookId::Oddments;
             g.ShowdownIdx = 8;
         },
         "ShowdownIdx: no showdown 8 in Oddments"},
        {"short-scenario card past the pool", [](GameState& g) { g.OddmentsOptions.Cards = {47}; },
         "OddmentsOptions.Cards[0]: no card 47"},
        {"short-scenario showdown past the pool", [](GameState& g) { g.OddmentsOptions.Showdowns = {8}; },
         "OddmentsOptions.Showdowns[0]: no showdown 8"},
        {"card past the protagonist's deck",
         [](GameState& g) {
             g.Players[0].Characters[0].Hand = {{CharacterId::TobrinOstrevan, 12}};
         },
         "Players[0].Characters[0].Hand[0]: no card 12 in the deck of TobrinOstrevan"},
        {"card past a deck of ten",
         [](GameState& g) {
             g.Players[0].Characters[2].Discards = {{CharacterId::WinterLadyLunessa, 10}};
         },
         "Players[0].Characters[2].Discards[0]: no card 10"},
        {"card past the reporter's deck",
         [](GameState& g) {
             g.Players[0].Characters[1].DrawPile = {{CharacterId::PerrisaValcazar, 13}};
         },
         "Players[0].Characters[1].DrawPile[0]: no card 13"},
        {"variant set past the protagonist's two",
         [](GameState& g) { g.Players[0].Characters[0].SelectedVariants = {2}; }, "no variant set 2"},
        {"variant set past the reporter's one",
         [](GameState& g) { g.Players[0].Characters[1].SelectedVariants = {1}; }, "no variant set 1"},
        {"variant set of a deck without any",
         [](GameState& g) { g.Players[0].Characters[2].SelectedVariants = {0}; }, "no variant set 0"},
        {"locked card past its deck", [](GameState& g) { g.LockedActionCardId = 13; },
         "LockedActionCardId: no card 13 in the deck of PerrisaValcazar"},
        {"locked card of the last deck",
         [](GameState& g) {
             // Deck and card change together, since the locked card 12 set by GameOn would lie
             // outside a deck of ten.
             g.LockedActionCardDeckId = CharacterId::WinterLadyLunessa;
             g.LockedActionCardId = 9;
         },
         ""},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh, sound game, so the one change is the only possible cause
        // of a problem.
        GameState game = GameOn(BookId::Amberfall);
        c.change(game);
        std::string problem = game.CheckContent();
        // Compared as a string, because the field is a plain character pointer and its address
        // says nothing about the text.
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "") << c.name;
            continue;
        }
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
        // A record that fails the check is refused whole by the reader.
        GameState target = GameOn(BookId::Glassmire);
        GameState before = target;
        EXPECT_FALSE(ReadGameState(ToJson(game), target).Empty()) << c.name;
        EXPECT_EQ(target, before) << c.name;
    }
}

} // namespace
} // namespace zelk
