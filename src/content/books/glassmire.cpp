// The book Glassmire ("GX"): 12 cards (5 foes, 3 cases, 2 advantages, 2 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Describes one book as data, in which two foes share one influence letter and one protecting
// obstacle.
BookDeck Glassmire() {
    BookDeck book = NewBook(BookId::Glassmire, "GX", "glassmire");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {1, 1, 6}, {3, 2, 6}}, {{0, 0, 6}, {2, 2, 5}, {4, 4, 5}}),
    };
    // One letter can reach several cards: obstacle 10 affects "A", and foes 6 and 9 are both
    // affected by "A" and protected by 10. Advantage 1 has a single target, so it passes 2, the
    // number of the case affected by "B". Foes 6 and 9 and case 3 are also named by number in the
    // JoinThePack achievement.
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<AlphasToTheRescue>()),
        Advantage( 1,     New<SavedByOrvaneWest>(2), {.Affects = "B"}),
        Case(      2,  7, nullptr, NoStar, {.AffectedBy = "B"}),
        Case(      3,  9),
        Case(      4, 11, New<ModifyTobrinActionValue>(-1), Star),
        Foe(       5,  8),
        Foe(       6,  9, New<TextOnly>(), Star, {.AffectedBy = "A", .ProtectedBy = {10}}),
        Foe(       7,  5, New<Card::ChangeTypeDamageAfterVictory>(TargetType::Case, -1, false)),
        Foe(       8,  5),
        Foe(       9, 10, New<TextOnly>(), Star, {.AffectedBy = "A", .ProtectedBy = {10}}),
        Obstacle( 10,     New<TextOnly>(), {.Affects = "A"}),
        Obstacle( 11,     New<ModifyActionValue>(ActionType::Attack, -1)),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
