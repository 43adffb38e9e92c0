// Card rows and piles: a row zooms one card at a time and unzooms on the next input once the zoom
// has arrived, survives its zoomed card being freed (the shade goes with it); a stack's shadow and
// top card follow the pile.
#include "card_fixture.h"

#include "platform/game_clock.h"
#include "view/any_input_catcher.h"
#include "view/cards/card_collection_view.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_interactions.h"
#include "view/cards/card_stacks.h"
#include "view/cards/card_zoom_target.h"

#include <QtTest/QTest>

namespace zelk {
namespace {

class Row : public AbstractCardCollectionView {};

class CardRows : public CardScene {
protected:
    void SetUp() override {
        CardScene::SetUp();
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
    void Tap() {
        QTest::mousePress(&Window, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(&Window, Qt::LeftButton, {}, QPoint(3, 3));
        QCoreApplication::processEvents();
    }
    SteppedAnimationDriver Driver;
    AnyInputCatcher Catcher;
};

TEST_F(CardRows, ZoomsOneCardAndUnzoomsOnTheNextInputAfterArrival) {
    Row row;
    row.setParentItem(Table);
    auto* a = CardViewFactory::AllocateTableActionCard(CharacterId::TobrinOstrevan, 0);
    auto* b = CardViewFactory::AllocateTableActionCard(CharacterId::TobrinOstrevan, 1);
    Seat(a, MakeSlot(100, 700));
    Seat(b, MakeSlot(400, 700));
    // Cards lie in the row's item tree: registering all of them finds both.
    a->Slot()->setParentItem(&row);
    b->Slot()->setParentItem(&row);
    row.RegisterAllCardEvents();

    emit a->Interactions()->OnZoom(a);
    EXPECT_TRUE(row.IsZooming());
    emit b->Interactions()->OnZoom(b); // during the zoom: dropped
    Tap();                             // a tap during the flight does not unzoom
    Driver.Run(0.7);
    EXPECT_FALSE(row.IsZooming());
    EXPECT_EQ(row.ZoomedCard(), a);
    emit b->Interactions()->OnZoom(b); // another card while one is zoomed: nothing
    EXPECT_EQ(row.ZoomedCard(), a);
    Tap();
    EXPECT_TRUE(row.IsZooming()); // unzooming
    Driver.Run(0.5);
    EXPECT_EQ(row.ZoomedCard(), nullptr);
    EXPECT_TRUE(row.CanZoom());

    // A zoom gesture on the detailed copy of the zoomed mini card unzooms it as well.
    emit b->Interactions()->OnZoom(b);
    Driver.Run(0.7);
    ASSERT_NE(b->DetailCard(), nullptr);
    emit b->DetailCard()->Interactions()->OnZoom(b->DetailCard());
    Driver.Run(0.5);
    EXPECT_EQ(row.ZoomedCard(), nullptr);
    EXPECT_FALSE(Catcher.Enabled());
    CardViewFactory::FreeTableActionCard(a);
    CardViewFactory::FreeTableActionCard(b);
}

// Freed on its way to the zoom or once there (its dialog closed, it left the hand): the row can zoom
// again and the shade goes with the card, for nothing else would ever take it down.
TEST_F(CardRows, ARowWhoseZoomedCardIsFreedCanZoomAgain) {
    for (double flown : {0.2, 0.8}) {
        SCOPED_TRACE(flown);
        Row row;
        auto* a = CardViewFactory::AllocateTableActionCard(CharacterId::TobrinOstrevan, 0);
        Seat(a, MakeSlot(100, 700));
        row.RegisterOneCardEvents(a->Interactions());
        emit a->Interactions()->OnZoom(a);
        Driver.Run(flown);
        ASSERT_TRUE(Shade->isVisible());
        CardViewFactory::FreeTableActionCard(a);
        EXPECT_FALSE(row.IsZooming());
        EXPECT_TRUE(row.CanZoom());
        Driver.Run(1);
        EXPECT_FALSE(Shade->isVisible());
        EXPECT_FALSE(Catcher.Enabled());
    }
}

// A row that goes while its card flies to or from the zoom (the screen changed) is not called back
// when the card lands.
TEST_F(CardRows, ARowThatGoesWhileItsCardFliesIsNotCalledWhenItLands) {
    auto* a = CardViewFactory::AllocateTableActionCard(CharacterId::TobrinOstrevan, 0);
    Seat(a, MakeSlot(100, 700));
    {
        Row row;
        row.RegisterOneCardEvents(a->Interactions());
        emit a->Interactions()->OnZoom(a);
        Driver.Run(0.2); // still flying to the zoom
        row.UnregisterOneCardEvents(a->Interactions());
    }
    Driver.Run(1);
    {
        Row row;
        row.RegisterOneCardEvents(a->Interactions());
        emit a->Interactions()->OnZoom(a);
        Driver.Run(0.8);
        ASSERT_EQ(row.ZoomedCard(), a);
        Tap(); // the unzoom flight starts
        Driver.Run(0.1);
        row.UnregisterOneCardEvents(a->Interactions());
    }
    Driver.Run(1);
    CardViewFactory::FreeTableActionCard(a);
}

TEST_F(CardRows, StacksShowTheirTopCardOverAShadowThatGrowsWithThePile) {
    CardStackView stack;
    stack.setParentItem(Table);
    auto* shadow = new QQuickItem(&stack);
    stack.SetShadow(shadow);
    auto* a = CardViewFactory::AllocateDetailTargetCard(BookId::Amberfall, 0);
    auto* b = CardViewFactory::AllocateDetailTargetCard(BookId::Amberfall, 1);
    stack.Initialize(a, 2);
    EXPECT_EQ(stack.TopCard(), a);
    CardView* removed = stack.RemoveCard(b);
    EXPECT_EQ(removed, a);
    EXPECT_EQ(stack.CardCount(), 1);
    EXPECT_DOUBLE_EQ(shadow->x(), -0.25);
    EXPECT_DOUBLE_EQ(shadow->y(), 0.5); // half a unit down the screen
    stack.AddCard(a);
    EXPECT_EQ(stack.TopCard(), a);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(stack.CardCount(), 2);

    stack.SetCardCount(0);
    EXPECT_FALSE(shadow->isVisible());
    stack.SetCardCount(5);
    EXPECT_TRUE(shadow->isVisible());
    stack.SetCardCount(10);
    EXPECT_DOUBLE_EQ(shadow->x(), -2.5);
    EXPECT_DOUBLE_EQ(shadow->y(), 5);
    CardViewFactory::FreeDetailTargetCard(a);
    CardViewFactory::FreeDetailTargetCard(b);
}

TEST_F(CardRows, TheZoomTargetTurnsUprightWithTheDeviceAndBack) {
    CardZoomTarget target;
    target.OrientationChanged(Qt::LandscapeOrientation);
    Driver.Run(0.3);
    EXPECT_DOUBLE_EQ(target.rotation(), 0);
    target.OrientationChanged(Qt::PortraitOrientation, Qt::LandscapeOrientation);
    Driver.Run(0.1);
    EXPECT_GT(target.rotation(), 10); // turning, over 0.2 s
    Driver.Run(0.2);
    EXPECT_NEAR(target.rotation(), 90, 0.01);
    EXPECT_NEAR(target.scale(), 1.4, 0.01);
    target.OrientationChanged(Qt::InvertedPortraitOrientation, Qt::LandscapeOrientation);
    Driver.Run(0.3);
    EXPECT_NEAR(target.rotation(), -90, 0.01);
    target.OrientationChanged(Qt::LandscapeOrientation);
    Driver.Run(0.3);
    EXPECT_NEAR(target.rotation(), 0, 0.01);
    EXPECT_NEAR(target.scale(), 1, 0.01);
}

} // namespace
} // namespace zelk
