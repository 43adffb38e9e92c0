/*
 * Plays changes of the game on the table: turn handover, and cards that are revealed, damaged,
 * moved, flipped or removed. A node's Start sets off its animation and hands on a callback that
 * ends the node; where the table, board or card is missing it ends at once, so the sequence does
 * not stall. Callbacks that outlive a call hold the node weakly, and those written out here check
 * that it is still current before they move on. Cleanup, where a node has one, gives back focus,
 * timers or input listeners.
 */
#include "ui/play/nodes/board_nodes.h"

#include "base/log.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "platform/tween.h"
#include "session/session.h"
#include "ui/play/nodes/node_support.h"
#include "ui/play/nodes/turn_action_nodes.h"
#include "ui/play/play_screen_manager.h"
#include "ui/play/table/feature_cards_display.h"
#include "ui/play/table/focus_layer.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/hero_buttons.h"
#include "ui/play/table/parts_host.h"
#include "ui/play/table/table.h"
#include "ui/play/table/target_board.h"
#include "ui/widgets/splash_message.h"
#include "view/any_input_catcher.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_view.h"
#include "view/cards/card_view_factory.h"

#include <QtCore/QTimer>

namespace zelk {

using namespace nodes;

namespace {

// Null when there is no table or the table has no board, so callers test the result before using
// it.
TargetBoard* Board() {
    Table* table = Table::Instance();
    return table ? table->GetTargetBoard() : nullptr;
}

// A flight that cannot start (no flying layer, no destination) lands at once, so no node waits for
// a card that never moves.
bool CanFly(const QQuickItem* destination) {
    FlyingCardSpace* space = FlyingCardSpace::Instance();
    return destination && space && space->FlyingCardLayer();
}

// Builds the name under which a board card is known to the tutorial: the deck's key, then
// "-Card-", then the id, so card 12 ends in "-Card-12". Reveal registers with it and
// RemoveTargetCard unregisters with it, so both must keep using this function. Empty without a
// game or book.
QString TutorialName(int cardId) {
    GameState* game = Game();
    if (!game || game->BookId == BookId::Undefined)
        return {};
    return QString::fromStdString(game->BookDeck().StringKey) + "-Card-" + QString::number(cardId);
}

} // namespace

// ---- ShowHeroes ----

void ShowHeroes::Start() {
    Session* session = CurrentSession();
    if (Table* table = Table::Instance(); table && session)
        table->AssignHeroButtons(session->CurrentLocalPlayerIdx, session->CurrentLocalCharacterIdx);
    End();
}

// ---- ShowTurnChange ----

void ShowTurnChange::Start() {
    Table* table = Table::Instance();
    GameState* game = Game();
    if (!table || !game) {
        End();
        return;
    }
    // Input on the board and hand is shut off before the cover appears, so the player can't act on
    // cards while the turn changes. Of these switches only the feature cards' zoom is turned on
    // again by this node, in End.
    if (TargetBoard* board = table->GetTargetBoard()) {
        board->SetCanZoom(false);
        board->SetCanPick(false);
    }
    if (HandView* hand = table->HandView()) {
        hand->SetCanZoom(false);
        hand->SetCanHover(false);
        hand->SetCanPick(false);
    }
    if (TableFeatureCardsDisplay* cards = table->LocalHeroFeatureCards())
        cards->SetCanZoom(false);
    if (HeroButton* main = FindMainButton())
        main->SetCounterValue(0);

    PlayScreenManager* screen = PlayScreenManager::Instance();
    std::weak_ptr<ViewStateNode> weak = weak_from_this();
    // Wraps a member function as a callback for the cover. The step runs only if the node still
    // exists and is still the current one, so a cover that closes late cannot end a node that has
    // been left.
    auto then = [weak](void (ShowTurnChange::*step)()) {
        return [weak, step] {
            if (auto self = std::static_pointer_cast<ShowTurnChange>(weak.lock()); self && IsCurrent(*self))
                (self.get()->*step)();
        };
    };
    // In a local game the players share the device, so the table is handed over to the new
    // character after the cover. Otherwise Finish decides whether the turn belongs to this device.
    // A skipped cover or missing screen goes straight to the same step.
    if (game->IsLocalGame()) {
        if (_skipCover || !screen)
            HandOverLocally();
        else
            screen->ShowTurnChangeCover(game->GetCharacterId(_playerIdx, _characterIdx),
                                        then(&ShowTurnChange::HandOverLocally));
        return;
    }
    if (_skipCover || !screen)
        Finish();
    else
        screen->ShowNetworkTurnChangeCover(game->GetCharacterId(_playerIdx, 0),
                                           then(&ShowTurnChange::Finish));
}

// Turns on the armed icon for ready talents of the player whose turn starts. In a two-player game
// the whole seat is looked at, otherwise only the acting character: with _characterIdx 0 and four
// players, a ready talent of character 1 shows no icon, with two players it does.
void ShowTurnChange::ShowArmedTalents() {
    Table* table = Table::Instance();
    GameState* game = Game();
    if (!table || !game || _playerIdx < 0 || _playerIdx >= static_cast<int>(game->Players.size()))
        return;
    const std::vector<Character>& seat = game->Players[static_cast<std::size_t>(_playerIdx)].Characters;
    for (int c = 0; c < static_cast<int>(seat.size()); ++c) {
        bool shown = game->NumberOfPlayers == 2 || c == _characterIdx;
        if (shown && seat[static_cast<std::size_t>(c)].TalentReady)
            table->EnableTalentArmedIcon(seat[static_cast<std::size_t>(c)].Id, true, false, {});
    }
}

// Second half of a local turn change, run after the cover or directly. The fire buttons are
// disabled before the new seat's icons are turned on, so the table shows the new player's state.
void ShowTurnChange::HandOverLocally() {
    if (Table* table = Table::Instance()) {
        table->DisableAnyFireTalentButton();
        ShowArmedTalents();
        if (table->HandView())
            table->HandView()->SwitchCharacter(_playerIdx, _characterIdx);
        table->AssignHeroButtons(_playerIdx, _characterIdx);
    }
    TutorialRegistry::Trigger(TutorialTrigger::TurnChange);
    End();
}

void ShowTurnChange::Finish() {
    Table* table = Table::Instance();
    Session* session = CurrentSession();
    if (table && session) {
        // The hand changes only when the turn comes to this device's player. For a remote player
        // the local hand stays as it is and just the highlight moves.
        if (_playerIdx == session->CurrentLocalPlayerIdx) {
            ShowArmedTalents();
            if (table->HandView())
                table->HandView()->SwitchCharacter(_playerIdx, _characterIdx);
            table->HighlightLocalPlayer();
        } else {
            table->HighlightRemotePlayer(_playerIdx);
        }
    }
    End();
}

// Gives back the zoom that Start took away, whichever path ended the node. The active test is made
// before the base class ends the node, and a node that is no longer active leaves the zoom alone.
void ShowTurnChange::End() {
    if (Table* table = Table::Instance(); table && table->LocalHeroFeatureCards() && IsActiveState())
        table->LocalHeroFeatureCards()->SetCanZoom(true);
    ViewStateNode::End();
}

// ---- RevealOpposition ----

bool RevealOpposition::Reveal(TargetRow row, int slot, int cardId) {
    Table* table = Table::Instance();
    TargetBoard* board = Board();
    if (cardId < 0 || !table || !board)
        return false;
    TargetCardView* card = CardViewFactory::AllocateTableTargetCard(cardId);
    if (!card) {
        Log::Error("No card view for board card {0}", cardId);
        return false;
    }
    QQuickItem* home = board->GetSlotsForRow(row)[static_cast<std::size_t>(slot)];
    QQuickItem* start = row == TargetRow::Upper ? table->UpperTargetStart() : table->LowerTargetStart();
    bool fly = !_immediate && start && CanFly(home);
    // A flying card begins at the row's start item but already knows its home through SetSlot,
    // which must be set before FlyHome below. Without a flight it is parented to its home right
    // away.
    card->setParentItem(fly ? start : home);
    card->FitToParent();
    card->SetSlot(home);
    card->SetFocusLayer(table->FocusLayer());
    // The card joins the row's list before it lands, so the board can find it during the flight.
    // Empty places add nothing: ids 4, -1 and 9 append two cards, not three.
    board->GetCardsForRow(row).push_back(card);
    TutorialRegistry::Register(TutorialName(cardId), card);
    if (!fly)
        return false;
    std::weak_ptr<ViewStateNode> weak = weak_from_this();
    card->FlyHome(true, TravelDuration, QEasingCurve::OutCirc, true, [weak](CardView*, QQuickItem*) {
        if (auto self = std::static_pointer_cast<RevealOpposition>(weak.lock()))
            self->Arrived();
    });
    return true;
}

void RevealOpposition::Start() {
    // Counts the flights of both rows. If five of twelve places hold flying cards, _flying is 5
    // and the fifth landing ends the node.
    for (int slot = 0; slot < 6; ++slot) {
        _flying += Reveal(TargetRow::Upper, slot, _upperRow[static_cast<std::size_t>(slot)]) ? 1 : 0;
        _flying += Reveal(TargetRow::Lower, slot, _lowerRow[static_cast<std::size_t>(slot)]) ? 1 : 0;
    }
    if (Table* table = Table::Instance()) {
        table->SetDefeatedFoeCount(_totalFoes);
        table->SetSolvedCaseCount(_solvedCases);
    }
    // With no card in the air Arrived is never called, so its final steps have to be done here.
    if (_flying == 0) {
        if (TargetBoard* board = Board())
            board->RegisterAllCardEvents();
        End();
    }
}

void RevealOpposition::Arrived() {
    // The count goes down before the current-node test, so landings are still counted after the
    // node was left. From 2, the first landing leaves 1 and returns; the second reaches 0 and goes
    // on.
    if (--_flying > 0 || !IsCurrent(*this))
        return;
    // Card events are hooked up only when the last card is home, so cards still flying do not
    // react yet.
    if (TargetBoard* board = Board())
        board->RegisterAllCardEvents();
    End();
}

// ---- ChangeTargetDamage ----

void ChangeTargetDamage::Start() {
    TargetBoard* board = Board();
    TargetCardView* view = board ? board->GetCardView(_cardId) : nullptr;
    if (!view) {
        End();
        return;
    }
    if (_immediate) {
        view->SetDamage(_newDamageValue);
        End();
        return;
    }
    // The sound belongs to a rise only. Going from 1 to 3 plays it, going from 3 to 1 or staying
    // equal animates silently.
    if (view->Damage() < _newDamageValue)
        PlayFx(view->Data().Type == TargetType::Case ? FxSound::AddClue : FxSound::AddHit);
    view->AnimateDamageUpdate(_newDamageValue, EndOnce(*this));
}

namespace ViewState {

// ---- RemoveTargetCard ----

void RemoveTargetCard::Start() {
    Table* table = Table::Instance();
    TargetBoard* board = Board();
    TargetRow row = TargetRow::Undefined;
    int slot = -1;
    if (board)
        board->FindCardSlot(_cardId, row, slot);
    // The slot stays -1 when the board does not hold the card. The range test keeps such a value
    // away from the lookup, and the null view then leads to the warning and an immediate end.
    TargetCardView* view = board && slot >= 0 && slot < 6 ? board->GetCardView(row, slot) : nullptr;
    if (!table || !view) {
        Log::Warning("Can't show removal of card {0} - already removed?", _cardId);
        End();
        return;
    }
    TargetType type = view->Data().Type;
    // Starting values for types not named below. An advantage changes only the sound and still
    // goes to the discard slot; cases and foes fly to their own counters.
    QQuickItem* destination = table->MiscDiscardSlot();
    FxSound sound = FxSound::OvercomeObstacle;
    if (type == TargetType::Advantage) {
        sound = FxSound::TakeAdvantage;
    } else if (type == TargetType::Case) {
        destination = table->SolvedCaseCounter();
        sound = FxSound::SolveCase;
    } else if (type == TargetType::Foe) {
        destination = table->DefeatedFoeCounter();
        sound = FxSound::DefeatFoe;
    }
    PlayFx(sound);
    // The slot is closed as the removal begins, not when the card lands, so the row and slot found
    // above must not be used for this card afterwards.
    board->CloseSlot(row, slot);
    std::function<void()> end = EndOnce(*this);
    // The landing callback works on copies and a guarded card pointer because it may run after
    // this node is gone; it reaches the node only through end.
    int cardId = _cardId, count = _newCount;
    QPointer<TargetCardView> card(view);
    // The counter changes on landing, so the number rises as the card reaches it. The tutorial
    // name is removed before the card is freed, and end comes last because it may move on to the
    // next node.
    auto arrived = [card, type, cardId, count, end] {
        if (Table* t = Table::Instance()) {
            if (type == TargetType::Case)
                t->SetSolvedCaseCount(count);
            else if (type == TargetType::Foe)
                t->SetDefeatedFoeCount(count);
        }
        TutorialRegistry::Unregister(TutorialName(cardId), card);
        // Freed after the flight's own call has returned.
        if (card)
            QTimer::singleShot(0, card, [card] { CardViewFactory::FreeTableTargetCard(card); });
        end();
    };
    // Without a flight the same landing steps run directly, so the counter, the tutorial name and
    // the card are handled alike on both paths.
    if (!CanFly(destination)) {
        arrived();
        return;
    }
    view->FlyTo(destination, true, FlightDuration, QEasingCurve::Linear, true,
                [arrived](CardView*, QQuickItem*) { arrived(); });
}

// ---- MoveCard ----

void MoveCard::Start() {
    TargetBoard* board = Board();
    if (!board) {
        End();
        return;
    }
    // The duration follows the animation scale: at a scale of 0.5 the move takes half of Duration.
    double seconds = Duration * AnimationScale();
    if (_swap)
        board->SwapCards(_fromRow, _fromSlot, _toRow, _toSlot, seconds, EndOnce(*this));
    else
        board->MoveCard(_fromRow, _fromSlot, _toRow, _toSlot, seconds, EndOnce(*this));
}

} // namespace ViewState

// ---- the move results ----

namespace {
void ReleaseFocus() {
    if (Table* table = Table::Instance(); table && table->FocusLayer())
        table->FocusLayer()->UnfocusElements();
}
} // namespace

void ShowMoveTypeCardResult::Start() {
    if (TargetBoard* board = Board())
        board->MoveCard(_row0, _slot0, _row1, _slot1, SwapDuration, EndOnce(*this));
    else
        End();
}

// Focus is dropped when the node is cleaned up rather than when the move ends, so the cards stay
// in focus while they travel.
void ShowMoveTypeCardResult::Cleanup() {
    ReleaseFocus();
}

void ShowWizardPIResult::Start() {
    // Both slots lie in the same row, so the one row is passed twice.
    if (TargetBoard* board = Board())
        board->SwapCards(_row, _slot0, _row, _slot1, SwapDuration, EndOnce(*this));
    else
        End();
}

void ShowWizardPIResult::Cleanup() {
    ReleaseFocus();
}

// ---- SwapRangeSixCards ----

void SwapRangeSixCards::Start() {
    Table* table = Table::Instance();
    TargetBoard* board = Board();
    const QColor highlight = QColor::fromRgbF(0, 0.537F, 0.812F, 1);
    for (auto [row, swapSlot] :
         {std::pair{TargetRow::Upper, _upperSwapSlot}, {TargetRow::Lower, _lowerSwapSlot}}) {
        // A negative slot means that this row swaps nothing. Slot 5 is the sixth place counted
        // from 0, and its card is the one marked before the swap.
        if (swapSlot < 0 || !board)
            continue;
        if (TargetCardView* card = board->GetCardView(row, 5)) {
            if (table && table->FocusLayer())
                table->FocusLayer()->FocusElement(card);
            card->SetHighlightColor(highlight);
            card->SetHighlightEnabled(true);
        }
    }
    if ((_upperSwapSlot >= 0 || _lowerSwapSlot >= 0) && table && table->BottomSplashText())
        table->BottomSplashText()->ShowByKeyForTime(QStringLiteral("Play-Range-6-Swap"), HighlightDuration);
    QObject* owner = TweenOwner();
    // Without an owner no timer can run, so the swap is done without the highlight pause.
    if (!owner) {
        Swap();
        return;
    }
    std::weak_ptr<ViewStateNode> weak = weak_from_this();
    // Shared by the timer and the input listener. It does nothing once the node is gone or no
    // longer current.
    auto swap = [weak] {
        if (auto self = std::static_pointer_cast<SwapRangeSixCards>(weak.lock()); self && IsCurrent(*self))
            self->Swap();
    };
    _pending = Tween::After(owner, HighlightDuration, swap);
    // Any input cuts the highlight pause short: the timer is stopped, the splash text gives up its
    // wait, and the swap starts at once.
    if (AnyInputCatcher* catcher = AnyInputCatcher::Instance())
        _listener = catcher->RegisterListener(
            [weak, swap] {
                auto self = std::static_pointer_cast<SwapRangeSixCards>(weak.lock());
                if (!self)
                    return;
                if (self->_pending)
                    self->_pending->stop();
                self->_pending.clear();
                if (Table* t = Table::Instance(); t && t->BottomSplashText())
                    t->BottomSplashText()->CancelWait();
                swap();
            },
            owner);
}

// Can be reached from the timer and from input, so the flag lets only the first call through.
// Stopping the timer and removing the listener then closes both ways in.
void SwapRangeSixCards::Swap() {
    if (_swapped)
        return;
    _swapped = true;
    if (_pending)
        _pending->stop();
    _pending.clear();
    if (_listener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_listener);
    _listener = 0;
    if (TargetBoard* board = Board())
        for (auto [row, swapSlot] :
             {std::pair{TargetRow::Upper, _upperSwapSlot}, {TargetRow::Lower, _lowerSwapSlot}}) {
            if (swapSlot < 0)
                continue;
            if (TargetCardView* card = board->GetCardView(row, 5))
                card->SetHighlightEnabled(false);
            // No end callback is passed because up to two swaps run side by side; the single timer
            // below, of the same SwapDuration, ends the node for both.
            board->SwapCards(row, swapSlot, row, 5, SwapDuration);
        }
    ReleaseFocus();
    if (QObject* owner = TweenOwner())
        Tween::After(owner, SwapDuration, EndOnce(*this));
    else
        End();
}

// Covers a node left during the highlight pause: the listener and timer must not fire afterwards.
// After a normal Swap both are already cleared, so nothing is done twice.
void SwapRangeSixCards::Cleanup() {
    if (_listener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_listener);
    _listener = 0;
    if (_pending)
        _pending->stop();
}

// ---- FlipTargetCard ----

void FlipTargetCard::Start() {
    TargetBoard* board = Board();
    TargetRow row = TargetRow::Undefined;
    int slot = -1;
    if (board)
        board->FindCardSlot(_cardId, row, slot);
    TargetCardView* view = board && slot >= 0 ? board->GetCardView(row, slot) : nullptr;
    // A card that is not on the board is only worth a warning; the node ends so that the nodes
    // after it can run.
    if (!view) {
        Log::Warning("No board card {0} to flip", _cardId);
        End();
        return;
    }
    PlayFx(FxSound::DrawCard);
    // The direction comes from _toFront alone, not from the side now showing, and either flip ends
    // the node through its callback.
    if (_toFront)
        view->FlipToFront(EndOnce(*this), false);
    else
        view->FlipToBack(EndOnce(*this), false);
}

// ---- ShowRawDetermination ----

void ShowRawDetermination::Start() {
    // The table runs the whole display and reports its end through the callback; without a table
    // there is nothing to wait for.
    if (Table* table = Table::Instance())
        table->ShowRawDetermination(_upperSlots, _lowerSlots, EndOnce(*this));
    else
        End();
}

} // namespace zelk
