/*
 * Plays the view steps for talent and stunt changes, the showdown and the end of the game. A
 * node's Start does its work on the table, overlays or sounds and then either calls End at once or
 * hands EndOnce to the view that finishes later. Where a needed view is absent, most nodes end
 * directly, so that no step waits for a callback that nobody will make. The showdown poll also
 * takes answers from outside, possibly before it starts, and keeps them until its dialog exists.
 */
#include "ui/play/nodes/talent_showdown_nodes.h"

#include "app/screen_wrangler.h"
#include "base/log.h"
#include "base/text_format.h"
#include "model/abilities.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "model/static_data.h"
#include "platform/tween.h"
#include "session/session.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/nodes/node_support.h"
#include "ui/play/nodes/report_nodes.h"
#include "ui/play/play_screen_manager.h"
#include "ui/play/table/feature_cards_display.h"
#include "ui/play/table/hero_buttons.h"
#include "ui/play/table/table.h"
#include "ui/play/table/target_board.h"

namespace zelk {

using namespace nodes;

namespace {

// Null without a table, so callers test the result or rely on LocalCardsShow having done so.
TableFeatureCardsDisplay* LocalFeatureCards() {
    Table* table = Table::Instance();
    return table ? table->LocalHeroFeatureCards() : nullptr;
}

// True when `characterId` belongs to a seat of this device and the local feature cards show it.
bool LocalCardsShow(CharacterId characterId) {
    GameState* game = Game();
    Session* session = CurrentSession();
    TableFeatureCardsDisplay* cards = LocalFeatureCards();
    int playerIdx = -1, characterIdx = -1;
    // The order of the tests matters: the pointers are checked first, and playerIdx is compared
    // only after FindOwnerOfDeck has reported success.
    return game && session && cards && game->FindOwnerOfDeck(characterId, playerIdx, characterIdx) &&
           playerIdx == session->CurrentLocalPlayerIdx && cards->CharacterId() == characterId;
}

// The hook on PlayScreenManager takes precedence when it is set; the screen wrangler is the
// fallback. With neither, nothing happens.
void FadeTo(GameScreen::Id screen) {
    if (PlayScreenManager::FadeToScreen)
        PlayScreenManager::FadeToScreen(screen);
    else if (ScreenWrangler* screens = ScreenWrangler::Instance())
        screens->FadeToScreen(screen);
}

} // namespace

// ---- talents and stunts ----

void UpdateTalentCounter::Start() {
    // The feature cards show one character at a time, so their counter changes only if that is the
    // character concerned.
    if (TableFeatureCardsDisplay* cards = LocalFeatureCards(); cards && cards->CharacterId() == _characterId)
        cards->SetTalentCounter(_newCount);
    // The button is found by the character it shows: in a two-player game the second character of
    // a seat shares its double button with the first, and only a visible button shows the count.
    if (HeroButton* button = HeroButton::FindCharacterButton(_characterId))
        button->SetTalentCounterForCharacter(_characterId, _newCount, true);
    else
        Log::Warning("No hero button shows the talent counter of {0}", ToInt(_characterId));
    // The sound follows the talent's counter type: clue for Investigate, hit for Attack, silence
    // for other types or a deck without a talent. It does not depend on whether the count rose or
    // fell.
    if (const CharacterDeck* deck = StaticData::Get().FindDeck(_characterId); deck && deck->Talent) {
        ActionType type = deck->Talent->CounterType();
        if (type == ActionType::Investigate)
            PlayFx(FxSound::AddClue);
        else if (type == ActionType::Attack)
            PlayFx(FxSound::AddHit);
    }
    End();
}

// The table receives the callback that ends the node; without a table the node ends here.
void EnableTalentArmedIcon::Start() {
    if (Table* table = Table::Instance())
        table->EnableTalentArmedIcon(_characterId, _enable, true, EndOnce(*this));
    else
        End();
}

// Flips the card in two places: on the local feature cards if they show this character, and in an
// overlay. Only the overlay decides when the node ends.
void FlipTalentCard::Start() {
    GameState* game = Game();
    const Character* character = game ? game->GetCharacterForId(_characterId, true) : nullptr;
    // The id of the character found in the game takes the place of the cue's id, which remains the
    // fallback. The ownership test and the overlay thus work with the same id.
    CharacterId id = character ? character->Id : _characterId;
    if (LocalCardsShow(id))
        LocalFeatureCards()->FlipTalentCard(_toReady);
    if (OverlayManager* overlays = OverlayManager::Instance())
        overlays->ShowFlipTalentOverlay(id, _toReady, EndOnce(*this));
    else
        End();
}

// Follows FlipTalentCard but uses the cue's id directly. LocalFeatureCards needs no null test
// after LocalCardsShow, which returns true only when the cards exist.
void FlipStuntCard::Start() {
    if (LocalCardsShow(_characterId))
        LocalFeatureCards()->FlipStuntCard(_flipToBack);
    if (OverlayManager* overlays = OverlayManager::Instance())
        overlays->ShowFlipStuntOverlay(_characterId, _flipToBack, EndOnce(*this));
    else
        End();
}

// Picks one of three reactions: two characters and their variants end silently, Tobrin blocked by
// a target is shown that card, and the rest get a sound and a message.
void TalentUnplayable::Start() {
    if (GameState::IsCharacterOrVariant(_characterId, CharacterId::CaedmarDunmoral) ||
        GameState::IsCharacterOrVariant(_characterId, CharacterId::LunessaDunmoral)) {
        End();
        return;
    }
    GameState* game = Game();
    const TargetState* blocker = nullptr;
    if (game && GameState::IsCharacterOrVariant(_characterId, CharacterId::TobrinOstrevan) &&
        game->FindTargetWithSpecial<NoTalentTobrin>(&blocker) && blocker) {
        Log::Info("Showing detail card for {0}", blocker->CardId);
        // The detail card is staged as a state of its own before this node ends, so this node does
        // not wait for it to close.
        if (ViewSequencer* sequencer = ViewSequencer::Instance())
            sequencer->StageState(std::make_shared<ShowDetailCard>(cue::ShowDetailCard{.Card = *blocker}));
        End();
        return;
    }
    PlayFx(FxSound::Invalid);
    if (OverlayManager* overlays = OverlayManager::Instance())
        overlays->SplashKeyMessage("Play-No-Target-For-Talent", EndOnce(*this));
    else
        End();
}

// ---- the showdown ----

void SetupShowdown::Start() {
    if (PlayScreenManager* screen = PlayScreenManager::Instance())
        screen->ShowShowdownIntro();
    if (Table* table = Table::Instance())
        table->SetupShowdown();
    if (SoundLibrary* library = SoundLibrary::Instance())
        library->PlayFanfare(Fanfare::Showdown);
    End();
}

PromptPollEnterShowdown::PromptPollEnterShowdown(const cue::PromptPollEnterShowdown& cue)
    : _askingPlayer(cue.AskingPlayer), _asking(cue.Asking) {
    // The asking player counts as having answered yes. With _askingPlayer 2, both arrays become
    // {false, false, true, false, false}.
    for (int i = 0; i < 5; ++i)
        _responses[static_cast<std::size_t>(i)] = _receivedResponses[static_cast<std::size_t>(i)] =
            i == _askingPlayer;
}

// Shows the poll and then replays the answers that arrived earlier. The asker is left out of the
// replay because the dialog was already given that seat.
void PromptPollEnterShowdown::Start() {
    GameState* game = Game();
    OverlayManager* overlays = OverlayManager::Instance();
    if (!game || !overlays) {
        End();
        return;
    }
    std::string body =
        Format(Ui("Play-Prompt-Poll-Enter-Showdown-Body-" + Number(_asking)), DeckText(_asking, "-Name"));
    overlays->ShowShowdownPoll(Ui("Play-Prompt-Poll-Enter-Showdown-Title"), body, _askingPlayer,
                               EndOnce(*this));
    // The bound of 5 matches the loop that fills the arrays, so a larger player count cannot read
    // past the seats set up there.
    for (int i = 0; i < game->NumberOfPlayers && i < 5; ++i)
        if (i != _askingPlayer && _receivedResponses[static_cast<std::size_t>(i)])
            overlays->SetShowdownPollResponse(i, _responses[static_cast<std::size_t>(i)]);
}

// Stores the answer first and passes it to the dialog only while the node is active. A second
// answer from the same seat overwrites the first.
void PromptPollEnterShowdown::ReceivePlayerResponse(int playerIdx, bool response) {
    if (playerIdx < 0 || playerIdx >= 5) {
        Log::Warning("Showdown poll answer from player {0}, who has no seat", playerIdx);
        return;
    }
    _responses[static_cast<std::size_t>(playerIdx)] = response;
    _receivedResponses[static_cast<std::size_t>(playerIdx)] = true;
    // Before the poll shows, the answer waits for Start; the dialog does not exist yet.
    if (IsActiveState())
        if (OverlayManager* overlays = OverlayManager::Instance())
            overlays->SetShowdownPollResponse(playerIdx, response);
}

// Start does not end the node: the card options and zoom stay until Cleanup takes both back.
void PromptShowdownRoll::Start() {
    if (Table* table = Table::Instance(); table && table->GetTargetBoard()) {
        table->GetTargetBoard()->ShowShowdownCardOptions(true);
        table->GetTargetBoard()->SetCanZoom(true);
    }
}

void PromptShowdownRoll::Cleanup() {
    if (Table* table = Table::Instance(); table && table->GetTargetBoard()) {
        table->GetTargetBoard()->HideShowdownCardOptions();
        table->GetTargetBoard()->SetCanZoom(false);
    }
}

// Shows the dialog for the chosen option. Spectators skip it, and a bad showdown, card or option
// index is logged and passed over instead of being used to index the book.
void ShowdownRollResult::Start() {
    GameState* game = Game();
    OverlayManager* overlays = OverlayManager::Instance();
    if (IsSpectator() || !game || !overlays) {
        End();
        return;
    }
    const BookDeck& book = game->BookDeck();
    // Stays null when the showdown or card index is out of range, so the single test below covers
    // every bad index. A card that is not a Case uses the foe options.
    const std::vector<ShowdownOption>* options = nullptr;
    if (game->ShowdownIdx >= 0 && game->ShowdownIdx < static_cast<int>(book.Showdowns.size()) &&
        _targetId >= 0 && _targetId < static_cast<int>(book.Cards.size())) {
        const Showdown& showdown = book.Showdowns[static_cast<std::size_t>(game->ShowdownIdx)];
        options = book.Cards[static_cast<std::size_t>(_targetId)].Type == TargetType::Case
                      ? &showdown.CaseOptions
                      : &showdown.FoeOptions;
    }
    // With three options, indexes 0 to 2 pass and 3 is refused.
    if (!options || _option < 0 || _option >= static_cast<int>(options->size())) {
        Log::Error("No showdown option {0} for card {1}", _option, _targetId);
        End();
        return;
    }
    overlays->ShowShowdownRollDialog((*options)[static_cast<std::size_t>(_option)], _roll, _targetId, _damage,
                                     EndOnce(*this));
}

// Keeps the card options visible for DELAY_SECONDS, after which the timer ends the node. Without
// an owner for the timer the node ends immediately.
void PauseOnShowdownResult::Start() {
    if (Table* table = Table::Instance(); table && table->GetTargetBoard())
        table->GetTargetBoard()->ShowShowdownCardOptions(false);
    if (QObject* owner = TweenOwner())
        Tween::After(owner, DELAY_SECONDS, EndOnce(*this));
    else
        End();
}

// Hides the options that Start showed; zoom was not touched by this node.
void PauseOnShowdownResult::Cleanup() {
    if (Table* table = Table::Instance(); table && table->GetTargetBoard())
        table->GetTargetBoard()->HideShowdownCardOptions();
}

// Spectators do not see the overlay, and for them the node ends straight away.
void RevealOddmentsShowdown::Start() {
    OverlayManager* overlays = OverlayManager::Instance();
    if (IsSpectator() || !overlays) {
        End();
        return;
    }
    overlays->ShowShowdownOverlay(EndOnce(*this));
}

// ---- the end ----

void EarlyVictory::Start() {
    OverlayManager* overlays = OverlayManager::Instance();
    if (!overlays) {
        End();
        return;
    }
    std::string title = Ui("Play-Dialog-EarlyVictory-Title");
    std::string body = Ui("Play-Dialog-EarlyVictory-Body");
    // Spectators get a splash with no button text, while players get a dialog with an OK button.
    // Both end the node through EndOnce.
    if (IsSpectator())
        overlays->SplashTextDialog(title, body, EndOnce(*this));
    else
        overlays->ShowTextDialog(title, body, Ui("Dialog-OK"), EndOnce(*this));
}

// Starts the fade and does not call End, so the node stays open as the screen changes.
// TransitionToDefeatScreen does the same.
void TransitionToVictoryScreen::Start() {
    FadeTo(GameScreen::Id::Victory);
}

void TransitionToDefeatScreen::Start() {
    FadeTo(GameScreen::Id::Defeat);
}

} // namespace zelk
