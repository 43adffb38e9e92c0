// The seats of a network lobby and what every lobby does with a peer's choice, host and guest,
// direct and online alike, on top of the checks of `LobbyRules`.
//
// `LobbySeats` keeps who sits where (taken, name, ready) for the five seats a game can have; the
// characters of each seat live in the game record, whose `Players` index is the seat.
//
// Two character rules exist on purpose. The host's rule (`LobbyRules::IsCharacterAvailableForPlayer`)
// refuses only the exact id another slot holds, so a character and its other form may sit side by
// side when both were chosen; the pickers' rule (`IsCharacterFreeForPicker`) is stricter and keeps
// related characters apart, so a player never offers what the host would have to correct.
#pragma once

#include "model/enums.h"
#include "ui/lobby/lobby_rules.h"

#include <array>
#include <string>
#include <vector>

namespace zelk {

class GameState;

namespace lobby {

constexpr int MaxSeats = 5;
// The client id of the hosting device's own seat in a host's client-to-seat map.
constexpr const char* HostClientId = "HOST";

// Two slots a seat in two-player games, else one.
int SlotCount(const GameState& game);

// The pickers' rule: Undefined and Random always; any other character unless another slot holds it
// or a form related to it.
bool IsCharacterFreeForPicker(const GameState& game, CharacterId id, int seat, int slot);

// A seat's stored name: the given one, or "Player-N" (N = seat + 1) when it is empty.
std::string SeatName(const std::string& name, int seat);

// What became of a guest's request for a slot.
enum class ChoiceResult {
    Accepted,  // written into the record
    Corrected, // refused: answer the sender with the slot as it stands
    Dropped,   // names no slot of the seat: nothing to answer with
};
// Writes a requested character into the seat's slot when it is a valid character the host's rule
// allows; the slot's variants stay as they were.
ChoiceResult ApplyCharacterChoice(GameState& game, int seat, int slot, CharacterId id);
// Writes requested variants when the slot still holds `id` and the variants belong to its deck.
ChoiceResult ApplyVariantChoice(GameState& game, int seat, int slot, CharacterId id,
                                const std::vector<int>& variants);

} // namespace lobby

// Who sits in each seat of a lobby.
class LobbySeats {
public:
    void Reset();

    bool Taken(int seat) const { return Valid(seat) && _taken[Index(seat)]; }
    bool Ready(int seat) const { return Valid(seat) && _ready[Index(seat)]; }
    const std::string& Name(int seat) const;
    int Count() const;
    // The lowest free seat below `numberOfPlayers`, or -1.
    int LowestFree(int numberOfPlayers) const;
    // Every seat below `numberOfPlayers` is taken and ready.
    bool AllReady(int numberOfPlayers) const;

    void Take(int seat, std::string name);
    void Free(int seat);
    void SetReady(int seat, bool ready);
    void SetName(int seat, std::string name);

    // The five names, "" for a free seat.
    std::vector<std::string> Names() const { return {_names.begin(), _names.end()}; }

private:
    static bool Valid(int seat) { return seat >= 0 && seat < lobby::MaxSeats; }
    static std::size_t Index(int seat) { return static_cast<std::size_t>(seat); }

    std::array<bool, lobby::MaxSeats> _taken{};
    std::array<bool, lobby::MaxSeats> _ready{};
    std::array<std::string, lobby::MaxSeats> _names{};
};

} // namespace zelk
