/*
 * Drives the prompts that move or swap board cards, turning taps into one CardMoved answer. Each
 * Start registers the intent handlers, shows the first choice on the table and opens the board for
 * picks; the handlers then go from source to destination and back. A source slot or card of -1
 * means that nothing is chosen yet, except in the swap prompt, which keeps a separate flag for its
 * step. The table shows sources and destinations as different prompts, so the one on display must
 * be closed by its own call before the next appears.
 */
#include "ui/play/nodes/move_prompt_nodes.h"

#include "base/log.h"
#include "flow/messages.h"
#include "model/game_state.h"
#include "ui/play/table/table.h"
#include "ui/play/table/target_board.h"
#include "view/cards/card_faces.h"
#include "view/local_intents.h"

#include <cstdlib>

namespace zelk {

using namespace prompt_util;

namespace {

// Null when there is no table, no board or no view at that slot, so callers must be ready for a
// null view.
TargetCardView* ViewAt(TargetRow row, int slot) {
    Table* table = Table::Instance();
    return table && table->GetTargetBoard() ? table->GetTargetBoard()->GetCardView(row, slot) : nullptr;
}

// The slot a tapped card gives as the destination of a move within `row` from `slot`, or -1.
int DestinationInRow(int cardId, TargetRow row, int slot, int range) {
    TargetRow tapped = TargetRow::Upper;
    int destination = -1;
    // A tap on the source itself yields its own slot and is refused here, so a move of zero steps
    // is never answered.
    if (!Locate(cardId, tapped, destination) || tapped != row || destination == slot)
        return -1;
    // A range of 0 or less means no limit. From slot 2 with range 1, slots 1 and 3 pass, while
    // slot 4 is 2 away and gives -1.
    if (range > 0 && std::abs(destination - slot) > range)
        return -1;
    return destination;
}

// The nodes hold their views in a QPointer, which turns null once the view is destroyed, so a null
// here is an ordinary case.
void UnSelect(TargetCardView* view) {
    if (view)
        view->UnSelect();
}

} // namespace

// ---- PromptMoveTypeCard ----

bool PromptMoveTypeCard::Movable(const TargetState& target) const {
    return Contains(_eligible, target.CardId);
}

// The same Movable check is used when the prompt opens and when a pick is taken back, so the
// player is offered the same cards both times.
void PromptMoveTypeCard::Start() {
    RegisterPromptHandlers([this](const Local::SelectTargetCard& intent) { OnPick(intent.CardId); },
                           [this](const Local::CancelTargetCard&) {
                               if (_firstTargetCard < 0)
                                   return;
                               // The view is unselected before its pointer is dropped. Resetting
                               // the card to -1 is what makes OnPick treat the next tap as a
                               // source again; the row can stay, since that pick overwrites it.
                               UnSelect(_firstCardView);
                               _firstTargetCard = -1;
                               _firstTargetSlot = -1;
                               _firstCardView = nullptr;
                               if (Table* table = Table::Instance())
                                   table->DeselectMoveTargetSwapCard(
                                       [this](const TargetState& t) { return Movable(t); });
                           },
                           [this](const Local::SkipOptional&) {
                               // Skip is accepted in either step, so a source may still be
                               // selected and has to lose its mark first.
                               UnSelect(_firstCardView);
                               Answer(std::make_shared<CardMoved>());
                           });
    if (Table* table = Table::Instance())
        table->ShowMoveCardTargets(_cardType, [this](const TargetState& t) { return Movable(t); });
    SetBoard(true, true);
}

void PromptMoveTypeCard::OnPick(int cardId) {
    // The first accepted tap stores the source and the second gives the destination;
    // _firstTargetCard tells the two apart.
    if (_firstTargetCard < 0) {
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        // The position goes into locals first, so a refused tap leaves the fields untouched and
        // the prompt in its first step.
        if (!Contains(_eligible, cardId) || !Locate(cardId, row, slot))
            return;
        _firstTargetCard = cardId;
        _row = row;
        _firstTargetSlot = slot;
        _firstCardView = ViewAt(row, slot);
        if (Table* table = Table::Instance())
            table->SelectTargetMoveDestinationInRow(row, slot, _range);
        return;
    }
    // The destination need not be in the eligible list; row and range alone decide. With the
    // source at slot 1 and range 2, a tap on slot 3 answers a move from 1 to 3, while slot 4 is 3
    // away and is ignored.
    int destination = DestinationInRow(cardId, _row, _firstTargetSlot, _range);
    if (destination < 0)
        return;
    UnSelect(_firstCardView);
    Answer(std::make_shared<CardMoved>(_row, _firstTargetSlot, destination));
}

void PromptMoveTypeCard::Cleanup() {
    if (Table* table = Table::Instance())
        table->EndMoveCardPrompt();
    SetBoard(false, false);
}

// ---- PromptMoveCard ----

void PromptMoveCard::Start() {
    RegisterPromptHandlers(
        [this](const Local::SelectTargetCard& intent) {
            // Without a source slot there is nothing to measure a move from, so taps are dropped.
            // Skip does not depend on the slot and still answers.
            if (_sourceSlot < 0)
                return;
            int destination = DestinationInRow(intent.CardId, _row, _sourceSlot, _range);
            if (destination < 0)
                return;
            UnSelect(_cardView);
            Answer(std::make_shared<CardMoved>(_row, _sourceSlot, destination));
        },
        [this](const Local::CancelTargetCard&) {
            // The source is fixed: a deselect, where allowed, only shows its destinations afresh.
            if (_canDeselectSource)
                ShowDestinations();
        },
        [this](const Local::SkipOptional&) {
            UnSelect(_cardView);
            Answer(std::make_shared<CardMoved>());
        });
    // The position is looked up once, and the later handlers rely on the row and slot stored here.
    if (!Locate(_cardId, _row, _sourceSlot))
        Log::Error("PromptMoveCard: card {0} is not on the board", _cardId);
    _cardView = _sourceSlot >= 0 ? ViewAt(_row, _sourceSlot) : nullptr;
    ShowDestinations();
    SetBoard(true, true);
}

void PromptMoveCard::ShowDestinations() {
    if (Table* table = Table::Instance(); table && _sourceSlot >= 0)
        table->SelectTargetMoveDestinationInRow(_row, _sourceSlot, _range);
}

void PromptMoveCard::Cleanup() {
    if (Table* table = Table::Instance())
        table->EndMoveCardPrompt();
    SetBoard(false, false);
}

// ---- PromptMoveTargetCardWithinRow ----

void PromptMoveTargetCardWithinRow::Start() {
    RegisterPromptHandlers(
        [this](const Local::SelectTargetCard& intent) {
            Table* table = Table::Instance();
            // Both steps share this handler: a negative source slot means the tap chooses the card
            // to move, otherwise it chooses where that card goes.
            if (_sourceSlot < 0) {
                TargetRow row = TargetRow::Upper;
                int slot = -1;
                // An Undefined row accepts a card from either row; a set row refuses cards from
                // the other one.
                if (!Locate(intent.CardId, row, slot) || (_row != TargetRow::Undefined && row != _row))
                    return;
                if (table)
                    table->EndPromptForATarget();
                _sourceRow = row;
                _sourceSlot = slot;
                // Slots run from 0 to 5, so two of them are at most 5 apart and a range of 6 rules
                // none out.
                if (table)
                    table->SelectTargetMoveDestinationInRow(_sourceRow, _sourceSlot, 6);
                return;
            }
            // Here 0 switches the distance check off, which matches the unlimited range shown to
            // the player.
            int destination = DestinationInRow(intent.CardId, _sourceRow, _sourceSlot, 0);
            if (destination < 0)
                return;
            // This class's Cleanup only closes the board to picks, so the destination prompt has
            // to be taken down before the answer.
            if (table)
                table->EndMoveCardPrompt();
            Answer(std::make_shared<CardMoved>(_sourceRow, _sourceSlot, destination));
        },
        [this](const Local::CancelTargetCard&) {
            if (_sourceSlot < 0)
                return;
            _sourceSlot = -1;
            // Back to the row the prompt was built with, not the row of the card put back.
            _sourceRow = _row;
            if (Table* table = Table::Instance())
                table->EndMoveCardPrompt();
            ShowSources();
        },
        [this](const Local::Done&) {
            if (Table* table = Table::Instance()) {
                // The step decides which of the table's two prompts is open, and only that one is
                // closed.
                if (_sourceSlot < 0)
                    table->EndPromptForATarget();
                else
                    table->EndMoveCardPrompt();
            }
            Answer(std::make_shared<CardMoved>());
        });
    ShowSources();
    SetBoard(true, true);
}

void PromptMoveTargetCardWithinRow::ShowSources() {
    // The check captures a copy of the row and not the node, so it does not depend on the node's
    // lifetime.
    TargetRow only = _row;
    auto check = [only](const TargetState& target) {
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        bool ok = Locate(target.CardId, row, slot) && (only == TargetRow::Undefined || row == only);
        return ok ? TargetValidity::Guaranteed : TargetValidity::Invalid;
    };
    PromptWithKey("Play-Pick-Target-To-Move", check, static_cast<int>(Table::CloseButtonType::Done));
}

void PromptMoveTargetCardWithinRow::Cleanup() {
    // The play node asks again for the next move; until then the board takes no picks.
    SetBoard(false, false);
}

// ---- PromptSwapCards ----

bool PromptSwapCards::IsSource(int cardId) const {
    // A fixed source of 0 or more replaces the source list altogether; a negative one leaves the
    // choice to the player.
    return _fixedSource >= 0 ? cardId == _fixedSource : Contains(_sources, cardId);
}

bool PromptSwapCards::IsTarget(int cardId) const {
    // Relies on _sourceCard being set before destinations are shown, or the source could be
    // offered as its own partner.
    return cardId != _sourceCard && Contains(_targets, cardId);
}

void PromptSwapCards::Start() {
    RegisterPromptHandlers(
        [this](const Local::SelectTargetCard& intent) {
            Table* table = Table::Instance();
            if (!_destinationStep) {
                TargetRow row = TargetRow::Upper;
                int slot = -1;
                if (!IsSource(intent.CardId) || !Locate(intent.CardId, row, slot))
                    return;
                if (table)
                    table->EndPromptForATarget();
                _sourceRow = row;
                _sourceSlot = slot;
                // Must be stored before ShowDestinations, whose check calls IsTarget and excludes
                // this card.
                _sourceCard = intent.CardId;
                Log::Info("Selecting target destination for source at {0} {1}", ToInt(row), slot);
                return ShowDestinations();
            }
            TargetRow row = TargetRow::Upper;
            int slot = -1;
            if (!IsTarget(intent.CardId) || !Locate(intent.CardId, row, slot))
                return;
            if (table)
                table->EndMoveCardPrompt();
            // The destination row is sent as well, because a swap partner may lie in the other
            // row.
            Answer(std::make_shared<CardMoved>(_sourceRow, _sourceSlot, row, slot));
        },
        [this](const Local::CancelTargetCard&) {
            // A fixed source cannot be put back, and in the first step there is nothing to put
            // back.
            if (_fixedSource >= 0 || !_destinationStep)
                return;
            _sourceSlot = -1;
            _sourceCard = -1;
            _destinationStep = false;
            if (Table* table = Table::Instance())
                table->EndMoveCardPrompt();
            ShowSources();
        },
        [this](const Local::Done&) { Decline(); }, [this](const Local::CancelBack&) { Decline(); });

    // Looks over both rows of six slots before showing anything, so the player is never asked when
    // the board holds no source or no target. The fixed source does not count as a target: with
    // fixed source 7 and targets holding only 7, anyTarget stays false and the skip answer goes
    // out.
    bool anySource = false, anyTarget = false;
    const GameState& game = Game();
    for (int row = 0; row < 2; ++row)
        for (int slot = 0; slot < 6; ++slot)
            if (const TargetState* state = game.GetTargetState(row, slot)) {
                anySource = anySource || IsSource(state->CardId);
                anyTarget = anyTarget || (state->CardId != _fixedSource && Contains(_targets, state->CardId));
            }
    if (_fixedSource >= 0) {
        // Set ahead of the destination step, since the player never taps a fixed source and no
        // handler would fill it in.
        _sourceCard = _fixedSource;
        if (anyTarget && Locate(_fixedSource, _sourceRow, _sourceSlot)) {
            ShowDestinations();
            SetBoard(true, true);
            return;
        }
    } else if (anySource && anyTarget) {
        ShowSources();
        SetBoard(true, true);
        return;
    }
    // Nothing to swap: the skip answer, with nothing shown.
    Answer(std::make_shared<CardMoved>());
}

void PromptSwapCards::ShowSources() {
    PromptWithKey(
        "Play-Pick-Target-To-Move",
        [this](const TargetState& t) {
            return IsSource(t.CardId) ? TargetValidity::Guaranteed : TargetValidity::Invalid;
        },
        static_cast<int>(_canCancel ? Table::CloseButtonType::Cancel : Table::CloseButtonType::None));
}

void PromptSwapCards::ShowDestinations() {
    // From here on taps are read as destinations, and Decline closes the move prompt instead of
    // the source prompt.
    _destinationStep = true;
    Table* table = Table::Instance();
    if (table && !_canCancel)
        table->HidePromptButton();
    if (table)
        table->SelectTargetMoveDestination(
            _sourceRow, _sourceSlot,
            [this](const TargetState& t) {
                return IsTarget(t.CardId) ? TargetValidity::Guaranteed : TargetValidity::Invalid;
            },
            _canCancel ? Table::CloseButtonType::Cancel : Table::CloseButtonType::None);
}

// Done and back both arrive here. When the swap is compulsory they do nothing, and the prompt
// stays up until a pair is chosen.
void PromptSwapCards::Decline() {
    if (!_canCancel)
        return;
    if (Table* table = Table::Instance()) {
        if (_destinationStep)
            table->EndMoveCardPrompt();
        else
            table->EndPromptForATarget();
    }
    Answer(std::make_shared<CardMoved>());
}

void PromptSwapCards::Cleanup() {
    SetBoard(false, false);
}

} // namespace zelk
