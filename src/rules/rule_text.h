// Localized texts for the rule routines: one small door to the string tables, so that the rule
// units need not include the localization manager and everything it brings.
#pragma once

#include "model/enums.h"

#include <string>
#include <string_view>

namespace zelk {

// The text under `key` in the table of `domain` (the tables' own text for a missing key).
std::string RuleText(StringDomain domain, std::string_view key);

} // namespace zelk
