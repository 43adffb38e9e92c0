// The two rows: lookups, moves, the obstacle register, damage, removal and the victory test.
#include "base/log.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "model/static_data.h"

#include <algorithm>

namespace zelk {

namespace {

// Owns the table's two rows of TargetState entries and the bookkeeping tied to them. An entry
// holds a card id and its state, and the card's rules are looked up in the current book by that
// id. Obstacles are also listed in _obstacles, as pointers to their specials, and row flips and
// removals must keep that list in step with the rows. Searches for face-up cards go through a
// SpecialFilter, which tests a book's cards once and then answers by id. Pointers to entries reach
// into the row vectors, so adding, moving or removing cards can invalidate them.
bool IsObstacle(const GameState& game, const TargetState& state) {
    return game.CardOf(state).Type == TargetType::Obstacle;
}

} // namespace

// Indexes directly, so BookId must name a loaded book. Code that may run without one uses
// FindBook, which can return null.
const zelk::BookDeck& GameState::BookDeck() const {
    return StaticData::Get().BookDecks[ToInt(BookId)];
}

// CardId is not checked either and must be a valid index into the book's cards; SpecialOf is the
// lookup that tolerates a bad id.
const TargetCard& GameState::CardOf(const TargetState& targetState) const {
    return BookDeck().Cards[targetState.CardId];
}

bool GameState::TobrinOrRandomSelected() const {
    // Takes the smaller of the two numbers so that the loop never indexes past the end of Players.
    int seats = std::min(NumberOfPlayers, static_cast<int>(Players.size()));
    for (int p = 0; p < seats; ++p)
        if (Players[p].SelectedTobrinOrRandom())
            return true;
    return false;
}

// Only appends the entry. An obstacle added this way is not in _obstacles until RegisterObstacles
// or EnableRow puts it there.
void GameState::AddTargetState(TargetRow row, int cardId) {
    GetRow(row).emplace_back(cardId);
}

// Searches by card id, upper row first. On a miss it returns null with row Upper and slot -1, so
// the row means nothing unless the pointer or slot is tested.
TargetState* GameState::FindTargetCard(int cardId, TargetRow& row, int& slot) {
    for (TargetRow r : {TargetRow::Upper, TargetRow::Lower}) {
        std::vector<TargetState>& entries = GetRow(r);
        for (std::size_t s = 0; s < entries.size(); ++s) {
            if (entries[s].CardId == cardId) {
                row = r;
                slot = static_cast<int>(s);
                return &entries[s];
            }
        }
    }
    row = TargetRow::Upper;
    slot = -1;
    return nullptr;
}

const TargetState* GameState::FindTargetCard(int cardId, TargetRow& row, int& slot) const {
    // The cast only reuses the search above, which changes nothing, and the result is const again
    // on return.
    return const_cast<GameState*>(this)->FindTargetCard(cardId, row, slot);
}

TargetState* GameState::FindTargetState(int cardId) {
    TargetRow row;
    int slot;
    return FindTargetCard(cardId, row, slot);
}

const TargetState* GameState::FindTargetState(int cardId) const {
    return const_cast<GameState*>(this)->FindTargetState(cardId);
}

// Finds the position by card id, not by address, so a copy of an entry works as well. An entry no
// longer on the table gives slot -1.
void GameState::Locate(const TargetState& targetState, TargetRow& row, int& slot) const {
    FindTargetCard(targetState.CardId, row, slot);
}

std::vector<const TargetState*> GameState::GetProtectorStates(const std::vector<int>& protectors) const {
    std::vector<const TargetState*> states;
    for (const std::vector<TargetState>* entries : {&TargetRow0, &TargetRow1})
        for (const TargetState& state : *entries)
            if (std::find(protectors.begin(), protectors.end(), state.CardId) != protectors.end())
                states.push_back(&state);
    return states;
}

// Compares the type exactly and includes face-down cards, unlike NumberOfCardsOfType, which asks
// MatchesTargetType.
bool GameState::TargetsRemainOfType(TargetType targetType) const {
    for (const std::vector<TargetState>* entries : {&TargetRow0, &TargetRow1})
        for (const TargetState& state : *entries)
            if (CardOf(state).Type == targetType)
                return true;
    return false;
}

int GameState::NumberOfCardsOfType(TargetType type, bool includeInactive) const {
    // Any is no countable type here and gives 0, not the number of all cards.
    if (type == TargetType::Any)
        return 0;
    int count = 0;
    for (const std::vector<TargetState>* entries : {&TargetRow0, &TargetRow1}) {
        // Entries beyond the last regular column are left out of the count.
        int slots = std::min(static_cast<int>(entries->size()), Constants::TargetColumns);
        for (int s = 0; s < slots; ++s) {
            const TargetState& state = (*entries)[s];
            if ((includeInactive || !state.Inactive) && CardOf(state).MatchesTargetType(type))
                ++count;
        }
    }
    return count;
}

// toSlot is a position in the row after the card has been taken out. Moving slot 0 to slot 2 in
// {A, B, C} first leaves {B, C} and then gives {B, C, A}. A toSlot past the end appends, while
// fromSlot must exist.
void GameState::MoveCard(int fromRow, int fromSlot, int toRow, int toSlot) {
    std::vector<TargetState>& from = GetRow(fromRow);
    std::vector<TargetState>& to = GetRow(toRow);
    if (&from == &to && fromSlot == toSlot)
        return;
    // A copy is needed because the erase destroys the entry in the row.
    TargetState moved = from[fromSlot];
    from.erase(from.begin() + fromSlot);
    to.insert(to.begin() + std::min(toSlot, static_cast<int>(to.size())), moved);
}

void GameState::SwapCards(int row0, int slot0, int row1, int slot1) {
    TargetState* first = GetTargetState(row0, slot0);
    TargetState* second = GetTargetState(row1, slot1);
    // Also covers an empty slot, for which nothing is swapped. The whole entries change places, so
    // damage and flags travel with their cards.
    if (first == second || !first || !second)
        return;
    std::swap(*first, *second);
}

// Turned-down obstacles leave the register, so FindRegistered no longer sees them. One that is
// already missing is skipped, which makes a repeated call harmless.
void GameState::DisableRow(int row) {
    for (TargetState& state : GetRow(row)) {
        state.Inactive = true;
        if (IsObstacle(*this, state)) {
            auto registered = std::find(_obstacles.begin(), _obstacles.end(), SpecialOf(state));
            if (registered != _obstacles.end())
                _obstacles.erase(registered);
        }
    }
}

// Undoes DisableRow and should follow it: each call appends, so obstacles of a row that was
// already enabled would be registered twice. Returning obstacles go to the end of the list, which
// can change which one FindRegistered meets first.
void GameState::EnableRow(int row) {
    for (TargetState& state : GetRow(row)) {
        state.Inactive = false;
        if (IsObstacle(*this, state))
            _obstacles.push_back(SpecialOf(state));
    }
}

// Rebuilds the list from scratch in table order. The book is checked before the loop because
// CardOf indexes it unchecked; without a book the list stays empty.
void GameState::RegisterObstacles() {
    _obstacles.clear();
    if (!StaticData::Get().FindBook(BookId))
        return;
    for (const std::vector<TargetState>* entries : {&TargetRow0, &TargetRow1})
        for (const TargetState& state : *entries)
            if (IsObstacle(*this, state))
                _obstacles.push_back(SpecialOf(state));
}

void GameState::ApplyDamage(const TargetCard& targetCard, TargetState& targetState, int damage,
                            bool& defeated) {
    targetState.Damage += damage;
    // Reaching Value exactly is enough: 3 hits plus 2 on a card of Value 5 defeats it. Hits beyond
    // Value are kept, and the card stays on the table until RemoveTarget is called.
    defeated = targetState.Damage >= targetCard.Value;
}

void GameState::ApplyHealing(const TargetCard&, TargetState& targetState, int points) {
    targetState.Damage = std::max(0, targetState.Damage - points);
}

// Takes a card off the table and books it by type. A card that is no longer there returns false
// before any counter changes, so a second call does not count it twice.
bool GameState::RemoveTarget(const TargetCard& card) {
    TargetRow row;
    int slot;
    const TargetState* state = FindTargetCard(card.Id, row, slot);
    if (!state) {
        Log::Warning("Cannot remove card {0} [row {1} slot {2}] - already removed?", card.Id, row, slot);
        return false;
    }
    // This hook must run while the entry is still in its row, since it receives a reference to it
    // and its position.
    if (card.Special)
        card.Special->BeforeRemove(*state, row, slot);
    switch (card.Type) {
    case TargetType::Advantage: ++AdvantagesTaken; break;
    case TargetType::Case: CasesSolved.push_back(card.Id); break;
    case TargetType::Foe:
        FoesDefeated.push_back(card.Id);
        --FoesRemaining;
        break;
    case TargetType::Obstacle: {
        auto registered = std::find(_obstacles.begin(), _obstacles.end(), card.Special.get());
        // An obstacle in a disabled row is not registered, so the search may find nothing.
        if (registered != _obstacles.end())
            _obstacles.erase(registered);
        ++ObstaclesRemoved;
        break;
    }
    default: break;
    }
    std::vector<TargetState>& entries = GetRow(row);
    // The erase comes last because state points into this row and is invalid afterwards. Later
    // cards move down one slot, so positions found earlier no longer hold.
    entries.erase(entries.begin() + slot);
    return true;
}

// Adds to FoesRemaining without resetting it: with 3 already counted and 2 foes on the table, it
// becomes 5.
void GameState::CountFoes() {
    for (const std::vector<TargetState>* entries : {&TargetRow0, &TargetRow1})
        for (const TargetState& state : *entries)
            if (CardOf(state).Type == TargetType::Foe)
                ++FoesRemaining;
}

// Victory needs strictly more solved cases than remaining foes: 3 cases against 2 foes win, 3
// against 3 do not, and with no case solved even 0 foes are not enough. A face-up TheWordOfGrausch
// prevents it whatever the numbers.
bool GameState::CheckVictory() const {
    if (FindTargetWithSpecial<TheWordOfGrausch>())
        return false;
    return FoesRemaining < static_cast<int>(CasesSolved.size());
}

const TargetSpecial* GameState::SpecialOf(const TargetState& targetState) const {
    return SpecialOf(StaticData::Get().FindBook(BookId), targetState);
}

// Returns null for a missing book, an id out of range or a card without a special, so callers need
// not tell these apart.
const TargetSpecial* GameState::SpecialOf(const zelk::BookDeck* book, const TargetState& targetState) {
    if (!book || targetState.CardId < 0 || targetState.CardId >= static_cast<int>(book->Cards.size()))
        return nullptr;
    return book->Cards[targetState.CardId].Special.get();
}

// Returns the first match in registration order, which may differ from table order. The null check
// is needed because SpecialOf may have put a null into the list.
const TargetSpecial* GameState::FindRegistered(SpecialTest test) const {
    for (const TargetSpecial* special : _obstacles)
        if (special && test(*special))
            return special;
    return nullptr;
}

// Holds one byte per card id, 1 if the card's special passes the test. It is rebuilt only when the
// static data's generation or the book changes, so the test runs once per card and not on each
// search. The returned reference shows the new content after a rebuild.
const std::vector<std::uint8_t>& GameState::SpecialFilter::PassesIn(const zelk::BookDeck& book) const {
    if (_generation != StaticData::Generation() || _book != book.Id) {
        _passes.assign(book.Cards.size(), 0);
        for (std::size_t id = 0; id < book.Cards.size(); ++id)
            if (const TargetSpecial* special = book.Cards[id].Special.get())
                _passes[id] = _test(*special) ? 1 : 0;
        // Both keys are stored after the table is filled, so that it counts as current only once
        // complete.
        _generation = StaticData::Generation();
        _book = book.Id;
    }
    return _passes;
}

namespace {

// Runs `visit` on the face-up entries of both rows, row 0 then row 1 in slot order, whose card passes
// `filter`, until it returns true.
template <class Filter, class Visit>
void ForEachFaceUp(const BookDeck* book, const std::vector<TargetState>& upper,
                   const std::vector<TargetState>& lower, const Filter& filter, Visit visit) {
    if (!book)
        return;
    const std::vector<std::uint8_t>& passes = filter.PassesIn(*book);
    // A negative card id becomes huge when made unsigned and fails the size test, so a bad id is
    // passed over instead of read out of bounds.
    for (const std::vector<TargetState>* entries : {&upper, &lower})
        for (const TargetState& state : *entries)
            if (!state.Inactive && static_cast<std::size_t>(state.CardId) < passes.size() &&
                passes[static_cast<std::size_t>(state.CardId)] && visit(state))
                return;
}

} // namespace

const TargetState* GameState::FindFaceUp(const SpecialFilter& filter) const {
    const TargetState* found = nullptr;
    ForEachFaceUp(StaticData::Get().FindBook(BookId), TargetRow0, TargetRow1, filter,
                  [&](const TargetState& state) {
                      found = &state;
                      // Returning true ends the walk, so the first match in table order wins; with
                      // no match the result stays null.
                      return true;
                  });
    return found;
}

std::vector<const TargetState*> GameState::FindAllFaceUp(const SpecialFilter& filter) const {
    std::vector<const TargetState*> found;
    ForEachFaceUp(StaticData::Get().FindBook(BookId), TargetRow0, TargetRow1, filter,
                  [&](const TargetState& state) {
                      found.push_back(&state);
                      // Returning false keeps the walk going, so that matches from both rows are
                      // collected.
                      return false;
                  });
    return found;
}

} // namespace zelk
