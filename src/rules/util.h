// Small rule utilities shared by the rules, the game log, the dialogs and the lobby screens.
//
// Dice are written with glyphs of the game's font: one glyph for "n dice" (a count) and one per die
// face of a rolled set. Texts are UTF-8. The matching rule between action types and their two-type
// groups is symmetric here: either side may be the group, and `Any` on either side matches.
#pragma once

#include "model/enums.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class Util {
public:
    // The glyph that stands for a count of `dice` dice (U+267F + dice).
    static char16_t GetDieChar(int dice);
    // "3 <2 dice>", "3", "<2 dice>" or empty, by which of the two are non-zero.
    static std::string FormatValueWithDice(int baseValue, int dice);
    // The glyphs of the rolled dice, in roll order, separated by single spaces.
    static std::string ConvertRollToString(const std::vector<int>& roll);
    // The action that acts on a target type (a group for a group, `Any` for the rest).
    static ActionType GetActionTypeForTarget(TargetType targetType);
    // A player or host name made safe to show in rich text: tags escaped, control characters out.
    static std::string SanitizeName(std::string_view name);
    // The same name for a plain-text field, which shows "<" and ">" as they are: control
    // characters out, nothing escaped.
    static std::string PlainName(std::string_view name);
};

class ActionTypeMethods {
public:
    // Equal types, `Any` on either side, or a group and one of its two members (either order).
    static bool ActionMatches(ActionType lhs, ActionType rhs);
};

} // namespace zelk
