// The prompts of character talents and of the damage-moving stunt: which tied target takes a
// talent's extra damage, which card receives added damage, from which card to which damage moves,
// which two cards of a row the protagonist's talent swaps, and how a re-roll talent changes a roll.
//
// The board prompts answer and stay current until their play node ends them (answering once; see
// prompt_node.h). The two-pick prompts keep the first pick between intents; deselecting the first
// card returns to the first step with its instruction and its decline button. The re-roll prompt
// answers once from its dialog, and declines at once when there is nothing it could change.
#pragma once

#include "ui/play/nodes/prompt_node.h"

#include <QtCore/QPointer>

#include <optional>

namespace zelk {

class ActionCard;

// Shared by the board-pick talent prompts: a recorded first pick and its card view.
class TwoPickPrompt : public PromptNode {
protected:
    TwoPickPrompt() : PromptNode(false) {}
    bool HasFirst() const { return _firstTargetCard >= 0; }
    // Records the first pick; false when the card is not on the board.
    bool RecordFirst(int cardId);
    // Unselects the first card's view (and, with `unfocus`, takes it off the focus layer).
    void UnselectFirst(bool unfocus = false);
    void ForgetFirst();

    TargetRow _row = TargetRow::Upper;
    int _firstTargetCard = -1;
    int _firstTargetSlot = -1;
    QPointer<TargetCardView> _firstCardView;
};

// One of two tied cards takes the talent's hits.
class PromptOneDamageTalent : public PromptNode {
public:
    explicit PromptOneDamageTalent(const cue::PromptOneDamageTalent& cue);
    void Start() override;

protected:
    void Cleanup() override;

private:
    CharacterId _characterId;
    TargetType _type;
    int _upperCardId;
    int _lowerCardId;
    int _numHits;
};

// One of the qualifying cards receives added damage.
class PromptAddDamageTalent : public PromptNode {
public:
    explicit PromptAddDamageTalent(const cue::PromptAddDamageTalent& cue);
    void Start() override;

protected:
    void Cleanup() override;

private:
    CharacterId _characterId;
    TargetType _type;
    int _damage;
    std::vector<int> _eligible;
};

// Damage moves from a source card to a destination card.
class PromptMoveDamageSelect : public TwoPickPrompt {
public:
    explicit PromptMoveDamageSelect(const cue::PromptMoveDamageSelect& cue);
    void Start() override;

protected:
    void Cleanup() override;

private:
    void FirstPick();
    void OnPick(int cardId);
    CharacterId _characterId;
    TargetType _fromType;
    int _fromDamage;
    TargetType _toType;
    int _toDamage;
    std::vector<int> _sources;
    std::vector<int> _destinations;
};

// All damage of one case or foe moves to another card of its type.
class PromptMoveAllDamageSelect : public TwoPickPrompt {
public:
    explicit PromptMoveAllDamageSelect(const cue::PromptMoveAllDamageSelect& cue);
    void Start() override;

protected:
    void Cleanup() override;

private:
    void FirstPick();
    void OnPick(int cardId);
    void GiveUp();
    CharacterId _characterId;
    int _damage = 0;
    TargetType _firstCardType = TargetType::Any;
    std::vector<int> _sources;
    std::vector<std::vector<int>> _destinations; // for each source
    std::vector<int> _firstDestinations;         // those of the first card
};

// The protagonist's talent swaps two cards of one row.
class PromptWizardPISelect : public TwoPickPrompt {
public:
    explicit PromptWizardPISelect(const cue::PromptWizardPISelect&) {}
    void Start() override;

protected:
    void Cleanup() override;

private:
    void OnPick(int cardId);
};

// A re-roll talent: `PromptTalentApprenticeWizard` changes dice through the roll overlay,
// `PromptTalentPowerOfTheLady` turns every minus face blank after a yes. Ends itself.
class PromptTalentReroll : public PromptNode {
public:
    explicit PromptTalentReroll(const cue::PromptTalentReroll& cue);
    void Start() override;
    std::string StateName() const override;

    // The largest change the apprentice wizard may make to a roll of this type of the locked card.
    static int ApprenticeMaxChange(const GameState& game, const ActionCard& card, DiceRollType type);
    // The minus faces the power of the lady may turn blank for this type, given the fate.
    static int LadyLimit(const GameState& game, const ActionCard* card, DiceRollType type);

protected:
    void Cleanup() override;

private:
    bool IsLady() const { return _cue.Talent == CharacterId::WinterLadyLunessa; }
    void StartApprentice();
    void StartLady();
    void Decline(bool disableButton);
    void Fire(std::vector<int> roll);
    cue::PromptTalentReroll _cue;
    const ActionCard* _actionCard = nullptr;
    std::vector<int> _roll;
};

} // namespace zelk
