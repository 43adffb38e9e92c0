// The book Sunhollow ("SU"): 12 cards (3 foes, 4 cases, 2 advantages, 3 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Creates the book's header, then its showdown, then its cards. Several rows may share a letter:
// cases 3, 4 and 5 each affect B, which is foe 7, and each passes 7 as the first argument of its
// ability, with 3, 1 and 2 as the second.
BookDeck Sunhollow() {
    BookDeck book = NewBook(BookId::Sunhollow, "SU", "sunhollow");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {2, 2, 5}, {5, 4, 6}}, {{0, 0, 6}, {1, 1, 5}, {4, 3, 6}}),
    };
    // Obstacle 11 both affects 9 and 10 through A and stands in their ProtectedBy lists. The first
    // link is by letter, the second by card id, so a new id for 11 touches both rows.
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<TibbTibbAndFriends>()),
        Advantage( 1,     New<TheMothers>()),
        Case(      2, 11, New<TobrinDrawAfterVictory>(1)),
        Case(      3,  9, New<ChangeTargetDamageAfterVictory>(7, 3), NoStar, {.Affects = "B"}),
        Case(      4,  7, New<ChangeTargetDamageAfterVictory>(7, 1), NoStar, {.Affects = "B"}),
        Case(      5, 10, New<ChangeTargetDamageAfterVictory>(7, 2), NoStar, {.Affects = "B"}),
        Foe(       6, 11),
        Foe(       7, 14, nullptr, NoStar, {.AffectedBy = "B"}),
        Foe(       8, 10),
        Obstacle(  9,     New<ModifyRange>(ActionType::Attack, 2, -1), {.AffectedBy = "A", .ProtectedBy = {11}}),
        Obstacle( 10,     New<ModifyActionValue>(ActionType::Investigate, -1), {.AffectedBy = "A", .ProtectedBy = {11}}),
        Obstacle( 11,     New<TextOnly>(), {.Affects = "A"}),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
