// The book Thornveil ("TV"): 12 cards (4 foes, 3 cases, 3 advantages, 2 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Puts together a book whose cards are linked by influence letters alone, with no ProtectedBy
// entries. Case 4 sits in the middle of a chain: advantage 0 affects it through A, and it affects
// foe 8 through C, a letter it shares with advantage 2.
BookDeck Thornveil() {
    BookDeck book = NewBook(BookId::Thornveil, "TV", "thornveil");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {2, 2, 5}, {4, 3, 6}}, {{0, 0, 6}, {3, 3, 5}, {5, 4, 6}}),
    };
    // For each row with an Affects letter, the ability's first argument equals the id of the card
    // marked with that letter: 4 for A, 9 for B, 8 for C.
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<ShakeDownUlbrecht>(4), {.Affects = "A"}),
        Advantage( 1,     New<AllyWithKesriel>(9), {.Affects = "B"}),
        Advantage( 2,     New<SummonTobrinsGhost>(8), {.Affects = "C"}),
        Case(      3, 10),
        Case(      4, 13, New<ChangeTargetDamageAfterVictory>(8, 3), NoStar, {.Affects = "C", .AffectedBy = "A"}),
        Case(      5, 14, New<ChangeTargetDamageAfterVictory>(9, 4), NoStar, {.Affects = "B"}),
        Foe(       6,  6, New<TobrinDiscardAfterVictory>(ActionType::Any, 1)),
        Foe(       7,  8),
        Foe(       8, 12, New<ModifyTobrinActionValue>(1), Star, {.AffectedBy = "C"}),
        Foe(       9, 10, nullptr, NoStar, {.AffectedBy = "B"}),
        Obstacle( 10,     New<Card::RangeBlocker>()),
        Obstacle( 11,     New<ModifyDiscardForFate>(-1)),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
