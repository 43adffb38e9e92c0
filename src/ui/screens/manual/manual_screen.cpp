/*
 * Builds the manual's section texts, tracks which section is on show and lays out its cards. The
 * picture list is read once at completion; after that OnSectionToggle alone moves _current,
 * calling ShowCards or ClearCards. ShowCards works out the decks and asks for them, and PlaceCards
 * makes the cards when they arrive, possibly after the player has moved on, which is why _request
 * numbers each clearing. The held deck lists record what has to be unloaded again later.
 */
#include "manual_screen.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlEngine>

#include "app/app_manager.h"
#include "app/asset_bundle_wrangler.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "menu_text.h"
#include "platform/rich_text.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_view.h"
#include "view/cards/card_view_factory.h"

#include <algorithm>

namespace zelk {

namespace {
constexpr const char* PicturesFile = ":/manual/pictures.json";
} // namespace

// The position in this list is the section id that indexes _active and _pictures, so the order
// must match the ManualSection enum: "GameStart" is at index 2, as GameStart is 2 there.
const QStringList& ManualScreen::SectionNames() {
    static const QStringList names{"Overview",     "GameRules",   "GameStart",     "CardNotation",
                                   "TurnSequence", "CardActions", "RemovingCards", "ExampleOfPlay",
                                   "Showdown",     "Scoring",     "DuoPlayer",     "SinglePlayer",
                                   "GameType",     "Setup"};
    return names;
}

std::vector<std::vector<ManualScreen::Picture>> ManualScreen::ReadPictures(const QByteArray& json) {
    // One list per section exists from the start, so even after a failed read the result can be
    // indexed with any section id.
    std::vector<std::vector<Picture>> pictures(NumSections);
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isArray()) {
        Log::Error("The manual's picture list cannot be read: {0}", error.errorString().toStdString());
        return pictures;
    }
    for (const auto& entry : document.array()) {
        QJsonObject section = entry.toObject();
        qsizetype index = SectionNames().indexOf(section.value("Section").toString());
        if (index < 0) {
            Log::Warning("The manual's picture list names no section {0}",
                         section.value("Section").toString().toStdString());
            continue;
        }
        for (const auto& value : section.value("Cards").toArray()) {
            QJsonObject card = value.toObject();
            Picture picture;
            picture.Book = card.value("Deck").toString() == QLatin1String("book");
            // The key that holds the deck number depends on the kind: Deck "book" with Book 2 and
            // Card 5 gives Book true, Deck 2, Card 5. A missing or non-integer number becomes -1,
            // and the entry is dropped below.
            picture.Deck = card.value(picture.Book ? "Book" : "Character").toInt(-1);
            picture.Card = card.value("Card").toInt(-1);
            picture.CaptionKey = card.value("CaptionKey").toString();
            if (picture.Deck < 0 || picture.Card < 0)
                continue;
            pictures[static_cast<std::size_t>(index)].push_back(picture);
        }
    }
    return pictures;
}

ManualScreen::ManualScreen(QObject* parent) : QObject(parent), _active(NumSections, true) {}

ManualScreen::~ManualScreen() {
    ClearCards();
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
}

// The pictures must be in place before SelectSection, since ShowCards indexes them. If the
// resource cannot be opened, each section gets an empty list and shows its text alone.
void ManualScreen::componentComplete() {
    QFile file(PicturesFile);
    if (file.open(QIODevice::ReadOnly))
        _pictures = ReadPictures(file.readAll());
    else
        _pictures.assign(NumSections, {});
    if (AppManager* app = AppManager::Instance())
        _backToken = app->AddBackButtonHandler([this] { BackButton(); });
    SelectSection(Overview);
}

QVariantList ManualScreen::Sections() const {
    QVariantList list;
    RichTextStyle style;
    style.PixelSize = 30;
    for (int i = 0; i < NumSections; ++i) {
        std::string prefix = "Manual-" + SectionNames()[i].toStdString();
        QVariantMap section;
        section["id"] = i;
        section["tab"] = MenuLookup::Ui(prefix + "-Tab");
        section["title"] = MenuLookup::Ui(prefix + "-Title");
        section["body"] = ToRichText(MenuLookup::Ui(prefix + "-Body"), style);
        section["active"] = static_cast<bool>(_active[static_cast<std::size_t>(i)]);
        list << section;
    }
    return list;
}

void ManualScreen::SetActive(int sectionIndex, bool active) {
    if (sectionIndex < 0 || sectionIndex >= NumSections)
        return;
    _active[static_cast<std::size_t>(sectionIndex)] = active;
    if (!active && _current == sectionIndex)
        OnSectionToggle(sectionIndex, false);
    emit Changed();
}

void ManualScreen::OnSectionToggle(int sectionIndex, bool on) {
    if (sectionIndex < 0 || sectionIndex >= NumSections)
        return;
    // The order in which two tabs report does not matter: with 0 on show, on for 3 and then off
    // for 0 ends at 3, because 0 no longer matches _current.
    bool show = on && _active[static_cast<std::size_t>(sectionIndex)];
    if (show && _current != sectionIndex) {
        _current = sectionIndex;
        ShowCards(sectionIndex);
    } else if (!show && _current == sectionIndex) {
        _current = -1;
        ClearCards();
    }
    emit Changed();
}

// The old section is toggled off first, which empties the held lists, so ShowCards has no old
// decks to carry over on this path. A press on the section already on show returns early and keeps
// its cards.
void ManualScreen::SelectSection(int sectionIndex) {
    if (sectionIndex < 0 || sectionIndex >= NumSections || sectionIndex == _current)
        return;
    if (_current >= 0)
        OnSectionToggle(_current, false);
    OnSectionToggle(sectionIndex, true);
}

void ManualScreen::ClearCards() {
    ++_request; // art still on its way for the old section is not wanted
    // Cards go back to the factory before the cells they sit in are deleted. QPointer reads as
    // null for an item destroyed elsewhere, so such an item is passed over.
    for (const QPointer<CardView>& card : _cards)
        if (card)
            CardViewFactory::FreeDetailCard(card);
    _cards.clear();
    for (const QPointer<QQuickItem>& cell : _cells)
        delete cell.data();
    _cells.clear();
    _captions.clear();
    if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance())
        wrangler->BatchUnload(_heldCharacters, _heldBooks, false);
    _heldCharacters.clear();
    _heldBooks.clear();
}

void ManualScreen::ShowCards(int section) {
    // The decks the new section shares with the old one stay loaded: the new hold comes first.
    std::vector<CharacterId> oldCharacters = std::move(_heldCharacters);
    std::vector<BookId> oldBooks = std::move(_heldBooks);
    _heldCharacters.clear();
    _heldBooks.clear();
    // With both held lists now empty, this clears cards and captions without unloading the old
    // decks, whose release waits for the end.
    ClearCards();
    auto release = [&oldCharacters, &oldBooks] {
        if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance())
            wrangler->BatchUnload(oldCharacters, oldBooks, false);
    };
    const std::vector<Picture>& pictures = _pictures[static_cast<std::size_t>(section)];
    if (pictures.empty()) {
        release();
        return;
    }
    for (const Picture& picture : pictures) {
        if (picture.Book) {
            auto id = static_cast<BookId>(picture.Deck);
            if (std::find(_heldBooks.begin(), _heldBooks.end(), id) == _heldBooks.end())
                _heldBooks.push_back(id);
        } else {
            auto id = static_cast<CharacterId>(picture.Deck);
            if (std::find(_heldCharacters.begin(), _heldCharacters.end(), id) == _heldCharacters.end())
                _heldCharacters.push_back(id);
        }
    }
    // Read after ClearCards has raised it. If it is 7 here and another clearing makes it 8 before
    // the decks arrive, the late callback finds that 7 is not 8 and places nothing.
    int request = _request;
    auto place = [this, request] {
        if (request == _request)
            PlaceCards();
    };
    if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance())
        wrangler->BatchLoad(_heldCharacters, _heldBooks, false, place, this);
    else
        place();
    release();
}

void ManualScreen::PlaceCards() {
    if (_current < 0 || !_cardHolder)
        return;
    if (QQmlEngine* engine = qmlEngine(this))
        CardViewFactory::SetEngine(engine);
    const std::vector<Picture>& pictures = _pictures[static_cast<std::size_t>(_current)];
    for (const Picture& picture : pictures) {
        CardView* card = picture.Book ? static_cast<CardView*>(CardViewFactory::AllocateDetailTargetCard(
                                            static_cast<BookId>(picture.Deck), picture.Card))
                                      : static_cast<CardView*>(CardViewFactory::AllocateDetailActionCard(
                                            static_cast<CharacterId>(picture.Deck), picture.Card));
        if (!card) {
            Log::Warning("The manual's card {0} of deck {1} cannot be shown", picture.Card, picture.Deck);
            continue;
        }
        // Each card sits in a cell of the holder's grid, scaled to the cell's width.
        auto* cell = new QQuickItem(_cardHolder);
        double width = _cardHolder->property("cellWidth").toDouble();
        double height = _cardHolder->property("cellHeight").toDouble();
        cell->setSize(QSizeF(width, height));
        card->setParentItem(cell);
        // Items scale about their centre by default; with the top left as origin, x and y stay the
        // corner of the scaled card.
        card->setTransformOrigin(QQuickItem::TopLeft);
        // The smaller ratio fits the whole card in: a 200 by 400 card in a 100 by 150 cell scales
        // by min(0.5, 0.375) = 0.375 to 75 by 150, and x becomes 12.5. A card without width keeps
        // its scale, which avoids dividing by zero.
        if (card->width() > 0)
            card->setScale(std::min(width / card->width(), height / std::max(1.0, card->height())));
        card->setX((width - card->width() * card->scale()) / 2);
        _cells.emplace_back(cell);
        _cards.emplace_back(card);
        // Reached only for a card that was made, so caption i belongs to card i.
        _captions << MenuLookup::Ui(picture.CaptionKey.toStdString());
    }
    emit Changed();
}

void ManualScreen::BackButton() {
    ScreenWrangler* wrangler = ScreenWrangler::Instance();
    // A press while this screen still fades in is refused, and leaves the screen as it was.
    if (_leaving || !wrangler || !wrangler->FadeToScreen(GameScreen::Id::StartMenu))
        return;
    _leaving = true;
}

} // namespace zelk
