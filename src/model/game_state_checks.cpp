// The checks of a record from a file or a peer against the content tables: every book, card,
// deck, showdown and variant it names must exist, so that no rule indexes past a table.
#include "base/text_format.h"
#include "model/game_state.h"
#include "model/static_data.h"

#include <algorithm>

namespace zelk {

namespace {

// Valid positions are 0 to size - 1, so an empty table accepts none. The sign is tested before the
// cast, which would make a negative index large.
bool Within(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Checks one pile of cards. `where` is the path of the pile and gives messages such as
// "Players[0].Characters[1].Hand[2]: no deck 9".
std::string CheckCards(const StaticData& data, const std::vector<PlayerCardId>& cards,
                       const std::string& where) {
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Placeholder ids never reach the lookup. The deck must be found first because the card id
        // is an index into that deck's own list.
        const CharacterDeck* deck = IsReal(cards[i].DeckId) ? data.FindDeck(cards[i].DeckId) : nullptr;
        if (!deck)
            return Format("{0}[{1}]: no deck {2}", where, i, ToInt(cards[i].DeckId));
        if (!Within(cards[i].CardId, deck->Cards.size()))
            return Format("{0}[{1}]: no card {2} in the deck of {3}", where, i, cards[i].CardId, deck->Id);
    }
    return {};
}

// Checks one seated character in two ways: a placeholder id ends the check early, while a real id
// must have a deck, against which its piles and variants are then tested.
std::string CheckCharacter(const StaticData& data, const Character& character, bool inProgress,
                           const std::string& where) {
    if (!IsReal(character.Id)) {
        // Not chosen yet (-1) or to be drawn at random (-2): only before the game, and without cards.
        bool empty = character.Hand.empty() && character.Discards.empty() && character.DrawPile.empty();
        if (inProgress || !empty)
            return Format("{0}.Id: {1} is no character of a game in play", where, ToInt(character.Id));
        return {};
    }
    const CharacterDeck* found = data.FindDeck(character.Id);
    if (!found)
        return Format("{0}.Id: no deck for {1}", where, character.Id);
    const CharacterDeck& deck = *found;
    // Each card is looked up in the deck that it names itself, not in the deck of the character
    // holding it.
    for (auto [cards, name] :
         {std::pair{&character.Hand, ".Hand"}, std::pair{&character.Discards, ".Discards"},
          std::pair{&character.DrawPile, ".DrawPile"}})
        if (std::string problem = CheckCards(data, *cards, where + name); !problem.empty())
            return problem;
    for (std::size_t v = 0; v < character.SelectedVariants.size(); ++v) {
        int variant = character.SelectedVariants[v];
        // -1 is accepted beside the real indexes. With three variant sets in the deck, -1 to 2
        // pass and 3 fails.
        if (variant != -1 && !Within(variant, deck.Variants.size()))
            return Format("{0}.SelectedVariants[{1}]: no variant set {2} in the deck of {3}", where, v,
                          variant, character.Id);
    }
    return {};
}

} // namespace

// Checks in turn the book and what lies on the table, the short-scenario options, the seated
// characters and the locked card, and stops at the first problem. The options and characters are
// checked even when no book is set.
std::string GameState::CheckContent() const {
    const StaticData& data = StaticData::Get();
    const zelk::BookDeck* book = data.FindBook(BookId);
    // Solved cases and defeated foes count as table content because they too are card ids that
    // mean nothing without a book.
    bool tableEmpty = TargetRow0.empty() && TargetRow1.empty() && CasesSolved.empty() && FoesDefeated.empty();
    if (BookId == BookId::Undefined) {
        // A record before set-up: nothing on the table may refer to a book yet.
        if (!tableEmpty || InProgress)
            return "BookId: a game with cards on the table needs a book";
    } else if (!book || book->Cards.empty()) {
        // A book without cards is refused as well, since no card id could be valid in it.
        return Format("BookId: {0} is no book", ToInt(BookId));
    } else {
        std::size_t cards = book->Cards.size();
        // One list serves both rows, so a card is also caught when it lies once in each. With
        // cards 4 and 7 in the upper row and 7 in the lower, the error is reported at
        // TargetRow1[0]. Lookups such as `FindTargetCard` go by card id and could not tell two
        // equal entries apart.
        std::vector<int> seen;
        for (auto [row, name] :
             {std::pair{&TargetRow0, "TargetRow0"}, std::pair{&TargetRow1, "TargetRow1"}}) {
            for (std::size_t s = 0; s < row->size(); ++s) {
                const TargetState& state = (*row)[s];
                if (!Within(state.CardId, cards))
                    return Format("{0}[{1}].CardId: no card {2} in {3}", name, s, state.CardId, BookId);
                if (std::find(seen.begin(), seen.end(), state.CardId) != seen.end())
                    return Format("{0}[{1}].CardId: card {2} lies on the table twice", name, s, state.CardId);
                seen.push_back(state.CardId);
                // Just the lower bound is tested; there is no comparison with the card's own
                // limit.
                if (state.Damage < 0)
                    return Format("{0}[{1}].Damage: {2}", name, s, state.Damage);
            }
        }
        // These lists are tested for range alone: repeated ids pass, and so does a card that still
        // lies in a row.
        for (auto [list, name] :
             {std::pair{&CasesSolved, "CasesSolved"}, std::pair{&FoesDefeated, "FoesDefeated"}})
            for (std::size_t i = 0; i < list->size(); ++i)
                if (!Within((*list)[i], cards))
                    return Format("{0}[{1}]: no card {2} in {3}", name, i, (*list)[i], BookId);
        // Applies from the moment a book is set, even before the showdown starts. The default
        // index 0 therefore needs a book with at least one showdown.
        if (!Within(ShowdownIdx, book->Showdowns.size()))
            return Format("ShowdownIdx: no showdown {0} in {1}", ShowdownIdx, BookId);
    }

    // The short-scenario options always name cards and showdowns of that book.
    static const zelk::BookDeck noBook;
    // If the tables lack this book, the empty one takes its place: empty option lists still pass,
    // while any listed index is reported instead of reading through a null pointer.
    const zelk::BookDeck* found = data.FindBook(BookId::Oddments);
    const zelk::BookDeck& oddments = found ? *found : noBook;
    for (std::size_t i = 0; i < OddmentsOptions.Cards.size(); ++i)
        if (!Within(OddmentsOptions.Cards[i], oddments.Cards.size()))
            return Format("OddmentsOptions.Cards[{0}]: no card {1} in {2}", i, OddmentsOptions.Cards[i],
                          BookId::Oddments);
    for (std::size_t i = 0; i < OddmentsOptions.Showdowns.size(); ++i)
        if (!Within(OddmentsOptions.Showdowns[i], oddments.Showdowns.size()))
            return Format("OddmentsOptions.Showdowns[{0}]: no showdown {1} in {2}", i,
                          OddmentsOptions.Showdowns[i], BookId::Oddments);

    // The game's progress is passed along because characters not chosen yet are acceptable just
    // until play begins.
    for (std::size_t p = 0; p < Players.size(); ++p)
        for (std::size_t c = 0; c < Players[p].Characters.size(); ++c)
            if (std::string problem = CheckCharacter(data, Players[p].Characters[c], InProgress,
                                                     Format("Players[{0}].Characters[{1}]", p, c));
                !problem.empty())
                return problem;

    // With -1 no card is locked and the deck id is not looked at, so whatever deck id remains in
    // the record is accepted. Any other negative id goes on to the range test and fails there.
    if (LockedActionCardId != -1) {
        const CharacterDeck* deck =
            IsReal(LockedActionCardDeckId) ? data.FindDeck(LockedActionCardDeckId) : nullptr;
        // The deck is tested before the card, as its size is the limit for the card id.
        if (!deck)
            return Format("LockedActionCardDeckId: no deck {0} for the locked card",
                          ToInt(LockedActionCardDeckId));
        if (!Within(LockedActionCardId, deck->Cards.size()))
            return Format("LockedActionCardId: no card {0} in the deck of {1}", LockedActionCardId, deck->Id);
    }
    return {};
}

} // namespace zelk
