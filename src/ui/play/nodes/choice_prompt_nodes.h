// The prompts that choose characters, an option, yes or no, a hand card to discard or cards to take
// back from a discard pile.
//
// Most ask through a play-screen dialog and answer from its callback; the discard prompts can also
// use the hand itself through the table's discard prompts. What may be chosen is the cue's list.
// Declines travel as ordinary moves: an empty list, or a hand card of (-1, -1). All end themselves
// with their answer except `PromptDrawFromDiscardToHand`, which its play node ends; every one
// answers once.
#pragma once

#include "ui/play/nodes/prompt_node.h"

namespace zelk {

class PromptSelectCharacters : public PromptNode {
public:
    explicit PromptSelectCharacters(const cue::PromptSelectCharacters& cue) : PromptNode(true), _cue(cue) {}
    void Start() override;

private:
    cue::PromptSelectCharacters _cue;
};

class PromptAssignCardDraw : public PromptNode {
public:
    explicit PromptAssignCardDraw(const cue::PromptAssignCardDraw& cue) : PromptNode(true), _cue(cue) {}
    void Start() override;

private:
    cue::PromptAssignCardDraw _cue;
};

class PromptBeerAtBrewies : public PromptNode {
public:
    explicit PromptBeerAtBrewies(const cue::PromptBeerAtBrewies& cue)
        : PromptNode(true), _eligible(cue.Eligible) {}
    void Start() override;

private:
    std::vector<Turn> _eligible;
};

class PromptSelectOptionFromList : public PromptNode {
public:
    explicit PromptSelectOptionFromList(const cue::PromptSelectOptionFromList& cue)
        : PromptNode(true), _cue(cue) {}
    void Start() override;

private:
    cue::PromptSelectOptionFromList _cue;
};

class PromptSpeedPotion : public PromptNode {
public:
    explicit PromptSpeedPotion(const cue::PromptSpeedPotion&) : PromptNode(true) {}
    void Start() override;
};

// A hand card of a type to discard: in the hand, or in a dialog of the matching cards.
class PromptDiscardTypeCard : public PromptNode {
public:
    explicit PromptDiscardTypeCard(const cue::PromptDiscardTypeCard& cue) : PromptNode(true), _cue(cue) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    cue::PromptDiscardTypeCard _cue;
    bool _handPrompt = false;
};

class PromptFooDogDiscard : public PromptNode {
public:
    explicit PromptFooDogDiscard(const cue::PromptFooDogDiscard& cue) : PromptNode(true), _cue(cue) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    cue::PromptFooDogDiscard _cue;
};

// One of the listed hand cards; no decline.
class PromptDiscardFromList : public PromptNode {
public:
    explicit PromptDiscardFromList(const cue::PromptDiscardFromList& cue) : PromptNode(true), _cue(cue) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    cue::PromptDiscardFromList _cue;
};

class PromptDrawFromDiscardToHand : public PromptNode {
public:
    explicit PromptDrawFromDiscardToHand(const cue::PromptDrawFromDiscardToHand& cue)
        : PromptNode(false), _cue(cue) {}
    void Start() override;

private:
    cue::PromptDrawFromDiscardToHand _cue;
};

} // namespace zelk
