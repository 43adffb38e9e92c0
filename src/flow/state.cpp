#include "flow/state.h"

#include <cstdlib>

namespace zelk {

void MessageHandlers::Add(std::type_index type, Handler handler) {
    for (auto& [known, existing] : _handlers) {
        if (known == type) {
            existing = std::move(handler);
            return;
        }
    }
    if (_handlers.empty())
        _handlers.reserve(8); // a node's table is made at every start: grow it once, not step by step
    _handlers.emplace_back(type, std::move(handler));
}

bool MessageHandlers::Dispatch(const IMessage& message) const {
    std::type_index type = typeid(message);
    for (const auto& [known, handler] : _handlers) {
        if (known == type) {
            handler(message);
            return true;
        }
    }
    return false;
}

namespace state_detail {

void NullNode(const char* what) {
    Log::Error("A null node reached the sequencer ({0}): a programming error", what);
    std::abort();
}

} // namespace state_detail

} // namespace zelk
