/*
 * Holds the one installed factory pointer, null at first; a later install replaces it.
 */
#include "rules/rule_nodes.h"

namespace zelk {

namespace {
RuleNodes* installed = nullptr;
} // namespace

RuleNodes* RuleNodes::Current() {
    return installed;
}

void RuleNodes::Install(RuleNodes* nodes) {
    installed = nodes;
}

} // namespace zelk
