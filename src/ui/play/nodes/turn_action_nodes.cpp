/*
 * Runs the steps around a player's turn as view nodes: choosing an action, rolling for a hand
 * card, planning before the game, and waiting for someone else or for time to pass. The
 * interactive nodes register handlers for local intents in `Start`, open the matching permissions
 * on the table, and close them again in `Cleanup`. When a choice leads on, the node queues its
 * successor, gives it the cue handle and ends itself, in that order. The instant nodes act once
 * and end within `Start`. Moves go out through `parts::Broadcast`, while what the player sees goes
 * through the `Table` singleton and `OverlayCalls`.
 */
#include "ui/play/nodes/turn_action_nodes.h"

#include "app/app_manager.h"
#include "base/log.h"
#include "base/text_format.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "platform/tween.h"
#include "play/play_support.h"
#include "rules/rule_calculator.h"
#include "rules/target_pick.h"
#include "session/bridge.h"
#include "session/session.h"
#include "text/localization.h"
#include "ui/play/nodes/overlay_calls.h"
#include "ui/play/nodes/play_cue_outlet.h"
#include "ui/play/nodes/target_selection_nodes.h"
#include "ui/play/play_screen_manager.h"
#include "ui/play/table/feature_cards_display.h"
#include "ui/play/table/focus_layer.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/hero_buttons.h"
#include "ui/play/table/parts_util.h"
#include "ui/play/table/table.h"
#include "ui/play/table/target_board.h"
#include "view/local_intents.h"

#include <algorithm>

namespace zelk {

namespace {

// Needs a live session, since the instance is dereferenced unchecked; `FindMainButton` tests for
// one before it calls this.
GameState& Game() {
    return Session::Instance()->GameState();
}

// Board and hand permissions in one call; absent parts are skipped.
void SetBoard(bool zoom, bool pick) {
    if (Table* table = Table::Instance(); table && table->GetTargetBoard()) {
        table->GetTargetBoard()->SetCanZoom(zoom);
        table->GetTargetBoard()->SetCanPick(pick);
    }
}
// Leaves the separate play permission alone, which is why `SelectAction::SetPermissions` sets
// `SetCanPlay` itself.
void SetHand(bool zoom, bool pick, bool hover) {
    if (Table* table = Table::Instance(); table && table->HandView()) {
        table->HandView()->SetCanZoom(zoom);
        table->HandView()->SetCanPick(pick);
        table->HandView()->SetCanHover(hover);
    }
}
// A pick names a card the shown hand holds: one picked in another hand, just before that hand was
// put away, reaches the next node too late and names a card no longer there.
bool ShownInHand(const Local::SelectHandCard& intent) {
    // A missing table or hand view counts as not shown, so the pick is dropped and logged rather
    // than acted on.
    Table* table = Table::Instance();
    if (table && table->HandView() && table->HandView()->IndexOfCard(intent.DeckId, intent.CardId) >= 0)
        return true;
    Log::Info("Ignored the pick of card {0} in deck {1}: not in the hand shown", intent.CardId,
              ToInt(intent.DeckId));
    return false;
}

void SetStunt(bool enable) {
    if (Table* table = Table::Instance(); table && table->LocalHeroFeatureCards())
        table->LocalHeroFeatureCards()->SetEnableStunt(enable);
}

std::string Ui(std::string_view key) {
    return LocalizationManager::GetString(StringDomain::UI, key);
}
// The suffix is appended to the deck's own key, so "-Nickname" looks up `StringKey` + "-Nickname"
// among the deck strings. An unknown deck gives an empty string, which callers put into their
// sentence as it is.
std::string DeckText(CharacterId id, std::string_view suffix) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    return deck
               ? LocalizationManager::GetString(StringDomain::CharDeck, deck->StringKey + std::string(suffix))
               : std::string();
}

} // namespace

// Null while there is no table or session, so callers must test the result. Exactly two players
// use the double button; every other count uses the single one.
HeroButton* FindMainButton() {
    Table* table = Table::Instance();
    if (!table || !Session::Instance())
        return nullptr;
    if (Game().NumberOfPlayers == 2)
        return table->DoubleLocalHeroButton();
    return table->LocalHeroButton();
}

// Makes `to` the holder of the cue handle that `from` had, so that whoever ends the prompt through
// that handle reaches the successor. The callers here do this before `from` ends. Without a screen
// or an outlet nothing is handed over.
void HandOverCue(const ViewStateNode* from, const std::shared_ptr<ViewStateNode>& to) {
    if (PlayScreenManager* screen = PlayScreenManager::Instance(); screen && screen->CueOutlet())
        screen->CueOutlet()->HandOver(from, to);
}

void EnqueueView(const std::shared_ptr<ViewStateNode>& node) {
    if (ViewSequencer* sequencer = ViewSequencer::Instance())
        sequencer->EnqueueState(node);
}

// ---- SelectAction ----

void SelectAction::SetPermissions(bool on) {
    // The board may be zoomed but not picked from: no hand card is chosen yet, so a target would
    // have nothing to belong to.
    SetBoard(on, false);
    SetHand(on, on, on);
    if (Table* table = Table::Instance()) {
        // Plays stay allowed after the choice: the focused card's buttons come with it.
        if (on && table->HandView())
            table->HandView()->SetCanPlay(true);
        table->SetCanPass(on);
    }
    OverlayCalls::SetCanStartShowdown(on);
    OverlayCalls::SetCanUseStunt(on);
    SetStunt(on);
}

// Of the three intents handled here, only an accepted hand card ends the node. Asking for a
// showdown opens a confirmation and using a stunt sends a move, and both leave the node current.
void SelectAction::Start() {
    // The choice of action starts with no card lifted: one an earlier step left up goes down.
    if (Table* table = Table::Instance(); table && table->SelectedCard())
        table->UnfocusHandCard();
    RegisterHandlers(
        [this](const Local::SelectHandCard& intent) {
            GameState& game = Game();
            // Being visible is not enough: the card must also be in the active character's hand in
            // the game state. A card from another hand on show is ignored without a message.
            const std::vector<PlayerCardId>* hand = game.GetHandForCharacterId(game.ActiveCharacterId());
            if (!ShownInHand(intent) || !hand || !Holds(*hand, {intent.DeckId, intent.CardId}))
                return;
            RuleCalculator::CalculateValidTargets(game, intent.DeckId, intent.CardId);
            const CharacterDeck* deck = StaticData::Get().FindDeck(intent.DeckId);
            // The card id doubles as the index into `Cards`, so a deck of 15 cards accepts 0 to
            // 14. A bad id returns before anything is queued, and the node stays current for
            // another pick.
            if (!deck || intent.CardId < 0 || intent.CardId >= static_cast<int>(deck->Cards.size())) {
                Log::Error("Could not find hand card {0} in deck {1}", intent.CardId, ToInt(intent.DeckId));
                return;
            }
            // Queued ahead of the roll node, so that the card is lifted before that step begins.
            EnqueueView(std::make_shared<FocusHandCard>(intent.DeckId, intent.CardId));
            const ActionCard& card = deck->Cards[static_cast<std::size_t>(intent.CardId)];
            // A card that needs dice waits in `ResolveActionCardRolls` before any target is
            // picked; every other card goes straight to its target pick.
            if (card.RequiresDiceRolls()) {
                auto next =
                    std::make_shared<ResolveActionCardRolls>(_playerIdx, intent.DeckId, intent.CardId);
                HandOverCue(this, next);
                EnqueueView(next);
            } else {
                // The card's own pick cues its target node; the outlet makes it, and it takes over
                // this node's handle once it is built. The pick may show something first (the card
                // that changes its hits): the node that waits for the target is the last it cues.
                std::vector<CueHandle> handles;
                {
                    // The capture is confined to this block, and its handles are copied out before
                    // it closes, so that the search below sees just the cues sent by this pick.
                    play::CueCapture capture;
                    StandardTargetPick picker;
                    // A card with special rules chooses its own way of picking; the rest use the
                    // standard pick.
                    if (card.Special)
                        card.Special->SelectTarget(picker, _playerIdx, intent.DeckId, intent.CardId, false);
                    else
                        picker.PickActionCardTarget(_playerIdx, intent.DeckId, intent.CardId, false);
                    handles = capture.Handles();
                }
                PlayScreenManager* screen = PlayScreenManager::Instance();
                // Searches from the newest cue back. With two handles, the second is tried first
                // and the first is used only if the second has no node. The break keeps the handle
                // from being passed on twice.
                for (auto handle = handles.rbegin(); handle != handles.rend(); ++handle)
                    if (screen && screen->CueOutlet())
                        if (std::shared_ptr<ViewStateNode> node = screen->CueOutlet()->NodeOf(*handle)) {
                            HandOverCue(this, node);
                            break;
                        }
            }
            // Comes after the handover in both branches, because `HandOverCue` names this node as
            // the current holder.
            End();
        },
        [](const Local::RequestShowdown&) { OverlayCalls::ShowShowdownConfirmDialog(); },
        [](const Local::RequestUseStunt& intent) {
            const CharacterDeck* deck = StaticData::Get().FindDeck(intent.CharacterId);
            if (deck && deck->Stunt && deck->Stunt->CanBePlayedBy(Game(), intent.CharacterId)) {
                // Switched off before the move is sent, so that a second click does not send
                // `UseStunt` again.
                SetStunt(false);
                parts::Broadcast(std::make_shared<UseStunt>(intent.CharacterId));
                return;
            }
            // The refused stunt sends no move. The callback passed with the message makes the
            // stunt available again, since this node is still waiting for a choice.
            OverlayCalls::SplashKeyMessage("Play-Stunt-Not-Playable", [] {
                if (Table* table = Table::Instance(); table && table->LocalHeroFeatureCards())
                    table->LocalHeroFeatureCards()->ReEnableStunt();
            });
        });
    // Input is opened last, once the handlers that answer it are registered.
    SetPermissions(true);
}

void SelectAction::Cleanup() {
    // Takes back everything `SetPermissions` granted except `SetCanPlay`, which it only ever
    // switches on.
    SetPermissions(false);
}

// ---- ResolveActionCardRolls ----

void ResolveActionCardRolls::SetPermissions(bool on) {
    // Targets can be clicked although none may be chosen before the roll: the click has to reach
    // the handler that tells the player to roll first.
    SetBoard(on, on);
    SetHand(on, false, false);
}

// Putting the card back is the one way this node ends itself. A click on a target just warns, and
// a roll or discard is left to the play node.
void ResolveActionCardRolls::Start() {
    RegisterHandlers(
        [this](const Local::CancelHandCard&) {
            // Rolled or discarded already (the move is on its way to the play node): too late.
            if (ActionCardOptions* options = Table::Instance() ? Table::Instance()->CardOptions() : nullptr;
                options && (options->LockSent() || options->DiscardSent()))
                return;
            EnqueueView(std::make_shared<UnfocusHandCard>());
            // A new `SelectAction` inherits the handle, so the same prompt stays open and the
            // player can choose again.
            auto next = std::make_shared<SelectAction>(_playerIdx);
            HandOverCue(this, next);
            EnqueueView(next);
            End();
        },
        [](const Local::SelectTargetCard&) {
            if (Table* table = Table::Instance())
                table->WarnMustRoll();
        });
    // Must come before the hand's pick permission is raised below, because `SetHand` switches that
    // permission off.
    SetPermissions(true);
    // Also pick on the hand: the picked card again puts it back.
    if (Table* table = Table::Instance(); table && table->HandView())
        table->HandView()->SetCanPick(true);
    if (Table* table = Table::Instance())
        if (const CharacterDeck* deck = StaticData::Get().FindDeck(_deckId);
            deck && _cardId >= 0 && _cardId < static_cast<int>(deck->Cards.size()))
            table->HighlightActionModifiers(deck->Cards[static_cast<std::size_t>(_cardId)]);
}

void ResolveActionCardRolls::Cleanup() {
    SetPermissions(false);
}

// ---- instant nodes ----

void RollActionCardModifiers::Start() {
    if (Table* table = Table::Instance()) {
        table->ShowActionCardDiceRolls(_ignoreFate);
        table->UpdateValidTargetsAfterRolls(_deckId, _cardId, _ignoreFate);
    }
    // Ends even when there is no table, so that the nodes queued behind it are not held up. The
    // other instant nodes do the same.
    End();
}

// Passes false where `AutoPlayCard` passes its `_ignoreFate`, so a card the player picks is
// focused without that exemption.
void FocusHandCard::Start() {
    if (Table* table = Table::Instance())
        table->FocusHandCard(_deckId, _cardId, false);
    End();
}

void UnfocusHandCard::Start() {
    if (Table* table = Table::Instance())
        table->UnfocusHandCard();
    End();
}

// Lifts and locks the card in one step, with no input from the player. The lift needs a table, but
// the move is broadcast either way.
void AutoPlayCard::Start() {
    if (Table* table = Table::Instance())
        table->FocusHandCard(_character, _cardId, _ignoreFate);
    parts::Broadcast(std::make_shared<LockHandCard>(_character, _cardId, _ignoreFate));
    End();
}

// ---- SelectTalentToPlay ----

void SelectTalentToPlay::Start() {
    // The node does not end itself after the choice. The callback captures nothing from it, so it
    // can run whether or not the node still exists.
    OverlayCalls::ShowPickTalentOverlay(Game().ActivePlayerIdx, [](CharacterId chosen) {
        auto move = std::make_shared<SelectTalent>();
        move->CharacterId = chosen;
        parts::Broadcast(move);
    });
}

// ---- PlanPreGame ----

void PlanPreGame::SetPermissions(bool on) {
    SetBoard(on, on);
    SetHand(on, on, on);
}

// Planning lets the player try out cards without committing: a pick lifts the card and lights its
// modifiers, but no handler here broadcasts a move. The node also stays current throughout, so it
// focuses cards directly on the table instead of queuing nodes.
void PlanPreGame::Start() {
    RegisterHandlers(
        [this](const Local::SelectHandCard& intent) {
            Table* table = Table::Instance();
            if (!table || !ShownInHand(intent))
                return;
            GameState& game = Game();
            RuleCalculator::CalculateValidTargets(game, intent.DeckId, intent.CardId);
            table->FocusHandCard(intent.DeckId, intent.CardId, false);
            if (const CharacterDeck* deck = StaticData::Get().FindDeck(intent.DeckId);
                deck && intent.CardId >= 0 && intent.CardId < static_cast<int>(deck->Cards.size()))
                table->HighlightActionModifiers(deck->Cards[static_cast<std::size_t>(intent.CardId)]);
            table->ShowInstructionsWithKey("Play-Plan-Mode");
            // Tells `Cleanup` that a card and the planning instructions may still be up.
            _focused = true;
        },
        [this](const Local::CancelHandCard&) {
            if (Table* table = Table::Instance()) {
                table->UnfocusHandCard();
                table->HideInstructions();
            }
            _focused = false;
        },
        [](const Local::SelectTargetCard&) {
            if (Table* table = Table::Instance()) {
                table->WarnInsufficientFate(); // the invalid sound
                table->BounceInstructions();
            }
        });
    Session& session = *Session::Instance();
    Log::Info("Current local player is {0}", session.CurrentLocalPlayerIdx);
    // Missing options count as wanting the dialog. A negative local player index means nobody here
    // is planning, so neither the dialog nor the start button appears; a tutorial skips only the
    // dialog.
    const Options* options = session.DeviceOptions();
    if (session.CurrentLocalPlayerIdx >= 0 && (!options || options->ShowPlanningInstructions) &&
        !session.GameState().IsTutorial)
        ShowPlanningDialog();
    // The sign test matters by itself: an index of -1 must not match a `TobrinPlayer` that is also
    // -1.
    if (Table* table = Table::Instance())
        table->SetStartPlayVisible(session.CurrentLocalPlayerIdx >= 0 &&
                                   session.CurrentLocalPlayerIdx == session.GameState().TobrinPlayer);
    SetPermissions(true);
}

void PlanPreGame::ShowPlanningDialog() {
    Session& session = *Session::Instance();
    const GameState& game = session.GameState();
    std::string body;
    // Whoever can start play gets three parts, the middle one chosen by game type; in an online
    // game that is `TobrinPlayer`, who gets the "-Tobrin" text. Other online players get two
    // parts, without the one about the play button.
    if (game.IsLocalGame() || session.CurrentLocalPlayerIdx == game.TobrinPlayer) {
        std::string middle = game.GameType == GameType::Solitaire ? "Play-Plan-Body-Solitaire"
                             : game.GameType == GameType::Hotseat ? "Play-Plan-Body-Hotseat"
                                                                  : "Play-Plan-Body-Tobrin";
        body =
            Format("{0} {1} {2}", Ui("Play-Plan-Body-Start"), Ui(middle), Ui("Play-Plan-Body-Play-Button"));
    } else {
        body = Format("{0} {1}", Ui("Play-Plan-Body-Start"), Ui("Play-Plan-Body-Other"));
    }
    // The choice is saved as soon as it is made, so it does not depend on this game being
    // finished.
    OverlayCalls::ShowPlanningDialog("Play-Plan-Title", body, [](bool showAgain) {
        if (AppManager* app = AppManager::Instance()) {
            app->GetOptions().ShowPlanningInstructions = showAgain;
            app->SaveOptions();
        }
    });
}

void PlanPreGame::Cleanup() {
    SetPermissions(false);
    // Either condition is enough: `_focused` covers a card this node lifted along with its
    // instructions, and `SelectedCard` covers one lifted by other means.
    if (Table* table = Table::Instance()) {
        // A card focused while planning would stay lifted under the shade of the first turn.
        if (_focused || table->SelectedCard()) {
            table->UnfocusHandCard();
            table->HideInstructions();
        }
        table->SetStartPlayVisible(false);
    }
    if (HeroButton* button = FindMainButton())
        button->SetCounterValue(0);
}

// ---- waits ----

void WaitForSelectAction::Start() {
    // Clicks are let through during another player's turn so that they can be answered with a
    // warning; no handler here plays anything.
    RegisterHandlers(
        [](const Local::SelectHandCard&) {
            if (Table* table = Table::Instance())
                table->WarnOtherPlayerTurn();
        },
        [](const Local::SelectTargetCard&) {
            if (Table* table = Table::Instance())
                table->WarnOtherPlayerTurn();
        });
    SetBoard(true, true);
    SetHand(true, true, true);
}

void WaitForSelectAction::Cleanup() {
    SetBoard(false, false);
    SetHand(false, false, false);
}

// Has the same open permissions as `WaitForSelectAction` but registers no handlers, so this node
// gives picks no answer.
void WaitForSelectTalent::Start() {
    SetBoard(true, true);
    SetHand(true, true, true);
}

void WaitForSelectTalent::Cleanup() {
    SetBoard(false, false);
    SetHand(false, false, false);
}

// The deck's `Number` selects the sentence: 1 takes "Special-Talent-Wait-Singular", while any
// other value, or an unknown deck, takes the plural. The talent title is wrapped in the app's
// card-name template, or used bare when there is no app.
std::string WaitForRemoteTalent::WaitingText(CharacterId characterId) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(characterId);
    std::string key =
        std::string("Special-Talent-Wait-") + (deck && deck->Number == 1 ? "Singular" : "Plural");
    std::string talent = DeckText(characterId, "-Talent-Title");
    AppManager* app = AppManager::Instance();
    std::string report = app ? Format(app->CardNameReportTemplate, talent) : talent;
    return Format(Ui(key), DeckText(characterId, "-Name"), report);
}

void WaitForRemoteTalent::Start() {
    GameState& game = Game();
    int playerIdx = -1, characterIdx = -1;
    // Falls back to the deck's own id when no owner is found. The table is given the owning
    // character, while the waiting text still names the deck whose talent is awaited.
    CharacterId owner = _characterId;
    if (game.FindOwnerOfDeck(_characterId, playerIdx, characterIdx))
        owner = game.GetCharacterId(playerIdx, characterIdx);
    if (Table* table = Table::Instance())
        table->WaitForTalent(owner, WaitingText(_characterId));
}

void WaitForRemoteTalent::Cleanup() {
    if (Table* table = Table::Instance())
        table->EndWaitForTalent();
}

// The options shown here stay up until `Cleanup` hides them, so they last exactly as long as the
// wait.
void WaitShowdownRoll::Start() {
    if (Table* table = Table::Instance(); table && table->GetTargetBoard())
        table->GetTargetBoard()->ShowShowdownCardOptions(false);
}

void WaitShowdownRoll::Cleanup() {
    if (Table* table = Table::Instance(); table && table->GetTargetBoard())
        table->GetTargetBoard()->HideShowdownCardOptions();
}

// The text is settled at construction, and the first match wins: literal text is used unchanged
// even if a character is set, then a character's nickname fills the localized string, and
// otherwise the numbered arguments do.
WaitWithMessage::WaitWithMessage(const cue::WaitWithMessage& cue) {
    if (cue.IsText)
        _message = cue.Key;
    else if (cue.Character != CharacterId::Undefined)
        _message = Format(Ui(cue.Key), DeckText(cue.Character, "-Nickname"));
    else
        _message = FormatNumbered(Ui(cue.Key), cue.Args);
}

void WaitWithMessage::Start() {
    OverlayCalls::SplashStringMessage(_message);
}

void WaitWithMessage::Cleanup() {
    OverlayCalls::UnsplashMessage();
}

void Delay::Start() {
    // Game time, not scaled by the animation speed. The call belongs to the play screen's table so
    // that it goes with the screen.
    QObject* owner = Table::Instance() ? static_cast<QObject*>(Table::Instance())
                                       : static_cast<QObject*>(PlayScreenManager::Instance());
    // With nothing to own the timer, the delay ends at once rather than leaving the sequence
    // waiting for a call that would not come.
    if (!owner) {
        End();
        return;
    }
    // The timer holds the node weakly, so it neither keeps a discarded node alive nor calls into a
    // destroyed one. This relies on the node being owned by a `shared_ptr`: otherwise the weak
    // pointer is empty and the delay would not end.
    std::weak_ptr<ViewStateNode> self = weak_from_this();
    Tween::After(owner, _time, [self] {
        if (std::shared_ptr<ViewStateNode> node = self.lock())
            node->End();
    });
}

} // namespace zelk
