/*
 * Wraps the running session, the play sequencer and the game log in free functions, and adds the
 * table scans, seat lookups and move checks that rule code shares. It keeps no state of its own:
 * the session and sequencer are fetched again on each call. Functions that take a `GameState` read
 * that one, not the session's. The move checks only answer or log, so the caller must drop a
 * refused move itself.
 */
#include "rules/abilities/ability_support.h"

#include "base/log.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "play/play_sequencer.h"
#include "rules/rule_content.h"
#include "rules/rule_text.h"
#include "session/session.h"
#include "text/game_log.h"
#include "text/log_util.h"

#include <algorithm>

namespace zelk::ability {

Session& TheSession() {
    // The pointer is dereferenced unchecked, so a session must exist before any helper that goes
    // through here is called.
    return *Session::Instance();
}

GameState& Game() {
    return TheSession().GameState();
}

GameLog& Journal() {
    return GameLog::Instance();
}

bool ActiveIsLocal() {
    return TheSession().ActivePlayerIsLocal();
}

CueHandle Show(Cue cue) {
    return TheSession().Cues().Enqueue(std::move(cue));
}

CueHandle StageShow(Cue cue) {
    return TheSession().Cues().Stage(std::move(cue));
}

void EndShow(CueHandle& handle) {
    if (handle)
        TheSession().Cues().End(handle);
    // Emptying the caller's handle makes a second call with it do nothing.
    handle = {};
}

void StagePlay(std::shared_ptr<PlayStateNode> node) {
    PlaySequencer::Instance()->StageState(std::move(node));
}

void EnqueuePlay(std::shared_ptr<PlayStateNode> node) {
    PlaySequencer::Instance()->EnqueueState(std::move(node));
}

bool AdvanceTurnIsNext() {
    PlaySequencer* play = PlaySequencer::Instance();
    // What the current node staged runs before the queue: the turn has more to do first.
    if (!play->CurrentStack().empty())
        return false;
    auto next = play->PeekState();
    // An empty result from the peek counts as no. The match is by name, so renaming that node's
    // state would make this false without a compile error.
    return next && next->StateName() == "AdvanceTurn";
}

const TargetCard* BookCard(int cardId) {
    return FindBookCard(Game(), cardId);
}

std::string Text(StringDomain domain, std::string_view key) {
    return RuleText(domain, key);
}

std::string Nickname(CharacterId deckId) {
    const CharacterDeck* deck = FindCharacterDeck(deckId);
    // A deck with `StringKey` "Abc" looks up "Abc-Nickname"; an unknown deck gives an empty
    // string.
    return deck ? RuleText(StringDomain::CharDeck, deck->StringKey + "-Nickname") : std::string();
}

bool AcceptFrom(const IPayload& move, int seat) {
    if (TheSession().IsSentBy(move, seat))
        return true;
    Log::Warning("Received {0} message from player {1} when active player is {2}", move.TypeName(),
                 move.PlayerIdx(), seat);
    return false;
}

void RefuseMove(const IPayload& move, std::string_view why) {
    Log::Warning("Refused {0} message from player {1}: {2}", move.TypeName(), move.PlayerIdx(),
                 std::string(why));
}

std::vector<const TargetState*> ScanBySlot(const GameState& game) {
    std::vector<const TargetState*> states;
    states.reserve(12); // both rows full
    // Slot is the outer loop, so the order is row 0 slot 0, row 1 slot 0, row 0 slot 1 and so on.
    // Empty places are skipped, so an index in the result is not a slot number.
    for (int slot = 0; slot < 6; ++slot)
        for (int row = 0; row < 2; ++row)
            if (const TargetState* state = game.GetTargetState(row, slot))
                states.push_back(state);
    return states;
}

std::vector<const TargetState*> ScanByRow(const GameState& game) {
    std::vector<const TargetState*> states;
    states.reserve(12); // both rows full
    for (int row = 0; row < 2; ++row)
        for (int slot = 0; slot < 6; ++slot)
            if (const TargetState* state = game.GetTargetState(row, slot))
                states.push_back(state);
    return states;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const Character* PileHolder(const GameState& game, CharacterId id) {
    if (game.NumberOfPlayers == Constants::DuoCharacterPlayers) {
        const Player* player = game.GetPlayerForCharacterId(id);
        return player && !player->Characters.empty() ? &player->Characters[0] : nullptr;
    }
    return game.GetCharacterForId(id, true);
}

Turn SeatOf(const GameState& game, CharacterId id) {
    int playerIdx = -1;
    int characterIdx = -1;
    game.FindOwnerOfDeck(id, playerIdx, characterIdx);
    return Turn(playerIdx, characterIdx);
}

bool DecidesHere(Turn seat) {
    const Session& session = TheSession();
    if (seat.PlayerIdx == session.CurrentLocalPlayerIdx &&
        seat.CharacterIdx == session.CurrentLocalCharacterIdx)
        return true;
    // With the local seat at (1, 0), seat (1, 1) passes here in a networked game but not in a
    // local one. The check for 0 or more keeps a "none" seat from matching on an unset player
    // index.
    return session.GameState().IsNetworkGame() && seat.PlayerIdx >= 0 &&
           seat.PlayerIdx == session.CurrentLocalPlayerIdx;
}

std::vector<Turn> AllSeats(const GameState& game) {
    std::vector<Turn> seats;
    // The smaller count keeps the index inside `Players` and leaves out entries beyond
    // `NumberOfPlayers`.
    int players = std::min(game.NumberOfPlayers, static_cast<int>(game.Players.size()));
    for (int p = 0; p < players; ++p)
        for (int c = 0; c < static_cast<int>(game.Players[p].Characters.size()); ++c)
            seats.emplace_back(p, c);
    return seats;
}

bool IsRerollOf(const std::vector<int>& offered, const std::vector<int>& answer, CharacterId talent) {
    if (answer.size() != offered.size())
        return false;
    int changed = 0;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        // This runs before the equality test, so a face outside -1 to 1 is refused even when it
        // matches the offer.
        if (answer[i] < -1 || answer[i] > 1)
            return false;
        if (answer[i] == offered[i])
            continue;
        // For this talent, -1, 1, -1 may become 0, 1, 0, but changing the 1 refuses the whole
        // answer.
        if (talent == CharacterId::WinterLadyLunessa && !(offered[i] == -1 && answer[i] == 0))
            return false;
        ++changed;
    }
    // Other talents may change one die to any face: -1, 0, 1 to 1, 0, 1 passes, to 1, 1, 1 does
    // not. An unchanged answer passes for every talent.
    return talent == CharacterId::WinterLadyLunessa || changed <= 1;
}

} // namespace zelk::ability
