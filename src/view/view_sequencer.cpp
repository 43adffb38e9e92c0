/*
 * Offers queued intents to the current view node and lets holds put off that node's end. `Hold`
 * locks the node and `Release` unlocks it through a weak pointer; an `End` asked for in between
 * sets `_endPending`, which stops the delivery loop.
 */
#include "view/view_sequencer.h"

#include "base/log.h"
#include "text/log_util.h"

#include <typeinfo>

namespace zelk {

void ViewStateNode::End() {
    if (IsActiveState() && Lockers() > 0)
        _endPending = true;
    State<ViewStateNode>::End();
}

ViewHold& ViewHold::operator=(ViewHold&& other) noexcept {
    if (this != &other) {
        // The node held so far is unlocked first; overwriting the pointer would leave its lock
        // with no token.
        Release();
        _node = std::move(other._node);
        other._node.reset();
    }
    return *this;
}

void ViewHold::Release() {
    // The token is emptied before `Unlock`, so a nested `Release` finds nothing, while the local
    // pointer keeps the node alive through the call.
    std::shared_ptr<ViewStateNode> node = _node.lock();
    _node.reset();
    if (node)
        node->Unlock();
}

ViewSequencer::ViewSequencer() {
    if (_instance)
        Log::Error("A second view sequencer was made; the newer one is the instance");
    _instance = this;
}

ViewSequencer::~ViewSequencer() {
    if (_instance == this)
        _instance = nullptr;
}

void ViewSequencer::DiscardInstance() {
    _instance = nullptr;
}

void ViewSequencer::DispatchMessage(std::shared_ptr<const IMessage> message) {
    if (message)
        _incomingMessages.push_back(std::move(message));
}

void ViewSequencer::HandleIncomingMessages() {
    Node node = CurrentState();
    if (!node)
        return;
    // A node asked to end while held is done with its choice: what comes after is the next node's.
    while (!_incomingMessages.empty() && CurrentState() == node && !node->EndPending()) {
        // Leaves the queue before it is handled, so the handler can dispatch further intents.
        std::shared_ptr<const IMessage> message = std::move(_incomingMessages.front());
        _incomingMessages.pop_front();
        if (!node->HandleMessage(*message))
            Log::Info("Unhandled message: {0}", LogUtil::GetShortName(typeid(*message)));
    }
}

ViewHold ViewSequencer::Hold(std::string reason) {
    Node node = CurrentState();
    if (!node)
        return {};
    node->Lock(std::move(reason));
    return ViewHold(node);
}

} // namespace zelk
