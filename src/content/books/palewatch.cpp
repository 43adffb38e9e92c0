// The book Palewatch ("PW"): 12 cards (5 foes, 3 cases, 3 advantages, 1 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Builds the book as one table whose rows are linked by letters: a letter in one card's Affects
// pairs it with the cards that carry the same letter in AffectedBy. Links can chain, as card 2
// reaches card 8 through B and card 8 reaches card 5 through C.
BookDeck Palewatch() {
    BookDeck book = NewBook(BookId::Palewatch, "PW", "palewatch");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {3, 2, 6}, {4, 3, 6}}, {}),
    };
    // Ability arguments repeat the ids of the linked cards, so renumbering a row means changing
    // both: Reinforcements(9, 6) matches the two foes marked A.
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<Reinforcements>(9, 6), {.Affects = "A"}),
        Advantage( 1,     New<ChangeFateAfterVictory>(5, 4), {.ProtectedBy = {0, 2}}),
        Advantage( 2,     New<PsychicLinkWithSyrene>(8), {.Affects = "B"}),
        Case(      3, 12, nullptr, NoStar, {.ProtectedBy = {11}}),
        Case(      4, 14, nullptr, NoStar, {.AffectedBy = "D", .ProtectedBy = {11}}),
        Case(      5, 11, nullptr, NoStar, {.AffectedBy = "C", .ProtectedBy = {11}}),
        Foe(       6,  6, nullptr, NoStar, {.AffectedBy = "A"}),
        Foe(       7,  7, New<SorvelVornay>()),
        Foe(       8,  8, New<ChangeTargetDamageAfterVictory>(5, 2), NoStar, {.Affects = "C", .AffectedBy = "B"}),
        Foe(       9,  9, New<ChangeTargetDamageAfterVictory>(4, 4), NoStar, {.Affects = "D", .AffectedBy = "A"}),
        Foe(      10, 10),
        Obstacle( 11,     New<TextOnly>()),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
