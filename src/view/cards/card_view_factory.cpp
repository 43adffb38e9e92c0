/*
 * Turns a request for a card into a filled `CardView` made from a QML template. A request by
 * character or book looks its deck up in `StaticData`, picks a template name, has `AllocateCard`
 * instantiate it through `Make`, and hands the deck and its art to the card's `Initialize`. The
 * engine, the current book, the loaded templates and the list of made cards are shared by all
 * calls. `AllocateCard` adds to that list, and `FreeOrphans` walks it to find cards without a
 * parent. Missing art does not stop a card from being made, while a missing action or target deck
 * does.
 */
#include "view/cards/card_view_factory.h"

#include "base/log.h"
#include "model/static_data.h"
#include "text/localization.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_interactions.h"
#include "view/cards/feature_cards.h"

#include <QtCore/QPointer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <map>
#include <memory>

namespace zelk {

namespace {

// A `QPointer`, so an engine that has been destroyed reads as null and `AllocateCard` refuses
// instead of using a dangling one.
QPointer<QQmlEngine> g_engine;
BookId g_currentBook = BookId::Undefined;
// Loaded templates by name, so that a QML file is loaded once per engine however many copies are
// made. An entry is null after a failed load.
std::map<QString, std::unique_ptr<QQmlComponent>> g_components;
// Every card made and not yet freed (gone ones read as null).
std::vector<QPointer<CardView>> g_made;

// Both tables are indexed by the card's type clamped to 0..3, so their length and the bounds in
// `MakeAction` and `MakeTarget` must change together.
const char* const ActionTemplates[] = {"ActionCard", "ActionCard", "ActionCard", "ActionCard"};
const char* const TargetTemplates[] = {"TargetCard", "TargetCard", "TargetCard", "TargetCard"};

// Asked again for every table card: a changed option affects the next card made, while cards
// already made keep their template.
bool TableCardsDetailed() {
    return CardViewSettings::AlwaysUseDetailedCards();
}

// "StuntCard" stays as it is when detailed and becomes "MiniStuntCard" otherwise, so each mini
// template must carry exactly that prefix.
QString Template(const char* name, bool detailed) {
    return detailed ? QString(name) : QStringLiteral("Mini") + name;
}

// The id's number is the index into the table, so the table must keep the order of the enum. With
// 5 decks, ids 0 to 4 can be found; any other id, or a deck not enabled, gives null. The pointer
// refers to the table's own entry and must not be deleted.
const CharacterDeck* FindDeck(CharacterId id) {
    const auto& decks = StaticData::Get().CharacterDecks;
    int index = ToInt(id);
    if (index < 0 || index >= static_cast<int>(decks.size()) ||
        !decks[static_cast<std::size_t>(index)].Enabled)
        return nullptr;
    return &decks[static_cast<std::size_t>(index)];
}

// Same rules as `FindDeck`, for the books.
const BookDeck* FindBook(BookId id) {
    const auto& books = StaticData::Get().BookDecks;
    int index = ToInt(id);
    if (index < 0 || index >= static_cast<int>(books.size()) ||
        !books[static_cast<std::size_t>(index)].Enabled)
        return nullptr;
    return &books[static_cast<std::size_t>(index)];
}

// Narrows a new card to the kind the caller needs. A card of another kind is deleted here because
// the caller only gets null and could never free it.
template <class View>
View* Make(const QString& name) {
    CardView* card = CardViewFactory::AllocateCard(name);
    auto* view = qobject_cast<View*>(card);
    if (card && !view) {
        Log::Error("Card template {0} is not of the expected kind", name.toStdString());
        delete card;
    }
    return view;
}

// The deck and index are checked before anything is made, so a bad request costs no template
// instance and leaves nothing to free.
ActionCardView* MakeAction(CharacterId characterId, int cardIndex, bool detailed) {
    const CharacterDeck* deck = FindDeck(characterId);
    if (!deck || cardIndex < 0 || cardIndex >= static_cast<int>(deck->Cards.size())) {
        Log::Error("No action card {0} in deck {1}", cardIndex, ToInt(characterId));
        return nullptr;
    }
    int type = ToInt(deck->Cards[static_cast<std::size_t>(cardIndex)].Type);
    // The clamp keeps an unexpected type inside the table: type 6 uses entry 3, which with
    // `detailed` false gives "MiniActionCard".
    auto* card = Make<ActionCardView>(Template(ActionTemplates[std::clamp(type, 0, 3)], detailed));
    if (card) {
        CardArtSource* art = CardArtSource::Instance();
        // Without an art source the card gets null assets and is still returned.
        card->Initialize(cardIndex, *deck, art ? art->CharacterAssets(characterId) : nullptr);
    }
    return card;
}

// Follows the same steps as `MakeAction`, with the book's cards and art.
TargetCardView* MakeTarget(BookId bookId, int cardIndex, bool detailed) {
    const BookDeck* book = FindBook(bookId);
    if (!book || cardIndex < 0 || cardIndex >= static_cast<int>(book->Cards.size())) {
        Log::Error("No target card {0} in book {1}", cardIndex, ToInt(bookId));
        return nullptr;
    }
    int type = ToInt(book->Cards[static_cast<std::size_t>(cardIndex)].Type);
    auto* card = Make<TargetCardView>(Template(TargetTemplates[std::clamp(type, 0, 3)], detailed));
    if (card) {
        CardArtSource* art = CardArtSource::Instance();
        card->Initialize(cardIndex, *book, art ? art->BookAssets(bookId) : nullptr);
    }
    return card;
}

} // namespace

// A component belongs to the engine it was built with, so the cache is dropped when the engine
// changes. Setting the same engine again keeps it.
void CardViewFactory::SetEngine(QQmlEngine* engine) {
    if (engine != g_engine)
        g_components.clear();
    g_engine = engine;
}

void CardViewFactory::SetCurrentBook(BookId book) {
    g_currentBook = book;
}

CardView* CardViewFactory::AllocateCard(const QString& templateName) {
    if (!g_engine) {
        Log::Error("Card factory has no engine for {0}", templateName.toStdString());
        return nullptr;
    }
    // The lookup inserts an empty entry for a new name. A failed load resets it to empty, so the
    // next request for that name tries the file again.
    auto& component = g_components[templateName];
    if (!component) {
        component =
            std::make_unique<QQmlComponent>(g_engine, QUrl("qrc:/qt/qml/Zelk/Cards/" + templateName + ".qml"),
                                            QQmlComponent::PreferSynchronous);
        if (component->isError()) {
            Log::Error("Card template {0}: {1}", templateName.toStdString(),
                       component->errorString().toStdString());
            component.reset();
            return nullptr;
        }
    }
    // A failed creation gives null, which the cast passes on, and deleting null does nothing. An
    // object that is not a card is deleted here.
    QObject* object = component->create();
    auto* card = qobject_cast<CardView*>(object);
    if (!card) {
        delete object;
        return nullptr;
    }
    // The card has no parent yet, so without this the QML engine's garbage collector could delete
    // it once script has touched it.
    QQmlEngine::setObjectOwnership(card, QQmlEngine::CppOwnership);
    // Pruned at each allocation, so the list does not keep growing with entries of cards long
    // freed.
    std::erase_if(g_made, [](const QPointer<CardView>& made) { return made.isNull(); });
    g_made.emplace_back(card);
    return card;
}

int CardViewFactory::FreeOrphans() {
    int freed = 0;
    // Freeing a card can leave cards placed on it without a parent in turn: round until none is.
    for (bool found = true; found;) {
        found = false;
        // Walks a copy, whose pointers turn null if freeing one card destroys another. Take B
        // placed on A, listed as B, A, with A placed nowhere: round one skips B and frees A, round
        // two frees B, round three finds nothing, and the result is 2.
        std::vector<QPointer<CardView>> made = g_made;
        for (const QPointer<CardView>& card : made)
            if (card && !card->parentItem() && !card->parent()) {
                Free(card);
                ++freed;
                found = true;
            }
    }
    std::erase_if(g_made, [](const QPointer<CardView>& made) { return made.isNull(); });
    return freed;
}

ActionCardView* CardViewFactory::AllocateTableActionCard(CharacterId characterId, int cardIndex) {
    return MakeAction(characterId, cardIndex, TableCardsDetailed());
}
ActionCardView* CardViewFactory::AllocateDetailActionCard(CharacterId characterId, int cardIndex) {
    return MakeAction(characterId, cardIndex, true);
}
TargetCardView* CardViewFactory::AllocateTableTargetCard(int cardIndex) {
    return AllocateTableTargetCard(g_currentBook, cardIndex);
}
TargetCardView* CardViewFactory::AllocateTableTargetCard(BookId bookId, int cardIndex) {
    return MakeTarget(bookId, cardIndex, TableCardsDetailed());
}
TargetCardView* CardViewFactory::AllocateDetailTargetCard(int cardIndex) {
    return AllocateDetailTargetCard(g_currentBook, cardIndex);
}
TargetCardView* CardViewFactory::AllocateDetailTargetCard(BookId bookId, int cardIndex) {
    return MakeTarget(bookId, cardIndex, true);
}

// An unknown or disabled character gives null without a log entry, unlike the action and target
// cards.
StuntCardView* CardViewFactory::AllocateTableStuntCard(CharacterId characterId) {
    const CharacterDeck* deck = FindDeck(characterId);
    if (!deck)
        return nullptr;
    auto* card = Make<StuntCardView>(Template("StuntCard", TableCardsDetailed()));
    if (card) {
        CardArtSource* art = CardArtSource::Instance();
        card->Initialize(*deck, art ? art->CharacterAssets(characterId) : nullptr);
    }
    return card;
}

// Tries the character's full assets first, then the separate stunt picture, so the card can be
// shown when only that picture is available. With neither it is still returned, initialised with
// null assets.
StuntCardView* CardViewFactory::AllocateDetailStuntCard(CharacterId characterId) {
    const CharacterDeck* deck = FindDeck(characterId);
    if (!deck)
        return nullptr;
    auto* card = Make<StuntCardView>("StuntCard");
    if (!card)
        return nullptr;
    CardArtSource* art = CardArtSource::Instance();
    if (const CharacterDeckArt* assets = art ? art->CharacterAssets(characterId) : nullptr) {
        card->Initialize(*deck, assets);
    } else if (QUrl stunt = art ? art->StuntArt(characterId) : QUrl(); !stunt.isEmpty()) {
        // The one picture serves for both art arguments.
        card->Initialize(*deck, stunt, stunt);
    } else {
        Log::Info("No character or stunt assets for character {0}?", ToInt(characterId));
        card->Initialize(*deck, nullptr);
    }
    return card;
}

TalentCardView* CardViewFactory::AllocateTableTalentCard(CharacterId characterId) {
    const CharacterDeck* deck = FindDeck(characterId);
    if (!deck)
        return nullptr;
    auto* card = Make<TalentCardView>(Template("TalentCard", TableCardsDetailed()));
    if (card) {
        CardArtSource* art = CardArtSource::Instance();
        card->Initialize(*deck, art ? art->CharacterAssets(characterId) : nullptr);
    }
    return card;
}

// Uses the full template whatever the table card option says.
TalentCardView* CardViewFactory::AllocateDetailTalentCard(CharacterId characterId) {
    const CharacterDeck* deck = FindDeck(characterId);
    if (!deck)
        return nullptr;
    auto* card = Make<TalentCardView>("TalentCard");
    if (card) {
        CardArtSource* art = CardArtSource::Instance();
        card->Initialize(*deck, art ? art->CharacterAssets(characterId) : nullptr);
    }
    return card;
}

// The back is made even for a book that is not found; its text is then empty. For a found book the
// text key is its `StringKey` with "-Title-CardBack" appended.
CardBackView* CardViewFactory::AllocateBookBack(BookId bookId, QUrl sprite) {
    const BookDeck* book = FindBook(bookId);
    auto* back = Make<CardBackView>("CardBack");
    if (back)
        back->Initialize(std::move(sprite),
                         book ? CardText(StringDomain::BookDeck, book->StringKey + "-Title-CardBack")
                              : QString());
    return back;
}

CardBackView* CardViewFactory::AllocateBookBackFromDeck() {
    return AllocateBookBackFromDeck(g_currentBook);
}

CardBackView* CardViewFactory::AllocateBookBackFromDeck(BookId bookId) {
    CardArtSource* art = CardArtSource::Instance();
    const BookDeckArt* assets = art ? art->BookAssets(bookId) : nullptr;
    QUrl sprite = assets ? assets->Back : QUrl();
    // A book whose own atlas has no back (the oddments) shows the one of the back atlas.
    if (sprite.isEmpty() && art)
        sprite = art->BookBack(bookId);
    // Only logged: the back is still made, with an empty sprite, so the caller gets a card to
    // place.
    if (sprite.isEmpty())
        Log::Error("Book {0} has a card back neither in its atlas nor in the back atlas", ToInt(bookId));
    return AllocateBookBack(bookId, sprite);
}

CardBackView* CardViewFactory::AllocateBookBackFromBacks() {
    return AllocateBookBackFromBacks(g_currentBook);
}

// Goes straight to the back atlas, without looking at the book's own assets and without logging an
// empty result.
CardBackView* CardViewFactory::AllocateBookBackFromBacks(BookId bookId) {
    CardArtSource* art = CardArtSource::Instance();
    return AllocateBookBack(bookId, art ? art->BookBack(bookId) : QUrl());
}

// An unknown character still gets a back, with empty text.
CardBackView* CardViewFactory::AllocateCharacterBack(CharacterId characterId) {
    const CharacterDeck* deck = FindDeck(characterId);
    auto* back = Make<CardBackView>("CardBack");
    CardArtSource* art = CardArtSource::Instance();
    if (back)
        back->Initialize(art ? art->CharacterBack(characterId) : QUrl(),
                         deck ? CardText(StringDomain::CharDeck, deck->StringKey + "-Name-CardBack")
                              : QString());
    return back;
}

void CardViewFactory::FreeDetailCard(CardView* card) {
    if (qobject_cast<ActionCardView*>(card) || qobject_cast<TargetCardView*>(card) ||
        qobject_cast<CharFeatureCardView*>(card))
        Free(card);
}

// The card is reset, hidden, cut off from its gestures and taken out of the scene before it goes.
// It is deleted at once, not on a later turn of the event loop, so the caller must drop its
// pointer and must not call this from code that still uses the card.
void CardViewFactory::Free(CardView* card) {
    if (!card)
        return;
    card->Clear();
    card->setVisible(false);
    card->Interactions()->DetachAllEvents();
    card->setParentItem(nullptr);
    delete card;
}

} // namespace zelk
