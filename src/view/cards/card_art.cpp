/*
 * Supplies picture URLs for decks and card backs from two sources. ResourceCardArt registers
 * resource bundles from a folder, reads the asset list inside each and keeps the resulting URLs,
 * so its load methods must run before its lookups find anything. BundleCardArt loads nothing
 * itself: it asks the AssetBundleWrangler on each call and converts the paths that are there at
 * that moment. In both, a missing deck gives a null pointer and a missing single picture an empty
 * URL.
 */
#include "view/cards/card_art.h"

#include "app/asset_bundle_wrangler.h"

#include "base/log.h"
#include "model/static_data.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QResource>

namespace zelk {

namespace {

QUrl Picture(const QJsonValue& value) {
    return CardArtSource::ResourceUrl(value.toString());
}

std::vector<QUrl> Pictures(const QJsonValue& value) {
    std::vector<QUrl> pictures;
    // The list's order is kept, since pictures are looked up by position. An entry that is not a
    // string becomes an empty URL and still holds its place; a value that is not an array gives no
    // pictures.
    for (const auto& entry : value.toArray())
        pictures.push_back(Picture(entry));
    return pictures;
}

} // namespace

QUrl CardArtSource::ResourceUrl(const QString& path) {
    if (path.isEmpty())
        return {};
    // A resource path such as ":/a/b.png" becomes "qrc:/a/b.png", the form QML loads; other paths
    // pass unchanged.
    return path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path) : QUrl(path);
}

QUrl CardArtSource::At(const std::vector<QUrl>& pictures, int index) {
    // The sign is checked before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < static_cast<int>(pictures.size()) ? pictures[static_cast<std::size_t>(index)]
                                                                   : QUrl();
}

ResourceCardArt::ResourceCardArt(QString folder) : _folder(std::move(folder)) {}

ResourceCardArt::~ResourceCardArt() {
    // Register records each file once, so each registration is given back once.
    for (const QString& file : _registered)
        QResource::unregisterResource(file);
}

// Makes a bundle's files reachable and reads its asset list. `relative` is the bundle's path under
// the folder on disk, and `root` is the directory its contents take in the resource tree. `list`
// is written only when the result is true.
bool ResourceCardArt::Register(const QString& relative, const QString& root, QJsonObject* list) {
    QString file = _folder + "/" + relative;
    // A file this object has already registered is not registered again; a repeated load just
    // reads the list anew.
    if (std::find(_registered.begin(), _registered.end(), file) == _registered.end()) {
        if (!QResource::registerResource(file)) {
            Log::Error("Failed to load art bundle {0}", file.toStdString());
            return false;
        }
        // Recorded before the list is opened, so a bundle whose list cannot be read is still
        // unregistered by the destructor.
        _registered.push_back(file);
    }
    QFile listFile(":/" + root + "/AssetList.json");
    if (!listFile.open(QIODevice::ReadOnly)) {
        Log::Error("Art bundle {0} has no AssetList.json", file.toStdString());
        return false;
    }
    *list = QJsonDocument::fromJson(listFile.readAll()).object();
    // Text that does not parse as a JSON object leaves the list empty, and the callers then get
    // empty URLs.
    return true;
}

bool ResourceCardArt::LoadCharacterDeck(CharacterId id) {
    const auto& decks = StaticData::Get().CharacterDecks;
    // The id is used as an index into the static deck table, so it must lie within the table
    // before the cast.
    if (ToInt(id) < 0 || ToInt(id) >= static_cast<int>(decks.size()))
        return false;
    const CharacterDeck& deck = decks[static_cast<std::size_t>(ToInt(id))];
    QString name = QString::fromStdString(deck.AssetBundle);
    QJsonObject list;
    // For a bundle named "x" this registers character-decks/x.rcc under the folder and reads
    // :/character-decks/x/AssetList.json. A deck with no bundle name fails without touching the
    // disk.
    if (name.isEmpty() || !Register("character-decks/" + name + ".rcc", "character-decks/" + name, &list))
        return false;
    // The entry is made only after the bundle has loaded, so a deck that never loaded stays absent
    // and CharacterAssets returns null for it.
    CharacterDeckArt& art = _characters[ToInt(id)];
    art.TalentFront = Picture(list["TalentFront"]);
    art.TalentBack = Picture(list["TalentBack"]);
    art.StuntFront = Picture(list["StuntFront"]);
    art.StuntBack = Picture(list["StuntBack"]);
    art.CardArt = Pictures(list["CardArt"]);
    return true;
}

bool ResourceCardArt::LoadBookDeck(BookId id) {
    const auto& books = StaticData::Get().BookDecks;
    if (ToInt(id) < 0 || ToInt(id) >= static_cast<int>(books.size()))
        return false;
    const BookDeck& book = books[static_cast<std::size_t>(ToInt(id))];
    QString name = QString::fromStdString(book.AssetBundle);
    QJsonObject list;
    if (name.isEmpty() || !Register("book-decks/" + name + ".rcc", "book-decks/" + name, &list))
        return false;
    // As with characters, a failed load returns before this point and leaves earlier art for the
    // book in place.
    BookDeckArt& art = _books[ToInt(id)];
    art.Back = Picture(list["Back"]);
    art.Showdown = Picture(list["Showdown"]);
    art.CardArt = Pictures(list["CardArt"]);
    return true;
}

bool ResourceCardArt::LoadShared() {
    QJsonObject list;
    // Each of the three bundles is tried even when one before it failed; the result is true only
    // if all of them loaded.
    bool ok = true;
    if (Register("stunts.rcc", "stunts", &list))
        _stunts = Pictures(list["CardArt"]);
    else
        ok = false;
    if (Register("book-backs.rcc", "book-backs", &list))
        _bookBacks = Pictures(list["CardBacks"]);
    else
        ok = false;
    if (Register("character-backs.rcc", "character-backs", &list))
        _characterBacks = Pictures(list["CardBacks"]);
    else
        ok = false;
    return ok;
}

bool ResourceCardArt::LoadAll() {
    bool ok = LoadShared();
    const StaticData& data = StaticData::Get();
    // In the loops the load call stands to the left of `&&`, so a past failure does not
    // short-circuit the decks that follow.
    for (const CharacterDeck& deck : data.CharacterDecks)
        if (deck.Enabled)
            ok = LoadCharacterDeck(deck.Id) && ok;
    for (const BookDeck& book : data.BookDecks)
        if (book.Enabled)
            ok = LoadBookDeck(book.Id) && ok;
    return ok;
}

const CharacterDeckArt* ResourceCardArt::CharacterAssets(CharacterId id) const {
    auto it = _characters.find(ToInt(id));
    return it == _characters.end() ? nullptr : &it->second;
}

const BookDeckArt* ResourceCardArt::BookAssets(BookId id) const {
    auto it = _books.find(ToInt(id));
    return it == _books.end() ? nullptr : &it->second;
}

QUrl ResourceCardArt::StuntArt(CharacterId id) const {
    // The id doubles as the position in the shared list, so the order of the bundle's list must
    // follow the ids. Before LoadShared the list is empty and the URL is too.
    return At(_stunts, ToInt(id));
}
QUrl ResourceCardArt::BookBack(BookId id) const {
    return At(_bookBacks, ToInt(id));
}
QUrl ResourceCardArt::CharacterBack(CharacterId id) const {
    return At(_characterBacks, ToInt(id));
}

// ---- BundleCardArt ----

namespace {

std::vector<QUrl> BundleUrls(const std::vector<QString>& paths) {
    std::vector<QUrl> urls;
    urls.reserve(paths.size());
    for (const QString& path : paths)
        urls.push_back(CardArtSource::ResourceUrl(path));
    return urls;
}

// Converts only the path asked for, where BundleUrls converts a whole list.
QUrl BundleUrlAt(const std::vector<QString>& paths, int index) {
    return index >= 0 && index < static_cast<int>(paths.size())
               ? CardArtSource::ResourceUrl(paths[static_cast<std::size_t>(index)])
               : QUrl();
}

} // namespace

// Rebuilds the deck's art from the wrangler's list on every call and returns a pointer into this
// object's own cache. A later call for the same id overwrites that entry, or erases it once the
// wrangler no longer has the deck, so callers should not keep the pointer across calls.
const CharacterDeckArt* BundleCardArt::CharacterAssets(CharacterId id) const {
    AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance();
    auto loaded = wrangler ? wrangler->CharacterAssets.find(id)
                           : std::map<CharacterId, CharacterDeckAssets>::iterator();
    // The null test comes first, so the placeholder iterator made without a wrangler is never
    // compared.
    if (!wrangler || loaded == wrangler->CharacterAssets.end()) {
        _characters.erase(ToInt(id));
        return nullptr;
    }
    const CharacterDeckAssets& list = loaded->second;
    CharacterDeckArt& art = _characters[ToInt(id)];
    // The braces fill the fields by position, so this order has to match the order in
    // CharacterDeckArt.
    art = {CardArtSource::ResourceUrl(list.TalentFront), CardArtSource::ResourceUrl(list.TalentBack),
           CardArtSource::ResourceUrl(list.StuntFront), CardArtSource::ResourceUrl(list.StuntBack),
           BundleUrls(list.CardArt)};
    return &art;
}

const BookDeckArt* BundleCardArt::BookAssets(BookId id) const {
    AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance();
    // `decltype` does not evaluate its operand, so naming the member through a null wrangler here
    // reads nothing.
    auto loaded = wrangler ? wrangler->BookAssets.find(id) : decltype(wrangler->BookAssets)::iterator();
    if (!wrangler || loaded == wrangler->BookAssets.end()) {
        _books.erase(ToInt(id));
        return nullptr;
    }
    const BookDeckAssets& list = loaded->second;
    BookDeckArt& art = _books[ToInt(id)];
    art = {CardArtSource::ResourceUrl(list.Back), CardArtSource::ResourceUrl(list.Showdown),
           BundleUrls(list.CardArt)};
    return &art;
}

QUrl BundleCardArt::StuntArt(CharacterId id) const {
    AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance();
    // The wrangler and its shared list may each be absent; either case gives an empty URL, as does
    // an id beyond the list.
    return wrangler && wrangler->StuntAssets() ? BundleUrlAt(wrangler->StuntAssets()->CardArt, ToInt(id))
                                               : QUrl();
}

QUrl BundleCardArt::BookBack(BookId id) const {
    AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance();
    return wrangler && wrangler->BookBackAssets()
               ? BundleUrlAt(wrangler->BookBackAssets()->CardBacks, ToInt(id))
               : QUrl();
}

QUrl BundleCardArt::CharacterBack(CharacterId id) const {
    AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance();
    return wrangler && wrangler->CharacterBackAssets()
               ? BundleUrlAt(wrangler->CharacterBackAssets()->CardBacks, ToInt(id))
               : QUrl();
}

} // namespace zelk
