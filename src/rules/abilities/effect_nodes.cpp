/*
 * Stores the factory behind the book-card effects without owning it; Get logs an error and aborts
 * when none is installed, while Current returns null.
 */
#include "rules/abilities/effect_nodes.h"

#include "base/log.h"

#include <cstdlib>

namespace zelk {

namespace {
EffectNodes* installed = nullptr;
}

EffectNodes* EffectNodes::Current() {
    return installed;
}

void EffectNodes::Install(EffectNodes* nodes) {
    installed = nodes;
}

EffectNodes& EffectNodes::Get() {
    if (!installed) {
        Log::Error("No effect nodes are installed for the book cards");
        std::abort();
    }
    return *installed;
}

} // namespace zelk
