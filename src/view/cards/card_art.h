// Where card views get their pictures: the loaded art of character decks, books, stunts and backs.
//
// `BundleCardArt` serves the game's card views from what the app's bundle loader has loaded (the play
// screen holds the bundles of its game); `ResourceCardArt` is the plain one that registers built
// bundles (binary Qt resources) from a folder and reads their AssetList.json, for tools and tests.
// Pictures are Qt resource URLs; an empty URL means the picture is missing.
#pragma once

#include "model/enums.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <map>
#include <vector>

class QJsonObject;

namespace zelk {

struct CharacterDeckArt {
    QUrl TalentFront, TalentBack, StuntFront, StuntBack;
    std::vector<QUrl> CardArt; // by card index
};

struct BookDeckArt {
    QUrl Back, Showdown;
    std::vector<QUrl> CardArt; // by card index
};

class CardArtSource {
public:
    virtual ~CardArtSource() = default;
    // Null when the deck's art is not loaded.
    virtual const CharacterDeckArt* CharacterAssets(CharacterId id) const = 0;
    virtual const BookDeckArt* BookAssets(BookId id) const = 0;
    // Empty when not loaded or missing.
    virtual QUrl StuntArt(CharacterId id) const = 0;
    virtual QUrl BookBack(BookId id) const = 0;
    virtual QUrl CharacterBack(CharacterId id) const = 0;

    // The source the card factory uses; null until one is installed.
    static CardArtSource* Instance() { return _instance; }
    static void Install(CardArtSource* source) { _instance = source; }

    // A picture out of range of a list: empty.
    static QUrl At(const std::vector<QUrl>& pictures, int index);
    // The URL of a picture's resource path (":/book-decks/..." becomes "qrc:/book-decks/...").
    static QUrl ResourceUrl(const QString& path);

private:
    static inline CardArtSource* _instance = nullptr;
};

class ResourceCardArt : public CardArtSource {
public:
    // `folder` is an AssetBundles folder (character-decks/, book-decks/, book-backs.rcc, ...).
    explicit ResourceCardArt(QString folder);
    ~ResourceCardArt() override;
    ResourceCardArt(const ResourceCardArt&) = delete;
    ResourceCardArt& operator=(const ResourceCardArt&) = delete;

    // Registers a deck's or the shared bundles; false (and a log line) when a bundle is missing.
    bool LoadCharacterDeck(CharacterId id);
    bool LoadBookDeck(BookId id);
    bool LoadShared();
    // Every enabled deck and book, and the shared bundles.
    bool LoadAll();

    const CharacterDeckArt* CharacterAssets(CharacterId id) const override;
    const BookDeckArt* BookAssets(BookId id) const override;
    QUrl StuntArt(CharacterId id) const override;
    QUrl BookBack(BookId id) const override;
    QUrl CharacterBack(CharacterId id) const override;

private:
    bool Register(const QString& relative, const QString& root, QJsonObject* list);

    QString _folder;
    std::vector<QString> _registered;
    std::map<int, CharacterDeckArt> _characters;
    std::map<int, BookDeckArt> _books;
    std::vector<QUrl> _stunts, _bookBacks, _characterBacks;
};

// The game's art: the asset lists of the bundles the app's loader holds, as they stand at each
// call (a bundle let go reads as not loaded).
class BundleCardArt : public CardArtSource {
public:
    const CharacterDeckArt* CharacterAssets(CharacterId id) const override;
    const BookDeckArt* BookAssets(BookId id) const override;
    QUrl StuntArt(CharacterId id) const override;
    QUrl BookBack(BookId id) const override;
    QUrl CharacterBack(CharacterId id) const override;

private:
    // The last lists handed out, kept so that the pointers stay good until the next call.
    mutable std::map<int, CharacterDeckArt> _characters;
    mutable std::map<int, BookDeckArt> _books;
};

} // namespace zelk
