// The book Quietdebt ("QD"): 12 cards (6 foes, 2 cases, 2 advantages, 2 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Fills a new book with its showdown and its cards, listed in id order from 0 to 11. Rows that
// need an influence but no ability, such as foe 9, pass nullptr and NoStar because the influence
// is the last positional argument.
BookDeck Quietdebt() {
    BookDeck book = NewBook(BookId::Quietdebt, "QD", "quietdebt");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {1, 1, 5}, {5, 4, 6}}, {{0, 0, 6}, {1, 1, 4}, {6, 5, 6}}),
    };
    // Case 3 is linked twice: "AC" is two separate letters, A from obstacle 11 and C from foe 4.
    // ChangeTargetDamageAfterVictory repeats the target's id, 3 for C and 9 for D.
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<DivineProvidence>()),
        Advantage( 1,     New<Spiritflame>(2), {.Affects = "B"}),
        Case(      2, 13, New<VitranoAndPimseyKidnapped>(), NoStar, {.AffectedBy = "B"}),
        Case(      3,  8, New<TextOnly>(), Star, {.AffectedBy = "AC", .ProtectedBy = {11}}),
        Foe(       4,  5, New<ChangeTargetDamageAfterVictory>(3, 2), NoStar, {.Affects = "C"}),
        Foe(       5,  8),
        Foe(       6, 10, New<ChangeTargetDamageAfterVictory>(9, -2), NoStar, {.Affects = "D"}),
        Foe(       7,  5),
        Foe(       8,  9),
        Foe(       9, 12, nullptr, NoStar, {.AffectedBy = "D"}),
        Obstacle( 10,     New<CaedmarsDoubt>()),
        Obstacle( 11,     New<TextOnly>(), {.Affects = "A"}),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
