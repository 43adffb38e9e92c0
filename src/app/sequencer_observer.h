// What the play screen records for bug reports: the nodes each sequencer started, what they hold
// now, every move the bridge delivered, and the table's target rows as they were last frame.
//
// `SequencerRecorder` follows one sequencer (play or view: any `StateSequencer`); the observer
// holds one for the play sequencer, takes the view sequencer when the play screen has one, and
// watches the session's bridge. `Update` runs once a frame. It lives with the play screen and must
// go (or `Detach`) before the session it watches is cleaned up. Lists are never trimmed.
#pragma once

#include "app/bug_reporter.h"
#include "flow/state.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zelk {

class Bridge;
class Session;

template <class T>
class SequencerRecorder {
public:
    SequencerRecorder() {
        Data.History.reserve(16384);
        Data.Queue.reserve(16);
        Data.Stack.reserve(16);
    }
    ~SequencerRecorder() { Detach(); }
    SequencerRecorder(const SequencerRecorder&) = delete;
    SequencerRecorder& operator=(const SequencerRecorder&) = delete;

    void Attach(StateSequencer<T>& sequencer) {
        Detach();
        _sequencer = &sequencer;
        _observer = sequencer.AddObserver([this](const std::string& name, const std::string& extra) {
            _started.push_back(extra.empty() ? name : name + ": " + extra);
            Data.ActiveState = name;
        });
    }
    void Detach() {
        if (_sequencer)
            _sequencer->RemoveObserver(_observer);
        _sequencer = nullptr;
    }
    bool Attached() const { return _sequencer != nullptr; }

    // Once a frame: the starts since the last frame join the history; the queue and the stack are
    // read again.
    void Update() {
        Data.History.insert(Data.History.end(), _started.begin(), _started.end());
        _started.clear();
        if (!_sequencer)
            return;
        Data.Queue.clear();
        for (const auto& node : _sequencer->CurrentQueue())
            Data.Queue.push_back(node ? node->StateName() : "(null)");
        Data.Stack.clear();
        const auto& stack = _sequencer->CurrentStack();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            Data.Stack.push_back(*it ? (*it)->StateName() : "(null)");
    }

    SequencerData Data;

private:
    StateSequencer<T>* _sequencer = nullptr;
    int _observer = 0;
    std::vector<std::string> _started;
};

class PlayStateNode;

class SequencerObserver {
public:
    // Follows `session`'s play sequencer and bridge; becomes the instance (a second one logs an
    // error and takes over).
    explicit SequencerObserver(Session& session);
    ~SequencerObserver();
    SequencerObserver(const SequencerObserver&) = delete;
    SequencerObserver& operator=(const SequencerObserver&) = delete;
    static SequencerObserver* Instance();

    // Once a frame, while the sequencers exist.
    void Update();
    // Lets go of the sequencer and the bridge (the session is about to go).
    void Detach();

    // Sources for `BugReporter` (the view's recorder lives with the view flow).
    void Feed(BugReportSources& sources) const;

    SequencerRecorder<PlayStateNode> Play;
    std::function<SequencerData()> ViewState; // set by the view flow
    std::vector<std::string> Messages;
    // The localized title of the card in each slot last frame; "" for an empty slot.
    std::array<std::string, 6> UpperRowCards, LowerRowCards;

private:
    void CheckRow(int row, std::array<std::string, 6>& titles, const char* name);

    Session& _session;
    Bridge* _bridge = nullptr;
    int _messageObserver = 0;
    bool _isInitialized = false;
    std::array<std::array<bool, 6>, 2> _held{};
};

} // namespace zelk
