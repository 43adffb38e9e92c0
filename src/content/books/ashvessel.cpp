// The book Ashvessel ("AV"): 12 cards (4 foes, 4 cases, 2 advantages, 2 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Describes one book as data; both advantages and foe 8 point at another card by its number, so
// the rows can't be renumbered one at a time.
BookDeck Ashvessel() {
    BookDeck book = NewBook(BookId::Ashvessel, "AV", "ashvessel");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {1, 1, 5}, {3, 3, 5}}, {{0, 0, 6}, {2, 2, 4}, {3, 3, 5}}),
    };
    // Links can form a chain: advantage 0 passes 8 and shares "A" with foe 8, which passes 2 and
    // shares "C" with case 2. Case 2 has no ability, but nullptr and NoStar must still be written
    // to reach the influence argument that follows them.
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<TraskelNoose>(8), {.Affects = "A"}),
        Advantage( 1,     New<KaemonsSacrifice>(10), {.Affects = "B"}),
        Case(      2, 11, nullptr, NoStar, {.AffectedBy = "C"}),
        Case(      3,  7, New<TextOnly>(), Star, {.ProtectedBy = {2, 4, 5}}),
        Case(      4,  8),
        Case(      5, 10),
        Foe(       6,  5, New<MinThreshold>(ActionType::Attack, 5), Star),
        Foe(       7,  9),
        Foe(       8, 12, New<ChangeTargetDamageAfterVictory>(2, 4), NoStar, {.Affects = "C", .AffectedBy = "A"}),
        Foe(       9, 10),
        Obstacle( 10,     New<TobrinCaptured>(), {.AffectedBy = "B"}),
        Obstacle( 11,     New<ReplaceDice>(DiceRollType::Fate, -1, DieSide::Minus, DieSide::Plus, true)),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
