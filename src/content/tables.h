// The pieces the content tables are written with, and the tables themselves, one function a book, a
// deck, the achievements and the tutorial script. Only the content layer includes this.
//
// A card is one line: its numbers, then its ability, built in place with `New` (every card gets an
// object of its own, even where two cards show the same ability), then what is marked on it. Options
// a card has rarely are attached with `|` at the end of its line.
#pragma once

#include "model/achievements.h"
#include "model/cards.h"
#include "model/markers.h"
#include "model/static_data.h"
#include "rules/abilities/action_abilities.h"
#include "rules/abilities/die_roll_abilities.h"
#include "rules/abilities/removal_abilities.h"
#include "rules/abilities/stunts.h"
#include "rules/abilities/table_reactions.h"
#include "rules/abilities/talents.h"
#include "rules/abilities/target_effects.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zelk::content {

// A new ability object for one card or deck.
template <class T, class... Args>
std::shared_ptr<const T> New(Args&&... args) {
    auto ability = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<TargetSpecial, T>)
        TargetSpecial::Stamp(*ability);
    return ability;
}

// ---- books ----

inline constexpr bool Star = true; // the card's ability is marked with a star
inline constexpr bool NoStar = false;
inline constexpr bool UseFoeSpecialText = true;

// What the card shows of its ties to other cards: influence-group letters and its protectors.
struct Influence {
    std::string Affects = {};
    std::string AffectedBy = {};
    std::vector<int> ProtectedBy = {};
};

TargetCard Foe(int id, int value, std::shared_ptr<const TargetSpecial> special = nullptr, bool star = NoStar,
               Influence influence = {});
TargetCard Case(int id, int value, std::shared_ptr<const TargetSpecial> special = nullptr, bool star = NoStar,
                Influence influence = {});
TargetCard Advantage(int id, std::shared_ptr<const TargetSpecial> special = nullptr,
                     Influence influence = {});
TargetCard Obstacle(int id, std::shared_ptr<const TargetSpecial> special = nullptr, Influence influence = {});

// The obstacle's card view leaves out its "until" line.
struct WithoutUntilTextTag {};
inline constexpr WithoutUntilTextTag WithoutUntilText;
TargetCard operator|(TargetCard card, WithoutUntilTextTag);

// An enabled book with its code and art bundle; showdowns and cards follow.
BookDeck NewBook(BookId id, std::string stringKey, std::string assetBundle);
Showdown MakeShowdown(int id, std::vector<ShowdownOption> foeOptions, std::vector<ShowdownOption> caseOptions,
                      bool useFoeSpecialText = false);

// ---- character decks ----

// An enabled deck with its code, art bundle, the persons it stands for, and its talent and stunt.
CharacterDeck NewDeck(CharacterId id, std::string stringKey, std::string assetBundle, Gender gender,
                      int number, std::shared_ptr<const Talent> talent, std::shared_ptr<const Stunt> stunt);

// A variant card: it belongs to the variant set `Set` and takes the place of base card `Replaces`.
struct VariantOf {
    int Set = -1;
    int Replaces = -1;
};
ActionCard operator|(ActionCard card, VariantOf variant);

// The card view does not open the card's text with the standard sentence.
struct WithoutDefaultDescriptionTag {};
inline constexpr WithoutDefaultDescriptionTag WithoutDefaultDescription;
ActionCard operator|(ActionCard card, WithoutDefaultDescriptionTag);

// A variant set: (variant card, base card it replaces) pairs.
VariantActionCardSet VariantSet(int id, std::vector<VariantActionCard> cards);

// ---- the tables ----

BookDeck Amberfall();
BookDeck Glassmire();
BookDeck Thornveil();
BookDeck Sunhollow();
BookDeck Ashvessel();
BookDeck Redmarrow();
BookDeck Coldlantern();
BookDeck Grimlatch();
BookDeck Palewatch();
BookDeck Quietdebt();
BookDeck Doublecloak();
BookDeck Shiftwater();
BookDeck Mistrecall();
BookDeck Frosthold();
BookDeck Vaultbreak();
BookDeck Oddments();

CharacterDeck TobrinOstrevan();
CharacterDeck IdrelleVantosk();
CharacterDeck CaedmarDunmoral();
CharacterDeck PerrisaValcazar();
CharacterDeck JoralAndOrsolva();
CharacterDeck KesrielVornay();
CharacterDeck PellamDrummet();
CharacterDeck Ilvaro();
CharacterDeck LunessaDunmoral();
CharacterDeck TesmirOquendal();
CharacterDeck SeralindBenvarra();
CharacterDeck Grumbold();
CharacterDeck Azurak();
CharacterDeck HaldisStalbrand();
CharacterDeck UlbrechtHarrowfen();
CharacterDeck WinterKnightTobrin();
CharacterDeck WinterLadyLunessa();

// Indexed by `AchievementId`.
std::vector<Achievement> Achievements();
// Indexed by step number.
std::vector<TutorialStep> TutorialSteps();

} // namespace zelk::content
