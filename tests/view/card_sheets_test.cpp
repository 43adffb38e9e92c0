// Every card of the tables, mini and detailed, drawn from the real strings and art: no text may be
// cut or overflow its box, no key may be missing, and every character must have a glyph in the
// card fonts. With ZELK_CARD_SHEETS set to a folder the test also writes contact sheets there.
#include "card_fixture.h"

#include "model/static_data.h"
#include "view/cards/card_faces.h"
#include "view/cards/feature_cards.h"

#include <QtCore/QDir>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <functional>
#include <string>
#include <vector>

namespace zelk {
namespace {

// The faults of one card's texts, as readable lines.
std::vector<std::string> TextFaults(CardView* card) {
    // One of these fonts having the glyph is enough. They are made on the first call, when the
    // application object that fonts need already exists.
    static const QFont fonts[] = {QFont("Vollkorn"), QFont("Inter"), QFont("DejaVu Sans")};
    std::vector<std::string> faults;
    // A std::function, because the lambda has to call itself by name to go down the item tree.
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        // A hidden item is skipped with everything below it, so the texts of a face that is not
        // showing are not judged.
        if (!item->isVisible())
            return;
        // The test is on the start of the name, since a type extended in QML gets a longer class
        // name. The values are then read as properties, which needs no private Qt headers.
        if (QByteArray(item->metaObject()->className()).startsWith("QQuickText")) {
            QString text = item->property("text").toString();
            std::string where = card->objectName().toStdString() + ": \"" + text.toStdString() + "\"";
            // The literal is cut into pieces that the language joins again. Written whole, its
            // question marks and dash could be read as a trigraph.
            if (text.contains(QString("[*-?"
                                      "?"
                                      "?-*]")))
                faults.push_back(where + " has a missing key");
            if (item->property("truncated").toBool())
                faults.push_back(where + " is truncated");
            double contentHeight = item->property("contentHeight").toDouble();
            double contentWidth = item->property("contentWidth").toDouble();
            // One unit of slack allows for rounding in the text layout: in a box 40 high, a text
            // of 41 passes and one of 42 is a fault.
            if (contentHeight > item->height() + 1 || contentWidth > item->width() + 1)
                faults.push_back(where + " overflows its box");
            // Goes by whole code points, so a character stored as a surrogate pair is looked up
            // once and not as two halves.
            for (char32_t c : text.toUcs4()) {
                if (c == '\n' || c == ' ')
                    continue;
                bool found = false;
                for (const QFont& font : fonts)
                    found = found || QFontMetrics(font).inFontUcs4(c);
                if (!found)
                    faults.push_back(where + " has no glyph for U+" + QString::number(c, 16).toStdString());
            }
        }
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    visit(card);
    return faults;
}

// Gives both tests one way to lay out, check and free their cards. Sheet takes over the cards it
// is handed: they are freed at its end and must not be used afterwards.
class CardSheets : public CardScene {
protected:
    // Lays the cards out in a grid on one sheet, checks them, and writes the sheet when asked.
    void Sheet(const QString& name, const std::vector<CardView*>& cards, int columns) {
        // The cell size is taken from the first card, so the list must hold at least one, and all
        // its cards should be of one size.
        ASSERT_FALSE(cards.empty());
        double cardWidth = cards.front()->width();
        double cardHeight = cards.front()->height();
        double gap = 24;
        // Rounds up, so that a part-filled last row has its place: 13 cards in 6 columns give (13
        // + 5) / 6 = 3 rows.
        int rows = (static_cast<int>(cards.size()) + columns - 1) / columns;
        Window.resize(static_cast<int>(columns * (cardWidth + gap) + gap),
                      static_cast<int>(rows * (cardHeight + gap) + gap));
        // The fixture's table and layers lie in the same window, so they are hidden to leave the
        // sheet alone in the picture.
        Space->setVisible(false);
        auto* sheet = new QQuickItem(Window.contentItem());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            cards[i]->setParentItem(sheet);
            // Fills the grid row by row: with 6 columns, card 7 goes to column 1 of row 1, both
            // counted from 0.
            std::size_t column = i % static_cast<std::size_t>(columns);
            std::size_t row = i / static_cast<std::size_t>(columns);
            cards[i]->setPosition(QPointF(gap + static_cast<double>(column) * (cardWidth + gap),
                                          gap + static_cast<double>(row) * (cardHeight + gap)));
        }
        Window.show();
        // Grabbing renders the scene, which also settles the text layouts, so the sizes read by
        // TextFaults below are those that were drawn.
        QImage picture = Window.grabWindow();
        ASSERT_FALSE(picture.isNull());
        // A fault is recorded without stopping, so one run names them all and the sheet is still
        // saved for a look.
        for (CardView* card : cards)
            for (const std::string& fault : TextFaults(card))
                ADD_FAILURE() << fault;
        QString folder = qEnvironmentVariable("ZELK_CARD_SHEETS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            picture.save(folder + "/" + name + ".png");
        }
        // Backs are given back by their own call; the other cards, mini ones too, go through
        // FreeDetailCard.
        for (CardView* card : cards) {
            if (qobject_cast<CardBackView*>(card))
                CardViewFactory::FreeCardBack(card);
            else
                CardViewFactory::FreeDetailCard(card);
        }
        // Deleted only after its cards have been freed, as it was their parent item until then.
        delete sheet;
    }
};

// A deck gives two sheets. For n action cards the mini one holds n + 2, with the stunt and talent;
// the detailed one holds n + 4, or n + 5 if the talent has two sides.
TEST_F(CardSheets, EveryCharacterDeck) {
    // Without the bundles, the checks for empty art below would only repeat this one cause card by
    // card.
    ASSERT_TRUE(ArtLoaded);
    for (const CharacterDeck& deck : StaticData::Get().CharacterDecks) {
        if (!deck.Enabled)
            continue;
        for (bool detailed : {false, true}) {
            std::vector<CardView*> cards;
            for (int i = 0; i < static_cast<int>(deck.Cards.size()); ++i) {
                CardView* card = detailed ? CardViewFactory::AllocateDetailActionCard(deck.Id, i)
                                          : CardViewFactory::AllocateTableActionCard(deck.Id, i);
                ASSERT_NE(card, nullptr) << deck.StringKey << " " << i;
                EXPECT_FALSE(card->Art().isEmpty()) << deck.StringKey << " " << i;
                cards.push_back(card);
            }
            auto* stunt = detailed ? CardViewFactory::AllocateDetailStuntCard(deck.Id)
                                   : CardViewFactory::AllocateTableStuntCard(deck.Id);
            auto* talent = detailed ? CardViewFactory::AllocateDetailTalentCard(deck.Id)
                                    : CardViewFactory::AllocateTableTalentCard(deck.Id);
            ASSERT_NE(stunt, nullptr);
            ASSERT_NE(talent, nullptr);
            cards.push_back(stunt);
            cards.push_back(talent);
            // A card shows one face at a time, so the other face needs a second copy of the card,
            // turned over.
            if (detailed) { // the other faces too
                auto* usedStunt = CardViewFactory::AllocateDetailStuntCard(deck.Id);
                usedStunt->ShowBack();
                cards.push_back(usedStunt);
                if (talent->IsTwoSided()) {
                    auto* ready = CardViewFactory::AllocateDetailTalentCard(deck.Id);
                    ready->ShowBack();
                    cards.push_back(ready);
                }
                cards.push_back(CardViewFactory::AllocateCharacterBack(deck.Id));
            }
            Sheet(QString::fromStdString(deck.AssetBundle) + (detailed ? "-detailed" : "-mini"), cards,
                  detailed ? 6 : 8);
        }
    }
}

// Works as the deck test does, with target cards. The detailed sheet ends with the book's two
// backs, one made from the deck and one from the backs.
TEST_F(CardSheets, EveryBook) {
    ASSERT_TRUE(ArtLoaded);
    for (const BookDeck& book : StaticData::Get().BookDecks) {
        if (!book.Enabled)
            continue;
        for (bool detailed : {false, true}) {
            std::vector<CardView*> cards;
            for (int i = 0; i < static_cast<int>(book.Cards.size()); ++i) {
                TargetCardView* card = detailed ? CardViewFactory::AllocateDetailTargetCard(book.Id, i)
                                                : CardViewFactory::AllocateTableTargetCard(book.Id, i);
                ASSERT_NE(card, nullptr) << book.StringKey << " " << i;
                EXPECT_FALSE(card->Art().isEmpty()) << book.StringKey << " " << i;
                // Cards 1, 4, 7 and so on are shown damaged, by one less than their value: a value
                // of 4 shows 3. Cards with a value of 0 are passed over, as the damage would be
                // -1.
                if (i % 3 == 1 && card->Data().Value > 0) // show the damage marker on some
                    card->SetDamage(card->Data().Value - 1);
                cards.push_back(card);
            }
            if (detailed) {
                cards.push_back(CardViewFactory::AllocateBookBackFromDeck(book.Id));
                cards.push_back(CardViewFactory::AllocateBookBackFromBacks(book.Id));
            }
            Sheet(QString::fromStdString(book.AssetBundle) + (detailed ? "-detailed" : "-mini"), cards,
                  detailed ? 6 : 8);
        }
    }
}

} // namespace
} // namespace zelk
