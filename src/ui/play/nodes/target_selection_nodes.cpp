/*
 * Lets a player choose the board cards that a focused hand card is played on: one card, one from
 * each row, the nearest or farthest, several, or a card and its neighbour; a last node picks a
 * card within a slot range without a hand card. The shared Start registers the intents, opens
 * board and hand to clicks and works out whether there is enough fate, so subclasses run it before
 * adding their own prompt. An accepted pick goes through BeforePlay and then Play, which guards
 * against a second move. The cue's ratings, indexed by row and slot, decide which targets are
 * valid, and Cleanup closes the board and hand again.
 */
#include "ui/play/nodes/target_selection_nodes.h"

#include "base/log.h"
#include "base/record.h"
#include "base/text_format.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "rules/player_action_helper.h"
#include "session/bridge.h"
#include "session/session.h"
#include "text/localization.h"
#include "ui/play/dialogs/dialog_support.h"
#include "ui/play/nodes/turn_action_nodes.h"
#include "ui/play/table/focus_layer.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/parts_util.h"
#include "ui/play/table/table.h"
#include "ui/play/table/target_board.h"
#include "view/local_intents.h"

#include <algorithm>

namespace zelk {

namespace {

// Needs a running session, since the instance is used directly. It is fetched on each call, so
// nothing here keeps a reference from an earlier game.
GameState& Game() {
    return Session::Instance()->GameState();
}

std::string Ui(std::string_view key) {
    return LocalizationManager::GetString(StringDomain::UI, key);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Row and slot of a board card; false when it is not on the board.
bool Locate(int cardId, TargetRow& row, int& slot) {
    // Reset first, so a failed lookup cannot be mistaken for the slot the caller passed in. The
    // row has no such marker, so callers must go by the return value.
    slot = -1;
    return Game().FindTargetCard(cardId, row, slot) != nullptr && slot >= 0;
}

// Flattens a board position into an index of the ratings, upper row first: row 1, slot 2 is
// TargetColumns + 2. The slot must already be known to be valid, as -1 in row 1 would wrap round
// to the last slot of row 0.
std::size_t SlotIndex(int row, int slot) {
    return static_cast<std::size_t>(row) * Constants::TargetColumns + static_cast<std::size_t>(slot);
}

// Maps the enum by comparison instead of casting it, so the order of its values does not matter.
std::size_t SlotIndex(TargetRow row, int slot) {
    return SlotIndex(row == TargetRow::Upper ? 0 : 1, slot);
}

// The character must be active and its talent ready. The pointer is tested before TalentReady is
// read, because the lookup can come back null.
bool CaedmarReady() {
    const GameState& game = Game();
    const Character* caedmar = game.GetCharacterForId(CharacterId::CaedmarDunmoral, true);
    return game.IsCharacterActive(CharacterId::CaedmarDunmoral, true) && caedmar && caedmar->TalentReady;
}

// The same test for Lunessa; it decides whether the talent is offered, while LunessaActive decides
// whether the offer is withdrawn.
bool LunessaReady() {
    const GameState& game = Game();
    const Character* lunessa = game.GetCharacterForId(CharacterId::LunessaDunmoral, true);
    return game.IsCharacterActive(CharacterId::LunessaDunmoral, true) && lunessa && lunessa->TalentReady;
}

// The target type an action type works on.
TargetType TypeForAction(ActionType type) {
    // Action types without a target type of their own fall through to Any, which places no single
    // type on the target.
    switch (type) {
    case ActionType::Attack: return TargetType::Foe;
    case ActionType::Investigate: return TargetType::Case;
    case ActionType::Overcome: return TargetType::Obstacle;
    case ActionType::TakeAdvantage: return TargetType::Advantage;
    default: return TargetType::Any;
    }
}

// Zoom and pick are separate so that a player can look at board cards while picking is still
// closed. Without a table or board this does nothing.
void SetBoard(bool zoom, bool pick) {
    if (Table* table = Table::Instance(); table && table->GetTargetBoard()) {
        table->GetTargetBoard()->SetCanZoom(zoom);
        table->GetTargetBoard()->SetCanPick(pick);
    }
}

void SetHandZoom(bool on) {
    if (Table* table = Table::Instance(); table && table->HandView()) {
        table->HandView()->SetCanZoom(on);
        // The focused card itself takes a pick: picking it again puts it back.
        table->HandView()->SetCanPick(on);
    }
}

} // namespace

// ---- SelectActionCardTarget: the shared design ----

SelectActionCardTarget::SelectActionCardTarget(int playerIdx, CharacterId deckId, int cardId, bool ignoreFate,
                                               const Slots& ratings)
    : _playerIdx(playerIdx), _deckId(deckId), _cardId(cardId), _ignoreFate(ignoreFate), _slots(ratings) {
    // The card id is an index into the deck's card list. Both bounds are tested before the cast,
    // since a negative id would turn into a huge index. If the deck or the card is not found,
    // _card stays null and later steps have to test it.
    const CharacterDeck* deck = StaticData::Get().FindDeck(deckId);
    if (deck && cardId >= 0 && cardId < static_cast<int>(deck->Cards.size()))
        _card = &deck->Cards[static_cast<std::size_t>(cardId)];
}

// A card that has left the board is rated Invalid instead of failing. The slot limit keeps the
// index inside the ratings, which cover slots 0 to 5 of each row.
TargetValidity SelectActionCardTarget::RatingOf(int targetCardId) const {
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    if (!Locate(targetCardId, row, slot) || slot >= 6)
        return TargetValidity::Invalid;
    return _slots[SlotIndex(row, slot)];
}

void SelectActionCardTarget::Register() {
    RegisterUntilAnswered(
        [this](const Local::SelectTargetCard& intent) { OnSelectTargetCard(intent.CardId); },
        [this](const Local::CancelHandCard&) { OnCancelHandCard(); });
}

// The intents are registered before the card is checked, so a cancel is still handled when the
// card could not be found.
void SelectActionCardTarget::Start() {
    Register();
    // Picking stays closed until the card is known; the early return below leaves it that way.
    SetBoard(true, false);
    SetHandZoom(true);
    if (!_card) {
        Log::Error("Could not find hand card {0} in deck {1}", _cardId, ToInt(_deckId));
        return;
    }
    int minCost = 0, maxCost = 0;
    Game().ComputeActionCostRange(*_card, minCost, maxCost);
    // Only the lowest possible cost has to be covered: with a range of 1 to 3, one available fate
    // is enough to go on.
    _hasFate = _ignoreFate || Game().AvailableFate >= minCost;
    // Opened even when fate is short, because the click is what leads to the warning about it.
    SetBoardPick(true);
    if (Table* table = Table::Instance())
        table->HighlightActionModifiers(*_card);
    // Lunessa's talent is offered only for cards that roll dice.
    if (_card->RequiresDiceRolls())
        OfferLunessaTalent();
}

// Changes picking alone and leaves the zoom as it is, unlike SetBoard.
void SelectActionCardTarget::SetBoardPick(bool on) {
    if (Table* table = Table::Instance(); table && table->GetTargetBoard())
        table->GetTargetBoard()->SetCanPick(on);
}

// Leaves out readiness on purpose of its callers: they withdraw the button, and that has to work
// whether or not the talent is still ready.
bool SelectActionCardTarget::LunessaActive() const {
    return Game().IsCharacterActive(CharacterId::LunessaDunmoral, true);
}

void SelectActionCardTarget::OfferLunessaTalent() {
    if (!LunessaReady())
        return;
    Table* table = Table::Instance();
    if (!table)
        return;
    // The table keeps the callback, which may outlive this node, so it holds a weak pointer
    // instead of this.
    std::weak_ptr<ViewStateNode> weak = weak_from_this();
    table->EnableFireTalent(CharacterId::LunessaDunmoral, [weak] {
        std::shared_ptr<ViewStateNode> node = weak.lock();
        // The node can still exist after it has stopped being the active one; a late press is then
        // ignored.
        if (!node || !node->IsActiveState())
            return;
        if (Table* t = Table::Instance())
            t->DisableFireTalent(CharacterId::LunessaDunmoral);
        // Asking for the talent takes the place of playing the card: the request is sent and the
        // node ends without a PlayHandCard.
        parts::Broadcast(std::make_shared<LunessaTalentRequested>());
        node->End();
    });
}

// The common gate for a pick. Fate is tested before the target, so with too little fate a click on
// any board card brings the warning, even on one that could not be a target. The other refusals
// are silent.
bool SelectActionCardTarget::AcceptPick(int cardId) {
    Table* table = Table::Instance();
    if (!_card)
        return false;
    if (!_hasFate) {
        if (table)
            table->WarnInsufficientFate();
        return false;
    }
    const TargetState* target = Game().FindTargetState(cardId);
    // The type test uses the hand card itself; the rating below then brings in what the cue said
    // about that position.
    if (!target || !Game().CardOf(*target).ActionTypeMatches(*_card))
        return false;
    // A card lit as a modifier of the play is above the shade too, but it is no target.
    return RatingOf(cardId) != TargetValidity::Invalid;
}

// Announces Caedmar's talent when at least one target lies outside the card's normal range.
// Callers run it before Play, so the announcement goes out ahead of the move. Negative ids mean no
// card and are skipped: for {17, -1} only 17 is tested.
void SelectActionCardTarget::CheckCaedmarTalent(const std::vector<int>& targets) {
    if (_caedmarSent || !CaedmarReady())
        return;
    for (int target : targets)
        if (target >= 0 &&
            PlayerActionHelper::IsTargetOutsideNormalActionRange(Game(), target, _deckId, _cardId)) {
            // Set before the broadcast, so this node announces the talent once however often the
            // check runs.
            _caedmarSent = true;
            parts::Broadcast(std::make_shared<CaedmarTalentFired>());
            return;
        }
}

// Takes down what belongs to the choice, the talent button and the card's options, before the move
// goes out.
void SelectActionCardTarget::BeforePlay() {
    if (Table* table = Table::Instance()) {
        if (LunessaActive())
            table->DisableFireTalent(CharacterId::LunessaDunmoral);
        table->ReleaseCardOptions();
    }
}

// No table or no options counts as no discard.
bool SelectActionCardTarget::DiscardSent() {
    Table* table = Table::Instance();
    ActionCardOptions* options = table ? table->CardOptions() : nullptr;
    return options && options->DiscardSent();
}

// The single exit for a play. It refuses when a move has already been sent or the card's options
// have sent a discard, so one focused card cannot lead to two moves. A refusal leaves _answered
// unset. The node is not ended here.
void SelectActionCardTarget::Play(std::shared_ptr<IPayload> move) {
    if (_answered || DiscardSent())
        return;
    _answered = true;
    parts::Broadcast(std::move(move));
}

// The order matters: the pick is validated first, so a refused click leaves the talent button and
// the card options in place.
void SelectActionCardTarget::OnSelectTargetCard(int cardId) {
    if (!AcceptPick(cardId))
        return;
    CheckCaedmarTalent({cardId});
    BeforePlay();
    Play(std::make_shared<PlayHandCard>(_deckId, _cardId, cardId));
}

void SelectActionCardTarget::OnCancelHandCard() {
    if (LunessaActive())
        if (Table* table = Table::Instance())
            table->DisableFireTalent(CharacterId::LunessaDunmoral);
    // Only this card's own lock (its dice are rolled) keeps it on the table.
    const GameState& game = Game();
    if (game.ActionCardLocked() && game.LockedActionCardDeckId == _deckId &&
        game.LockedActionCardId == _cardId)
        return;
    // Queued ahead of the new action choice, so the card goes back before the player is asked to
    // choose again.
    EnqueueView(std::make_shared<UnfocusHandCard>());
    auto next = std::make_shared<SelectAction>(_playerIdx);
    // The cue is handed to the successor while this node is still running; End comes last, when
    // both follow-up nodes are queued.
    HandOverCue(this, next);
    EnqueueView(next);
    End();
}

// Undoes what Start opened. Overrides call it last, after closing their own prompt.
void SelectActionCardTarget::Cleanup() {
    SetBoard(false, false);
    // The hand's pick goes with its zoom: left on, a later prompt's table would take hand cards.
    SetHandZoom(false);
}

// ---- SelectActionTargetRow ----

void SelectActionTargetRow::OnSelectTargetCard(int cardId) {
    // Uses the same gate as the single-target play but makes no check for Caedmar's talent. The
    // move names only the clicked card.
    if (!AcceptPick(cardId))
        return;
    BeforePlay();
    Play(std::make_shared<PlayHandCard>(_deckId, _cardId, cardId));
}

// ---- SelectActionCardTargetInEachRow ----

SelectActionCardTargetInEachRow::SelectActionCardTargetInEachRow(
    const cue::SelectActionCardTargetInEachRow& cue)
    : SelectActionCardTarget(cue.PlayerIdx, cue.DeckId, cue.CardId, cue.IgnoreFate, cue.Slots),
      _damage(cue.Damage),
      _targetType(_card ? TypeForAction(_card->Type) : TargetType::Any) {
    // One card from each row is the most this node collects. The target type above can be read
    // from _card because the base constructor has already looked it up.
    _selectedTargets.reserve(2);
}

// Judges a card against the picks made so far, so the result changes during the choice and the
// prompt has to be shown again after each change.
TargetValidity SelectActionCardTargetInEachRow::Validity(const TargetState& target) const {
    const GameState& game = Game();
    if (!game.CardOf(target).MatchesTargetType(_targetType))
        return TargetValidity::Invalid;
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    if (!Locate(target.CardId, row, slot) || slot >= 6)
        return TargetValidity::Invalid;
    // Once a card is picked, its whole row becomes invalid, the picked card included. After a pick
    // in the upper row only lower cards keep their rating.
    if (!_selectedTargets.empty()) {
        TargetRow firstRow = TargetRow::Upper;
        int firstSlot = -1;
        if (Locate(_selectedTargets.front(), firstRow, firstSlot) && firstRow == row)
            return TargetValidity::Invalid;
    }
    return _slots[SlotIndex(row, slot)];
}

// Shows the instruction and lights the cards that are valid now. Picked cards fail Validity by
// then, so their highlight is put back separately.
void SelectActionCardTargetInEachRow::Prompt() {
    if (Table* table = Table::Instance()) {
        std::string text =
            Format(Ui("Play-Pick-" + EnumName(_targetType) + "-From-Each-Row-For-Damage-Prompt"), _damage);
        table->PromptForATargetWithString(
            DialogText::Rich(text), [this](const TargetState& target) { return Validity(target); },
            Table::CloseButtonType::None);
        for (int id : _selectedTargets) {
            TargetRow row = TargetRow::Upper;
            int slot = -1;
            if (Locate(id, row, slot))
                table->HighlightSpecificRelevantTarget(row, slot);
        }
    }
    SetBoard(true, true);
}

void SelectActionCardTargetInEachRow::Start() {
    SelectActionCardTarget::Start();
    // With too little fate no prompt appears, but the board is still open to clicks from the base
    // Start, so a pick brings the warning.
    if (_hasFate)
        Prompt();
}

void SelectActionCardTargetInEachRow::OnSelectTargetCard(int cardId) {
    Table* table = Table::Instance();
    // A second click on a picked card takes it back. This comes before the validity checks, which
    // would refuse the card because its own row is closed.
    if (Contains(_selectedTargets, cardId)) {
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        if (table && Locate(cardId, row, slot))
            table->ClearRelevantCardHighlight(row, slot);
        // Must come before Prompt, which reads the list to decide which rows are open.
        std::erase(_selectedTargets, cardId);
        Prompt();
        return;
    }
    // Both tests are needed: AcceptPick covers fate, card type and rating, while Validity adds the
    // rule of one card per row.
    const TargetState* target = Game().FindTargetState(cardId);
    if (!AcceptPick(cardId) || !target || Validity(*target) == TargetValidity::Invalid)
        return;
    _selectedTargets.push_back(cardId);
    if (_selectedTargets.size() >= 2)
        return Finish();
    // One picked: is there a card in the other row to pick as well?
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    Locate(cardId, row, slot);
    // Counts what is left to pick in the other row. With three valid cards there the player is
    // asked again; with none the card is played at once on the single target.
    TargetRow other = row == TargetRow::Upper ? TargetRow::Lower : TargetRow::Upper;
    int valid = 0;
    for (int s = 0; s < 6; ++s)
        if (const TargetState* state = Game().GetTargetState(other, s); state && !state->Inactive)
            valid += Validity(*state) != TargetValidity::Invalid ? 1 : 0;
    if (valid == 0)
        return Finish();
    Prompt();
}

// The list holds one or two ids here, in the order they were picked.
void SelectActionCardTargetInEachRow::Finish() {
    CheckCaedmarTalent(_selectedTargets);
    BeforePlay();
    Play(std::make_shared<PlayHandCard>(_deckId, _cardId, _selectedTargets));
}

void SelectActionCardTargetInEachRow::Cleanup() {
    if (Table* table = Table::Instance()) {
        table->EndPromptForATarget();
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        // Only the first pick can be lit: the second one finishes the choice without another
        // Prompt.
        if (!_selectedTargets.empty() && Locate(_selectedTargets.front(), row, slot))
            table->ClearRelevantCardHighlight(row, slot);
    }
    SelectActionCardTarget::Cleanup();
}

// ---- SelectActionCardTargetShortestOrLongestRange ----

SelectActionCardTargetShortestOrLongestRange::SelectActionCardTargetShortestOrLongestRange(
    const cue::SelectActionCardTargetShortestOrLongestRange& cue)
    : SelectActionCardTarget(cue.PlayerIdx, cue.DeckId, cue.CardId, cue.IgnoreFate, cue.Slots),
      _shortest(cue.Shortest),
      _bothRows(cue.BothRows),
      _targetType(cue.Type) {}

// Finds the nearest or farthest matching card of each row, then keeps those that can really be
// acted on. Usability is tested only after the extreme is chosen, so an unusable nearest card is
// dropped and not replaced by the next one in its row.
void SelectActionCardTargetShortestOrLongestRange::FindCandidates() {
    const GameState& game = Game();
    CharacterId actor = game.ActiveCharacterId();
    std::array<int, 2> found{-1, -1};
    for (int step = 0; step < 6 && (found[0] < 0 || found[1] < 0); ++step) {
        // Walks outward from slot 0 for the shortest range and inward from slot 5 for the longest:
        // step 1 looks at slot 1 or at slot 4. Both rows are searched in the same pass, which
        // stops when each has a card.
        int slot = _shortest ? step : 5 - step;
        for (int row = 0; row < 2; ++row) {
            if (found[static_cast<std::size_t>(row)] >= 0)
                continue;
            const TargetState* state = game.GetTargetState(row, slot);
            if (!state || state->Inactive)
                continue;
            const TargetCard& target = game.CardOf(*state);
            // With Any the hand card's action type decides, so a missing card matches nothing.
            // Otherwise the types must be equal.
            bool matches = _targetType == TargetType::Any ? (_card && target.ActionTypeMatches(*_card))
                                                          : target.Type == _targetType;
            if (matches)
                found[static_cast<std::size_t>(row)] = state->CardId;
        }
    }
    _found.clear();
    // Obstacles and advantages are taken, not damaged, so they are put to a different rule below.
    bool takeType = _targetType == TargetType::Obstacle || _targetType == TargetType::Advantage ||
                    _targetType == TargetType::AdvantageOrObstacle;
    for (int id : found) {
        const TargetState* state = id >= 0 ? game.FindTargetState(id) : nullptr;
        if (!state)
            continue;
        // The damage already on the target is passed along with the hand card, so the answer
        // reflects its current state.
        bool usable = takeType ? game.CanTargetBeTakenBy(*state, actor)
                               : (_card && game.CanTargetBeActedOnBy(*state, actor, *_card, state->Damage));
        // The play node accepts only what the rules rate valid.
        if (usable && RatingOf(id) != TargetValidity::Invalid)
            _found.push_back(id);
    }
    // A locked card cannot be put back: when the extremes cannot be acted on, the rules' own
    // valid targets stand in, so the play can always go on.
    if (_found.empty())
        for (int row = 0; row < 2; ++row)
            for (int slot = 0; slot < 6; ++slot)
                if (const TargetState* state = game.GetTargetState(row, slot))
                    if (_slots[SlotIndex(row, slot)] != TargetValidity::Invalid)
                        _found.push_back(state->CardId);
}

// The base runs first because it sets _hasFate, which the pick handler tests. The candidates must
// be ready before the prompt, whose filter reads them.
void SelectActionCardTargetShortestOrLongestRange::Start() {
    SelectActionCardTarget::Start();
    FindCandidates();
    if (Table* table = Table::Instance())
        table->PromptForATarget([this](const TargetState& target) {
            // Candidates are lit as Guaranteed whatever their own rating; the cue's ratings served
            // only to choose them.
            return Contains(_found, target.CardId) ? TargetValidity::Guaranteed : TargetValidity::Invalid;
        });
}

// Does not use AcceptPick: fate is tested here, and being in _found replaces the type and rating
// tests.
void SelectActionCardTargetShortestOrLongestRange::OnSelectTargetCard(int cardId) {
    if (!_hasFate) {
        if (Table* table = Table::Instance())
            table->WarnInsufficientFate();
        return;
    }
    if (_found.empty())
        return;
    std::vector<int> targets;
    if (_bothRows) {
        // The search gives at most one card per row, so more than two means the fallback filled
        // the list, and then the clicked card is played alone. With one or two, all of them are
        // played whichever card was clicked: for {12, 31} a click on 31 sends both.
        targets = _found.size() > 2 ? std::vector<int>{cardId} : _found;
        if (_found.size() > 2 && !Contains(_found, cardId))
            return;
    } else {
        if (!Contains(_found, cardId))
            return;
        targets = {cardId};
    }
    CheckCaedmarTalent(targets);
    BeforePlay();
    Play(std::make_shared<PlayHandCard>(_deckId, _cardId, targets));
}

void SelectActionCardTargetShortestOrLongestRange::Cleanup() {
    if (Table* table = Table::Instance())
        table->EndPromptForATarget();
    SelectActionCardTarget::Cleanup();
}

// ---- SelectActionCardTargets ----

SelectActionCardTargets::SelectActionCardTargets(const cue::SelectActionCardTargets& cue)
    : SelectActionCardTarget(cue.PlayerIdx, cue.DeckId, cue.CardId, cue.IgnoreFate, cue.Slots),
      _targetType(cue.Type),
      _damageAmount(cue.Damage),
      _minTargets(cue.MinTargets),
      _maxTargets(std::max(1, cue.MaxTargets)) {
    // Twelve is both rows of six slots. The maximum was raised to at least 1 above, so a cue with
    // 0 still allows one pick and the cast below never sees a negative number.
    _validTargets.reserve(12);
    _selectedTargets.reserve(static_cast<std::size_t>(_maxTargets));
}

void SelectActionCardTargets::Start() {
    SelectActionCardTarget::Start();
    const GameState& game = Game();
    CharacterId actor = game.ActiveCharacterId();
    // The valid targets are worked out once, when the node starts; later picks only look them up.
    // A target needs the right type, the rules' consent and a valid rating.
    for (int row = 0; row < 2; ++row)
        for (int slot = 0; slot < 6; ++slot) {
            const TargetState* state = game.GetTargetState(row, slot);
            if (!state || state->Inactive || !_card)
                continue;
            const TargetCard& target = game.CardOf(*state);
            bool typeOk = _targetType == TargetType::Any ? true : target.Type == _targetType;
            if (typeOk && game.CanTargetBeActedOnBy(*state, actor, *_card, state->Damage) &&
                _slots[SlotIndex(row, slot)] != TargetValidity::Invalid)
                _validTargets.push_back(state->CardId);
        }
    std::string noun = _targetType == TargetType::Foe ? "Foe" : "Case";
    // The text for several targets takes the number of targets first and the damage second: at
    // most 2 targets for 3 damage fills in 2, then 3.
    std::string text =
        _maxTargets > 1
            ? Format(Ui("Play-Pick-Multiple-" + noun + "-For-Damage-Prompt"), _maxTargets, _damageAmount)
            : Format(Ui("Play-Pick-" + noun + "-For-Damage-Prompt"), _damageAmount);
    if (Table* table = Table::Instance())
        table->PromptForATargetWithString(
            DialogText::Rich(text),
            [this](const TargetState& target) {
                return Contains(_validTargets, target.CardId) ? TargetValidity::Guaranteed
                                                              : TargetValidity::Invalid;
            },
            _minTargets > 0 ? Table::CloseButtonType::None : Table::CloseButtonType::Done);
    // When no minimum is set the player may stop early, so the handlers are registered again with
    // Done added. With a minimum there is no button, and the play starts only when the pick
    // handler finds the selection full.
    if (_minTargets <= 0)
        RegisterUntilAnswered(
            [this](const Local::SelectTargetCard& intent) { OnSelectTargetCard(intent.CardId); },
            [this](const Local::CancelHandCard&) { OnCancelHandCard(); },
            [this](const Local::Done&) {
                // Done with nothing selected is ignored and the prompt stays open.
                if (!_selectedTargets.empty())
                    Finish();
            });
    SetBoard(true, true);
}

// Shows the prompt again after a change. Selected cards stay in _validTargets and remain
// clickable, so their highlight is what tells them apart.
void SelectActionCardTargets::Relight() {
    Table* table = Table::Instance();
    if (!table)
        return;
    table->PromptForATarget([this](const TargetState& target) {
        return Contains(_validTargets, target.CardId) ? TargetValidity::Guaranteed : TargetValidity::Invalid;
    });
    for (int id : _selectedTargets) {
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        if (Locate(id, row, slot))
            table->HighlightSpecificRelevantTarget(row, slot);
    }
}

void SelectActionCardTargets::OnSelectTargetCard(int cardId) {
    // Taking a card back is tested first and needs no fate.
    if (Contains(_selectedTargets, cardId)) {
        std::erase(_selectedTargets, cardId);
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        if (Table* table = Table::Instance(); table && Locate(cardId, row, slot))
            table->ClearRelevantCardHighlight(row, slot);
        Relight();
        return;
    }
    if (!_hasFate) {
        if (Table* table = Table::Instance())
            table->WarnInsufficientFate();
        return;
    }
    if (!Contains(_validTargets, cardId))
        return;
    _selectedTargets.push_back(cardId);
    // Finishes at the maximum or when no valid card is left: with a maximum of 3 but only 2 valid
    // targets, the second pick already plays the card. Without the second test a prompt with no
    // Done button could not be completed.
    if (static_cast<int>(_selectedTargets.size()) >= _maxTargets ||
        _selectedTargets.size() >= _validTargets.size())
        return Finish();
    Relight();
}

// Reached from a full selection or from Done, so the list can be shorter than the maximum but is
// never empty.
void SelectActionCardTargets::Finish() {
    CheckCaedmarTalent(_selectedTargets);
    BeforePlay();
    Play(std::make_shared<PlayHandCard>(_deckId, _cardId, _selectedTargets));
}

void SelectActionCardTargets::Cleanup() {
    if (Table* table = Table::Instance())
        table->EndPromptForATarget();
    SelectActionCardTarget::Cleanup();
}

// ---- SelectActionTargetAndAdjacent ----

SelectActionTargetAndAdjacent::SelectActionTargetAndAdjacent(const cue::SelectActionTargetAndAdjacent& cue)
    : SelectActionCardTarget(cue.PlayerIdx, cue.DeckId, cue.CardId, cue.IgnoreFateCost, cue.Slots),
      _damage(cue.Damage),
      _canSkipAdjacent(cue.AllowSkip),
      _targetType(cue.Type) {}

// Called from the base Start, this version adds the skip. It counts only once a first card is
// picked, as there would otherwise be no target to play on.
void SelectActionTargetAndAdjacent::Register() {
    RegisterUntilAnswered(
        [this](const Local::SelectTargetCard& intent) { OnSelectTargetCard(intent.CardId); },
        [this](const Local::CancelHandCard&) { OnCancelHandCard(); },
        [this](const Local::SkipOptional&) {
            if (_primaryTarget >= 0)
                Finish(-1);
        });
}

// Accepts only the slots directly beside the first card in the same row: for slot 3 these are 2
// and 4. It measures from the stored position, so the first card must be located beforehand.
bool SelectActionTargetAndAdjacent::ValidNeighbour(TargetRow row, int slot) const {
    if (row != _firstCardRow || std::abs(slot - _firstCardSlot) != 1)
        return false;
    const GameState& game = Game();
    const TargetState* state = game.GetTargetState(row, slot);
    if (!state || state->Inactive)
        return false;
    const TargetCard& target = game.CardOf(*state);
    if (!target.MatchesTargetType(_targetType))
        return false;
    // Cases and foes must be open to the effect's damage; other types must be open to being taken.
    if (target.MatchesTargetType(TargetType::CaseOrFoe))
        return game.CanTargetBeDamagedByEffect(*state, _deckId, state->Damage, _damage);
    return game.CanTargetBeTakenBy(*state, _deckId);
}

// Works in two stages, told apart by _primaryTarget: while it is negative a click chooses the main
// card, afterwards it chooses the neighbour or takes the main card back.
void SelectActionTargetAndAdjacent::OnSelectTargetCard(int cardId) {
    Table* table = Table::Instance();
    if (_primaryTarget < 0) {
        if (!AcceptPick(cardId))
            return;
        _primaryTarget = cardId;
        // Stored before the neighbours are tested, because ValidNeighbour compares with this
        // position.
        Locate(cardId, _firstCardRow, _firstCardSlot);
        int valid = 0, candidate = -1;
        // At the edge one side falls off the board: for slot 0 only slot 1 is tested. The
        // candidate is the last valid neighbour found, so it is used only when there is exactly
        // one.
        for (int slot : {_firstCardSlot - 1, _firstCardSlot + 1})
            if (slot >= 0 && slot < 6 && ValidNeighbour(_firstCardRow, slot)) {
                ++valid;
                candidate = Game().GetTargetState(_firstCardRow, slot)->CardId;
            }
        // A single neighbour that cannot be skipped leaves nothing to choose, so it is taken at
        // once. If it may be skipped, the player is still asked.
        if (valid == 1 && !_canSkipAdjacent)
            return Finish(candidate);
        if (valid == 0)
            return Finish(-1);
        std::string type = EnumName(_targetType);
        bool damaging = _targetType == TargetType::CaseOrFoe || _targetType == TargetType::Case ||
                        _targetType == TargetType::Foe;
        std::string text = damaging ? Format(Ui("Play-Pick-" + type + "-For-Damage-Prompt"), _damage)
                                    : Ui("Play-Pick-" + type + "-Prompt");
        if (table) {
            table->PromptForATargetWithString(
                DialogText::Rich(text),
                [this](const TargetState& target) {
                    TargetRow row = TargetRow::Upper;
                    int slot = -1;
                    return Locate(target.CardId, row, slot) && ValidNeighbour(row, slot)
                               ? TargetValidity::Guaranteed
                               : TargetValidity::Invalid;
                },
                _canSkipAdjacent ? Table::CloseButtonType::SkipOptional : Table::CloseButtonType::None);
            // The main card is not its own neighbour and would not be lit by the filter, so it is
            // highlighted separately.
            table->HighlightSpecificRelevantTarget(_firstCardRow, _firstCardSlot);
        }
        SetBoard(true, true);
        return;
    }
    // Clicking the main card again returns to the first stage: the neighbour prompt closes and the
    // hand card is focused anew.
    if (cardId == _primaryTarget) {
        if (table) {
            table->ClearRelevantCardHighlight(_firstCardRow, _firstCardSlot);
            table->EndPromptForATarget();
            table->ReFocusHandCard(_deckId, _cardId, _ignoreFate);
        }
        // The negative id is what reopens the first stage. The row can keep its old value, since
        // the next accepted pick stores a new position.
        _primaryTarget = -1;
        _firstCardSlot = 0;
        SetBoardPick(true);
        return;
    }
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    if (Locate(cardId, row, slot) && ValidNeighbour(row, slot))
        Finish(cardId);
}

// A secondary of -1 means no neighbour, and the damage is then sent as 0: with a damage of 2, a
// real neighbour sends 2 and -1 sends 0. The talent check skips the -1.
void SelectActionTargetAndAdjacent::Finish(int secondary) {
    CheckCaedmarTalent({_primaryTarget, secondary});
    BeforePlay();
    Play(std::make_shared<PlayHandCardOnTargetAndAdjacent>(_deckId, _cardId, _primaryTarget, secondary,
                                                           secondary >= 0 ? _damage : 0));
}

void SelectActionTargetAndAdjacent::Cleanup() {
    // The prompt and highlight exist only after a first pick; before that just the shared cleanup
    // is needed.
    if (_primaryTarget >= 0)
        if (Table* table = Table::Instance()) {
            table->EndPromptForATarget();
            table->ClearRelevantCardHighlight(_firstCardRow, _firstCardSlot);
        }
    SelectActionCardTarget::Cleanup();
}

// ---- SelectActionTargetInRange ----

void SelectActionTargetInRange::Start() {
    // Sends the answer and ends the node itself, unlike Play, which leaves the node open.
    auto send = [this](int target) {
        parts::Broadcast(std::make_shared<TargetSelected>(target));
        End();
    };
    auto valid = [this](const TargetState& target) {
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        // An empty list means no restriction, so range alone decides.
        bool eligible = _eligible.empty() || Contains(_eligible, target.CardId);
        // The range is a count of slots from 0: with a range of 3, slots 0, 1 and 2 are accepted.
        return Locate(target.CardId, row, slot) && slot < _maxRange && eligible ? TargetValidity::Guaranteed
                                                                                : TargetValidity::Invalid;
    };
    RegisterHandlers(
        [send, valid](const Local::SelectTargetCard& intent) {
            // The click is checked again with the prompt's own filter, since being lit and being
            // clickable are set separately. A card no longer on the board is ignored.
            const TargetState* target = Game().FindTargetState(intent.CardId);
            if (target && valid(*target) != TargetValidity::Invalid)
                send(intent.CardId);
        },
        [send](const Local::CancelBack&) { send(-1); });
    if (Table* table = Table::Instance())
        table->PromptForATargetWithKey("Play-Pick-Row-Swap", valid, Table::CloseButtonType::Cancel);
    SetBoard(true, true);
}

// The hand is left alone here, because this Start did not open it.
void SelectActionTargetInRange::Cleanup() {
    if (Table* table = Table::Instance())
        table->EndPromptForATarget();
    SetBoard(false, false);
}

} // namespace zelk
