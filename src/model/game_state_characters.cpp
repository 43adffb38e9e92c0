// Characters, seats and turns. In a two-player game both characters of a seat play from the first
// character's hand, discard pile and draw pile, and the seat has one turn, with character index 0.
#include "model/game_log_sink.h"
#include "model/game_state.h"
#include "model/static_data.h"

#include <algorithm>

namespace zelk {

namespace {

// One pointer for the whole process, shared by all game states. It is null until `Install` is
// called, and `DiscardCard` then skips the log line.
GameLogSink* installedSink = nullptr;

// Shared by the lookups below so that they agree on what a match is: the same id, or with
// `includeVariants` also a form of the same character.
bool Matches(CharacterId candidate, CharacterId id, bool includeVariants) {
    return includeVariants ? GameState::IsCharacterOrVariant(candidate, id) : candidate == id;
}

} // namespace

GameLogSink* GameLogSink::Current() {
    return installedSink;
}

void GameLogSink::Install(GameLogSink* sink) {
    installedSink = sink;
}

// The relation works in either order but reaches one step only. If A and C are both variants of B,
// then A matches B and B matches C, but A does not match C unless one deck names the other
// directly.
bool GameState::IsCharacterOrVariant(CharacterId character1, CharacterId character2) {
    if (character1 == character2)
        return true;
    // Equal placeholders have already matched above; two different ids can be related only when
    // both are real characters with decks to look up.
    if (!IsReal(character1) || !IsReal(character2))
        return false;
    const StaticData& data = StaticData::Get();
    const CharacterDeck* deck1 = data.FindDeck(character1);
    const CharacterDeck* deck2 = data.FindDeck(character2);
    return (deck1 && deck1->VariantForCharacter == character2) ||
           (deck2 && deck2->VariantForCharacter == character1);
}

// False whenever no game is in progress. In a two-player game the turn belongs to the seat and
// carries character index 0, so the id is compared with every character of the active seat;
// otherwise just the character whose turn it is counts.
bool GameState::IsCharacterActive(CharacterId characterId, bool includeVariants) const {
    if (!InProgress)
        return false;
    if (NumberOfPlayers != Constants::DuoCharacterPlayers)
        return Matches(ActiveCharacterId(), characterId, includeVariants);
    // The index is -1 while nobody is active. The branch above needs no such test because
    // `GetCharacterId` does its own range check.
    if (ActivePlayerIdx < 0 || ActivePlayerIdx >= static_cast<int>(Players.size()))
        return false;
    const std::vector<Character>& seat = Players[ActivePlayerIdx].Characters;
    return std::any_of(seat.begin(), seat.end(), [&](const Character& character) {
        return Matches(character.Id, characterId, includeVariants);
    });
}

// The first match in seat order wins. The result is the place where the cards lie, not always
// where the character sits: if the second character of seat 1 owns the deck in a two-player game,
// the answer is (1, 0) and not (1, 1).
bool GameState::FindOwnerOfDeck(CharacterId deckId, int& playerIdx, int& characterIdx) const {
    for (std::size_t p = 0; p < Players.size(); ++p) {
        const std::vector<Character>& seat = Players[p].Characters;
        for (std::size_t c = 0; c < seat.size(); ++c) {
            if (IsCharacterOrVariant(seat[c].Id, deckId)) {
                playerIdx = static_cast<int>(p);
                characterIdx = NumberOfPlayers == Constants::DuoCharacterPlayers ? 0 : static_cast<int>(c);
                return true;
            }
        }
    }
    // The outputs are set on failure too, and `GetTurnIdxForCharacterId` relies on that because it
    // does not look at the return value.
    playerIdx = -1;
    characterIdx = -1;
    return false;
}

// The pointer goes into the `Players` vectors, so it must not be kept across a change to their
// size. Null when no seat matches.
Character* GameState::GetCharacterForId(CharacterId id, bool includeVariants) {
    for (Player& player : Players)
        for (Character& character : player.Characters)
            if (Matches(character.Id, id, includeVariants))
                return &character;
    return nullptr;
}

const Character* GameState::GetCharacterForId(CharacterId id, bool includeVariants) const {
    // The cast is used to share one search loop; that search changes nothing in the record.
    return const_cast<GameState*>(this)->GetCharacterForId(id, includeVariants);
}

// Compares exact ids, so a variant of a seated character is not found here.
Player* GameState::GetPlayerForCharacterId(CharacterId id) {
    for (Player& player : Players)
        for (const Character& character : player.Characters)
            if (character.Id == id)
                return &player;
    return nullptr;
}

const Player* GameState::GetPlayerForCharacterId(CharacterId id) const {
    return const_cast<GameState*>(this)->GetPlayerForCharacterId(id);
}

std::vector<PlayerCardId>* GameState::GetHandForCharacterId(CharacterId id) {
    if (NumberOfPlayers == Constants::DuoCharacterPlayers) {
        Player* player = GetPlayerForCharacterId(id);
        // Index 0 holds the cards of both characters of the seat. It exists in a record that
        // passed `CheckRecord`, which demands at least one character in each seat.
        return player ? &player->Characters[0].Hand : nullptr;
    }
    Character* character = GetCharacterForId(id, true);
    return character ? &character->Hand : nullptr;
}

std::vector<PlayerCardId>* GameState::GetDiscardsForCharacterId(CharacterId id) {
    if (NumberOfPlayers == Constants::DuoCharacterPlayers) {
        Player* player = GetPlayerForCharacterId(id);
        return player ? &player->Characters[0].Discards : nullptr;
    }
    Character* character = GetCharacterForId(id, true);
    return character ? &character->Discards : nullptr;
}

// The indexes are not checked here, so the caller must pass a seated character. In a two-player
// game `characterIdx` is ignored and both characters report the same shared hand.
int GameState::GetHandSize(int playerIdx, int characterIdx) const {
    const Player& player = Players[playerIdx];
    int shared = NumberOfPlayers == Constants::DuoCharacterPlayers ? 0 : characterIdx;
    return static_cast<int>(player.Characters[shared].Hand.size());
}

// Both indexes must name a seated character. In a two-player game the first character's piles are
// used, and the log line names that first character as well.
void GameState::DiscardCard(int playerIdx, int characterIdx, CharacterId deckId, int cardId) {
    Player& player = Players[playerIdx];
    Character& character =
        player.Characters[NumberOfPlayers == Constants::DuoCharacterPlayers ? 0 : characterIdx];
    // The sink is called before the piles change, so a sink that reads the record still sees the
    // card where it was.
    if (GameLogSink* sink = GameLogSink::Current())
        sink->LogDiscardCard(character.Id, deckId, cardId);
    PlayerCardId card(deckId, cardId);
    character.Discards.push_back(card);
    // At most one copy leaves the hand: with two equal cards there, the second stays. A card that
    // is not in the hand is still added to the discard pile.
    auto inHand = std::find(character.Hand.begin(), character.Hand.end(), card);
    if (inHand != character.Hand.end())
        character.Hand.erase(inHand);
}

// The index pair from `FindOwnerOfDeck` is compared with the turns, which works for two-player
// seats because both sides use character index 0. An unknown character gives (-1, -1), which no
// turn of a checked record holds, so the result is -1.
int GameState::GetTurnIdxForCharacterId(CharacterId characterId) const {
    int playerIdx;
    int characterIdx;
    FindOwnerOfDeck(characterId, playerIdx, characterIdx);
    for (std::size_t t = 0; t < TurnOrder.size(); ++t)
        if (TurnOrder[t] == zelk::Turn(playerIdx, characterIdx))
            return static_cast<int>(t);
    return -1;
}

CharacterId GameState::GetCharacterIdForTurnIdx(int turnIdx) const {
    // `turnIdx` must lie inside `TurnOrder`; the -1 that `TurnIdx` holds before the first turn
    // must not be passed in.
    const zelk::Turn& turn = TurnOrder[turnIdx];
    return GetCharacterId(turn.PlayerIdx, turn.CharacterIdx);
}

const std::vector<int>* GameState::GetCharacterVariants(CharacterId characterId) const {
    const Character* character = GetCharacterForId(characterId, true);
    return character ? &character->SelectedVariants : nullptr;
}

void GameState::InitTalents() {
    const StaticData& data = StaticData::Get();
    for (Player& player : Players) {
        for (Character& character : player.Characters) {
            const CharacterDeck* deck = data.FindDeck(character.Id);
            // A character without a deck or without a talent counts as ready, including one not
            // chosen yet.
            character.TalentReady = !(deck && deck->Talent && deck->Talent->RequiresReady());
        }
    }
}

// Also false when neither the character nor a form of it is seated.
bool GameState::TalentForCharacterIsReady(CharacterId characterId) const {
    const Character* character = GetCharacterForId(characterId, true);
    return character && character->TalentReady;
}

void GameState::ClearLockedCard() {
    // The -1 below is what makes `ActionCardLocked` false and lets `CheckContent` skip the deck,
    // so `Undefined` is accepted here.
    LockedActionCardDeckId = CharacterId::Undefined;
    LockedActionCardId = -1;
    LockedActionCardFateRoll.clear();
    LockedActionCardDamageRoll.clear();
    LockedActionCardRangeRoll.clear();
    LockedActionCardTargetRoll.clear();
    LockedActionCardFateRollSum = 0;
    LockedActionCardDamageRollSum = 0;
    LockedActionCardRangeRollSum = 0;
    LockedActionCardTargetRollSum = 0;
    LockedActionCardTotalFateCost = 0;
}

} // namespace zelk
