// The book Redmarrow ("RX"): 12 cards (3 foes, 3 cases, 3 advantages, 3 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Assembles the book from a showdown with options for both foes and cases, then a card table in
// which influence letters tie rows together. Obstacle 11 carries "AB" and so links to advantage 0
// through A and advantage 2 through B, and both also list 11 in ProtectedBy.
BookDeck Redmarrow() {
    BookDeck book = NewBook(BookId::Redmarrow, "RX", "redmarrow");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {1, 1, 5}, {4, 3, 6}}, {{0, 0, 6}, {2, 2, 4}, {4, 3, 6}}),
    };
    // Letters and ids must stay in step. Advantage 1 takes 4 and affects C, the letter on case 4,
    // which in turn affects foe 8 through E and is listed as its protector.
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<HireStalbrand>(7), {.Affects = "F", .AffectedBy = "A", .ProtectedBy = {11}}),
        Advantage( 1,     New<AllianceWithYsmay>(4), {.Affects = "C"}),
        Advantage( 2,     New<GetHelpFromAldermoth>(6), {.Affects = "D", .AffectedBy = "B", .ProtectedBy = {11}}),
        Case(      3, 10),
        Case(      4,  8, New<TextOnly>(), NoStar, {.Affects = "E", .AffectedBy = "C"}),
        Case(      5, 11),
        Foe(       6, 10, nullptr, NoStar, {.AffectedBy = "D"}),
        Foe(       7, 11, nullptr, NoStar, {.AffectedBy = "F"}),
        Foe(       8, 13, New<TextOnly>(), Star, {.AffectedBy = "E", .ProtectedBy = {4}}),
        Obstacle(  9,     New<EntropyCurse>()),
        Obstacle( 10,     New<ModifyActionCost>(ActionType::TakeAdvantage, 1)),
        Obstacle( 11,     New<TextOnly>(), {.Affects = "AB"}),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
