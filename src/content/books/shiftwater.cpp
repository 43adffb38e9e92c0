// The book Shiftwater ("SH"): 12 cards (5 foes, 2 cases, 2 advantages, 3 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

BookDeck Shiftwater() {
    BookDeck book = NewBook(BookId::Shiftwater, "SH", "shiftwater");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{2, 6, 6}}, {{0, 0, 6}, {3, 2, 5}, {6, 4, 6}}, UseFoeSpecialText),
    };
    book.Cards = {
        //         #  value  ability, star, influence
        Foe(       0,  8),
        Foe(       1, 11),
        Foe(       2, 12),
        Foe(       3, 10),
        Foe(       4,  7),
        Case(      5, 13),
        Case(      6, 10, New<DovricsAgenda>(), Star, {.Affects = "A"}),
        Obstacle(  7,     New<BlockShowdownRolls>(TargetType::Foe), {.AffectedBy = "A"}),
        Obstacle(  8,     New<BlockShowdownRolls>(TargetType::Foe), {.AffectedBy = "A"}),
        Obstacle(  9,     New<DiscardOnTurnStart>(CharacterId::TobrinOstrevan, ActionType::Any, 1)),
        Advantage(10,     New<DrawUpToHandAfterVictory>(CharacterId::TobrinOstrevan, 5)),
        Advantage(11,     New<ConsultWithGunnolf>()),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
