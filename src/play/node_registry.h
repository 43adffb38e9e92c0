// The play nodes a saved game can hold, by the class name the save format writes for each.
//
// One explicit table lists every saved node class: its short class name (the same as its
// `StateName` without arguments), a factory of an empty node, and the writer and reader of its
// saved fields as one JSON object, keys in declaration order. A node class that is not listed
// cannot be saved or read back.
#pragma once

#include "base/json.h"
#include "base/record.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace zelk {

class PlayStateNode;

struct NodeType {
    std::string_view Name;
    std::shared_ptr<PlayStateNode> (*Make)();
    // False when `node` is not of this class.
    bool (*Owns)(const PlayStateNode& node);
    std::string (*Write)(const PlayStateNode& node);
    // Reads the fields onto a node of this class; every bad field is reported and keeps its value.
    ReadErrors (*Read)(JsonNode fields, PlayStateNode& node);
};

class NodeRegistry {
public:
    static std::span<const NodeType> All();
    // None for a name the table does not list.
    static const NodeType* Find(std::string_view name);
    // The entry of the node's class; none for a class that is not saved.
    static const NodeType* Find(const PlayStateNode& node);
};

} // namespace zelk
