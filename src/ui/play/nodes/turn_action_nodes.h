// The view nodes of a local turn's choice of action, of the pre-game planning, and of the waits
// that keep the table browsable but harmless while another seat decides.
//
// `SelectAction` is the idle state of a local turn: a hand card can be chosen, the pass, stunt and
// showdown controls are live. Choosing a card focuses it and hands over to `ResolveActionCardRolls`
// (a card with dice) or to the card's target selection. The node that carries a choice on takes
// over the cue handle of the node it follows (`PlayCueOutlet::HandOver`), so the play node that
// waits for the choice ends whichever of them is showing when the move arrives.
//
// The table's permissions (zoom, pick, hover, play, pass) are switched on in `Start` and off in
// `Cleanup`, so a node never leaves the table more permissive than it found it.
#pragma once

#include "flow/cues.h"
#include "view/view_sequencer.h"

#include <functional>
#include <memory>
#include <string>

namespace zelk {

class HeroButton;

// The local hero button of the local character (the double one in two-player games), or none.
HeroButton* FindMainButton();
// Hands the handles of `from` to `to` (see the file comment); nothing outside the play screen.
void HandOverCue(const ViewStateNode* from, const std::shared_ptr<ViewStateNode>& to);
// Enqueues a node on the running view sequencer.
void EnqueueView(const std::shared_ptr<ViewStateNode>& node);

class SelectAction : public ViewStateNode {
public:
    explicit SelectAction(const cue::SelectAction& cue) : _playerIdx(cue.PlayerIdx) {}
    explicit SelectAction(int playerIdx) : _playerIdx(playerIdx) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    void SetPermissions(bool on);
    int _playerIdx;
};

class ResolveActionCardRolls : public ViewStateNode {
public:
    ResolveActionCardRolls(int playerIdx, CharacterId deckId, int cardId)
        : _playerIdx(playerIdx), _deckId(deckId), _cardId(cardId) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    void SetPermissions(bool on);
    int _playerIdx;
    CharacterId _deckId;
    int _cardId;
};

class RollActionCardModifiers : public ViewStateNode {
public:
    explicit RollActionCardModifiers(const cue::RollActionCardModifiers& cue)
        : _deckId(cue.DeckId),
          _cardId(cue.CardId),
          _ignoreFate(cue.IgnoreFate),
          _showAsChange(cue.ShowAsChange) {}
    void Start() override;

private:
    CharacterId _deckId;
    int _cardId;
    bool _ignoreFate;
    bool _showAsChange;
};

class FocusHandCard : public ViewStateNode {
public:
    explicit FocusHandCard(const cue::FocusHandCard& cue) : _deckId(cue.DeckId), _cardId(cue.CardId) {}
    FocusHandCard(CharacterId deckId, int cardId) : _deckId(deckId), _cardId(cardId) {}
    void Start() override;

private:
    CharacterId _deckId;
    int _cardId;
};

class UnfocusHandCard : public ViewStateNode {
public:
    UnfocusHandCard() = default;
    explicit UnfocusHandCard(const cue::UnfocusHandCard&) {}
    void Start() override;
};

class AutoPlayCard : public ViewStateNode {
public:
    explicit AutoPlayCard(const cue::AutoPlayCard& cue)
        : _character(cue.Character), _cardId(cue.CardId), _ignoreFate(cue.IgnoreFate) {}
    void Start() override;

private:
    CharacterId _character;
    int _cardId;
    bool _ignoreFate;
};

// Opens the pick-talent overlay; the choice goes out as `SelectTalent`. Ended by its play node.
class SelectTalentToPlay : public ViewStateNode {
public:
    explicit SelectTalentToPlay(const cue::SelectTalentToPlay&) {}
    void Start() override;
};

class PlanPreGame : public ViewStateNode {
public:
    explicit PlanPreGame(const cue::PlanPreGame&) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    void SetPermissions(bool on);
    void ShowPlanningDialog();
    bool _focused = false;
};

class WaitForSelectAction : public ViewStateNode {
public:
    explicit WaitForSelectAction(const cue::WaitForSelectAction&) {}
    void Start() override;

protected:
    void Cleanup() override;
};

class WaitForSelectTalent : public ViewStateNode {
public:
    explicit WaitForSelectTalent(const cue::WaitForSelectTalent&) {}
    void Start() override;

protected:
    void Cleanup() override;
};

class WaitForRemoteTalent : public ViewStateNode {
public:
    explicit WaitForRemoteTalent(const cue::WaitForRemoteTalent& cue) : _characterId(cue.Character) {}
    void Start() override;
    // The waiting text (for tests).
    static std::string WaitingText(CharacterId characterId);

protected:
    void Cleanup() override;

private:
    CharacterId _characterId;
};

class WaitShowdownRoll : public ViewStateNode {
public:
    explicit WaitShowdownRoll(const cue::WaitShowdownRoll&) {}
    void Start() override;

protected:
    void Cleanup() override;
};

class WaitWithMessage : public ViewStateNode {
public:
    explicit WaitWithMessage(const cue::WaitWithMessage& cue);
    void Start() override;
    const std::string& Message() const { return _message; }

protected:
    void Cleanup() override;

private:
    std::string _message;
};

class Delay : public ViewStateNode {
public:
    explicit Delay(const cue::Delay& cue) : _time(cue.Seconds) {}
    explicit Delay(double time) : _time(time) {}
    void Start() override;

private:
    double _time;
};

} // namespace zelk
