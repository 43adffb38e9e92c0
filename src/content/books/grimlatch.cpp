// The book Grimlatch ("GL"): 12 cards (5 foes, 5 cases, 1 advantages, 1 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Describes one book as data; its showdown has an empty first list, and one of its cases is tied
// to three foes at once.
BookDeck Grimlatch() {
    BookDeck book = NewBook(BookId::Grimlatch, "GL", "grimlatch");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {}, {{0, 0, 6}, {2, 2, 5}, {5, 4, 6}}),
    };
    // Case 5 passes 8, 9 and 10, the three foes affected by its letter "C", and the HowFetching
    // achievement names the same three, so renumbering them touches all of these places. The links
    // of cases 1 and 2 cross: 1 passes 4 through "A", and 2 passes 3 through "B".
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<GainSummersAid>()),
        Case(      1,  6, New<ChangeTargetDamageAfterVictory>(4, -2), NoStar, {.Affects = "A"}),
        Case(      2,  7, New<ChangeTargetDamageAfterVictory>(3, -2), NoStar, {.Affects = "B"}),
        Case(      3, 10, nullptr, NoStar, {.AffectedBy = "B"}),
        Case(      4,  9, nullptr, NoStar, {.AffectedBy = "A"}),
        Case(      5, 13, New<WhosBehindTheFetches>(8, 9, 10), NoStar, {.Affects = "C"}),
        Foe(       6,  6, New<ImmuneToTobrin>(), Star),
        Foe(       7,  7, New<DiscardAfterVictory>(ActionType::Investigate, 1, 0)),
        Foe(       8, 12, nullptr, NoStar, {.AffectedBy = "C"}),
        Foe(       9, 10, nullptr, NoStar, {.AffectedBy = "C"}),
        Foe(      10,  9, nullptr, NoStar, {.AffectedBy = "C"}),
        Obstacle( 11,     New<ModifyActionCost>(ActionType::Investigate, 1)),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
