// The prompts that pick one board card for a rule or a stunt, and the stunt prompts that pick a
// seat or a stunt through a dialog.
//
// The board prompts are `PromptPickTarget`s (prompt_node.h): each names its instruction, its decline
// button and the move of a pick and of a decline. A declined pick answers `TargetSelected` with -1;
// a cancelled target stunt answers `StuntCanceled`, never a `StuntUsed` with -1.
#pragma once

#include "ui/play/nodes/prompt_node.h"

namespace zelk {

// One card of the cue's list. With a UI key the button is "Dialog-Done", with a ready text
// "Dialog-Cancel"; a rule that must have a card (the cue says it cannot be declined) gets no button.
class PromptPickTargetCard : public PromptPickTarget {
public:
    explicit PromptPickTargetCard(const cue::PromptPickTargetCard& cue);
    std::string StateName() const override {
        return _key.empty() ? "PromptPickTargetCardWithString" : "PromptPickTargetCard";
    }

protected:
    std::shared_ptr<IPayload> PickMove(int cardId) override;
    std::shared_ptr<IPayload> DeclineMove() override;
};

class PromptPickTargetFromList : public PromptPickTarget {
public:
    explicit PromptPickTargetFromList(const cue::PromptPickTargetFromList& cue);

protected:
    std::shared_ptr<IPayload> PickMove(int cardId) override;
    std::shared_ptr<IPayload> DeclineMove() override;
};

// A card to damage (a positive amount) or to heal (zero or less); no way to decline.
class PromptPickTargetForDamage : public PromptPickTarget {
public:
    explicit PromptPickTargetForDamage(const cue::PromptPickTargetForDamage& cue);

protected:
    std::shared_ptr<IPayload> PickMove(int cardId) override;
};

// A damaged card whose damage is multiplied; no way to decline.
class PromptPickTargetForDamageMultiplier : public PromptPickTarget {
public:
    explicit PromptPickTargetForDamageMultiplier(const cue::PromptPickTargetForDamageMultiplier& cue);

protected:
    std::shared_ptr<IPayload> PickMove(int cardId) override;
};

// The target of a damaging stunt; its name is the stunt's prompt (`PromptVeritane`, ...).
class PromptStuntTarget : public PromptPickTarget {
public:
    explicit PromptStuntTarget(const cue::PromptStuntTarget& cue);
    void Start() override;
    std::string StateName() const override { return _name; }
    // The instruction key and node name of a stunt's target prompt; empty for no such stunt.
    static std::string KeyFor(CharacterId stunt);
    static std::string NameFor(CharacterId stunt);

protected:
    std::shared_ptr<IPayload> PickMove(int cardId) override;
    std::shared_ptr<IPayload> DeclineMove() override;

private:
    std::string _name;
    CharacterId _stunt;
};

// The seat that takes the next turn, from the character select dialog.
class PromptTimelyAssist : public PromptNode {
public:
    explicit PromptTimelyAssist(const cue::PromptTimelyAssist& cue)
        : PromptNode(true), _eligible(cue.Eligible) {}
    void Start() override;

private:
    std::vector<Turn> _eligible;
};

// Another character's stunt to borrow; a cancel answers `CharacterSelected` with Undefined.
class PromptSelectStuntCard : public PromptNode {
public:
    explicit PromptSelectStuntCard(const cue::PromptSelectStuntCard& cue) : PromptNode(true), _cue(cue) {}
    void Start() override;

private:
    cue::PromptSelectStuntCard _cue;
};

} // namespace zelk
