// The session: the one running game, and the hub through which the rules and the screens reach it.
//
// A session owns the game record, the play sequencer and the bridge of the game type, and draws the
// shared random stream from which every peer takes the same numbers in the same order. It is filled
// in three steps: a game record (one of the record initialisers), a bridge with its staging role
// (one of the bridge initialisers), then the start of play (`StartGame`, from the play screen's first
// frame). From then on `Update` runs once a frame.
//
// The device's own options and its plain random generator are handed in: the core never includes
// the app.
//
// Everything a game owns hangs off `Session::Instance()`: a test runs several peers in one process
// by making each session current in turn (`MakeCurrent`). The session holds the `CueOutlet` that the
// play screen or a headless player installs; without one, cues go nowhere.
//
// The random stream keeps no state but the record's `Seed` and `RndIdx`: a draw hashes the draw
// index (4 bytes, little-endian) with 32-bit xxHash seeded with the seed, so a saved or joined game
// continues the same stream. The record is held by value and overwritten in place, so references to
// it (the host role keeps one) stay valid across every initialiser and a save-game load.
#pragma once

#include "flow/cues.h"
#include "model/enums.h"
#include "model/game_state.h"
#include "model/options.h"
#include "model/records.h"

#include <memory>
#include <string>
#include <vector>

namespace zelk {

class Bridge;
class IPayload;
class PlainRandom;
class PlaySequencer;

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The current session; none between games. The newest session is current until `Cleanup`.
    static Session* Instance();
    // Makes this session current (tests that run several peers in one process).
    void MakeCurrent();
    // Shuts the bridge down, unpublishes the play sequencer and stops being current. The record stays.
    void Cleanup();

    // ---- what the game owns ----
    zelk::GameState& GameState() { return _gameState; }
    const zelk::GameState& GameState() const { return _gameState; }
    // None until a bridge initialiser runs.
    zelk::Bridge* Bridge() const { return _bridge.get(); }
    zelk::PlaySequencer& PlaySequencer() { return *_playSequencer; }
    // False once `Cleanup` has unpublished it: `PlaySequencer::Instance()` then gives none.
    bool PlaySequencerPublished() const { return _playSequencerPublished; }

    // The seat at this device (-1: none) and which of its characters is current.
    int CurrentLocalPlayerIdx = -1;
    int CurrentLocalCharacterIdx = 0;
    CharacterId CurrentLocalCharacterId() const;
    // This device decides for the active seat: prompt here, wait elsewhere.
    bool ActivePlayerIsLocal() const { return CurrentLocalPlayerIdx == _gameState.ActivePlayerIdx; }

    // ---- the device ----
    // This device's options, read live (the app owns them); none reads as the defaults.
    void SetDeviceOptions(const Options* options) { _deviceOptions = options; }
    const Options* DeviceOptions() const { return _deviceOptions; }
    void SetPlainRandom(std::shared_ptr<zelk::PlainRandom> random);
    zelk::PlainRandom& PlainRandom() { return *_plainRandom; }
    // Not owned; none drops every cue.
    void SetCueOutlet(CueOutlet* outlet) { _cueOutlet = outlet; }
    // The installed outlet, or one that drops everything.
    CueOutlet& Cues();

    // ---- the game record (exactly one of these per session, before a bridge initialiser) ----
    void InitializeGameState(const SetupOptions& setup);
    // A guest's record built from the host's: who plays what, the seed and the turn order.
    void InitializeFromReceivedGameState(const zelk::GameState& received);
    // The host's start-of-game values copied onto the guest's record.
    void UpdateFromReceivedGameState(const zelk::GameState& received);

    // ---- the bridge and staging role (exactly one, after the record) ----
    void InitializeSolitaireHost();
    void InitializeHotseatHost();
    // A game read from the autosave: loopback bridge, host role, nothing assigned.
    void ResumeInitialize();
    // LAN and direct games: the caller builds the direct TCP bridge over its connections. Each seat
    // below the number of players gets its character flags (by seat; none: every character) before
    // the open slots are filled.
    void InitializeInetDirectHost(std::unique_ptr<zelk::Bridge> bridge, int playerIdx,
                                  const std::vector<std::vector<bool>>& characterPermissions = {});
    void InitializeInetDirectGuest(std::unique_ptr<zelk::Bridge> bridge, int playerIdx);
    // Online games: the relay bridge. The online lobby seats, assigns and starts the game itself,
    // and calls `HandOver` when it gives the game to the play screen.
    void InitializeGameServerHost(std::unique_ptr<zelk::Bridge> bridge);
    void InitializeGameServerGuest(std::unique_ptr<zelk::Bridge> bridge);
    // From now until `StartGame`, moves and disconnects are kept for play instead of being offered
    // to a lobby or dropped. The other bridge initialisers hand over at once.
    void HandOver();

    // ---- play ----
    // Once, at the end of the play screen's first frame: sets up a new game or resumes the loaded
    // one, and lets the moves kept since the hand-over through.
    void StartGame();
    bool PlayStarted() const { return _playStarted; }
    // Once a frame: starts the next play node when none is current, then delivers at most one move.
    void Update();

    // ---- who sent a move ----
    // The move speaks for `seat`: stamped with it, or, in a local game, unstamped (every seat of a
    // local game sits here). In a networked game every bridge stamps the moves it queues, this
    // device's own included, so an unstamped move came over the wire from no seat (a spectator, or a
    // peer that forged it) and speaks for nobody.
    bool IsSentBy(const IPayload& payload, int seat) const;
    // The seat a move speaks for: its stamp when that is a seat of the game; otherwise -1, no seat (a
    // local game's sender must name the seat when it matters, as a vote does). Votes and other
    // seat-bound moves from no seat are refused.
    int SenderSeat(const IPayload& payload) const;
    // The same for the active seat; otherwise logs the refusal that every device logs alike.
    bool AcceptFromActivePlayer(const IPayload& payload) const;

    // ---- the shared random stream (drawn by play nodes, rule routines and abilities only) ----
    // One draw in [min, max); `max` must exceed `min`.
    int GetRandom(int min, int max);
    // `diceCount` fate dice of -1, 0 or +1. The list is reused by the next roll: copy it to keep it.
    const std::vector<int>& GetDiceRoll(int diceCount);
    // A random order of 0 .. count - 1, one draw per item.
    void GetRandomPermutation(int count, std::vector<int>& values);

private:
    void InstallBridge(std::unique_ptr<zelk::Bridge> bridge);
    void InitializeLocalHost(const char* logLine);
    void AssignCharacters();
    void RecoverGame();

    zelk::GameState _gameState;
    std::unique_ptr<zelk::Bridge> _bridge;
    std::vector<int> _lastDiceRoll;
    std::unique_ptr<zelk::PlaySequencer> _playSequencer;
    bool _playSequencerPublished = true;
    bool _playStarted = false;
    const Options* _deviceOptions = nullptr;
    std::shared_ptr<zelk::PlainRandom> _plainRandom;
    CueOutlet* _cueOutlet = nullptr;
};

} // namespace zelk
