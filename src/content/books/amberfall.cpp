// The book Amberfall ("AM"): 12 cards (4 foes, 4 cases, 2 advantages, 2 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Describes one book as data: its showdown, its twelve cards, and the letters and card numbers
// that tie some of those cards to each other.
BookDeck Amberfall() {
    BookDeck book = NewBook(BookId::Amberfall, "AM", "amberfall");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {1, 1, 5}, {3, 2, 5}}, {{0, 0, 6}, {2, 2, 5}, {4, 3, 6}}),
    };
    // An influence letter joins the cards that carry it in Affects to those that carry it in
    // AffectedBy. An ability aimed at one card repeats the link as a number, and the two must
    // agree: case 3 affects "C" and passes 4, and case 4 is the one affected by "C".
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<Card::BeerAtBrewies>()),
        Advantage( 1,     New<Card::SpeedPotion>(8), {.Affects = "B"}),
        Case(      2, 11),
        Case(      3,  9, New<ChangeTargetDamageAfterVictory>(4, 3), NoStar, {.Affects = "C"}),
        Case(      4, 10, New<TextOnly>(), NoStar, {.Affects = "B", .AffectedBy = "C"}),
        Case(      5,  7, New<DiscardAfterVictory>(ActionType::Attack, 1, 0), NoStar, {.AffectedBy = "A"}),
        Foe(       6,  9),
        Foe(       7,  7, New<ChangeTargetDamageAfterVictory>(5, -2), NoStar, {.Affects = "A"}),
        Foe(       8,  8, New<TextOnly>(), Star, {.AffectedBy = "B", .ProtectedBy = {4}}),
        Foe(       9, 11),
        Obstacle( 10,     New<ReplaceDice>(DiceRollType::All, 1, DieSide::Blank, DieSide::Minus, false)),
        Obstacle( 11,     New<ModifyActionCost>(ActionType::Attack, 1)),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
