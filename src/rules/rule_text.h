// Localized texts for the rule routines, looked up in a unit of their own.
//
// The string tables' header and the content tables' header both declare a text reference of the
// same name, so no unit may include both; the rule routines that need the content ask here.
#pragma once

#include "model/enums.h"

#include <string>
#include <string_view>

namespace zelk {

// The text under `key` in the table of `domain` (the tables' own text for a missing key).
std::string RuleText(StringDomain domain, std::string_view key);

} // namespace zelk
