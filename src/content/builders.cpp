/*
 * Turns single table rows into filled-in cards, showdowns and decks, so that book and character
 * functions can be written as tables. The four target builders make a plain card and pass it
 * through one shared step that attaches its influence. The | operators take a finished card by
 * value, change a field or two and return it, so they can be chained at the end of a row.
 */
#include "content/tables.h"

namespace zelk::content {

namespace {

// Replaces all three influence fields, so an empty Influence leaves them empty whatever the card
// held before.
TargetCard WithInfluence(TargetCard card, Influence influence) {
    card.Affects = std::move(influence.Affects);
    card.AffectedBy = std::move(influence.AffectedBy);
    card.ProtectedBy = std::move(influence.ProtectedBy);
    return card;
}

} // namespace

TargetCard Foe(int id, int value, std::shared_ptr<const TargetSpecial> special, bool star,
               Influence influence) {
    return WithInfluence(FoeCard(id, value, std::move(special), star), std::move(influence));
}

TargetCard Case(int id, int value, std::shared_ptr<const TargetSpecial> special, bool star,
                Influence influence) {
    return WithInfluence(CaseCard(id, value, std::move(special), star), std::move(influence));
}

TargetCard Advantage(int id, std::shared_ptr<const TargetSpecial> special, Influence influence) {
    return WithInfluence(AdvantageCard(id, std::move(special)), std::move(influence));
}

TargetCard Obstacle(int id, std::shared_ptr<const TargetSpecial> special, Influence influence) {
    return WithInfluence(ObstacleCard(id, std::move(special)), std::move(influence));
}

TargetCard operator|(TargetCard card, WithoutUntilTextTag) {
    card.ShowUntilText = false;
    return card;
}

// Fills in only the header; the caller assigns Showdowns and Cards afterwards.
BookDeck NewBook(BookId id, std::string stringKey, std::string assetBundle) {
    BookDeck book;
    book.Id = id;
    book.Enabled = true;
    book.StringKey = std::move(stringKey);
    book.AssetBundle = std::move(assetBundle);
    return book;
}

// Foe options come before case options, and both have the same type, so swapping them still
// compiles.
Showdown MakeShowdown(int id, std::vector<ShowdownOption> foeOptions, std::vector<ShowdownOption> caseOptions,
                      bool useFoeSpecialText) {
    Showdown showdown;
    showdown.Id = id;
    showdown.FoeOptions = std::move(foeOptions);
    showdown.CaseOptions = std::move(caseOptions);
    showdown.UseFoeSpecialText = useFoeSpecialText;
    return showdown;
}

CharacterDeck NewDeck(CharacterId id, std::string stringKey, std::string assetBundle, Gender gender,
                      int number, std::shared_ptr<const Talent> talent, std::shared_ptr<const Stunt> stunt) {
    CharacterDeck deck;
    deck.Id = id;
    deck.Enabled = true;
    deck.StringKey = std::move(stringKey);
    deck.AssetBundle = std::move(assetBundle);
    deck.Gender = gender;
    deck.Number = number;
    deck.Talent = std::move(talent);
    deck.Stunt = std::move(stunt);
    return deck;
}

// VariantOf{0, 1} stores set id 0 and marks the card as the replacement for card 1.
ActionCard operator|(ActionCard card, VariantOf variant) {
    card.VariantId = variant.Set;
    card.VariantReplacesCardId = variant.Replaces;
    return card;
}

ActionCard operator|(ActionCard card, WithoutDefaultDescriptionTag) {
    card.ShowDefaultDescription = false;
    return card;
}

VariantActionCardSet VariantSet(int id, std::vector<VariantActionCard> cards) {
    VariantActionCardSet set;
    set.Id = id;
    set.Cards = std::move(cards);
    return set;
}

} // namespace zelk::content
