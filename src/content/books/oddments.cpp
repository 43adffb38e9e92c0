// The book Oddments ("OD"): 47 cards (14 foes, 12 cases, 11 advantages, 10 obstacles) and 8 showdowns.
// A pool of short scenarios: each game deals twelve of the cards and plays one of the showdowns.
#include "content/tables.h"

namespace zelk::content {

// Describes a pool of cards and showdowns from which a game uses a part, where the other books
// list just what one scenario needs. With twelve of the 47 cards dealt, 35 stay out of a game, so
// a card can't count on another being present. The rows fit this: none has an influence, and
// abilities that pick a target name a kind of card, such as TargetType::Foe, instead of a card
// number.
BookDeck Oddments() {
    // The first argument of each showdown, 0 to 7, equals its place in the list, so a ninth would
    // go at the end as 8. The two lists of a showdown need not be equally long: showdown 3 has
    // three entries and one, showdown 4 has one and three.
    BookDeck book = NewBook(BookId::Oddments, "OD", "oddments");
    // clang-format off
    book.Showdowns = {
        MakeShowdown(0, {{0, 0, 6}, {1, 1, 4}, {3, 2, 6}}, {{0, 0, 6}, {1, 1, 4}, {4, 3, 6}}),
        MakeShowdown(1, {{0, 0, 6}, {2, 2, 4}, {5, 4, 6}}, {{0, 0, 6}, {1, 1, 5}, {4, 4, 5}}),
        MakeShowdown(2, {{0, 0, 6}, {2, 1, 6}, {4, 3, 6}}, {{0, 0, 6}, {2, 2, 6}, {3, 3, 5}}),
        MakeShowdown(3, {{0, 0, 6}, {3, 3, 5}, {4, 4, 5}}, {{0, 0, 6}}),
        MakeShowdown(4, {{0, 0, 6}}, {{0, 0, 6}, {2, 2, 5}, {5, 4, 6}}),
        MakeShowdown(5, {{0, 0, 6}, {1, 1, 5}, {5, 4, 6}}, {{0, 0, 6}, {2, 1, 6}, {4, 4, 4}}),
        MakeShowdown(6, {{5, 4, 6}}, {{0, 0, 6}, {1, 1, 5}, {2, 2, 6}}),
        MakeShowdown(7, {{0, 0, 6}, {1, 1, 5}, {3, 3, 5}}, {{5, 4, 6}}),
    };
    // Card numbers run from 0 to 46 without a gap and match the place in the list, while the kinds
    // are mixed from card 26 on, so a new card goes at the end whatever its kind. Some abilities
    // are built in more than one form: ReplaceDice starts with the dice roll for obstacle 21, but
    // obstacles 41 and 45 put an action type before it.
    book.Cards = {
        //         #  value  ability, star, influence
        Advantage( 0,     New<ForTheQuorlLord>()),
        Advantage( 1,     New<EatAtBrewicks>()),
        Advantage( 2,     New<AlphasPlayUlmara>()),
        Advantage( 3,     New<ConsultTheWeavenet>()),
        Advantage( 4,     New<HelpFromElves>()),
        Advantage( 5,     New<SummonMinorDemon>()),
        Case(      6,  7, New<Card::ChangeTypeDamageAfterVictory>(TargetType::Foe, -1, true)),
        Case(      7,  8, New<ChangeFateAfterVictory>(-2)),
        Case(      8,  9),
        Case(      9, 10),
        Case(     10, 11),
        Case(     11, 12, New<MoveRowCardToAnyRange>(1)),
        Case(     12, 13, New<Card::ChangeTypeDamageAfterVictory>(TargetType::Foe, 2, false)),
        Foe(      13,  5, New<DiscardHighestCostAfterVictory>()),
        Foe(      14,  6, New<TobrinDiscardAfterVictory>(ActionType::Any, 1)),
        Foe(      15, 10),
        Foe(      16, 13, New<DrawAfterVictory>(1, 0)),
        Foe(      17,  8),
        Foe(      18,  9),
        Foe(      19,  7, New<DiscardAfterVictory>(ActionType::Investigate, 1, 0)),
        Foe(      20,  5, New<ImmuneToTobrin>()),
        Obstacle( 21,     New<ReplaceDice>(DiceRollType::Range, -1, DieSide::Plus, DieSide::Minus, false)),
        Obstacle( 22,     New<RollToUseTalent>()),
        Obstacle( 23,     New<NoDiscard>(ActionType::Attack)),
        Obstacle( 24,     New<ActionRangeLimiter>(ActionType::AttackOrInvestigate, 1)),
        Obstacle( 25,     New<NoTalentTobrin>()),
        Advantage(26,     New<MultiplyTargetDamage>(TargetType::Foe, 2)),
        Case(     27, 14, New<DrawAfterVictory>(1, 0)),
        Foe(      28, 11, New<ChangeFateAfterVictory>(3, 3)),
        Obstacle( 29,     New<NoDiscard>(ActionType::Investigate)),
        Advantage(30,     New<TheWays>()),
        Case(     31, 15, New<DrawAfterVictory>(1, 0)),
        Foe(      32,  7, New<DiscardAfterVictory>(ActionType::Attack, 1, 0)),
        Obstacle( 33,     New<WintersWrath>()),
        Advantage(34,     New<BargainWithVaelith>()),
        Case(     35,  6, New<BlockedByAllTypeCard>(TargetType::Obstacle)),
        Foe(      36, 14, New<ModifyTobrinActionValue>(2)),
        Obstacle( 37,     New<ModifyActionCost>(ActionType::TakeAdvantage, 2)),
        Foe(      38, 12, New<Quillfen>()),
        Foe(      39, 12, New<DrawAfterVictory>(1, 0), Star),
        Case(     40,  5, New<DiscardAfterVictory>(ActionType::Any, 2, 1), Star),
        Obstacle( 41,     New<ReplaceDice>(ActionType::Investigate, DiceRollType::Clues, -1, DieSide::Plus, DieSide::Minus, false)),
        Advantage(42,     New<MultiplyTargetDamage>(TargetType::Case, 2)),
        Foe(      43,  4, New<DiscardWhenDamaged>(2, 0), Star),
        Case(     44, 16, New<RemoveTargetTypeAfterVictory>(TargetType::Foe), Star),
        Obstacle( 45,     New<ReplaceDice>(ActionType::Attack, DiceRollType::Hits, -1, DieSide::Plus, DieSide::Minus, false)),
        Advantage(46,     New<DrawAfterVictory>(2, 1)),
    };
    // clang-format on
    return book;
}

} // namespace zelk::content
