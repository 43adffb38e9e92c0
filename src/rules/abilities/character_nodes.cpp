/*
 * Keeps the one installed factory in a file-local pointer; Current may return null, whereas Get
 * logs an error and aborts instead of dereferencing null.
 */
#include "rules/abilities/character_nodes.h"

#include "base/log.h"

#include <cstdlib>

namespace zelk {

namespace {
CharacterNodes* gNodes = nullptr;
}

CharacterNodes* CharacterNodes::Current() {
    return gNodes;
}

void CharacterNodes::Install(CharacterNodes* nodes) {
    gNodes = nodes;
}

CharacterNodes& CharacterNodes::Get() {
    if (!gNodes) {
        Log::Error("No play nodes are installed for the character abilities");
        std::abort();
    }
    return *gNodes;
}

} // namespace zelk
