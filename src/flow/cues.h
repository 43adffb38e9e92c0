// Cues: what the rules ask the view to show or to ask, as plain values.
//
// The rules never build a view node. A play node or rule routine hands a cue to the session's
// `CueOutlet`; the play screen turns each cue into the view node of the same name, and a headless
// player (the playout tool, a test) answers it directly. A cue holds values only: card ids instead
// of table entries, copies of rolls, and, where a prompt offers a choice, the list of what may be
// chosen, computed by the same rule that later checks the answering move. One source decides what is
// legal: the prompt shows that list, the play node accepts only what is in it.
//
// The outlet's five operations apply at once and in order: enqueue, stage, end by handle (cancels a
// node that has not started, ignores one that has finished), end the current node, and tell the open
// showdown poll of one seat's answer.
#pragma once

#include "model/enums.h"
#include "model/records.h"

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace zelk {
namespace cue {

// ---- table and board ----

// Builds the board's card views; card ids per slot, -1 for an empty slot.
struct RevealOpposition {
    std::array<int, 6> UpperRow{-1, -1, -1, -1, -1, -1};
    std::array<int, 6> LowerRow{-1, -1, -1, -1, -1, -1};
    int TotalFoes = 0;
    int SolvedCases = 0; // the solved-case counter's number (a resumed game has some already)
    bool Immediate = false;
};
struct RevealOddmentsShowdown {};
struct ChangeTargetDamage {
    int CardId = -1;
    int NewDamageValue = 0;
    bool Immediate = false;
};
// Takes the card off the table and sets the solved-case or defeated-foe counter to NewCount.
struct RemoveTargetCard {
    int CardId = -1;
    int NewCount = 0;
};
struct FlipTargetCard {
    int CardId = -1;
    bool ToFront = true;
};
struct MoveCard {
    TargetRow FromRow = TargetRow::Upper;
    int FromSlot = 0;
    TargetRow ToRow = TargetRow::Upper;
    int ToSlot = 0;
    bool Swap = false;
};
struct ShowMoveTypeCardResult {
    TargetRow FromRow = TargetRow::Upper;
    int FromSlot = 0;
    TargetRow ToRow = TargetRow::Upper;
    int ToSlot = 0;
};
struct ShowWizardPIResult {
    TargetRow Row = TargetRow::Upper;
    int FirstSlot = 0;
    int SecondSlot = 0;
};
// The swap of the sixth-column cards; -1 = no swap in that row.
struct SwapRangeSixCards {
    int UpperSwapSlot = -1;
    int LowerSwapSlot = -1;
};
struct ShowRawDetermination {
    std::vector<int> UpperSlots;
    std::vector<int> LowerSlots;
};
struct ShowFateChange {
    int NewValue = 0;
    bool Immediate = false;
};
// A book card large in the card overlay: the card whose ability changed a value or a roll.
struct ShowDetailCard {
    TargetState Card;
    bool Front = true;
};
// A character's stunt (Stunt) or talent card large.
struct ShowCharacterDetailCard {
    CharacterId Character = CharacterId::Undefined;
    bool Stunt = false;
    bool Front = true;
};

// ---- hands and heroes ----

struct ShowHeroes {};
struct DrawCardsToHand {
    bool GameIsUnderway = true;
    int PlayerIdx = -1;
    int CharacterIdx = -1;
    std::vector<PlayerCardId> Cards;
    int NewCardCount = 0;
};
struct RemoveCardFromHand {
    CharacterId Actor = CharacterId::Undefined;
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
    int RemainingCardCount = 0;
};
struct ShowDrawFromDiscardAction {
    CharacterId Actor = CharacterId::Undefined;
    CharacterId DrawDeckId = CharacterId::Undefined;
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
};
struct FocusHandCard {
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
};
struct UnfocusHandCard {};
// Focuses the card and sends its lock move without asking.
struct AutoPlayCard {
    CharacterId Character = CharacterId::Undefined;
    int CardId = -1;
    bool IgnoreFate = false;
};
// Shows the locked card's dice on the card and updates its valid targets; ends at once.
struct RollActionCardModifiers {
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
    bool IgnoreFate = false;
    bool ShowAsChange = false;
};
struct UpdateTalentCounter {
    CharacterId Character = CharacterId::Undefined;
    int NewCount = 0;
};
struct FlipStuntCard {
    CharacterId Character = CharacterId::Undefined;
    bool FlipToBack = true;
};
struct FlipTalentCard {
    CharacterId Character = CharacterId::Undefined;
    bool ToReady = true;
};
struct EnableTalentArmedIcon {
    CharacterId Character = CharacterId::Undefined;
    bool Enable = true;
};

// ---- announcements ----

// One played card and what it hit: one target, a row, several targets, or hits per target.
struct ShowActionCardPlay {
    CharacterId Character = CharacterId::Undefined;
    int ActionId = -1;
    TargetRow Row = TargetRow::Undefined; // set for a play on a whole row
    std::vector<TargetAndDamage> Targets;
};
struct ShowDiscardAction {
    CharacterId Actor = CharacterId::Undefined;
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
    int Fate = 0;
    std::vector<int> Roll;
};
struct ShowDiceRoll {
    CharacterId Character = CharacterId::Undefined;
    int BaseValue = 0;
    int Dice = 0;
    std::vector<int> Roll;
    int RollTotal = 0;
    std::string ReasonKey; // UI key of the reason text, or empty
    bool NoTotal = false;  // the roll alone, with no total (a talent's re-roll of one die)
};
struct ShowPass {
    CharacterId Character = CharacterId::Undefined;
};
struct StuntCannotBePlayed {};
struct TalentUnplayable {
    CharacterId Character = CharacterId::Undefined;
};
// A splash of a UI key (IsKey) or of a ready text.
struct ShowSimpleMessage {
    bool IsKey = true;
    std::string Message;
};
struct ShowCharacterMessageDialog {
    CharacterId Character = CharacterId::Undefined;
    std::string Message;
    bool IsKey = true;
};
struct ShowTurnChange {
    int PlayerIdx = -1;
    int CharacterIdx = -1;
    bool SkipCover = false;
};
struct Delay {
    double Seconds = 0;
};
struct EarlyVictory {};
struct PlanPreGame {};

// ---- waits on other devices ----

struct WaitForSelectAction {
    int PlayerIdx = -1;
};
struct WaitForSelectTalent {};
struct WaitForRemoteTalent {
    CharacterId Character = CharacterId::Undefined;
};
// A UI key formatted with the arguments (or with the character's nickname), or a ready text.
struct WaitWithMessage {
    std::string Key;
    std::vector<std::string> Args;
    CharacterId Character = CharacterId::Undefined;
    bool IsText = false;
};

// ---- the local turn and card plays ----

struct SelectAction {
    int PlayerIdx = -1;
};
// Target choice for the locked card. `Slots` rates the twelve slots (row 0 then row 1) as the rules
// do; the answering play must name a card in a slot rated valid.
struct SelectActionCardTarget {
    int PlayerIdx = -1;
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
    bool IgnoreFate = false;
    std::array<TargetValidity, 12> Slots{};
};
struct SelectActionTargetRow {
    int PlayerIdx = -1;
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
    bool IgnoreFate = false;
    std::array<TargetValidity, 12> Slots{};
};
struct SelectActionCardTargetInEachRow {
    int PlayerIdx = -1;
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
    int Damage = 0;
    bool IgnoreFate = false;
    std::array<TargetValidity, 12> Slots{};
};
struct SelectActionCardTargetShortestOrLongestRange {
    int PlayerIdx = -1;
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
    TargetType Type = TargetType::Any;
    bool Shortest = true;
    bool BothRows = false;
    bool IgnoreFate = false;
    std::array<TargetValidity, 12> Slots{};
};
struct SelectActionCardTargets {
    int PlayerIdx = -1;
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
    TargetType Type = TargetType::Any;
    int Damage = 0;
    int MinTargets = 1;
    int MaxTargets = 1;
    bool IgnoreFate = false;
    std::array<TargetValidity, 12> Slots{};
};
struct SelectActionTargetAndAdjacent {
    int PlayerIdx = -1;
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
    TargetType Type = TargetType::Any;
    int Damage = 0;
    bool IgnoreFateCost = false;
    bool AllowSkip = false;
    std::array<TargetValidity, 12> Slots{};
};
struct DistributeHitsToActionCardTargets {
    int PlayerIdx = -1;
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
    TargetType Type = TargetType::Any;
    int Damage = 0;
    int MinDamagePerTarget = 0;
    bool IgnoreFate = false;
    std::array<TargetValidity, 12> Slots{};
};
struct DistributeHitsToMultipleTargets {
    TargetType Type = TargetType::Any;
    int Damage = 0;
    bool RequireDamage = false;
    std::vector<int> Eligible;
};
// A card in a slot below MaxRange; answers with a target, or -1 on cancel.
struct SelectActionTargetInRange {
    int MaxRange = 0;
    std::vector<int> Eligible;
};

// ---- prompts that pick table cards ----

struct PromptPickTargetFromList {
    std::vector<TargetState> Targets;
    std::string Prompt;
    bool CanSkip = false;
};
// One table card of `Eligible`, with a UI key (PromptKey) or a ready text (PromptText).
struct PromptPickTargetCard {
    std::vector<int> Eligible;
    std::string PromptKey;
    std::string PromptText;
    // False where the rule must have a card: the prompt then offers no way to decline.
    bool CanDecline = true;
};
struct PromptPickTargetForDamage {
    TargetType Type = TargetType::Any;
    int DamageAmount = 0;
    std::vector<int> Eligible;
};
struct PromptPickTargetForDamageMultiplier {
    TargetType Type = TargetType::Any;
    int DamageMultiplier = 0;
    std::vector<int> Eligible;
};
// The stunt prompts that pick one table card (Veritane, BlastingRod, HandOfHope): which stunt
// names the prompt's texts.
struct PromptStuntTarget {
    CharacterId Stunt = CharacterId::Undefined;
    std::vector<int> Eligible;
};
struct PromptTimelyAssist {
    std::vector<zelk::Turn> Eligible;
};
struct PromptMoveAllDamageSelect {
    CharacterId Character = CharacterId::Undefined;
    std::vector<int> Sources;
    // For each source, in the same order: the cards of its type that can take all its damage.
    std::vector<std::vector<int>> Destinations;
};
struct PromptMoveDamageSelect {
    CharacterId Character = CharacterId::Undefined;
    TargetType FromType = TargetType::Any;
    int FromDamage = 0;
    TargetType ToType = TargetType::Any;
    int ToDamage = 0;
    bool SourceHighest = false;
    bool TargetHighest = false;
    std::vector<int> Sources;
    std::vector<int> Destinations;
};
struct PromptMoveCard {
    int CardId = -1;
    int Range = 0;
    bool CanDeselectSource = false;
};
struct PromptMoveTargetCardWithinRow {
    TargetRow Row = TargetRow::Undefined; // Undefined: any row
};
struct PromptMoveTypeCard {
    TargetType CardType = TargetType::Any;
    int Range = 0;
    std::vector<int> Eligible;
};
// Two table cards to swap; `FixedSource` >= 0 fixes the first card.
struct PromptSwapCards {
    std::vector<int> Sources;
    std::vector<int> Targets;
    int FixedSource = -1;
    bool CanCancel = false;
};
struct PromptWizardPISelect {};
struct PromptOneDamageTalent {
    CharacterId Character = CharacterId::Undefined;
    TargetType Type = TargetType::Any;
    int UpperCardId = -1;
    int LowerCardId = -1;
    int NumHits = 0;
};
struct PromptAddDamageTalent {
    CharacterId Character = CharacterId::Undefined;
    TargetType Type = TargetType::Any;
    int MinStartingDamage = 0;
    int Damage = 0;
    std::vector<int> Eligible;
};

// ---- prompts that pick characters, cards, options ----

struct PromptSelectCharacters {
    StringDomain TitleDomain = StringDomain::UI;
    std::string TitleKey;
    std::string PromptKey;
    int MinCharacters = 1;
    int MaxCharacters = 1;
    bool IncludeSelf = false;
    bool SelectPlayers = false;
    bool CanCancel = false;
    std::vector<zelk::Turn> Eligible;
};
struct PromptAssignCardDraw {
    int NumberOfCards = 0;
    bool IncludeSelf = false;
    std::vector<zelk::Turn> Characters;
};
struct PromptBeerAtBrewies {
    std::vector<zelk::Turn> Eligible;
};
struct PromptSelectStuntCard {
    StringDomain TitleDomain = StringDomain::UI;
    std::string TitleKey;
    std::string PromptKey;
    std::vector<CharacterId> Eligible;
    bool CanCancel = false;
};
struct PromptDrawFromDiscardToHand {
    int PlayerIdx = -1;
    int CharacterIdx = -1;
    int NumCards = 0;
    std::vector<PlayerCardId> Eligible;
    bool CanCancel = true;
};
struct PromptDiscardFromList {
    CharacterId Actor = CharacterId::Undefined;
    std::vector<PlayerCardId> Options;
};
struct PromptDiscardTypeCard {
    ActionType Type = ActionType::Any;
    CharacterId Character = CharacterId::Undefined;
    bool CanCancel = false;
    bool ShowDialog = false;
    std::vector<PlayerCardId> Eligible;
};
struct PromptFooDogDiscard {
    CharacterId Character = CharacterId::Undefined;
    std::vector<PlayerCardId> Eligible;
};
struct PromptSelectOptionFromList {
    CharacterId Character = CharacterId::Undefined;
    std::string PromptTitle;
    std::string Prompt;
    std::vector<std::string> Options;
};
struct PromptSpeedPotion {};
struct SelectTalentToPlay {
    std::vector<CharacterId> Eligible;
};
// The re-roll talents: a forced roll of a book card (CardId), a stunt roll (StuntCharacter), or the
// locked card's roll (DeckId and LockedCardId).
struct PromptTalentReroll {
    CharacterId Talent = CharacterId::Undefined; // LunessaDunmoral or WinterLadyLunessa
    int CardId = -1;
    CharacterId StuntCharacter = CharacterId::Undefined;
    CharacterId DeckId = CharacterId::Undefined;
    int LockedCardId = -1;
    std::vector<int> OriginalRoll;
    DiceRollType RollType = DiceRollType::All;
};

// ---- the showdown and the end ----

// The seat that called for the showdown, as it stood when it called: a device whose table runs
// behind the record may start the poll after the showdown has moved the turn on.
struct PromptPollEnterShowdown {
    int AskingPlayer = -1;
    CharacterId Asking = CharacterId::Undefined;
};
struct SetupShowdown {};
struct PromptShowdownRoll {};
struct WaitShowdownRoll {};
struct PauseOnShowdownResult {};
struct ShowdownRollResult {
    int Option = 0;
    std::vector<int> Roll;
    int TargetId = -1;
    int Damage = 0;
};
struct TransitionToVictoryScreen {};
struct TransitionToDefeatScreen {};

} // namespace cue

using Cue = std::variant<
    cue::RevealOpposition, cue::RevealOddmentsShowdown, cue::ChangeTargetDamage, cue::RemoveTargetCard,
    cue::FlipTargetCard, cue::MoveCard, cue::ShowMoveTypeCardResult, cue::ShowWizardPIResult,
    cue::SwapRangeSixCards, cue::ShowRawDetermination, cue::ShowFateChange, cue::ShowDetailCard,
    cue::ShowCharacterDetailCard, cue::ShowHeroes, cue::DrawCardsToHand, cue::RemoveCardFromHand,
    cue::ShowDrawFromDiscardAction, cue::FocusHandCard, cue::UnfocusHandCard, cue::AutoPlayCard,
    cue::RollActionCardModifiers, cue::UpdateTalentCounter, cue::FlipStuntCard, cue::FlipTalentCard,
    cue::EnableTalentArmedIcon, cue::ShowActionCardPlay, cue::ShowDiscardAction, cue::ShowDiceRoll,
    cue::ShowPass, cue::StuntCannotBePlayed, cue::TalentUnplayable, cue::ShowSimpleMessage,
    cue::ShowCharacterMessageDialog, cue::ShowTurnChange, cue::Delay, cue::EarlyVictory, cue::PlanPreGame,
    cue::WaitForSelectAction, cue::WaitForSelectTalent, cue::WaitForRemoteTalent, cue::WaitWithMessage,
    cue::SelectAction, cue::SelectActionCardTarget, cue::SelectActionTargetRow,
    cue::SelectActionCardTargetInEachRow, cue::SelectActionCardTargetShortestOrLongestRange,
    cue::SelectActionCardTargets, cue::SelectActionTargetAndAdjacent, cue::DistributeHitsToActionCardTargets,
    cue::DistributeHitsToMultipleTargets, cue::SelectActionTargetInRange, cue::PromptPickTargetFromList,
    cue::PromptPickTargetCard, cue::PromptPickTargetForDamage, cue::PromptPickTargetForDamageMultiplier,
    cue::PromptStuntTarget, cue::PromptTimelyAssist, cue::PromptMoveAllDamageSelect,
    cue::PromptMoveDamageSelect, cue::PromptMoveCard, cue::PromptMoveTargetCardWithinRow,
    cue::PromptMoveTypeCard, cue::PromptSwapCards, cue::PromptWizardPISelect, cue::PromptOneDamageTalent,
    cue::PromptAddDamageTalent, cue::PromptSelectCharacters, cue::PromptAssignCardDraw,
    cue::PromptBeerAtBrewies, cue::PromptSelectStuntCard, cue::PromptDrawFromDiscardToHand,
    cue::PromptDiscardFromList, cue::PromptDiscardTypeCard, cue::PromptFooDogDiscard,
    cue::PromptSelectOptionFromList, cue::PromptSpeedPotion, cue::SelectTalentToPlay, cue::PromptTalentReroll,
    cue::PromptPollEnterShowdown, cue::SetupShowdown, cue::PromptShowdownRoll, cue::WaitShowdownRoll,
    cue::PauseOnShowdownResult, cue::ShowdownRollResult, cue::TransitionToVictoryScreen,
    cue::TransitionToDefeatScreen>;

// Names a queued or staged cue, so that its play node can end it later.
struct CueHandle {
    int Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const CueHandle&) const = default;
};

// Where the rules send their cues: the play screen's view sequencer, or a headless player.
class CueOutlet {
public:
    virtual ~CueOutlet() = default;

    virtual CueHandle Enqueue(Cue cue) = 0;
    virtual CueHandle Stage(Cue cue) = 0;
    // Ends that node: cancels it when it has not started; nothing when it has finished.
    virtual void End(CueHandle handle) = 0;
    virtual void EndCurrent() = 0;
    // The open showdown poll shows one seat's answer.
    virtual void TellPoll(int playerIdx, bool response) = 0;
};

} // namespace zelk
