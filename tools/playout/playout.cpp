// zelk-playout: plays whole games headless, answering every cue as a player at the device could.
//
// Each game is a session with its own seed (the first game's seed plus its number), a loopback
// bridge and a `CueOutlet` that keeps the prompts the rules queue, in order, as the view would run
// them. The player answers the prompt at the front with a move built only from what the cue offers
// (and, for the choice of action, from the same queries the turn checks its moves with), mixing
// random and greedy choices, cancels and declines. After every move the record is checked: fate
// within 0 to 13, every card in exactly one hand or pile, rows of at most six distinct cards, and a
// current play node that waits always has a prompt to answer. A game that breaks a check prints the
// command that replays it and the tool exits non-zero.
//
// Every game is also played a second time from its move list alone, as a peer would apply it; a
// record that comes out different has diverged.
#include "base/json.h"
#include "base/log.h"
#include "base/record.h"
#include "flow/cues.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "play/node_registry.h"
#include "play/play_nodes.h"
#include "play/play_sequencer.h"
#include "play/showdown_nodes.h"
#include "play/turn_nodes.h"
#include "rules/player_action_helper.h"
#include "rules/rule_calculator.h"
#include "session/bridge.h"
#include "session/plain_random.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zelk {
namespace {

// ---- options ----

struct Options {
    int Games = 100;
    std::uint32_t Seed = 1;
    int Book = -1;       // -1: a random enabled book per game
    int Difficulty = -1; // -1: random
    std::string Seats;   // "": random seats and characters
    bool Deal = false;
    bool Replay = true;
    bool Verbose = false;
    bool Net = false;    // games of several seats are played by one device a seat, in lockstep
    bool Resume = false; // now and then the game is saved and resumed while a node waits
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--games")
            options.Games = std::atoi(value().c_str());
        else if (arg == "--seed")
            options.Seed = static_cast<std::uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
        else if (arg == "--book")
            options.Book = std::atoi(value().c_str());
        else if (arg == "--difficulty")
            options.Difficulty = std::atoi(value().c_str());
        else if (arg == "--seats")
            options.Seats = value();
        else if (arg == "--deal")
            options.Deal = true;
        else if (arg == "--no-replay")
            options.Replay = false;
        else if (arg == "--verbose")
            options.Verbose = true;
        else if (arg == "--net")
            options.Net = true;
        else if (arg == "--resume")
            options.Resume = true;
        else {
            std::fprintf(
                stderr,
                "usage: zelk-playout [--games N] [--seed S] [--book ID] [--difficulty D] "
                "[--seats 0,1,2|0,1/2,3|0/1/2] [--net] [--resume] [--deal] [--no-replay] [--verbose]\n");
            return false;
        }
    }
    return true;
}

bool Verbose = false;

// ---- the cue outlet: what the view would show, and the prompts waiting for the player ----

bool IsPrompt(const Cue& cue) {
    return std::visit(
        [](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            return std::is_same_v<T, cue::SelectAction> || std::is_same_v<T, cue::SelectActionCardTarget> ||
                   std::is_same_v<T, cue::SelectActionTargetRow> ||
                   std::is_same_v<T, cue::SelectActionCardTargetInEachRow> ||
                   std::is_same_v<T, cue::SelectActionCardTargetShortestOrLongestRange> ||
                   std::is_same_v<T, cue::SelectActionCardTargets> ||
                   std::is_same_v<T, cue::SelectActionTargetAndAdjacent> ||
                   std::is_same_v<T, cue::DistributeHitsToActionCardTargets> ||
                   std::is_same_v<T, cue::DistributeHitsToMultipleTargets> ||
                   std::is_same_v<T, cue::SelectActionTargetInRange> ||
                   std::is_same_v<T, cue::PromptPickTargetFromList> ||
                   std::is_same_v<T, cue::PromptPickTargetCard> ||
                   std::is_same_v<T, cue::PromptPickTargetForDamage> ||
                   std::is_same_v<T, cue::PromptPickTargetForDamageMultiplier> ||
                   std::is_same_v<T, cue::PromptStuntTarget> || std::is_same_v<T, cue::PromptTimelyAssist> ||
                   std::is_same_v<T, cue::PromptMoveAllDamageSelect> ||
                   std::is_same_v<T, cue::PromptMoveDamageSelect> || std::is_same_v<T, cue::PromptMoveCard> ||
                   std::is_same_v<T, cue::PromptMoveTargetCardWithinRow> ||
                   std::is_same_v<T, cue::PromptMoveTypeCard> || std::is_same_v<T, cue::PromptSwapCards> ||
                   std::is_same_v<T, cue::PromptWizardPISelect> ||
                   std::is_same_v<T, cue::PromptOneDamageTalent> ||
                   std::is_same_v<T, cue::PromptAddDamageTalent> ||
                   std::is_same_v<T, cue::PromptSelectCharacters> ||
                   std::is_same_v<T, cue::PromptAssignCardDraw> ||
                   std::is_same_v<T, cue::PromptBeerAtBrewies> ||
                   std::is_same_v<T, cue::PromptSelectStuntCard> ||
                   std::is_same_v<T, cue::PromptDrawFromDiscardToHand> ||
                   std::is_same_v<T, cue::PromptDiscardFromList> ||
                   std::is_same_v<T, cue::PromptDiscardTypeCard> ||
                   std::is_same_v<T, cue::PromptFooDogDiscard> ||
                   std::is_same_v<T, cue::PromptSelectOptionFromList> ||
                   std::is_same_v<T, cue::PromptSpeedPotion> || std::is_same_v<T, cue::SelectTalentToPlay> ||
                   std::is_same_v<T, cue::PromptTalentReroll> ||
                   std::is_same_v<T, cue::PromptPollEnterShowdown> ||
                   std::is_same_v<T, cue::PromptShowdownRoll> || std::is_same_v<T, cue::PlanPreGame> ||
                   std::is_same_v<T, cue::AutoPlayCard>;
        },
        cue);
}

// Views that stay until their play node ends them: a prompt-less wait means the game waits for
// another device, which a single device can never answer.
bool IsWait(const Cue& cue) {
    return std::holds_alternative<cue::WaitForSelectAction>(cue) ||
           std::holds_alternative<cue::WaitForSelectTalent>(cue) ||
           std::holds_alternative<cue::WaitForRemoteTalent>(cue) ||
           std::holds_alternative<cue::WaitWithMessage>(cue) ||
           std::holds_alternative<cue::WaitShowdownRoll>(cue);
}

class PlayerOutlet : public CueOutlet {
public:
    struct Entry {
        CueHandle Handle;
        Cue Value;
    };

    CueHandle Enqueue(Cue cue) override { return Add(std::move(cue), false); }
    CueHandle Stage(Cue cue) override { return Add(std::move(cue), true); }
    void End(CueHandle handle) override {
        auto it =
            std::find_if(_open.begin(), _open.end(), [&](const Entry& e) { return e.Handle == handle; });
        if (it != _open.end())
            _open.erase(it);
    }
    void EndCurrent() override {
        if (!_open.empty())
            _open.pop_front();
    }
    void TellPoll(int, bool) override {}

    std::deque<Entry>& Open() { return _open; }
    int Victory = 0; // +1 won, -1 lost
    bool Planning = false;

private:
    CueHandle Add(Cue cue, bool front) {
        CueHandle handle{++_next};
        if (std::holds_alternative<cue::TransitionToVictoryScreen>(cue))
            Victory = 1;
        else if (std::holds_alternative<cue::TransitionToDefeatScreen>(cue))
            Victory = -1;
        if (std::holds_alternative<cue::PlanPreGame>(cue))
            Planning = true;
        if (IsPrompt(cue) || IsWait(cue)) {
            if (front)
                _open.push_front({handle, std::move(cue)});
            else
                _open.push_back({handle, std::move(cue)});
        }
        return handle;
    }

    std::deque<Entry> _open;
    int _next = 0;
};

// ---- the player ----

class Player {
public:
    explicit Player(std::uint32_t seed) : _rng(seed) {}

    int Pick(int count) { return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(_rng); }
    bool Chance(int percent) { return Pick(100) < percent; }
    template <class T>
    const T& PickOf(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }

    // The move (or moves) that answer the cue; none when the cue offers nothing to send.
    std::vector<std::shared_ptr<IPayload>> Answer(const GameState& game, const Cue& cue) {
        std::vector<std::shared_ptr<IPayload>> moves;
        std::visit([&](const auto& c) { AnswerOne(game, c, moves); }, cue);
        return moves;
    }

private:
    using Moves = std::vector<std::shared_ptr<IPayload>>;

    template <class T, class... Args>
    static void Send(Moves& moves, Args&&... args) {
        moves.push_back(std::make_shared<T>(std::forward<Args>(args)...));
    }

    static std::vector<int> ValidSlots(const GameState& game, const std::array<TargetValidity, 12>& slots) {
        std::vector<int> ids;
        for (int i = 0; i < 12; ++i)
            if (slots[static_cast<std::size_t>(i)] != TargetValidity::Invalid)
                if (const TargetState* state = game.GetTargetState(i / 6, i % 6))
                    ids.push_back(state->CardId);
        return ids;
    }

    template <class C>
    void AnswerOne(const GameState&, const C&, Moves&) {}

    void AnswerOne(const GameState& game, const cue::PlanPreGame&, Moves& moves) {
        Send<FirstTurn>(moves, PickOf(game.TurnOrder));
    }

    void AnswerOne(const GameState&, const cue::AutoPlayCard& c, Moves& moves) {
        Send<LockHandCard>(moves, c.Character, c.CardId, c.IgnoreFate);
    }

    void AnswerOne(const GameState& game, const cue::SelectAction&, Moves& moves) {
        CharacterId actor = game.ActiveCharacterId();
        const std::vector<PlayerCardId>* hand = const_cast<GameState&>(game).GetHandForCharacterId(actor);
        std::vector<PlayerCardId> playable;
        std::vector<PlayerCardId> lockable;
        std::vector<PlayerCardId> discardable;
        if (hand) {
            for (const PlayerCardId& card : *hand) {
                if (PlayerTurn::CanDiscard(game, card.DeckId, card.CardId))
                    discardable.push_back(card);
                if (PlayerTurn::CanLock(game, card.DeckId, card.CardId))
                    lockable.push_back(card);
            }
            // Rating a card's targets is the costly part of the choice: a few of them are enough.
            std::vector<PlayerCardId> candidates = lockable;
            std::shuffle(candidates.begin(), candidates.end(), _rng);
            int rated = 0;
            for (const PlayerCardId& card : candidates) {
                if (!playable.empty() || rated++ >= 3)
                    break;
                if (RuleCalculator::RateTable(game, card.DeckId, card.CardId).HasValidTargets)
                    playable.push_back(card);
            }
        }
        std::vector<CharacterId> stunts;
        for (const Turn& turn : game.TurnOrder)
            for (const Character& character :
                 game.Players[static_cast<std::size_t>(turn.PlayerIdx)].Characters)
                if (PlayerTurn::CanUseStunt(game, character.Id))
                    if (const CharacterDeck* deck = StaticData::Get().FindDeck(character.Id);
                        deck && deck->Stunt && deck->Stunt->CanBePlayedBy(game, character.Id))
                        stunts.push_back(character.Id);
        // Greedy most of the time: keep fate for the showdown, play what surely can be paid for, go to
        // the showdown once it looks won or nothing is left; now and then any legal move at all.
        std::vector<PlayerCardId> affordable;
        for (const PlayerCardId& card : playable) {
            int minCost = 0, maxCost = 0;
            game.ComputeActionCostRange(
                StaticData::Get().FindDeck(card.DeckId)->Cards[static_cast<std::size_t>(card.CardId)],
                minCost, maxCost);
            if (maxCost <= game.AvailableFate - 2)
                affordable.push_back(card);
        }
        int roll = Pick(100);
        if (!stunts.empty() && roll < 10)
            return Send<UseStunt>(moves, PickOf(stunts));
        if (roll < 12) {
            // Anything the choice of action allows.
            int kind = Pick(4);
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
        bool lookingWon = game.CheckVictory() && game.AvailableFate >= 4;
        if (lookingWon && Chance(50))
            return GoToShowdown(game, moves);
        if (!affordable.empty() && (game.AvailableFate >= 6 || Chance(50))) {
            const PlayerCardId& card = PickOf(affordable);
            return Send<LockHandCard>(moves, card.DeckId, card.CardId, false);
        }
        if (!discardable.empty()) {
            const PlayerCardId& card = PickOf(discardable);
            return Send<DiscardHandCard>(moves, card.DeckId, card.CardId);
        }
        // Nothing left in this hand: pass while another hand can still play, else the showdown.
        bool othersHoldCards = false;
        for (const Turn& turn : game.TurnOrder)
            othersHoldCards = othersHoldCards || game.GetHandSize(turn.PlayerIdx, turn.CharacterIdx) > 0;
        if (!othersHoldCards || Chance(10))
            return GoToShowdown(game, moves);
        Send<Passed>(moves, actor);
    }

    // A networked game asks the other seats first, now and then.
    void GoToShowdown(const GameState& game, Moves& moves) {
        if (game.IsNetworkGame() && Chance(50))
            return Send<PollEnterShowdown>(moves);
        Send<StartShowdown>(moves);
    }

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
    int BestTarget(const GameState& game, CharacterId deck, int card, const std::vector<int>& ids) {
        if (Chance(25))
            return PickOf(ids);
        const ActionCard& action = StaticData::Get().FindDeck(deck)->Cards[static_cast<std::size_t>(card)];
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
            int left = target.Value - state->Damage - damage;
            int score = target.MatchesTargetType(TargetType::CaseOrFoe) ? (left <= 0 ? 100 : 50 - left) : 30;
            if (target.Type == TargetType::Case)
                score += 5;
            if (score > bestScore) {
                bestScore = score;
                best = id;
            }
        }
        return best;
    }

    void AnswerOne(const GameState& game, const cue::SelectActionCardTarget& c, Moves& moves) {
        std::vector<int> ids = ValidSlots(game, c.Slots);
        if (!ids.empty())
            PlayOn(game, c.DeckId, c.CardId, {BestTarget(game, c.DeckId, c.CardId, ids)}, moves);
    }
    void AnswerOne(const GameState& game, const cue::SelectActionTargetRow& c, Moves& moves) {
        std::vector<int> ids = ValidSlots(game, c.Slots);
        if (!ids.empty())
            PlayOn(game, c.DeckId, c.CardId, {PickOf(ids)}, moves);
    }
    void AnswerOne(const GameState& game, const cue::SelectActionCardTargetShortestOrLongestRange& c,
                   Moves& moves) {
        std::vector<int> ids = ValidSlots(game, c.Slots);
        if (!ids.empty())
            PlayOn(game, c.DeckId, c.CardId, {PickOf(ids)}, moves);
    }
    void AnswerOne(const GameState& game, const cue::SelectActionCardTargetInEachRow& c, Moves& moves) {
        std::vector<int> ids;
        for (int row = 0; row < 2; ++row) {
            std::vector<int> inRow;
            for (int slot = 0; slot < 6; ++slot)
                if (c.Slots[static_cast<std::size_t>(row * 6 + slot)] != TargetValidity::Invalid)
                    if (const TargetState* state = game.GetTargetState(row, slot))
                        inRow.push_back(state->CardId);
            if (!inRow.empty())
                ids.push_back(PickOf(inRow));
        }
        if (!ids.empty())
            PlayOn(game, c.DeckId, c.CardId, ids, moves);
    }
    void AnswerOne(const GameState& game, const cue::SelectActionCardTargets& c, Moves& moves) {
        std::vector<int> ids = ValidSlots(game, c.Slots);
        std::shuffle(ids.begin(), ids.end(), _rng);
        int count = std::clamp(c.MinTargets + Pick(std::max(1, c.MaxTargets - c.MinTargets + 1)), 1,
                               std::max(1, static_cast<int>(ids.size())));
        ids.resize(std::min(ids.size(), static_cast<std::size_t>(count)));
        if (!ids.empty())
            PlayOn(game, c.DeckId, c.CardId, ids, moves);
    }
    void AnswerOne(const GameState& game, const cue::SelectActionTargetAndAdjacent& c, Moves& moves) {
        std::vector<int> ids = ValidSlots(game, c.Slots);
        if (ids.empty())
            return;
        int primary = PickOf(ids);
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        game.FindTargetCard(primary, row, slot);
        int secondary = -1;
        for (int s : {slot - 1, slot + 1})
            if (const TargetState* state = game.GetTargetState(row, s); state && secondary < 0 && Chance(70))
                secondary = state->CardId;
        Send<PlayHandCardOnTargetAndAdjacent>(moves, c.DeckId, c.CardId, primary, secondary,
                                              secondary >= 0 ? 1 : 0);
    }
    void AnswerOne(const GameState& game, const cue::DistributeHitsToActionCardTargets& c, Moves& moves) {
        std::vector<int> ids = ValidSlots(game, c.Slots);
        if (ids.empty())
            return;
        std::vector<TargetAndDamage> targets;
        int left = std::max(c.Damage, 0);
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
        for (int id : c.Eligible) {
            if (left <= 0)
                break;
            int give = 1 + Pick(left);
            targets.push_back({.CardId = id, .Damage = give});
            left -= give;
        }
        Send<TargetsSelected>(moves, targets);
    }
    void PickTarget(const std::vector<int>& eligible, bool canSkip, Moves& moves) {
        if (eligible.empty() || (canSkip && Chance(10)))
            return Send<TargetSelected>(moves, -1);
        Send<TargetSelected>(moves, PickOf(eligible));
    }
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
        MoveDamage(c.Character, c.Sources, c.Destinations, moves);
    }
    void AnswerOne(const GameState&, const cue::PromptMoveDamageSelect& c, Moves& moves) {
        MoveDamage(c.Character, c.Sources, c.Destinations, moves);
    }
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
        Send<MoveDamagePlayed>(moves, character, from, PickOf(to));
    }
    // A new slot of the card's own row at most `range` slots away (any slot for no range).
    void MoveWithinRow(const GameState& game, int cardId, int range, Moves& moves) {
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        if (cardId < 0 || !game.FindTargetCard(cardId, row, slot) || Chance(10))
            return Send<CardMoved>(moves);
        int length = game.GetRowLength(row);
        std::vector<int> slots;
        for (int s = 0; s < length; ++s)
            if (s != slot && (range <= 0 || std::abs(s - slot) <= range))
                slots.push_back(s);
        if (slots.empty())
            return Send<CardMoved>(moves);
        Send<CardMoved>(moves, row, slot, PickOf(slots));
    }
    void AnswerOne(const GameState& game, const cue::PromptMoveCard& c, Moves& moves) {
        MoveWithinRow(game, c.CardId, c.Range, moves);
    }
    void AnswerOne(const GameState& game, const cue::PromptMoveTypeCard& c, Moves& moves) {
        MoveWithinRow(game, c.Eligible.empty() ? -1 : PickOf(c.Eligible), c.Range, moves);
    }
    void AnswerOne(const GameState& game, const cue::PromptMoveTargetCardWithinRow& c, Moves& moves) {
        int row = c.Row == TargetRow::Undefined ? Pick(2) : static_cast<int>(c.Row);
        const TargetState* state = game.GetTargetState(row, Pick(std::max(game.GetRowLength(row), 1)));
        MoveWithinRow(game, state ? state->CardId : -1, 0, moves);
    }
    void AnswerOne(const GameState& game, const cue::PromptSwapCards& c, Moves& moves) {
        int first = c.FixedSource >= 0 ? c.FixedSource : (c.Sources.empty() ? -1 : PickOf(c.Sources));
        std::vector<int> others;
        for (int id : c.Targets)
            if (id != first)
                others.push_back(id);
        TargetRow row0 = TargetRow::Upper, row1 = TargetRow::Upper;
        int slot0 = -1, slot1 = -1;
        if (first < 0 || others.empty() || !game.FindTargetCard(first, row0, slot0) ||
            !game.FindTargetCard(PickOf(others), row1, slot1) || (c.CanCancel && Chance(10)))
            return Send<CardMoved>(moves);
        Send<CardMoved>(moves, row0, slot0, row1, slot1);
    }
    void AnswerOne(const GameState& game, const cue::PromptWizardPISelect&, Moves& moves) {
        int row = Pick(2);
        int length = game.GetRowLength(row);
        if (length < 2 || Chance(10))
            return Send<WizardPiPlayed>(moves);
        int a = Pick(length);
        int b = (a + 1 + Pick(length - 1)) % length;
        Send<WizardPiPlayed>(moves, static_cast<TargetRow>(row), a, b);
    }
    void AnswerOne(const GameState&, const cue::PromptOneDamageTalent& c, Moves& moves) {
        std::vector<int> ids;
        for (int id : {c.UpperCardId, c.LowerCardId})
            if (id >= 0)
                ids.push_back(id);
        if (!ids.empty())
            Send<OneDamageTalentPlayed>(moves, c.Character, PickOf(ids));
    }
    void AnswerOne(const GameState&, const cue::PromptAddDamageTalent& c, Moves& moves) {
        if (!c.Eligible.empty())
            Send<OneDamageTalentPlayed>(moves, c.Character, PickOf(c.Eligible));
    }
    std::vector<Turn> Choose(std::vector<Turn> from, int count) {
        std::shuffle(from.begin(), from.end(), _rng);
        from.resize(std::min(from.size(), static_cast<std::size_t>(std::max(count, 0))));
        return from;
    }
    void AnswerOne(const GameState& game, const cue::PromptSelectCharacters& c, Moves& moves) {
        std::vector<Turn> eligible = c.Eligible.empty() && !c.CanCancel ? game.TurnOrder : c.Eligible;
        if (c.CanCancel && (eligible.empty() || Chance(10)))
            return Send<CharactersSelected>(moves, std::vector<Turn>{});
        int count = c.MinCharacters + Pick(std::max(1, c.MaxCharacters - c.MinCharacters + 1));
        Send<CharactersSelected>(moves, Choose(eligible, std::max(count, 1)));
    }
    void AnswerOne(const GameState& game, const cue::PromptAssignCardDraw& c, Moves& moves) {
        std::vector<Turn> from = c.Characters.empty() ? game.TurnOrder : c.Characters;
        std::vector<Turn> presses;
        for (int i = 0; i < c.NumberOfCards; ++i)
            presses.push_back(PickOf(from));
        Send<CharactersSelected>(moves, presses);
    }
    void AnswerOne(const GameState&, const cue::PromptBeerAtBrewies& c, Moves& moves) {
        Send<CharactersSelected>(moves, Choose(c.Eligible, 1 + Pick(2)));
    }
    void AnswerOne(const GameState&, const cue::PromptSelectStuntCard& c, Moves& moves) {
        auto message = std::make_shared<CharacterSelected>();
        message->Character =
            c.Eligible.empty() || (c.CanCancel && Chance(10)) ? CharacterId::Undefined : PickOf(c.Eligible);
        moves.push_back(message);
    }
    void AnswerOne(const GameState&, const cue::PromptDrawFromDiscardToHand& c, Moves& moves) {
        std::vector<PlayerCardId> cards = c.Eligible;
        std::shuffle(cards.begin(), cards.end(), _rng);
        cards.resize(std::min(cards.size(), static_cast<std::size_t>(std::max(c.NumCards, 1))));
        if (c.CanCancel && Chance(5))
            cards.clear();
        Send<CardsSelected>(moves, cards);
    }
    void AnswerOne(const GameState&, const cue::PromptDiscardFromList& c, Moves& moves) {
        if (!c.Options.empty()) {
            const PlayerCardId& card = PickOf(c.Options);
            Send<HandCardSelected>(moves, card.DeckId, card.CardId);
        }
    }
    void AnswerOne(const GameState&, const cue::PromptDiscardTypeCard& c, Moves& moves) {
        if (c.Eligible.empty() || (c.CanCancel && Chance(40)))
            return Send<HandCardSelected>(moves, CharacterId::Undefined, -1);
        const PlayerCardId& card = PickOf(c.Eligible);
        Send<HandCardSelected>(moves, card.DeckId, card.CardId);
    }
    void AnswerOne(const GameState&, const cue::PromptFooDogDiscard& c, Moves& moves) {
        if (c.Eligible.empty() || Chance(30))
            return Send<HandCardSelected>(moves, CharacterId::Undefined, -1);
        const PlayerCardId& card = PickOf(c.Eligible);
        Send<HandCardSelected>(moves, card.DeckId, card.CardId);
    }
    void AnswerOne(const GameState&, const cue::PromptSelectOptionFromList& c, Moves& moves) {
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
        if (Chance(60)) {
            for (int face : c.OriginalRoll)
                message->Roll.push_back(c.Talent == CharacterId::WinterLadyLunessa ? (face == -1 ? 0 : face)
                                                                                   : Pick(3) - 1);
        }
        moves.push_back(message);
    }
    void AnswerOne(const GameState&, const cue::PromptPollEnterShowdown&, Moves& moves) {
        Send<ShowdownPollResponse>(moves, Chance(70));
    }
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
                    if (!RunShowdown::CanRoll(game, state->CardId, o))
                        continue;
                    const ShowdownOption& option = options[static_cast<std::size_t>(o)];
                    int need = card.Value - state->Damage;
                    // Rolls that can finish the target, cheapest and surest first.
                    int reach = option.BaseVal + option.Dice - need;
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

    std::mt19937 _rng;
};

// ---- checks ----

// How often each action card is held, by deck and card index.
using CardCounts = std::vector<std::uint8_t>;
constexpr int CardsPerDeck = 64;

CardCounts CountCards(const GameState& game) {
    CardCounts counts(static_cast<std::size_t>(CountOf<CharacterId>() * CardsPerDeck), 0);
    for (const zelk::Player& player : game.Players)
        for (const Character& character : player.Characters)
            for (const auto* pile : {&character.Hand, &character.Discards, &character.DrawPile})
                for (const PlayerCardId& card : *pile) {
                    int deck = static_cast<int>(card.DeckId);
                    if (deck < 0 || deck >= CountOf<CharacterId>() || card.CardId < 0 ||
                        card.CardId >= CardsPerDeck)
                        counts[0] = 255; // a card of no deck: never equal to what was dealt
                    else
                        ++counts[static_cast<std::size_t>(deck * CardsPerDeck + card.CardId)];
                }
    return counts;
}

std::string CheckRecord(const GameState& game, const CardCounts& dealt) {
    if (game.AvailableFate < 0 || game.AvailableFate > Constants::TotalFate)
        return "fate " + std::to_string(game.AvailableFate) + " outside 0 to 13";
    if (!dealt.empty()) {
        CardCounts now = CountCards(game);
        if (now != dealt) {
            for (std::size_t i = 0; i < now.size(); ++i)
                if (now[i] != dealt[i])
                    return "card " + std::to_string(i / CardsPerDeck) + ":" +
                           std::to_string(i % CardsPerDeck) + " held " + std::to_string(now[i]) +
                           " times, dealt " + std::to_string(dealt[i]);
        }
        for (std::uint8_t count : now)
            if (count > 1)
                return "a card held twice";
    }
    std::array<bool, 64> seen{};
    for (int row = 0; row < 2; ++row) {
        if (game.GetRowLength(row) > 6)
            return "row " + std::to_string(row) + " holds more than six cards";
        for (int slot = 0; slot < game.GetRowLength(row); ++slot) {
            const TargetState* state = game.GetTargetState(row, slot);
            if (!state || state->CardId < 0 ||
                state->CardId >= static_cast<int>(game.BookDeck().Cards.size()))
                return "a gap or a foreign card in row " + std::to_string(row);
            if (state->CardId >= 64 || std::exchange(seen[static_cast<std::size_t>(state->CardId)], true))
                return "card " + std::to_string(state->CardId) + " lies twice on the table";
        }
    }
    return {};
}

// ---- one game ----

struct Setup {
    SetupOptions Options;
    std::vector<std::vector<CharacterId>> Seats;
    std::vector<std::vector<std::vector<int>>> Variants; // by seat and slot: the chosen variant sets
    OddmentsOptions Oddments;
};

std::vector<CharacterId> EnabledCharacters() {
    std::vector<CharacterId> ids;
    for (const CharacterDeck& deck : StaticData::Get().CharacterDecks)
        if (deck.Enabled && !deck.Cards.empty())
            ids.push_back(deck.Id);
    return ids;
}

bool SameFamily(CharacterId a, CharacterId b) {
    return GameState::IsCharacterOrVariant(a, b);
}

bool MakeSetup(const Options& options, std::uint32_t seed, Setup& setup, std::string& error) {
    std::mt19937 rng(seed ^ 0x9e3779b9U);
    auto pick = [&](int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const StaticData& data = StaticData::Get();
    std::vector<int> books;
    for (const BookDeck& book : data.BookDecks)
        if (book.Enabled && book.Cards.size() >= 12)
            books.push_back(static_cast<int>(book.Id));
    int book = options.Book >= 0 ? options.Book
                                 : books[static_cast<std::size_t>(pick(static_cast<int>(books.size())))];
    setup.Options.BookId = static_cast<BookId>(book);
    setup.Options.Difficulty =
        static_cast<Difficulty>(options.Difficulty >= 0 ? options.Difficulty : pick(3));

    std::vector<std::vector<CharacterId>> seats;
    if (!options.Seats.empty()) {
        std::stringstream all(options.Seats);
        std::string seat;
        while (std::getline(all, seat, '/')) {
            std::vector<CharacterId> ids;
            std::stringstream one(seat);
            std::string id;
            while (std::getline(one, id, ','))
                ids.push_back(static_cast<CharacterId>(std::atoi(id.c_str())));
            seats.push_back(ids);
        }
    } else {
        int players = 1 + pick(5);
        int perSeat = players == 1 ? 3 : players == 2 ? 2 : 1;
        std::vector<CharacterId> pool = EnabledCharacters();
        std::vector<CharacterId> chosen;
        std::vector<CharacterId> tobrins;
        for (CharacterId id : pool)
            if (SameFamily(id, CharacterId::TobrinOstrevan))
                tobrins.push_back(id);
        chosen.push_back(tobrins.empty()
                             ? CharacterId::TobrinOstrevan
                             : tobrins[static_cast<std::size_t>(pick(static_cast<int>(tobrins.size())))]);
        while (static_cast<int>(chosen.size()) < players * perSeat) {
            CharacterId id = pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
            if (std::none_of(chosen.begin(), chosen.end(), [&](CharacterId c) { return SameFamily(c, id); }))
                chosen.push_back(id);
        }
        // The protagonist sits at a random seat.
        int tobrinSeat = pick(players);
        std::swap(chosen[0], chosen[static_cast<std::size_t>(tobrinSeat * perSeat)]);
        for (int p = 0; p < players; ++p)
            seats.emplace_back(chosen.begin() + p * perSeat, chosen.begin() + (p + 1) * perSeat);
    }
    int players = static_cast<int>(seats.size());
    if (players < 1 || players > 5) {
        error = "one to five seats";
        return false;
    }
    for (const auto& seat : seats)
        if (static_cast<int>(seat.size()) != (players == 1 ? 3 : players == 2 ? 2 : 1)) {
            error = "solitaire takes three characters, two players two each, more players one each";
            return false;
        }
    setup.Seats = seats;
    // Each variant set of a deck is chosen half the time.
    for (const auto& seat : seats) {
        setup.Variants.emplace_back();
        for (CharacterId id : seat) {
            std::vector<int> variants;
            if (const CharacterDeck* deck = data.FindDeck(id))
                for (const VariantActionCardSet& set : deck->Variants)
                    if (pick(2) == 0)
                        variants.push_back(set.Id);
            setup.Variants.back().push_back(variants);
        }
    }
    setup.Options.NumberOfPlayers = players;
    setup.Options.GameType = players == 1 ? GameType::Solitaire : GameType::Hotseat;
    setup.Options.SolitaireExtraCard = players == 1 && pick(4) == 0;
    if (players == 1) {
        setup.Options.TobrinCharacter = seats[0][0];
        setup.Options.Characters = {seats[0][1], seats[0][2]};
    }
    // The set-up screen enables the whole of the composed book.
    const BookDeck& deck = data.BookDecks[static_cast<std::size_t>(book)];
    if (deck.Id != BookId::Oddments)
        return true;
    for (const TargetCard& card : deck.Cards)
        setup.Oddments.Cards.push_back(card.Id);
    for (const Showdown& showdown : deck.Showdowns)
        setup.Oddments.Showdowns.push_back(showdown.Id);
    return true;
}

// The saved class a node's developer name stands for: most names begin with the class name, a few
// with a name of their own, found from an empty node of each class.
std::string ClassOfName(const std::string& stem) {
    static const std::map<std::string, std::string> byStem = [] {
        std::map<std::string, std::string> stems;
        for (const NodeType& type : NodeRegistry::All()) {
            std::string name = type.Make()->StateName();
            stems[name.substr(0, name.find_first_of(" :("))] = std::string(type.Name);
        }
        return stems;
    }();
    auto it = byStem.find(stem);
    return it != byStem.end() ? it->second : stem;
}

struct Result {
    int Outcome = 0; // 1 won, -1 lost, 0 stuck
    long Moves = 0;
    std::string Failure;
    std::string FinalRecord;
    std::vector<std::shared_ptr<IPayload>> MoveList;
    std::vector<std::string> Resumed; // the nodes a save and resume restarted
};

class FixedRandom : public PlainRandom {
public:
    explicit FixedRandom(std::uint32_t seed) : _engine(seed) {}
    int Range(int min, int max) override { return std::uniform_int_distribution<int>(min, max - 1)(_engine); }

private:
    std::mt19937 _engine;
};

struct Game {
    Session TheSession;
    PlayerOutlet Outlet;
    int Observer = 0;

    Game(const Setup& setup, std::uint32_t seed) {
        TheSession.SetPlainRandom(std::make_shared<FixedRandom>(seed));
        TheSession.SetCueOutlet(&Outlet);
        TheSession.InitializeGameState(setup.Options);
        GameState& game = TheSession.GameState();
        game.Seed = static_cast<int>(seed);
        game.RndIdx = 0;
        game.OddmentsOptions = setup.Oddments;
        for (std::size_t p = 0; p < setup.Seats.size() && p < game.Players.size(); ++p)
            for (std::size_t c = 0; c < setup.Seats[p].size() && c < game.Players[p].Characters.size(); ++c) {
                game.Players[p].Characters[c] = Character(setup.Seats[p][c]);
                game.Players[p].Characters[c].SelectedVariants = setup.Variants[p][c];
            }
        if (setup.Options.GameType == GameType::Solitaire)
            TheSession.InitializeSolitaireHost();
        else
            TheSession.InitializeHotseatHost();
        TheSession.StartGame();
    }
};

Result Play(const Setup& setup, std::uint32_t seed, bool deal, std::set<std::string>& reached,
            const std::vector<std::shared_ptr<IPayload>>* script, bool resume = false) {
    std::mt19937 resumes(seed + 99U);
    Result result;
    Game match(setup, seed);
    Session& session = match.TheSession;
    session.MakeCurrent();
    PlaySequencer& sequencer = session.PlaySequencer();
    int observer = sequencer.AddObserver([&](const std::string& name, const std::string& message) {
        if (message.empty())
            reached.insert(ClassOfName(name.substr(0, name.find_first_of(" :("))));
    });
    Player player(seed * 2654435761U + 17U);
    CardCounts dealt;
    std::size_t scripted = 0;
    const long frameLimit = 200000;
    for (long frame = 0; frame < frameLimit; ++frame) {
        std::size_t waiting = session.Bridge()->IncomingCount();
        session.Update();
        // A move was applied (or the set-up has just dealt): the record is checked.
        bool moved = session.Bridge()->IncomingCount() < waiting || (dealt.empty() && match.Outlet.Planning);
        const GameState& game = session.GameState();
        if (match.Outlet.Victory != 0) {
            result.Outcome = match.Outlet.Victory;
            break;
        }
        if (dealt.empty() && match.Outlet.Planning)
            dealt = CountCards(game);
        if (deal && match.Outlet.Planning) {
            result.FinalRecord = ToJson(game);
            break;
        }
        if (std::string failure = moved ? CheckRecord(game, dealt) : std::string(); !failure.empty()) {
            result.Failure = failure;
            break;
        }
        if (session.Bridge()->IncomingCount() > 0)
            continue;
        if (!sequencer.CurrentState()) {
            if (sequencer.CurrentQueue().empty() && sequencer.CurrentStack().empty()) {
                result.Failure = "the play flow ran dry without an end";
                break;
            }
            continue;
        }
        // The current node waits for a move.
        if (script) {
            if (scripted >= script->size()) {
                result.Failure = "the replay ran out of moves";
                break;
            }
            session.Bridge()->BroadcastMessage((*script)[scripted++]->Clone());
            ++result.Moves;
            continue;
        }
        auto& open = match.Outlet.Open();
        if (resume && std::uniform_int_distribution<int>(0, 9)(resumes) == 0) {
            // Saved and resumed here: the record through its text, the waiting node through its saved
            // fields, the view rebuilt from nothing. The replay, which never resumes, must agree.
            GameState loaded;
            if (!ReadGameState(ToJson(session.GameState()), loaded).Empty()) {
                result.Failure = "the record did not read back";
                break;
            }
            session.GameState() = loaded;
            std::shared_ptr<PlayStateNode> current = sequencer.CurrentState();
            const NodeType* type = NodeRegistry::Find(*current);
            if (!type) {
                result.Failure = current->StateName() + " waits but cannot be saved";
                break;
            }
            std::shared_ptr<PlayStateNode> restored = type->Make();
            JsonDocument fields(type->Write(*current));
            if (!type->Read(fields.Root(), *restored).Empty()) {
                result.Failure = current->StateName() + " did not read back its saved fields";
                break;
            }
            open.clear();
            result.Resumed.push_back(std::string(type->Name));
            restored->SetSequencer(&sequencer);
            sequencer.SetCurrentState(restored);
            sequencer.ActivateAndRestart();
            continue;
        }
        while (!open.empty() && IsWait(open.front().Value))
            open.pop_front();
        if (open.empty()) {
            result.Failure =
                "stuck: " + sequencer.CurrentState()->StateName() + " waits and nothing can answer it";
            break;
        }
        Cue prompt = std::move(open.front().Value);
        open.pop_front();
        for (auto& move : player.Answer(game, prompt)) {
            if (Verbose)
                std::fprintf(stderr, "  move %s %s (fate %d, turn %d)\n",
                             std::string(move->TypeName()).c_str(), move->ToJson().c_str(),
                             game.AvailableFate, game.TurnIdx);
            result.MoveList.push_back(std::shared_ptr<IPayload>(move->Clone()));
            session.Bridge()->BroadcastMessage(std::move(move));
            ++result.Moves;
        }
    }
    if (result.Outcome == 0 && result.Failure.empty() && !deal)
        result.Failure = "stuck: no end after " + std::to_string(frameLimit) + " frames";
    result.FinalRecord = ToJson(session.GameState());
    if (Verbose && !script)
        std::fprintf(stderr, "  end: %s\n", result.FinalRecord.c_str());
    sequencer.RemoveObserver(observer);
    session.Cleanup();
    return result;
}

// ---- networked games: one session a seat, every move stamped and delivered to all ----

class PeerBridge : public Bridge {
public:
    PeerBridge(std::vector<PeerBridge*>& peers, int seat) : _peers(peers), _seat(seat) {}
    std::uint32_t BroadcastMessage(std::shared_ptr<IPayload> payload) override {
        payload->SetPlayerIdx(_seat);
        for (PeerBridge* peer : _peers)
            peer->QueueIncoming(std::shared_ptr<IPayload>(payload->Clone()));
        return 0;
    }

private:
    std::vector<PeerBridge*>& _peers;
    int _seat;
};

struct Peer {
    Session TheSession;
    PlayerOutlet Outlet;
    PeerBridge* Link = nullptr;
};

Result PlayNetworked(const Setup& setup, std::uint32_t seed, std::set<std::string>& reached) {
    Result result;
    int seats = static_cast<int>(setup.Seats.size());
    std::vector<PeerBridge*> links;
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<int> observers;
    for (int seat = 0; seat < seats; ++seat) {
        peers.push_back(std::make_unique<Peer>());
        Peer& peer = *peers.back();
        peer.TheSession.SetPlainRandom(std::make_shared<FixedRandom>(seed));
        peer.TheSession.SetCueOutlet(&peer.Outlet);
        SetupOptions options = setup.Options;
        options.GameType = GameType::Lan;
        if (seat == 0) {
            peer.TheSession.InitializeGameState(options);
            GameState& game = peer.TheSession.GameState();
            game.Seed = static_cast<int>(seed);
            game.RndIdx = 0;
            game.OddmentsOptions = setup.Oddments;
            for (std::size_t p = 0; p < setup.Seats.size() && p < game.Players.size(); ++p)
                for (std::size_t c = 0; c < setup.Seats[p].size() && c < game.Players[p].Characters.size();
                     ++c) {
                    game.Players[p].Characters[c] = Character(setup.Seats[p][c]);
                    game.Players[p].Characters[c].SelectedVariants = setup.Variants[p][c];
                }
        } else {
            peer.TheSession.InitializeFromReceivedGameState(peers[0]->TheSession.GameState());
            peer.TheSession.GameState().OddmentsOptions = setup.Oddments;
            peer.TheSession.GameState().TobrinPlayer = peers[0]->TheSession.GameState().TobrinPlayer;
        }
        auto link = std::make_unique<PeerBridge>(links, seat);
        peer.Link = link.get();
        links.push_back(link.get());
        peer.TheSession.MakeCurrent();
        if (seat == 0)
            peer.TheSession.InitializeInetDirectHost(std::move(link), 0);
        else
            peer.TheSession.InitializeInetDirectGuest(std::move(link), seat);
    }
    // The host's assignment settles who plays the protagonist; every guest receives the record.
    for (int seat = 1; seat < seats; ++seat)
        peers[static_cast<std::size_t>(seat)]->TheSession.GameState().TobrinPlayer =
            peers[0]->TheSession.GameState().TobrinPlayer;
    for (auto& peer : peers) {
        peer->TheSession.MakeCurrent();
        observers.push_back(peer->TheSession.PlaySequencer().AddObserver(
            [&](const std::string& name, const std::string& message) {
                if (message.empty())
                    reached.insert(ClassOfName(name.substr(0, name.find_first_of(" :("))));
            }));
        peer->TheSession.StartGame();
    }
    std::vector<Player> players;
    for (int seat = 0; seat < seats; ++seat)
        players.emplace_back(seed * 2654435761U + 17U + static_cast<std::uint32_t>(seat));
    std::vector<CardCounts> dealt(peers.size());
    const long frameLimit = 200000;
    for (long frame = 0; frame < frameLimit && result.Failure.empty(); ++frame) {
        bool busy = false;
        bool ended = true;
        for (std::size_t i = 0; i < peers.size(); ++i) {
            Peer& peer = *peers[i];
            peer.TheSession.MakeCurrent();
            peer.TheSession.Update();
            const GameState& game = peer.TheSession.GameState();
            if (dealt[i].empty() && peer.Outlet.Planning)
                dealt[i] = CountCards(game);
            if (std::string failure = CheckRecord(game, dealt[i]); !failure.empty())
                result.Failure = "seat " + std::to_string(i) + ": " + failure;
            ended = ended && peer.Outlet.Victory != 0;
            busy = busy || peer.Link->IncomingCount() > 0 ||
                   (!peer.TheSession.PlaySequencer().CurrentState() &&
                    !peer.TheSession.PlaySequencer().CurrentQueue().empty());
        }
        if (ended) {
            result.Outcome = peers[0]->Outlet.Victory;
            break;
        }
        if (busy)
            continue;
        // Every device waits: the first one with a prompt answers it.
        bool answered = false;
        for (std::size_t i = 0; i < peers.size() && !answered; ++i) {
            Peer& peer = *peers[i];
            auto& open = peer.Outlet.Open();
            while (!open.empty() && IsWait(open.front().Value))
                open.pop_front();
            if (open.empty())
                continue;
            peer.TheSession.MakeCurrent();
            Cue prompt = std::move(open.front().Value);
            open.pop_front();
            for (auto& move : players[i].Answer(peer.TheSession.GameState(), prompt)) {
                peer.TheSession.Bridge()->BroadcastMessage(std::move(move));
                ++result.Moves;
            }
            answered = true;
        }
        if (!answered) {
            const auto& current = peers[0]->TheSession.PlaySequencer().CurrentState();
            result.Failure = "stuck: " + (current ? current->StateName() : std::string("nothing")) +
                             " waits and no device has anything to answer";
        }
    }
    if (result.Outcome == 0 && result.Failure.empty())
        result.Failure = "stuck: no end after " + std::to_string(frameLimit) + " frames";
    result.FinalRecord = ToJson(peers[0]->TheSession.GameState());
    for (std::size_t i = 1; i < peers.size() && result.Failure.empty(); ++i)
        if (std::string other = ToJson(peers[i]->TheSession.GameState()); other != result.FinalRecord) {
            std::size_t at = 0;
            while (at < other.size() && at < result.FinalRecord.size() && other[at] == result.FinalRecord[at])
                ++at;
            result.Failure = "diverged: seat " + std::to_string(i) +
                             " holds another record than seat 0, from \"" +
                             result.FinalRecord.substr(at > 60 ? at - 60 : 0, 120) + "\" against \"" +
                             other.substr(at > 60 ? at - 60 : 0, 120) + "\"";
        }
    for (std::size_t i = 0; i < peers.size(); ++i) {
        peers[i]->TheSession.MakeCurrent();
        peers[i]->TheSession.PlaySequencer().RemoveObserver(observers[i]);
        peers[i]->TheSession.Cleanup();
    }
    return result;
}

std::string ReplayCommand(const Options& options, std::uint32_t seed) {
    std::string command = "zelk-playout --games 1 --seed " + std::to_string(seed);
    if (options.Book >= 0)
        command += " --book " + std::to_string(options.Book);
    if (options.Difficulty >= 0)
        command += " --difficulty " + std::to_string(options.Difficulty);
    if (!options.Seats.empty())
        command += " --seats " + options.Seats;
    if (options.Net)
        command += " --net";
    if (options.Resume)
        command += " --resume";
    return command;
}

int Main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    Log::SetConsoleLevel(options.Verbose ? LogLevel::Info : static_cast<LogLevel>(99));
    InstallPlayNodes();
    Verbose = options.Verbose;

    long won = 0, lost = 0, stuck = 0, diverged = 0, moves = 0;
    std::set<std::string> reached;
    bool failed = false;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.Games; ++i) {
        std::uint32_t seed = options.Seed + static_cast<std::uint32_t>(i);
        Setup setup;
        std::string error;
        if (!MakeSetup(options, seed, setup, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        bool networked = options.Net && setup.Seats.size() > 1 && !options.Deal;
        Result result = networked ? PlayNetworked(setup, seed, reached)
                                  : Play(setup, seed, options.Deal, reached, nullptr, options.Resume);
        if (options.Verbose)
            for (const std::string& line : GameLog::Instance().Messages())
                std::fprintf(stderr, "  | %s\n", line.c_str());
        if (options.Deal) {
            std::printf("%s\n", result.FinalRecord.c_str());
            continue;
        }
        moves += result.Moves;
        if (result.Outcome > 0)
            ++won;
        else if (result.Outcome < 0)
            ++lost;
        else
            ++stuck;
        if (result.Failure.rfind("diverged", 0) == 0)
            ++diverged;
        if (!result.Failure.empty()) {
            std::fprintf(stderr, "game %d: %s\n  replay: %s --verbose\n", i, result.Failure.c_str(),
                         ReplayCommand(options, seed).c_str());
            failed = true;
        } else if (options.Replay && !networked) {
            std::set<std::string> ignored;
            Result again = Play(setup, seed, false, ignored, &result.MoveList);
            if (again.FinalRecord != result.FinalRecord) {
                ++diverged;
                failed = true;
                std::string resumed;
                for (const std::string& name : result.Resumed)
                    resumed += " " + name;
                std::fprintf(
                    stderr,
                    "game %d: the replay of its moves diverged (resumed:%s)\n  replay: %s --verbose\n", i,
                    resumed.c_str(), ReplayCommand(options, seed).c_str());
            }
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options.Deal)
        return 0;
    std::string unreached;
    for (const NodeType& type : NodeRegistry::All())
        if (!reached.count(std::string(type.Name)))
            unreached += (unreached.empty() ? "\"" : ",\"") + std::string(type.Name) + "\"";
    std::printf("{\"games\":%d,\"won\":%ld,\"lost\":%ld,\"stuck\":%ld,\"diverged\":%ld,\"moves\":%ld,"
                "\"seconds\":%.3f,\"unreached\":[%s]}\n",
                options.Games, won, lost, stuck, diverged, moves, seconds, unreached.c_str());
    return failed ? 1 : 0;
}

} // namespace
} // namespace zelk

int main(int argc, char** argv) {
    return zelk::Main(argc, argv);
}
