/*
 * Loads packed resource files on a thread pool, counts who holds each, and hands the picture paths
 * inside them to callers. A Load call wraps its callback and goes through `Acquire`, which starts
 * one worker for a bundle it does not know yet. `Arrive`, back on the main thread, stores the
 * typed list and then runs the waiting callbacks; `Release` and `Unload` undo this once the last
 * hold is gone. The bundle map and the typed lists have no lock and belong to the main thread,
 * while the table of picture paths is shared between threads behind a mutex.
 */
#include "app/asset_bundle_wrangler.h"

#include "base/json.h"
#include "base/log.h"
#include "base/record.h"
#include "model/static_data.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QResource>
#include <QtCore/QThreadPool>

namespace zelk {

namespace {

AssetBundleWrangler* TheWrangler = nullptr;

// Guards `Pictures()`: take it before calling that function, because the returned reference is
// used while the table may change on another thread.
QMutex PicturesLock;
// How many loaded bundles list each picture path.
QHash<QString, int>& Pictures() {
    static QHash<QString, int> pictures;
    return pictures;
}

QString Text(JsonNode node) {
    auto text = node.AsString();
    return text ? QString::fromStdString(*text) : QString();
}

// Keeps positions: an entry that yields no text becomes an empty string instead of being skipped,
// since callers look pictures up by index.
std::vector<QString> Texts(JsonNode node) {
    std::vector<QString> list;
    for (std::size_t i = 0; i < node.Size(); ++i)
        list.push_back(Text(node[i]));
    return list;
}

// The list's root when it is of `kind`.
std::optional<JsonNode> Root(const JsonDocument& document, std::string_view kind) {
    // A missing "Kind" compares unequal as well, so an untyped list is refused like one of another
    // kind.
    if (!document.IsValid() || !document.Root().IsObject() ||
        document.Root()["Kind"].AsString() != std::optional<std::string>(std::string(kind)))
        return std::nullopt;
    return document.Root();
}

// Works without knowing the list's kind, so the worker thread can call it before the typed list is
// read. The keys below have to cover each field the `ReadAssetList` overloads read: a picture
// under a key not named here would never enter the table, and `BundlePictures::Find` would refuse
// it.
QStringList PicturesOf(std::string_view json) {
    // Every string of the list that names a picture of a resource.
    QStringList pictures;
    std::function<void(JsonNode)> walk = [&](JsonNode node) {
        if (node.IsString()) {
            QString path = Text(node);
            // Needs the full resource form, such as ":/book-decks/amberfall/card-3.png"; an empty
            // string or a path without the colon is passed over.
            if (path.startsWith(":/") && path.endsWith(".png"))
                pictures << path;
        } else if (node.IsArray()) {
            for (std::size_t i = 0; i < node.Size(); ++i)
                walk(node[i]);
        } else if (node.IsObject()) {
            for (const char* key : {"TalentFront", "TalentBack", "StuntFront", "StuntBack", "CardArt", "Back",
                                    "Showdown", "Showdowns", "CardBacks"})
                walk(node[std::string_view(key)]);
        }
    };
    JsonDocument document(json);
    if (document.IsValid())
        walk(document.Root());
    return pictures;
}

// An id without a deck counts as 0 cards, which gives a plain list with no card art.
std::size_t DeckCards(CharacterId id) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    return deck ? deck->Cards.size() : 0;
}

} // namespace

// On failure `list` is left as it was. A field missing from the right kind of list is no failure:
// it ends up as an empty path.
bool ReadAssetList(std::string_view json, CharacterDeckAssets& list) {
    JsonDocument document(json);
    auto root = Root(document, "CharacterDeckAssets");
    if (!root)
        return false;
    // Filled by position, so the order must follow the struct's fields; two swapped paths would
    // still compile and show the wrong pictures. The closing false is `Plain`, as this list really
    // was read.
    list = CharacterDeckAssets{Text((*root)["TalentFront"]), Text((*root)["TalentBack"]),
                               Text((*root)["StuntFront"]),  Text((*root)["StuntBack"]),
                               Texts((*root)["CardArt"]),    false};
    return true;
}

// "Showdown" and "Showdowns" are read separately, and nothing here derives one from the other, so
// the list has to carry both.
bool ReadAssetList(std::string_view json, BookDeckAssets& list) {
    JsonDocument document(json);
    auto root = Root(document, "BookDeckAssets");
    if (!root)
        return false;
    list = BookDeckAssets{Text((*root)["Back"]), Text((*root)["Showdown"]), Texts((*root)["Showdowns"]),
                          Texts((*root)["CardArt"]), false};
    return true;
}

bool ReadAssetList(std::string_view json, BookBackAssets& list) {
    JsonDocument document(json);
    auto root = Root(document, "BookBackAssets");
    if (!root)
        return false;
    list = BookBackAssets{Texts((*root)["CardBacks"]), false};
    return true;
}

bool ReadAssetList(std::string_view json, CharacterBackAssets& list) {
    JsonDocument document(json);
    auto root = Root(document, "CharacterBackAssets");
    if (!root)
        return false;
    list = CharacterBackAssets{Texts((*root)["CardBacks"]), false};
    return true;
}

bool ReadAssetList(std::string_view json, StuntAssets& list) {
    JsonDocument document(json);
    auto root = Root(document, "StuntAssets");
    if (!root)
        return false;
    list = StuntAssets{Texts((*root)["CardArt"]), false};
    return true;
}

AssetBundleWrangler::AssetBundleWrangler(QString root, QObject* parent)
    : QObject(parent), _root(std::move(root)) {
    TheWrangler = this;
}

AssetBundleWrangler::~AssetBundleWrangler() {
    // A bundle still loading is passed over here: its worker's queued reply finds the wrangler
    // gone and unregisters the file itself.
    for (auto& [name, bundle] : _bundles)
        if (bundle.Arrived && !bundle.File.isEmpty())
            QResource::unregisterResource(bundle.File);
    // A wrangler created later has taken over as the instance, and the end of an older one must
    // not clear it.
    if (TheWrangler == this)
        TheWrangler = nullptr;
}

AssetBundleWrangler* AssetBundleWrangler::Instance() {
    return TheWrangler;
}

// Wraps a caller's callback into one without arguments, so that requests for different list types
// can wait in the same queue. `list` is a lookup and not a value because the typed list does not
// exist yet when the request is made.
template <class T>
std::function<void()> AssetBundleWrangler::Guarded(QObject* context, std::function<void(const T&)> done,
                                                   std::function<const T*()> list) {
    QPointer<QObject> guard(context);
    // A null `guard` alone could mean either "no context given" or "context destroyed"; this flag
    // tells them apart, so a callback without a context still runs.
    bool guarded = context != nullptr;
    return [guard, guarded, done = std::move(done), list = std::move(list)] {
        if (guarded && !guard)
            return;
        // The list can be gone again if an earlier callback in the same round let go of the last
        // hold; then `done` is not called.
        if (const T* assets = list(); assets && done)
            done(*assets);
    };
}

// Two requests for one bundle give `Holds` of 2 but a single worker. The `store` of the first
// request is the one that is used; that of a later request is dropped.
void AssetBundleWrangler::Acquire(const QString& name, const QString& file,
                                  std::function<void(const std::string*)> store,
                                  std::function<void()> answer) {
    auto found = _bundles.find(name);
    if (found != _bundles.end()) {
        // This also revives a bundle whose holds fell to 0 during its load: the count is back at 1
        // when it arrives, so `Arrive` keeps it.
        ++found->second.Holds;
        // Here the callback runs before `Acquire` returns, so callers must be ready for an answer
        // inside their own Load call.
        if (found->second.Arrived)
            answer();
        else
            found->second.Waiting.push_back(std::move(answer)); // joins the load in flight
        return;
    }
    Bundle& bundle = _bundles[name];
    bundle.Holds = 1;
    bundle.Waiting.push_back(std::move(answer));
    QPointer<AssetBundleWrangler> self(this);
    // For "/book-backs" this is ":/book-backs/AssetList.json", so a bundle must keep its contents
    // under a folder of its own name.
    QString listPath = ":" + name + "/AssetList.json";
    // The worker captures copies and a `QPointer`, not `this`, and touches no member; its results
    // travel back in `arrival`.
    QThreadPool::globalInstance()->start([self, name, file, listPath, store = std::move(store)] {
        Arrival arrival;
        arrival.Registered = QResource::registerResource(file);
        // The list's path exists only once the file is registered, so reading has to come second.
        if (arrival.Registered) {
            QFile list(listPath);
            if (list.open(QIODevice::ReadOnly)) {
                QByteArray bytes = list.readAll();
                arrival.List.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
                arrival.Pictures = PicturesOf(arrival.List);
                // One bundle may name a picture twice, for instance under "Showdown" and
                // "Showdowns"; without this the table would count paths instead of bundles.
                arrival.Pictures.removeDuplicates();
            }
        }
        // Answered through the application object: the wrangler may be gone by then, and only the
        // main thread can tell.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, name, file, arrival = std::move(arrival), store]() mutable {
                // With the wrangler gone nobody else knows of this registration, so it is undone
                // here.
                if (self)
                    self->Arrive(name, file, std::move(arrival), store);
                else if (arrival.Registered)
                    QResource::unregisterResource(file);
            },
            Qt::QueuedConnection);
    });
}

// Second half of `Acquire`, on the main thread. A failed load goes the same way as a good one,
// with an empty `File` and no pictures, so that those waiting still get an answer.
void AssetBundleWrangler::Arrive(const QString& name, const QString& file, Arrival arrival,
                                 const std::function<void(const std::string*)>& store) {
    auto found = _bundles.find(name);
    if (found == _bundles.end())
        return;
    Bundle& bundle = found->second;
    if (!arrival.Registered)
        Log::Error("Failed to load AssetBundle at {0}!", file.toStdString());
    else if (arrival.List.empty())
        Log::Error("The AssetBundle at {0} has no asset list", file.toStdString());
    // Set before any callback runs, so a callback that asks for the same bundle again is answered
    // at once and does not queue up behind itself.
    bundle.Arrived = true;
    if (arrival.Registered)
        bundle.File = file;
    bundle.Pictures = arrival.Pictures;
    // Comes before the callbacks, so that they can already call `Picture` with the paths they are
    // given. The early unload below takes these entries out again.
    BundlePictures::Insert(arrival.Pictures);
    // No typed list has been stored at this point, hence the empty `forget`.
    if (bundle.Holds <= 0) {
        // Every holder let go while it loaded.
        Unload(name, [] {});
        return;
    }
    // A list that is not of the bundle's kind counts as missing: plain pictures.
    store(arrival.List.empty() ? nullptr : &arrival.List);
    // Moved out first because a callback may load or release this very bundle, which would change
    // the queue during the loop or erase `bundle` altogether. Do not use `bundle` after this
    // point.
    std::vector<std::function<void()>> waiting = std::move(bundle.Waiting);
    bundle.Waiting.clear();
    for (auto& answer : waiting)
        answer();
}

void AssetBundleWrangler::Release(const QString& name, const char* logLine,
                                  const std::function<void()>& forget) {
    auto found = _bundles.find(name);
    if (found == _bundles.end() || found->second.Holds <= 0)
        return; // a release without a hold
    if (--found->second.Holds > 0)
        return;
    // Passed as an argument so that braces in the line are not taken for placeholders.
    Log::Info("{0}", logLine);
    // The entry stays in the map with 0 holds, as the worker cannot be called back. `Arrive` finds
    // it and unloads it, unless a new request has taken hold of it meanwhile.
    if (!found->second.Arrived) {
        found->second.Waiting.clear(); // nobody holds it any more; it goes when it arrives
        return;
    }
    Unload(name, forget);
}

// Takes things down in the reverse of the order they were set up: the typed list, the picture
// paths, then the file. The paths go before the file so that another thread's `Find` stops
// offering them first.
void AssetBundleWrangler::Unload(const QString& name, const std::function<void()>& forget) {
    auto found = _bundles.find(name);
    if (found == _bundles.end())
        return;
    forget();
    BundlePictures::Remove(found->second.Pictures);
    if (!found->second.File.isEmpty())
        QResource::unregisterResource(found->second.File);
    _bundles.erase(found);
}

// ---- the decks ----

void AssetBundleWrangler::LoadCharacterDeck(CharacterId id,
                                            std::function<void(const CharacterDeckAssets&)> done,
                                            QObject* context) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    QString bundleName = deck ? QString::fromStdString(deck->AssetBundle) : QString();
    // The same string serves as map key, resource folder and, with the root before it and ".rcc"
    // after it, file name: "azurak" gives "/character-decks/azurak".
    QString name = CharacterPath + bundleName;
    auto answer =
        Guarded<CharacterDeckAssets>(context, std::move(done), [this, id]() -> const CharacterDeckAssets* {
            auto found = CharacterAssets.find(id);
            return found == CharacterAssets.end() ? nullptr : &found->second;
        });
    // Must be asked before `Acquire` creates the entry; joined or repeated requests are not
    // logged.
    if (!_bundles.contains(name))
        Log::Info("Loading Character Deck: {0}", EnumName(id));
    Acquire(
        name, _root + name + ".rcc",
        [this, id](const std::string* list) {
            CharacterDeckAssets assets;
            if (!list || !ReadAssetList(*list, assets)) {
                assets = CharacterDeckAssets{};
                // Sized like the deck, so that a view can index by card whether or not the art
                // loaded: a deck of 30 cards gets 30 empty paths.
                assets.CardArt.resize(DeckCards(id));
                assets.Plain = true;
            }
            CharacterAssets[id] = std::move(assets);
        },
        std::move(answer));
}

void AssetBundleWrangler::LoadBookDeck(BookId id, std::function<void(const BookDeckAssets&)> done,
                                       QObject* context) {
    // The lambda below keeps this pointer until the bundle arrives, so the static data must stay
    // in place while a load runs.
    const BookDeck* book = StaticData::Get().FindBook(id);
    QString name = BookPath + (book ? QString::fromStdString(book->AssetBundle) : QString());
    auto answer = Guarded<BookDeckAssets>(context, std::move(done), [this, id]() -> const BookDeckAssets* {
        auto found = BookAssets.find(id);
        return found == BookAssets.end() ? nullptr : &found->second;
    });
    if (!_bundles.contains(name))
        Log::Info("Loading Book Deck: {0}", EnumName(id));
    Acquire(
        name, _root + name + ".rcc",
        [this, id, book](const std::string* list) {
            BookDeckAssets assets;
            if (!list || !ReadAssetList(*list, assets)) {
                assets = BookDeckAssets{};
                assets.CardArt.resize(book ? book->Cards.size() : 0);
                // Both vectors get the book's own sizes, because showdowns are looked up by index
                // just as cards are.
                assets.Showdowns.resize(book ? book->Showdowns.size() : 0);
                assets.Plain = true;
            }
            BookAssets[id] = std::move(assets);
        },
        std::move(answer));
}

// Has to build the same name as `LoadCharacterDeck`; with any other name `Release` finds no hold
// and the bundle stays loaded.
void AssetBundleWrangler::UnloadCharacterDeck(CharacterId id) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    QString name = CharacterPath + (deck ? QString::fromStdString(deck->AssetBundle) : QString());
    std::string line = "Unloading Character Deck: " + EnumName(id);
    Release(name, line.c_str(), [this, id] { CharacterAssets.erase(id); });
}

void AssetBundleWrangler::UnloadBookDeck(BookId id) {
    const BookDeck* book = StaticData::Get().FindBook(id);
    QString name = BookPath + (book ? QString::fromStdString(book->AssetBundle) : QString());
    std::string line = "Unloading Book Deck: " + EnumName(id);
    Release(name, line.c_str(), [this, id] { BookAssets.erase(id); });
}

// ---- the shared bundles ----

void AssetBundleWrangler::LoadBookBacks(std::function<void(const zelk::BookBackAssets&)> done,
                                        QObject* context) {
    if (!_bundles.contains(BookBacksName))
        Log::Info("Loading Book Backs");
    Acquire(
        BookBacksName, _root + BookBacksName + ".rcc",
        [this](const std::string* list) {
            // The namespace is spelled out because inside the class the bare name means the
            // accessor function, not the struct.
            zelk::BookBackAssets assets;
            // The fallback has one empty path for each enum value, so indexing by id works without
            // art too.
            if (!list || !ReadAssetList(*list, assets))
                assets = zelk::BookBackAssets{std::vector<QString>(CountOf<BookId>()), true};
            _bookBacks = std::move(assets);
        },
        Guarded<zelk::BookBackAssets>(context, std::move(done),
                                      [this] { return _bookBacks ? &*_bookBacks : nullptr; }));
}

void AssetBundleWrangler::LoadCharacterBacks(std::function<void(const zelk::CharacterBackAssets&)> done,
                                             QObject* context) {
    if (!_bundles.contains(CharacterBacksName))
        Log::Info("Loading Character Backs");
    Acquire(
        CharacterBacksName, _root + CharacterBacksName + ".rcc",
        [this](const std::string* list) {
            zelk::CharacterBackAssets assets;
            if (!list || !ReadAssetList(*list, assets))
                assets = zelk::CharacterBackAssets{std::vector<QString>(CountOf<CharacterId>()), true};
            _characterBacks = std::move(assets);
        },
        Guarded<zelk::CharacterBackAssets>(context, std::move(done),
                                           [this] { return _characterBacks ? &*_characterBacks : nullptr; }));
}

void AssetBundleWrangler::LoadStunts(std::function<void(const zelk::StuntAssets&)> done, QObject* context) {
    if (!_bundles.contains(StuntsName))
        Log::Info("Loading Stunts");
    Acquire(
        StuntsName, _root + StuntsName + ".rcc",
        [this](const std::string* list) {
            zelk::StuntAssets assets;
            if (!list || !ReadAssetList(*list, assets))
                assets = zelk::StuntAssets{std::vector<QString>(CountOf<CharacterId>()), true};
            _stunts = std::move(assets);
        },
        Guarded<zelk::StuntAssets>(context, std::move(done),
                                   [this] { return _stunts ? &*_stunts : nullptr; }));
}

void AssetBundleWrangler::UnloadBookBacks() {
    Release(BookBacksName, "Unloading Book Backs", [this] { _bookBacks.reset(); });
}
void AssetBundleWrangler::UnloadCharacterBacks() {
    Release(CharacterBacksName, "Unloading Character Backs", [this] { _characterBacks.reset(); });
}
void AssetBundleWrangler::UnloadStunts() {
    Release(StuntsName, "Unloading Stunts", [this] { _stunts.reset(); });
}

// ---- batches ----

void AssetBundleWrangler::BatchLoad(const std::vector<CharacterId>& characters,
                                    const std::vector<BookId>& books, bool stunts, std::function<void()> done,
                                    QObject* context) {
    // Counted before the first load starts. Bundles already loaded answer inside the loops, and a
    // total built up along the way could be reached too early.
    std::size_t total = characters.size() + books.size() + (stunts ? 1 : 0);
    QPointer<QObject> guard(context);
    bool guarded = context != nullptr;
    // Only this last step looks at the context. The single loads are given none, so the count goes
    // on even when the context has been destroyed.
    auto finish = [guard, guarded, done = std::move(done)] {
        if ((!guarded || guard) && done)
            done();
    };
    if (total == 0) {
        finish();
        return;
    }
    // Shared by the separate callbacks, which may run long after this function has returned. Two
    // decks, one book and the stunts make a total of 4, and the fourth answer calls `finish`.
    auto arrived = std::make_shared<std::size_t>(0);
    auto one = [arrived, total, finish] {
        if (++*arrived == total)
            finish();
    };
    for (CharacterId id : characters)
        LoadCharacterDeck(id, [one](const CharacterDeckAssets&) { one(); });
    for (BookId id : books)
        LoadBookDeck(id, [one](const BookDeckAssets&) { one(); });
    if (stunts)
        LoadStunts([one](const zelk::StuntAssets&) { one(); });
}

// Expects the lists given to `BatchLoad`: an id listed twice there took two holds and needs two
// releases.
void AssetBundleWrangler::BatchUnload(const std::vector<CharacterId>& characters,
                                      const std::vector<BookId>& books, bool stunts) {
    for (CharacterId id : characters)
        UnloadCharacterDeck(id);
    for (BookId id : books)
        UnloadBookDeck(id);
    if (stunts)
        UnloadStunts();
}

QImage AssetBundleWrangler::Picture(const QString& path) const {
    return BundlePictures::Find(path);
}

void BundlePictures::Insert(const QStringList& paths) {
    QMutexLocker lock(&PicturesLock);
    for (const QString& path : paths)
        ++Pictures()[path];
}

void BundlePictures::Remove(const QStringList& paths) {
    QMutexLocker lock(&PicturesLock);
    // A path that two bundles list goes from 2 to 1 and stays; the second removal erases it.
    // Unknown paths are ignored.
    for (const QString& path : paths)
        if (auto found = Pictures().find(path); found != Pictures().end() && --found.value() <= 0)
            Pictures().erase(found);
}

QImage BundlePictures::Find(const QString& path) {
    {
        // The lock covers the lookup alone. Decoding is slow, and holding it meanwhile would stall
        // the main thread in `Insert` or `Remove`.
        QMutexLocker lock(&PicturesLock);
        if (!Pictures().contains(path))
            return {};
    }
    return QImage(path);
}

int AssetBundleWrangler::Holds(const QString& name) const {
    auto found = _bundles.find(name);
    return found == _bundles.end() ? 0 : found->second.Holds;
}

// Stays true for a bundle whose holds were all dropped during the load, until it arrives.
bool AssetBundleWrangler::Loading(const QString& name) const {
    auto found = _bundles.find(name);
    return found != _bundles.end() && !found->second.Arrived;
}

QImage BundleImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // Puts back the prefix that the URL leaves out: "book-decks/amberfall/card-3.png" becomes
    // ":/book-decks/amberfall/card-3.png".
    QImage image = BundlePictures::Find(":/" + id);
    if (image.isNull()) {
        image = QImage(requestedSize.isValid() ? requestedSize : QSize(1, 1),
                       QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    // Reports the size before scaling, which is what Qt Quick expects here.
    if (size)
        *size = image.size();
    // Fits the picture inside the requested box: one of 200x400 asked for at 100x100 comes out as
    // 50x100.
    if (requestedSize.isValid() && requestedSize != image.size())
        return image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace zelk
