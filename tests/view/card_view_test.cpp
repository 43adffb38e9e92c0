// Card views on the stepped clock: flights, the zoom and its hold on the view flow (released when
// the card dies), the damage pop, and the feature cards' flips with their holds and interruption.
#include "card_fixture.h"

#include "app/app_manager.h"
#include "model/static_data.h"
#include "platform/game_clock.h"
#include "platform/secrets.h"
#include "view/any_input_catcher.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_interactions.h"
#include "view/cards/feature_cards.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cmath>

namespace zelk {
namespace {

class Waiting : public ViewStateNode {
public:
    void Start() override {}
    void Cleanup() override { CleanedUp = true; }
    bool CleanedUp = false;
};

class CardMotion : public CardScene {
protected:
    void SetUp() override {
        CardScene::SetUp();
        Window.show();
        Node = std::make_shared<Waiting>();
        Flow.EnqueueState(Node);
        Flow.AdvanceIfReady();
    }
    void TearDown() override {
        CardViewSettings::Reset();
        CardScene::TearDown();
    }
    // Steps 1 ms frames so that timings can be read to the millisecond.
    void Run(double seconds) {
        for (int ms = 0; ms < static_cast<int>(std::lround(seconds * 1000)); ++ms) {
            Driver.Step(1);
            Elapsed += 0.001;
        }
    }
    double Elapsed = 0;

    SteppedAnimationDriver Driver;
    ViewSequencer Flow;
    std::shared_ptr<Waiting> Node;
};

TEST_F(CardMotion, FlightsTakeTheShortTurnAndAFloorOfTime) {
    auto* card = CardViewFactory::AllocateTableActionCard(CharacterId::TobrinOstrevan, 0);
    ASSERT_NE(card, nullptr);
    QQuickItem* from = MakeSlot(100, 100);
    from->setRotation(170);
    QQuickItem* to = MakeSlot(1200, 600);
    to->setRotation(-170);
    Seat(card, from);
    card->SetSlot(to);

    int arrived = 0;
    card->FlyHome(true, 0, QEasingCurve::OutCubic, true, [&](CardView*, QQuickItem* destination) {
        EXPECT_EQ(destination, to);
        ++arrived;
    });
    EXPECT_TRUE(card->ShadowEnabled());
    Run(0.02);
    // Halfway through its turn the card has gone +10 degrees past 170, not -170 the long way.
    double world = CardView::WorldRotation(card);
    EXPECT_GT(world, 170);
    EXPECT_LT(world, 190);
    EXPECT_EQ(arrived, 0);
    Run(0.04); // a 0 s flight still lasts 0.05 s
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(card->parentItem(), to);
    QPointF centre = CardView::SceneCentre(card);
    EXPECT_NEAR(centre.x(), 1200 + 108, 0.5);
    EXPECT_NEAR(centre.y(), 600 + 136, 0.5);
    EXPECT_NEAR(std::fmod(CardView::WorldRotation(card) + 360, 360), 190, 0.5);

    // A flight started while another runs replaces it: the first one never calls back.
    int first = 0;
    int second = 0;
    card->FlyTo(from, false, 0.3, QEasingCurve::Linear, true, [&](CardView*, QQuickItem*) { ++first; });
    Run(0.1);
    card->FlyHome(false, 0.3, QEasingCurve::Linear, true, [&](CardView*, QQuickItem*) { ++second; });
    Run(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    CardViewFactory::FreeTableActionCard(card);
}

// The options reach the card views through the app, and a changed option holds from the next
// flight or view on.
TEST_F(CardMotion, FlightsAndTableFormsFollowTheAppsOptions) {
    QTemporaryDir folder;
    Secrets store{"zelk-tests", false};
    AppManager app(folder.path(), store);
    app.GetOptions().AnimationScale = 2.0F;
    CardViewSettings::Follow(app);

    auto* card = CardViewFactory::AllocateTableActionCard(CharacterId::TobrinOstrevan, 0);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(QString(card->metaObject()->className()).startsWith("MiniActionCard"));
    Seat(card, MakeSlot(100, 100));
    QQuickItem* to = MakeSlot(1200, 600);
    int arrived = 0;
    card->FlyTo(to, true, 0.3, QEasingCurve::Linear, true, [&](CardView*, QQuickItem*) { ++arrived; });
    Run(0.55);
    EXPECT_EQ(arrived, 0); // 0.3 s at twice the time
    Run(0.1);
    EXPECT_EQ(arrived, 1);

    app.GetOptions().AnimationScale = 0.5F;
    app.GetOptions().AlwaysUseDetailedCards = true;
    card->FlyTo(to, true, 0.3, QEasingCurve::Linear, true, [&](CardView*, QQuickItem*) { ++arrived; });
    Run(0.17);
    EXPECT_EQ(arrived, 2);
    auto* detailed = CardViewFactory::AllocateTableActionCard(CharacterId::TobrinOstrevan, 1);
    ASSERT_NE(detailed, nullptr);
    EXPECT_TRUE(QString(detailed->metaObject()->className()).startsWith("ActionCard"));
    CardViewFactory::FreeTableActionCard(detailed);
    CardViewFactory::FreeTableActionCard(card);
}

// A flight that cannot start still lets the flow that waits on it go on.
TEST_F(CardMotion, AFlightWithNowhereToGoCallsBackAtOnce) {
    auto* card = CardViewFactory::AllocateTableActionCard(CharacterId::TobrinOstrevan, 0);
    ASSERT_NE(card, nullptr);
    QQuickItem* from = MakeSlot(100, 100);
    Seat(card, from);
    int called = 0;
    card->FlyTo(nullptr, true, 0.3, QEasingCurve::Linear, true, [&](CardView* flown, QQuickItem*) {
        EXPECT_EQ(flown, card);
        ++called;
    });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(card->parentItem(), from);
    CardViewFactory::FreeTableActionCard(card);
}

TEST_F(CardMotion, AZoomHoldsTheViewNodeUntilTheUnzoomEnds) {
    auto* card = CardViewFactory::AllocateTableTargetCard(BookId::Amberfall, 2);
    ASSERT_NE(card, nullptr);
    QQuickItem* slot = MakeSlot(300, 200);
    Seat(card, slot);

    CardView* arrived = nullptr;
    double arrivedAt = -1;
    double start = Elapsed;
    card->Zoom([&](CardView* zoomed, QQuickItem*) {
        arrived = zoomed;
        arrivedAt = Elapsed - start;
    });
    EXPECT_TRUE(card->Zooming());
    EXPECT_EQ(Node->LockReasons(), (std::vector<std::string>{"Card Zoom"}));
    Node->End(); // asked to end while a card is zoomed: it stays current
    EXPECT_EQ(Flow.CurrentState(), Node);

    Run(0.3);
    EXPECT_NEAR(Shade->opacity(), 0.4, 0.02); // the shade fades to 0.8 over 0.6 s
    Run(0.35);
    // The mini card built a detailed copy, which arrived at the zoom target at 0.6 s.
    CardView* detail = card->DetailCard();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->IsHighDetailCard());
    EXPECT_EQ(arrived, detail);
    EXPECT_NEAR(arrivedAt, 0.6, 0.01);
    EXPECT_EQ(detail->parentItem(), Zoom);
    EXPECT_NEAR(detail->height() * CardView::WorldScale(detail), Zoom->height(), 1);
    EXPECT_NEAR(card->opacity(), 0, 0.01);

    bool done = false;
    QPointer<CardView> copy = detail;
    card->Unzoom([&] { done = true; });
    Run(0.3);
    EXPECT_FALSE(done);
    EXPECT_EQ(Flow.CurrentState(), Node);
    Run(0.15);
    EXPECT_TRUE(done);
    EXPECT_FALSE(card->Zooming());
    EXPECT_TRUE(Node->CleanedUp); // the end asked for during the zoom happened on the unzoom
    EXPECT_EQ(Flow.CurrentState(), nullptr);
    EXPECT_EQ(card->parentItem(), slot);
    EXPECT_NEAR(card->opacity(), 1, 0.01);
    EXPECT_FALSE(Shade->isVisible());
    EXPECT_TRUE(copy.isNull()); // the copy goes 0.4 s after the unzoom began
    CardViewFactory::FreeTableTargetCard(card);
}

TEST_F(CardMotion, ACardBackFromAZoomTakesItsSlotEvenUnderThePointer) {
    auto* card = CardViewFactory::AllocateDetailActionCard(CharacterId::TobrinOstrevan, 4);
    ASSERT_NE(card, nullptr);
    QQuickItem* slot = MakeSlot(300, 200);
    Seat(card, slot);
    card->Zoom([](CardView*, QQuickItem*) {});
    Run(0.7);
    card->SetHovered(true); // the pointer rests where the card lands
    bool done = false;
    card->Unzoom([&] { done = true; });
    Run(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(card->parentItem(), slot);
    CardViewFactory::FreeDetailActionCard(card);
}

TEST_F(CardMotion, ACardFreedWhileZoomedLetsTheFlowGo) {
    auto* card = CardViewFactory::AllocateDetailActionCard(CharacterId::TobrinOstrevan, 4);
    ASSERT_NE(card, nullptr);
    Seat(card, MakeSlot(300, 200));
    card->Zoom([](CardView*, QQuickItem*) {});
    Run(0.7);
    EXPECT_TRUE(card->HoldsViewFlow());
    // Another node is current by the time the card dies: its lock is not the card's to release.
    Node->End();
    EXPECT_EQ(Flow.CurrentState(), Node);
    CardViewFactory::FreeDetailActionCard(card);
    EXPECT_TRUE(Node->CleanedUp);
    EXPECT_EQ(Node->Lockers(), 0);
}

TEST_F(CardMotion, ZoomTimesFollowTheAnimationScale) {
    CardViewSettings::AnimationScale = [] { return 0.5; };
    auto* card = CardViewFactory::AllocateDetailActionCard(CharacterId::TobrinOstrevan, 4);
    Seat(card, MakeSlot(300, 200));
    double arrivedAt = -1;
    double start = Elapsed;
    card->Zoom([&](CardView*, QQuickItem*) { arrivedAt = Elapsed - start; });
    Run(0.2);
    // The flight is scaled twice (0.6 x 0.5 x 0.5 = 0.15 s), the shade once (0.3 s).
    EXPECT_NEAR(arrivedAt, 0.15, 0.01);
    EXPECT_NEAR(Shade->opacity(), 0.8 * 0.2 / 0.3, 0.03);
    bool done = false;
    card->Unzoom([&] { done = true; });
    Run(0.2);
    EXPECT_TRUE(done);
    CardViewFactory::FreeDetailActionCard(card);
}

TEST_F(CardMotion, DamagePopsAndCallsBackOnceWhenTheShakeEnds) {
    auto* card = CardViewFactory::AllocateTableTargetCard(BookId::Amberfall, 6);
    ASSERT_NE(card, nullptr);
    Seat(card, MakeSlot(300, 200));
    int calls = 0;
    double calledAt = -1;
    double start = Elapsed;
    card->AnimateDamageUpdate(2, [&] {
        ++calls;
        calledAt = Elapsed - start;
    });
    EXPECT_TRUE(card->DamageVisible());
    EXPECT_EQ(card->DamageText(), "0");
    Run(0.1);
    EXPECT_EQ(card->DamageText(), "0");
    Run(0.02);
    EXPECT_EQ(card->DamageText(), "2");
    // Stepping with nothing running would count into the next animation's first frame: stop on time.
    while (calls == 0 && Elapsed - start < 1)
        Run(0.001);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt, 0.3475, 0.01);
    EXPECT_EQ(card->Damage(), 2);

    // Back to 0: the number turns to 0, then the marker goes at 0.1875 s.
    card->AnimateDamageUpdate(0, [&] { ++calls; });
    Run(0.13);
    EXPECT_TRUE(card->DamageVisible());
    EXPECT_EQ(card->DamageText(), "0");
    Run(0.1);
    EXPECT_FALSE(card->DamageVisible());
    Run(0.3);
    EXPECT_EQ(calls, 2);
    // The same value again animates nothing and calls back at once.
    card->AnimateDamageUpdate(0, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    CardViewFactory::FreeTableTargetCard(card);
}

TEST_F(CardMotion, FeatureCardFlipsWithHoldsAndCutsShortOnAnyInput) {
    AnyInputCatcher catcher;
    auto* stunt = CardViewFactory::AllocateDetailStuntCard(CharacterId::TobrinOstrevan);
    ASSERT_NE(stunt, nullptr);
    Seat(stunt, MakeSlot(300, 200, 500, 680));
    int ends = 0;
    double endAt = -1;
    double start = Elapsed;
    stunt->FlipToBack(
        [&] {
            ++ends;
            endAt = Elapsed - start;
        },
        false);
    Run(2.44);
    EXPECT_TRUE(stunt->IsFrontShowing());
    Run(0.02);
    EXPECT_FALSE(stunt->IsFrontShowing()); // edge-on and swapped at 2.45 s
    Run(2.5);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(endAt, 4.9, 0.01);
    EXPECT_NEAR(stunt->FaceScaleX(), 1, 0.01);

    // Interrupted during the first hold: swapped at once, square, the end runs once.
    stunt->FlipToFront([&] { ++ends; }, true);
    EXPECT_TRUE(catcher.Enabled());
    Run(1);
    QTest::mousePress(&Window, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&Window, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(stunt->IsFrontShowing());
    EXPECT_FALSE(catcher.Enabled());
    Run(5);
    EXPECT_EQ(ends, 2);
    CardViewFactory::FreeDetailStuntCard(stunt);
}

TEST_F(CardMotion, AHeldPressZoomsAndAShortOnePicks) {
    auto* card = CardViewFactory::AllocateTableActionCard(CharacterId::TobrinOstrevan, 1);
    Seat(card, MakeSlot(300, 200));
    int picks = 0;
    int zooms = 0;
    QObject::connect(card->Interactions(), &CardInteractions::OnPick, [&](CardView*) { ++picks; });
    QObject::connect(card->Interactions(), &CardInteractions::OnZoom, [&](CardView*) { ++zooms; });
    card->Interactions()->PointerDown();
    Run(0.29);
    card->Interactions()->PointerUp(true);
    EXPECT_EQ(picks, 1);
    card->Interactions()->PointerDown();
    Run(0.31);
    card->Interactions()->PointerUp(true);
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(picks, 1);
    // Slid off and released elsewhere: neither.
    card->Interactions()->PointerDown();
    card->Interactions()->PointerExit();
    Run(0.4);
    card->Interactions()->PointerUp(false);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(zooms, 1);
    // Through the window: a real click on the card picks it.
    QTest::mouseClick(&Window, Qt::LeftButton, {}, QPoint(300 + 108, 200 + 136));
    EXPECT_EQ(picks, 2);
    CardViewFactory::FreeTableActionCard(card);
}

} // namespace
} // namespace zelk

namespace zelk {
namespace {

// A face-down card of every book shows a back picture, from the book's own atlas or, for a book
// whose atlas has none, from the back atlas.
TEST_F(CardScene, EveryBooksFaceDownCardHasABackPicture) {
    ASSERT_TRUE(ArtLoaded);
    for (const BookDeck& book : StaticData::Get().BookDecks) {
        if (book.Cards.empty())
            continue; // a reserved place, no book
        CardBackView* back = CardViewFactory::AllocateBookBackFromDeck(book.Id);
        ASSERT_NE(back, nullptr) << book.StringKey;
        EXPECT_FALSE(back->Art().isEmpty()) << book.StringKey;
        delete back;
    }
}

} // namespace
} // namespace zelk
