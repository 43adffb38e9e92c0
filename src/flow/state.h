// The state machine under both flows: `State`, a node, and `StateSequencer`, the runner.
//
// Every rule step and every presentation step is a node. A sequencer keeps a queue of waiting nodes,
// a staging stack and at most one current node. A node ends itself; while it is current it may stage
// nodes (they run right after it, in the order staged, before everything queued) and enqueue nodes
// (they run after everything queued so far). Only the current node is handed messages, and it picks
// its handler by the message's exact type. Both flows instantiate the pair over their own node base:
// `class PlayStateNode : public State<PlayStateNode>` run by a `StateSequencer<PlayStateNode>`.
//
// Lifetimes: nodes are shared objects, and a node usually ends itself inside its own `Start`, a
// handler or a callback, and then runs on. So the sequencer keeps its own reference across every
// call into a node, and a node keeps itself alive while it carries out its end. A node remembers its
// sequencer weakly: a kept node ended after its sequencer is gone cleans up and touches nothing else.
// A null node is a programming error: staging, enqueueing or starting one stops the program.
//
// Handlers: a node registers them when it starts (`RegisterHandlers`, in `Start` and in an
// overriding `Restart`); the table holds exactly the handlers of that call, replacing any earlier
// one, so a subclass does not inherit its base class's handlers unless the base registers them.
#pragma once

#include "base/log.h"
#include "text/log_util.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace zelk {

// Everything a node can be handed: the move payloads and the table's local intents.
class IMessage {
public:
    virtual ~IMessage() = default;

protected:
    IMessage() = default;
    IMessage(const IMessage&) = default;
    IMessage& operator=(const IMessage&) = default;
};

// A node's handlers, keyed by the exact run-time type of the message each one takes.
//
// A handler is called with the table's owner (its node) as well as the message, so that a member
// handler keeps only its member pointer: small enough for the function object to hold without an
// allocation, which matters because a node makes its table afresh at every start.
class MessageHandlers {
public:
    using Handler = std::function<void(void* owner, const IMessage&)>;

    // Room for `capacity` handlers is made at once.
    MessageHandlers(void* owner, std::size_t capacity) : _owner(owner) { _handlers.reserve(capacity); }

    // A second handler for the same type replaces the first. `hash` is the type's `hash_code`.
    void Add(std::type_index type, std::size_t hash, Handler handler);
    // Runs the handler for the message's most derived type; false when there is none.
    bool Dispatch(const IMessage& message) const;
    std::size_t Size() const { return _handlers.size(); }

private:
    struct Entry {
        std::size_t Hash; // of the type: most comparisons end on it without comparing names
        std::type_index Type;
        Handler Call;
    };
    // The index of the entry for that type, or the number of entries when there is none.
    std::size_t IndexOf(std::type_index type, std::size_t hash) const;

    void* _owner;
    std::vector<Entry> _handlers; // a node takes a handful of types
};

namespace state_detail {

// Stops the program: a null node was handed to a sequencer.
[[noreturn]] void NullNode(const char* what);

// The hash code of a message type, made once: tables are filled at every start of a node.
template <class Message>
std::size_t TypeHash() {
    static const std::size_t hash = typeid(Message).hash_code();
    return hash;
}

template <class F>
struct CallableArgument : CallableArgument<decltype(&F::operator())> {};
template <class C, class R, class A>
struct CallableArgument<R (C::*)(A) const> {
    using Type = std::remove_cvref_t<A>;
};
template <class C, class R, class A>
struct CallableArgument<R (C::*)(A)> {
    using Type = std::remove_cvref_t<A>;
};
template <class R, class A>
struct CallableArgument<R (*)(A)> {
    using Type = std::remove_cvref_t<A>;
};

template <class F>
struct MemberHandler : std::false_type {};
template <class C, class R, class A>
struct MemberHandler<R (C::*)(A)> : std::true_type {
    using Class = C;
    using Type = std::remove_cvref_t<A>;
};

} // namespace state_detail

template <class T>
class StateSequencer;

template <class T>
class State : public std::enable_shared_from_this<T> {
public:
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    virtual ~State() = default;

    // The node's work. It may end the node at once or leave it current until a message or a
    // callback ends it.
    virtual void Start() = 0;
    // Ends the node: cancels it when it never started, defers the end while it is held, else runs
    // `Cleanup` and leaves the sequencer, whose staged nodes then go to the front of the queue.
    virtual void End();
    // A hold on the node's end (a card zoom, an open dialog); the reason is for bug reports.
    virtual void Lock(std::string reason);
    // Releases a hold; the last release carries out an end asked for meanwhile.
    virtual void Unlock();
    // The node's name in logs and for observers: its bare class name unless a class says more.
    virtual std::string StateName() const { return LogUtil::GetShortName(typeid(*this)); }

    // The sequencer that runs the node; none before it is staged or enqueued, or when that
    // sequencer is gone.
    StateSequencer<T>* Sequencer() const;
    void SetSequencer(StateSequencer<T>* sequencer);

    // Set by the save-game reader: the node resumes with `Restart` instead of `Start`.
    bool RequiresRestart() const { return _requiresRestart; }
    void SetRequiresRestart(bool requiresRestart) { _requiresRestart = requiresRestart; }
    // `End` arrived before the node started; it will be skipped.
    bool IsCanceled() const { return _isCanceled; }
    bool IsActiveState() const { return _isActiveState; }
    // The node has handlers: it waits on a message (a move, a local intent) rather than on time.
    bool TakesMessages() const { return _messageHandlers && _messageHandlers->Size() > 0; }
    int Lockers() const { return _lockers; }
    // One reason per hold, newest last.
    const std::vector<std::string>& LockReasons() const { return _lockReasons; }

    // Marks the node started and resumes it with `Restart`: for the current node after a load.
    void ActivateAndRestart();
    // False when canceled; else marks the node started (before its work runs, so it may end itself
    // there) and runs `Restart` or `Start`.
    bool TryStart();
    // Offers one message: true when a handler for its exact type ran.
    bool HandleMessage(const IMessage& message);

protected:
    virtual void Restart() { Start(); }
    virtual void StageState(std::shared_ptr<T> node);
    virtual void EnqueueState(std::shared_ptr<T> node);
    // Runs once the node's end is carried out, while it is still current.
    virtual void Cleanup() {}

    // Replaces the handler table by one holding exactly these handlers. Each is a callable taking
    // one message by const reference (`[this](const LockHandCard& move) { ... }`) or a member
    // function of the node's class taking one (`&PlayerTurn::OnLockHandCard`).
    template <class... Handlers>
    void RegisterHandlers(Handlers&&... handlers);

private:
    void CarryOutEnd();
    template <class H>
    void AddHandler(MessageHandlers& table, H&& handler);

    std::weak_ptr<StateSequencer<T>*> _sequencer;
    std::shared_ptr<const MessageHandlers> _messageHandlers;
    int _lockers = 0;
    bool _endRequested = false;
    std::vector<std::string> _lockReasons;
    bool _requiresRestart = false;
    bool _isActiveState = false;
    bool _isCanceled = false;
};

template <class T>
class StateSequencer {
public:
    using Node = std::shared_ptr<T>;
    // (node name, message): "" when a node starts, "not started" when a canceled one is skipped.
    using Observer = std::function<void(const std::string&, const std::string&)>;

    StateSequencer() = default;
    StateSequencer(const StateSequencer&) = delete;
    StateSequencer& operator=(const StateSequencer&) = delete;
    virtual ~StateSequencer() = default;

    // Re-activates the current node through `Restart` (after a load) and tells the observers.
    virtual void ActivateAndRestart();
    // Pushes the node on the staging stack.
    virtual void StageState(Node node);
    // Appends the node at the back of the queue.
    virtual void EnqueueState(Node node);
    virtual void EndCurrentState();
    virtual void LockState(std::string reason);
    virtual void UnlockState();
    // Called by a node's end: when it is the current node, clears it and moves the staged nodes to
    // the front of the queue in the order they were staged. Starts nothing.
    virtual void ClearState(const T* node);
    // The front of the queue (the staging stack is not looked at).
    virtual Node PeekState() const { return _sequenceDeque.empty() ? nullptr : _sequenceDeque.front(); }
    // When no node is current, starts nodes from the front of the queue until one stays current.
    virtual void AdvanceIfReady();

    // Removes and returns the first queued node, front first, that is a TState (or derives from
    // it); it is neither ended nor told: it simply never runs. The stack and the current node are
    // not searched.
    template <class TState>
    std::shared_ptr<TState> CancelEnqueuedState();

    // Offers a message to the current node; false when none is current or it takes no such message.
    bool HandleMessage(const IMessage& message);

    // Direct access for the save game, the end-of-game teardown and the debug tools. Setting the
    // current node starts, activates and tells nothing. The stack lists the first staged first.
    const Node& CurrentState() const { return _currentState; }
    void SetCurrentState(Node node) { _currentState = std::move(node); }
    const std::deque<Node>& CurrentQueue() const { return _sequenceDeque; }
    std::deque<Node>& CurrentQueue() { return _sequenceDeque; }
    const std::vector<Node>& CurrentStack() const { return _stagingStack; }
    std::vector<Node>& CurrentStack() { return _stagingStack; }

    // Observers are called in the order added; the returned number removes one again.
    int AddObserver(Observer observer);
    void RemoveObserver(int id);
    void NotifyObservers(const T& node, const std::string& message) const;

private:
    friend class State<T>;

    void MoveStagedToFront();

    std::deque<Node> _sequenceDeque;
    std::vector<Node> _stagingStack; // last staged at the back
    Node _currentState;
    std::vector<std::pair<int, Observer>> _stateObservers;
    int _nextObserverId = 1;
    // What nodes hold of their sequencer: it expires with the sequencer.
    std::shared_ptr<StateSequencer*> _self = std::make_shared<StateSequencer*>(this);
};

// ---- State ----

template <class T>
StateSequencer<T>* State<T>::Sequencer() const {
    auto sequencer = _sequencer.lock();
    return sequencer ? *sequencer : nullptr;
}

template <class T>
void State<T>::SetSequencer(StateSequencer<T>* sequencer) {
    if (sequencer)
        _sequencer = sequencer->_self;
    else
        _sequencer.reset();
}

template <class T>
void State<T>::End() {
    if (!_isActiveState) {
        _isCanceled = true;
        return;
    }
    if (_lockers > 0) {
        _endRequested = true;
        return;
    }
    CarryOutEnd();
}

template <class T>
void State<T>::CarryOutEnd() {
    // Leaving the sequencer may drop its last reference to this node.
    std::shared_ptr<T> self = this->weak_from_this().lock();
    Cleanup();
    if (StateSequencer<T>* sequencer = Sequencer())
        sequencer->ClearState(static_cast<const T*>(this));
}

template <class T>
void State<T>::Lock(std::string reason) {
    ++_lockers;
    _lockReasons.push_back(std::move(reason));
}

template <class T>
void State<T>::Unlock() {
    if (_lockers < 1) {
        Log::Error("unlocking state {0} when lock count is {1}", StateName(), _lockers);
        return;
    }
    --_lockers;
    _lockReasons.pop_back();
    if (_lockers == 0 && _endRequested)
        CarryOutEnd();
}

template <class T>
void State<T>::ActivateAndRestart() {
    _isActiveState = true;
    Restart();
}

template <class T>
bool State<T>::TryStart() {
    if (_isCanceled)
        return false;
    _isActiveState = true;
    if (_requiresRestart)
        Restart();
    else
        Start();
    return true;
}

template <class T>
bool State<T>::HandleMessage(const IMessage& message) {
    // A handler may end the node, which may drop the sequencer's reference, and may register a new
    // table: both the node and the table it came from live until the handler returns.
    std::shared_ptr<T> self = this->weak_from_this().lock();
    std::shared_ptr<const MessageHandlers> table = _messageHandlers;
    return table && table->Dispatch(message);
}

template <class T>
void State<T>::StageState(std::shared_ptr<T> node) {
    if (StateSequencer<T>* sequencer = Sequencer())
        sequencer->StageState(std::move(node));
    else
        Log::Error("{0} staged {1} without a sequencer", StateName(), node ? node->StateName() : "(null)");
}

template <class T>
void State<T>::EnqueueState(std::shared_ptr<T> node) {
    if (StateSequencer<T>* sequencer = Sequencer())
        sequencer->EnqueueState(std::move(node));
    else
        Log::Error("{0} enqueued {1} without a sequencer", StateName(), node ? node->StateName() : "(null)");
}

template <class T>
template <class... Handlers>
void State<T>::RegisterHandlers(Handlers&&... handlers) {
    auto table = std::make_shared<MessageHandlers>(static_cast<State*>(this), sizeof...(Handlers));
    (AddHandler(*table, std::forward<Handlers>(handlers)), ...);
    _messageHandlers = std::move(table);
}

template <class T>
template <class H>
void State<T>::AddHandler(MessageHandlers& table, H&& handler) {
    using F = std::remove_cvref_t<H>;
    if constexpr (std::is_member_function_pointer_v<F>) {
        using Traits = state_detail::MemberHandler<F>;
        static_assert(Traits::value, "a member handler takes one message and is not const");
        using Message = typename Traits::Type;
        using Class = typename Traits::Class;
        static_assert(std::is_base_of_v<IMessage, Message>, "a handler takes an IMessage");
        static_assert(std::is_base_of_v<State<T>, Class>, "a member handler belongs to the node");
        table.Add(typeid(Message), state_detail::TypeHash<Message>(),
                  [handler](void* owner, const IMessage& message) {
                      (static_cast<Class*>(static_cast<State*>(owner))->*handler)(
                          static_cast<const Message&>(message));
                  });
    } else {
        using Message = typename state_detail::CallableArgument<F>::Type;
        static_assert(std::is_base_of_v<IMessage, Message>, "a handler takes an IMessage");
        table.Add(typeid(Message), state_detail::TypeHash<Message>(),
                  [call = F(std::forward<H>(handler))](void*, const IMessage& message) {
                      call(static_cast<const Message&>(message));
                  });
    }
}

// ---- StateSequencer ----

template <class T>
void StateSequencer<T>::ActivateAndRestart() {
    if (Node node = _currentState) {
        node->ActivateAndRestart();
        NotifyObservers(*node, "");
    }
}

template <class T>
void StateSequencer<T>::StageState(Node node) {
    if (!node)
        state_detail::NullNode("staged");
    node->SetSequencer(this);
    _stagingStack.push_back(std::move(node));
}

template <class T>
void StateSequencer<T>::EnqueueState(Node node) {
    if (!node)
        state_detail::NullNode("enqueued");
    node->SetSequencer(this);
    _sequenceDeque.push_back(std::move(node));
}

template <class T>
void StateSequencer<T>::EndCurrentState() {
    if (Node node = _currentState)
        node->End();
}

template <class T>
void StateSequencer<T>::LockState(std::string reason) {
    if (Node node = _currentState)
        node->Lock(std::move(reason));
}

template <class T>
void StateSequencer<T>::UnlockState() {
    if (Node node = _currentState)
        node->Unlock();
}

template <class T>
void StateSequencer<T>::ClearState(const T* node) {
    if (!node || node != _currentState.get())
        return;
    _currentState.reset();
    MoveStagedToFront();
}

template <class T>
void StateSequencer<T>::MoveStagedToFront() {
    // The last staged goes to the very front first, so the first staged ends up in front of it.
    while (!_stagingStack.empty()) {
        Node node = std::move(_stagingStack.back());
        _stagingStack.pop_back();
        if (!node)
            state_detail::NullNode("Front of non-empty staging stack was null?!?");
        _sequenceDeque.push_front(std::move(node));
    }
}

template <class T>
void StateSequencer<T>::AdvanceIfReady() {
    if (_currentState)
        return;
    if (_sequenceDeque.empty())
        MoveStagedToFront();
    while (!_sequenceDeque.empty()) {
        Node node = std::move(_sequenceDeque.front());
        _sequenceDeque.pop_front();
        if (!node)
            state_detail::NullNode("Current state is null!");
        _currentState = node;
        if (node->TryStart()) {
            NotifyObservers(*node, "");
            if (_currentState)
                return;
        } else {
            NotifyObservers(*node, "not started");
            _currentState.reset();
        }
    }
}

template <class T>
template <class TState>
std::shared_ptr<TState> StateSequencer<T>::CancelEnqueuedState() {
    for (auto it = _sequenceDeque.begin(); it != _sequenceDeque.end(); ++it) {
        if (auto match = std::dynamic_pointer_cast<TState>(*it)) {
            _sequenceDeque.erase(it);
            return match;
        }
    }
    return nullptr;
}

template <class T>
bool StateSequencer<T>::HandleMessage(const IMessage& message) {
    Node node = _currentState;
    return node && node->HandleMessage(message);
}

template <class T>
int StateSequencer<T>::AddObserver(Observer observer) {
    _stateObservers.emplace_back(_nextObserverId, std::move(observer));
    return _nextObserverId++;
}

template <class T>
void StateSequencer<T>::RemoveObserver(int id) {
    auto it = std::find_if(_stateObservers.begin(), _stateObservers.end(),
                           [id](const auto& entry) { return entry.first == id; });
    if (it != _stateObservers.end())
        _stateObservers.erase(it);
}

template <class T>
void StateSequencer<T>::NotifyObservers(const T& node, const std::string& message) const {
    if (_stateObservers.empty())
        return;
    std::string name = node.StateName();
    // An observer may add or remove observers, itself included. Ids grow in list order, so the next
    // one to call is the first whose id is above the last called; each is called from a copy.
    for (int last = 0;;) {
        auto next = std::find_if(_stateObservers.begin(), _stateObservers.end(),
                                 [last](const auto& entry) { return entry.first > last; });
        if (next == _stateObservers.end())
            return;
        last = next->first;
        Observer observer = next->second;
        observer(name, message);
    }
}

} // namespace zelk
