/*
 * Passes domain and key unchanged to the localization manager and returns its string.
 */
#include "rules/rule_text.h"

#include "text/localization.h"

namespace zelk {

std::string RuleText(StringDomain domain, std::string_view key) {
    return LocalizationManager::GetString(domain, key);
}

} // namespace zelk
