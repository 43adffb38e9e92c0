// What the character abilities and their play nodes reach of the running game, in one place.
//
// Everything goes through `Session::Instance()`: the record, the cue outlet, the play sequencer and
// the game log. Declared here and defined in a source file, so that the headers of the rules name
// neither the session nor the play sequencer.
#pragma once

#include "flow/cues.h"
#include "model/enums.h"
#include "model/records.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class GameLog;
class GameState;
class IPayload;
class PlayStateNode;
class Session;
class TargetCard;

namespace ability {

Session& TheSession();
GameState& Game();
GameLog& Journal();
bool ActiveIsLocal();

CueHandle Show(Cue cue);
CueHandle StageShow(Cue cue);
// Ends a kept view node (nothing for an empty handle) and empties the handle.
void EndShow(CueHandle& handle);

void StagePlay(std::shared_ptr<PlayStateNode> node);
void EnqueuePlay(std::shared_ptr<PlayStateNode> node);
// The next play node to run after the current one is an `AdvanceTurn`: it is first in the queue,
// and the current node has staged nothing to run before it.
bool AdvanceTurnIsNext();

// The book card of a table card id; none for an id outside the book.
const TargetCard* BookCard(int cardId);
// The text of a key.
std::string Text(StringDomain domain, std::string_view key);
// The deck's nickname text.
std::string Nickname(CharacterId deckId);

// The move speaks for `seat`; otherwise the refusal is logged alike on every device.
bool AcceptFrom(const IPayload& move, int seat);
// A refused move whose content no prompt could have sent.
void RefuseMove(const IPayload& move, std::string_view why);

// The table entries in scan order: slot 0 to 5, the upper row's before the lower row's.
std::vector<const TargetState*> ScanBySlot(const GameState& game);
// Row 0 slots 0 to 5, then row 1.
std::vector<const TargetState*> ScanByRow(const GameState& game);
// Card ids of the entries that pass.
template <class Filter>
std::vector<int> IdsPassing(const std::vector<const TargetState*>& states, Filter&& filter) {
    std::vector<int> ids;
    for (const TargetState* state : states)
        if (filter(*state))
            ids.push_back(state->CardId);
    return ids;
}
bool Contains(const std::vector<int>& ids, int id);

// The piles a character plays from: its own, or in two-player seats those of its seat's first
// character, which both share. None for a character not in the game.
const Character* PileHolder(const GameState& game, CharacterId id);
// The seat (player, character index) that plays the deck or a form of it; (-1, -1) for none.
Turn SeatOf(const GameState& game, CharacterId id);
// The choice of the character at `seat` is made at this device: the device plays for that character,
// or, in a networked game, for its seat (whose second character has no turn of its own to follow).
bool DecidesHere(Turn seat);
// Every seated character of players 0 to NumberOfPlayers - 1, in seat order.
std::vector<Turn> AllSeats(const GameState& game);
// A re-roll talent could turn `offered` into `answer`: the same number of fate dice, and either the
// minus faces made blank (the winter talent) or one die changed (the apprentice's).
bool IsRerollOf(const std::vector<int>& offered, const std::vector<int>& answer, CharacterId talent);

} // namespace ability
} // namespace zelk
