/*
 * Fills the pass confirmation and the roll change dialog and turns their buttons into one answer
 * each. The pass dialog takes a snapshot of the local player's state when initialized, then either
 * broadcasts the pass, closes, or closes and asks the overlay manager for another dialog. The roll
 * dialog keeps the original roll untouched beside one locked die and its current value, and builds
 * the changed roll only on OK. In both, the button handlers go through `_answer`, so a second
 * press after the first accepted one does nothing.
 */
#include "ui/play/dialogs/pass_and_roll_dialogs.h"

#include "flow/messages.h"
#include "model/game_state.h"
#include "session/bridge.h"
#include "session/session.h"
#include "text/localization.h"
#include "ui/play/dialogs/dialog_support.h"
#include "ui/play/table/parts_util.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_view_factory.h"
#include "view/cards/feature_cards.h"

namespace zelk {

// ---- PassConfirmDialog ----

void PassConfirmDialog::Initialize() {
    Session* session = Session::Instance();
    GameState* game = DialogText::Game();
    if (!session || !game)
        return;
    // An early return above or just below leaves the fields as they were and emits no `Changed`.
    int p = session->CurrentLocalPlayerIdx, c = session->CurrentLocalCharacterIdx;
    if (p < 0 || p >= static_cast<int>(game->Players.size()))
        return;
    const Player& player = game->Players[static_cast<std::size_t>(p)];
    _passedCharacterId = game->GetCharacterId(p, c);
    _unusedStuntCharacterId = CharacterId::Undefined;
    // With two players one player runs several characters, so the first with an unused stunt is
    // offered: `StuntUsed` of true, false, false picks the second.
    if (game->NumberOfPlayers == 2) {
        for (const Character& character : player.Characters)
            if (!character.StuntUsed) {
                _unusedStuntCharacterId = character.Id;
                break;
            }
        _stuntNotUsed = _unusedStuntCharacterId != CharacterId::Undefined;
        // The hand is looked up through the player's character 0, whichever character is passing;
        // a null hand counts as 0 cards.
        auto* hand = game->GetHandForCharacterId(game->GetCharacterId(p, 0));
        _cardCount = hand ? static_cast<int>(hand->size()) : 0;
    } else {
        // Set even when this character's stunt is already used; `_stuntNotUsed` alone tells the
        // two cases apart.
        _unusedStuntCharacterId = _passedCharacterId;
        const Character* character = game->GetCharacterForId(_passedCharacterId, false);
        _stuntNotUsed = character && !character->StuntUsed;
        _cardCount = character ? static_cast<int>(character->Hand.size()) : 0;
    }
    _noPass = game->AvailableFate <= 0;
    _stuntPortrait = DialogText::SquarePortrait(_unusedStuntCharacterId);
    emit Changed();
}

void PassConfirmDialog::OnConfirm() {
    // `_noPass` is tested first, so a refused press does not use up the answer and the other
    // buttons still work.
    if (_noPass || !_answer.Take())
        return;
    Cleanup();
    parts::Broadcast(std::make_shared<Passed>(_passedCharacterId));
}

void PassConfirmDialog::OnCancel() {
    if (!_answer.Take())
        return;
    Cleanup();
}

void PassConfirmDialog::OnShowdown() {
    if (!_answer.Take())
        return;
    Cleanup();
    if (OverlayManager::Instance())
        OverlayManager::Instance()->ShowShowdownOverlay();
}

void PassConfirmDialog::OnViewUnusedStunt() {
    // As in `OnConfirm`, the test for a missing character comes before the answer is taken.
    if (_unusedStuntCharacterId == CharacterId::Undefined || !_answer.Take())
        return;
    Cleanup();
    if (OverlayManager::Instance())
        OverlayManager::Instance()->ShowCharacterDetailDialog(_unusedStuntCharacterId);
}

// ---- ModifyRollOverlay ----

ModifyRollOverlay::~ModifyRollOverlay() {
    // The overlay owns the card it was given and must hand it back to the factory.
    if (_cardView)
        CardViewFactory::FreeDetailCard(_cardView);
}

void ModifyRollOverlay::Initialize(CharacterId characterId, std::vector<int> originalRoll, int maxChange,
                                   const std::string& title, const std::string& text, Callback callback) {
    _maxChange = maxChange;
    _callback = std::move(callback);
    _title = DialogText::Rich(title);
    _message = DialogText::Rich(text);
    _portrait = DialogText::SquarePortrait(characterId);
    _originalRoll = std::move(originalRoll);
    _dieFaces.clear();
    // Only the first `MaxDice` dice get a face, but `_originalRoll` keeps them all, so the answer
    // has the full length.
    for (std::size_t i = 0; i < _originalRoll.size() && i < static_cast<std::size_t>(MaxDice); ++i)
        _dieFaces.append(QString::fromStdString(DiceChar::LookupRoll(_originalRoll[i])));
    _lockedDieIndex = -1;
    // -2 lies outside the die values -1, 0 and 1 and goes with a locked index of -1: no die is
    // changed.
    _currentLockedDieValue = -2;
    emit Changed();
}

void ModifyRollOverlay::Initialize(CharacterId characterId, CharacterId deckId, int actionId,
                                   std::vector<int> originalRoll, int maxChange, const std::string& title,
                                   const std::string& text, Callback callback) {
    Initialize(characterId, std::move(originalRoll), maxChange, title, text, std::move(callback));
    ShowCard(CardViewFactory::AllocateTableActionCard(deckId, actionId));
}

void ModifyRollOverlay::Initialize(CharacterId characterId, BookId bookId, int cardId,
                                   std::vector<int> originalRoll, int maxChange, const std::string& title,
                                   const std::string& text, Callback callback) {
    Initialize(characterId, std::move(originalRoll), maxChange, title, text, std::move(callback));
    ShowCard(CardViewFactory::AllocateTableTargetCard(bookId, cardId));
}

void ModifyRollOverlay::Initialize(CharacterId characterId, CharacterId stuntCharacterId,
                                   std::vector<int> originalRoll, int maxChange, const std::string& title,
                                   const std::string& text, Callback callback) {
    Initialize(characterId, std::move(originalRoll), maxChange, title, text, std::move(callback));
    ShowCard(CardViewFactory::AllocateTableStuntCard(stuntCharacterId));
}

void ModifyRollOverlay::ShowCard(CardView* card) {
    if (!card)
        return;
    // Stored before the card is placed, so the destructor frees it even when the area is missing
    // or refuses it; then it stays a hidden child.
    _cardView = card;
    if (!_cardArea || !_cardArea->AssignCard(card, 0)) {
        card->setParentItem(this);
        card->setVisible(false);
        return;
    }
    _cardArea->SetCanHover(true);
    _cardArea->SetCanZoom(true);
    _cardArea->RegisterAllCardEvents();
}

void ModifyRollOverlay::ToggleDiceRoll(int dieIndex) {
    // The bound is the number of faces, which never exceeds the roll's size, so the index is valid
    // for `_originalRoll` too.
    if (dieIndex < 0 || dieIndex >= static_cast<int>(_dieFaces.size()) || _answer.Taken())
        return;
    if (_lockedDieIndex == -1) {
        _lockedDieIndex = dieIndex;
        _currentLockedDieValue = _originalRoll[static_cast<std::size_t>(dieIndex)];
    } else if (_lockedDieIndex != dieIndex) {
        return; // one die at a time: the changed die must go back to its face first
    }
    int o = _originalRoll[static_cast<std::size_t>(dieIndex)];
    int& v = _currentLockedDieValue;
    if (o == 1 || o == -1) {
        if (v == 1 || _maxChange == 2)
            v = -v;
    } else if (_maxChange >= 2) {
        // Steps through the three values and wraps: an original 0 goes 0, 1, -1 and back to 0 on
        // the third press.
        v = v + 1 == 2 ? -1 : v + 1;
    } else if (v >= 0) {
        v = -1;
    }
    // Back at its original value the die is unlocked, which lets another die be chosen and makes
    // OK report no change.
    if (v == o) {
        _lockedDieIndex = -1;
        _currentLockedDieValue = -2;
        _dieFaces[dieIndex] = QString::fromStdString(DiceChar::LookupRoll(o));
    } else {
        _dieFaces[dieIndex] = QString::fromStdString(DiceChar::LookupRoll(v));
    }
    emit Changed();
}

void ModifyRollOverlay::OnOK() {
    if (!_answer.Take())
        return;
    // The callback runs before `Cleanup`, so a dialog it requests queues behind this one.
    if (_callback) {
        if (_lockedDieIndex >= 0) {
            std::vector<int> roll = _originalRoll;
            // Only the locked die differs in the copy: roll 0, 1, -1 with die 0 locked at 1
            // answers 1, 1, -1.
            roll[static_cast<std::size_t>(_lockedDieIndex)] = _currentLockedDieValue;
            _callback(roll);
        } else {
            _callback(std::nullopt);
        }
    }
    Cleanup();
}

void ModifyRollOverlay::OnCancel() {
    if (!_answer.Take())
        return;
    if (_callback)
        _callback(std::nullopt);
    Cleanup();
}

} // namespace zelk
