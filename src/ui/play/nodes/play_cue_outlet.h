// `PlayCueOutlet`: the session's cue outlet while the play screen runs. Every cue becomes the view
// node of the same name on the view sequencer; a handle names that node so that its play node can
// end it later (a node that never started is then skipped, a finished one is left alone).
//
// Which node a cue makes is one table, `CueNodeTable`, with one line a node:
//
//     table.Add<cue::SelectAction, SelectAction>();
//
// The node class takes its cue in its constructor. A cue without a line still gets a node, one that
// logs a developer warning naming the cue and ends at once, so the view flow never stalls on it.
//
// Nodes reach the table and the play screen through `Table::Instance()` and
// `PlayScreenManager::Instance()`, the session through `Session::Instance()`.
//
// The showdown poll: `TellPoll` is handed to the newest node that is a `PollNode` and still runs.
#pragma once

#include "flow/cues.h"
#include "view/view_sequencer.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

namespace zelk {

// A view node that shows the showdown poll and is told each seat's answer.
class PollNode {
public:
    virtual ~PollNode() = default;
    virtual void TellPoll(int playerIdx, bool response) = 0;
};

class CueNodeTable {
public:
    using Node = std::shared_ptr<ViewStateNode>;
    using Builder = std::function<Node(const Cue&)>;

    // The table of the game: every node the play screen knows.
    static const CueNodeTable& Game();

    // `NodeT` is built from the cue of type `CueT`.
    template <class CueT, class NodeT>
    void Add() {
        _builders[Index<CueT>()] = [](const Cue& cue) -> Node {
            return std::make_shared<NodeT>(std::get<CueT>(cue));
        };
    }
    // The node of the cue; for a cue without a line, a node that warns and ends at once.
    Node Build(const Cue& cue) const;
    bool Has(const Cue& cue) const { return static_cast<bool>(_builders[cue.index()]); }
    // How many cues have a node (the rest warn).
    int Count() const;

    // The cue's name, as its struct is called.
    static std::string CueName(const Cue& cue);

private:
    template <class CueT, std::size_t I = 0>
    static constexpr std::size_t Index() {
        if constexpr (std::is_same_v<std::variant_alternative_t<I, Cue>, CueT>)
            return I;
        else
            return Index<CueT, I + 1>();
    }

    std::array<Builder, std::variant_size_v<Cue>> _builders;
};

class PlayCueOutlet : public CueOutlet {
public:
    // Nodes go to `sequencer`, made by `table` (the game's by default).
    explicit PlayCueOutlet(ViewSequencer& sequencer, const CueNodeTable* table = nullptr);

    CueHandle Enqueue(Cue cue) override;
    CueHandle Stage(Cue cue) override;
    void End(CueHandle handle) override;
    void EndCurrent() override;
    void TellPoll(int playerIdx, bool response) override;

    // The node that carries a choice on after `from` takes over its handles: the play node that
    // ends the choice's handle then ends `to`.
    void HandOver(const ViewStateNode* from, const std::shared_ptr<ViewStateNode>& to);
    // The node a handle names, while it lives.
    std::shared_ptr<ViewStateNode> NodeOf(CueHandle handle) const;

private:
    CueHandle Remember(const std::shared_ptr<ViewStateNode>& node);

    ViewSequencer& _sequencer;
    const CueNodeTable& _table;
    int _nextHandle = 0;
    std::unordered_map<int, std::weak_ptr<ViewStateNode>> _nodes;
    std::weak_ptr<ViewStateNode> _poll;
};

// The node of a cue that no line of the table builds yet: warns once and ends at once.
class UnbuiltCueNode : public ViewStateNode {
public:
    explicit UnbuiltCueNode(std::string cueName) : _cueName(std::move(cueName)) {}
    void Start() override;
    std::string StateName() const override { return _cueName; }

private:
    std::string _cueName;
};

} // namespace zelk
