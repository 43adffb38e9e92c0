/*
 * Turns a player's choice into the payload a waiting rule can use. The board prompts only
 * configure a shared base: they hand it the eligible ids, an instruction given as a key or as
 * ready text, and a close button, then supply the payload for a pick and, where declining is
 * possible, for a decline. The two dialog prompts work differently: they open an overlay with a
 * filter built from the cue and answer from its callbacks, where a cancel is also an answer.
 */
#include "ui/play/nodes/target_prompt_nodes.h"

#include "base/log.h"
#include "base/text_format.h"
#include "flow/messages.h"
#include "model/game_state.h"
#include "text/localization.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/table/table.h"

namespace zelk {

using namespace prompt_util;

namespace {

// The base constructor is given its button as a plain int, so the table's enum values are cast
// once here.
constexpr int Cancel = static_cast<int>(Table::CloseButtonType::Cancel);
constexpr int SkipOptional = static_cast<int>(Table::CloseButtonType::SkipOptional);
constexpr int DoneButton = static_cast<int>(Table::CloseButtonType::Done);
constexpr int NoButton = static_cast<int>(Table::CloseButtonType::None);

// Reduces target states to their card ids, in the same order and with duplicates kept. An empty
// list gives an empty list.
std::vector<int> IdsOf(const std::vector<TargetState>& targets) {
    std::vector<int> ids;
    ids.reserve(targets.size());
    for (const TargetState& target : targets)
        ids.push_back(target.CardId);
    return ids;
}

// CanDecline is tested first, so a pick that must be made shows no button even when a key is set.
// This is a free function because it runs in the constructor's initializer list, before the node
// exists.
int PickTargetCardStyle(const cue::PromptPickTargetCard& cue) {
    if (!cue.CanDecline)
        return NoButton;
    return cue.PromptKey.empty() ? Cancel : DoneButton;
}

} // namespace

// ---- PromptPickTargetCard ----

PromptPickTargetCard::PromptPickTargetCard(const cue::PromptPickTargetCard& cue)
    : PromptPickTarget(cue.Eligible, cue.PromptKey, cue.PromptText, PickTargetCardStyle(cue)) {}

std::shared_ptr<IPayload> PromptPickTargetCard::PickMove(int cardId) {
    return std::make_shared<TargetSelected>(cardId);
}

std::shared_ptr<IPayload> PromptPickTargetCard::DeclineMove() {
    return std::make_shared<TargetSelected>(-1);
}

// ---- PromptPickTargetFromList ----

PromptPickTargetFromList::PromptPickTargetFromList(const cue::PromptPickTargetFromList& cue)
    : PromptPickTarget(IdsOf(cue.Targets), {}, cue.Prompt, cue.CanSkip ? SkipOptional : NoButton) {}

// The cue's target states are gone by now: the constructor kept only their ids, and the answer is
// one of those.
std::shared_ptr<IPayload> PromptPickTargetFromList::PickMove(int cardId) {
    return std::make_shared<TargetSelected>(cardId);
}

std::shared_ptr<IPayload> PromptPickTargetFromList::DeclineMove() {
    return std::make_shared<TargetSelected>(-1);
}

// ---- PromptPickTargetForDamage ----

PromptPickTargetForDamage::PromptPickTargetForDamage(const cue::PromptPickTargetForDamage& cue)
    : PromptPickTarget(
          cue.Eligible, {},
          Format(Ui("Play-Pick-" + FoeOrCase(cue.Type) + "-For-Damage-Prompt"), cue.DamageAmount), NoButton) {
}

// There is no DeclineMove beside this one, which matches the NoButton passed by the constructor.
std::shared_ptr<IPayload> PromptPickTargetForDamage::PickMove(int cardId) {
    return std::make_shared<TargetSelected>(cardId);
}

// ---- PromptPickTargetForDamageMultiplier ----

PromptPickTargetForDamageMultiplier::PromptPickTargetForDamageMultiplier(
    const cue::PromptPickTargetForDamageMultiplier& cue)
    : PromptPickTarget(cue.Eligible, {},
                       Format(Ui("Play-Pick-" + FoeOrCase(cue.Type) + "-For-Damage-Multiply-Prompt"),
                              cue.DamageMultiplier),
                       NoButton) {}

// The multiplier is used only in the instruction text; the answer carries just the card id.
std::shared_ptr<IPayload> PromptPickTargetForDamageMultiplier::PickMove(int cardId) {
    return std::make_shared<TargetSelected>(cardId);
}

// ---- PromptStuntTarget ----

std::string PromptStuntTarget::KeyFor(CharacterId stunt) {
    // Lists the same three characters as NameFor, and the two must stay in step: a stunt known
    // only to NameFor would show without an instruction and log an error in Start.
    switch (stunt) {
    case CharacterId::CaedmarDunmoral: return "Special-Veritane-Prompt";
    case CharacterId::TobrinOstrevan: return "Special-BlastingRod-Prompt";
    case CharacterId::Ilvaro: return "Special-HandOfHope-Prompt";
    default: return {};
    }
}

// An unknown stunt falls back to the generic name, so StateName is not empty even where KeyFor
// gives nothing.
std::string PromptStuntTarget::NameFor(CharacterId stunt) {
    switch (stunt) {
    case CharacterId::CaedmarDunmoral: return "PromptVeritane";
    case CharacterId::TobrinOstrevan: return "PromptBlastingRod";
    case CharacterId::Ilvaro: return "PromptHandOfHope";
    default: return "PromptStuntTarget";
    }
}

PromptStuntTarget::PromptStuntTarget(const cue::PromptStuntTarget& cue)
    : PromptPickTarget(cue.Eligible, KeyFor(cue.Stunt), {}, Cancel),
      _name(NameFor(cue.Stunt)),
      _stunt(cue.Stunt) {}

void PromptStuntTarget::Start() {
    // Said when the prompt shows, not when a node is made only to be named.
    if (_key.empty())
        Log::Error("No target prompt is known for the stunt of character {0}", ToInt(_stunt));
    // The error above does not stop the prompt. With an unknown stunt it still starts, with
    // neither a key nor a text, and keeps its Cancel button.
    PromptPickTarget::Start();
}

std::shared_ptr<IPayload> PromptStuntTarget::PickMove(int cardId) {
    return std::make_shared<StuntUsed>(cardId);
}

std::shared_ptr<IPayload> PromptStuntTarget::DeclineMove() {
    return std::make_shared<StuntCanceled>();
}

// ---- PromptTimelyAssist ----

void PromptTimelyAssist::Start() {
    OverlayManager* overlays = OverlayManager::Instance();
    if (!overlays) {
        Log::Error("PromptTimelyAssist: no overlay manager to ask with");
        // Without a dialog no callback could ever end this node, so it ends itself here.
        return End();
    }
    // The dialog offers characters; the rules offered seats.
    std::vector<CharacterId> offered;
    const GameState& game = Game();
    // Each eligible turn is a seat and a character index; together they give the character id that
    // the dialog's filter compares.
    for (const Turn& turn : _eligible)
        offered.push_back(game.GetCharacterId(turn.PlayerIdx, turn.CharacterIdx));
    // Stays an empty function when nobody was offered, rather than becoming a filter that refuses
    // everyone. The list is captured by value because the dialog receives the filter and may
    // outlast this method's locals.
    std::function<bool(CharacterId)> filter;
    if (!offered.empty())
        filter = [offered](CharacterId id) {
            return std::find(offered.begin(), offered.end(), id) != offered.end();
        };
    overlays->ShowCharacterSelectDialog(
        LocalizationManager::GetString(StringDomain::CharDeck, "PV-Stunt-Title"),
        Ui("Special-TimelyAssist-Prompt"), true, true, 1, 1,
        Callback(std::function<void(std::vector<Turn>)>([this](std::vector<Turn> chosen) {
            // Confirming with nothing chosen counts as a cancel, just like the cancel callback
            // below. Otherwise the first turn is the answer.
            if (chosen.empty())
                return Answer(std::make_shared<StuntCanceled>());
            Answer(std::make_shared<StuntUsed>(chosen.front()));
        })),
        true, Callback(std::function<void()>([this] { Answer(std::make_shared<StuntCanceled>()); })), filter);
}

// ---- PromptSelectStuntCard ----

void PromptSelectStuntCard::Start() {
    OverlayManager* overlays = OverlayManager::Instance();
    if (!overlays) {
        Log::Error("PromptSelectStuntCard: no overlay manager to ask with");
        return End();
    }
    // Copied so that the filter below owns its list and does not reach into the node.
    std::vector<CharacterId> eligible = _cue.Eligible;
    // One lambda serves both outcomes: the confirm callback passes the chosen id, the cancel
    // callback passes Undefined.
    auto answer = [this](CharacterId id) {
        auto move = std::make_shared<CharacterSelected>();
        move->Character = id;
        Answer(move);
    };
    overlays->ShowStuntSelectDialog(
        LocalizationManager::GetString(_cue.TitleDomain, _cue.TitleKey), Ui(_cue.PromptKey),
        [eligible](CharacterId id) {
            // Unlike in the assist prompt, an empty list here refuses every character.
            return std::find(eligible.begin(), eligible.end(), id) != eligible.end();
        },
        _cue.CanCancel, Callback(std::function<void(CharacterId)>(answer)),
        Callback(std::function<void()>([answer] { answer(CharacterId::Undefined); })));
}

} // namespace zelk
