// The content tables: every character deck, book deck, achievement and tutorial step.
//
// Declared here and built by the content layer (`StaticData::Build`, in src/content) the first time
// `Get()` is called; immutable from then on and shared by every game of the process. Tables are
// indexed by their enumeration: `CharacterDecks[ToInt(id)]`, `BookDecks[ToInt(id)]`; a slot
// without content (the two reserved books) holds an empty, disabled record with its id.
//
// A test or a tool may `Install` tables of its own (a tiny book and deck, say) in place of the
// built ones; `Install` hands back what was there, so a fixture can put it back.
#pragma once

#include "model/achievements.h"
#include "model/cards.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelk {

class StaticData {
public:
    std::vector<CharacterDeck> CharacterDecks; // CountOf<CharacterId>() entries
    std::vector<BookDeck> BookDecks;           // CountOf<BookId>() entries
    std::vector<Achievement> Achievements;     // CountOf<AchievementId>() entries
    std::vector<TutorialStep> TutorialSteps;   // by step number

    // The second colour of the tutorial's highlight box.
    static constexpr Rgba DarkHighlightColor{0.82F, 0.14F, 0.16F, 1.0F};

    // The tables, built on first use. Main thread only, like all of the game logic.
    // Inline, because the rules look the tables up many times a move.
    static const StaticData& Get() { return _current ? *_current : BuildCurrent(); }
    // Puts `tables` in place of the current ones (none: build again on next use); returns the old.
    static std::unique_ptr<const StaticData> Install(std::unique_ptr<const StaticData> tables);
    // Builds the tables of the game's content. Defined by the content layer.
    static std::unique_ptr<StaticData> Build();
    // Changes whenever other tables come into place, so that what is derived from them can be kept.
    static std::uint64_t Generation() { return _generation; }

    // For checking outside input: the deck or book with that id, or none when the id has no slot.
    const CharacterDeck* FindDeck(CharacterId id) const {
        auto index = static_cast<std::size_t>(ToInt(id));
        return ToInt(id) >= 0 && index < CharacterDecks.size() ? &CharacterDecks[index] : nullptr;
    }
    const BookDeck* FindBook(BookId id) const {
        auto index = static_cast<std::size_t>(ToInt(id));
        return ToInt(id) >= 0 && index < BookDecks.size() ? &BookDecks[index] : nullptr;
    }

    // Empty when the tables keep the invariants the readers rely on (ids equal indexes, variant cards
    // and variant characters linked both ways, protectors within the book); else the first problem.
    std::string CheckTables() const;

private:
    static const StaticData& BuildCurrent();
    // The tables in place (owned in the source file), or none before the first use.
    static inline const StaticData* _current = nullptr;
    static inline std::uint64_t _generation = 1;
};

} // namespace zelk
