/*
 * Turns dice counts, rolls and names into text, and relates action types to target types and to
 * each other, keeping no state between calls. The two name functions share one cleaning step, to
 * which the rich-text form adds its escapes. The matching of action types rests on a one-way group
 * test that is tried in both directions.
 */
#include "rules/util.h"

#include "base/log.h"
#include "text/localization.h"

namespace zelk {

namespace {

constexpr char16_t DiceCountBase = 9855; // U+267F; n dice is the glyph n after it

// One-way test: `group` must be the two-type value. With Attack as the group it returns false
// whatever the member, so a caller that doesn't know which side is the group has to ask twice.
bool InGroup(ActionType group, ActionType member) {
    switch (group) {
    case ActionType::AttackOrInvestigate:
        return member == ActionType::Attack || member == ActionType::Investigate;
    case ActionType::OvercomeOrTakeAdvantage:
        return member == ActionType::Overcome || member == ActionType::TakeAdvantage;
    default: return false;
    }
}

} // namespace

// For 3 dice this gives 9855 + 3 = 9858, U+2682. `dice` isn't checked, so the caller keeps it
// within the range the font has glyphs for.
char16_t Util::GetDieChar(int dice) {
    return static_cast<char16_t>(DiceCountBase + dice);
}

std::string Util::FormatValueWithDice(int baseValue, int dice) {
    if (baseValue != 0 && dice != 0)
        return std::to_string(baseValue) + " " + DiceChar::LookupCount(dice);
    if (baseValue != 0)
        return std::to_string(baseValue);
    if (dice != 0)
        return DiceChar::LookupCount(dice);
    return {};
}

std::string Util::ConvertRollToString(const std::vector<int>& roll) {
    if (roll.empty()) {
        Log::Warning("ConvertRollToString called with an empty dice roll.");
        return {};
    }
    std::string text;
    for (std::size_t i = 0; i < roll.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += DiceChar::LookupRoll(roll[i]);
    }
    return text;
}

ActionType Util::GetActionTypeForTarget(TargetType targetType) {
    switch (targetType) {
    case TargetType::Advantage: return ActionType::TakeAdvantage;
    case TargetType::Case: return ActionType::Investigate;
    case TargetType::Foe: return ActionType::Attack;
    case TargetType::Obstacle: return ActionType::Overcome;
    case TargetType::CaseOrFoe: return ActionType::AttackOrInvestigate;
    case TargetType::AdvantageOrObstacle: return ActionType::OvercomeOrTakeAdvantage;
    default: return ActionType::Any;
    }
}

std::string Util::PlainName(std::string_view name) {
    std::string text;
    text.reserve(name.size());
    for (char c : name) {
        if (c == '\n' || c == '\t')
            text += ' ';
        // Bytes 0 to 30 are control characters in UTF-8 too (never part of a longer sequence).
        // 31 stays, as do 127 and everything above.
        else if (static_cast<unsigned char>(c) <= 30)
            text += '*';
        else
            text += c;
    }
    return text;
}

// The result can be longer than the input, since each angle bracket grows to four characters.
std::string Util::SanitizeName(std::string_view name) {
    std::string text;
    for (char c : PlainName(name)) {
        if (c == '<')
            text += "&lt;";
        else if (c == '>')
            text += "&gt;";
        else
            text += c;
    }
    return text;
}

bool ActionTypeMethods::ActionMatches(ActionType lhs, ActionType rhs) {
    if (lhs == rhs)
        return true;
    if (lhs == ActionType::Any || rhs == ActionType::Any)
        return true;
    return InGroup(lhs, rhs) || InGroup(rhs, lhs);
}

} // namespace zelk
