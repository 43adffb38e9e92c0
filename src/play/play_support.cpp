/*
 * Gives the play nodes short access to the running session, its game record and its cue outlet,
 * and holds the checks and lookups they share. The session is looked up afresh on each call, so no
 * reference is kept here between games. Move handlers use FromSeat and Refuse to drop a message
 * before it touches the record, and Show or HandOver to send a prompt whose handle EndView later
 * closes.
 */
#include "play/play_support.h"

#include "base/log.h"
#include "base/text_format.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "play/play_sequencer.h"
#include "play/turn_nodes.h"
#include "rules/rule_content.h"
#include "rules/rule_text.h"
#include "session/session.h"

#include <algorithm>
#include <numeric>

namespace zelk::play {

// The instance is dereferenced untested, so a session must exist before this, or a helper built on
// it, is called.
Session& TheSession() {
    return *Session::Instance();
}

GameState& Game() {
    return TheSession().GameState();
}

CueOutlet& Cues() {
    return TheSession().Cues();
}

bool ActiveIsLocal() {
    return TheSession().ActivePlayerIsLocal();
}

CharacterId Actor() {
    return Game().ActiveCharacterId();
}

CueHandle Show(Cue cue) {
    return Cues().Enqueue(std::move(cue));
}

// An empty handle is skipped and the reset makes a second call do nothing, so a node may call this
// both when its move arrives and when the game is cut short.
void EndView(CueHandle& handle) {
    if (handle)
        Cues().End(handle);
    handle = {};
}

std::string Text(StringDomain domain, std::string_view key) {
    return RuleText(domain, key);
}

std::string UiText(std::string_view key) {
    return RuleText(StringDomain::UI, key);
}

std::string CharacterName(CharacterId id) {
    const CharacterDeck* deck = FindCharacterDeck(id);
    return deck ? RuleText(StringDomain::CharDeck, deck->StringKey + "-Name") : std::string();
}

std::string CharacterNickname(CharacterId id) {
    const CharacterDeck* deck = FindCharacterDeck(id);
    return deck ? RuleText(StringDomain::CharDeck, deck->StringKey + "-Nickname") : std::string();
}

const ActionCard* ActionCardOf(CharacterId deckId, int cardId) {
    return FindActionCard(deckId, cardId);
}

const CharacterDeck* DeckOf(CharacterId id) {
    return FindCharacterDeck(id);
}

const TargetCard* BookCard(int cardId) {
    return FindBookCard(Game(), cardId);
}

bool FromActiveSeat(const IPayload& payload) {
    return TheSession().AcceptFromActivePlayer(payload);
}

// Checks a seat the caller names, for decisions that need not belong to the active seat, such as
// the showdown lead's roll.
bool FromSeat(const IPayload& payload, int seat) {
    if (TheSession().IsSentBy(payload, seat))
        return true;
    Log::Warning("Received {0} message from player {1} when the deciding player is {2}", payload.TypeName(),
                 payload.PlayerIdx(), seat);
    return false;
}

bool Refuse(const IPayload& payload, std::string_view why) {
    Log::Warning("Refused {0} message from player {1}: {2}", payload.TypeName(), payload.PlayerIdx(), why);
    return false;
}

// A negative count, or one at or past the size, sums the whole roll: {1, 0, -1} gives 1 for a
// count of 2 and 0 for the default.
int Sum(const std::vector<int>& roll, int count) {
    auto end = count < 0 || count >= static_cast<int>(roll.size()) ? roll.end() : roll.begin() + count;
    return std::accumulate(roll.begin(), end, 0);
}

// An empty roll passes, so a caller that needs a certain number of dice must test the size itself.
bool ValidFaces(const std::vector<int>& roll) {
    return std::all_of(roll.begin(), roll.end(), [](int face) { return face >= -1 && face <= 1; });
}

CharacterId PileCharacter(CharacterId id) {
    const GameState& game = Game();
    int turnIdx = game.GetTurnIdxForCharacterId(id);
    if (turnIdx < 0)
        return id;
    return game.GetCharacterIdForTurnIdx(turnIdx);
}

bool SeatOf(CharacterId id, int& playerIdx, int& characterIdx) {
    return Game().FindOwnerOfDeck(id, playerIdx, characterIdx);
}

bool IsLocalSeat(int playerIdx, int characterIdx) {
    const Session& session = TheSession();
    return session.CurrentLocalPlayerIdx == playerIdx && session.CurrentLocalCharacterIdx == characterIdx;
}

const std::vector<PlayerCardId>* HandOf(CharacterId id) {
    return Game().GetHandForCharacterId(id);
}

CueHandle HandOver(int playerIdx, int characterIdx, Cue prompt, double pauseAfter) {
    Session& session = TheSession();
    Show(cue::ShowTurnChange{.PlayerIdx = playerIdx, .CharacterIdx = characterIdx, .SkipCover = false});
    Show(cue::Delay{.Seconds = 0.01});
    // The prompt's own handle is kept, because the cover queued after it is a separate cue that
    // the caller must not end in its place.
    CueHandle handle = Show(std::move(prompt));
    if (pauseAfter > 0)
        Show(cue::Delay{.Seconds = pauseAfter});
    // With no sequencer or no next node the cover back is still shown; only an AdvanceTurn
    // directly next suppresses it.
    PlaySequencer* sequencer = PlaySequencer::Instance();
    auto next = sequencer ? sequencer->PeekState() : nullptr;
    if (!next || !dynamic_cast<const AdvanceTurn*>(next.get()))
        Show(cue::ShowTurnChange{.PlayerIdx = session.CurrentLocalPlayerIdx,
                                 .CharacterIdx = session.CurrentLocalCharacterIdx,
                                 .SkipCover = false});
    return handle;
}

// The current outlet is read before this object takes its place, so captures can nest.
CueCapture::CueCapture() : _previous(&TheSession().Cues()) {
    TheSession().SetCueOutlet(this);
}

// Restores the outlet seen at construction; nested captures must therefore end in reverse order,
// or a destroyed one could become the outlet again.
CueCapture::~CueCapture() {
    TheSession().SetCueOutlet(_previous);
}

CueHandle CueCapture::Enqueue(Cue cue) {
    CueHandle handle = _previous->Enqueue(std::move(cue));
    _handles.push_back(handle);
    return handle;
}

CueHandle CueCapture::Stage(Cue cue) {
    CueHandle handle = _previous->Stage(std::move(cue));
    _handles.push_back(handle);
    return handle;
}

// The handle stays in the recorded list, which tells what was sent and not what is still open.
void CueCapture::End(CueHandle handle) {
    _previous->End(handle);
}

void CueCapture::EndCurrent() {
    _previous->EndCurrent();
}

void CueCapture::TellPoll(int playerIdx, bool response) {
    _previous->TellPoll(playerIdx, response);
}

} // namespace zelk::play
