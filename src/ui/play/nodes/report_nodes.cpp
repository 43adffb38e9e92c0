/*
 * Plays the reports of a game step on the overlays, the fate display, the hero buttons and the
 * hand. A `Start` looks up the display it needs and ends the node at once when that is missing, so
 * the view flow is not held up; otherwise it hands `EndOnce(*this)` over as the completion
 * callback. Number changes run through `CountTo`, which keeps one `Counting` per display in static
 * storage, shared by successive nodes. A node that replaces a running count therefore first
 * releases the node waiting on it.
 */
#include "ui/play/nodes/report_nodes.h"

#include "base/log.h"
#include "base/text_format.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "platform/tween.h"
#include "rules/util.h"
#include "session/session.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/nodes/node_support.h"
#include "ui/play/nodes/turn_action_nodes.h"
#include "ui/play/table/fate_display.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/hero_buttons.h"
#include "ui/play/table/table.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <map>

namespace zelk {

using namespace nodes;

namespace {

// A counting tween and the end it owes: a new count on the same display completes the old one first,
// so the node that started it is never left waiting.
struct Counting {
    // Turns null by itself when the tween is destroyed, so `CompleteCounting` never stops a
    // deleted one.
    QPointer<QVariantAnimation> Animation;
    std::function<void()> Done;
};

void CompleteCounting(Counting& counting) {
    if (counting.Animation)
        counting.Animation->stop();
    counting.Animation.clear();
    // Both this and the finish handler in `CountTo` take `Done` out with `exchange`, so whichever
    // comes first runs it and the other finds it empty.
    if (std::function<void()> done = std::exchange(counting.Done, {}))
        done();
}

// Tweens an integer from `from` to `to` on `owner`, calling `step` at each new whole value and
// `done` at the end; the tween is kept in `counting`.
void CountTo(Counting& counting, QObject* owner, int from, int to, double seconds,
             std::function<void(int)> step, std::function<void()> done) {
    // Must come before `Done` is stored: the other way round the old callback would be overwritten
    // and its node would wait forever.
    CompleteCounting(counting);
    counting.Done = std::move(done);
    // Shared by the tick and the finish handler, so the latter knows which value was last passed
    // to `step`. It begins at `from`, so the starting value itself causes no step, and a count
    // from 4 to 4 causes none at all.
    auto shown = std::make_shared<int>(from);
    QVariantAnimation* animation = Tween::Value(
        owner, from, to, seconds,
        [shown, step](double value) {
            // Ticks are fractional: counting from 3 to 5, 3.4 rounds to 3 and is skipped, 3.5
            // rounds to 4 and calls `step(4)`. If one tick jumps from 3.4 to 5.0, `step(5)` is
            // called and 4 is never shown.
            int rounded = static_cast<int>(std::lround(value));
            if (rounded != *shown) {
                *shown = rounded;
                step(rounded);
            }
        },
        QEasingCurve::Linear);
    counting.Animation = animation;
    // A plain pointer, so the `Counting` must keep its address while the tween runs. The fate one
    // is a static, and a `std::map` does not move its entries when others come or go.
    Counting* slot = &counting;
    Tween::OnFinished(animation, [slot, animation, shown, to, step = std::move(step)] {
        // The slot may belong to a newer tween by now; a late finish of the old one must not clear
        // it or run the newer tween's callback.
        if (slot->Animation != animation)
            return;
        if (*shown != to) {
            *shown = to;
            step(to);
        }
        // Cleared before the callback runs, because ending a node can start the next count on this
        // same slot, which must not be wiped afterwards.
        slot->Animation.clear();
        if (std::function<void()> owed = std::exchange(slot->Done, {}))
            owed();
    });
}

Counting& FateCounting() {
    static Counting counting;
    return counting;
}

// Keyed by the button's address. Entries have to go when the button does, or a new button
// allocated at the same address would inherit an old count.
std::map<const HeroButton*, Counting>& ButtonCounting() {
    static std::map<const HeroButton*, Counting> counting;
    return counting;
}

// False for a null button, so the result of a button search can be passed in untested.
bool Belongs(const HeroButton* button, int playerIdx, int characterIdx) {
    return button && button->PlayerIdx() == playerIdx && button->CharacterIdx() == characterIdx;
}

} // namespace

void CountUpHeroButton(HeroButton* button, int newCount, double seconds, std::function<void()> done) {
    // Without a button there is nothing to count, but the callback still runs so that the calling
    // node ends.
    if (!button) {
        if (done)
            done();
        return;
    }
    Counting& counting = ButtonCounting()[button];
    QPointer<HeroButton> guard(button);
    auto step = [guard](int value) {
        if (!guard)
            return;
        guard->SetCounterValue(value);
        PlayFx(FxSound::DrawCard);
    };
    // The map entry goes with the button; the owed end still runs.
    QObject::connect(button, &QObject::destroyed, [key = static_cast<const HeroButton*>(button)] {
        // Only the address is used here: when `destroyed` is emitted the `HeroButton` part of the
        // object is already gone.
        auto it = ButtonCounting().find(key);
        // Each count on a button connects this handler again, so it can run several times at
        // destruction; after the first run the entry is gone and the others stop here.
        if (it == ButtonCounting().end())
            return;
        // Taken out and erased before the callback runs, so the callback meets a map without the
        // dead button.
        Counting gone = std::move(it->second);
        ButtonCounting().erase(it);
        if (gone.Done)
            gone.Done();
    });
    CountTo(counting, button, button->CounterValue(), newCount, seconds, step, std::move(done));
}

// ---- ShowActionCardPlay ----

ShowActionCardPlay::ShowActionCardPlay(const cue::ShowActionCardPlay& cue)
    : _characterId(cue.Character), _actionId(cue.ActionId), _targetRow(cue.Row), _targets(cue.Targets) {}

void ShowActionCardPlay::Start() {
    OverlayManager* overlays = OverlayManager::Instance();
    if (!overlays || _targets.empty()) {
        if (_targets.empty())
            Log::Error("Card {0} of {1} was played on no target", _actionId, ToInt(_characterId));
        End();
        return;
    }
    bool splash = SplashReports();
    std::vector<int> ids;
    for (const TargetAndDamage& target : _targets)
        ids.push_back(target.CardId);
    // The first target's damage stands for the whole play in the row, equal-damage and
    // single-target dialogs; only the distributed dialog receives each target's own.
    int damage = _targets.front().Damage;
    // A row play is reported as such however many targets it hit, so this test precedes the count
    // of targets.
    if (_targetRow != TargetRow::Undefined) {
        overlays->ShowActionToRowDialog(_characterId, _actionId, _targetRow, ids, damage, EndOnce(*this),
                                        splash);
        return;
    }
    if (_targets.size() >= 2) {
        // Damages 2 and 2 give the dialog with one shared number; 2 and 3 give the distributed
        // one.
        bool same = std::all_of(_targets.begin(), _targets.end(),
                                [damage](const TargetAndDamage& t) { return t.Damage == damage; });
        if (same)
            overlays->ShowActionToMultipleTargetsDialog(_characterId, _actionId, ids, damage, EndOnce(*this),
                                                        splash);
        else
            overlays->ShowActionDistributedToTargetsDialog(_characterId, _actionId, _targets, EndOnce(*this),
                                                           splash);
        return;
    }
    // Exactly one target is left here: an empty list and two or more have returned above.
    overlays->ShowActionToTargetDialog(_characterId, _actionId, ids.front(), damage, EndOnce(*this), splash);
}

// ---- ShowDiceRoll ----

ShowDiceRoll::ShowDiceRoll(const cue::ShowDiceRoll& cue) {
    // A value without dice shows no roll (and asks for none to be written).
    std::string rolled =
        cue.Dice != 0 && !cue.Roll.empty() ? Util::ConvertRollToString(cue.Roll) : std::string();
    std::string nickname = DeckText(cue.Character, "-Nickname");
    std::string value = Util::FormatValueWithDice(cue.BaseValue, cue.Dice);
    // A base value of 2 with a roll total of 3 announces "5". The sum comes from the cue's
    // `RollTotal`, not from adding up the dice.
    std::string total = std::to_string(cue.BaseValue + cue.RollTotal);
    std::string number = Number(cue.Character);
    // `NoTotal` wins over a reason, which is then not shown. In the reason form the reason is the
    // first argument and moves nickname, value, roll and total back by one, so the texts'
    // placeholders are not interchangeable between forms.
    if (cue.NoTotal)
        _text = Format(Ui("Play-Show-Dice-Roll-NoTotal-" + number), nickname, value, rolled);
    else if (!cue.ReasonKey.empty())
        _text = Format(Ui("Play-Show-Dice-Roll-Message-" + number), Ui(cue.ReasonKey), nickname, value,
                       rolled, total);
    else
        _text = Format(Ui("Play-Show-Dice-Roll-" + number), nickname, value, rolled, total);
}

void ShowDiceRoll::Start() {
    PlayFx(FxSound::RollDice);
    if (OverlayManager* overlays = OverlayManager::Instance())
        overlays->SplashStringMessage(_text, EndOnce(*this));
    else
        End();
}

// ---- discards and draws ----

void ShowDiscardAction::Start() {
    if (OverlayManager* overlays = OverlayManager::Instance())
        overlays->ShowDiscardDialog(_actorId, _deckId, _cardId, _fps, _roll, SplashReports(), EndOnce(*this));
    else
        End();
}

void ShowDrawFromDiscardAction::Start() {
    GameState* game = Game();
    OverlayManager* overlays = OverlayManager::Instance();
    // In the tutorial the draw is passed over without a report; a missing game record counts as no
    // tutorial.
    if ((game && game->IsTutorial) || !overlays) {
        End();
        return;
    }
    overlays->ShowDrawFromDiscardOverlay(_actorId, _otherId, _deckId, _cardId, EndOnce(*this),
                                         SplashReports());
}

void ShowPass::Start() {
    std::string text = Format(Ui("Play-Pass-" + Number(_characterId)), DeckText(_characterId, "-Name"));
    if (OverlayManager* overlays = OverlayManager::Instance())
        overlays->SplashStringMessage(text, EndOnce(*this));
    else
        End();
}

// ---- ShowFateChange ----

void ShowFateChange::Start() {
    Table* table = Table::Instance();
    FateDisplay* display = table ? table->FateDisplay() : nullptr;
    if (!display) {
        End();
        return;
    }
    if (_immediate) {
        // A running count has to be stopped first, or its next tick would overwrite the value set
        // here.
        CompleteCounting(FateCounting());
        display->SetAvailable(_newValue);
        End();
        return;
    }
    // A count still running ends first, so the value read is the one it was heading for.
    CompleteCounting(FateCounting());
    int old = display->Available();
    if (old == _newValue) {
        End();
        return;
    }
    // Equal values have returned already, so this tells a rise from a fall: 3 to 5 plays the gain
    // sound, 5 to 3 the spend sound.
    PlayFx(_newValue >= old ? FxSound::GainFate : FxSound::SpendFate);
    QPointer<FateDisplay> guard(display);
    CountTo(
        FateCounting(), display, old, _newValue, AnimationScale() * Duration,
        [guard](int value) {
            if (guard)
                guard->SetAvailable(value);
        },
        EndOnce(*this));
}

// ---- DrawCardsToHand ----

void DrawCardsToHand::Start() {
    GameState* game = Game();
    Table* table = Table::Instance();
    HeroButton* main = FindMainButton();
    double seconds = AnimationScale() * CountDuration;
    if (main && Belongs(main, _playerIdx, _characterIdx)) {
        // During hotseat setup the cards are not dealt into the hand view; only the button's
        // counter moves. Once the game is underway, or in other game types, the hand view deals
        // them if there is one.
        bool hotseatSetup = !_gameIsUnderway && game && game->GameType == GameType::Hotseat;
        if (!hotseatSetup && table && table->HandView()) {
            table->HandView()->DealCards(_cards, EndOnce(*this));
            return;
        }
        CountUpHeroButton(main, _newCardCount, seconds, EndOnce(*this));
        return;
    }
    HeroButton* button = HeroButton::FindAllyButton(_playerIdx, _characterIdx);
    // The player's other character may have no ally button. If the main button shows character 0
    // of player 1 and the cue names character 1, the count runs on that main button.
    if (!button && main && main->PlayerIdx() == _playerIdx)
        button = main;
    if (!button) {
        if (!table || !table->InShowdownLayout()) // the showdown's table has no ally bar
            Log::Error("Unable to find hero button for player {0} character {1}", _playerIdx, _characterIdx);
        End();
        return;
    }
    CountUpHeroButton(button, _newCardCount, seconds, EndOnce(*this));
}

// ---- RemoveCardFromHand ----

void RemoveCardFromHand::Start() {
    GameState* game = Game();
    int playerIdx = -1, characterIdx = -1;
    if (!game || !game->FindOwnerOfDeck(_actorId, playerIdx, characterIdx)) {
        Log::Error("Failed to find the owner of {0} to take card {1} from the hand", ToInt(_actorId),
                   _cardId);
        End();
        return;
    }
    Table* table = Table::Instance();
    if (Belongs(FindMainButton(), playerIdx, characterIdx) && table && table->HandView()) {
        // A hand shown afresh from the record since the discard (a turn change or hand-over that
        // ran after the rules had moved on) has left the card out already: nothing is to go.
        const std::vector<PlayerCardId>* held = game->GetHandForCharacterId(_actorId);
        // Both the view and the record must lack the card. If the record has no hand for the
        // actor, or still lists the card, the hand view is asked to remove it.
        if (table->HandView()->IndexOfCard(_deckId, _cardId) < 0 && held &&
            !Holds(*held, {_deckId, _cardId})) {
            End();
            return;
        }
        table->HandView()->RemoveCard(_deckId, _cardId, EndOnce(*this));
        return;
    }
    // A hand that is not on show is only a number, so the counter is set directly to the cue's
    // remaining count and the node ends within this call, with no tween to wait for.
    if (HeroButton* button = HeroButton::FindAllyButton(playerIdx, characterIdx))
        button->SetCounterValue(_remaining);
    else if (!table || !table->InShowdownLayout()) // the showdown's table has no ally bar
        Log::Error("Failed to find ally button for player {0} character {1}", playerIdx, characterIdx);
    PlayFx(FxSound::DiscardCard);
    End();
}

// ---- messages and cards ----

void ShowSimpleMessage::Start() {
    OverlayManager* overlays = OverlayManager::Instance();
    if (!overlays) {
        End();
        return;
    }
    if (_isKey)
        overlays->SplashKeyMessage(_message, EndOnce(*this));
    else
        overlays->SplashStringMessage(_message, EndOnce(*this));
}

void ShowCharacterMessageDialog::Start() {
    OverlayManager* overlays = OverlayManager::Instance();
    if (!overlays) {
        End();
        return;
    }
    if (IsSpectator())
        overlays->SplashCharacterMessageDialog(_characterId, _message, _isKey, EndOnce(*this));
    else
        overlays->ShowCharacterMessageDialog(_characterId, _message, _isKey, "Dialog-Close", EndOnce(*this));
}

void ShowDetailCard::Start() {
    OverlayManager* overlays = OverlayManager::Instance();
    if (!overlays) {
        End();
        return;
    }
    // The cue's type decides the branch. A character cue leaves `_targetCard` at its default,
    // whose `CardId` must be negative for the stunt and talent branches to be reached. A
    // board-card cue with a negative id leaves the character `Undefined`, so the node just ends.
    if (_targetCard.CardId >= 0)
        overlays->ShowBookCardOverlay(_targetCard.CardId, _front, EndOnce(*this));
    else if (_characterId == CharacterId::Undefined)
        End();
    else if (_stunt)
        overlays->ShowStuntCardOverlay(_characterId, _front, EndOnce(*this));
    else
        overlays->ShowTalentCardOverlay(_characterId, _front, EndOnce(*this));
}

void StuntCannotBePlayed::Start() {
    if (OverlayManager* overlays = OverlayManager::Instance())
        overlays->SplashKeyMessage("Play-Stunt-Not-Playable", EndOnce(*this));
    else
        End();
}

} // namespace zelk
