/*
 * Lets seats be filled by writing the picker's answers straight into the GameState of the running
 * session; the screen keeps no copy of them. A slot click stores the seat and slot, opens the
 * shared picker with two filters that read those fields, and the picker's Done signal brings the
 * choice back to be written there. Changed then makes QML read the getters again. Each method
 * fetches the game anew through Game(), so without a session the getters fall back to defaults and
 * the actions on the record do nothing. Leaving forward starts the hotseat host before the fade to
 * the play screen.
 */
#include "hotseat_screen.h"

#include <QtCore/QVariantMap>

#include <algorithm>

#include "app/app_manager.h"
#include "app/asset_bundle_wrangler.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "base/record.h"
#include "character_deck_picker.h"
#include "menu_text.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "session/session.h"

namespace zelk {

HotseatScreen::HotseatScreen(QObject* parent)
    : QObject(parent), _characterPicker(new CharacterDeckPicker(this)) {}

HotseatScreen::~HotseatScreen() {
    // The handler captures this, so it has to be removed before the object goes. A token of 0
    // means that none was registered.
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
    if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance()) {
        // The flags are set when loading is requested, not when it ends, so a screen closed early
        // still gives back what it asked for, and one that never asked gives back nothing.
        if (_holdsBookBacks)
            wrangler->UnloadBookBacks();
        if (_holdsCharacterBacks)
            wrangler->UnloadCharacterBacks();
    }
}

void HotseatScreen::componentComplete() {
    if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance()) {
        _holdsBookBacks = _holdsCharacterBacks = true;
        wrangler->LoadCharacterBacks([this](const CharacterBackAssets&) { emit _characterPicker->Changed(); },
                                     this);
        wrangler->LoadBookBacks([this](const BookBackAssets&) { emit Changed(); }, this);
    }
    if (AppManager* app = AppManager::Instance())
        _backToken = app->AddBackButtonHandler([this] { BackButtonHandler(); });
    if (GameState* game = Game())
        Log::Info("Set up for {0} players", game->NumberOfPlayers);
    else
        Log::Error("The hotseat screen has no game to stage");
    emit Changed();
}

// Null when no session exists. The pointer leads into the session, so callers fetch it again for
// each use rather than store it.
GameState* HotseatScreen::Game() const {
    Session* session = Session::Instance();
    return session ? &session->GameState() : nullptr;
}

int HotseatScreen::SlotsPerSeat() const {
    GameState* game = Game();
    return game && game->NumberOfPlayers == Constants::DuoCharacterPlayers ? 2 : 1;
}

// Two columns up to four players and three from five on; without a game it is two.
int HotseatScreen::Columns() const {
    GameState* game = Game();
    return game && game->NumberOfPlayers >= 5 ? 3 : 2;
}

// Tells the picker whether a character may go into the current slot. Empty and random ids are free
// for any number of slots; a real one is refused when another slot holds the same character or a
// form of it.
bool HotseatScreen::IsCharacterAvailable(CharacterId id) const {
    if (ToInt(id) < 0)
        return true;
    GameState* game = Game();
    if (!game)
        return true;
    for (int p = 0; p < game->NumberOfPlayers && p < static_cast<int>(game->Players.size()); ++p) {
        const auto& characters = game->Players[p].Characters;
        for (int s = 0; s < static_cast<int>(characters.size()); ++s) {
            // The slot being edited is left out, or its own character would count as taken and
            // could not be confirmed again.
            if (p == _currentPlayer && s == _currentSlot)
                continue;
            CharacterId taken = characters[s].Id;
            if (ToInt(taken) >= 0 && GameState::IsCharacterOrVariant(id, taken))
                return false;
        }
    }
    return true;
}

// Variant numbers belong to one deck, so a variant counts as on only when the current slot holds
// this very character. With variants {1} in the slot, asking for 1 of another character gives
// false.
bool HotseatScreen::IsVariantEnabled(CharacterId id, int variant) const {
    GameState* game = Game();
    if (!game || _currentPlayer >= static_cast<int>(game->Players.size()))
        return false;
    const auto& characters = game->Players[_currentPlayer].Characters;
    if (_currentSlot >= static_cast<int>(characters.size()))
        return false;
    const Character& slot = characters[_currentSlot];
    return slot.Id == id && std::find(slot.SelectedVariants.begin(), slot.SelectedVariants.end(), variant) !=
                                slot.SelectedVariants.end();
}

void HotseatScreen::OnCharacterSlotSelected(int playerIndex, int slotIndex) {
    GameState* game = Game();
    if (!game || playerIndex < 0 || playerIndex >= game->NumberOfPlayers ||
        playerIndex >= static_cast<int>(game->Players.size()) || slotIndex < 0 ||
        slotIndex >= static_cast<int>(game->Players[playerIndex].Characters.size()))
        return;
    // These two must be set before Show, because both filters and the later answer work on the
    // current slot.
    _currentPlayer = playerIndex;
    _currentSlot = slotIndex;
    _characterPicker->SetCurrentSelection(game->Players[playerIndex].Characters[slotIndex].Id);
    // Dropping the old connection first keeps one handler per opening. Otherwise a picker opened
    // twice without an answer would run OnCharacterSelected twice.
    disconnect(_pickerDone);
    _pickerDone = connect(_characterPicker, &CharacterDeckPicker::Done, this,
                          [this](int id, const QList<int>& variants) { OnCharacterSelected(id, variants); });
    _characterPicker->Show([this](CharacterId id) { return IsCharacterAvailable(id); },
                           [this](CharacterId id, int v) { return IsVariantEnabled(id, v); });
}

// A new character clears the variants, since the old numbers refer to the previous deck. Any
// negative id is stored as Undefined.
void HotseatScreen::OnCharacterSelectionChange(CharacterId characterId) {
    GameState* game = Game();
    if (!game)
        return;
    Character& slot = game->Players[_currentPlayer].Characters[_currentSlot];
    slot.Id = ToInt(characterId) < 0 ? CharacterId::Undefined : characterId;
    slot.SelectedVariants.clear();
    emit Changed();
}

void HotseatScreen::OnCharacterSelected(int selection, const QList<int>& variants) {
    disconnect(_pickerDone);
    _characterPicker->Hide();
    GameState* game = Game();
    if (!game)
        return;
    // This call empties the variant list, so the picked variants can only be stored after it. The
    // second Changed below is what shows them.
    OnCharacterSelectionChange(static_cast<CharacterId>(selection));
    Character& slot = game->Players[_currentPlayer].Characters[_currentSlot];
    if (ToInt(slot.Id) >= 0)
        slot.SelectedVariants.assign(variants.begin(), variants.end());
    emit Changed();
}

// Empty slots do not block the start; a real character whose deck is missing or disabled does.
bool HotseatScreen::ForwardEnabled() const {
    GameState* game = Game();
    if (!game)
        return false;
    for (int p = 0; p < game->NumberOfPlayers && p < static_cast<int>(game->Players.size()); ++p)
        for (const Character& slot : game->Players[p].Characters)
            if (ToInt(slot.Id) >= 0 && !MenuLookup::CharacterEnabled(slot.Id))
                return false;
    return true;
}

void HotseatScreen::OnForward() {
    GameState* game = Game();
    if (!game || !ForwardEnabled())
        return;
    // Without the protagonist or a slot that can become him, the press only raises the dialog. A
    // second press while it is up emits no further signal.
    if (!game->TobrinOrRandomSelected()) {
        if (!_dialogShown) {
            _dialogShown = true;
            emit DialogChanged();
        }
        return;
    }
    // Game() was not null, so the session exists here. The host is set up before the fade, so that
    // the play screen finds it running.
    Session::Instance()->InitializeHotseatHost();
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(GameScreen::Id::Play);
}

void HotseatScreen::HideTobrinDialog() {
    if (!_dialogShown)
        return;
    _dialogShown = false;
    emit DialogChanged();
}

void HotseatScreen::OnBack() {
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(GameScreen::Id::SetupGame);
}

// Back closes the dialog first; only the next press leaves the screen.
void HotseatScreen::BackButtonHandler() {
    if (_dialogShown) {
        HideTobrinDialog();
        return;
    }
    OnBack();
}

// Flattens seats and slots into one list, seat by seat. With two players of two slots each, player
// 1's first slot is entry 2. Each entry carries the player and slot numbers that
// OnCharacterSlotSelected takes, so the scene need not work them out.
QVariantList HotseatScreen::Seats() const {
    QVariantList seats;
    GameState* game = Game();
    if (!game)
        return seats;
    for (int p = 0; p < game->NumberOfPlayers && p < static_cast<int>(game->Players.size()); ++p) {
        const auto& characters = game->Players[p].Characters;
        for (int s = 0; s < static_cast<int>(characters.size()); ++s) {
            const Character& slot = characters[s];
            QVariantMap seat;
            seat["player"] = p;
            seat["slot"] = s;
            seat["id"] = ToInt(slot.Id);
            seat["name"] = MenuLookup::CharacterName(slot.Id);
            seat["portrait"] = MenuLookup::SquarePortrait(slot.Id, slot.SelectedVariants);
            seat["variantLine"] = MenuLookup::VariantLine(slot.Id, slot.SelectedVariants);
            seats << seat;
        }
    }
    return seats;
}

// The text key is built from the enum's name, so the two spellings have to stay in step.
QString HotseatScreen::DifficultyText() const {
    GameState* game = Game();
    return game ? MenuLookup::Ui("Difficulty-" + EnumName(game->Difficulty)) : QString();
}

QString HotseatScreen::TableTalkText() const {
    GameState* game = Game();
    return game ? MenuLookup::Ui("TableTalkMode-" + EnumName(game->TableTalkMode)) : QString();
}

QString HotseatScreen::BookTitle() const {
    GameState* game = Game();
    return game ? MenuLookup::BookTitle(game->BookId, false) : QString();
}

QUrl HotseatScreen::BookArt() const {
    GameState* game = Game();
    return game ? MenuLookup::BookBack(game->BookId) : QUrl();
}

} // namespace zelk
