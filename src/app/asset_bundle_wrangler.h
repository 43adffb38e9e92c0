// The card art: one bundle a character deck, one a book, and the shared bundles of book backs,
// character backs and stunt fronts, each a binary Qt resource file (".rcc") under the assets
// folder's "AssetBundles".
//
// A screen takes a hold on a bundle and gets its asset list (the resource paths of its pictures)
// once it has arrived; the last hold let go unloads the bundle and its pictures. Reading the file and
// registering it happen on a worker thread; answers come on the main thread. A picture is decoded
// only when it is asked for: views show it from its resource URL, decoded on Qt Quick's image
// loader thread (a deck's pictures decoded ahead would cost some 20 MB a deck, mostly never shown).
// `Picture` and, to QML, the image provider `BundleImageProvider`
// ("image://bundle/book-decks/amberfall/card-3.png") decode on the calling thread.
//
// Choices:
// - A second request for a bundle still loading joins that load; its callback runs when it arrives.
// - A bundle that cannot be loaded (no file, no asset list) still answers, with a list of the
//   right size whose pictures are all empty ("plain": views draw a plain face), so a batch
//   completes and a game can start. It is held and released like any other.
// - An empty batch answers at once. A release without a hold is ignored.
// - A callback given a context object is dropped when that object has gone.
// - A bundle's file is mapped into memory by Qt's resource system, not read into a copy: pages of
//   pictures nobody shows stay on disk, and the mapping goes only once the bundle is unregistered
//   and no picture opened on another thread still reads from it.
#pragma once

#include "model/enums.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtQuick/QQuickImageProvider>

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace zelk {

struct CharacterDeckAssets {
    QString TalentFront, TalentBack, StuntFront, StuntBack;
    std::vector<QString> CardArt; // by card index in the deck
    bool Plain = false;           // the bundle could not be loaded: every picture is empty
};

struct BookDeckAssets {
    QString Back, Showdown;
    std::vector<QString> Showdowns; // by showdown index; Showdown is the first
    std::vector<QString> CardArt;   // by target card index in the book
    bool Plain = false;
};

struct BookBackAssets {
    std::vector<QString> CardBacks; // by BookId; empty where an id has no book
    bool Plain = false;
};

struct CharacterBackAssets {
    std::vector<QString> CardBacks; // by CharacterId
    bool Plain = false;
};

struct StuntAssets {
    std::vector<QString> CardArt; // by CharacterId: each character's stunt front
    bool Plain = false;
};

// The asset lists of "AssetList.json"; false when the text is not a list of that kind.
bool ReadAssetList(std::string_view json, CharacterDeckAssets& list);
bool ReadAssetList(std::string_view json, BookDeckAssets& list);
bool ReadAssetList(std::string_view json, BookBackAssets& list);
bool ReadAssetList(std::string_view json, CharacterBackAssets& list);
bool ReadAssetList(std::string_view json, StuntAssets& list);

class AssetBundleWrangler : public QObject {
    Q_OBJECT

public:
    static constexpr const char* CharacterPath = "/character-decks/";
    static constexpr const char* BookPath = "/book-decks/";
    static constexpr const char* BookBacksName = "/book-backs";
    static constexpr const char* CharacterBacksName = "/character-backs";
    static constexpr const char* StuntsName = "/stunts";

    // Bundles are read from `root` (the assets folder's "AssetBundles"). Becomes the instance.
    explicit AssetBundleWrangler(QString root, QObject* parent = nullptr);
    ~AssetBundleWrangler() override;
    static AssetBundleWrangler* Instance();

    void LoadCharacterDeck(CharacterId id, std::function<void(const CharacterDeckAssets&)> done,
                           QObject* context = nullptr);
    void LoadBookDeck(BookId id, std::function<void(const BookDeckAssets&)> done, QObject* context = nullptr);
    void LoadBookBacks(std::function<void(const BookBackAssets&)> done, QObject* context = nullptr);
    void LoadCharacterBacks(std::function<void(const CharacterBackAssets&)> done, QObject* context = nullptr);
    void LoadStunts(std::function<void(const StuntAssets&)> done, QObject* context = nullptr);
    void UnloadCharacterDeck(CharacterId id);
    void UnloadBookDeck(BookId id);
    void UnloadBookBacks();
    void UnloadCharacterBacks();
    void UnloadStunts();

    // Holds every listed deck (and the stunts); `done` once all have arrived, at once when the
    // batch is empty or everything was loaded already. Virtual so that a test can hold a screen's
    // art back and let it arrive when it chooses.
    virtual void BatchLoad(const std::vector<CharacterId>& characters, const std::vector<BookId>& books,
                           bool stunts, std::function<void()> done, QObject* context = nullptr);
    void BatchUnload(const std::vector<CharacterId>& characters, const std::vector<BookId>& books,
                     bool stunts);

    // What has arrived.
    std::map<CharacterId, CharacterDeckAssets> CharacterAssets;
    std::map<BookId, BookDeckAssets> BookAssets;
    const std::optional<zelk::BookBackAssets>& BookBackAssets() const { return _bookBacks; }
    const std::optional<zelk::CharacterBackAssets>& CharacterBackAssets() const { return _characterBacks; }
    const std::optional<zelk::StuntAssets>& StuntAssets() const { return _stunts; }

    // A picture of a loaded bundle by its resource path, decoded now; a null image when there is none.
    QImage Picture(const QString& path) const;
    // Holds on a bundle ("/book-backs", "/character-decks/azurak"); 0 when not held.
    int Holds(const QString& name) const;
    bool Loading(const QString& name) const;
    QString Root() const { return _root; }

private:
    struct Bundle {
        int Holds = 0;
        bool Arrived = false;
        QString File; // registered as a resource while the bundle is loaded (empty: it could not be)
        QStringList Pictures;
        std::vector<std::function<void()>> Waiting;
    };
    struct Arrival {
        bool Registered = false;
        std::string List;
        QStringList Pictures;
    };

    // Takes a hold on `name`; `store` turns the arrived list text (none: failed) into the typed
    // list; `answer` hands the stored list to the caller.
    void Acquire(const QString& name, const QString& file, std::function<void(const std::string*)> store,
                 std::function<void()> answer);
    void Arrive(const QString& name, const QString& file, Arrival arrival,
                const std::function<void(const std::string*)>& store);
    // Drops a hold; `forget` removes the typed list when the bundle goes.
    void Release(const QString& name, const char* logLine, const std::function<void()>& forget);
    void Unload(const QString& name, const std::function<void()>& forget);
    template <class T>
    static std::function<void()> Guarded(QObject* context, std::function<void(const T&)> done,
                                         std::function<const T*()> list);

    QString _root;
    std::map<QString, Bundle> _bundles;
    std::optional<zelk::BookBackAssets> _bookBacks;
    std::optional<zelk::CharacterBackAssets> _characterBacks;
    std::optional<zelk::StuntAssets> _stunts;
};

// The pictures of loaded bundles, by resource path; shared by the wrangler (main thread) and Qt
// Quick's image loader thread. A path that two loaded bundles list stays until both have gone.
class BundlePictures {
public:
    static void Insert(const QStringList& paths);
    static void Remove(const QStringList& paths);
    // The picture decoded now, or a null image when no loaded bundle has it.
    static QImage Find(const QString& path);
};

// Serves the wrangler's decoded pictures to QML: "image://bundle/<path without the colon>". A
// picture no loaded bundle has (a plain card) is transparent.
class BundleImageProvider : public QQuickImageProvider {
public:
    BundleImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace zelk
