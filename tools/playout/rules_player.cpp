// The answers of `RulesPlayer`, one overload a kind of cue; a cue it has none for gets no move.
#include "rules_player.h"

#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "play/showdown_nodes.h"
#include "play/turn_nodes.h"
#include "rules/player_action_helper.h"
#include "rules/rule_calculator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <variant>

namespace zelk {

namespace {

using Moves = std::vector<std::shared_ptr<IPayload>>;

// Clearing a vector keeps its storage, so the player's lists stop allocating once they have grown.
// The same list comes back by reference, which lets a caller empty it and name it in one
// declaration.
template <class T>
std::vector<T>& Cleared(std::vector<T>& list) {
    list.clear();
    return list;
}

// Builds a message of type `T` from the arguments and appends it, so messages leave in the order
// of the calls. It returns nothing, which lets an answer write `return Send<...>(...)` to send and
// stop in one statement.
template <class T, class... Args>
void Send(Moves& moves, Args&&... args) {
    moves.push_back(std::make_shared<T>(std::forward<Args>(args)...));
}

} // namespace

// An even choice from 0 to `count - 1`. A count of 1 or less gives 0 without drawing from `_rng`,
// so a forced choice doesn't advance the random stream. For an empty list that 0 is no valid
// index: callers of `PickOf` check for emptiness first or rely on a list that has entries.
int RulesPlayer::Pick(int count) {
    return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(_rng);
}

// `Pick(100)` gives 0 to 99, so `Chance(10)` holds for the ten values 0 to 9, 0 percent never
// holds and 100 does every time.
bool RulesPlayer::Chance(int percent) {
    return Pick(100) < percent;
}

// The answers, with the player's random stream, aim and lists at hand.
struct RulesPlayer::Answers {
    // Holds a reference, not a copy, so each draw made here advances the player's own stream and
    // the next cue carries on from there.
    explicit Answers(RulesPlayer& player) : _player(player) {}

    int Pick(int count) { return _player.Pick(count); }
    bool Chance(int percent) { return _player.Chance(percent); }
    template <class T>
    const T& PickOf(const std::vector<T>& items) {
        return _player.PickOf(items);
    }

    bool IsFavoured(int bookCard) const {
        return std::find(_player._favoured.begin(), _player._favoured.end(), bookCard) !=
               _player._favoured.end();
    }
    // A favoured card among `ids` when there is one, else any of them.
    int PickFavoured(const std::vector<int>& ids) {
        // The first favoured id in list order wins, and no random number is drawn for it. With
        // none favoured, `ids` must not be empty.
        for (int id : ids)
            if (IsFavoured(id))
                return id;
        return PickOf(ids);
    }

    // The catch-all. Overload resolution prefers a non-template function on an equal match, so a
    // cue type with its own overload below never lands here; the others do and leave the moves
    // empty. Without it the visit in `Answer` would not compile for those types.
    template <class C>
    void AnswerOne(const GameState&, const C&, Moves&) {}

    void AnswerOne(const GameState& game, const cue::PlanPreGame&, Moves& moves) {
        Send<FirstTurn>(moves, PickOf(game.TurnOrder));
    }

    // Nothing to choose: the card and its flag go back just as the cue gave them.
    void AnswerOne(const GameState&, const cue::AutoPlayCard& c, Moves& moves) {
        Send<LockHandCard>(moves, c.Character, c.CardId, c.IgnoreFate);
    }

    // Gathers what the hand and the stunts allow, then goes down a list of preferences and stops
    // at the first that applies: stunt, random legal move, showdown, play, discard, and at last
    // showdown or pass. Each path through it sends exactly one message.
    void AnswerOne(const GameState& game, const cue::SelectAction&, Moves& moves) {
        CharacterId actor = game.ActiveCharacterId();
        const std::vector<PlayerCardId>* hand = const_cast<GameState&>(game).GetHandForCharacterId(actor);
        // The lists live in the player, made once: this is the answer given most often.
        std::vector<PlayerCardId>& playable = Cleared(_player._playable);
        std::vector<PlayerCardId>& lockable = Cleared(_player._lockable);
        std::vector<PlayerCardId>& discardable = Cleared(_player._discardable);
        // Without a hand the card lists stay empty, as they were cleared above, which leaves only
        // stunts, the showdown and a pass.
        if (hand) {
            for (const PlayerCardId& card : *hand) {
                // The two questions are independent, so one card may stand in both lists.
                if (PlayerTurn::CanDiscard(game, card.DeckId, card.CardId))
                    discardable.push_back(card);
                if (PlayerTurn::CanLock(game, card.DeckId, card.CardId))
                    lockable.push_back(card);
            }
            // Rating a card's targets is the costly part of the choice: a few of them are enough.
            std::vector<PlayerCardId>& candidates = _player._candidates;
            // A copy, so that the shuffle leaves `lockable` in hand order. The assignment replaces
            // what the last call left, so no clearing is needed.
            candidates = lockable;
            std::shuffle(candidates.begin(), candidates.end(), _player._rng);
            int rated = 0;
            for (const PlayerCardId& card : candidates) {
                // A player not out to win stops at the first card with a valid target, or after
                // three ratings, so `playable` then holds one card at most. With five cards of
                // which none has a target, three are rated and the fourth ends the loop. A player
                // out to win rates them all, since the comparison to come needs every card.
                if (!_player._toWin && (!playable.empty() || rated++ >= 3))
                    break;
                if (RuleCalculator::RateTable(game, card.DeckId, card.CardId).HasValidTargets)
                    playable.push_back(card);
            }
        }
        // Stunts are gathered for every character in the turn order, not just the acting one.
        std::vector<CharacterId>& stunts = Cleared(_player._stunts);
        for (const Turn& turn : game.TurnOrder)
            for (const Character& character :
                 game.Players[static_cast<std::size_t>(turn.PlayerIdx)].Characters)
                if (PlayerTurn::CanUseStunt(game, character.Id))
                    if (const CharacterDeck* deck = StaticData::Get().FindDeck(character.Id);
                        deck && deck->Stunt && deck->Stunt->CanBePlayedBy(game, character.Id))
                        stunts.push_back(character.Id);
        // Greedy most of the time: keep fate for the showdown, play what surely can be paid for, go to
        // the showdown once it looks won or nothing is left; now and then any legal move at all.
        std::vector<PlayerCardId>& affordable = Cleared(_player._affordable);
        // Judged by the highest cost the card may come to, with two fate left over: with 6 fate
        // available a card of at most 4 passes and one of at most 5 doesn't.
        for (const PlayerCardId& card : playable) {
            int minCost = 0, maxCost = 0;
            game.ComputeActionCostRange(
                StaticData::Get().FindDeck(card.DeckId)->Cards[static_cast<std::size_t>(card.CardId)],
                minCost, maxCost);
            if (maxCost <= game.AvailableFate - 2)
                affordable.push_back(card);
        }
        // A roll of 100 lies beyond both tests below, so a player out to win skips stunts and
        // random moves. For others the odds depend on the stunts: with some at hand, rolls 0 to 9
        // use one and only 10 and 11 reach the random move; with none, all of 0 to 11 do.
        int roll = _player._toWin ? 100 : Pick(100);
        if (!stunts.empty() && roll < 10)
            return Send<UseStunt>(moves, PickOf(stunts));
        if (roll < 12) {
            // Anything the choice of action allows.
            int kind = Pick(4);
            // Drawn from `lockable`, not `affordable`, so dear cards and cards without a target
            // get tried too. A kind whose list is empty, and kind 3, end in the pass below.
            if (kind == 0 && !lockable.empty()) {
                const PlayerCardId& card = PickOf(lockable);
                return Send<LockHandCard>(moves, card.DeckId, card.CardId, false);
            }
            if (kind == 1 && !discardable.empty()) {
                const PlayerCardId& card = PickOf(discardable);
                return Send<DiscardHandCard>(moves, card.DeckId, card.CardId);
            }
            if (kind == 2 && Chance(20))
                return GoToShowdown(game, moves);
            return Send<Passed>(moves, actor);
        }
        // Winning as things stand is not enough: four fate must be left to spend in the showdown.
        bool lookingWon = game.CheckVictory() && game.AvailableFate >= 4;
        if (lookingWon && (_player._toWin || Chance(50)))
            return GoToShowdown(game, moves);
        // With six fate or more an affordable card is played for certain; below that a coin toss
        // decides, and a lost toss goes on to the discard.
        if (!affordable.empty() && (game.AvailableFate >= 6 || Chance(50))) {
            // This random pick stands for a player not out to win, as the loop below then breaks
            // at once. Otherwise the loop replaces it with the card of the highest score, and on a
            // tie the earlier card stays.
            const PlayerCardId* card = &PickOf(affordable);
            // To win: the card whose best target it comes closest to finishing.
            int bestScore = -1000;
            for (const PlayerCardId& each : affordable) {
                if (!_player._toWin)
                    break;
                int score = 0;
                // Only the score matters here. The id returned is dropped, since the message that
                // locks the card carries no target.
                BestTarget(game, each.DeckId, each.CardId,
                           RuleCalculator::ValidTargetIds(
                               game, RuleCalculator::RateTable(game, each.DeckId, each.CardId).Slots),
                           &score);
                if (score > bestScore) {
                    bestScore = score;
                    card = &each;
                }
            }
            // The last argument is the flag that the answer to `AutoPlayCard` fills from
            // `IgnoreFate`.
            return Send<LockHandCard>(moves, card->DeckId, card->CardId, false);
        }
        if (!discardable.empty()) {
            const PlayerCardId& card = PickOf(discardable);
            return Send<DiscardHandCard>(moves, card.DeckId, card.CardId);
        }
        // Nothing left in this hand: pass while another hand can still play, else the showdown.
        bool othersHoldCards = false;
        // The scan covers the acting character's hand as well, so cards left there that can be
        // neither played nor discarded also count as a reason to pass.
        for (const Turn& turn : game.TurnOrder)
            othersHoldCards = othersHoldCards || game.GetHandSize(turn.PlayerIdx, turn.CharacterIdx) > 0;
        if (!othersHoldCards || (!_player._toWin && Chance(10)))
            return GoToShowdown(game, moves);
        Send<Passed>(moves, actor);
    }

    // A networked game asks the other seats first, now and then.
    void GoToShowdown(const GameState& game, Moves& moves) {
        // Sends either the poll or the start, never both.
        if (game.IsNetworkGame() && Chance(50))
            return Send<PollEnterShowdown>(moves);
        Send<StartShowdown>(moves);
    }

    // `ids` is taken by value so that it can be moved into the message at the end, after the loop
    // has read it. The talent's message must come before the card's, and the `break` keeps it to
    // one however many targets are out of range.
    void PlayOn(const GameState& game, CharacterId deck, int card, std::vector<int> ids, Moves& moves) {
        // The range talent fires first when the choice lies beyond the card's normal reach.
        for (int id : ids)
            if (PlayerActionHelper::IsTargetOutsideNormalActionRange(game, id, deck, card) &&
                game.IsCharacterActive(CharacterId::CaedmarDunmoral, true) &&
                game.TalentForCharacterIsReady(CharacterId::CaedmarDunmoral)) {
                Send<CaedmarTalentFired>(moves);
                break;
            }
        Send<PlayHandCard>(moves, deck, card, std::move(ids));
    }

    // Greedy: the target the play comes closest to finishing (cases first), else any.
    // With `scored`, what the best target scores.
    int BestTarget(const GameState& game, CharacterId deck, int card, const std::vector<int>& ids,
                   int* scored = nullptr) {
        // No target gives -1 and leaves `scored` untouched, so a caller sets its own starting
        // value.
        if (ids.empty())
            return -1;
        // One choice in four is random, but not for a player out to win or one with favoured
        // cards. This path doesn't write `scored` either; the one caller that asks for a score
        // does so only when out to win.
        if (!_player._toWin && _player._favoured.empty() && Chance(25))
            return PickOf(ids);
        const ActionCard& action = StaticData::Get().FindDeck(deck)->Cards[static_cast<std::size_t>(card)];
        // The fallback: if no id has a state on the table, the first is returned with the starting
        // score.
        int best = ids.front();
        int bestScore = -1000;
        for (int id : ids) {
            const TargetState* state = game.FindTargetState(id);
            if (!state)
                continue;
            const TargetCard& target = game.CardOf(*state);
            const TargetState* modifier = nullptr;
            int damage = target.MatchesTargetType(TargetType::CaseOrFoe)
                             ? game.GetActionTargetDamage(deck, action, target, modifier)
                             : 0;
            // What would be left on the target after this play. With a value of 10, 3 damage taken
            // and 4 to come, 3 are left and the score is 47, or 52 for a case. Nothing left scores
            // 100. A target that is neither case nor foe scores a flat 30, so it beats a case or
            // foe only when that one stays far from done.
            int left = target.Value - state->Damage - damage;
            int score = target.MatchesTargetType(TargetType::CaseOrFoe) ? (left <= 0 ? 100 : 50 - left) : 30;
            if (target.Type == TargetType::Case)
                score += 5;
            // Outweighs the bonus for finishing: a favoured foe with 3 left scores 247, an
            // unfavoured case that would be finished 105.
            if (IsFavoured(id))
                score += 200;
            if (score > bestScore) {
                bestScore = score;
                best = id;
            }
        }
        if (scored)
            *scored = bestScore;
        return best;
    }

    void AnswerOne(const GameState& game, const cue::SelectActionCardTarget& c, Moves& moves) {
        // With no valid target nothing is sent. The answers to the other target cues that start
        // from `ValidTargetIds` keep the same rule.
        std::vector<int> ids = RuleCalculator::ValidTargetIds(game, c.Slots);
        if (!ids.empty())
            PlayOn(game, c.DeckId, c.CardId, {BestTarget(game, c.DeckId, c.CardId, ids)}, moves);
    }
    void AnswerOne(const GameState& game, const cue::SelectActionTargetRow& c, Moves& moves) {
        // The id is drawn evenly from the valid ones; neither the score nor the favoured cards
        // have a say here or in the next answer.
        std::vector<int> ids = RuleCalculator::ValidTargetIds(game, c.Slots);
        if (!ids.empty())
            PlayOn(game, c.DeckId, c.CardId, {PickOf(ids)}, moves);
    }
    void AnswerOne(const GameState& game, const cue::SelectActionCardTargetShortestOrLongestRange& c,
                   Moves& moves) {
        std::vector<int> ids = RuleCalculator::ValidTargetIds(game, c.Slots);
        if (!ids.empty())
            PlayOn(game, c.DeckId, c.CardId, {PickOf(ids)}, moves);
    }
    void AnswerOne(const GameState& game, const cue::SelectActionCardTargetInEachRow& c, Moves& moves) {
        std::vector<int> ids;
        // The cue's slots are one flat list of two rows of six: row 1, slot 2 is index 8. Each row
        // gives at most one card, and a row without a valid one is left out, so a play may go
        // ahead with a single target.
        for (int row = 0; row < 2; ++row) {
            std::vector<int> inRow;
            for (int slot = 0; slot < 6; ++slot)
                if (c.Slots[static_cast<std::size_t>(row) * 6 + static_cast<std::size_t>(slot)] !=
                    TargetValidity::Invalid)
                    if (const TargetState* state = game.GetTargetState(row, slot))
                        inRow.push_back(state->CardId);
            if (!inRow.empty())
                ids.push_back(PickOf(inRow));
        }
        if (!ids.empty())
            PlayOn(game, c.DeckId, c.CardId, ids, moves);
    }
    void AnswerOne(const GameState& game, const cue::SelectActionCardTargets& c, Moves& moves) {
        std::vector<int> ids = RuleCalculator::ValidTargetIds(game, c.Slots);
        // Shuffled first, so that cutting the list below leaves a random subset.
        std::shuffle(ids.begin(), ids.end(), _player._rng);
        // For 2 to 4 targets, `2 + Pick(3)` gives 2, 3 or 4, and with only three valid ids a 4
        // becomes 3. The inner `max` keeps the choice valid if the maximum is below the minimum;
        // the outer one keeps the upper bound of `clamp` from falling below its lower bound, which
        // `clamp` requires, when `ids` is empty.
        int count = std::clamp(c.MinTargets + Pick(std::max(1, c.MaxTargets - c.MinTargets + 1)), 1,
                               std::max(1, static_cast<int>(ids.size())));
        ids.resize(std::min(ids.size(), static_cast<std::size_t>(count)));
        if (!ids.empty())
            PlayOn(game, c.DeckId, c.CardId, ids, moves);
    }
    void AnswerOne(const GameState& game, const cue::SelectActionTargetAndAdjacent& c, Moves& moves) {
        std::vector<int> ids = RuleCalculator::ValidTargetIds(game, c.Slots);
        if (ids.empty())
            return;
        int primary = PickOf(ids);
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        // Fills `row` and `slot`, from which the neighbours are worked out.
        game.FindTargetCard(primary, row, slot);
        int secondary = -1;
        // The lower slot is offered first and the higher one only if it was not taken. With cards
        // on both sides that makes 70 percent for the lower, 21 for the higher and 9 for no second
        // target.
        for (int s : {slot - 1, slot + 1})
            if (const TargetState* state = game.GetTargetState(row, s); state && secondary < 0 && Chance(70))
                secondary = state->CardId;
        Send<PlayHandCardOnTargetAndAdjacent>(moves, c.DeckId, c.CardId, primary, secondary,
                                              secondary >= 0 ? 1 : 0);
    }
    void AnswerOne(const GameState& game, const cue::DistributeHitsToActionCardTargets& c, Moves& moves) {
        std::vector<int> ids = RuleCalculator::ValidTargetIds(game, c.Slots);
        if (ids.empty())
            return;
        std::vector<TargetAndDamage> targets;
        int left = std::max(c.Damage, 0);
        // Each target gets at least one hit and at most all that remain: of 5 hits the first may
        // get 3, the next then 1 or 2. With no damage to give, the first target is still listed
        // with 0, so the message names at least one.
        for (int id : ids) {
            if (left <= 0 && !targets.empty())
                break;
            int give = left > 0 ? 1 + Pick(left) : 0;
            targets.push_back({.CardId = id, .Damage = give});
            left -= give;
        }
        Send<PlayHandCardOnTargetsWithDamage>(moves, c.DeckId, c.CardId, targets);
    }
    void AnswerOne(const GameState&, const cue::DistributeHitsToMultipleTargets& c, Moves& moves) {
        std::vector<TargetAndDamage> targets;
        int left = std::max(c.Damage, 0);
        // Unlike the answer above, no damage or no eligible card still sends a message, with an
        // empty list.
        for (int id : c.Eligible) {
            if (left <= 0)
                break;
            int give = 1 + Pick(left);
            targets.push_back({.CardId = id, .Damage = give});
            left -= give;
        }
        Send<TargetsSelected>(moves, targets);
    }
    // Shared by the prompts that want one card. There is an answer in every case: -1 stands for no
    // target, sent when nothing is eligible or, where skipping is allowed, one time in ten.
    void PickTarget(const std::vector<int>& eligible, bool canSkip, Moves& moves) {
        if (eligible.empty() || (canSkip && Chance(10)))
            return Send<TargetSelected>(moves, -1);
        Send<TargetSelected>(moves, PickFavoured(eligible));
    }
    // Treated as a prompt that may be skipped. The three after it pass false and send -1 only when
    // nothing is eligible.
    void AnswerOne(const GameState&, const cue::SelectActionTargetInRange& c, Moves& moves) {
        PickTarget(c.Eligible, true, moves);
    }
    void AnswerOne(const GameState&, const cue::PromptPickTargetCard& c, Moves& moves) {
        PickTarget(c.Eligible, false, moves);
    }
    void AnswerOne(const GameState&, const cue::PromptPickTargetForDamage& c, Moves& moves) {
        PickTarget(c.Eligible, false, moves);
    }
    void AnswerOne(const GameState&, const cue::PromptPickTargetForDamageMultiplier& c, Moves& moves) {
        PickTarget(c.Eligible, false, moves);
    }
    void AnswerOne(const GameState&, const cue::PromptStuntTarget& c, Moves& moves) {
        if (c.Eligible.empty() || Chance(10))
            return Send<StuntCanceled>(moves);
        Send<StuntUsed>(moves, PickOf(c.Eligible));
    }
    void AnswerOne(const GameState&, const cue::PromptPickTargetFromList& c, Moves& moves) {
        // The cue carries whole target states; `PickTarget` wants their ids.
        std::vector<int> ids;
        for (const TargetState& state : c.Targets)
            ids.push_back(state.CardId);
        PickTarget(ids, c.CanSkip, moves);
    }
    void AnswerOne(const GameState&, const cue::PromptTimelyAssist& c, Moves& moves) {
        if (c.Eligible.empty() || Chance(10))
            return Send<StuntCanceled>(moves);
        Send<StuntUsed>(moves, PickOf(c.Eligible));
    }
    void AnswerOne(const GameState&, const cue::PromptMoveAllDamageSelect& c, Moves& moves) {
        // A source with somewhere for its damage to go, then one of those places.
        std::vector<std::size_t> movable;
        // The two lists run in parallel, `Destinations[i]` belonging to `Sources[i]`, so the loop
        // stops at the end of the shorter one.
        for (std::size_t i = 0; i < c.Sources.size() && i < c.Destinations.size(); ++i)
            if (!c.Destinations[i].empty())
                movable.push_back(i);
        // The message with the character alone, without source and destination, is the way to
        // decline.
        if (movable.empty() || Chance(10))
            return Send<MoveDamagePlayed>(moves, c.Character);
        std::size_t from = PickOf(movable);
        // Turns to a source that can reach a favoured card, the last such one if there are
        // several. With destinations {}, {7} and {4, 9}, sources 1 and 2 are movable; if 9 is
        // favoured, source 2 is taken and `PickFavoured` then finds the 9.
        for (std::size_t i : movable)
            if (std::any_of(c.Destinations[i].begin(), c.Destinations[i].end(),
                            [&](int id) { return IsFavoured(id); }))
                from = i;
        Send<MoveDamagePlayed>(moves, c.Character, c.Sources[from], PickFavoured(c.Destinations[from]));
    }
    void AnswerOne(const GameState&, const cue::PromptMoveDamageSelect& c, Moves& moves) {
        MoveDamage(c.Character, c.Sources, c.Destinations, moves);
    }
    // Here all sources share one list of destinations, so the chosen source is taken out of it
    // first. If it was the only destination, the move is declined.
    void MoveDamage(CharacterId character, const std::vector<int>& sources,
                    const std::vector<int>& destinations, Moves& moves) {
        if (sources.empty() || Chance(10))
            return Send<MoveDamagePlayed>(moves, character);
        int from = PickOf(sources);
        std::vector<int> to;
        for (int id : destinations)
            if (id != from)
                to.push_back(id);
        if (to.empty())
            return Send<MoveDamagePlayed>(moves, character);
        Send<MoveDamagePlayed>(moves, character, from, PickFavoured(to));
    }
    // A new slot of the card's own row at most `range` slots away (any slot for no range).
    void MoveWithinRow(const GameState& game, int cardId, int range, Moves& moves) {
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        // Callers pass -1 for no card. The lookup also fills `row` and `slot`, so it must come
        // before they are used below. A `CardMoved` without arguments leaves everything in place.
        if (cardId < 0 || !game.FindTargetCard(cardId, row, slot) || Chance(10))
            return Send<CardMoved>(moves);
        int length = game.GetRowLength(row);
        std::vector<int> places;
        // From slot 2 in a row of five, range 1 offers slots 1 and 3, and range 0 offers 0, 1, 3
        // and 4.
        for (int s = 0; s < length; ++s)
            if (s != slot && (range <= 0 || std::abs(s - slot) <= range))
                places.push_back(s);
        if (places.empty())
            return Send<CardMoved>(moves);
        Send<CardMoved>(moves, row, slot, PickOf(places));
    }
    void AnswerOne(const GameState& game, const cue::PromptMoveCard& c, Moves& moves) {
        MoveWithinRow(game, c.CardId, c.Range, moves);
    }
    void AnswerOne(const GameState& game, const cue::PromptMoveTypeCard& c, Moves& moves) {
        MoveWithinRow(game, c.Eligible.empty() ? -1 : PickOf(c.Eligible), c.Range, moves);
    }
    void AnswerOne(const GameState& game, const cue::PromptMoveTargetCardWithinRow& c, Moves& moves) {
        int row = c.Row == TargetRow::Undefined ? Pick(2) : static_cast<int>(c.Row);
        // An empty row falls back to slot 0. If no card is found there, the -1 below turns into a
        // declined move. The range of 0 allows any other slot of the row.
        const TargetState* state = game.GetTargetState(row, Pick(std::max(game.GetRowLength(row), 1)));
        MoveWithinRow(game, state ? state->CardId : -1, 0, moves);
    }
    void AnswerOne(const GameState& game, const cue::PromptSwapCards& c, Moves& moves) {
        // A source fixed by the cue goes before the list; -1 means there is none.
        int first = c.FixedSource >= 0 ? c.FixedSource : (c.Sources.empty() ? -1 : PickOf(c.Sources));
        std::vector<int> others;
        for (int id : c.Targets)
            if (id != first)
                others.push_back(id);
        TargetRow row0 = TargetRow::Upper, row1 = TargetRow::Upper;
        int slot0 = -1, slot1 = -1;
        // The order matters: the emptiness test guards the `PickOf` after it, and both lookups
        // must succeed, as they fill the rows and slots that are sent.
        if (first < 0 || others.empty() || !game.FindTargetCard(first, row0, slot0) ||
            !game.FindTargetCard(PickOf(others), row1, slot1) || (c.CanCancel && Chance(10)))
            return Send<CardMoved>(moves);
        Send<CardMoved>(moves, row0, slot0, row1, slot1);
    }
    void AnswerOne(const GameState& game, const cue::PromptWizardPISelect&, Moves& moves) {
        int row = Pick(2);
        int length = game.GetRowLength(row);
        // Two different slots are needed, so a row of fewer than two cards is declined.
        if (length < 2 || Chance(10))
            return Send<WizardPiPlayed>(moves);
        int a = Pick(length);
        // Steps 1 to `length - 1` places on from `a`, wrapping round, so it never equals `a`: with
        // a length of 4 and `a` at 2 the result is 3, 0 or 1.
        int b = (a + 1 + Pick(length - 1)) % length;
        Send<WizardPiPlayed>(moves, static_cast<TargetRow>(row), a, b);
    }
    void AnswerOne(const GameState&, const cue::PromptOneDamageTalent& c, Moves& moves) {
        std::vector<int> ids;
        // A negative id means no card on that side. With neither there, no message is sent.
        for (int id : {c.UpperCardId, c.LowerCardId})
            if (id >= 0)
                ids.push_back(id);
        if (!ids.empty())
            Send<OneDamageTalentPlayed>(moves, c.Character, PickFavoured(ids));
    }
    void AnswerOne(const GameState&, const cue::PromptAddDamageTalent& c, Moves& moves) {
        if (!c.Eligible.empty())
            Send<OneDamageTalentPlayed>(moves, c.Character, PickFavoured(c.Eligible));
    }
    // Works on its own copy: shuffles it and keeps the first `count`, so nobody is chosen twice. A
    // count beyond the size gives them all, a negative one none.
    std::vector<Turn> Choose(std::vector<Turn> from, int count) {
        std::shuffle(from.begin(), from.end(), _player._rng);
        from.resize(std::min(from.size(), static_cast<std::size_t>(std::max(count, 0))));
        return from;
    }
    void AnswerOne(const GameState& game, const cue::PromptSelectCharacters& c, Moves& moves) {
        // With nobody eligible and no way to cancel, the whole turn order is offered instead, so
        // that there is still an answer. An empty list in the message means cancelled.
        std::vector<Turn> eligible = c.Eligible.empty() && !c.CanCancel ? game.TurnOrder : c.Eligible;
        if (c.CanCancel && (eligible.empty() || Chance(10)))
            return Send<CharactersSelected>(moves, std::vector<Turn>{});
        int count = c.MinCharacters + Pick(std::max(1, c.MaxCharacters - c.MinCharacters + 1));
        Send<CharactersSelected>(moves, Choose(eligible, std::max(count, 1)));
    }
    void AnswerOne(const GameState& game, const cue::PromptAssignCardDraw& c, Moves& moves) {
        std::vector<Turn> from = c.Characters.empty() ? game.TurnOrder : c.Characters;
        std::vector<Turn> presses;
        presses.reserve(static_cast<std::size_t>(std::max(c.NumberOfCards, 0)));
        // One entry for each card to draw, each picked independently, so the same character may
        // appear several times; `Choose` would not allow that.
        for (int i = 0; i < c.NumberOfCards; ++i)
            presses.push_back(PickOf(from));
        Send<CharactersSelected>(moves, presses);
    }
    void AnswerOne(const GameState&, const cue::PromptBeerAtBrewies& c, Moves& moves) {
        // One or two characters, or fewer if the cue offers fewer.
        Send<CharactersSelected>(moves, Choose(c.Eligible, 1 + Pick(2)));
    }
    void AnswerOne(const GameState&, const cue::PromptSelectStuntCard& c, Moves& moves) {
        auto message = std::make_shared<CharacterSelected>();
        // `Undefined` stands for no choice. As the conditional evaluates only one side, `PickOf`
        // never sees an empty list.
        message->Character =
            c.Eligible.empty() || (c.CanCancel && Chance(10)) ? CharacterId::Undefined : PickOf(c.Eligible);
        moves.push_back(message);
    }
    void AnswerOne(const GameState&, const cue::PromptDrawFromDiscardToHand& c, Moves& moves) {
        std::vector<PlayerCardId> cards = c.Eligible;
        std::shuffle(cards.begin(), cards.end(), _player._rng);
        // At least one card is asked for, but never more than there are. An empty list, sent one
        // time in twenty where cancelling is allowed, declines.
        cards.resize(std::min(cards.size(), static_cast<std::size_t>(std::max(c.NumCards, 1))));
        if (c.CanCancel && Chance(5))
            cards.clear();
        Send<CardsSelected>(moves, cards);
    }
    void AnswerOne(const GameState&, const cue::PromptDiscardFromList& c, Moves& moves) {
        // There is no way to decline here: without options no message is sent.
        if (!c.Options.empty()) {
            const PlayerCardId& card = PickOf(c.Options);
            Send<HandCardSelected>(moves, card.DeckId, card.CardId);
        }
    }
    void AnswerOne(const GameState&, const cue::PromptDiscardTypeCard& c, Moves& moves) {
        // `Undefined` with card -1 declines. Without `CanCancel` that happens only when nothing is
        // eligible.
        if (c.Eligible.empty() || (c.CanCancel && Chance(40)))
            return Send<HandCardSelected>(moves, CharacterId::Undefined, -1);
        const PlayerCardId& card = PickOf(c.Eligible);
        Send<HandCardSelected>(moves, card.DeckId, card.CardId);
    }
    void AnswerOne(const GameState&, const cue::PromptFooDogDiscard& c, Moves& moves) {
        // Declines three times in ten, with no flag of the cue to ask first.
        if (c.Eligible.empty() || Chance(30))
            return Send<HandCardSelected>(moves, CharacterId::Undefined, -1);
        const PlayerCardId& card = PickOf(c.Eligible);
        Send<HandCardSelected>(moves, card.DeckId, card.CardId);
    }
    void AnswerOne(const GameState&, const cue::PromptSelectOptionFromList& c, Moves& moves) {
        // The answer is an index into the options; an empty list still gives 0.
        Send<OptionSelected>(moves, Pick(std::max(1, static_cast<int>(c.Options.size()))));
    }
    void AnswerOne(const GameState&, const cue::PromptSpeedPotion&, Moves& moves) {
        Send<BooleanResultSelected>(moves, Chance(60));
    }
    void AnswerOne(const GameState&, const cue::SelectTalentToPlay& c, Moves& moves) {
        auto message = std::make_shared<SelectTalent>();
        message->CharacterId = c.Eligible.empty() ? CharacterId::Undefined : PickOf(c.Eligible);
        moves.push_back(message);
    }
    void AnswerOne(const GameState&, const cue::PromptTalentReroll& c, Moves& moves) {
        auto message = std::make_shared<LunessaTalentFired>();
        message->RollType = c.RollType;
        // If the chance fails, four times in ten, the message goes out with an empty `Roll`.
        if (Chance(60)) {
            // For `WinterLadyLunessa` each -1 becomes 0 and the other faces stay, so -1, 0, 1
            // turns into 0, 0, 1. For any other talent every die is drawn afresh from -1, 0 and 1.
            for (int face : c.OriginalRoll)
                message->Roll.push_back(c.Talent == CharacterId::WinterLadyLunessa ? (face == -1 ? 0 : face)
                                                                                   : Pick(3) - 1);
        }
        moves.push_back(message);
    }
    void AnswerOne(const GameState&, const cue::PromptPollEnterShowdown&, Moves& moves) {
        Send<ShowdownPollResponse>(moves, Chance(70));
    }
    // Tries every option on every card of both rows and keeps the best pair of target and option.
    // If no roll can be made, `bestTarget` stays -1 and nothing is sent.
    void AnswerOne(const GameState& game, const cue::PromptShowdownRoll&, Moves& moves) {
        // Greedy: the roll most likely to finish its target; otherwise any that can be made.
        int bestTarget = -1, bestOption = -1, bestScore = -1000;
        const BookDeck& book = game.BookDeck();
        const Showdown& showdown = book.Showdowns[static_cast<std::size_t>(game.ShowdownIdx)];
        for (int row = 0; row < 2; ++row)
            for (int slot = 0; slot < 6; ++slot) {
                const TargetState* state = game.GetTargetState(row, slot);
                if (!state)
                    continue;
                const TargetCard& card = game.CardOf(*state);
                const auto& options =
                    card.Type == TargetType::Case ? showdown.CaseOptions : showdown.FoeOptions;
                for (int o = 0; o < static_cast<int>(options.size()); ++o) {
                    // `o` is the option's position in the list for this card's type, and that same
                    // index is what the message carries.
                    if (!RunShowdown::CanRoll(game, state->CardId, o))
                        continue;
                    const ShowdownOption& option = options[static_cast<std::size_t>(o)];
                    int need = card.Value - state->Damage;
                    // Rolls that can finish the target, cheapest and surest first.
                    int reach = option.BaseVal + option.Dice - need;
                    // With a value of 10 and 4 damage taken, 6 are needed. Base 4 with 3 dice for
                    // 2 fate can reach 7, so it scores 100 - 6 - 2 = 92. Base 6 with 1 die for 3
                    // fate scores 97 and wins, as it does not depend on the dice. The final 0 or 1
                    // varies the choice between near equals.
                    int score = (reach >= 0 ? 100 : 0) + (option.BaseVal - need) * 3 - option.FPs + Pick(2);
                    if (score > bestScore) {
                        bestScore = score;
                        bestTarget = state->CardId;
                        bestOption = o;
                    }
                }
            }
        if (bestTarget >= 0)
            Send<ShowdownRoll>(moves, bestTarget, bestOption);
    }

private:
    RulesPlayer& _player;
};

// `visit` calls the overload for the type the cue holds. The list comes back empty when there is
// nothing to send, and holds two messages only when `PlayOn` puts the talent before the card; they
// are to be handled in that order.
std::vector<std::shared_ptr<IPayload>> RulesPlayer::Answer(const GameState& game, const Cue& cue) {
    Moves moves;
    Answers answers(*this);
    std::visit([&](const auto& c) { answers.AnswerOne(game, c, moves); }, cue);
    return moves;
}

} // namespace zelk
