// The small records that the game record is made of: card ids, turns, table entries and seats.
//
// They are plain values with public fields, saved and sent as JSON objects of their fields in the
// order declared here; that order is part of the save and message formats.
#pragma once

#include "base/record.h"
#include "model/enums.h"

#include <compare>
#include <string>
#include <vector>

namespace zelk {

// One action card: the deck it belongs to (the character's id) and its index in that deck.
struct PlayerCardId {
    zelk::CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;

    PlayerCardId() = default;
    PlayerCardId(zelk::CharacterId deckId, int cardId) : DeckId(deckId), CardId(cardId) {}

    // By deck, then by card: -1, 0 or 1. Hands are sorted with it.
    int CompareTo(const PlayerCardId& other) const;

    bool operator==(const PlayerCardId&) const = default;
    auto operator<=>(const PlayerCardId& other) const { return CompareTo(other) <=> 0; }
};
BOOST_DESCRIBE_STRUCT(PlayerCardId, (), (DeckId, CardId))

// The card is among `cards`: a hand, a pile, or the cards a prompt offers.
bool Holds(const std::vector<PlayerCardId>& cards, PlayerCardId card);

// One entry of the turn order.
struct Turn {
    int PlayerIdx = -1;
    int CharacterIdx = -1;

    Turn() = default;
    Turn(int playerIdx, int characterIdx) : PlayerIdx(playerIdx), CharacterIdx(characterIdx) {}
    bool operator==(const Turn&) const = default;
};
BOOST_DESCRIBE_STRUCT(Turn, (), (PlayerIdx, CharacterIdx))

// One book card on the table.
struct TargetState {
    int CardId = -1;
    int Damage = 0;              // hits on a foe, clues on a case
    bool Inactive = false;       // face down: cannot be acted on, its ability is not in force
    bool RolledShowdown = false; // rolled against in the showdown

    TargetState() = default;
    explicit TargetState(int cardIndex) : CardId(cardIndex) {}
    bool operator==(const TargetState&) const = default;
};
BOOST_DESCRIBE_STRUCT(TargetState, (), (CardId, Damage, Inactive, RolledShowdown))

// A book card with the hits assigned to it, in multi-target plays.
struct TargetAndDamage {
    int CardId = -1;
    int Damage = 0;
    bool operator==(const TargetAndDamage&) const = default;
};
BOOST_DESCRIBE_STRUCT(TargetAndDamage, (), (CardId, Damage))

// The variant sets chosen for one character: indexes into its deck's variants.
struct VariantSelection {
    std::vector<int> Variants;
    bool operator==(const VariantSelection&) const = default;
};
BOOST_DESCRIBE_STRUCT(VariantSelection, (), (Variants))

// For the short-scenario book: which of its cards and showdowns the set-up may draw from.
struct OddmentsOptions {
    std::vector<int> Cards;
    std::vector<int> Showdowns;
    bool operator==(const OddmentsOptions&) const = default;
};
BOOST_DESCRIBE_STRUCT(OddmentsOptions, (), (Cards, Showdowns))

// One played character: its deck, its cards, its chosen variants and its stunt and talent state.
struct Character {
    CharacterId Id = CharacterId::Undefined;
    std::vector<PlayerCardId> Hand;
    std::vector<PlayerCardId> Discards; // oldest first
    std::vector<PlayerCardId> DrawPile; // drawn at random indexes: its order matters on every peer
    std::vector<int> SelectedVariants;
    bool StuntUsed = false;
    bool TalentReady = true;
    int TalentCounter = 0;

    Character() = default;
    explicit Character(CharacterId id) : Id(id) {}

    // Appends the starting draw pile: the base cards in deck order, then for each selected variant
    // set its cards, each taking the place of the first base card it replaces.
    void FillDrawPile();

    bool operator==(const Character&) const = default;
};
BOOST_DESCRIBE_STRUCT(Character, (),
                      (Id, Hand, Discards, DrawPile, SelectedVariants, StuntUsed, TalentReady, TalentCounter))

// One seat: one character, two in two-player games, three in solitaire (the protagonist first).
struct Player {
    std::vector<Character> Characters;

    // Two-player seats play from one pile: the second character's pile joins the first's.
    void ConsolidateDrawPile();
    // The seat has the protagonist or his variant.
    bool SelectedTobrin() const;
    // ... or a character not chosen yet, to whom the host may still give the protagonist.
    bool SelectedTobrinOrRandom() const;

    bool operator==(const Player&) const = default;
};
BOOST_DESCRIBE_STRUCT(Player, (), (Characters))

} // namespace zelk
