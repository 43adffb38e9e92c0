/*
 * Lets the player spread a card's damage over board cards. Start listens for the local intents and
 * activates the table's hit distributor, Done reads the placement back from it, and Cleanup
 * deactivates it. The placement lives in the distributor and not in the nodes, so it has to be
 * read before the node ends. One node turns it into a card play, the other broadcasts it as the
 * chosen targets.
 */
#include "ui/play/nodes/hit_distribution_nodes.h"

#include "base/log.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "session/bridge.h"
#include "session/session.h"
#include "ui/play/nodes/prompt_node.h"
#include "ui/play/nodes/turn_action_nodes.h"
#include "ui/play/table/hit_distributor.h"
#include "ui/play/table/parts_util.h"
#include "ui/play/table/table.h"
#include "ui/play/table/target_board.h"
#include "view/local_intents.h"

namespace zelk {

using namespace prompt_util;

namespace {

BenvarraDistributor* Distributor() {
    Table* table = Table::Instance();
    return table ? table->BenvarraDistributor() : nullptr;
}

void SetBoardZoom(bool on) {
    if (Table* table = Table::Instance(); table && table->GetTargetBoard())
        table->GetTargetBoard()->SetCanZoom(on);
}

} // namespace

// ---- DistributeHitsToActionCardTargets ----

DistributeHitsToActionCardTargets::DistributeHitsToActionCardTargets(
    const cue::DistributeHitsToActionCardTargets& cue)
    : SelectActionCardTarget(cue.PlayerIdx, cue.DeckId, cue.CardId, cue.IgnoreFate, cue.Slots),
      _targetType(cue.Type),
      _damage(cue.Damage) {}

void DistributeHitsToActionCardTargets::Start() {
    // Registered ahead of the card lookup, so the cancel intent is still heard when the card is
    // missing and Start returns early.
    RegisterUntilAnswered([this](const Local::Done&) { OnDone(); },
                          [this](const Local::CancelHandCard&) { OnCancelHandCard(); });
    SetBoardZoom(true);
    if (!_card) {
        Log::Error("Could not find hand card {0} in deck {1}", _cardId, ToInt(_deckId));
        return;
    }
    if (Game().ActionCardLocked() && _card->RequiresDiceRolls())
        OfferLunessaTalent();
    // Every eligible card must take a hit; the distributor weighs the fate itself.
    if (BenvarraDistributor* distributor = Distributor())
        distributor->Activate(_deckId, _cardId, _damage, _targetType, true, _ignoreFate);
}

void DistributeHitsToActionCardTargets::OnDone() {
    BenvarraDistributor* distributor = Distributor();
    // Done only stands for a finished placement: never an empty play that spends the card for nothing.
    if (_answered || !distributor || !distributor->AssignmentsDone())
        return;
    std::vector<TargetAndDamage> targets = distributor->Placement();
    if (targets.empty())
        return;
    // The talent check takes bare card ids, and they must be gathered now because the placement is
    // moved into the play message below. Two hits on card 14 and one on card 9 give the ids 14 and
    // 9.
    std::vector<int> ids;
    ids.reserve(targets.size());
    for (const TargetAndDamage& target : targets)
        ids.push_back(target.CardId);
    CheckCaedmarTalent(ids);
    BeforePlay();
    Play(std::make_shared<PlayHandCardOnTargetsWithDamage>(_deckId, _cardId, std::move(targets)));
    EnqueueView(std::make_shared<UnfocusHandCard>());
    End();
}

void DistributeHitsToActionCardTargets::Cleanup() {
    if (Table* table = Table::Instance(); table && LunessaActive())
        table->DisableFireTalent(CharacterId::LunessaDunmoral);
    // Also reached when the play was cancelled, so an unfinished placement does not stay active on
    // the table.
    if (BenvarraDistributor* distributor = Distributor())
        distributor->Deactivate();
    SelectActionCardTarget::Cleanup();
}

// ---- DistributeHitsToMultipleTargets ----

void DistributeHitsToMultipleTargets::Start() {
    // A Done that comes before the distributor reports a finished placement is dropped, and the
    // node keeps waiting.
    RegisterHandlers([this](const Local::Done&) {
        BenvarraDistributor* distributor = Distributor();
        if (distributor && distributor->AssignmentsDone())
            Answer(distributor->Placement());
    });
    SetBoardZoom(true);
    BenvarraDistributor* distributor = Distributor();
    if (!distributor) {
        Log::Error("DistributeHitsToMultipleTargets: the table has no hit distributor");
        // The empty answer ends the node, so whoever waits for targets is not held up by a table
        // that cannot ask.
        return Answer({});
    }
    // No hand card is played here, hence the undefined deck, card 0 and the fate ignored. Eligible
    // targets are read only after this call, and Cleanup undoes it even when the node answers at
    // once.
    distributor->Activate(CharacterId::Undefined, 0, _damage, _targetType, _requireDamage, true);
    // Nowhere to put a hit: the effect has nothing to do, and no Done would ever be offered.
    if (distributor->EligibleTargets().empty() || _damage <= 0)
        Answer({});
}

void DistributeHitsToMultipleTargets::Answer(std::vector<TargetAndDamage> targets) {
    if (_answered)
        return;
    // Set before the broadcast, so a Done that arrives while the listeners run cannot send a
    // second answer.
    _answered = true;
    parts::Broadcast(std::make_shared<TargetsSelected>(std::move(targets)));
    End();
}

void DistributeHitsToMultipleTargets::Cleanup() {
    if (BenvarraDistributor* distributor = Distributor())
        distributor->Deactivate();
    SetBoardZoom(false);
}

} // namespace zelk
