// The book Vaultbreak ("VB"): 12 cards (5 foes, 2 cases, 3 advantages, 2 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Builds a book whose influences form a long chain: obstacle 10 affects 11 through D, 11 affects
// advantage 7 through E, and 7 affects foe 6 through B and case 1 through C. The ProtectedBy ids
// follow the first two steps, with 11 listing 10 and 7 listing 11.
BookDeck Vaultbreak() {
    BookDeck book = NewBook(BookId::Vaultbreak, "VB", "vaultbreak");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {2, 2, 5}, {3, 3, 6}}, {{0, 0, 6}, {3, 3, 5}, {5, 4, 6}}),
    };
    // Where an ability takes two ids, both have to match marked cards: GateOfBlood(6, 1) fits B
    // and C, and TollanderGrey(4, 5) fits the two foes marked A.
    book.Cards = {
        //         #  value  ability, star, influence
        Case(      0, 12, New<MaxHitsBeforeShowdown>(10), Star),
        Case(      1, 14, nullptr, NoStar, {.AffectedBy = "C"}),
        Foe(       2,  9),
        Foe(       3, 10),
        Foe(       4, 10, nullptr, NoStar, {.AffectedBy = "A"}),
        Foe(       5, 10, nullptr, NoStar, {.AffectedBy = "A"}),
        Foe(       6, 10, nullptr, NoStar, {.AffectedBy = "B"}),
        Advantage( 7,     New<GateOfBlood>(6, 1), {.Affects = "BC", .AffectedBy = "E", .ProtectedBy = {11}}),
        Advantage( 8,     New<TollanderGrey>(4, 5), {.Affects = "A"}),
        Advantage( 9,     New<DistributeCardDrawsOnVictory>(4, 1, true)),
        Obstacle( 10,     New<GateOfFireAndIce>(ActionType::Attack, 1), {.Affects = "D"}),
        Obstacle( 11,     New<GateOfFireAndIce>(ActionType::Investigate, -1), {.Affects = "E", .AffectedBy = "D", .ProtectedBy = {10}}),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
