// The play screen's cue-to-node table: one line a view node. A cue without a line is shown by a
// node that logs a warning and ends at once (see play_cue_outlet.h).
#include "ui/play/nodes/choice_prompt_nodes.h"
#include "ui/play/nodes/hit_distribution_nodes.h"
#include "ui/play/nodes/move_prompt_nodes.h"
#include "ui/play/nodes/play_cue_outlet.h"
#include "ui/play/nodes/talent_prompt_nodes.h"
#include "ui/play/nodes/target_prompt_nodes.h"
#include "ui/play/nodes/target_selection_nodes.h"
#include "ui/play/nodes/turn_action_nodes.h"

namespace zelk {

namespace {

CueNodeTable MakeGameTable() {
    CueNodeTable table;
    // ---- hands and heroes ----
    table.Add<cue::FocusHandCard, FocusHandCard>();
    table.Add<cue::UnfocusHandCard, UnfocusHandCard>();
    table.Add<cue::AutoPlayCard, AutoPlayCard>();
    table.Add<cue::RollActionCardModifiers, RollActionCardModifiers>();
    // ---- announcements ----
    table.Add<cue::Delay, Delay>();
    table.Add<cue::PlanPreGame, PlanPreGame>();
    // ---- waits on other devices ----
    table.Add<cue::WaitForSelectAction, WaitForSelectAction>();
    table.Add<cue::WaitForSelectTalent, WaitForSelectTalent>();
    table.Add<cue::WaitForRemoteTalent, WaitForRemoteTalent>();
    table.Add<cue::WaitWithMessage, WaitWithMessage>();
    // ---- the local turn and card plays ----
    table.Add<cue::SelectAction, SelectAction>();
    table.Add<cue::SelectTalentToPlay, SelectTalentToPlay>();
    table.Add<cue::SelectActionCardTarget, SelectActionCardTarget>();
    table.Add<cue::SelectActionTargetRow, SelectActionTargetRow>();
    table.Add<cue::SelectActionCardTargetInEachRow, SelectActionCardTargetInEachRow>();
    table.Add<cue::SelectActionCardTargetShortestOrLongestRange,
              SelectActionCardTargetShortestOrLongestRange>();
    table.Add<cue::SelectActionCardTargets, SelectActionCardTargets>();
    table.Add<cue::SelectActionTargetAndAdjacent, SelectActionTargetAndAdjacent>();
    table.Add<cue::SelectActionTargetInRange, SelectActionTargetInRange>();
    table.Add<cue::DistributeHitsToActionCardTargets, DistributeHitsToActionCardTargets>();
    table.Add<cue::DistributeHitsToMultipleTargets, DistributeHitsToMultipleTargets>();
    // ---- prompts that pick table cards ----
    table.Add<cue::PromptPickTargetFromList, PromptPickTargetFromList>();
    table.Add<cue::PromptPickTargetCard, PromptPickTargetCard>();
    table.Add<cue::PromptPickTargetForDamage, PromptPickTargetForDamage>();
    table.Add<cue::PromptPickTargetForDamageMultiplier, PromptPickTargetForDamageMultiplier>();
    table.Add<cue::PromptStuntTarget, PromptStuntTarget>();
    table.Add<cue::PromptTimelyAssist, PromptTimelyAssist>();
    table.Add<cue::PromptMoveAllDamageSelect, PromptMoveAllDamageSelect>();
    table.Add<cue::PromptMoveDamageSelect, PromptMoveDamageSelect>();
    table.Add<cue::PromptMoveCard, PromptMoveCard>();
    table.Add<cue::PromptMoveTargetCardWithinRow, PromptMoveTargetCardWithinRow>();
    table.Add<cue::PromptMoveTypeCard, PromptMoveTypeCard>();
    table.Add<cue::PromptSwapCards, PromptSwapCards>();
    table.Add<cue::PromptWizardPISelect, PromptWizardPISelect>();
    table.Add<cue::PromptOneDamageTalent, PromptOneDamageTalent>();
    table.Add<cue::PromptAddDamageTalent, PromptAddDamageTalent>();
    // ---- prompts that pick characters, cards, options ----
    table.Add<cue::PromptSelectCharacters, PromptSelectCharacters>();
    table.Add<cue::PromptAssignCardDraw, PromptAssignCardDraw>();
    table.Add<cue::PromptBeerAtBrewies, PromptBeerAtBrewies>();
    table.Add<cue::PromptSelectStuntCard, PromptSelectStuntCard>();
    table.Add<cue::PromptDrawFromDiscardToHand, PromptDrawFromDiscardToHand>();
    table.Add<cue::PromptDiscardFromList, PromptDiscardFromList>();
    table.Add<cue::PromptDiscardTypeCard, PromptDiscardTypeCard>();
    table.Add<cue::PromptFooDogDiscard, PromptFooDogDiscard>();
    table.Add<cue::PromptSelectOptionFromList, PromptSelectOptionFromList>();
    table.Add<cue::PromptSpeedPotion, PromptSpeedPotion>();
    table.Add<cue::PromptTalentReroll, PromptTalentReroll>();
    // ---- the showdown and the end ----
    table.Add<cue::WaitShowdownRoll, WaitShowdownRoll>();
    return table;
}

} // namespace

const CueNodeTable& CueNodeTable::Game() {
    static const CueNodeTable table = MakeGameTable();
    return table;
}

} // namespace zelk
