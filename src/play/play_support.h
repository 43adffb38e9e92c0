// What the play nodes share: the running game, its cues, texts, and the small steps every node takes.
//
// Play nodes reach the game through the current session (`Session::Instance()`), as the rule
// routines do. Cues go through `CueOutlet`; a node that keeps a prompt or a wait holds its handle and
// ends exactly that one, never whatever view node happens to be current. A prompt queued by an
// ability (a card's own target pick) is caught with `CueCapture`, which records the handles of the
// cues sent while it lives.
#pragma once

#include "flow/cues.h"
#include "model/enums.h"
#include "model/records.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class ActionCard;
class CharacterDeck;
class GameState;
class IPayload;
class PlayStateNode;
class Session;
class TargetCard;

namespace play {

Session& TheSession();
GameState& Game();
CueOutlet& Cues();
bool ActiveIsLocal();
CharacterId Actor();

CueHandle Show(Cue cue);
// Ends the handle's view node and clears the handle.
void EndView(CueHandle& handle);

// A text of the string tables; `Text` formats it with the arguments.
std::string Text(StringDomain domain, std::string_view key);
std::string UiText(std::string_view key);
// The character's name or nickname text ("" for an unknown character).
std::string CharacterName(CharacterId id);
std::string CharacterNickname(CharacterId id);

const ActionCard* ActionCardOf(CharacterId deckId, int cardId);
const CharacterDeck* DeckOf(CharacterId id);
const TargetCard* BookCard(int cardId);

// The sender check of the active seat, logged alike on every device when it fails.
bool FromActiveSeat(const IPayload& payload);
// The move speaks for `seat` (stamped with it, or made on a device where that seat sits).
bool FromSeat(const IPayload& payload, int seat);
// Logs a move that its prompt could not have sent, and returns false.
bool Refuse(const IPayload& payload, std::string_view why);

int Sum(const std::vector<int>& roll, int count = -1);
bool ValidFaces(const std::vector<int>& roll);

// The character whose turn-order entry stands for `id` (two-player seats keep their cards on the
// seat's first character), and its seat.
CharacterId PileCharacter(CharacterId id);
bool SeatOf(CharacterId id, int& playerIdx, int& characterIdx);
// This device is the seat and character that decides.
bool IsLocalSeat(int playerIdx, int characterIdx);
// The hand of the seat that plays `id` (none for an unknown character).
const std::vector<PlayerCardId>* HandOf(CharacterId id);

// The hotseat hand-over: the cover to the deciding seat, a short pause, the prompt, and the cover
// back unless the next queued play node starts a new turn anyway. Returns the prompt's handle.
CueHandle HandOver(int playerIdx, int characterIdx, Cue prompt, double pauseAfter = 0.0);

// Records the handles of the cues enqueued or staged while it lives (an ability's own prompt).
class CueCapture : public CueOutlet {
public:
    CueCapture();
    ~CueCapture() override;
    CueCapture(const CueCapture&) = delete;
    CueCapture& operator=(const CueCapture&) = delete;

    CueHandle Enqueue(Cue cue) override;
    CueHandle Stage(Cue cue) override;
    void End(CueHandle handle) override;
    void EndCurrent() override;
    void TellPoll(int playerIdx, bool response) override;

    // The handles sent, in order.
    const std::vector<CueHandle>& Handles() const { return _handles; }

private:
    CueOutlet* _previous;
    std::vector<CueHandle> _handles;
};

} // namespace play
} // namespace zelk
