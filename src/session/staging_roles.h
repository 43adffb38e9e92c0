// Staging roles: the host's and the guest's side of a game's message channel.
//
// A role takes the staging payloads that reach this device (joins, seats, character choices,
// readiness, start, cancel, disconnects) and turns each into an event for the lobby and play screens.
// It answers for a payload type exactly when it declares a handler for that type (the exact type: a
// subtype does not match), and a payload it answers for is always taken, heard or not. Every other
// payload (every move) is refused and goes on to the current play node.
//
// Staging payloads that speak for a seat (readiness, character choices, resignation) name it in
// their player index, which the network bridges stamp with the sender's seat. One that names no
// seat of the game is taken and ignored with a warning, so a lobby never acts for a seat that is not
// there.
//
// The host role also settles the characters that nobody chose, once per game on the hosting device:
// `AssignTobrin` puts the protagonist in play, then `AssignRandoms` fills every open slot with a
// character its seat's device permits. Both draw from the device's plain random generator, never
// from the shared stream: guests receive the result.
#pragma once

#include "base/signal.h"
#include "flow/messages.h"
#include "model/enums.h"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace zelk {

class GameState;
class Session;

class StagingRole {
public:
    virtual ~StagingRole() = default;

    // Runs the handler for the payload's exact type: true when there is one, whatever it did.
    bool HandleMessage(const IPayload& payload);
    // The role has a handler for the payload's exact type.
    bool Handles(const IPayload& payload) const;

    // Another seat resigned: the play screen shows it (nothing else listens).
    Signal<int> Resigned;

protected:
    StagingRole() = default;

    template <class P, class F>
    void Handle(F handler) {
        _handlers.push_back({P::StaticId, typeid(P), [handler = std::move(handler)](const IPayload& payload) {
                                 handler(static_cast<const P&>(payload));
                             }});
    }
    // The payload raises the event of its name.
    template <class P>
    void Raise(Signal<const P&>& event) {
        Handle<P>([&event](const P& payload) { event(payload); });
    }
    // ... when it names a seat of the game; else it is taken and ignored.
    template <class P>
    void RaiseForSeat(Signal<const P&>& event) {
        Handle<P>([this, &event](const P& payload) {
            if (CheckSeat(payload))
                event(payload);
        });
    }
    template <class P>
    void TakeWithoutEffect() {
        _handlers.push_back({P::StaticId, typeid(P), [](const IPayload&) {}});
    }
    void TellResigned(const PlayerResigned& payload);
    // The seat a payload speaks for is one of the game's (warns when not).
    bool CheckSeat(const IPayload& payload) const;
    // The number of seats of the game that seat numbers are checked against.
    virtual int SeatCount() const = 0;

private:
    struct Entry {
        MessageId Id; // of the type: most comparisons end on it without comparing type names
        std::type_index Type;
        std::function<void(const IPayload&)> Call;
    };
    // The handler for the payload's exact type, or none.
    const Entry* Find(const IPayload& payload) const;

    std::vector<Entry> _handlers;
};

class Host : public StagingRole {
public:
    // Reads the current session's game record, which it edits in place from now on.
    Host();

    Signal<int, const std::string&> Disconnected;
    Signal<const zelk::Join&> Join;
    Signal<const zelk::CancelJoin&> CancelJoin;
    Signal<const zelk::JoinSuccess&> JoinSuccess;
    Signal<const zelk::JoinFailed&> JoinFailed;
    Signal<const zelk::PlayerJoinedGame&> PlayerJoinedGame;
    Signal<const zelk::PlayerCanceledJoin&> PlayerCanceledJoin;
    Signal<const zelk::SpectatorJoinedGame&> SpectatorJoinedGame;
    Signal<const zelk::SpectatorLeftGame&> SpectatorLeftGame;
    Signal<const zelk::ReadyToStart&> ReadyToStart;
    Signal<const zelk::CancelReadyToStart&> CancelReadyToStart;
    Signal<const zelk::StartGame&> StartGame;
    Signal<const zelk::SelectCharacter&> SelectCharacter;
    Signal<const zelk::SelectCharacterVariants&> SelectCharacterVariants;
    Signal<const zelk::PlayerSelectedCharacter&> PlayerSelectedCharacter;
    Signal<const zelk::PlayerSelectedCharacterVariants&> PlayerSelectedCharacterVariants;
    Signal<const zelk::GameCreated&> GameCreated;
    Signal<const zelk::GameCanceled&> GameCanceled;

    // Sets `TobrinPlayer` and, when no seat holds the protagonist or his variant, gives him to the
    // first open slot of a random seat that has one.
    void AssignTobrin();
    // Fills every open slot with a random enabled character whose family nobody plays yet and
    // that the slot's seat is permitted.
    void AssignRandoms();
    // A seat's character flags, one per character deck (as its player's device sent them). A seat
    // without flags (or with none in its list) is permitted every character; one whose flags end
    // early, none beyond them.
    void SetCharacterPermissions(int player, std::vector<bool> permissions);

protected:
    int SeatCount() const override;

private:
    // Takes a character, the form it is a variant of, and its own variants out of the set.
    static void RemoveAvailableCharacterFromSet(std::set<CharacterId>& set, CharacterId characterId);
    // The slot of a character choice is one of the seat's (warns when not).
    bool CheckSlot(const IPayload& payload, int slot) const;
    int Draw(int count);
    bool Permitted(int player, int character) const;

    // The role lives in the session's bridge, so the session outlives it.
    Session& _session;
    zelk::GameState& _gameState;
    int _characterCount;
    std::array<std::vector<bool>, 5> _permissions;
};

class Guest : public StagingRole {
public:
    Guest();

    Signal<int, const std::string&> Disconnected;
    Signal<const zelk::JoinSuccess&> JoinSuccess;
    Signal<const zelk::JoinFailed&> JoinFailed;
    Signal<const zelk::SpectatorJoinSuccess&> SpectatorJoinSuccess;
    Signal<const zelk::FullGameState&> FullGameState;
    Signal<const zelk::PlayerJoinedGame&> PlayerJoinedGame;
    Signal<const zelk::PlayerCanceledJoin&> PlayerCanceledJoin;
    Signal<const zelk::SpectatorJoinedGame&> SpectatorJoinedGame;
    Signal<const zelk::SpectatorLeftGame&> SpectatorLeftGame;
    Signal<const zelk::ReadyToStart&> ReadyToStart;
    Signal<const zelk::CancelReadyToStart&> CancelReadyToStart;
    Signal<const zelk::StartGame&> StartGame;
    Signal<const zelk::SelectCharacter&> SelectCharacter;
    Signal<const zelk::SelectCharacterVariants&> SelectCharacterVariants;
    Signal<const zelk::PlayerSelectedCharacter&> PlayerSelectedCharacter;
    Signal<const zelk::PlayerSelectedCharacterVariants&> PlayerSelectedCharacterVariants;
    Signal<const zelk::GameCanceled&> GameCanceled;

protected:
    int SeatCount() const override;
};

} // namespace zelk
