/*
 * Carries out a player's actions on the running game: locking and rolling a card, handing its play
 * on, damage, discards, draws, table moves and talents, plus queries that tell beforehand whether
 * an action is possible. A change usually runs in one order: check the input, alter the GameState,
 * then send a cue carrying the values after the change. Locking prepares a card play by storing
 * the card's ids, rolls and cost in the LockedActionCard fields, which re-rolls, draws, reach
 * queries and the lost-target path read later. Longer steps are not run here but handed as nodes
 * to the PlaySequencer.
 */
#include "rules/player_action_helper.h"

#include "base/log.h"
#include "base/record.h"
#include "flow/cues.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "model/static_data.h"
#include "play/play_sequencer.h"
#include "rules/abilities/action_abilities.h"
#include "rules/rule_calculator.h"
#include "rules/rule_content.h"
#include "rules/rule_nodes.h"
#include "rules/rule_text.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <numeric>

namespace zelk {

namespace {

// ---- the running game ----

Session& TheSession() {
    // Needs an existing Session instance, because the helpers below reach the game state, the
    // cues, the dice and the random numbers through this reference.
    return *Session::Instance();
}
GameState& Game() {
    return TheSession().GameState();
}
// Looked up afresh on each call, so the result follows the turn; a method that needs one actor
// across several steps keeps a local copy.
CharacterId Actor() {
    return Game().ActiveCharacterId();
}
void ShowView(Cue cue) {
    TheSession().Cues().Enqueue(std::move(cue));
}
void StageView(Cue cue) {
    TheSession().Cues().Stage(std::move(cue));
}
RuleNodes& Nodes() {
    RuleNodes* nodes = RuleNodes::Current();
    // There is no reference to hand back without installed nodes, so the error is logged and the
    // process ends rather than dropping a play silently.
    if (!nodes) {
        Log::Error("No play nodes are installed for the rules");
        std::abort();
    }
    return *nodes;
}
void StagePlay(RuleNodes::Node node) {
    PlaySequencer::Instance()->StageState(std::move(node));
}
void EnqueuePlay(RuleNodes::Node node) {
    PlaySequencer::Instance()->EnqueueState(std::move(node));
}
GameLog& Journal() {
    return GameLog::Instance();
}

// An empty roll sums to 0, so a list without dice adds nothing to a cost or a range.
int Sum(const std::vector<int>& roll) {
    return std::accumulate(roll.begin(), roll.end(), 0);
}

// Takes the modifier pointer as the GameState reported it; null means that no card on the table is
// to blame and no detail card is shown.
void ShowModifier(const TargetState* modifier) {
    if (modifier)
        ShowView(cue::ShowDetailCard{.Card = *modifier, .Front = true});
}

// The dice a card rolls and the value they are added to; none for a card without dice.
struct CardDice {
    int Count = 0;
    int BaseValue = 0;
    // Roll and RollSum point into the GameState, so writing through them stores the roll of the
    // locked card. They are set together or both left null, which is why callers test Roll alone.
    std::vector<int>* Roll = nullptr;
    int* RollSum = nullptr;
};

// Maps a roll type to the card's dice count, the base value and the place in the GameState where
// the result is kept. Hits and clues share the damage dice and the damage roll list.
CardDice DiceOf(GameState& game, const ActionCard& card, DiceRollType type) {
    switch (type) {
    case DiceRollType::Fate:
        return {card.FPDice, card.FPs, &game.LockedActionCardFateRoll, &game.LockedActionCardFateRollSum};
    case DiceRollType::Hits:
    case DiceRollType::Clues:
        return {card.DamageDice, card.CurrentDamage(game), &game.LockedActionCardDamageRoll,
                &game.LockedActionCardDamageRollSum};
    case DiceRollType::Range:
        return {card.RangeDice, card.Range, &game.LockedActionCardRangeRoll,
                &game.LockedActionCardRangeRollSum};
    case DiceRollType::Targets: {
        // Only a card with this ability has target dice. For another card the empty result leaves
        // Roll null, and LockActionCard then skips the rolling.
        auto* multiple = dynamic_cast<const DamageMultipleTargets*>(card.Special.get());
        if (!multiple)
            return {};
        return {multiple->TargetDice(), multiple->BaseTargets(), &game.LockedActionCardTargetRoll,
                &game.LockedActionCardTargetRollSum};
    }
    default: return {};
    }
}

// The roll list that a re-roll of `type` replaces; none for a type without one.
CardDice RollOfType(GameState& game, DiceRollType type) {
    // Count and base stay 0 because a re-roll brings finished dice; the caller uses the two
    // pointers only. Unlike DiceOf this needs no card, so the target list is returned without
    // looking at the card's ability.
    switch (type) {
    case DiceRollType::Fate: return {0, 0, &game.LockedActionCardFateRoll, &game.LockedActionCardFateRollSum};
    case DiceRollType::Hits:
    case DiceRollType::Clues:
        return {0, 0, &game.LockedActionCardDamageRoll, &game.LockedActionCardDamageRollSum};
    case DiceRollType::Range:
        return {0, 0, &game.LockedActionCardRangeRoll, &game.LockedActionCardRangeRollSum};
    case DiceRollType::Targets:
        return {0, 0, &game.LockedActionCardTargetRoll, &game.LockedActionCardTargetRollSum};
    default: return {};
    }
}

// The calculator keeps the outcome of its last calculation, so HasValidTargets must be asked
// straight after CalculateValidTargets for the same card.
CardRollOutcome RateLockedCard(GameState& game, CharacterId deckId, int cardId) {
    RuleCalculator::CalculateValidTargets(game, deckId, cardId);
    return RuleCalculator::HasValidTargets() ? CardRollOutcome::Good : CardRollOutcome::NoTargets;
}

// Returns null for an index outside the seats or the characters of the seat. The pointer refers
// into the seat's vector and holds only as long as that vector is not resized.
Character* SeatCharacter(GameState& game, int playerIdx, int characterIdx) {
    if (playerIdx < 0 || playerIdx >= static_cast<int>(game.Players.size()))
        return nullptr;
    std::vector<Character>& seat = game.Players[playerIdx].Characters;
    if (characterIdx < 0 || characterIdx >= static_cast<int>(seat.size()))
        return nullptr;
    return &seat[characterIdx];
}

// The pile-holding character of the seat that plays `characterId` (two-player seats share the
// first character's piles).
const Character* PileOwner(const GameState& game, CharacterId characterId) {
    int playerIdx = -1;
    int characterIdx = -1;
    if (!game.FindOwnerOfDeck(characterId, playerIdx, characterIdx))
        return nullptr;
    return &game.Players[playerIdx].Characters[characterIdx];
}

// Removes the first match only, so a second equal card stays, and does nothing when there is none.
// The card is passed by value, so it remains usable even if the caller passed an element of this
// same vector.
void Erase(std::vector<PlayerCardId>& cards, PlayerCardId card) {
    auto found = std::find(cards.begin(), cards.end(), card);
    if (found != cards.end())
        cards.erase(found);
}

// Reduces the value to the two rows of the table: whatever is not Upper counts as Lower. After
// this, comparing two rows for equality is reliable.
TargetRow RowOf(TargetRow row) {
    return row == TargetRow::Upper ? TargetRow::Upper : TargetRow::Lower;
}

// Steps 1 to 5 of a damage step: cap, apply, show, hook. False when nothing was applied.
bool ApplyDamageStep(GameState& game, const TargetCard& card, TargetState& state, int damage,
                     bool& defeated) {
    // Set before the early return, so the caller reads a defined value even when the cap leaves no
    // damage.
    defeated = false;
    // From here on damage is the capped amount, and the state change as well as the OnDamaged hook
    // get that figure rather than the one asked for.
    damage = PlayerActionHelper::CapDamage(game, card, state, damage);
    if (damage == 0)
        return false;
    game.ApplyDamage(card, state, damage, defeated);
    ShowView(cue::ChangeTargetDamage{.CardId = card.Id, .NewDamageValue = state.Damage, .Immediate = false});
    if (card.Special)
        card.Special->OnDamaged(damage);
    return true;
}

// The fate a `GainFateOnRangeRoll` card gains from its range roll, also when the roll left it without
// a target: its fate when the card's range plus the rolled range lies within the ability's bounds.
// The ability keeps its numbers private; its described fields are read as the record writer reads them.
void GainFateOnRangeRollOfLockedCard(const GameState& game, const ActionCard& card,
                                     const GainFateOnRangeRoll& gain) {
    int fateAmount = 0;
    int minRoll = 0;
    int maxRoll = 0;
    // The lambda is compiled for each described member, so each of them must convert to int even
    // if its name matches none of the three. A renamed field would still compile but leave its
    // local at 0.
    boost::mp11::mp_for_each<decltype(record_detail::Members<GainFateOnRangeRoll>())>([&](auto member) {
        std::string_view name = member.name;
        if (name == "_fateAmount")
            fateAmount = gain.*member.pointer;
        else if (name == "_minRoll")
            minRoll = gain.*member.pointer;
        else if (name == "_maxRoll")
            maxRoll = gain.*member.pointer;
    });
    // Both bounds are inclusive. With Range 1 and a rolled sum of 3 the value is 4, which gains
    // the fate for bounds 3 to 5 but not for bounds 5 to 6.
    int value = card.Range + game.LockedActionCardRangeRollSum;
    if (value >= minRoll && value <= maxRoll)
        StagePlay(Nodes().AdjustAvailableFate(fateAmount, false));
}

} // namespace

// ---- locking ----

CardRollOutcome PlayerActionHelper::LockActionCard(const LockHandCard& message) {
    return LockActionCard(message.DeckId, message.CardId, message.IgnoreFate);
}

// Stores the card as the locked one, rolls the dice of its roll type, works out the cost and
// finally rates the targets. The outcome is FateDebt when the cost exceeds the available fate,
// otherwise Good or NoTargets from the target rating.
CardRollOutcome PlayerActionHelper::LockActionCard(CharacterId deckId, int cardId, bool ignoreFate) {
    GameState& game = Game();
    const ActionCard* card = FindActionCard(deckId, cardId);
    if (!card) {
        Log::Error("Cannot lock action card {0} {1}: no such card", deckId, cardId);
        return CardRollOutcome::NoTargets;
    }
    // A different card that is still locked only causes a warning; its ids are then overwritten.
    // Locking the same card again passes without a message.
    if (game.ActionCardLocked() &&
        (game.LockedActionCardDeckId != deckId || game.LockedActionCardId != cardId))
        Log::Warning("Action card {0} {1} already locked when playing {2} {3}", game.LockedActionCardDeckId,
                     game.LockedActionCardId, deckId, cardId);
    game.LockedActionCardDeckId = deckId;
    game.LockedActionCardId = cardId;
    CharacterId actor = Actor();
    Journal().LogAttemptToPlayCard(actor, deckId, cardId);
    // The cost below adds the fate roll sum for cards of any roll type, so a roll left from an
    // earlier card would raise the price of one that rolls no fate dice.
    game.LockedActionCardFateRoll.clear();
    game.LockedActionCardFateRollSum = 0;

    DiceRollType rollType = card->DiceRollType();
    // Fate dice only set the price, so nothing is rolled when the price is waived. Other roll
    // types go on to roll, since damage, range or target count matter for a free card too.
    if (rollType == DiceRollType::Fate && ignoreFate) {
        game.LockedActionCardTotalFateCost = 0;
        return RateLockedCard(game, deckId, cardId);
    }
    CardDice dice = DiceOf(game, *card, rollType);
    int rolledValue = 0; // base value plus roll sum, for a cost that depends on the roll
    if (dice.Roll) {
        std::vector<int> roll = TheSession().GetDiceRoll(dice.Count); // copied: the session reuses it
        // Shows the dice as they fell, before modifiers. If a modifier changes them, its card and
        // a second roll with the final dice follow.
        ShowView(cue::ShowDiceRoll{.Character = actor,
                                   .BaseValue = dice.BaseValue,
                                   .Dice = dice.Count,
                                   .Roll = roll,
                                   .RollTotal = Sum(roll),
                                   .ReasonKey = {}});
        std::vector<int> result;
        const TargetState* modifier = nullptr;
        // The dice in result are the ones stored and logged, whether or not a modifier took part;
        // the return value only decides if the change is shown.
        bool modified = game.ModifyActionDiceRoll(card->Type, rollType, roll, result, modifier);
        // The sum is taken from the stored list rather than from result, so that list and sum
        // agree. For fate dice the list was emptied above, and a result of 1 and 2 stores a sum of
        // 3.
        dice.Roll->insert(dice.Roll->end(), result.begin(), result.end());
        *dice.RollSum = Sum(*dice.Roll);
        Journal().LogDiceRoll(actor, result);
        if (modified) {
            ShowModifier(modifier);
            ShowView(cue::ShowDiceRoll{.Character = actor,
                                       .BaseValue = dice.BaseValue,
                                       .Dice = dice.Count,
                                       .Roll = result,
                                       .RollTotal = *dice.RollSum,
                                       .ReasonKey = {}});
        }
        rolledValue = dice.BaseValue + *dice.RollSum;
    }

    // Comes after the roll, so that a free card still has its dice stored when the targets are
    // rated. Cost modifiers are not consulted at all on this path.
    if (ignoreFate) {
        game.LockedActionCardTotalFateCost = 0;
        return RateLockedCard(game, deckId, cardId);
    }
    int cost = 0;
    const TargetState* costModifier = nullptr;
    // The cost starts from FPs plus the fate roll sum: with FPs 2 and dice 1 and 2 that is 5
    // before modifiers. The out value is used even when no modifier was found.
    if (game.ModifyActionCost(card->Type, card->FPs + game.LockedActionCardFateRollSum, cost, costModifier))
        ShowModifier(costModifier);
    // This ability prices the card by the roll itself, so it gets base value plus dice and adjusts
    // the cost that the modifiers have already changed. Without a roll the value passed is 0.
    if (auto* onRoll = dynamic_cast<const ModifyCostOnRoll*>(card->Special.get()))
        cost = onRoll->AdjustCostBasedOnRoll(rolledValue, cost);
    // A cost equal to the available fate can be paid: 3 of 3 passes, 4 of 3 is a debt. A debt
    // returns before the cost is stored and before the targets are rated.
    if (cost > game.AvailableFate)
        return CardRollOutcome::FateDebt;
    game.LockedActionCardTotalFateCost = cost;
    return RateLockedCard(game, deckId, cardId);
}

// Locks a card that is to be discarded rather than played, so neither cost nor targets are worked
// out. Only a card with fate dice rolls, and its dice pass through the modifiers for discards, not
// those for actions.
void PlayerActionHelper::LockDiscardCard(CharacterId deckId, int cardId) {
    GameState& game = Game();
    const ActionCard* card = FindActionCard(deckId, cardId);
    if (!card) {
        Log::Error("Cannot lock action card {0} {1} for a discard: no such card", deckId, cardId);
        return;
    }
    game.LockedActionCardDeckId = deckId;
    game.LockedActionCardId = cardId;
    // Emptied before the roll type is tested, so a card without fate dice ends with sum 0, and the
    // later insert starts from an empty list.
    game.LockedActionCardFateRoll.clear();
    game.LockedActionCardFateRollSum = 0;
    if (card->DiceRollType() != DiceRollType::Fate)
        return;
    CharacterId actor = Actor();
    std::vector<int> roll = TheSession().GetDiceRoll(card->FPDice);
    ShowView(cue::ShowDiceRoll{.Character = actor,
                               .BaseValue = card->FPs,
                               .Dice = card->FPDice,
                               .Roll = roll,
                               .RollTotal = Sum(roll),
                               .ReasonKey = {}});
    std::vector<int> result;
    const TargetState* modifier = nullptr;
    bool modified = game.ModifyDiscardDiceRoll(roll, result, modifier);
    game.LockedActionCardFateRoll.insert(game.LockedActionCardFateRoll.end(), result.begin(), result.end());
    game.LockedActionCardFateRollSum = Sum(game.LockedActionCardFateRoll);
    Journal().LogDiceRoll(actor, result);
    if (modified) {
        ShowModifier(modifier);
        ShowView(cue::ShowDiceRoll{.Character = actor,
                                   .BaseValue = card->FPs,
                                   .Dice = card->FPDice,
                                   .Roll = game.LockedActionCardFateRoll,
                                   .RollTotal = game.LockedActionCardFateRollSum,
                                   .ReasonKey = {}});
    }
}

// Puts re-rolled dice in place of the stored ones for the locked card, then works out cost and
// targets again, because either may depend on them. LockActionCard must have stored a card first;
// otherwise the lookup fails and NoTargets is returned.
CardRollOutcome PlayerActionHelper::ModifyActionRoll(DiceRollType rollType, const std::vector<int>& newRoll) {
    GameState& game = Game();
    const ActionCard* card = FindActionCard(game.LockedActionCardDeckId, game.LockedActionCardId);
    if (!card) {
        Log::Error("A re-roll arrived while no card is locked");
        return CardRollOutcome::NoTargets;
    }
    // An empty roll means that the dice stand as they are; cost and targets are still worked out
    // again below.
    if (!newRoll.empty()) {
        CardDice replaced = RollOfType(game, rollType);
        if (replaced.Roll) {
            // Logged before the assignment, since the entry needs both the old dice and the new
            // ones.
            Journal().LogModifyDiceRoll(Actor(), *replaced.Roll, newRoll);
            *replaced.Roll = newRoll;
            *replaced.RollSum = Sum(newRoll);
        }
    }
    int cost = 0;
    const TargetState* modifier = nullptr;
    // With FPs 2, a fate die re-rolled from 3 to 1 lowers the starting cost from 5 to 3. A re-roll
    // of another type leaves the fate sum, and so this starting value, unchanged.
    if (game.ModifyActionCost(card->Type, card->FPs + game.LockedActionCardFateRollSum, cost, modifier))
        ShowModifier(modifier);
    // Stored before the debt test, so the recorded cost matches the new dice even when the outcome
    // is FateDebt.
    game.LockedActionCardTotalFateCost = cost;
    if (cost > game.AvailableFate)
        return CardRollOutcome::FateDebt;
    return RateLockedCard(game, game.LockedActionCardDeckId, game.LockedActionCardId);
}

// The deck's Number chooses between the singular and the plural text, and the character's nickname
// is then filled in. Without a deck for the active character the singular pattern is returned as
// it stands, with no name inserted.
std::string PlayerActionHelper::GetAccidentalShowdownMessage() {
    const CharacterDeck* deck = FindCharacterDeck(Game().ActiveCharacterId());
    if (!deck)
        return RuleText(StringDomain::UI, "Showdown-Accidental-Singular");
    std::string pattern = RuleText(StringDomain::UI, deck->Number == 1 ? "Showdown-Accidental-Singular"
                                                                       : "Showdown-Accidental-Plural");
    return Format(pattern, RuleText(StringDomain::CharDeck, deck->StringKey + "-Nickname"));
}

// ---- plays ----

bool PlayerActionHelper::PlayCard(const PlayHandCard& message, bool ignoreCost) {
    const ActionCard* card = FindActionCard(message.CharacterId, message.ActionId);
    // The empty list must be refused here, because the branches below read the first target
    // without a further test.
    if (!card || message.TargetIds.empty()) {
        Log::Warning("Refused the play of card {0} {1} on {2} targets", message.CharacterId, message.ActionId,
                     static_cast<int>(message.TargetIds.size()));
        return false;
    }
    // A card that acts on a row needs one target to find that row, so only the first is passed on,
    // however many the message lists.
    if (dynamic_cast<const ActOnRow*>(card->Special.get()))
        EnqueuePlay(Nodes().PlayActionCardOnRow(message.CharacterId, message.ActionId,
                                                message.TargetIds.front(), ignoreCost));
    else if (message.TargetIds.size() == 1)
        EnqueuePlay(Nodes().PlayActionCard(message.CharacterId, message.ActionId, message.TargetIds.front(),
                                           ignoreCost));
    else
        EnqueuePlay(Nodes().PlayActionCardOnTargets(message.CharacterId, message.ActionId, message.TargetIds,
                                                    ignoreCost));
    return true;
}

// Plays a card on a main target with an optional second one that takes its own damage.
bool PlayerActionHelper::PlayCard(const PlayHandCardOnTargetAndAdjacent& message, bool ignoreCost) {
    if (!FindActionCard(message.CharacterId, message.ActionId)) {
        Log::Warning("Refused the play of card {0} {1}", message.CharacterId, message.ActionId);
        return false;
    }
    // The value -1 stands for no second target; the play then becomes an ordinary one on a single
    // target and SecondaryDamage is not used.
    if (message.SecondaryTarget == -1)
        EnqueuePlay(
            Nodes().PlayActionCard(message.CharacterId, message.ActionId, message.PrimaryTarget, ignoreCost));
    else
        EnqueuePlay(Nodes().PlayActionCardOnTargetAndAdjacent(message.CharacterId, message.ActionId,
                                                              message.PrimaryTarget, message.SecondaryTarget,
                                                              message.SecondaryDamage, ignoreCost));
    return true;
}

bool PlayerActionHelper::PlayCard(const PlayHandCardOnTargetsWithDamage& message, bool ignoreCost) {
    if (!FindActionCard(message.CharacterId, message.ActionId)) {
        Log::Warning("Refused the play of card {0} {1}", message.CharacterId, message.ActionId);
        return false;
    }
    EnqueuePlay(
        Nodes().PlayActionCardOnTargets(message.CharacterId, message.ActionId, message.Targets, ignoreCost));
    return true;
}

// ---- turn actions ----

bool PlayerActionHelper::UseStunt(const zelk::UseStunt& message) {
    GameState& game = Game();
    const TargetState* blocker = nullptr;
    // The second card is looked for only if the first is absent and Tobrin is active. The test
    // below reads the pointer, so the result of the second search can be ignored.
    if (!game.FindTargetWithSpecial<EntropyCurse>(&blocker) &&
        game.IsCharacterActive(CharacterId::TobrinOstrevan, true))
        game.FindTargetWithSpecial<TobrinIsDead>(&blocker);
    if (blocker) {
        ShowView(cue::ShowDetailCard{.Card = *blocker, .Front = true});
        return false;
    }
    // A deck may be unknown or have no stunt; both end in the same refusal as a stunt that cannot
    // be played.
    const CharacterDeck* deck = FindCharacterDeck(message.CharacterId);
    if (deck && deck->Stunt && deck->Stunt->CanBePlayedBy(game, message.CharacterId)) {
        Journal().LogUseStunt(Actor(), message.CharacterId);
        StagePlay(deck->Stunt->CreatePlayState(message.CharacterId));
        return true;
    }
    ShowView(cue::StuntCannotBePlayed{});
    return false;
}

// Undoes the mark of a borrowed stunt, if there is one, and stages the start of the turn again
// under the same turn index, so the turn does not pass to the next player.
void PlayerActionHelper::CancelStuntUse() {
    GameState& game = Game();
    if (game.IsLunessaUsingStunt) {
        game.IsLunessaUsingStunt = false;
        // The stunt was borrowed through her (or her variant's) card: the card of the character
        // who plays the stunt turns back, not that of the first form of her in the game.
        CharacterId borrower = game.ActiveCharacterId();
        Character* lunessa = GameState::IsCharacterOrVariant(borrower, CharacterId::LunessaDunmoral)
                                 ? game.GetCharacterForId(borrower, false)
                                 : game.GetCharacterForId(CharacterId::LunessaDunmoral, true);
        if (lunessa) {
            // The state and the card on screen are turned back together; changing one alone would
            // show a used stunt as free or the reverse.
            lunessa->StuntUsed = false;
            StageView(cue::FlipStuntCard{.Character = lunessa->Id, .FlipToBack = false});
        }
    }
    StagePlay(Nodes().StartTurn(game.TurnIdx, true));
}

// Passing costs one fate. The payment is enqueued ahead of the turn change, and this order must be
// kept so that the cost belongs to the turn that is ending.
void PlayerActionHelper::Passed(const zelk::Passed& message) {
    ShowView(cue::ShowPass{.Character = message.CharacterId});
    EnqueuePlay(Nodes().AdjustAvailableFate(-1, false));
    EnqueuePlay(Nodes().AdvanceTurn());
}

// ---- target cards ----

void PlayerActionHelper::HealTarget(const TargetCard& card, TargetState& state, int points) {
    // Applied first, because the cue reads state.Damage and has to show the figure after healing.
    Game().ApplyHealing(card, state, points);
    ShowView(cue::ChangeTargetDamage{.CardId = card.Id, .NewDamageValue = state.Damage, .Immediate = false});
}

// Limits damage so that a target with MaxHitsBeforeShowdown does not pass its limit outside a
// showdown. Without that ability, or once the showdown runs, the damage is returned unchanged.
int PlayerActionHelper::CapDamage(const GameState& game, const TargetCard& card, const TargetState& state,
                                  int damage) {
    auto* cap = SpecialCast<MaxHitsBeforeShowdown>(card.Special.get());
    if (!cap || game.InShowdown || state.Damage + damage <= cap->MaxHits)
        return damage;
    // With MaxHits 5 and 3 already taken, a hit of 4 is cut to 2. If the target already stands
    // above its limit the difference is negative, and the floor of 0 keeps the hit from healing
    // it.
    int adjusted = std::max(0, cap->MaxHits - state.Damage);
    Log::Info("Target limit is {0} current {1} damage adjusted to {2}", cap->MaxHits, state.Damage, adjusted);
    return adjusted;
}

// Damages a single target and takes it off the table at once if that defeats it. Damage capped to
// 0 ends the method before the defeat is considered.
void PlayerActionHelper::DamageTarget(const TargetCard& card, TargetState& state, int damage) {
    GameState& game = Game();
    bool defeated = false;
    if (!ApplyDamageStep(game, card, state, damage, defeated) || !defeated)
        return;
    Journal().LogDefeatTarget(Actor(), card.Id);
    RemoveTarget(card);
}

void PlayerActionHelper::DamageTargetList(const std::vector<TargetState>& targets, int damage) {
    GameState& game = Game();
    // Defeated cards are collected and removed in a second pass, so RemoveTarget and its OnRemove
    // hook do not run until the whole list has been damaged.
    std::vector<const TargetCard*> defeatedCards;
    for (const TargetState& listed : targets) {
        const TargetCard* card = FindBookCard(game, listed.CardId);
        // The list passed in serves only for its card ids. The live state is fetched for each one,
        // since a hook for an earlier target may have changed the table.
        TargetState* state = game.FindTargetState(listed.CardId);
        if (!card || !state)
            continue; // left the table meanwhile
        bool defeated = false;
        if (ApplyDamageStep(game, *card, *state, damage, defeated) && defeated)
            defeatedCards.push_back(card);
    }
    for (const TargetCard* card : defeatedCards) {
        Journal().LogDefeatTarget(Actor(), card->Id);
        RemoveTarget(*card);
    }
}

bool PlayerActionHelper::RemoveTarget(const TargetCard& card) {
    GameState& game = Game();
    // Nothing is shown and no hook runs unless the GameState really removed the card, so a second
    // call for the same card cannot trigger OnRemove again.
    if (!game.RemoveTarget(card))
        return false;
    // Read after the removal, so the cue carries the new total: solved cases for a case, remaining
    // foes for a foe. Other types send 0.
    int newCount = 0;
    if (card.Type == TargetType::Case)
        newCount = static_cast<int>(game.CasesSolved.size());
    else if (card.Type == TargetType::Foe)
        newCount = game.FoesRemaining;
    ShowView(cue::RemoveTargetCard{.CardId = card.Id, .NewCount = newCount});
    if (card.Special)
        card.Special->OnRemove();
    return true;
}

// ---- hands, discards and draws ----

bool PlayerActionHelper::DiscardCard(CharacterId deckId, int cardId) {
    return DiscardPlayerCard(Actor(), deckId, cardId);
}

// Discards from the hand of a given character, who need not be the active one. The hand is checked
// first, so a card that is not held changes neither the piles nor the view.
bool PlayerActionHelper::DiscardPlayerCard(CharacterId discardCharacterId, CharacterId deckId, int cardId) {
    GameState& game = Game();
    int playerIdx = -1;
    int characterIdx = -1;
    // The indices are valid only if the lookup succeeds, so it has to stand first in this
    // condition.
    if (!game.FindOwnerOfDeck(discardCharacterId, playerIdx, characterIdx) ||
        !Holds(game.Players[playerIdx].Characters[characterIdx].Hand, PlayerCardId(deckId, cardId))) {
        Log::Warning("Refused the discard of card {0} {1}: not in the hand of {2}", deckId, cardId,
                     discardCharacterId);
        return false;
    }
    game.DiscardCard(playerIdx, characterIdx, deckId, cardId);
    ShowView(cue::RemoveCardFromHand{.Actor = discardCharacterId,
                                     .DeckId = deckId,
                                     .CardId = cardId,
                                     .RemainingCardCount = game.GetHandSize(playerIdx, characterIdx)});
    return true;
}

// Turns the character into a seat position and leaves the work to the overload below.
void PlayerActionHelper::DrawFromDiscardsToHand(CharacterId toCharacter,
                                                const std::vector<PlayerCardId>& cards) {
    int playerIdx = -1;
    int characterIdx = -1;
    if (!Game().FindOwnerOfDeck(toCharacter, playerIdx, characterIdx)) {
        Log::Warning("Refused a draw from the discards for {0}: not in the game", toCharacter);
        return;
    }
    DrawFromDiscardsToHand(Turn(playerIdx, characterIdx), cards);
}

// Moves cards from a character's own discards to the hand. The list must be a separate one and not
// the discard pile itself, because the pile shrinks while the list is being walked.
void PlayerActionHelper::DrawFromDiscardsToHand(Turn toPlayer, const std::vector<PlayerCardId>& cards) {
    GameState& game = Game();
    CharacterId id = game.GetCharacterId(toPlayer.PlayerIdx, toPlayer.CharacterIdx);
    std::vector<PlayerCardId>* hand = game.GetHandForCharacterId(id);
    std::vector<PlayerCardId>* discards = game.GetDiscardsForCharacterId(id);
    if (!hand || !discards) {
        Log::Warning("Refused a draw from the discards for seat {0} {1}", toPlayer.PlayerIdx,
                     toPlayer.CharacterIdx);
        return;
    }
    std::vector<PlayerCardId> taken;
    for (const PlayerCardId& card : cards) {
        // A missing card is skipped and the rest still move. Each draw removes one copy, so a card
        // requested twice is taken twice only if the pile holds it twice.
        if (!Holds(*discards, card)) {
            Log::Warning("Card {0} {1} is not in the discards of {2}", card.DeckId, card.CardId, id);
            continue;
        }
        hand->push_back(card);
        Erase(*discards, card);
        Journal().LogDrawFromDiscards(id, card.DeckId, card.CardId);
        taken.push_back(card);
    }
    // Cards were appended one by one, so the hand is sorted once after the loop. The cue then gets
    // only the cards really taken, with the full hand size.
    std::sort(hand->begin(), hand->end());
    ShowView(cue::DrawCardsToHand{.GameIsUnderway = game.InProgress,
                                  .PlayerIdx = toPlayer.PlayerIdx,
                                  .CharacterIdx = toPlayer.CharacterIdx,
                                  .Cards = taken,
                                  .NewCardCount = static_cast<int>(hand->size())});
}

// Takes cards from another character's discards. The steps are those of the overload above, but
// each card is also shown singly and logged with the character it came from.
void PlayerActionHelper::DrawFromDiscardsToHand(CharacterId discardOwnerId, CharacterId toCharacterId,
                                                const std::vector<PlayerCardId>& cards) {
    GameState& game = Game();
    int playerIdx = -1;
    int characterIdx = -1;
    game.FindOwnerOfDeck(toCharacterId, playerIdx, characterIdx);
    CharacterId id = game.GetCharacterId(playerIdx, characterIdx);
    std::vector<PlayerCardId>* hand = game.GetHandForCharacterId(id);
    std::vector<PlayerCardId>* discards = game.GetDiscardsForCharacterId(discardOwnerId);
    if (!hand || !discards) {
        Log::Warning("Refused a draw from the discards of {0} for {1}", discardOwnerId, toCharacterId);
        return;
    }
    std::vector<PlayerCardId> taken;
    for (const PlayerCardId& card : cards) {
        if (!Holds(*discards, card)) {
            Log::Warning("Card {0} {1} is not in the discards of {2}", card.DeckId, card.CardId,
                         discardOwnerId);
            continue;
        }
        hand->push_back(card);
        Erase(*discards, card);
        ShowView(cue::ShowDrawFromDiscardAction{.Actor = toCharacterId,
                                                .DrawDeckId = discardOwnerId,
                                                .DeckId = card.DeckId,
                                                .CardId = card.CardId});
        Journal().LogDrawFromOtherDiscards(id, discardOwnerId, card.DeckId, card.CardId);
        taken.push_back(card);
    }
    std::sort(hand->begin(), hand->end());
    ShowView(cue::DrawCardsToHand{.GameIsUnderway = game.InProgress,
                                  .PlayerIdx = playerIdx,
                                  .CharacterIdx = characterIdx,
                                  .Cards = taken,
                                  .NewCardCount = static_cast<int>(hand->size())});
}

// Draws one card into the hand, first refilling an empty draw pile from the discards. It returns
// false when there is nothing to draw, and it sends no cue and does not sort the hand, so both are
// left to the caller.
bool PlayerActionHelper::EnsureDrawPileAndDrawCard(int playerIdx, int characterIdx, PlayerCardId& draw) {
    GameState& game = Game();
    // Set first, so a failed draw leaves the caller with an undefined card rather than an old one.
    draw = PlayerCardId(CharacterId::Undefined, -1);
    Character* named = SeatCharacter(game, playerIdx, characterIdx);
    int ownerPlayer = -1;
    int ownerCharacter = -1;
    // The piles may belong to another character of the same seat, so the owner is looked up
    // instead of using the named character's own piles.
    if (!named || !game.FindOwnerOfDeck(named->Id, ownerPlayer, ownerCharacter))
        return false;
    Character& owner = game.Players[ownerPlayer].Characters[ownerCharacter];
    if (owner.DrawPile.empty()) {
        PlayerCardId locked(game.LockedActionCardDeckId, game.LockedActionCardId);
        std::vector<PlayerCardId> kept;
        // The locked card stays behind in the discards, so the card being played cannot be drawn
        // again. With discards A, B and the locked card, the pile becomes A and B and one discard
        // remains.
        for (const PlayerCardId& card : owner.Discards)
            (card == locked ? kept : owner.DrawPile).push_back(card);
        owner.Discards = std::move(kept);
    }
    if (owner.DrawPile.empty())
        return false;
    // The refilled pile keeps the order of the discards, so the chance lies in the choice of the
    // index. The card is copied out before the erase, which shifts those behind it.
    int index = TheSession().GetRandom(0, static_cast<int>(owner.DrawPile.size()));
    draw = owner.DrawPile[index];
    owner.Hand.push_back(draw);
    owner.DrawPile.erase(owner.DrawPile.begin() + index);
    return true;
}

// Ends the play of a locked card that has lost its targets: the card is discarded, its cost is
// still paid unless waived, and the turn moves on. It relies on the cost and range roll stored
// while locking, so those must not be reset before this call.
void PlayerActionHelper::TargetsNoLongerReachable(CharacterId deckId, int cardId, bool ignoreCost) {
    GameState& game = Game();
    DiscardCard(deckId, cardId);
    if (!ignoreCost)
        StagePlay(Nodes().AdjustAvailableFate(-game.LockedActionCardTotalFateCost, false));
    const ActionCard* card = FindActionCard(deckId, cardId);
    // A card that gains fate from its range roll does so even here. The gain is staged separately
    // from the payment and applies to a free card too.
    if (auto* gain = card ? dynamic_cast<const GainFateOnRangeRoll*>(card->Special.get()) : nullptr)
        GainFateOnRangeRollOfLockedCard(game, *card, *gain);
    EnqueuePlay(Nodes().AdvanceTurn());
}

// ---- table moves ----

bool PlayerActionHelper::MoveCard(TargetRow fromRow, int fromSlot, TargetRow toRow, int toSlot) {
    GameState& game = Game();
    fromRow = RowOf(fromRow);
    toRow = RowOf(toRow);
    bool sameRow = fromRow == toRow;
    int toLength = game.GetRowLength(toRow);
    // Within a row the target slot must already exist, since the length does not change. Into the
    // other row a card needs room: a row of 5 accepts one more, a row of 6 refuses.
    if (!game.GetTargetState(fromRow, fromSlot) || toSlot < 0 ||
        (sameRow ? toSlot >= toLength : toLength >= 6)) {
        Log::Warning("Refused the move from row {0} slot {1} to row {2} slot {3}", fromRow, fromSlot, toRow,
                     toSlot);
        return false;
    }
    game.MoveCard(ToInt(fromRow), fromSlot, ToInt(toRow), toSlot);
    ShowView(cue::MoveCard{
        .FromRow = fromRow, .FromSlot = fromSlot, .ToRow = toRow, .ToSlot = toSlot, .Swap = false});
    return true;
}

// Both slots must hold a card; exchanging with an empty slot is refused. The view gets the same
// cue as for a move, told apart by its Swap flag.
bool PlayerActionHelper::SwapCards(TargetRow row0, int slot0, TargetRow row1, int slot1) {
    GameState& game = Game();
    row0 = RowOf(row0);
    row1 = RowOf(row1);
    if (!game.GetTargetState(row0, slot0) || !game.GetTargetState(row1, slot1)) {
        Log::Warning("Refused the swap of row {0} slot {1} with row {2} slot {3}", row0, slot0, row1, slot1);
        return false;
    }
    game.SwapCards(ToInt(row0), slot0, ToInt(row1), slot1);
    ShowView(cue::MoveCard{.FromRow = row0, .FromSlot = slot0, .ToRow = row1, .ToSlot = slot1, .Swap = true});
    return true;
}

bool PlayerActionHelper::PushCardToEndOfRow(TargetRow row, int slot) {
    GameState& game = Game();
    const TargetState* state = game.GetTargetState(row, slot);
    if (!state) {
        Log::Warning("Refused the push of row {0} slot {1}: no card there", RowOf(row), slot);
        return false;
    }
    // The row keeps its length, so the last slot is the length minus 1: in a row of 4 the card
    // goes to slot 3. The entry is logged before the move, while state still belongs to the
    // starting slot.
    int last = game.GetRowLength(row) - 1;
    Journal().LogMoveCard(Actor(), state->CardId, slot, last);
    return MoveCard(row, slot, row, last);
}

// Finds the card by its id at the moment of the move, so it works even if other moves have shifted
// the slots since the card was chosen. A negative slot counts as having left the table.
bool PlayerActionHelper::MoveTargetCard(int cardId, TargetRow toRow, int toSlot) {
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    if (!Game().FindTargetCard(cardId, row, slot) || slot < 0) {
        Log::Warning("Card {0} has left the table: not moved", cardId);
        return false;
    }
    return MoveCard(row, slot, toRow, toSlot);
}

bool PlayerActionHelper::SwapTargetCards(int firstCardId, int secondCardId) {
    GameState& game = Game();
    TargetRow firstRow = TargetRow::Upper;
    TargetRow secondRow = TargetRow::Upper;
    int firstSlot = -1;
    int secondSlot = -1;
    // Both positions are looked up before anything changes, so a missing card leaves the other
    // where it is.
    if (!game.FindTargetCard(firstCardId, firstRow, firstSlot) || firstSlot < 0 ||
        !game.FindTargetCard(secondCardId, secondRow, secondSlot) || secondSlot < 0) {
        Log::Warning("Card {0} or {1} has left the table: not swapped", firstCardId, secondCardId);
        return false;
    }
    return SwapCards(firstRow, firstSlot, secondRow, secondSlot);
}

// ---- talents ----

void PlayerActionHelper::CaedmarTalentFired() {
    Journal().LogFireTalent(Actor(), CharacterId::CaedmarDunmoral);
    EnqueuePlay(Nodes().DisarmTalent(CharacterId::CaedmarDunmoral));
}

void PlayerActionHelper::LunessaTalentFired(const zelk::LunessaTalentFired&) {
    Character* lunessa = Game().GetCharacterForId(CharacterId::LunessaDunmoral, true);
    // A talent that is not ready is ignored, so a repeated message neither logs nor flips the card
    // twice.
    if (!lunessa || !lunessa->TalentReady)
        return;
    lunessa->TalentReady = false;
    Journal().LogFireTalent(Actor(), lunessa->Id);
    ShowView(cue::FlipTalentCard{.Character = lunessa->Id, .ToReady = false});
    // The armed icon is switched off only where the active player is local; the flipped card above
    // is shown regardless.
    if (TheSession().ActivePlayerIsLocal())
        ShowView(cue::EnableTalentArmedIcon{.Character = lunessa->Id, .Enable = false});
}

// ---- queries ----

bool PlayerActionHelper::IsTargetOutsideNormalActionRange(const GameState& game, int targetCardId,
                                                          CharacterId deckId, int actionId) {
    const ActionCard* card = FindActionCard(deckId, actionId);
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    if (!card || !game.FindTargetCard(targetCardId, row, slot) || slot < 0)
        return false;
    // Exactly the complement of the rating without the talent's bonus: the limiter, then the range
    // marker of the slot, then the rolled range. No lower bound: a reach rolled down to nothing
    // needs the talent even for the first slot, as the rating says.
    int reach = RuleCalculator::NormalReach(game, *card);
    if (reach < 1)
        return false; // no reach limit: the talent has nothing to add
    // Slots count from 0 and ranges from 1. A reach of 2 with no marker and a rolled 1 makes 3, so
    // slot 2 at range 3 is within reach and slot 3 at range 4 is outside.
    int targetRange = slot + 1;
    reach += RuleCalculator::RangeMarkerAdjustment(game, *card, targetRange);
    return reach + game.LockedActionCardRangeRollSum < targetRange;
}

// Applies the same rule as EnsureDrawPileAndDrawCard: a draw is possible from a filled pile or
// from discards other than the locked card.
bool PlayerActionHelper::CanDrawCards(const GameState& game, CharacterId characterId) {
    const Character* owner = PileOwner(game, characterId);
    if (!owner)
        return false;
    return !owner->DrawPile.empty() || HoldsDiscardBesidesLocked(game, owner->Discards);
}

// Returns a copy in the order of the pile, which itself stays untouched.
std::vector<PlayerCardId>
PlayerActionHelper::DiscardsBesidesLocked(const GameState& game, const std::vector<PlayerCardId>& discards) {
    PlayerCardId locked(game.LockedActionCardDeckId, game.LockedActionCardId);
    std::vector<PlayerCardId> cards;
    std::copy_if(discards.begin(), discards.end(), std::back_inserter(cards),
                 [&](const PlayerCardId& card) { return !(card == locked); });
    return cards;
}

// Same filter as above, but it stops at the first match and builds no list; an empty pile gives
// false.
bool PlayerActionHelper::HoldsDiscardBesidesLocked(const GameState& game,
                                                   const std::vector<PlayerCardId>& discards) {
    PlayerCardId locked(game.LockedActionCardDeckId, game.LockedActionCardId);
    return std::any_of(discards.begin(), discards.end(),
                       [&](const PlayerCardId& card) { return !(card == locked); });
}

// The card must be in the hand that the active character plays from, whatever deck it belongs to.
bool PlayerActionHelper::CanLockActionCard(const GameState& game, CharacterId deckId, int cardId) {
    if (!FindActionCard(deckId, cardId))
        return false;
    const Character* owner = PileOwner(game, game.ActiveCharacterId());
    return owner && Holds(owner->Hand, PlayerCardId(deckId, cardId));
}

// A first test before any dice are rolled: it compares only the lowest possible cost. With 2 fate
// and a cost range of 2 to 5 it returns true, yet LockActionCard can still end in FateDebt after a
// high roll.
bool PlayerActionHelper::CanPayLowestCost(const GameState& game, CharacterId deckId, int cardId,
                                          bool ignoreFate) {
    const ActionCard* card = FindActionCard(deckId, cardId);
    if (!card)
        return false;
    if (ignoreFate)
        return true;
    int minCost = 0;
    int maxCost = 0;
    game.ComputeActionCostRange(*card, minCost, maxCost);
    return minCost <= game.AvailableFate;
}

// An owner who is not in the game counts as holding nothing, so the result is false rather than an
// error.
bool PlayerActionHelper::DiscardsHold(const GameState& game, CharacterId discardOwnerId, PlayerCardId card) {
    const Character* owner = PileOwner(game, discardOwnerId);
    return owner && Holds(owner->Discards, card);
}

} // namespace zelk
