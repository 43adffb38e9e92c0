/*
 * Owns the current set of game tables and checks tables for consistency. The owner is a
 * function-local static: `BuildCurrent` fills it when it is empty and `Install` swaps another set
 * in. Both keep the raw pointer `_current` equal to the owner, and `_generation` rises with every
 * build or swap. `CheckTables` changes nothing: it tests the table sizes, then decks, books and
 * achievements, and returns the first problem as text, or an empty string when it finds none.
 */
#include "model/static_data.h"

#include "base/text_format.h"

#include <algorithm>

namespace zelk {

namespace {

// The local static is constructed at the first call, so it is ready even while other globals are
// still starting up. The reference lets callers replace the owner itself.
std::unique_ptr<const StaticData>& Current() {
    static std::unique_ptr<const StaticData> tables;
    return tables;
}

std::string CheckDeck(const StaticData& data, std::size_t index) {
    const CharacterDeck& deck = data.CharacterDecks[index];
    // `Character::FillDrawPile` uses the character's id as the index of its deck, so a deck with
    // id 5 at position 4 would deal the wrong cards.
    if (ToInt(deck.Id) != static_cast<int>(index))
        return Format("character deck {0} has the id {1}", index, ToInt(deck.Id));
    for (std::size_t c = 0; c < deck.Cards.size(); ++c) {
        const ActionCard& card = deck.Cards[c];
        if (card.Id != static_cast<int>(c))
            return Format("{0}: card {1} has the id {2}", deck.Id, c, card.Id);
        if (card.FPDice < 0 || card.DamageDice < 0 || card.RangeDice < 0)
            return Format("{0}: card {1} has a negative dice count", deck.Id, c);
        // -1 marks a base card, dealt without any variant selected. Any other value is an index
        // into the deck's sets and must be range-tested before the lookup below.
        if (card.VariantId != -1) {
            if (card.VariantId < 0 || card.VariantId >= static_cast<int>(deck.Variants.size()))
                return Format("{0}: card {1} belongs to no variant set {2}", deck.Id, c, card.VariantId);
            const auto& swaps = deck.Variants[card.VariantId].Cards;
            // The link is held twice, on the card and in its set, and both must agree: card 12 of
            // set 0 replacing card 3 needs an entry in set 0 with CardId 12 and ReplacesCard 3.
            bool listed = std::any_of(swaps.begin(), swaps.end(), [&](const VariantActionCard& swap) {
                return swap.CardId == card.Id && swap.ReplacesCard == card.VariantReplacesCardId;
            });
            if (!listed)
                return Format("{0}: variant card {1} is not listed in its set {2}", deck.Id, c,
                              card.VariantId);
        }
    }
    for (std::size_t v = 0; v < deck.Variants.size(); ++v) {
        const VariantActionCardSet& set = deck.Variants[v];
        if (set.Id != static_cast<int>(v))
            return Format("{0}: variant set {1} has the id {2}", deck.Id, v, set.Id);
        // Follows the same link from the set's side, which catches an entry whose card does not
        // name this set. The bounds come first because the entry's id indexes `deck.Cards`
        // straight after.
        for (const VariantActionCard& swap : set.Cards) {
            int cards = static_cast<int>(deck.Cards.size());
            if (swap.CardId < 0 || swap.CardId >= cards || swap.ReplacesCard < 0 ||
                swap.ReplacesCard >= cards)
                return Format("{0}: variant set {1} names a card outside the deck", deck.Id, v);
            const ActionCard& card = deck.Cards[swap.CardId];
            if (card.VariantId != set.Id || card.VariantReplacesCardId != swap.ReplacesCard)
                return Format("{0}: variant set {1} lists card {2}, which is not its variant of card {3}",
                              deck.Id, v, swap.CardId, swap.ReplacesCard);
        }
    }
    // A character and its forms must name each other. This loop follows the list of forms, and the
    // test after it follows the single reference back to the base character.
    for (CharacterId form : deck.VariantCharacters) {
        const CharacterDeck* other = data.FindDeck(form);
        if (!other || other->VariantForCharacter != deck.Id)
            return Format("{0}: variant character {1} does not point back", deck.Id, ToInt(form));
    }
    if (deck.VariantForCharacter != CharacterId::Undefined) {
        const CharacterDeck* base = data.FindDeck(deck.VariantForCharacter);
        if (!base || std::find(base->VariantCharacters.begin(), base->VariantCharacters.end(), deck.Id) ==
                         base->VariantCharacters.end())
            return Format("{0}: is a form of {1}, which does not list it", deck.Id,
                          ToInt(deck.VariantForCharacter));
    }
    return {};
}

std::string CheckBook(const BookDeck& book, std::size_t index) {
    if (ToInt(book.Id) != static_cast<int>(index))
        return Format("book deck {0} has the id {1}", index, ToInt(book.Id));
    for (std::size_t c = 0; c < book.Cards.size(); ++c) {
        const TargetCard& card = book.Cards[c];
        if (card.Id != static_cast<int>(c))
            return Format("{0}: card {1} has the id {2}", book.Id, c, card.Id);
        // Negative values of the type enum are groups of types; a card needs one exact type.
        if (ToInt(card.Type) < 0)
            return Format("{0}: card {1} has a group as its type", book.Id, c);
        // Protectors are indexes into the same book: with 20 cards, 0 to 19 pass.
        for (int protector : card.ProtectedBy)
            if (protector < 0 || protector >= static_cast<int>(book.Cards.size()))
                return Format("{0}: card {1} is protected by no card {2}", book.Id, c, protector);
    }
    for (std::size_t s = 0; s < book.Showdowns.size(); ++s)
        if (book.Showdowns[s].Id != static_cast<int>(s))
            return Format("{0}: showdown {1} has the id {2}", book.Id, s, book.Showdowns[s].Id);
    // A book without cards passes with no showdowns.
    if (!book.Cards.empty() && book.Showdowns.empty())
        return Format("{0}: a book with cards needs a showdown", book.Id);
    return {};
}

} // namespace

const StaticData& StaticData::BuildCurrent() {
    std::unique_ptr<const StaticData>& tables = Current();
    if (!tables) {
        tables = Build();
        ++_generation;
    }
    _current = tables.get();
    return *tables;
}

std::unique_ptr<const StaticData> StaticData::Install(std::unique_ptr<const StaticData> tables) {
    // The old tables are moved out first, because assigning over the owner would destroy them.
    // References into them stay valid while the caller keeps the returned pointer. After
    // installing null, the next `BuildCurrent` builds a new set.
    std::unique_ptr<const StaticData> previous = std::move(Current());
    Current() = std::move(tables);
    _current = Current().get();
    ++_generation;
    return previous;
}

std::string StaticData::CheckTables() const {
    // With the right count and, by the later checks, every id equal to its position, each
    // character has exactly one deck; the same holds for books.
    if (CharacterDecks.size() != static_cast<std::size_t>(CountOf<CharacterId>()))
        return Format("{0} character decks", CharacterDecks.size());
    if (BookDecks.size() != static_cast<std::size_t>(CountOf<BookId>()))
        return Format("{0} book decks", BookDecks.size());
    for (std::size_t d = 0; d < CharacterDecks.size(); ++d)
        if (std::string problem = CheckDeck(*this, d); !problem.empty())
            return problem;
    for (std::size_t b = 0; b < BookDecks.size(); ++b)
        if (std::string problem = CheckBook(BookDecks[b], b); !problem.empty())
            return problem;
    for (std::size_t a = 0; a < Achievements.size(); ++a)
        if (ToInt(Achievements[a].Id) != static_cast<int>(a))
            return Format("achievement {0} has the id {1}", a, ToInt(Achievements[a].Id));
    return {};
}

} // namespace zelk
