// What card-view tests share: the real string tables and art bundles, a window with a flying layer,
// a zoom target and a shade, and the card factory pointed at both.
#pragma once

#include "text/localization.h"
#include "view/cards/card_art.h"
#include "view/cards/card_view.h"
#include "view/cards/card_view_factory.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace zelk {

class CardScene : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<StringTableFolder>(ZELK_STRING_TABLES);
        Strings = std::make_unique<LocalizationManager>(*Tables);
        Strings->Initialize([] { return LocaleOptions{false, "en_US"}; }, "English");
        // The build's bundles, or those of another build named in ZELK_ASSET_BUNDLES.
        QString bundles = qEnvironmentVariable("ZELK_ASSET_BUNDLES", ZELK_ASSET_BUNDLES);
        Art = std::make_unique<ResourceCardArt>(bundles);
        ArtLoaded = Art->LoadAll();
        CardArtSource::Install(Art.get());
    }
    static void TearDownTestSuite() {
        CardArtSource::Install(nullptr);
        Art.reset();
        Strings.reset();
        Tables.reset();
    }

    void SetUp() override {
        CardViewFactory::SetEngine(&Engine);
        Window.resize(1920, 1080);
        Window.setColor(QColor(0x0b, 0x0e, 0x17));
        Space = new FlyingCardSpace(Window.contentItem());
        Space->setSize(QSizeF(1920, 1080));
        Table = new QQuickItem(Space);
        Table->setSize(QSizeF(1920, 1080));
        Shade = new QQuickItem(Space);
        Shade->setSize(QSizeF(1920, 1080));
        Layer = new QQuickItem(Space);
        Layer->setSize(QSizeF(1920, 1080));
        Zoom = new QQuickItem(Layer);
        Zoom->setSize(QSizeF(700, 952));
        Zoom->setPosition(QPointF(610, 64));
        Space->SetFlyingCardLayer(Layer);
        Space->SetZoomTarget(Zoom);
        Space->SetZoomShade(Shade);
    }
    void TearDown() override { CardViewFactory::SetEngine(nullptr); }

    // A slot on the table: a card-sized item at (x, y).
    QQuickItem* MakeSlot(double x, double y, double width = 216, double height = 272) {
        auto* slot = new QQuickItem(Table);
        slot->setPosition(QPointF(x, y));
        slot->setSize(QSizeF(width, height));
        return slot;
    }
    // Puts a card in a slot, fitted.
    static void Seat(CardView* card, QQuickItem* slot) {
        card->setParentItem(slot);
        card->SetSlot(slot);
        card->FitToParent();
    }

    static inline std::unique_ptr<StringTableFolder> Tables;
    static inline std::unique_ptr<LocalizationManager> Strings;
    static inline std::unique_ptr<ResourceCardArt> Art;
    static inline bool ArtLoaded = false;

    QQmlEngine Engine;
    QQuickWindow Window;
    FlyingCardSpace* Space = nullptr;
    QQuickItem* Table = nullptr;
    QQuickItem* Layer = nullptr;
    QQuickItem* Zoom = nullptr;
    QQuickItem* Shade = nullptr;
};

} // namespace zelk
