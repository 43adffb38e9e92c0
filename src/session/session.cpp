/*
 * Holds the running game's record and steers it from set-up into play. A game-state initializer
 * fills the record, a host or guest initializer then installs the bridge, and StartGame either
 * queues the set-up node or rebuilds the table from the record. After that, Update advances the
 * sequencer and lets the bridge handle incoming messages. Other code finds the session through one
 * global pointer, and shared random numbers come from a seed and an index kept in the record.
 */
#include "session/session.h"

#include "base/log.h"
#include "flow/messages.h"
#include "play/play_nodes.h"
#include "play/play_sequencer.h"
#include "session/bridge.h"
#include "session/game_log_content.h"
#include "session/plain_random.h"
#include "session/staging_roles.h"

#include <xxhash.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace zelk {

namespace {

// Not an owner. The newest session takes the place, MakeCurrent moves it, and destroying or
// cleaning up its holder empties it.
Session* g_instance = nullptr;

// Where cues go while no screen and no headless player listens.
class DroppingCueOutlet : public CueOutlet {
public:
    CueHandle Enqueue(Cue) override { return {}; }
    CueHandle Stage(Cue) override { return {}; }
    void End(CueHandle) override {}
    void EndCurrent() override {}
    void TellPoll(int, bool) override {}
};

// Carries over identity and chosen variants only; everything else is what the constructor gives.
Character MakeCharacter(CharacterId id, const std::vector<int>& variants) {
    Character character(id);
    character.SelectedVariants = variants;
    return character;
}

} // namespace

Session::Session() : _playSequencer(std::make_unique<zelk::PlaySequencer>()) {
    _lastDiceRoll.reserve(6);
    // Serves until SetPlainRandom hands in another, so InitializeGameState can draw without a null
    // check.
    _plainRandom = std::make_shared<SystemRandom>();
    // The log names cards and books from the tables, and the book from whichever game is current.
    GameLog::Instance().SetContent(MakeGameLogContent());
    g_instance = this;
}

Session::~Session() {
    // A session destroyed after another became current must leave that one in place.
    if (g_instance == this)
        g_instance = nullptr;
}

// Null without a current session or while its sequencer is unpublished, as it is after Cleanup;
// callers have to test the result.
PlaySequencer* PlaySequencer::Instance() {
    Session* session = Session::Instance();
    return session && session->PlaySequencerPublished() ? &session->PlaySequencer() : nullptr;
}

Session* Session::Instance() {
    return g_instance;
}

void Session::MakeCurrent() {
    g_instance = this;
}

// The sequencer is unpublished before the bridge shuts down, so code that runs during Shutdown
// already gets null from PlaySequencer::Instance(), while the session itself is still current. The
// game record is left untouched.
void Session::Cleanup() {
    _playSequencerPublished = false;
    if (_bridge)
        _bridge->Shutdown();
    _bridge.reset();
    if (g_instance == this)
        g_instance = nullptr;
}

CharacterId Session::CurrentLocalCharacterId() const {
    // A negative seat means that no local player is set, so there is nothing to look up.
    if (CurrentLocalPlayerIdx < 0)
        return CharacterId::Undefined;
    return _gameState.GetCharacterId(CurrentLocalPlayerIdx, CurrentLocalCharacterIdx);
}

// A null generator is ignored and the present one stays, because set-up uses it unchecked.
void Session::SetPlainRandom(std::shared_ptr<zelk::PlainRandom> random) {
    if (random)
        _plainRandom = std::move(random);
}

// Gives a usable outlet in every case, so callers enqueue without asking whether anyone listens.
CueOutlet& Session::Cues() {
    static DroppingCueOutlet dropping;
    return _cueOutlet ? *_cueOutlet : dropping;
}

// ---- the game record ----

void Session::InitializeGameState(const SetupOptions& setup) {
    // Built aside and moved in at the end, so fields not set here start at their defaults instead
    // of carrying over from an earlier game.
    zelk::GameState state;
    // Any 32-bit value will do; guests receive the host's.
    state.Seed = _plainRandom->Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    state.GameType = setup.GameType;
    state.Difficulty = setup.Difficulty;
    state.BookId = setup.BookId;
    state.NumberOfPlayers = setup.NumberOfPlayers;
    // A request for 0 players is played with 1, one above the limit with MaxPlayers. Seats are
    // sized from the clamped number, so seat 0 exists in every case.
    if (state.NumberOfPlayers < 1 || state.NumberOfPlayers > Constants::MaxPlayers) {
        Log::Warning("Set-up asks for {0} players; playing with {1}", setup.NumberOfPlayers,
                     std::clamp(setup.NumberOfPlayers, 1, Constants::MaxPlayers));
        state.NumberOfPlayers = std::clamp(setup.NumberOfPlayers, 1, Constants::MaxPlayers);
    }
    // Solitaire has nobody to hide a hand from.
    state.TableTalkMode =
        setup.GameType == GameType::Solitaire ? TableTalkMode::OpenHands : setup.TableTalkMode;
    state.Password = setup.Password;
    state.SolitaireExtraCard = setup.SolitaireExtraCard;
    state.Players.resize(static_cast<std::size_t>(state.NumberOfPlayers));

    if (state.GameType == GameType::Solitaire) {
        // Solitaire puts three characters on seat 0, Tobrin's first; the set-up must supply the
        // other two with their variants.
        state.Players[0].Characters = {MakeCharacter(setup.TobrinCharacter, setup.TobrinVariants),
                                       MakeCharacter(setup.Characters[0], setup.Variants[0].Variants),
                                       MakeCharacter(setup.Characters[1], setup.Variants[1].Variants)};
    } else {
        // Two seats play two characters each; more seats play one. Empty slots are chosen in staging
        // or left to the host's assignment.
        std::size_t slots = state.NumberOfPlayers == Constants::DuoCharacterPlayers ? 2 : 1;
        for (Player& player : state.Players)
            player.Characters.assign(slots, Character(CharacterId::Undefined));
    }
    _gameState = std::move(state);
}

// Starts over from a received record: set-up choices, the position in the random stream and the
// turn order come across, while the password, fate and progress fields stay at their defaults.
void Session::InitializeFromReceivedGameState(const zelk::GameState& received) {
    zelk::GameState state;
    state.GameType = received.GameType;
    state.Difficulty = received.Difficulty;
    state.Seed = received.Seed;
    state.RndIdx = received.RndIdx;
    state.BookId = received.BookId;
    state.NumberOfPlayers = received.NumberOfPlayers;
    state.TableTalkMode = received.TableTalkMode;
    state.TurnIdx = received.TurnIdx;
    state.TurnOrder = received.TurnOrder;
    // A negative count becomes 0 seats; cast directly, -1 would turn into an enormous size.
    std::size_t seats = static_cast<std::size_t>(std::max(received.NumberOfPlayers, 0));
    if (received.Players.size() != seats)
        Log::Error("Received a game of {0} players with {1} seats", received.NumberOfPlayers,
                   received.Players.size());
    state.Players.resize(seats);
    // Stops at the shorter list. With 4 players announced and 3 seats received, the fourth seat
    // exists but has no characters.
    for (std::size_t p = 0; p < seats && p < received.Players.size(); ++p)
        for (const Character& character : received.Players[p].Characters)
            state.Players[p].Characters.push_back(MakeCharacter(character.Id, character.SelectedVariants));
    _gameState = std::move(state);
    _gameState.RegisterObstacles();
}

// Unlike the initializer above, this changes the present record in place and also takes fate,
// progress and showdown fields. Fields not listed keep their values, but matched characters are
// rebuilt from id and variants, which resets the rest of their state.
void Session::UpdateFromReceivedGameState(const zelk::GameState& received) {
    zelk::GameState& state = _gameState;
    state.GameType = received.GameType;
    state.Difficulty = received.Difficulty;
    state.Seed = received.Seed;
    state.RndIdx = received.RndIdx;
    state.BookId = received.BookId;
    state.NumberOfPlayers = received.NumberOfPlayers;
    state.TableTalkMode = received.TableTalkMode;
    state.TurnIdx = received.TurnIdx;
    state.TurnOrder = received.TurnOrder;
    state.AvailableFate = received.AvailableFate;
    state.ActiveCharacterIdx = received.ActiveCharacterIdx;
    state.FoesDefeated = received.FoesDefeated;
    state.FoesRemaining = received.FoesRemaining;
    state.CasesSolved = received.CasesSolved;
    state.TobrinPlayer = received.TobrinPlayer;
    state.InProgress = received.InProgress;
    state.InShowdown = received.InShowdown;
    state.ShowdownIdx = received.ShowdownIdx;
    state.OddmentsOptions = received.OddmentsOptions;
    state.SpentFate = received.SpentFate;
    state.EarlyVictoryCheck = received.EarlyVictoryCheck;
    // Host and guest hold the same seats; a record that does not match is told, not indexed past.
    if (received.Players.size() != state.Players.size())
        Log::Error("Received {0} seats for a game of {1}", received.Players.size(), state.Players.size());
    // Only pairs present on both sides are replaced: with 2 characters here and 1 received, the
    // second stays as it was.
    for (std::size_t p = 0; p < state.Players.size() && p < received.Players.size(); ++p) {
        std::vector<Character>& mine = state.Players[p].Characters;
        const std::vector<Character>& theirs = received.Players[p].Characters;
        if (mine.size() != theirs.size())
            Log::Error("Received {0} characters for seat {1} of {2}", theirs.size(), p, mine.size());
        for (std::size_t c = 0; c < mine.size() && c < theirs.size(); ++c)
            mine[c] = MakeCharacter(theirs[c].Id, theirs[c].SelectedVariants);
    }
    state.RegisterObstacles();
}

// ---- bridges and roles ----

void Session::InstallBridge(std::unique_ptr<zelk::Bridge> bridge) {
    if (_bridge) {
        Log::Error("The session has a bridge already; the new one replaces it");
        // Shut down explicitly before the assignment below destroys it, the same order as in
        // Cleanup.
        _bridge->Shutdown();
    }
    _bridge = std::move(bridge);
}

// Callers run InitializeHost on the bridge first; the host is used here without a null check.
void Session::AssignCharacters() {
    zelk::Host* host = _bridge->Host();
    host->AssignTobrin();
    host->AssignRandoms();
}

// The order matters: the bridge is put on hold before its host is initialized, and StartGame
// releases it. Characters are assigned before the local seat is read from TobrinPlayer and before
// talents are set up.
void Session::InitializeLocalHost(const char* logLine) {
    Log::Info(logLine);
    InstallBridge(std::make_unique<StandaloneBridge>());
    _bridge->HoldForPlay();
    _bridge->InitializeHost();
    AssignCharacters();
    CurrentLocalPlayerIdx = _gameState.TobrinPlayer;
    _gameState.InitTalents();
}

void Session::InitializeSolitaireHost() {
    InitializeLocalHost("InitializeSolitaireHost");
}

void Session::InitializeHotseatHost() {
    InitializeLocalHost("InitializeHotseatHost");
}

// Takes the record as it stands: unlike a new local game, it assigns no characters and sets up no
// talents.
void Session::ResumeInitialize() {
    InstallBridge(std::make_unique<StandaloneBridge>());
    _bridge->HoldForPlay();
    _bridge->InitializeHost();
    CurrentLocalPlayerIdx = _gameState.TobrinPlayer;
}

void Session::InitializeInetDirectHost(std::unique_ptr<zelk::Bridge> bridge, int playerIdx,
                                       const std::vector<std::vector<bool>>& characterPermissions) {
    InstallBridge(std::move(bridge));
    _bridge->HoldForPlay();
    _bridge->InitializeHost();
    // The lists may be fewer than the seats: with 4 seats and 3 lists, seats 0 to 2 are set and
    // seat 3 is left alone.
    const int seats = std::min(_gameState.NumberOfPlayers, static_cast<int>(characterPermissions.size()));
    for (int seat = 0; seat < seats; ++seat)
        _bridge->Host()->SetCharacterPermissions(seat, characterPermissions[static_cast<std::size_t>(seat)]);
    // Comes after the loop so that the permissions are in place when the host assigns.
    AssignCharacters();
    CurrentLocalPlayerIdx = playerIdx;
    _gameState.InitTalents();
}

// The guest assigns no characters itself. Talents are set up on the record, which must therefore
// be filled before this call.
void Session::InitializeInetDirectGuest(std::unique_ptr<zelk::Bridge> bridge, int playerIdx) {
    InstallBridge(std::move(bridge));
    _bridge->HoldForPlay();
    _bridge->InitializeGuest();
    CurrentLocalPlayerIdx = playerIdx;
    _gameState.InitTalents();
}

// Neither game-server initializer holds the bridge or sets the local seat; the hold comes with
// HandOver.
void Session::InitializeGameServerHost(std::unique_ptr<zelk::Bridge> bridge) {
    InstallBridge(std::move(bridge));
    _bridge->InitializeHost();
}

void Session::InitializeGameServerGuest(std::unique_ptr<zelk::Bridge> bridge) {
    InstallBridge(std::move(bridge));
    _bridge->InitializeGuest();
}

// Does nothing once play has started: StartGame releases the bridge only on its first call, so a
// later hold would not be lifted by it.
void Session::HandOver() {
    if (_bridge && !_playStarted)
        _bridge->HoldForPlay();
}

// ---- play ----

void Session::StartGame() {
    if (_playStarted) {
        Log::Warning("StartGame called again; play has started already");
        return;
    }
    _playStarted = true;
    const auto& current = _playSequencer->CurrentState();
    // A game under way, or one whose current node is pre-game planning, is rebuilt from its
    // record; anything else is new and begins with the set-up node.
    if (_gameState.InProgress || (current && IsPreGamePlanning(*current)))
        RecoverGame();
    else
        _playSequencer->EnqueueState(MakeSetupGame());
    // What arrived while this device was still loading goes first, in the order it came.
    if (_bridge)
        _bridge->ReleaseForPlay();
}

// Replays the record as cues in a fixed order: opposition, damage, fate, then showdown, planning
// or the current turn. The sequencer restarts only after that.
void Session::RecoverGame() {
    zelk::GameState& state = _gameState;
    CueOutlet& cues = Cues();
    // A shared device follows the active character; a networked one keeps the seat its initializer
    // gave it.
    if (state.IsLocalGame()) {
        CurrentLocalPlayerIdx = state.ActivePlayerIdx;
        CurrentLocalCharacterIdx = state.ActiveCharacterIdx;
    }

    cue::RevealOpposition reveal;
    reveal.TotalFoes = state.FoesRemaining;
    reveal.SolvedCases = static_cast<int>(state.CasesSolved.size());
    reveal.Immediate = true;
    for (int slot = 0; slot < Constants::TargetColumns; ++slot) {
        // An empty slot yields null and leaves its entry in the cue at the default.
        if (const TargetState* upper = state.GetTargetState(0, slot))
            reveal.UpperRow[static_cast<std::size_t>(slot)] = upper->CardId;
        if (const TargetState* lower = state.GetTargetState(1, slot))
            reveal.LowerRow[static_cast<std::size_t>(slot)] = lower->CardId;
    }
    cues.Enqueue(reveal);
    // Follows the reveal, which carries card ids but no damage. Undamaged targets need no cue.
    for (int row = 0; row < Constants::TargetRows; ++row)
        for (int slot = 0; slot < Constants::TargetColumns; ++slot)
            if (const TargetState* target = state.GetTargetState(row, slot); target && target->Damage > 0)
                cues.Enqueue(cue::ChangeTargetDamage{
                    .CardId = target->CardId, .NewDamageValue = target->Damage, .Immediate = true});
    cues.Enqueue(cue::ShowFateChange{.NewValue = state.AvailableFate, .Immediate = true});

    const auto& current = _playSequencer->CurrentState();
    if (state.InShowdown) {
        cues.Enqueue(cue::SetupShowdown{});
    } else if (current && IsPreGamePlanning(*current)) {
        // Replaces the active seat chosen above, since planning is shown from Tobrin's seat.
        CurrentLocalPlayerIdx = state.TobrinPlayer;
        CurrentLocalCharacterIdx = 0;
        cues.Enqueue(cue::ShowHeroes{});
        if (state.NumberOfPlayers == 1 && !state.Players.empty()) {
            const std::vector<Character>& characters = state.Players[0].Characters;
            for (std::size_t c = 0; c < characters.size(); ++c) {
                // Variants match as well, and the index is passed on because the match need not
                // come first.
                if (!zelk::GameState::IsCharacterOrVariant(CharacterId::TobrinOstrevan, characters[c].Id))
                    continue;
                const std::vector<PlayerCardId>& hand = characters[c].Hand;
                cues.Enqueue(cue::DrawCardsToHand{.GameIsUnderway = false,
                                                  .PlayerIdx = 0,
                                                  .CharacterIdx = static_cast<int>(c),
                                                  .Cards = hand,
                                                  .NewCardCount = static_cast<int>(hand.size())});
                break;
            }
        }
    } else {
        cues.Enqueue(cue::ShowHeroes{});
        cues.Enqueue(cue::ShowTurnChange{
            .PlayerIdx = state.ActivePlayerIdx, .CharacterIdx = state.ActiveCharacterIdx, .SkipCover = true});
        // A negative id means that no card is locked.
        if (state.LockedActionCardId >= 0) {
            const std::vector<PlayerCardId>* hand = state.GetHandForCharacterId(state.ActiveCharacterId());
            PlayerCardId locked(state.LockedActionCardDeckId, state.LockedActionCardId);
            // The lock lasts until the next turn. Once the turn's own node is gone the card has been
            // played, even when it is back in the hand (taken back from the discards): nothing
            // would ever put such a focus down again.
            if (current && !IsPlayerTurn(*current)) {
                Log::Info("The locked card has been played already; it stays in the hand unfocused.");
            } else if (hand && Holds(*hand, locked)) {
                cues.Enqueue(cue::FocusHandCard{.DeckId = locked.DeckId, .CardId = locked.CardId});
                cues.Enqueue(cue::RollActionCardModifiers{.DeckId = locked.DeckId,
                                                          .CardId = locked.CardId,
                                                          .IgnoreFate = false,
                                                          .ShowAsChange = false});
            } else {
                Log::Info("Active character card is locked, but not in hand. Must have been discarded.");
            }
        }
    }
    // Comes last, so that cues enqueued by the restarted node line up behind the restored table.
    _playSequencer->ActivateAndRestart();
}

// Without a bridge the sequencer stands still too. It advances before messages are handled, so
// they meet the node that the last move led to.
void Session::Update() {
    if (!_bridge)
        return;
    _playSequencer->AdvanceIfReady();
    // A node may have ended the game and cleaned the session up meanwhile.
    if (_bridge)
        _bridge->HandleIncomingMessages();
}

// ---- senders ----

bool Session::IsSentBy(const IPayload& payload, int seat) const {
    // A stamped payload counts for the seat it names and no other, in local games as well.
    if (payload.PlayerIdx() >= 0)
        return payload.PlayerIdx() == seat;
    // Unstamped: made on this device of a local game, which speaks for all its seats.
    return seat >= 0 && _gameState.IsLocalGame();
}

// Checked against both the player count and the seats present, so any result but -1 is a valid
// index into Players. With 3 players, 0 to 2 pass, while 3 and an unstamped payload give -1.
int Session::SenderSeat(const IPayload& payload) const {
    int seat = payload.PlayerIdx();
    int seats = std::min(_gameState.NumberOfPlayers, static_cast<int>(_gameState.Players.size()));
    return seat >= 0 && seat < seats ? seat : -1;
}

// Logs the refusal itself; the caller only has to drop the message.
bool Session::AcceptFromActivePlayer(const IPayload& payload) const {
    if (IsSentBy(payload, _gameState.ActivePlayerIdx))
        return true;
    Log::Warning("Received {0} message from player {1} when active player is {2}", payload.TypeName(),
                 payload.PlayerIdx(), _gameState.ActivePlayerIdx);
    return false;
}

// ---- the shared random stream ----

int Session::GetRandom(int min, int max) {
    // The index advances before the hash is used, exactly once per draw.
    auto index = static_cast<std::uint32_t>(_gameState.RndIdx);
    // Added as unsigned, so stepping past the largest int is no signed overflow.
    _gameState.RndIdx = static_cast<int>(index + 1U);
    // Laid out low byte first by hand, so devices of any byte order hash the same input: index 258
    // gives 2, 1, 0, 0.
    const unsigned char bytes[4] = {static_cast<unsigned char>(index), static_cast<unsigned char>(index >> 8),
                                    static_cast<unsigned char>(index >> 16),
                                    static_cast<unsigned char>(index >> 24)};
    // The hash depends on Seed and RndIdx alone, so restoring these two resumes the stream at the
    // same place.
    std::uint32_t hash = XXH32(bytes, sizeof bytes, static_cast<std::uint32_t>(_gameState.Seed));
    // The full int range spans 4294967295, which needs more than 32 signed bits.
    std::int64_t span = static_cast<std::int64_t>(max) - min;
    // The index has already moved, so an empty range uses up a draw as well.
    if (span <= 0) {
        Log::Error("GetRandom({0}, {1}): an empty range", min, max);
        return min;
    }
    // The upper bound is exclusive. For (-1, 2) the span is 3; a hash of 10 leaves 1 and gives 0.
    return static_cast<int>(min + static_cast<std::int64_t>(hash) % span);
}

// Returns a member that the next roll clears and refills; copy it to keep a roll.
const std::vector<int>& Session::GetDiceRoll(int diceCount) {
    _lastDiceRoll.clear();
    // The option is this device's own; peers do not share it, so it may only touch local games.
    bool negate = _deviceOptions && _deviceOptions->UseAlternateRNG && _gameState.IsLocalGame() &&
                  !_gameState.IsTutorial;
    for (int die = 0; die < diceCount; ++die) {
        // Faces are -1, 0 and 1, one draw per die. Negating swaps only the outer two and leaves
        // the number of draws unchanged.
        int face = GetRandom(-1, 2);
        _lastDiceRoll.push_back(negate ? -face : face);
    }
    return _lastDiceRoll;
}

// Yields the numbers 0 to count - 1 in shuffled order, or an empty list without any draw when
// count is not positive.
void Session::GetRandomPermutation(int count, std::vector<int>& values) {
    values.clear();
    if (count <= 0)
        return;
    std::vector<int> pool(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        pool[static_cast<std::size_t>(i)] = i;
    // Takes exactly count draws. The last has a single outcome but still advances the shared
    // index, so dropping it would shift every later draw.
    for (int remaining = count; remaining > 0; --remaining) {
        int k = GetRandom(0, remaining);
        values.push_back(pool[static_cast<std::size_t>(k)]);
        // The last unused entry fills the gap. With count 3 and draws 0, 0, 0 the pool goes from 0
        // 1 2 to 2 1 to 1, giving 0, 2, 1.
        pool[static_cast<std::size_t>(k)] = pool[static_cast<std::size_t>(remaining - 1)];
    }
}

} // namespace zelk
