/*
 * Looks up and runs message handlers from a flat list, and stops the program on a null node. Add
 * and Dispatch share IndexOf, where a result equal to the list size means no entry.
 */
#include "flow/state.h"

#include <cstdlib>

namespace zelk {

std::size_t MessageHandlers::IndexOf(std::type_index type, std::size_t hash) const {
    std::size_t index = 0;
    // Different types may share a hash, so a hash match still needs the type comparison.
    while (index < _handlers.size() && (_handlers[index].Hash != hash || _handlers[index].Type != type))
        ++index;
    return index;
}

void MessageHandlers::Add(std::type_index type, std::size_t hash, Handler handler) {
    if (std::size_t index = IndexOf(type, hash); index < _handlers.size())
        _handlers[index].Call = std::move(handler);
    else
        _handlers.push_back({hash, type, std::move(handler)});
}

bool MessageHandlers::Dispatch(const IMessage& message) const {
    // IMessage is polymorphic, so typeid sees the object's run-time type through the reference.
    std::type_index type = typeid(message);
    std::size_t index = IndexOf(type, type.hash_code());
    if (index == _handlers.size())
        return false;
    _handlers[index].Call(_owner, message);
    return true;
}

namespace state_detail {

void NullNode(const char* what) {
    Log::Error("A null node reached the sequencer ({0}): a programming error", what);
    std::abort();
}

} // namespace state_detail

} // namespace zelk
