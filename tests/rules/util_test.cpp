/*
 * Pins down the small text and type helpers of the rules: dice notation, the action that fits a
 * target type, the matching of action types and the cleaning of names. The helpers are called
 * directly with literal values, so no game or content has to be set up.
 */
#include "rules/util.h"

#include <gtest/gtest.h>

namespace zelk::testing {
namespace {

// The game font's glyphs, as UTF-8.
const std::string TwoDice = "\u2681";
const std::string Plus = "\u229E";
const std::string Minus = "\u229F";
const std::string Blank = "\u25FB";

TEST(DiceText, ValuesWithDice) {
    EXPECT_EQ(Util::GetDieChar(2), u'\u2681');
    // Both values fit 0x267F plus the argument, so 0 yields the character just before the die
    // faces.
    EXPECT_EQ(Util::GetDieChar(0), u'\u267F');
    struct Case {
        int Base;
        int Dice;
        std::string Text;
    };
    // A zero base is left out, so 0 with 2 dice shows the glyph alone and 0 with 0 gives an empty
    // text; the space appears only between two parts.
    for (const Case& c : {Case{3, 2, "3 " + TwoDice}, Case{-1, 2, "-1 " + TwoDice}, Case{3, 0, "3"},
                          Case{-1, 0, "-1"}, Case{0, 2, TwoDice}, Case{0, 0, ""}}) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Util::FormatValueWithDice(c.Base, c.Dice), c.Text);
    }
}

TEST(DiceText, RolledDice) {
    EXPECT_EQ(Util::ConvertRollToString({1, 0, -1}), Plus + " " + Blank + " " + Minus);
    // A roll of 2 lies outside -1 to 1 and shows as a question mark.
    EXPECT_EQ(Util::ConvertRollToString({2}), "?");
    EXPECT_EQ(Util::ConvertRollToString({}), "");
}

TEST(RuleUtilities, ActionThatActsOnATargetType) {
    struct Case {
        TargetType Target;
        ActionType Action;
    };
    for (Case c : {Case{TargetType::Advantage, ActionType::TakeAdvantage},
                   Case{TargetType::Case, ActionType::Investigate}, Case{TargetType::Foe, ActionType::Attack},
                   Case{TargetType::Obstacle, ActionType::Overcome},
                   Case{TargetType::CaseOrFoe, ActionType::AttackOrInvestigate},
                   Case{TargetType::AdvantageOrObstacle, ActionType::OvercomeOrTakeAdvantage},
                   Case{TargetType::Any, ActionType::Any}, Case{static_cast<TargetType>(9), ActionType::Any}})
        EXPECT_EQ(Util::GetActionTypeForTarget(c.Target), c.Action) << ToInt(c.Target);
}

TEST(RuleUtilities, ActionTypesMatchTheirGroupsEitherWay) {
    using A = ActionType;
    struct Case {
        A Lhs;
        A Rhs;
        bool Matches;
    };
    // A single type matches its own group, and the two groups do not match each other. None
    // matches None but neither Attack nor a group. The loop calls each pair in one order only, so
    // groups are listed on both sides.
    const Case cases[] = {
        {A::Attack, A::Attack, true},
        {A::Attack, A::AttackOrInvestigate, true},
        {A::AttackOrInvestigate, A::Investigate, true},
        {A::OvercomeOrTakeAdvantage, A::TakeAdvantage, true},
        {A::Overcome, A::OvercomeOrTakeAdvantage, true},
        {A::Attack, A::Investigate, false},
        {A::Attack, A::OvercomeOrTakeAdvantage, false},
        {A::AttackOrInvestigate, A::OvercomeOrTakeAdvantage, false},
        {A::TakeAdvantage, A::Any, true},
        {A::Any, A::OvercomeOrTakeAdvantage, true},
        {A::None, A::None, true},
        {A::None, A::Attack, false},
        {A::AttackOrInvestigate, A::None, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionTypeMethods::ActionMatches(c.Lhs, c.Rhs), c.Matches)
            << ToInt(c.Lhs) << " " << ToInt(c.Rhs);
}

TEST(RuleUtilities, NamesAreMadeSafeForRichText) {
    struct Case {
        std::string Name;
        std::string Shown;
    };
    // Newline and tab become a space, the other control characters tried up to 0x1e become a star,
    // and 0x1f and 0x7f stay. The nul is appended as a char because inside the literal it would
    // end the text early.
    const Case cases[] = {
        {"<b>Ada</b>", "&lt;b&gt;Ada&lt;/b&gt;"},
        {"two\nlines", "two lines"},
        {"tab\there", "tab here"},
        {"back\rhome", "back*home"},
        {std::string("bell\a\b\v") + '\x1e', "bell****"},
        {std::string("keeps\x1f") + '\x7f', std::string("keeps\x1f") + '\x7f'},
        {"Åsa \u00e9", "Åsa \u00e9"},
        {std::string("nul") + '\0' + "end", "nul*end"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::SanitizeName(c.Name), c.Shown);
    // A plain-text field takes the name with its tags as typed.
    EXPECT_EQ(Util::PlainName("<b>Ada</b>\tand\r"), "<b>Ada</b> and*");
}

} // namespace
} // namespace zelk::testing
