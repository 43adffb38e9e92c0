/*
 * Loads a game record from JSON text or a parsed node and decides whether its values are fit for
 * the rules. The text overload parses and hands the root to the node overload, which runs the
 * generic reader and then rebuilds the obstacle register. The reader calls `CheckRecord`, which
 * tests lengths and indexes first and ends with `CheckContent` for the ids that need the content
 * tables. Both checks report the first problem as text, and an empty string means the record
 * passed.
 */
#include "model/game_state.h"

#include "base/text_format.h"

#include <algorithm>

namespace zelk {

namespace {

// Die faces of a saved roll: -1, 0 or +1, at most the most dice there are.
std::string CheckRoll(const std::vector<int>& roll, const char* name) {
    // An empty roll passes, which is what `ClearLockedCard` leaves behind.
    if (roll.size() > static_cast<std::size_t>(Constants::MaxDice))
        return Format("{0}: {1} dice", name, roll.size());
    for (int die : roll)
        if (die < -1 || die > 1)
            return Format("{0}: no die shows {1}", name, die);
    return {};
}

} // namespace

GameState::GameState() {
    // A freshly built row can grow to `TargetColumns` entries without reallocating, so pointers to
    // its entries survive appends up to that length.
    TargetRow0.reserve(Constants::TargetColumns);
    TargetRow1.reserve(Constants::TargetColumns);
}

// The order matters: seat sizes are tested before the turn and active indexes that are used to
// look into them.
std::string GameState::CheckRecord() const {
    if (NumberOfPlayers < 1 || NumberOfPlayers > Constants::MaxPlayers)
        return Format("NumberOfPlayers: {0} players", NumberOfPlayers);
    if (Players.size() > static_cast<std::size_t>(Constants::MaxPlayers))
        return Format("Players: {0} seats", Players.size());
    for (std::size_t p = 0; p < Players.size(); ++p) {
        std::size_t characters = Players[p].Characters.size();
        if (characters < 1 || characters > 3)
            return Format("Players[{0}]: {1} characters", p, characters);
    }
    int seats = static_cast<int>(Players.size());
    // -1 passes as no seat. With three seats 0 to 2 pass as well; with no seats yet, `max` still
    // lets 0 through.
    if (TobrinPlayer < -1 || TobrinPlayer >= std::max(seats, 1))
        return Format("TobrinPlayer: no seat {0}", TobrinPlayer);
    for (const std::vector<TargetState>* row : {&TargetRow0, &TargetRow1})
        if (row->size() > static_cast<std::size_t>(Constants::TargetColumns))
            return Format("{0}: {1} cards in a row of six", row == &TargetRow0 ? "TargetRow0" : "TargetRow1",
                          row->size());
    if (AvailableFate < -Constants::TotalFate || AvailableFate > Constants::TotalFate)
        return Format("AvailableFate: {0}", AvailableFate);
    for (std::size_t t = 0; t < TurnOrder.size(); ++t) {
        const zelk::Turn& turn = TurnOrder[t];
        // The seat index is tested before it is used on `Players`, and the short circuit keeps a
        // bad one from reaching that lookup.
        if (turn.PlayerIdx < 0 || turn.PlayerIdx >= seats || turn.CharacterIdx < 0 ||
            turn.CharacterIdx >= static_cast<int>(Players[turn.PlayerIdx].Characters.size()))
            return Format("TurnOrder[{0}]: no character ({1}, {2})", t, turn.PlayerIdx, turn.CharacterIdx);
    }
    // The cast keeps the comparison signed; against an unsigned size, -1 would turn into a huge
    // number and be refused.
    if (TurnIdx < -1 || TurnIdx >= static_cast<int>(TurnOrder.size()))
        return Format("TurnIdx: no turn {0}", TurnIdx);
    // Either both indexes are -1 or both must name a seated character, so (-1, 0) fails.
    if (ActivePlayerIdx != -1 || ActiveCharacterIdx != -1) {
        if (ActivePlayerIdx < 0 || ActivePlayerIdx >= seats || ActiveCharacterIdx < 0 ||
            ActiveCharacterIdx >= static_cast<int>(Players[ActivePlayerIdx].Characters.size()))
            return Format("active character ({0}, {1}) is not seated", ActivePlayerIdx, ActiveCharacterIdx);
    }
    for (auto [roll, name] : {std::pair{&LockedActionCardFateRoll, "LockedActionCardFateRoll"},
                              std::pair{&LockedActionCardDamageRoll, "LockedActionCardDamageRoll"},
                              std::pair{&LockedActionCardRangeRoll, "LockedActionCardRangeRoll"},
                              std::pair{&LockedActionCardTargetRoll, "LockedActionCardTargetRoll"}})
        if (std::string problem = CheckRoll(*roll, name); !problem.empty())
            return problem;
    return CheckContent();
}

bool GameState::operator==(const GameState& other) const {
    return FieldsEqual(*this, other);
}

ReadErrors ReadGameState(JsonNode node, GameState& state) {
    ReadErrors errors = ReadJson(node, state);
    // The register is not part of the JSON, so obstacle lookups depend on this call after a
    // successful read.
    if (errors.Empty())
        state.RegisterObstacles();
    return errors;
}

ReadErrors ReadGameState(std::string_view text, GameState& state) {
    JsonDocument document(text);
    // Text that does not parse returns before `state` is touched, with the parser's message as the
    // single error.
    if (!document.IsValid())
        return ReadErrors{{document.Error()}};
    return ReadGameState(document.Root(), state);
}

} // namespace zelk
