/*
 * Pins the content tables to exact numbers and named exceptions, so that a slip in editing a card,
 * deck or book shows up as a failed count. The first test proves that an entry's id is its
 * position, and the later ones lean on that when they index a table by an enumerator. Most tests
 * walk the shared, read-only tables and tally what they find; a few build a Character or a
 * GameState to see how the model uses the data. Several totals are tied to each other, so a
 * deliberate change of content usually means changing more than one number here.
 */
#include "model/game_state.h"
#include "model/markers.h"
#include "model/records.h"
#include "model/static_data.h"
#include "rules/abilities/action_abilities.h"
#include "rules/abilities/table_reactions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace zelk {
namespace {

const StaticData& Tables() {
    return StaticData::Get();
}

TEST(ContentTables, KeepTheInvariantsTheReadersRelyOn) {
    // The table check answers with the text of a problem, so an empty string means that none was
    // found.
    EXPECT_EQ(Tables().CheckTables(), "");
    // The sizes are asserted before anything is indexed; the other tests reach into these tables
    // by enumerator without a check of their own.
    ASSERT_EQ(Tables().BookDecks.size(), 18u);
    ASSERT_EQ(Tables().CharacterDecks.size(), 17u);
    for (std::size_t d = 0; d < Tables().CharacterDecks.size(); ++d) {
        const CharacterDeck& deck = Tables().CharacterDecks[d];
        // The id must equal the position, because readers fetch a deck as
        // CharacterDecks[ToInt(id)]. Inserting a deck in the middle would shift those after it and
        // fail here.
        EXPECT_EQ(ToInt(deck.Id), static_cast<int>(d));
        EXPECT_TRUE(deck.Enabled) << d;
        for (std::size_t c = 0; c < deck.Cards.size(); ++c)
            EXPECT_EQ(deck.Cards[c].Id, static_cast<int>(c)) << d;
        for (std::size_t v = 0; v < deck.Variants.size(); ++v)
            EXPECT_EQ(deck.Variants[v].Id, static_cast<int>(v)) << d;
    }
    for (std::size_t b = 0; b < Tables().BookDecks.size(); ++b) {
        const BookDeck& book = Tables().BookDecks[b];
        EXPECT_EQ(ToInt(book.Id), static_cast<int>(b));
        // The same rule holds inside a book: card 7 is Cards[7], and showdown 0 is Showdowns[0].
        for (std::size_t c = 0; c < book.Cards.size(); ++c)
            EXPECT_EQ(book.Cards[c].Id, static_cast<int>(c)) << b;
        for (std::size_t s = 0; s < book.Showdowns.size(); ++s)
            EXPECT_EQ(book.Showdowns[s].Id, static_cast<int>(s)) << b;
    }
}

TEST(ContentTables, EveryCardOwnsItsAbilityObject) {
    // Addresses are kept as untyped pointers so that card abilities, talents and stunts, which
    // have different base classes, can share one set. An insertion that fails means that two
    // owners point to one object.
    std::set<const void*> seen;
    int abilities = 0;
    for (const BookDeck& book : Tables().BookDecks)
        for (const TargetCard& card : book.Cards)
            if (card.Special) {
                // Only the abilities of cards are counted; talents and stunts go into `seen` but
                // not into this number.
                ++abilities;
                EXPECT_TRUE(seen.insert(card.Special.get()).second) << ToInt(book.Id) << " " << card.Id;
            }
    for (const CharacterDeck& deck : Tables().CharacterDecks) {
        for (const ActionCard& card : deck.Cards)
            if (card.Special) {
                ++abilities;
                EXPECT_TRUE(seen.insert(card.Special.get()).second) << ToInt(deck.Id) << " " << card.Id;
            }
        // Asserted first, because the null pointers of two decks would otherwise be reported as
        // one shared object.
        ASSERT_TRUE(deck.Talent && deck.Stunt);
        EXPECT_TRUE(seen.insert(deck.Talent.get()).second);
        EXPECT_TRUE(seen.insert(deck.Stunt.get()).second);
    }
    // 218 in all. The 52 is the same number that ActionCardCounts expects, so an action card that
    // gains an ability changes both tests.
    EXPECT_EQ(abilities, 52 + 166); // action cards, book cards
    // The two cards of the shifting water that block the showdown are two objects.
    const BookDeck& shiftwater = Tables().BookDecks[ToInt(BookId::Shiftwater)];
    ASSERT_NE(dynamic_cast<const BlockShowdownRolls*>(shiftwater.Cards[7].Special.get()), nullptr);
    ASSERT_NE(dynamic_cast<const BlockShowdownRolls*>(shiftwater.Cards[8].Special.get()), nullptr);
    EXPECT_NE(shiftwater.Cards[7].Special, shiftwater.Cards[8].Special);
}

// The rules tell a final ability class by the stamp the tables put on each ability; a stamp that
// disagreed with the object's class would make a marker act where it lies not, or not where it does.
template <class... Markers>
void ExpectStampsAgreeWithTypes(const TargetSpecial& special, const std::string& where) {
    // A stamp is required of each ability, also of those whose class is not in the list of
    // markers.
    EXPECT_NE(special.ClassTag(), nullptr) << where;
    // The argument is a null pointer that only carries the type and is never followed. The fold
    // below calls the lambda once for each marker class.
    auto agrees = [&](auto* type) {
        using T = std::remove_pointer_t<decltype(type)>;
        // Both casts must succeed or both fail. This catches a stamp that claims T for an object
        // of another class as well as an object of class T that is stamped as something else.
        EXPECT_EQ(SpecialCast<T>(&special) != nullptr, dynamic_cast<const T*>(&special) != nullptr) << where;
    };
    (agrees(static_cast<Markers*>(nullptr)), ...);
}

TEST(ContentTables, EveryBookAbilityIsStampedWithItsClass) {
    int markers = 0;
    for (const BookDeck& book : Tables().BookDecks)
        for (const TargetCard& card : book.Cards)
            if (card.Special) {
                // Book id and card id, such as "3 7", to find the card when a check fails.
                std::string where = std::to_string(ToInt(book.Id)) + " " + std::to_string(card.Id);
                ExpectStampsAgreeWithTypes<ActionRangeLimiter, BlockActionType, BlockShowdownRolls,
                                           BlockedByAllTypeCard, GateOfFireAndIce, ImmuneToTobrin,
                                           MaxHitsBeforeShowdown, MinThreshold, ModifyActionCost,
                                           ModifyActionValue, ModifyRange, OnlyAffectedByAction,
                                           Card::RangeBlocker, ReplaceDice, TheWordOfGrausch>(*card.Special,
                                                                                              where);
                // The two tests are joined by "or", so a card adds 1 or 0. If no card had such an
                // ability, both casts would return null throughout and the comparison would prove
                // nothing for these classes.
                markers += dynamic_cast<const ReplaceDice*>(card.Special.get()) != nullptr ||
                           dynamic_cast<const Card::RangeBlocker*>(card.Special.get()) != nullptr;
            }
    EXPECT_GT(markers, 0); // the comparison has seen the markers it compares
}

// The totals can be checked against each other: 54 + 50 + 35 + 36 is 175, and so is 170 + 5. The
// deck sizes give it again, as 12 + 13 + 15 decks of 10.
TEST(ContentTables, ActionCardCounts) {
    std::map<ActionType, int> byType;
    int cards = 0, base = 0, variants = 0, withAbility = 0;
    for (const CharacterDeck& deck : Tables().CharacterDecks)
        for (const ActionCard& card : deck.Cards) {
            ++cards;
            // The map starts an unseen type at 0, so a type without cards fails its count below
            // instead of going unnoticed.
            ++byType[card.Type];
            (card.VariantId == -1 ? base : variants) += 1;
            withAbility += card.Special ? 1 : 0;
        }
    EXPECT_EQ(cards, 175);
    EXPECT_EQ(byType[ActionType::Attack], 54);
    EXPECT_EQ(byType[ActionType::Investigate], 50);
    EXPECT_EQ(byType[ActionType::Overcome], 35);
    EXPECT_EQ(byType[ActionType::TakeAdvantage], 36);
    EXPECT_EQ(base, 170);
    // The cards beyond the usual ten: two in the deck of 12 and three in the deck of 13.
    EXPECT_EQ(variants, 5);
    EXPECT_EQ(withAbility, 52);
    for (const CharacterDeck& deck : Tables().CharacterDecks) {
        std::size_t expected = deck.Id == CharacterId::TobrinOstrevan    ? 12
                               : deck.Id == CharacterId::PerrisaValcazar ? 13
                                                                         : 10;
        EXPECT_EQ(deck.Cards.size(), expected) << ToInt(deck.Id);
        // Overcome and take-advantage cards carry no value of their own.
        for (const ActionCard& card : deck.Cards) {
            if (card.Type == ActionType::Overcome || card.Type == ActionType::TakeAdvantage) {
                EXPECT_EQ(card.Damage + card.DamageDice, 0) << ToInt(deck.Id) << " " << card.Id;
            }
        }
    }
}

// Fifteen ordinary books of 12 cards and the pool of 47 make 227 cards, which is 80 + 60 + 47 +
// 40. Their showdowns make 15 + 8 = 23.
TEST(ContentTables, BookCounts) {
    std::map<TargetType, int> byType;
    int showdowns = 0;
    for (const BookDeck& book : Tables().BookDecks) {
        showdowns += static_cast<int>(book.Showdowns.size());
        for (const TargetCard& card : book.Cards)
            ++byType[card.Type];
        // The reserved ids keep an empty, disabled entry, since a book's id is its place in the
        // table and removing the entries would break that rule.
        if (book.Id == BookId::Reserved0 || book.Id == BookId::Reserved1) {
            EXPECT_FALSE(book.Enabled);
            EXPECT_TRUE(book.Cards.empty() && book.Showdowns.empty());
        } else if (book.Id == BookId::Oddments) {
            EXPECT_EQ(book.Cards.size(), 47u);
            EXPECT_EQ(book.Showdowns.size(), 8u);
        } else {
            EXPECT_TRUE(book.Enabled);
            EXPECT_EQ(book.Cards.size(), 12u) << ToInt(book.Id);
            EXPECT_EQ(book.Showdowns.size(), 1u) << ToInt(book.Id);
        }
    }
    EXPECT_EQ(byType[TargetType::Foe], 80);
    EXPECT_EQ(byType[TargetType::Case], 60);
    EXPECT_EQ(byType[TargetType::Advantage], 47);
    EXPECT_EQ(byType[TargetType::Obstacle], 40);
    EXPECT_EQ(showdowns, 23);
}

TEST(ContentTables, TheCardsThatAreOneOfAKind) {
    const auto& books = Tables().BookDecks;
    // The only foe worth nothing, the only obstacle without its "until" line, the only card that
    // does not open with the standard sentence.
    const TargetCard& wizard = books[ToInt(BookId::Doublecloak)].Cards[8];
    EXPECT_EQ(wizard.Type, TargetType::Foe);
    EXPECT_EQ(wizard.Value, 0);
    EXPECT_NE(dynamic_cast<const WizardThrockle*>(wizard.Special.get()), nullptr);
    // The count of one and the check of the named card belong together: the first says there is a
    // single exception, the second says which card it is.
    int withoutUntil = 0;
    for (const BookDeck& book : books)
        for (const TargetCard& card : book.Cards)
            withoutUntil += card.ShowUntilText ? 0 : 1;
    EXPECT_EQ(withoutUntil, 1);
    EXPECT_FALSE(books[ToInt(BookId::Mistrecall)].Cards[7].ShowUntilText);
    EXPECT_NE(dynamic_cast<const SoulTrain*>(books[ToInt(BookId::Mistrecall)].Cards[7].Special.get()),
              nullptr);
    // Shown in the same way for the action cards: one exception among all decks, and it is this
    // card.
    int withoutDefault = 0;
    for (const CharacterDeck& deck : Tables().CharacterDecks)
        for (const ActionCard& card : deck.Cards)
            withoutDefault += card.ShowDefaultDescription ? 0 : 1;
    EXPECT_EQ(withoutDefault, 1);
    EXPECT_FALSE(Tables().CharacterDecks[ToInt(CharacterId::Azurak)].Cards[8].ShowDefaultDescription);
    // The stars of the pool of short scenarios; no card of it has influence marks or protectors.
    std::vector<int> stars;
    for (const TargetCard& card : books[ToInt(BookId::Oddments)].Cards) {
        if (card.MarkSpecial)
            stars.push_back(card.Id);
        EXPECT_TRUE(card.Affects.empty() && card.AffectedBy.empty() && card.ProtectedBy.empty()) << card.Id;
    }
    // The ids come out in ascending order because the cards are walked in table order, so the list
    // can be compared as it stands.
    EXPECT_EQ(stars, (std::vector<int>{39, 40, 43, 44}));
}

TEST(ContentTables, ShowdownsWithoutOptionsOrWithCostlyOnes) {
    const auto& books = Tables().BookDecks;
    // An empty list of options on one side is legal content, so code that reads the options cannot
    // count on a first entry.
    EXPECT_TRUE(books[ToInt(BookId::Grimlatch)].Showdowns[0].FoeOptions.empty());
    EXPECT_FALSE(books[ToInt(BookId::Grimlatch)].Showdowns[0].CaseOptions.empty());
    EXPECT_TRUE(books[ToInt(BookId::Palewatch)].Showdowns[0].CaseOptions.empty());
    const Showdown& shiftwater = books[ToInt(BookId::Shiftwater)].Showdowns[0];
    EXPECT_TRUE(shiftwater.UseFoeSpecialText);
    EXPECT_EQ(shiftwater.FoeOptions.size(), 1u);
    int withSpecialText = 0;
    for (const BookDeck& book : books)
        for (const Showdown& showdown : book.Showdowns)
            withSpecialText += showdown.UseFoeSpecialText ? 1 : 0;
    // Together with the check on the shifting water above, this makes that showdown the only one
    // with the special text.
    EXPECT_EQ(withSpecialText, 1);
    // The first foe option of the misty recall deals nothing: below 3 fate no foe roll can hit.
    const std::vector<ShowdownOption>& mist = books[ToInt(BookId::Mistrecall)].Showdowns[0].FoeOptions;
    // The second argument is the fate at hand. With 2 the best result is 0, and with 3 an option
    // worth 8 comes within reach.
    EXPECT_EQ(Showdown::CalcMaxDamage(mist, 2), 0);
    EXPECT_EQ(Showdown::CalcMaxDamage(mist, 3), 8);
    // Short scenarios 3 and 4 offer only the free roll on one side, 6 and 7 only a costly one.
    const auto& pool = books[ToInt(BookId::Oddments)].Showdowns;
    EXPECT_EQ(pool[3].CaseOptions.size(), 1u);
    EXPECT_EQ(pool[4].FoeOptions.size(), 1u);
    // The step lies between 4 and 5 fate here: 0 with 4, and 10 with 5.
    EXPECT_EQ(Showdown::CalcMaxDamage(pool[6].FoeOptions, 4), 0);
    EXPECT_EQ(Showdown::CalcMaxDamage(pool[6].FoeOptions, 5), 10);
    EXPECT_EQ(Showdown::CalcMaxDamage(pool[7].CaseOptions, 4), 0);
}

// Two different things are called variants. A variant character is a deck of its own, linked to
// its base deck in both directions; a variant set exchanges cards within one deck. Tobrin has
// both, Lunessa only another form, Perrisa only a set.
TEST(ContentTables, VariantCharactersPointBothWays) {
    for (const CharacterDeck& deck : Tables().CharacterDecks) {
        // Undefined is the expected answer for each deck that is not another form of somebody.
        CharacterId expectedFor = deck.Id == CharacterId::WinterKnightTobrin  ? CharacterId::TobrinOstrevan
                                  : deck.Id == CharacterId::WinterLadyLunessa ? CharacterId::LunessaDunmoral
                                                                              : CharacterId::Undefined;
        EXPECT_EQ(deck.VariantForCharacter, expectedFor) << ToInt(deck.Id);
        // Stays empty for the decks without another form, so a stray link in one of them fails
        // too.
        std::vector<CharacterId> forms;
        if (deck.Id == CharacterId::TobrinOstrevan)
            forms = {CharacterId::WinterKnightTobrin};
        if (deck.Id == CharacterId::LunessaDunmoral)
            forms = {CharacterId::WinterLadyLunessa};
        EXPECT_EQ(deck.VariantCharacters, forms) << ToInt(deck.Id);
        bool hasSets = deck.Id == CharacterId::TobrinOstrevan || deck.Id == CharacterId::PerrisaValcazar;
        EXPECT_EQ(deck.Variants.empty(), !hasSets) << ToInt(deck.Id);
    }
    const CharacterDeck& pair = Tables().CharacterDecks[ToInt(CharacterId::JoralAndOrsolva)];
    EXPECT_EQ(pair.Number, 2);
    EXPECT_EQ(pair.Gender, Gender::Irrelevant);
}

// Returns the card ids of a freshly filled draw pile in pile order. The variants have to be set
// before FillDrawPile, which chooses the cards by them.
std::vector<int> PileOf(CharacterId id, std::vector<int> variants) {
    Character character(id);
    character.SelectedVariants = std::move(variants);
    character.FillDrawPile();
    std::vector<int> pile;
    for (const PlayerCardId& card : character.DrawPile)
        pile.push_back(card.CardId);
    return pile;
}

TEST(ContentTables, VariantSetsKeepTenCardsInThePile) {
    using Pile = std::vector<int>;
    EXPECT_EQ(PileOf(CharacterId::TobrinOstrevan, {}), (Pile{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Cards 6 and 9 leave and 10 and 11 come in at the end, so the pile still has ten cards.
    EXPECT_EQ(PileOf(CharacterId::TobrinOstrevan, {0, 1}), (Pile{0, 1, 2, 3, 4, 5, 7, 8, 10, 11}));
    // The new cards follow the order in which the sets were chosen: set 1 brings card 11 and set 0
    // brings card 10.
    EXPECT_EQ(PileOf(CharacterId::TobrinOstrevan, {1, 0}), (Pile{0, 1, 2, 3, 4, 5, 7, 8, 11, 10}));
    // One set may exchange several cards: 0, 1 and 2 make room for 10, 11 and 12.
    EXPECT_EQ(PileOf(CharacterId::PerrisaValcazar, {0}), (Pile{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // This deck has set 0 only, so choosing set 1 leaves the base pile as it was.
    EXPECT_EQ(PileOf(CharacterId::PerrisaValcazar, {1}), (Pile{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(ContentTables, TalentAndStuntKinds) {
    // These lists are exact in both directions: a deck named here must have the trait, and a deck
    // left out must not.
    std::set<CharacterId> armed = {CharacterId::CaedmarDunmoral, CharacterId::LunessaDunmoral,
                                   CharacterId::WinterLadyLunessa};
    std::set<CharacterId> automatic = {CharacterId::IdrelleVantosk, CharacterId::JoralAndOrsolva,
                                       CharacterId::KesrielVornay};
    for (const CharacterDeck& deck : Tables().CharacterDecks) {
        EXPECT_EQ(deck.Talent->RequiresReady(), armed.count(deck.Id) == 1) << ToInt(deck.Id);
        // A talent that counters no type of action answers None.
        ActionType counter = deck.Id == CharacterId::HaldisStalbrand     ? ActionType::Attack
                             : deck.Id == CharacterId::UlbrechtHarrowfen ? ActionType::Investigate
                                                                         : ActionType::None;
        EXPECT_EQ(deck.Talent->CounterType(), counter) << ToInt(deck.Id);
        EXPECT_EQ(deck.Stunt->IsAutomatic(), automatic.count(deck.Id) == 1) << ToInt(deck.Id);
    }
    // Every deck's talent and stunt is a class of its own.
    std::set<std::string> classes;
    // typeid of the object, not of the pointer, gives the class it really has. Talents and stunts
    // share one set, so the 17 decks must bring 34 different classes.
    for (const CharacterDeck& deck : Tables().CharacterDecks) {
        EXPECT_TRUE(classes.insert(typeid(*deck.Talent).name()).second);
        EXPECT_TRUE(classes.insert(typeid(*deck.Stunt).name()).second);
    }
}

TEST(ContentTables, ActionCardsThatRollOrPlayARow) {
    const auto& decks = Tables().CharacterDecks;
    // A card without dice whose ability rolls the number of targets.
    const ActionCard& volley = decks[ToInt(CharacterId::LunessaDunmoral)].Cards[1];
    EXPECT_TRUE(volley.RequiresDiceRolls());
    EXPECT_EQ(volley.DiceRollType(), DiceRollType::Targets);
    // A fresh game without players or targets is enough to ask for this card's damage.
    GameState game;
    EXPECT_EQ(volley.CurrentDamage(game), 2);
    // The winter knight's row plays deal 3, then one less to each further target, on three of them.
    const auto* row =
        dynamic_cast<const ActOnRow*>(decks[ToInt(CharacterId::WinterKnightTobrin)].Cards[5].Special.get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->MaxTargets, 3);
    // Asserted because the next two lines read the optional's value.
    ASSERT_TRUE(row->RowDamage().has_value());
    // With a start of 3 and a step of 1, three targets take 3, 2 and 1.
    EXPECT_EQ(row->RowDamage()->Amount, 3);
    EXPECT_EQ(row->RowDamage()->Adjustment, 1);
    // The overcome row card deals nothing and may reach the whole row.
    const auto* overcome =
        dynamic_cast<const ActOnRow*>(decks[ToInt(CharacterId::KesrielVornay)].Cards[8].Special.get());
    ASSERT_NE(overcome, nullptr);
    // No damage is written as -1 here, not as 0, so code that reads the field must allow for a
    // negative amount.
    EXPECT_EQ(overcome->DamageAmount, -1);
    EXPECT_EQ(overcome->MaxTargets, 6);
}

} // namespace
} // namespace zelk
