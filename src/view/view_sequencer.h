// The presentation flow: `ViewSequencer` runs `ViewStateNode`s, the steps that replay on screen what
// the rules did and that turn a local player's choice into one move.
//
// It is the generic state machine over view nodes plus a queue of local intents: the table's widgets
// dispatch an intent at any time, and once a frame `HandleIncomingMessages` offers the waiting ones,
// oldest first, to the current node. Delivery stops as soon as a node stops being current, so an
// intent that arrives behind the one that ended a node waits for the next node instead of being lost.
// A node asked to end while a hold keeps it counts as ended here: the intents wait for the next node.
//
// Holds: a card zoom or an open dialog keeps the current node from ending. `Hold` gives a token
// bound to the node that was current when it was taken; releasing the token (or destroying it, as a
// card that dies while zoomed does) unlocks exactly that node, never whatever is current by then.
#pragma once

#include "flow/state.h"

#include <deque>
#include <memory>
#include <string>

namespace zelk {

class ViewStateNode;
class ViewSequencer;

class ViewStateNode : public State<ViewStateNode> {
public:
    // As `State::End`; asked for while a hold keeps the node, it also marks the node done with its
    // choice: it takes no more intents while it waits for the last release.
    void End() override;
    bool EndPending() const { return _endPending; }

private:
    bool _endPending = false;
};

// A hold on one view node's end. Move-only; empty when no node was current when it was taken.
class ViewHold {
public:
    ViewHold() = default;
    ~ViewHold() { Release(); }
    ViewHold(ViewHold&& other) noexcept : _node(std::move(other._node)) { other._node.reset(); }
    ViewHold& operator=(ViewHold&& other) noexcept;
    ViewHold(const ViewHold&) = delete;
    ViewHold& operator=(const ViewHold&) = delete;

    // Unlocks the node the hold was taken on, once; later calls do nothing.
    void Release();
    // True while the hold still keeps a node.
    bool Held() const { return !_node.expired(); }

private:
    friend class ViewSequencer;
    explicit ViewHold(std::weak_ptr<ViewStateNode> node) : _node(std::move(node)) {}
    std::weak_ptr<ViewStateNode> _node;
};

class ViewSequencer : public StateSequencer<ViewStateNode> {
public:
    // Builds an empty sequencer and makes it `Instance`.
    ViewSequencer();
    ~ViewSequencer() override;

    // The running sequencer: the play screen's, null elsewhere.
    static ViewSequencer* Instance() { return _instance; }
    // Forgets the instance; the owner drops the object.
    static void DiscardInstance();

    // Queues a local intent; nothing is delivered before the next `HandleIncomingMessages`.
    void DispatchMessage(std::shared_ptr<const IMessage> message);
    template <class Intent>
    void Dispatch(Intent intent) {
        DispatchMessage(std::make_shared<const Intent>(std::move(intent)));
    }
    // Offers the waiting intents to the current node (see the header); unhandled ones are logged
    // ("Unhandled message: " and the type) and dropped.
    void HandleIncomingMessages();
    std::size_t PendingMessages() const { return _incomingMessages.size(); }

    // Locks the current node with `reason` and returns the token that unlocks it; an empty token
    // when no node is current.
    ViewHold Hold(std::string reason);

private:
    static inline ViewSequencer* _instance = nullptr;
    std::deque<std::shared_ptr<const IMessage>> _incomingMessages;
};

} // namespace zelk
