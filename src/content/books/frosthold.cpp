// The book Frosthold ("FH"): 12 cards (5 foes, 4 cases, 2 advantages, 1 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Describes one book as data; here the foes come first and the advantages last, so a card's number
// says nothing about its kind.
BookDeck Frosthold() {
    BookDeck book = NewBook(BookId::Frosthold, "FH", "frosthold");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {1, 1, 5}, {4, 3, 6}}, {{0, 0, 6}, {3, 2, 5}, {5, 4, 6}}),
    };
    // Cases 5 and 6 point at each other: 5 passes 6 and affects "B", while 6 passes 5 and affects
    // "C", so a change to either row has to be matched in the other. Foes 1, 2 and 3 are alike in
    // everything but their number, which is what tells them apart.
    book.Cards = {
        //         #  value  ability, star, influence
        Foe(       0,  9, New<BlockActionType>(ActionType::Attack, true), Star, {.Affects = "A"}),
        Foe(       1, 10, New<MaxHitsBeforeShowdown>(8), Star),
        Foe(       2, 10, New<MaxHitsBeforeShowdown>(8), Star),
        Foe(       3, 10, New<MaxHitsBeforeShowdown>(8), Star),
        Foe(       4,  7, New<TobrinDrawAfterVictory>(1), Star),
        Case(      5, 10, New<ChangeTargetDamageAfterVictory>(6, 3), Star, {.Affects = "B", .AffectedBy = "C"}),
        Case(      6, 10, New<ChangeTargetDamageAfterVictory>(5, 3), Star, {.Affects = "C", .AffectedBy = "B"}),
        Case(      7,  7),
        Case(      8, 11),
        Obstacle(  9,     New<ModifyActionCost>(ActionType::Any, 1, CharacterId::TobrinOstrevan)),
        Advantage(10,     New<HelpFromCatMirrow>()),
        Advantage(11,     New<LeadTheWildHunt>(), {.AffectedBy = "A", .ProtectedBy = {0}}),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
