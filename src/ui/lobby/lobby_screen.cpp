/*
 * Drives a lobby screen from the session's game record and a few local fields: seat, edited slot,
 * readiness, open dialog and the handed-over flag. A character button opens the picker, whose
 * result is written into the record, offered to the derived screen through SubmitCharacter and
 * rolled back when that refuses it. Rows rebuilds the scene's view from the record and ViewOfSeat
 * on each read, so changes to either must be followed by Changed. The picker's filters and its
 * result all work on the slot chosen last.
 */
#include "ui/lobby/lobby_screen.h"

#include "app/app_manager.h"
#include "app/asset_bundle_wrangler.h"
#include "base/log.h"
#include "base/record.h"
#include "model/game_state.h"
#include "platform/game_clock.h"
#include "rules/util.h"
#include "session/session.h"
#include "text/game_log.h"
#include "ui/screens/setup/character_deck_picker.h"
#include "ui/screens/setup/menu_text.h"

#include <QtCore/QVariantMap>

#include <algorithm>
#include <utility>

namespace zelk {

LobbyScreen::LobbyScreen(QObject* parent)
    : QObject(parent), _characterPicker(new CharacterDeckPicker(this)) {}

// Gives back what componentComplete acquired. The token and the two flags keep their initial
// values when the scene was never completed, so nothing is released that was not requested.
LobbyScreen::~LobbyScreen() {
    disconnect(_tick);
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
    if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance()) {
        if (_holdsBookBacks)
            wrangler->UnloadBookBacks();
        if (_holdsCharacterBacks)
            wrangler->UnloadCharacterBacks();
    }
}

void LobbyScreen::componentComplete() {
    if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance()) {
        // Set when the loads are requested, not when they finish, so that a screen destroyed in
        // between still makes the matching unload calls.
        _holdsBookBacks = _holdsCharacterBacks = true;
        wrangler->LoadCharacterBacks(
            [this](const CharacterBackAssets&) { Q_EMIT _characterPicker->Changed(); }, this);
        wrangler->LoadBookBacks([this](const BookBackAssets&) { Q_EMIT Changed(); }, this);
    }
    if (AppManager* app = AppManager::Instance())
        _backToken = app->AddBackButtonHandler([this] { BackButtonHandler(); });
    _tick = connect(&GameClock::Instance(), &GameClock::Ticked, this, [this] { OnTick(); });
    // Start is virtual and could not reach a derived override from the constructor. It runs after
    // the back key and tick are connected, and the signal after it publishes whatever it set.
    Start();
    Q_EMIT Changed();
}

void LobbyScreen::OnTick() {
    Frame();
}

QString LobbyScreen::Ui(const std::string& key) {
    return MenuLookup::Ui(key);
}

// Null without a session. The record is looked up on every use instead of being kept, so callers
// must check it each time.
GameState* LobbyScreen::Game() const {
    Session* session = Session::Instance();
    return session ? &session->GameState() : nullptr;
}

int LobbyScreen::SlotsPerSeat() const {
    GameState* game = Game();
    return game ? lobby::SlotCount(*game) : 1;
}

void LobbyScreen::SetInLobby(bool inLobby) {
    if (_inLobby == inLobby)
        return;
    _inLobby = inLobby;
    Q_EMIT Changed();
}

// One way: nothing in this class clears the flag again. The picker is disconnected before it is
// hidden, so it can no longer deliver a choice.
void LobbyScreen::SetHandedOver() {
    _handedOver = true;
    disconnect(_pickerDone);
    _characterPicker->Hide();
    Q_EMIT Changed();
}

void LobbyScreen::SetLocalSeat(int seat) {
    _localSeat = seat;
    Q_EMIT Changed();
}

void LobbyScreen::SetLocalReady(bool ready) {
    _localReady = ready;
    Q_EMIT Changed();
}

void LobbyScreen::ShowDialog(Dialog dialog, QString title, QString text) {
    _dialog = dialog;
    _dialogTitle = std::move(title);
    _dialogText = std::move(text);
    Q_EMIT DialogChanged();
}

void LobbyScreen::ShowConnecting(QString host) {
    // Stored first because connectingHost is announced by the DialogChanged that ShowDialog emits.
    _connectingHost = std::move(host);
    ShowDialog(Dialog::Connecting, Ui("Lobby-Connecting-Title"), Ui("Lobby-Connecting-Body"));
}

void LobbyScreen::HideDialog() {
    if (_dialog == Dialog::None)
        return;
    _dialog = Dialog::None;
    Q_EMIT DialogChanged();
}

void LobbyScreen::ResetSlots() {
    GameState* game = Game();
    if (!game)
        return;
    // Goes through every player and character the record holds, including those beyond the counted
    // seats and slots.
    for (Player& player : game->Players)
        for (Character& character : player.Characters) {
            character.Id = CharacterId::Undefined;
            character.SelectedVariants.clear();
        }
    Q_EMIT Changed();
}

// ---- the host's start ----

bool LobbyScreen::StartEnabled() const {
    GameState* game = Game();
    // The count must match exactly: with four players, three present seats keep the button off.
    if (!_inLobby || _handedOver || !game || PresentPlayers() != game->NumberOfPlayers)
        return false;
    for (int seat = 0; seat < game->NumberOfPlayers; ++seat)
        if (!SeatReady(seat))
            return false;
    return true;
}

// The checks run in order: number of players, protagonist, readiness. The protagonist notice can
// therefore appear while some seats are still not ready.
bool LobbyScreen::CheckStart() {
    GameState* game = Game();
    if (!_inLobby || _handedOver || !game)
        return false;
    if (PresentPlayers() != game->NumberOfPlayers) {
        GameLog::NetworkLog("Cannot start: not enough players({0} / {1})", PresentPlayers(),
                            game->NumberOfPlayers);
        return false;
    }
    if (!game->TobrinOrRandomSelected()) {
        ShowDialog(Dialog::Tobrin, Ui("Hotseat-Tobrin-Title"), Ui("Hotseat-Tobrin-Body"));
        GameLog::NetworkLog("Cannot start: No Tobrin or random selected");
        return false;
    }
    // Presence and lobby state were checked above, so what is left to fail here is a seat's
    // readiness. The log names seats from zero, while the fallback names in the rows count from
    // one.
    if (!StartEnabled()) {
        GameLog::NetworkLog("Cannot start: Not all player are ready");
        for (int seat = 0; seat < game->NumberOfPlayers; ++seat)
            if (!SeatReady(seat))
                GameLog::NetworkLog("Player {0} is not ready.", seat);
        return false;
    }
    return true;
}

// ---- the local player ----

void LobbyScreen::OnCharacterButton(int playerIndex, int slotIndex) {
    // Only the local seat's slots open the picker. An unassigned seat of -1 would match a
    // playerIndex of -1, so the ValidSlot check is also what keeps it from being used as an index.
    GameState* game = Game();
    if (_handedOver || !game || playerIndex != _localSeat ||
        !LobbyRules::ValidSlot(*game, playerIndex, slotIndex))
        return;
    // Must be set before the picker is shown, because both filters and OnCharacterSelected read
    // it.
    _currentSlot = slotIndex;
    _characterPicker->SetCurrentSelection(game->Players[static_cast<std::size_t>(playerIndex)]
                                              .Characters[static_cast<std::size_t>(slotIndex)]
                                              .Id);
    // Without this, a picker opened twice would run OnCharacterSelected twice for one choice.
    disconnect(_pickerDone);
    _pickerDone = connect(_characterPicker, &CharacterDeckPicker::Done, this,
                          [this](int id, const QList<int>& variants) {
                              OnCharacterSelected(static_cast<CharacterId>(id),
                                                  std::vector<int>(variants.begin(), variants.end()));
                          });
    _characterPicker->Show([this](CharacterId id) { return IsCharacterAvailable(id); },
                           [this](CharacterId id, int v) { return IsVariantEnabled(id, v); });
}

bool LobbyScreen::IsCharacterAvailable(CharacterId characterId) const {
    GameState* game = Game();
    // The edited slot itself is left out of the comparison, so its present character stays on
    // offer.
    return !game || lobby::IsCharacterFreeForPicker(*game, characterId, _localSeat, _currentSlot);
}

bool LobbyScreen::IsVariantEnabled(CharacterId characterId, int variantIdx) const {
    GameState* game = Game();
    if (!game || !LobbyRules::ValidSlot(*game, _localSeat, _currentSlot))
        return false;
    const Character& slot = game->Players[static_cast<std::size_t>(_localSeat)]
                                .Characters[static_cast<std::size_t>(_currentSlot)];
    // True just for variants the slot already holds: with variants 0 and 2 stored, 2 gives true
    // and 1 gives false, and for a different character all give false.
    return slot.Id == characterId && std::find(slot.SelectedVariants.begin(), slot.SelectedVariants.end(),
                                               variantIdx) != slot.SelectedVariants.end();
}

void LobbyScreen::OnCharacterSelected(CharacterId characterId, const std::vector<int>& variants) {
    disconnect(_pickerDone);
    _characterPicker->Hide();
    GameState* game = Game();
    // Checked again because the record or the local seat may have changed while the picker was
    // open.
    if (_handedOver || !game || !LobbyRules::ValidSlot(*game, _localSeat, _currentSlot))
        return;
    Character& slot = game->Players[static_cast<std::size_t>(_localSeat)]
                          .Characters[static_cast<std::size_t>(_currentSlot)];
    // The picker's random entry is the undecided slot.
    if (ToInt(characterId) < 0)
        characterId = CharacterId::Undefined;
    Log::Info("Player {0} slot {1} selecting {2} to replace {3}", _localSeat, _currentSlot,
              ToInt(characterId), ToInt(slot.Id));
    // The second condition lets a player pick the present character again, for example to change
    // its variants, even when a related form in another slot makes the pickers' rule refuse it.
    if (!IsCharacterAvailable(characterId) && characterId != slot.Id)
        return;
    // Variants that do not fit the deck are replaced by an empty list; the character choice itself
    // still goes ahead.
    std::vector<int> chosen = ToInt(characterId) >= 0 && LobbyRules::ValidVariants(characterId, variants)
                                  ? variants
                                  : std::vector<int>{};
    // A copy, not a reference, since the next lines overwrite the slot.
    Character previous = slot;
    slot.Id = characterId;
    slot.SelectedVariants = chosen;
    // A changed character is a new offer: the player confirms readiness again.
    if (_localReady)
        OnToggleReady(false);
    // Readiness has been withdrawn by now and stays withdrawn if the choice is refused; only the
    // slot is rolled back.
    if (!SubmitCharacter(_currentSlot, characterId, chosen)) {
        // Looked up anew because the earlier reference would dangle if the submit had replaced the
        // players or their characters.
        Character& restored = game->Players[static_cast<std::size_t>(_localSeat)]
                                  .Characters[static_cast<std::size_t>(_currentSlot)];
        restored.Id = previous.Id;
        restored.SelectedVariants = previous.SelectedVariants;
    }
    Q_EMIT Changed();
}

void LobbyScreen::OnToggleReady(bool isReady) {
    if (_handedOver || _localSeat < 0 || !_inLobby)
        return;
    if (_localReady == isReady)
        return;
    // Updated before the submit, so an override that reads LocalReady sees the new value.
    _localReady = isReady;
    SubmitReady(isReady);
    Q_EMIT Changed();
}

// ---- leaving and dialogs ----

void LobbyScreen::OnBackButton() {
    if (_handedOver)
        return;
    Back();
}

void LobbyScreen::OnConfirmDialog() {
    if (_handedOver || _dialog == Dialog::None)
        return;
    // Remembered because HideDialog resets the field. Closing comes before the handler, so a
    // dialog that DialogConfirmed opens is not closed again.
    Dialog closed = _dialog;
    HideDialog();
    DialogConfirmed(closed);
}

// One press undoes one layer: the picker, then the dialog, then the screen itself. Closing the
// picker this way leaves the slot unchanged.
void LobbyScreen::BackButtonHandler() {
    if (_handedOver)
        return;
    if (_characterPicker->Active()) {
        disconnect(_pickerDone);
        _characterPicker->Hide();
        return;
    }
    if (_dialog != Dialog::None) {
        OnConfirmDialog();
        return;
    }
    OnBackButton();
}

// ---- what the scene shows ----

QVariantList LobbyScreen::Rows() const {
    QVariantList rows;
    GameState* game = Game();
    if (!game)
        return rows;
    // The smallest of the three limits keeps every index inside the record: a game for four with
    // five stored players gives four rows.
    int seats = std::min({game->NumberOfPlayers, static_cast<int>(game->Players.size()), lobby::MaxSeats});
    for (int seat = 0; seat < seats; ++seat) {
        SeatView view = ViewOfSeat(seat);
        QVariantMap row;
        row["seat"] = seat;
        row["local"] = seat == _localSeat;
        row["taken"] = view.Taken;
        row["ready"] = view.Ready;
        if (view.Taken)
            row["name"] = view.Name.empty() ? MenuLookup::Ui("Staging-Network-Player-Number")
                                                  .replace("{0}", QString::number(seat + 1))
                                            : QString::fromStdString(Util::PlainName(view.Name));
        else
            row["name"] = MenuLookup::Ui("Staging-Network-Waiting-For-Player");
        QVariantList slotList;
        const auto& characters = game->Players[static_cast<std::size_t>(seat)].Characters;
        // A record may hold fewer characters than the game calls for; a two-player seat with one
        // stored character shows one slot.
        int count = std::min(lobby::SlotCount(*game), static_cast<int>(characters.size()));
        for (int s = 0; s < count; ++s) {
            const Character& slot = characters[static_cast<std::size_t>(s)];
            // Only what the tables know is looked up; anything else shows as undecided.
            CharacterId id = LobbyRules::ValidCharacter(slot.Id) ? slot.Id : CharacterId::Undefined;
            QVariantMap entry;
            entry["slot"] = s;
            entry["id"] = ToInt(id);
            entry["name"] = MenuLookup::CharacterName(id);
            // Stays empty unless the whole list is valid, so a single foreign entry hides all the
            // slot's variants.
            std::vector<int> variants;
            if (ToInt(id) >= 0 && LobbyRules::ValidVariants(id, slot.SelectedVariants))
                variants = slot.SelectedVariants;
            entry["portrait"] = MenuLookup::SquarePortrait(id, variants);
            entry["variantLine"] = MenuLookup::VariantLine(id, variants);
            slotList << entry;
        }
        row["slots"] = slotList;
        rows << row;
    }
    return rows;
}

QString LobbyScreen::DifficultyText() const {
    GameState* game = Game();
    // The key is built from the enum value's name, so a new or renamed value needs a UI text under
    // the matching key.
    return game ? MenuLookup::Ui("Difficulty-" + EnumName(game->Difficulty)) : QString();
}

QString LobbyScreen::TableTalkText() const {
    GameState* game = Game();
    return game ? MenuLookup::Ui("TableTalkMode-" + EnumName(game->TableTalkMode)) : QString();
}

QString LobbyScreen::BookTitle() const {
    GameState* game = Game();
    return game ? MenuLookup::BookTitle(game->BookId, false) : QString();
}

QUrl LobbyScreen::BookArt() const {
    GameState* game = Game();
    return game ? MenuLookup::BookBack(game->BookId) : QUrl();
}

} // namespace zelk
