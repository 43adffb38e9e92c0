// The book Doublecloak ("DC"): 12 cards (3 foes, 3 cases, 4 advantages, 2 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Describes one book as data, with the densest links between cards: five letters, "A" to "E", each
// with at least one card on either side.
BookDeck Doublecloak() {
    BookDeck book = NewBook(BookId::Doublecloak, "DC", "doublecloak");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {4, 3, 6}}, {{0, 0, 6}, {3, 2, 6}}),
    };
    // Each ProtectedBy entry names the card whose letter affects this one: obstacle 10 affects
    // "A", and case 4 is affected by "A" and protected by 10. Change the letter and the number
    // together. Foe 7 is affected by "C" from advantages 0 and 3 and has no such entry.
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<SanctumInvocation>(7), {.Affects = "C"}),
        Advantage( 1,     New<JoinTheDuskmoot>()),
        Advantage( 2,     New<BrannochsSacrifice>(8), {.Affects = "E", .AffectedBy = "D", .ProtectedBy = {5}}),
        Advantage( 3,     New<QeshavinAttacks>(7), {.Affects = "C", .AffectedBy = "B", .ProtectedBy = {11}}),
        Case(      4, 10, New<TextOnly>(), Star, {.AffectedBy = "A", .ProtectedBy = {10}}),
        Case(      5, 12, New<TextOnly>(), NoStar, {.Affects = "D"}),
        Case(      6, 12),
        Foe(       7, 20, New<Skarrowen>(), Star, {.AffectedBy = "C"}),
        Foe(       8,  0, New<WizardThrockle>(), Star, {.AffectedBy = "E", .ProtectedBy = {2}}),
        Foe(       9, 12),
        Obstacle( 10,     New<TextOnly>(), {.Affects = "A"}),
        Obstacle( 11,     New<TextOnly>(), {.Affects = "B"}),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
