/*
 * Turns ids and keys into localized strings and picture URLs for the setup screens. The free
 * functions in MenuLookup do the work from the static data, the localization tables and the loaded
 * bundles; MenuText wraps some of them so that QML can call them with plain ints and lists. Names
 * and titles are found for disabled decks too, while the two Enabled checks also look at the
 * deck's flag. Unknown ids give a random label, an empty value or zero rather than an error.
 */
#include "menu_text.h"

#include <QtQml/QQmlEngine>

#include <set>

#include "app/app_manager.h"
#include "app/asset_bundle_wrangler.h"
#include "base/log.h"
#include "base/text_format.h"
#include "model/static_data.h"
#include "text/localization.h"
#include "view/cards/card_art.h"

namespace zelk {

namespace MenuLookup {

namespace {
// Null for an unknown deck and for a disabled one alike, so callers need a single test.
const CharacterDeck* Deck(CharacterId id) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    return deck && deck->Enabled ? deck : nullptr;
}
const BookDeck* Book(BookId id) {
    const BookDeck* book = StaticData::Get().FindBook(id);
    return book && book->Enabled ? book : nullptr;
}
} // namespace

QString Ui(const std::string& key) {
    return QString::fromStdString(LocalizationManager::GetString(StringDomain::UI, key));
}

QString CharacterName(CharacterId id) {
    if (ToInt(id) < 0)
        return QString::fromStdString(
            LocalizationManager::GetString(StringDomain::UI, "Setup-Character-Random"));
    // Looks the deck up directly, not through Deck(), so a disabled character still shows its own
    // name.
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    if (!deck)
        return Ui("Setup-Character-Random");
    return QString::fromStdString(
        LocalizationManager::GetString(StringDomain::CharDeck, deck->StringKey + "-Name"));
}

QString VariantTitle(CharacterId id, int variant) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    // Variants are numbered from 0: a deck with two sets has titles for 0 and 1, and 2 gives an
    // empty string.
    if (!deck || variant < 0 || variant >= static_cast<int>(deck->Variants.size()))
        return {};
    return QString::fromStdString(LocalizationManager::GetString(
        StringDomain::CharDeck, deck->StringKey + "-Variant-" + std::to_string(variant) + "-Title"));
}

QString VariantLine(CharacterId id, const std::vector<int>& variants) {
    if (ToInt(id) < 0)
        return {};
    QStringList titles;
    for (int variant : variants)
        titles << VariantTitle(id, variant);
    return titles.join(QStringLiteral(" \u00b7 "));
}

// An unknown deck counts as 0 variants, which makes a range check against this number refuse each
// index.
int VariantCount(CharacterId id) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    return deck ? static_cast<int>(deck->Variants.size()) : 0;
}

QString BookTitle(BookId id, bool cardBack) {
    const BookDeck* book = StaticData::Get().FindBook(id);
    if (!book || book->StringKey.empty())
        return QString::fromStdString(LocalizationManager::GetString(StringDomain::UI, "Setup-Book-Random"));
    return QString::fromStdString(LocalizationManager::GetString(
        StringDomain::BookDeck, book->StringKey + (cardBack ? "-Title-CardBack" : "-Title")));
}

QUrl ResourceUrl(const QString& path) {
    return CardArtSource::ResourceUrl(path);
}

QUrl BookBack(BookId id) {
    const auto* wrangler = AssetBundleWrangler::Instance();
    const int index = ToInt(id);
    // The book's id doubles as its index into the loaded backs, so a negative id has to be turned
    // away before the lookup.
    if (index < 0 || !wrangler || !wrangler->BookBackAssets())
        return {};
    const auto& backs = wrangler->BookBackAssets()->CardBacks;
    if (index < static_cast<int>(backs.size()) && !backs[static_cast<std::size_t>(index)].isEmpty())
        return ResourceUrl(backs[static_cast<std::size_t>(index)]);
    // Screens read this in bindings, again and again: one line a book is enough.
    static std::set<int> told;
    // insert reports true only the first time an index is added, and the set lives as long as the
    // program, so later reads stay quiet.
    if (told.insert(index).second)
        Log::Error("Missing book back for {0} [{1}]", EnumName(id), index);
    return backs.empty() ? QUrl() : ResourceUrl(backs.front());
}

QUrl SquarePortrait(CharacterId id, const std::vector<int>& variants) {
    AppManager* app = AppManager::Instance();
    if (!app)
        return {};
    // Negative ids are folded into Random here, so an empty slot and a random one show the same
    // face.
    return ResourceUrl(app->GetSquarePortrait(ToInt(id) < 0 ? CharacterId::Random : id, variants));
}

bool CharacterEnabled(CharacterId id) {
    return Deck(id) != nullptr;
}

bool BookEnabled(BookId id) {
    return Book(id) != nullptr;
}

} // namespace MenuLookup

// The constructor is private, so the QML engine gets its instance through this factory and owns it
// from then on.
MenuText* MenuText::create(QQmlEngine*, QJSEngine*) {
    return new MenuText();
}

QString MenuText::textByKey(const QString& key) const {
    return MenuLookup::Ui(key.toStdString());
}

// The text is looked up first and the value filled in afterwards, so each language can place it
// where its sentence needs it.
QString MenuText::formatByKey(const QString& key, const QString& value) const {
    return QString::fromStdString(
        Format(MenuLookup::Ui(key.toStdString()).toStdString(), value.toStdString()));
}

QString MenuText::characterName(int id) const {
    return MenuLookup::CharacterName(static_cast<CharacterId>(id));
}

QUrl MenuText::portrait(int id, const QVariantList& variants) const {
    std::vector<int> list;
    // A list entry that does not convert to a number becomes 0, which is a valid variant index.
    for (const QVariant& v : variants)
        list.push_back(v.toInt());
    return MenuLookup::SquarePortrait(static_cast<CharacterId>(id), list);
}

QString MenuText::bookTitle(int id) const {
    return MenuLookup::BookTitle(static_cast<BookId>(id), false);
}

} // namespace zelk
