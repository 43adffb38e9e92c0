/*
 * Answers the game log's questions from the static tables and the current session. Each lookup is
 * made afresh, and an unknown deck, book or card gives a neutral value, so the log needs no error
 * path for them. The object holds no data, which lets one instance be shared.
 */
#include "session/game_log_content.h"

#include "model/abilities.h"
#include "model/static_data.h"
#include "session/session.h"

namespace zelk {

namespace {

class TablesForGameLog : public GameLogContent {
public:
    std::string DeckStringKey(CharacterId deck) const override {
        const CharacterDeck* found = StaticData::Get().FindDeck(deck);
        return found ? found->StringKey : std::string();
    }
    // An unknown deck counts as one person.
    int DeckPersons(CharacterId deck) const override {
        const CharacterDeck* found = StaticData::Get().FindDeck(deck);
        return found ? found->Number : 1;
    }
    std::optional<ActionType> CardType(CharacterId deck, int card) const override {
        const CharacterDeck* found = StaticData::Get().FindDeck(deck);
        // The size is cast to int so that the comparison stays signed; valid indexes run from 0 to
        // size - 1, and an empty deck has none.
        if (!found || card < 0 || card >= static_cast<int>(found->Cards.size()))
            return std::nullopt;
        return found->Cards[static_cast<std::size_t>(card)].Type;
    }
    ActionType TalentCounterType(CharacterId deck) const override {
        const CharacterDeck* found = StaticData::Get().FindDeck(deck);
        // None stands both for an unknown deck and for a deck without a talent.
        return found && found->Talent ? found->Talent->CounterType() : ActionType::None;
    }
    BookId CurrentBook() const override {
        // The session is looked up at each call because this object can outlive a session.
        const Session* session = Session::Instance();
        return session ? session->GameState().BookId : BookId::Undefined;
    }
    std::string BookStringKey(BookId book) const override {
        const BookDeck* found = StaticData::Get().FindBook(book);
        return found ? found->StringKey : std::string();
    }
    std::optional<TargetType> TargetCardType(BookId book, int card) const override {
        const BookDeck* found = StaticData::Get().FindBook(book);
        if (!found || card < 0 || card >= static_cast<int>(found->Cards.size()))
            return std::nullopt;
        return found->Cards[static_cast<std::size_t>(card)].Type;
    }
};

} // namespace

std::shared_ptr<const GameLogContent> MakeGameLogContent() {
    // It keeps nothing of its own, so every session hands the log the same one, and the log keeps
    // the names it has found from one game to the next.
    static const std::shared_ptr<const GameLogContent> tables = std::make_shared<TablesForGameLog>();
    return tables;
}

} // namespace zelk
