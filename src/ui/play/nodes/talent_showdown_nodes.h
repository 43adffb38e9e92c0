// The show nodes of talents and stunts (counters, the armed icon, card flips, a talent with nothing
// to act on), of the showdown (its set-up, the poll, the lead's roll, each result, the pause at its
// end, the oddments overlay), of the early-victory notice and of the change to the end screens.
//
// None takes intents. The showdown's buttons (the poll's answers, the roll options under the board
// cards) send their moves themselves; the poll and roll prompts only show them.
#pragma once

#include "app/screen_wrangler.h"
#include "flow/cues.h"
#include "ui/play/nodes/play_cue_outlet.h"
#include "view/view_sequencer.h"

#include <array>
#include <vector>

namespace zelk {

class UpdateTalentCounter : public ViewStateNode {
public:
    explicit UpdateTalentCounter(const cue::UpdateTalentCounter& cue)
        : _characterId(cue.Character), _newCount(cue.NewCount) {}
    void Start() override;

private:
    CharacterId _characterId;
    int _newCount;
};

class EnableTalentArmedIcon : public ViewStateNode {
public:
    explicit EnableTalentArmedIcon(const cue::EnableTalentArmedIcon& cue)
        : _characterId(cue.Character), _enable(cue.Enable) {}
    void Start() override;

private:
    CharacterId _characterId;
    bool _enable;
};

class FlipTalentCard : public ViewStateNode {
public:
    explicit FlipTalentCard(const cue::FlipTalentCard& cue)
        : _characterId(cue.Character), _toReady(cue.ToReady) {}
    void Start() override;

private:
    CharacterId _characterId;
    bool _toReady;
};

class FlipStuntCard : public ViewStateNode {
public:
    explicit FlipStuntCard(const cue::FlipStuntCard& cue)
        : _characterId(cue.Character), _flipToBack(cue.FlipToBack) {}
    void Start() override;

private:
    CharacterId _characterId;
    bool _flipToBack;
};

class TalentUnplayable : public ViewStateNode {
public:
    explicit TalentUnplayable(const cue::TalentUnplayable& cue) : _characterId(cue.Character) {}
    void Start() override;

private:
    CharacterId _characterId;
};

class SetupShowdown : public ViewStateNode {
public:
    explicit SetupShowdown(const cue::SetupShowdown&) {}
    void Start() override;
};

// The poll of every seat before the showdown; ends when its dialog's OK is pressed, once all have
// answered. Answers that come before it shows are kept and shown when it starts. The seat that asked
// comes with the cue: by the time a table that runs behind shows the poll, the record's turn may
// have moved on to the showdown.
class PromptPollEnterShowdown : public ViewStateNode, public PollNode {
public:
    explicit PromptPollEnterShowdown(const cue::PromptPollEnterShowdown&);
    void Start() override;
    void TellPoll(int playerIdx, bool response) override { ReceivePlayerResponse(playerIdx, response); }
    void ReceivePlayerResponse(int playerIdx, bool response);

private:
    std::array<bool, 5> _receivedResponses{};
    std::array<bool, 5> _responses{};
    int _askingPlayer = -1;
    CharacterId _asking = CharacterId::Undefined;
};

// The lead's choice of a showdown roll: the options under the board cards, live. Ended by the play
// node that takes the roll.
class PromptShowdownRoll : public ViewStateNode {
public:
    explicit PromptShowdownRoll(const cue::PromptShowdownRoll&) {}
    void Start() override;

protected:
    void Cleanup() override;
};

class ShowdownRollResult : public ViewStateNode {
public:
    explicit ShowdownRollResult(const cue::ShowdownRollResult& cue)
        : _option(cue.Option), _roll(cue.Roll), _targetId(cue.TargetId), _damage(cue.Damage) {}
    void Start() override;

private:
    int _option;
    std::vector<int> _roll;
    int _targetId;
    int _damage;
};

class PauseOnShowdownResult : public ViewStateNode {
public:
    static constexpr double DELAY_SECONDS = 3;
    explicit PauseOnShowdownResult(const cue::PauseOnShowdownResult&) {}
    void Start() override;

protected:
    void Cleanup() override;
};

class RevealOddmentsShowdown : public ViewStateNode {
public:
    explicit RevealOddmentsShowdown(const cue::RevealOddmentsShowdown&) {}
    void Start() override;
};

class EarlyVictory : public ViewStateNode {
public:
    explicit EarlyVictory(const cue::EarlyVictory&) {}
    void Start() override;
};

// The last node of a game: fades to the end screen and never ends (the change of screen takes the
// play screen and its sequencer with it).
class TransitionToVictoryScreen : public ViewStateNode {
public:
    explicit TransitionToVictoryScreen(const cue::TransitionToVictoryScreen&) {}
    void Start() override;
};

class TransitionToDefeatScreen : public ViewStateNode {
public:
    explicit TransitionToDefeatScreen(const cue::TransitionToDefeatScreen&) {}
    void Start() override;
};

} // namespace zelk
