/*
 * Builds a small, fixed set of game tables and swaps it in for the installed ones. MakeTestContent
 * sizes each table to its enum first, so that an entry sits at the index of its id, and then fills
 * chosen slots through the helpers above it. ScopedContent keeps what StaticData::Install hands
 * back and installs it again on destruction, so nested scopes must end in reverse order.
 */
#include "test_content.h"

namespace zelk::testing {

namespace {

// Ids come from the loop, not from the deck's size, so the deck must be empty here for id and
// index to agree. Ten cards in turns of four give three attack, three investigate, two overcome
// and two take advantage cards.
void AddBaseCards(CharacterDeck& deck) {
    for (int i = 0; i < 10; ++i) {
        switch (i % 4) {
        case 0: deck.Cards.push_back(AttackCard(i, 2, 0, 3, 0, 2, 0)); break;
        case 1: deck.Cards.push_back(InvestigateCard(i, 1, 0, 2, 1, 3, 0)); break;
        case 2: deck.Cards.push_back(OvercomeCard(i, 2, 0, 4, 0)); break;
        default: deck.Cards.push_back(TakeAdvantageCard(i, 1, 0, 6, 0)); break;
        }
    }
}

// Call after the base cards, since ids continue from the deck's size: with ten cards present,
// replacing {2, 5} appends attacks 10 and 11, and a later set for {2} appends 12. The replaced
// cards stay in the deck.
void AddVariant(CharacterDeck& deck, int setId, const std::vector<int>& replaces) {
    VariantActionCardSet set;
    set.Id = setId;
    for (int replaced : replaces) {
        int id = static_cast<int>(deck.Cards.size());
        ActionCard card = AttackCard(id, 3, 0, 4, 0, 3, 0);
        card.VariantId = setId;
        card.VariantReplacesCardId = replaced;
        deck.Cards.push_back(card);
        set.Cards.push_back({id, replaced});
    }
    deck.Variants.push_back(set);
}

BookDeck MakeBook(BookId id, std::string key, int cards, int showdowns) {
    BookDeck book;
    book.Id = id;
    book.Enabled = true;
    book.StringKey = std::move(key);
    for (int i = 0; i < cards; ++i) {
        switch (i % 4) {
        case 0: book.Cards.push_back(FoeCard(i, 4)); break;
        case 1: book.Cards.push_back(CaseCard(i, 3)); break;
        case 2: book.Cards.push_back(ObstacleCard(i)); break;
        default: book.Cards.push_back(AdvantageCard(i)); break;
        }
    }
    for (int s = 0; s < showdowns; ++s) {
        Showdown showdown;
        showdown.Id = s;
        showdown.FoeOptions = {{0, 0, 3}, {2, 2, 4}};
        showdown.CaseOptions = {{1, 1, 3}};
        book.Showdowns.push_back(showdown);
    }
    return book;
}

} // namespace

std::unique_ptr<StaticData> MakeTestContent() {
    auto data = std::make_unique<StaticData>();
    data->CharacterDecks.resize(CountOf<CharacterId>());
    for (int id = 0; id < CountOf<CharacterId>(); ++id) {
        CharacterDeck& deck = data->CharacterDecks[id];
        deck.Id = static_cast<CharacterId>(id);
        deck.Enabled = true;
    }
    // This reference holds because the vector is not resized again.
    CharacterDeck& tobrin = data->CharacterDecks[ToInt(CharacterId::TobrinOstrevan)];
    AddBaseCards(tobrin);
    AddVariant(tobrin, 0, {2, 5});
    AddVariant(tobrin, 1, {2});
    tobrin.VariantCharacters = {CharacterId::WinterKnightTobrin};
    data->CharacterDecks[ToInt(CharacterId::WinterKnightTobrin)].VariantForCharacter =
        CharacterId::TobrinOstrevan;
    AddBaseCards(data->CharacterDecks[ToInt(CharacterId::WinterKnightTobrin)]);
    AddBaseCards(data->CharacterDecks[ToInt(CharacterId::IdrelleVantosk)]);
    AddBaseCards(data->CharacterDecks[ToInt(CharacterId::CaedmarDunmoral)]);

    data->BookDecks.resize(CountOf<BookId>());
    for (int id = 0; id < CountOf<BookId>(); ++id)
        data->BookDecks[id].Id = static_cast<BookId>(id);
    // The assignment overwrites the whole slot, so MakeBook has to set the id itself.
    data->BookDecks[ToInt(BookId::Amberfall)] = MakeBook(BookId::Amberfall, "AM", 12, 1);
    data->BookDecks[ToInt(BookId::Oddments)] = MakeBook(BookId::Oddments, "OD", 16, 3);
    data->Achievements.resize(CountOf<AchievementId>());
    for (int id = 0; id < CountOf<AchievementId>(); ++id)
        data->Achievements[id].Id = static_cast<AchievementId>(id);
    return data;
}

ScopedContent::ScopedContent(std::unique_ptr<StaticData> tables)
    : _previous(StaticData::Install(std::move(tables))) {}

ScopedContent::~ScopedContent() {
    StaticData::Install(std::move(_previous));
}

} // namespace zelk::testing
