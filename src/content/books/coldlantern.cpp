// The book Coldlantern ("CL"): 12 cards (5 foes, 3 cases, 3 advantages, 1 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Describes one book as data, built around case 3: most of the other numbered links in the table
// lead to it, directly or through another card.
BookDeck Coldlantern() {
    BookDeck book = NewBook(BookId::Coldlantern, "CL", "coldlantern");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {1, 1, 5}, {2, 2, 5}}, {{0, 0, 6}, {3, 2, 6}, {4, 3, 6}}),
    };
    // Five cards pass 3 as their target and affect "C", the letter on case 3: cards 4, 6, 7, 8 and
    // 9, with 4, 1, 3, 1 and 2 as second arguments. Case 5 passes 4, so it reaches case 3 through
    // case 4. All three advantages list obstacle 11 in ProtectedBy, so that number must follow the
    // obstacle if it moves.
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<ReanimateBonnaTheTRex>(6), {.Affects = "A", .ProtectedBy = {11}}),
        Advantage( 1,     New<TobrinDrawAfterVictory>(2), {.ProtectedBy = {11}}),
        Advantage( 2,     New<CallInStarmoot>(8), {.Affects = "B", .ProtectedBy = {11}}),
        Case(      3, 13, New<TheWordOfGrausch>(), Star, {.AffectedBy = "C"}),
        Case(      4, 12, New<ChangeTargetDamageAfterVictory>(3, 4), NoStar, {.Affects = "C", .AffectedBy = "D"}),
        Case(      5, 10, New<ChangeTargetDamageAfterVictory>(4, 3), NoStar, {.Affects = "D"}),
        Foe(       6,  7, New<ChangeTargetDamageAfterVictory>(3, 1), NoStar, {.Affects = "C", .AffectedBy = "A"}),
        Foe(       7, 10, New<ChangeTargetDamageAfterVictory>(3, 3), NoStar, {.Affects = "C"}),
        Foe(       8,  8, New<ChangeTargetDamageAfterVictory>(3, 1), NoStar, {.Affects = "C", .AffectedBy = "B"}),
        Foe(       9,  9, New<ChangeTargetDamageAfterVictory>(3, 2), NoStar, {.Affects = "C"}),
        Foe(      10,  5, New<TobrinDiscardAfterVictory>(ActionType::Any, 1)),
        Obstacle( 11,     New<TextOnly>()),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
