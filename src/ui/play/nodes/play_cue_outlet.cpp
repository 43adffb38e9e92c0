/*
 * Turns cues into view nodes and gives the caller a handle for each. The table picks a builder by
 * cue type, the outlet records the node under a new handle, and the sequencer then queues or
 * stages it. The outlet holds its nodes weakly, so a handle can outlive its node, and each use of
 * one has to allow for that.
 */
#include "ui/play/nodes/play_cue_outlet.h"

#include "base/log.h"
#include "text/log_util.h"

#include <typeinfo>

namespace zelk {

CueNodeTable::Node CueNodeTable::Build(const Cue& cue) const {
    // The builders are indexed by the cue's variant alternative. An empty entry falls through to a
    // node that logs the cue's name and ends, so the sequence does not stall.
    if (const Builder& builder = _builders[cue.index()])
        return builder(cue);
    return std::make_shared<UnbuiltCueNode>(CueName(cue));
}

int CueNodeTable::Count() const {
    int count = 0;
    for (const Builder& builder : _builders)
        count += builder ? 1 : 0;
    return count;
}

std::string CueNodeTable::CueName(const Cue& cue) {
    return std::visit([](const auto& alternative) { return LogUtil::GetShortName(typeid(alternative)); },
                      cue);
}

void UnbuiltCueNode::Start() {
    Log::Warning("No view node shows the cue {0} yet; it ends at once", _cueName);
    End();
}

PlayCueOutlet::PlayCueOutlet(ViewSequencer& sequencer, const CueNodeTable* table)
    : _sequencer(sequencer), _table(table ? *table : CueNodeTable::Game()) {}

CueHandle PlayCueOutlet::Remember(const std::shared_ptr<ViewStateNode>& node) {
    // Forget the handles of nodes that are gone, so a long game does not pile them up.
    if (_nodes.size() > 256)
        std::erase_if(_nodes, [](const auto& entry) { return entry.second.expired(); });
    CueHandle handle{++_nextHandle};
    _nodes[handle.Id] = node;
    // The latest poll node is kept apart, because its answers arrive by player and carry no
    // handle.
    if (dynamic_cast<PollNode*>(node.get()))
        _poll = node;
    return handle;
}

CueHandle PlayCueOutlet::Enqueue(Cue cue) {
    std::shared_ptr<ViewStateNode> node = _table.Build(cue);
    CueHandle handle = Remember(node);
    _sequencer.EnqueueState(node);
    return handle;
}

CueHandle PlayCueOutlet::Stage(Cue cue) {
    std::shared_ptr<ViewStateNode> node = _table.Build(cue);
    CueHandle handle = Remember(node);
    _sequencer.StageState(node);
    return handle;
}

void PlayCueOutlet::End(CueHandle handle) {
    auto it = _nodes.find(handle.Id);
    if (it == _nodes.end())
        return;
    std::shared_ptr<ViewStateNode> node = it->second.lock();
    // Erased before the node is ended, so a second End with the same handle, even from within the
    // first, finds nothing.
    _nodes.erase(it);
    if (!node)
        return;
    // Started and no longer current: it finished, and ending it again would clean it up twice.
    if (node->IsActiveState() && _sequencer.CurrentState() != node)
        return;
    node->End();
}

void PlayCueOutlet::EndCurrent() {
    _sequencer.EndCurrentState();
}

void PlayCueOutlet::TellPoll(int playerIdx, bool response) {
    std::shared_ptr<ViewStateNode> node = _poll.lock();
    // A poll still waiting in the queue takes answers too; one that has started and is no longer
    // current does not.
    if (!node || (node->IsActiveState() && _sequencer.CurrentState() != node)) {
        Log::Info("No showdown poll shows the answer of player {0}", playerIdx);
        return;
    }
    dynamic_cast<PollNode&>(*node).TellPoll(playerIdx, response);
}

// Handles given out for the old node now lead to its replacement, so callers can go on using them.
void PlayCueOutlet::HandOver(const ViewStateNode* from, const std::shared_ptr<ViewStateNode>& to) {
    for (auto& [id, node] : _nodes)
        if (node.lock().get() == from)
            node = to;
}

std::shared_ptr<ViewStateNode> PlayCueOutlet::NodeOf(CueHandle handle) const {
    auto it = _nodes.find(handle.Id);
    return it == _nodes.end() ? nullptr : it->second.lock();
}

} // namespace zelk
