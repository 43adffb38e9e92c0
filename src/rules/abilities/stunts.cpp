/*
 * Decides for each stunt whether a character may use it now, and builds the node that plays it
 * out. Many of the tests run a static filter over the cards on the table; others look at discards,
 * at used stunts or at whether the character can draw. The filters rest on small helpers that
 * first rule out missing and face-down entries, which lets the later conditions read the entry.
 * Two stunts borrow: they put the same question to the stunts of other decks, on behalf of the
 * character who asks. The tests take the game as const and keep nothing between calls, so the
 * answer holds only for the state they were given.
 */
#include "rules/abilities/stunts.h"

#include "base/log.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "play/stunt_nodes.h"
#include "rules/abilities/ability_support.h"
#include "rules/player_action_helper.h"
#include "rules/rule_content.h"

namespace zelk {

namespace {

using ability::ScanBySlot;

// The entry's card, when the entry is there and face up.
const TargetCard* ActiveCard(const GameState& game, const TargetState* target) {
    // Null stands for no entry, a face-down entry or a card id that isn't found. A non-null result
    // therefore also proves that `target` may be dereferenced.
    return target && !target->Inactive ? FindBookCard(game, target->CardId) : nullptr;
}

// The filters put this test first and read `*target` only after the `&&`. Moving it behind those
// reads would dereference null for a missing entry.
bool IsActive(const GameState& game, const TargetState* target, TargetType type) {
    const TargetCard* card = ActiveCard(game, target);
    return card && card->Type == type;
}

// Present and new damage go in separately: for a card with 2 hits and a `damage` of 4, the rule is
// given 2 and 4, not 6.
bool CanTake(const GameState& game, const TargetState& target, CharacterId characterId, int damage) {
    return game.CanTargetBeDamagedByEffect(target, characterId, target.Damage, damage);
}

// A card of value 6 with 2 hits has 4 left. An id that isn't found gives 0, which would pass an
// upper limit such as `< 5`, so check with `IsActive` first.
int HitsLeft(const GameState& game, const TargetState& target) {
    const TargetCard* card = FindBookCard(game, target.CardId);
    return card ? card->Value - target.Damage : 0;
}

// Stops at the first entry that passes; an empty table gives false. The filter has to cope with
// null entries, as nothing is sifted out here.
template <class Filter>
bool SomeTargetPasses(const GameState& game, Filter&& passes) {
    for (const TargetState* state : ScanBySlot(game))
        if (passes(state))
            return true;
    return false;
}

// Filters built on this answer only `Guaranteed` or `Invalid`, so callers that compare with
// `Guaranteed` miss no other positive answer.
TargetValidity Validity(bool passes) {
    return passes ? TargetValidity::Guaranteed : TargetValidity::Invalid;
}

// The characters of players 0 to NumberOfPlayers - 1, in seat order.
std::vector<const Character*> SeatedCharacters(const GameState& game) {
    // The list holds pointers into `game.Players`, so use it at once and don't keep it beyond a
    // change to the game.
    std::vector<const Character*> seated;
    for (const Turn& seat : ability::AllSeats(game))
        seated.push_back(&game.Players[seat.PlayerIdx].Characters[seat.CharacterIdx]);
    return seated;
}

bool HoldsDiscardOtherThanLocked(const GameState& game, const Character* holder) {
    return holder && PlayerActionHelper::HoldsDiscardBesidesLocked(game, holder->Discards);
}

} // namespace

// ---- 0 ----
TargetValidity BlastingRod::IsValidTarget(const GameState& game, CharacterId characterId,
                                          const TargetState* target) {
    // A foe of value 6 with 2 hits has 4 left and passes the limit; with 1 hit it has 5 left and
    // fails. The limit 5 and the damage 4 belong together: 4 hits are enough to use up what is
    // left, so change them as a pair.
    return Validity(IsActive(game, target, TargetType::Foe) && HitsLeft(game, *target) < 5 &&
                    CanTake(game, *target, characterId, 4));
}
bool BlastingRod::CanBePlayedBy(const GameState& game, CharacterId c) const {
    return SomeTargetPasses(
        game, [&](const TargetState* t) { return IsValidTarget(game, c, t) == TargetValidity::Guaranteed; });
}
std::shared_ptr<PlayStateNode> BlastingRod::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayBlastingRod>(c);
}

// ---- 1 ----
bool RawDetermination::IsValidTarget(const GameState& game, const TargetState* target) {
    const TargetCard* card = ActiveCard(game, target);
    // Two types are allowed, so the card is fetched once instead of calling `IsActive` twice.
    // Whether the card can take damage from an effect isn't asked.
    return card && target->Damage > 0 && (card->Type == TargetType::Case || card->Type == TargetType::Foe);
}
bool RawDetermination::CanBePlayedBy(const GameState& game, CharacterId) const {
    return SomeTargetPasses(game, [&](const TargetState* t) { return IsValidTarget(game, t); });
}
std::shared_ptr<PlayStateNode> RawDetermination::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayRawDetermination>(c);
}

// ---- 2 ----
TargetValidity Veritane::IsValidTarget(const GameState& game, const TargetState* target) {
    // A single hit is enough to rule the foe out, so the damage rule is always asked about 0
    // present and 3 new hits.
    return Validity(IsActive(game, target, TargetType::Foe) && target->Damage == 0 &&
                    CanTake(game, *target, CharacterId::CaedmarDunmoral, 3));
}
// The character parameter has no name because the answer doesn't depend on it: a borrower gets the
// same answer as the owner.
bool Veritane::CanBePlayedBy(const GameState& game, CharacterId) const {
    return SomeTargetPasses(
        game, [&](const TargetState* t) { return IsValidTarget(game, t) == TargetValidity::Guaranteed; });
}
std::shared_ptr<PlayStateNode> Veritane::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayVeritane>(c);
}

// ---- 3 ----
bool TimelyAssist::CanBePlayedBy(const GameState&, CharacterId) const {
    // Sets no condition, so it holds even with an empty table, and a borrowing stunt that gets as
    // far as this one finds it usable.
    return true;
}
std::shared_ptr<PlayStateNode> TimelyAssist::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayTimelyAssist>(c);
}

// ---- 4 ----
bool AlphaPackAttack::IsValidTarget(const GameState& game, CharacterId actorId, const TargetState* target) {
    // Asks about 1 hit, for the character who uses the stunt, so two characters may get different
    // answers for the same foe.
    return IsActive(game, target, TargetType::Foe) && target->Damage > 0 &&
           CanTake(game, *target, actorId, 1);
}
bool AlphaPackAttack::CanBePlayedBy(const GameState& game, CharacterId c) const {
    return SomeTargetPasses(game, [&](const TargetState* t) { return IsValidTarget(game, c, t); });
}
std::shared_ptr<PlayStateNode> AlphaPackAttack::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayAlphaPackAttack>(c);
}

// ---- 5 ----
bool InnerDemon::CanBePlayedBy(const GameState& game, CharacterId c) const {
    // Hinges on the draw alone; the cards on the table play no part in this test.
    return PlayerActionHelper::CanDrawCards(game, c);
}
std::shared_ptr<PlayStateNode> InnerDemon::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayInnerDemon>(c);
}

// ---- 6 ----
bool Eureka::IsValidTarget(const GameState& game, const TargetState* target) {
    return IsActive(game, target, TargetType::Case) && target->Damage > 0 &&
           CanTake(game, *target, CharacterId::PellamDrummet, 1);
}
bool Eureka::CanBePlayedBy(const GameState& game, CharacterId) const {
    return SomeTargetPasses(game, [&](const TargetState* t) { return IsValidTarget(game, t); });
}
std::shared_ptr<PlayStateNode> Eureka::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayEureka>(c);
}

// ---- 7 ----
TargetValidity HandOfHope::IsValidTarget(const GameState& game, const TargetState* target) {
    // The counterpart of the filter in `Eureka` as to damage: a case with 0 hits can pass only
    // here, one with 1 or more only there.
    return Validity(IsActive(game, target, TargetType::Case) && target->Damage == 0 &&
                    CanTake(game, *target, CharacterId::Ilvaro, 3));
}
bool HandOfHope::CanBePlayedBy(const GameState& game, CharacterId) const {
    return SomeTargetPasses(
        game, [&](const TargetState* t) { return IsValidTarget(game, t) == TargetValidity::Guaranteed; });
}
std::shared_ptr<PlayStateNode> HandOfHope::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayHandOfHope>(c);
}

// ---- 8 ----
bool TalentedGlimmerist::CanBePlayedBy(const GameState& game, CharacterId c) const {
    for (const Character* character : SeatedCharacters(game)) {
        // Without the comparison with `c`, the owner of this stunt could come round to this very
        // call, which would then never return. Characters whose stunt is used have nothing left to
        // lend.
        if (character->Id == c || character->StuntUsed)
            continue;
        const CharacterDeck* deck = FindCharacterDeck(character->Id);
        // A deck may be missing or have no stunt, so both are tested before the call. The
        // borrower's id is passed, not the owner's, so filters that depend on the character judge
        // the borrower.
        if (deck && deck->Stunt && deck->Stunt->CanBePlayedBy(game, c)) {
            Log::Info("Talented Glimmerist: Can play {0}'s stunt", character->Id);
            return true;
        }
    }
    return false;
}
std::shared_ptr<PlayStateNode> TalentedGlimmerist::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayTalentedGlimmerist>(c);
}

// ---- 9 ----
bool GotYourBack::CanBePlayedBy(const GameState& game, CharacterId) const {
    // The user's own seat is included, and one fitting discard anywhere is enough.
    for (const Character* character : SeatedCharacters(game))
        if (HoldsDiscardOtherThanLocked(game, character))
            return true;
    return false;
}
std::shared_ptr<PlayStateNode> GotYourBack::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayGotYourBack>(c);
}

// ---- 10 ----
bool FocusOurEfforts::IsValidTarget(const GameState& game, const TargetState* target) {
    // Shares the test for a damaged case or foe, so a change to `RawDetermination` also changes
    // which sources this stunt accepts.
    return RawDetermination::IsValidTarget(game, target);
}
bool FocusOurEfforts::IsValidDestination(const GameState& game, CharacterId characterId,
                                         const TargetState& source, const TargetState* destination) {
    const TargetCard* from = ActiveCard(game, &source);
    const TargetCard* to = ActiveCard(game, destination);
    // For a source foe with 3 hits, another active foe passes if it can take 3 more on top of its
    // own. A case fails on the type, and the source itself on the id.
    return from && to && destination->CardId != source.CardId && to->Type == from->Type &&
           CanTake(game, *destination, characterId, source.Damage);
}
std::vector<int> FocusOurEfforts::Destinations(const GameState& game, CharacterId characterId, int sourceId) {
    const TargetState* source = game.FindTargetState(sourceId);
    // A source that is gone, face down or undamaged gives an empty list. The early return also
    // guards the `*source` below.
    if (!source || !IsValidTarget(game, source))
        return {};
    return ability::IdsPassing(ScanBySlot(game), [&](const TargetState& state) {
        return IsValidDestination(game, characterId, *source, &state);
    });
}
bool FocusOurEfforts::CanBePlayedBy(const GameState& game, CharacterId) const {
    return SomeTargetPasses(game, [&](const TargetState* t) { return IsValidTarget(game, t); });
}
std::shared_ptr<PlayStateNode> FocusOurEfforts::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayFocusOurEfforts>(c);
}

// ---- 11 ----
bool TempleDogWarningBark::CanBePlayedBy(const GameState& game, CharacterId) const {
    for (const Character* character : SeatedCharacters(game))
        if (character->StuntUsed && !game.IsCharacterActive(character->Id, true))
            return true;
    return false;
}
std::shared_ptr<PlayStateNode> TempleDogWarningBark::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayTempleDogWarningBark>(c);
}

// ---- 12 ----
bool ImbuedFire::CanBePlayedBy(const GameState& game, CharacterId c) const {
    Turn own = ability::SeatOf(game, c);
    for (const Turn& seat : ability::AllSeats(game)) {
        const Character& character = game.Players[seat.PlayerIdx].Characters[seat.CharacterIdx];
        // With two or more players, all characters of the user's own player are passed over. In a
        // solo game that would leave nobody, so only the user is skipped: of four characters run
        // by one player, the other three count.
        if (game.NumberOfPlayers >= 2 ? seat.PlayerIdx == own.PlayerIdx : character.Id == c)
            continue;
        // Uses the filter that belongs to the node, so the offer and the node go by one rule for
        // which discards count.
        for (const PlayerCardId& card : character.Discards)
            if (PlayStuntImbuedFire::FilterAttackCardsWithNonInfiniteRange(card))
                return true;
    }
    return false;
}
std::shared_ptr<PlayStateNode> ImbuedFire::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayStuntImbuedFire>(c);
}

// ---- 13 ----
bool IsolateAndEliminate::IsValidTarget(const GameState& game, const TargetState* target) {
    return IsActive(game, target, TargetType::Foe) && target->Damage > 0 &&
           CanTake(game, *target, CharacterId::HaldisStalbrand, 3);
}
bool IsolateAndEliminate::IsValidDestination(const GameState& game, const TargetState* target,
                                             int sourceCardId) {
    // Damage doesn't matter for the second card, so an undamaged foe will do. The id keeps the
    // source from being paired with itself.
    return IsActive(game, target, TargetType::Foe) && target->CardId != sourceCardId;
}
bool IsolateAndEliminate::CanBePlayedBy(const GameState& game, CharacterId) const {
    // Scanned once and walked in both loops, since each source is tried against the whole table. A
    // lone damaged foe meets only itself in the inner loop, so the answer is false.
    std::vector<const TargetState*> states = ability::ScanByRow(game);
    for (const TargetState* source : states) {
        if (!IsValidTarget(game, source))
            continue;
        for (const TargetState* other : states)
            if (IsValidDestination(game, other, source->CardId))
                return true;
    }
    return false;
}
std::shared_ptr<PlayStateNode> IsolateAndEliminate::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayIsolateAndEliminate>(c);
}

// ---- 14 ----
bool WhispersOfTheDead::IsValidTarget(const GameState& game, const TargetState* target) {
    return IsActive(game, target, TargetType::Case) && target->Damage == 0 &&
           CanTake(game, *target, CharacterId::UlbrechtHarrowfen, 2);
}
bool WhispersOfTheDead::CanBePlayedBy(const GameState& game, CharacterId) const {
    // Counts instead of using `SomeTargetPasses`, because one case isn't enough: a single match
    // leaves `passing` at 1 and the stunt isn't offered.
    int passing = 0;
    for (const TargetState* state : ScanBySlot(game))
        if (IsValidTarget(game, state))
            ++passing;
    return passing >= 2;
}
std::shared_ptr<PlayStateNode> WhispersOfTheDead::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayWhispersOfTheDead>(c);
}

// ---- 15 ----
TargetValidity KryvethDravosh::IsValidTarget(const GameState& game, CharacterId characterId,
                                             const TargetState* target) {
    // Built like the filter of `BlastingRod`, with 7 hits: a foe of value 9 with 2 hits has 7 left
    // and passes, with 1 hit it has 8 left and fails.
    return Validity(IsActive(game, target, TargetType::Foe) && HitsLeft(game, *target) < 8 &&
                    CanTake(game, *target, characterId, 7));
}
bool KryvethDravosh::CanBePlayedBy(const GameState& game, CharacterId c) const {
    return SomeTargetPasses(
        game, [&](const TargetState* t) { return IsValidTarget(game, c, t) == TargetValidity::Guaranteed; });
}
std::shared_ptr<PlayStateNode> KryvethDravosh::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayKryvethDravosh>(c);
}

// ---- 16 ----
bool AFavorOwedToWinter::CanBePlayedBy(const GameState& game, CharacterId c) const {
    // Walks the character ids rather than the seats, since it wants those who aren't playing. This
    // relies on the enum running from 0 without gaps.
    for (int id = 0; id < CountOf<CharacterId>(); ++id) {
        auto deckId = static_cast<CharacterId>(id);
        bool inGame = false;
        for (const Character* character : SeatedCharacters(game))
            inGame = inGame || GameState::IsCharacterOrVariant(character->Id, deckId);
        if (inGame)
            continue;
        const CharacterDeck* deck = FindCharacterDeck(deckId);
        // Asks on behalf of `c`, as the user of the borrowed stunt. The first usable one settles
        // the answer; which stunt gets played isn't decided here.
        if (deck && deck->Stunt && deck->Stunt->CanBePlayedBy(game, c)) {
            Log::Info("A Favor Owed To Winter: Can play {0}'s stunt", deckId);
            return true;
        }
    }
    return false;
}
std::shared_ptr<PlayStateNode> AFavorOwedToWinter::CreatePlayState(CharacterId c) const {
    return std::make_shared<PlayStuntAFavorOwedToWinter>(c);
}

} // namespace zelk
