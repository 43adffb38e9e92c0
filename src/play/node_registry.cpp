/*
 * Links each saved play node class to its name through one constant table. `Entry` builds a row
 * with the functions that make, recognise, write and read that class. Loading starts from a name:
 * find the row, make an empty node, then read the fields onto it. Saving starts from a node and
 * finds its row by class.
 */
#include "play/node_registry.h"

#include "play/play_sequencer.h"
#include "play/table_effect_nodes.h"
#include "play/target_removal_nodes.h"

#include <array>

namespace zelk {

namespace {

// `Write` and `Read` cast without a check, so the node must be one that this row's `Owns` accepts.
// `typeid` compares exact classes: a class derived from `T` does not match and needs its own row.
template <class T>
NodeType Entry(std::string_view name) {
    return NodeType{
        .Name = name,
        .Make = []() -> std::shared_ptr<PlayStateNode> { return std::make_shared<T>(); },
        .Owns = [](const PlayStateNode& node) { return typeid(node) == typeid(T); },
        .Write = [](const PlayStateNode& node) { return ToJson(static_cast<const T&>(node)); },
        .Read =
            [](JsonNode fields, PlayStateNode& node) {
                // Field by field: a node cannot be copied for an all-or-nothing read.
                record_detail::Reader in(ReadPolicy::KeepBadFields);
                ReadFieldsKeepingBadOnes(in, fields, static_cast<T&>(node));
                return in.TakeErrors();
            },
    };
}

// Every saved play node class, one line each.
const std::array kNodeTypes{
    // target removal
    Entry<PlayState::RemoveTargetCard>("RemoveTargetCard"),
    Entry<RemoveTargetWithDieRoll>("RemoveTargetWithDieRoll"),
    Entry<RemoveTypeAtExtremeRange>("RemoveTypeAtExtremeRange"),
    Entry<ChooseTargetToRemove>("ChooseTargetToRemove"),
    Entry<PlayState::SpeedPotion>("SpeedPotion"),
    // table and damage effects
    Entry<PlayState::MoveCard>("MoveCard"),
    Entry<MoveTypeCard>("MoveTypeCard"),
    Entry<MoveTypeCardToExtremeRange>("MoveTypeCardToExtremeRange"),
    Entry<PlaySwapCardsInColumn>("PlaySwapCardsInColumn"),
    Entry<PlayTheWays>("PlayTheWays"),
    Entry<PlayState::ChangeTypeDamageAfterVictory>("ChangeTypeDamageAfterVictory"),
    Entry<MultiplyTypeDamageAfterVictory>("MultiplyTypeDamageAfterVictory"),
};

} // namespace

std::span<const NodeType> NodeRegistry::All() {
    return kNodeTypes;
}

const NodeType* NodeRegistry::Find(std::string_view name) {
    // Names are compared exactly, including case, and the first match wins.
    for (const NodeType& type : kNodeTypes)
        if (type.Name == name)
            return &type;
    return nullptr;
}

const NodeType* NodeRegistry::Find(const PlayStateNode& node) {
    for (const NodeType& type : kNodeTypes)
        if (type.Owns(node))
            return &type;
    return nullptr;
}

} // namespace zelk
