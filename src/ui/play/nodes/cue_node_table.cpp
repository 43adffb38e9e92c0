// The play screen's cue-to-node table: one line a view node. A cue without a line is shown by a
// node that logs a warning and ends at once (see play_cue_outlet.h).
#include "ui/play/nodes/board_nodes.h"
#include "ui/play/nodes/choice_prompt_nodes.h"
#include "ui/play/nodes/hit_distribution_nodes.h"
#include "ui/play/nodes/move_prompt_nodes.h"
#include "ui/play/nodes/play_cue_outlet.h"
#include "ui/play/nodes/report_nodes.h"
#include "ui/play/nodes/talent_prompt_nodes.h"
#include "ui/play/nodes/talent_showdown_nodes.h"
#include "ui/play/nodes/target_prompt_nodes.h"
#include "ui/play/nodes/target_selection_nodes.h"
#include "ui/play/nodes/turn_action_nodes.h"

namespace zelk {

namespace {

// Pairs each cue type with the node type that shows it. Most pairs share one name, so the `cue::`
// prefix is what tells the data on the left from the node on the right. A node needs a constructor
// that takes its cue, as those in board_nodes.h have. To add a pair, include the node's header
// above and put a line in the fitting group; no cue type is listed twice.
CueNodeTable MakeGameTable() {
    CueNodeTable table;
    // ---- table and board ----
    table.Add<cue::RevealOpposition, RevealOpposition>();
    table.Add<cue::RevealOddmentsShowdown, RevealOddmentsShowdown>();
    // This node and the remove and flip nodes find their card by id, while the move and swap nodes
    // work with rows and slots.
    table.Add<cue::ChangeTargetDamage, ChangeTargetDamage>();
    // The `ViewState::` qualifier is required: the view node is declared in that namespace, and
    // the plain name would not refer to it.
    table.Add<cue::RemoveTargetCard, ViewState::RemoveTargetCard>();
    table.Add<cue::FlipTargetCard, FlipTargetCard>();
    // One line covers both a move and an exchange of two cards, since the cue's `Swap` flag
    // travels into the node.
    table.Add<cue::MoveCard, ViewState::MoveCard>();
    table.Add<cue::ShowMoveTypeCardResult, ShowMoveTypeCardResult>();
    // Holds one row and two slots, so it can only describe a swap inside a row.
    // `ShowMoveTypeCardResult` holds a row for each end and can cross rows.
    table.Add<cue::ShowWizardPIResult, ShowWizardPIResult>();
    table.Add<cue::SwapRangeSixCards, SwapRangeSixCards>();
    // The node copies both slot lists out of the cue, and either list may have any length.
    table.Add<cue::ShowRawDetermination, ShowRawDetermination>();
    table.Add<cue::ShowFateChange, ShowFateChange>();
    table.Add<cue::ShowDetailCard, ShowDetailCard>();
    // A second cue leads to the same node type as the line above, so `ShowDetailCard` must accept
    // both cues, and a change to it shows up for both.
    table.Add<cue::ShowCharacterDetailCard, ShowDetailCard>();
    // ---- hands and heroes ----
    table.Add<cue::FocusHandCard, FocusHandCard>();
    table.Add<cue::UnfocusHandCard, UnfocusHandCard>();
    table.Add<cue::AutoPlayCard, AutoPlayCard>();
    table.Add<cue::RollActionCardModifiers, RollActionCardModifiers>();
    // The node's constructor ignores the cue's content; here the cue's type alone says what to
    // show.
    table.Add<cue::ShowHeroes, ShowHeroes>();
    table.Add<cue::DrawCardsToHand, DrawCardsToHand>();
    table.Add<cue::RemoveCardFromHand, RemoveCardFromHand>();
    table.Add<cue::ShowDrawFromDiscardAction, ShowDrawFromDiscardAction>();
    table.Add<cue::UpdateTalentCounter, UpdateTalentCounter>();
    table.Add<cue::FlipStuntCard, FlipStuntCard>();
    table.Add<cue::FlipTalentCard, FlipTalentCard>();
    table.Add<cue::EnableTalentArmedIcon, EnableTalentArmedIcon>();
    // ---- announcements ----
    table.Add<cue::Delay, Delay>();
    table.Add<cue::PlanPreGame, PlanPreGame>();
    table.Add<cue::ShowActionCardPlay, ShowActionCardPlay>();
    table.Add<cue::ShowDiscardAction, ShowDiscardAction>();
    table.Add<cue::ShowDiceRoll, ShowDiceRoll>();
    table.Add<cue::ShowPass, ShowPass>();
    table.Add<cue::StuntCannotBePlayed, StuntCannotBePlayed>();
    table.Add<cue::TalentUnplayable, TalentUnplayable>();
    table.Add<cue::ShowSimpleMessage, ShowSimpleMessage>();
    table.Add<cue::ShowCharacterMessageDialog, ShowCharacterMessageDialog>();
    // This node overrides `End` as well as `Start`, so its closing work depends on being ended
    // through `End`.
    table.Add<cue::ShowTurnChange, ShowTurnChange>();
    table.Add<cue::EarlyVictory, EarlyVictory>();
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
    // The cue's card count decides which of two dialogs opens, so one entry is enough for both.
    table.Add<cue::PromptAssignCardDraw, PromptAssignCardDraw>();
    // Keeps only the eligible seats from its cue. The title, the prompt text and the limit of one
    // or two characters are fixed in the node.
    table.Add<cue::PromptBeerAtBrewies, PromptBeerAtBrewies>();
    table.Add<cue::PromptSelectStuntCard, PromptSelectStuntCard>();
    // The node passes false to `PromptNode`, where the other prompts declared in
    // choice_prompt_nodes.h pass true. Its answer therefore doesn't end it, and the flow that cues
    // it has to.
    table.Add<cue::PromptDrawFromDiscardToHand, PromptDrawFromDiscardToHand>();
    table.Add<cue::PromptDiscardFromList, PromptDiscardFromList>();
    // The hand and the dialog versions share this entry; the cue's `ShowDialog` flag picks between
    // them when the node starts.
    table.Add<cue::PromptDiscardTypeCard, PromptDiscardTypeCard>();
    table.Add<cue::PromptFooDogDiscard, PromptFooDogDiscard>();
    table.Add<cue::PromptSelectOptionFromList, PromptSelectOptionFromList>();
    // Nothing is read from this cue: the question and its two buttons are set in the node.
    table.Add<cue::PromptSpeedPotion, PromptSpeedPotion>();
    table.Add<cue::PromptTalentReroll, PromptTalentReroll>();
    // ---- the showdown and the end ----
    table.Add<cue::WaitShowdownRoll, WaitShowdownRoll>();
    table.Add<cue::PromptPollEnterShowdown, PromptPollEnterShowdown>();
    table.Add<cue::SetupShowdown, SetupShowdown>();
    table.Add<cue::PromptShowdownRoll, PromptShowdownRoll>();
    table.Add<cue::PauseOnShowdownResult, PauseOnShowdownResult>();
    table.Add<cue::ShowdownRollResult, ShowdownRollResult>();
    table.Add<cue::TransitionToVictoryScreen, TransitionToVictoryScreen>();
    table.Add<cue::TransitionToDefeatScreen, TransitionToDefeatScreen>();
    return table;
}

} // namespace

const CueNodeTable& CueNodeTable::Game() {
    // Built on the first call and kept until the program exits. The language runs this initialiser
    // once, even if two threads arrive together, so a second call returns the same object without
    // adding the pairs again. Being local, it also can't be used before it is built, as a global
    // could during start-up.
    static const CueNodeTable table = MakeGameTable();
    // Callers get a const reference to the shared table, so they can look nodes up but not add
    // pairs at run time.
    return table;
}

} // namespace zelk
