// The book Mistrecall ("MR"): 12 cards (4 foes, 3 cases, 2 advantages, 3 obstacles) and one showdown.
#include "content/tables.h"

namespace zelk::content {

// Describes one book as data, including the one card among these books that is adjusted after it
// has been made.
BookDeck Mistrecall() {
    BookDeck book = NewBook(BookId::Mistrecall, "MR", "mistrecall");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 0}, {3, 2, 6}}, {{0, 0, 6}, {3, 2, 6}}),
    };
    // In the row for obstacle 7, WithoutUntilText is combined with the finished card, not with its
    // ability, because the operator stands outside the call's closing bracket. Case 4 passes 0 as
    // its target, which is a real card number here: foe 0, affected by the same letter "B".
    book.Cards = {
        //         #  value  ability, star, influence
        Foe(       0, 13, nullptr, NoStar, {.AffectedBy = "B"}),
        Foe(       1, 10),
        Foe(       2,  5, New<OnlyAffectedByAction>(ActionType::Attack), Star),
        Foe(       3,  7, New<ChangeTargetDamageWhenActedUpon>(ActionType::Attack, 6, -1), Star, {.Affects = "C", .AffectedBy = "A"}),
        Case(      4,  6, New<ChangeTargetDamageAfterVictory>(0, 3), NoStar, {.Affects = "B"}),
        Case(      5, 10),
        Case(      6, 15, New<LostMemories>(), Star, {.AffectedBy = "C"}),
        Obstacle(  7,     New<SoulTrain>()) | WithoutUntilText,
        Obstacle(  8,     New<BlockActionType>(ActionType::Attack, false)),
        Obstacle(  9,     New<TobrinIsDead>()),
        Advantage(10,     New<ZephaelsWhisper>()),
        Advantage(11,     New<SirAmbrelColdharrow>(3, 6), {.Affects = "C"}),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
