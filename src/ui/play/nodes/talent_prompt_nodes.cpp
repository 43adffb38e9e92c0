/*
 * Asks the player to pick cards or dice for character talents and hands the choice on as a
 * message. Each Start registers intent handlers and then puts the question to the table or an
 * overlay; a handler tests the pick against the node's own ids, lists or board row before it calls
 * Answer. The two-pick prompts are small state machines in which HasFirst tells whether a tap is
 * the first or the second pick. Declining sends the usual message type without cards or a roll.
 * Cleanup takes back what was set on the table.
 */
#include "ui/play/nodes/talent_prompt_nodes.h"

#include "app/app_manager.h"
#include "base/log.h"
#include "base/text_format.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "rules/util.h"
#include "text/localization.h"
#include "ui/play/dialogs/dialog_support.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/table/focus_layer.h"
#include "ui/play/table/table.h"
#include "ui/play/table/target_board.h"
#include "view/cards/card_faces.h"
#include "view/local_intents.h"

#include <algorithm>

namespace zelk {

using namespace prompt_util;

namespace {

// Null when there is no table or no target board. RecordFirst stores the result untested, and
// UnselectFirst makes the null test.
TargetCardView* ViewAt(TargetRow row, int slot) {
    Table* table = Table::Instance();
    return table && table->GetTargetBoard() ? table->GetTargetBoard()->GetCardView(row, slot) : nullptr;
}

// "<n> hits" for foes, "<n> clues" for every other type.
std::string AmountText(TargetType type, int amount) {
    // Without an app manager the pattern is the bare "{0}", so an amount of 2 reads "2".
    AppManager* app = AppManager::Instance();
    std::string pattern = app ? (type == TargetType::Foe ? app->HitsReportTemplate : app->CluesReportTemplate)
                              : std::string("{0}");
    return Format(pattern, amount);
}

// Builds the check for one target: Guaranteed when its id is in the list and passes the optional
// extra test, Invalid otherwise. Only the pointer to the list is captured, so the list must
// outlive the check; callers pass members of their node, not local vectors.
Table::TargetCheck ListCheck(const std::vector<int>* ids, const std::function<bool(int)>& also = {}) {
    return [ids, also](const TargetState& target) {
        bool ok = Contains(*ids, target.CardId) && (!also || also(target.CardId));
        return ok ? TargetValidity::Guaranteed : TargetValidity::Invalid;
    };
}

// Points at the roll stored in the game state, so the caller copies it if it wants to keep it.
// Hits and Clues share the damage roll. A type outside the switch gives null, which Start treats
// as nothing to copy.
const std::vector<int>* LockedRoll(const GameState& game, DiceRollType type) {
    switch (type) {
    case DiceRollType::Fate: return &game.LockedActionCardFateRoll;
    case DiceRollType::Hits:
    case DiceRollType::Clues: return &game.LockedActionCardDamageRoll;
    case DiceRollType::Range: return &game.LockedActionCardRangeRoll;
    case DiceRollType::Targets: return &game.LockedActionCardTargetRoll;
    default: return nullptr;
    }
}

} // namespace

// ---- TwoPickPrompt ----

bool TwoPickPrompt::RecordFirst(int cardId) {
    // Locate writes to locals, so a card it cannot find leaves the fields as they were and
    // HasFirst keeps its answer.
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    if (!Locate(cardId, row, slot))
        return false;
    _firstTargetCard = cardId;
    _row = row;
    _firstTargetSlot = slot;
    _firstCardView = ViewAt(row, slot);
    return true;
}

// Touches only the view. The recorded id and slot stay, so callers can still put _firstTargetCard
// into their answer afterwards. The QPointer turns null when the view is destroyed, and then there
// is nothing to do.
void TwoPickPrompt::UnselectFirst(bool unfocus) {
    if (!_firstCardView)
        return;
    if (unfocus)
        if (Table* table = Table::Instance(); table && table->FocusLayer())
            table->FocusLayer()->UnfocusElement(_firstCardView.data());
    _firstCardView->UnSelect();
}

// The highlight is cleared before the reset because the table needs the old row and slot to find
// it. The view pointer is dropped without unselecting the view, so a caller that wants it
// unselected must call UnselectFirst first.
void TwoPickPrompt::ForgetFirst() {
    if (HasFirst())
        if (Table* table = Table::Instance())
            table->ClearRelevantCardHighlight(_row, _firstTargetSlot);
    _firstTargetCard = -1;
    _firstTargetSlot = -1;
    _firstCardView = nullptr;
}

// ---- PromptOneDamageTalent ----

PromptOneDamageTalent::PromptOneDamageTalent(const cue::PromptOneDamageTalent& cue)
    : PromptNode(false),
      _characterId(cue.Character),
      _type(cue.Type),
      _upperCardId(cue.UpperCardId),
      _lowerCardId(cue.LowerCardId),
      _numHits(cue.NumHits) {}

void PromptOneDamageTalent::Start() {
    RegisterPromptHandlers([this](const Local::SelectTargetCard& intent) {
        // A tap on another card is ignored and the question stays open. The sign test keeps an
        // intent with id -1 from matching if one of the two stored ids is negative too.
        if (intent.CardId >= 0 && (intent.CardId == _upperCardId || intent.CardId == _lowerCardId))
            Answer(std::make_shared<OneDamageTalentPlayed>(_characterId, intent.CardId));
    });
    if (Table* table = Table::Instance())
        table->SelectTalentTarget(
            DialogText::Rich(Format(Ui("Special-Add-One-Damage-Prompt"), AmountText(_type, _numHits))),
            _upperCardId, _lowerCardId);
    SetBoard(true, true);
}

void PromptOneDamageTalent::Cleanup() {
    if (Table* table = Table::Instance())
        table->EndSelectTalentTargetPrompt();
    SetBoard(false, false);
}

// ---- PromptAddDamageTalent ----

PromptAddDamageTalent::PromptAddDamageTalent(const cue::PromptAddDamageTalent& cue)
    : PromptNode(false),
      _characterId(cue.Character),
      _type(cue.Type),
      _damage(cue.Damage),
      _eligible(cue.Eligible) {}

// Works like PromptOneDamageTalent and answers with the same message type, but chooses from a list
// of any length. With an empty list no pick can answer.
void PromptAddDamageTalent::Start() {
    RegisterPromptHandlers([this](const Local::SelectTargetCard& intent) {
        if (Contains(_eligible, intent.CardId))
            Answer(std::make_shared<OneDamageTalentPlayed>(_characterId, intent.CardId));
    });
    if (Table* table = Table::Instance())
        table->SelectTalentTargetFromList(
            DialogText::Rich(Format(Ui("Special-Add-One-Damage-Prompt"), AmountText(_type, _damage))),
            _eligible);
    SetBoard(true, true);
}

void PromptAddDamageTalent::Cleanup() {
    if (Table* table = Table::Instance())
        table->EndSelectTalentTargetPrompt();
    SetBoard(false, false);
}

// ---- PromptMoveDamageSelect ----

PromptMoveDamageSelect::PromptMoveDamageSelect(const cue::PromptMoveDamageSelect& cue)
    : _characterId(cue.Character),
      _fromType(cue.FromType),
      _fromDamage(cue.FromDamage),
      _toType(cue.ToType),
      _toDamage(cue.ToDamage),
      _sources(cue.Sources),
      _destinations(cue.Destinations) {}

void PromptMoveDamageSelect::Start() {
    RegisterPromptHandlers(
        [this](const Local::SelectTargetCard& intent) { OnPick(intent.CardId); },
        [this](const Local::SkipOptional&) {
            // Does nothing when no first card is recorded, so one skip handler serves both steps.
            // The answer then carries the character and no cards, even if a source was already
            // picked.
            UnselectFirst();
            Answer(std::make_shared<MoveDamagePlayed>(_characterId));
        },
        [this](const Local::CancelBack&) {
            ForgetFirst();
            FirstPick();
        },
        // The selected first card tapped: back to the first step, with its instruction and button.
        [this](const Local::CancelTargetCard&) {
            // Without a recorded first card the prompt already stands at step one, so it is not
            // put up again.
            if (!HasFirst())
                return;
            // Must come before ForgetFirst, which nulls the view pointer that UnselectFirst works
            // through.
            UnselectFirst();
            ForgetFirst();
            FirstPick();
        });
    FirstPick();
}

// Puts up step one, both from Start and on the way back from step two. The first pick must be
// forgotten by then, because OnPick would otherwise take the next tap for a destination.
void PromptMoveDamageSelect::FirstPick() {
    // The source loses damage: the number shows negative.
    std::string text = Format(Ui("Play-Pick-" + FoeOrCase(_fromType) + "-For-Damage-Prompt"), -_fromDamage);
    PromptWithText(text, ListCheck(&_sources), static_cast<int>(Table::CloseButtonType::SkipOptional));
    SetBoard(true, true);
}

// Handles both steps. With sources {3, 5} and destinations {5, 7}, tapping 3 records it and asks
// for a destination; tapping 5 next answers with a move from 3 to 5, while tapping 3 again goes
// back to step one.
void PromptMoveDamageSelect::OnPick(int cardId) {
    Table* table = Table::Instance();
    if (!HasFirst()) {
        // RecordFirst stands last so that nothing is recorded for a card outside the sources. A
        // listed card that is not on the board is refused as well.
        if (!Contains(_sources, cardId) || !RecordFirst(cardId))
            return;
        std::string text = Format(Ui("Play-Pick-" + FoeOrCase(_toType) + "-For-Move-Damage-Prompt"),
                                  _toDamage, BookCardTitle(cardId));
        // The lambda reads _firstTargetCard when the check runs, and bars the source itself, which
        // may also stand among the destinations.
        PromptWithText(text, ListCheck(&_destinations, [this](int id) { return id != _firstTargetCard; }),
                       static_cast<int>(Table::CloseButtonType::None));
        if (table)
            table->HighlightSpecificRelevantTarget(_row, _firstTargetSlot);
        return;
    }
    // Tested before the destination list, so a card that is in both lists is deselected here and
    // never answered as a move onto itself.
    if (cardId == _firstTargetCard) {
        UnselectFirst(true);
        ForgetFirst();
        FirstPick();
        return;
    }
    if (!Contains(_destinations, cardId))
        return;
    UnselectFirst();
    // The first pick stays recorded after this answer, which is why Cleanup still has a highlight
    // to clear.
    Answer(std::make_shared<MoveDamagePlayed>(_characterId, _firstTargetCard, cardId));
}

void PromptMoveDamageSelect::Cleanup() {
    if (Table* table = Table::Instance()) {
        table->EndPromptForATarget();
        if (HasFirst())
            table->ClearRelevantCardHighlight(_row, _firstTargetSlot);
    }
    SetBoard(false, false);
}

// ---- PromptMoveAllDamageSelect ----

PromptMoveAllDamageSelect::PromptMoveAllDamageSelect(const cue::PromptMoveAllDamageSelect& cue)
    : _characterId(cue.Character), _sources(cue.Sources), _destinations(cue.Destinations) {}

// Both cancel intents give the move up. The way back to step one is to tap the first card again,
// which OnPick handles.
void PromptMoveAllDamageSelect::Start() {
    RegisterPromptHandlers([this](const Local::SelectTargetCard& intent) { OnPick(intent.CardId); },
                           [this](const Local::CancelBack&) { GiveUp(); },
                           [this](const Local::CancelTargetCard&) { GiveUp(); });
    FirstPick();
}

void PromptMoveAllDamageSelect::FirstPick() {
    // The wording covers cases and foes alike, since the type is known only after the first pick.
    PromptWithKey("Play-Pick-CaseOrFoe-Target-Prompt", ListCheck(&_sources),
                  static_cast<int>(Table::CloseButtonType::Cancel));
    SetBoard(true, true);
}

void PromptMoveAllDamageSelect::OnPick(int cardId) {
    Table* table = Table::Instance();
    const GameState& game = Game();
    if (!HasFirst()) {
        // The state is looked up before anything is recorded, because the type and damage below
        // are read from it. A card without a state is ignored.
        const TargetState* state = game.FindTargetState(cardId);
        if (!state || !Contains(_sources, cardId) || !RecordFirst(cardId))
            return;
        _firstCardType = game.CardOf(*state).Type;
        // The amount is the damage on the card at the moment of the pick, so the second prompt
        // names all of it.
        _damage = state->Damage;
        std::string titleEntry = game.BookDeck().StringKey + "-Card-" + std::to_string(cardId) + "-Title";
        Log::Info("Card title key: {0}", titleEntry);
        std::string text = Format(Ui("Play-Pick-" + FoeOrCase(_firstCardType) + "-For-Move-Damage-Prompt"),
                                  _damage, BookCardTitle(cardId));
        // _destinations runs parallel to _sources. With sources {4, 9} and destinations {{9}, {4,
        // 6}}, picking 9 gives index 1 and so the list {4, 6}.
        auto source = std::find(_sources.begin(), _sources.end(), cardId);
        auto index = static_cast<std::size_t>(source - _sources.begin());
        // A source without an entry gets an empty list, which leaves no valid second card. The
        // list is kept in a member because ListCheck holds a pointer to it after this method
        // returns.
        _firstDestinations = index < _destinations.size() ? _destinations[index] : std::vector<int>();
        PromptWithText(text, ListCheck(&_firstDestinations),
                       static_cast<int>(Table::CloseButtonType::Cancel));
        if (table)
            table->HighlightSpecificRelevantTarget(_row, _firstTargetSlot);
        return;
    }
    // Back to step one. The stored type returns to Any, and the destination list is replaced at
    // the next first pick.
    if (cardId == _firstTargetCard) {
        ForgetFirst();
        _firstCardType = TargetType::Any;
        FirstPick();
        return;
    }
    if (!Contains(_firstDestinations, cardId))
        return;
    UnselectFirst();
    Answer(std::make_shared<MoveDamagePlayed>(_characterId, _firstTargetCard, cardId));
}

// Ends the move from either step with an answer that names the character and no cards. The view is
// unselected before ForgetFirst drops the pointer to it.
void PromptMoveAllDamageSelect::GiveUp() {
    // "Dialog-Cancel" at either step gives the whole move up.
    UnselectFirst();
    ForgetFirst();
    if (Table* table = Table::Instance())
        table->EndPromptForATarget();
    Answer(std::make_shared<MoveDamagePlayed>(_characterId));
}

void PromptMoveAllDamageSelect::Cleanup() {
    if (Table* table = Table::Instance()) {
        table->EndPromptForATarget();
        if (HasFirst())
            table->ClearRelevantCardHighlight(_row, _firstTargetSlot);
    }
    SetBoard(false, false);
}

// ---- PromptWizardPISelect ----

void PromptWizardPISelect::Start() {
    RegisterPromptHandlers([this](const Local::SelectTargetCard& intent) { OnPick(intent.CardId); },
                           [this](const Local::CancelTargetCard&) {
                               if (!HasFirst())
                                   return;
                               UnselectFirst();
                               // The fields are reset by hand because ForgetFirst would clear a
                               // relevant-card highlight. This prompt marks its card with
                               // SelectTobrinTalentSwapCard, and the matching deselect call below
                               // takes that mark off.
                               _firstTargetCard = -1;
                               _firstTargetSlot = -1;
                               _firstCardView = nullptr;
                               if (Table* table = Table::Instance())
                                   table->DeselectTobrinTalentSwapCard();
                           },
                           [this](const Local::SkipOptional&) {
                               UnselectFirst();
                               Answer(std::make_shared<WizardPiPlayed>());
                           });
    if (Table* table = Table::Instance())
        table->ShowTobrinTalentTargets();
    SetBoard(true, true);
}

// The first tap is recorded if the card is on the board, and the second must lie in the same row.
// No list of allowed cards is consulted.
void PromptWizardPISelect::OnPick(int cardId) {
    if (!HasFirst()) {
        if (RecordFirst(cardId))
            if (Table* table = Table::Instance())
                table->SelectTobrinTalentSwapCard(_row, _firstTargetSlot);
        return;
    }
    // A repeated tap on the first card is neither an answer nor a deselection; the
    // CancelTargetCard handler does the deselecting.
    if (cardId == _firstTargetCard)
        return;
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    // The swap stays within the first card's row; a card of the other row is no answer.
    if (!Locate(cardId, row, slot) || row != _row)
        return;
    UnselectFirst();
    // The answer names places, not card ids: upper row slot 0 and then slot 2 gives (Upper, 0, 2).
    Answer(std::make_shared<WizardPiPlayed>(_row, _firstTargetSlot, slot));
}

void PromptWizardPISelect::Cleanup() {
    if (Table* table = Table::Instance())
        table->EndTobrinTalentPrompt();
    SetBoard(false, false);
}

// ---- PromptTalentReroll ----

PromptTalentReroll::PromptTalentReroll(const cue::PromptTalentReroll& cue) : PromptNode(true), _cue(cue) {
    // Finds the locked action card only when the cue names neither a target card nor a stunt
    // character. The index is checked against the deck, so _actionCard stays null for an unknown
    // deck or a bad index. The other methods use that pointer to tell the action-card form from
    // the rest.
    if (cue.CardId < 0 && cue.StuntCharacter == CharacterId::Undefined)
        if (const CharacterDeck* deck = StaticData::Get().FindDeck(cue.DeckId);
            deck && cue.LockedCardId >= 0 && cue.LockedCardId < static_cast<int>(deck->Cards.size()))
            _actionCard = &deck->Cards[static_cast<std::size_t>(cue.LockedCardId)];
}

// One class serves two talents, so the state name depends on the cue.
std::string PromptTalentReroll::StateName() const {
    return IsLady() ? "PromptTalentPowerOfTheLady" : "PromptTalentApprenticeWizard";
}

// Caps the change so that the card stays payable. Only fate rolls are limited; others may change
// by 2. With FPs 3 and a roll sum of 1 the cost is 4: available fate of 4 or less allows 0,
// exactly 5 allows 1, and 6 or more allows 2.
int PromptTalentReroll::ApprenticeMaxChange(const GameState& game, const ActionCard& card,
                                            DiceRollType type) {
    if (type != DiceRollType::Fate)
        return 2;
    int cost = card.FPs + game.LockedActionCardFateRollSum;
    int available = game.AvailableFate;
    if (cost >= available) {
        Log::Info("Locked roll {0} available fate {1} limiting change to 0", cost, available);
        return 0;
    }
    if (cost + 1 == available) {
        Log::Info("Locked roll {0} available fate {1} limiting change to 1", cost, available);
        return 1;
    }
    return 2;
}

// For a fate roll on an action card the limit is the fate left after its cost, never below 0,
// since turning -1 into 0 raises the sum by one. Available 5, FPs 3 and sum 1 leave room for one
// face. In other cases the limit is a flat 8.
int PromptTalentReroll::LadyLimit(const GameState& game, const ActionCard* card, DiceRollType type) {
    if (card && type == DiceRollType::Fate)
        return std::max(0, game.AvailableFate - card->FPs - game.LockedActionCardFateRollSum);
    return 8;
}

// Settles the roll before either talent starts, since both work from _roll. A roll in the cue
// wins; the game state is consulted only for an action card whose cue brought none.
void PromptTalentReroll::Start() {
    RegisterPromptHandlers([this](const Local::SkipOptional&) { Decline(_actionCard != nullptr); });
    _roll = _cue.OriginalRoll;
    if (_actionCard) {
        if (Table* table = Table::Instance(); table && table->HandView()) {
            table->HandView()->SetCanZoom(true);
            table->HandView()->SetCanHover(true);
        }
        // The roll as locked, when the rules did not hand one over.
        if (_roll.empty())
            if (const std::vector<int>* locked = LockedRoll(Game(), _cue.RollType))
                _roll = *locked;
    }
    if (IsLady())
        StartLady();
    else
        StartApprentice();
}

void PromptTalentReroll::StartApprentice() {
    Log::Info("Start PromptTalentApprenticeWizard");
    OverlayManager* overlays = OverlayManager::Instance();
    std::string title = DeckName(CharacterId::LunessaDunmoral);
    std::string text = Ui("Play-Pick-Die-To-Modify");
    if (_roll.empty()) {
        // Nothing to change: the talent is declined at once, so the play goes on.
        if (_actionCard)
            Log::Info("Roll count for type {0} is 0", ToInt(_cue.RollType));
        else
            Log::Info("Roll count for target {0} is 0", _cue.CardId);
        // The fire button is disabled only in the action-card form.
        return Decline(_actionCard != nullptr);
    }
    if (!overlays) {
        Log::Error("PromptTalentApprenticeWizard: no overlay manager to ask with");
        return Decline(false);
    }
    bool actionForm = _actionCard != nullptr;
    // A missing or empty roll from the overlay counts as declining. The roll is moved into Fire,
    // so nothing may read it afterwards.
    auto callback = Callback(std::function<void(std::optional<std::vector<int>>)>(
        [this, actionForm](std::optional<std::vector<int>> roll) {
            if (roll && !roll->empty())
                return Fire(std::move(*roll));
            Decline(actionForm);
        }));
    if (_actionCard) {
        Log::Info("Using Apprentice Wizard on action card {0}", _cue.LockedCardId);
        // Only this form asks for a fate-dependent limit; the stunt and target-card forms below
        // pass a fixed 2.
        overlays->ShowModifyRollOverlay(CharacterId::LunessaDunmoral, _cue.DeckId, _cue.LockedCardId, _roll,
                                        ApprenticeMaxChange(Game(), *_actionCard, _cue.RollType), title, text,
                                        callback);
    } else if (_cue.StuntCharacter != CharacterId::Undefined) {
        overlays->ShowModifyRollOverlay(CharacterId::LunessaDunmoral, _cue.StuntCharacter, _roll, 2, title,
                                        text, callback);
    } else {
        Log::Info("Using Apprentice Wizard on target card {0}", _cue.CardId);
        overlays->ShowModifyRollOverlay(CharacterId::LunessaDunmoral, Game().BookId, _cue.CardId, _roll, 2,
                                        title, text, callback);
    }
    SetBoard(false, true);
}

// Works out the blanked roll first and asks only if it would help: {1, -1, 0, -1} becomes {1, 0,
// 0, 0} with two minus faces, so LadyLimit must be at least 2.
void PromptTalentReroll::StartLady() {
    std::vector<int> newRoll = _roll;
    int minus = 0;
    for (int& face : newRoll)
        if (face == -1) {
            face = 0;
            ++minus;
        }
    OverlayManager* overlays = OverlayManager::Instance();
    // A dialog that cannot help is never shown: no minus face, or too little fate to blank them.
    if (minus == 0 || LadyLimit(Game(), _actionCard, _cue.RollType) < minus || !overlays)
        return Decline(false);
    SetBoard(false, true);
    std::string body = Format(Ui("Play-Power-Of-The-Lady-Prompt"), Util::ConvertRollToString(_roll),
                              Util::ConvertRollToString(newRoll));
    // The index follows the order of the options, so 1 is yes and any other value declines.
    // newRoll is captured by copy because the answer may come after this method has returned.
    overlays->ShowSelectOptionDialog(CharacterId::WinterLadyLunessa, DeckName(CharacterId::WinterLadyLunessa),
                                     body, {Ui("Dialog-No"), Ui("Dialog-Yes")},
                                     Callback(std::function<void(int)>([this, newRoll](int index) {
                                         if (index == 1)
                                             return Fire(newRoll);
                                         Decline(false);
                                     })));
}

void PromptTalentReroll::Fire(std::vector<int> roll) {
    // The table keeps one fire-talent button for both re-roll characters.
    if (Table* table = Table::Instance())
        table->DisableFireTalent(CharacterId::LunessaDunmoral);
    // Both talents send this message type; the roll type tells which of the locked rolls the new
    // faces belong to.
    auto move = std::make_shared<LunessaTalentFired>();
    move->RollType = _cue.RollType;
    move->Roll = std::move(roll);
    Answer(move);
}

// Answers with a default message, without setting a roll type or faces, which is how declining
// differs from Fire.
void PromptTalentReroll::Decline(bool disableButton) {
    if (disableButton)
        if (Table* table = Table::Instance())
            table->DisableFireTalent(CharacterId::LunessaDunmoral);
    Answer(std::make_shared<LunessaTalentFired>());
}

// Switches hand zoom and hover off for every form, although Start switches them on only for an
// action card.
void PromptTalentReroll::Cleanup() {
    if (Table* table = Table::Instance(); table && table->HandView()) {
        table->HandView()->SetCanZoom(false);
        table->HandView()->SetCanHover(false);
    }
    SetBoard(false, false);
}

} // namespace zelk
