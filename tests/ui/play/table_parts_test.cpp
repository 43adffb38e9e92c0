// The parts of the table on the stepped clock: the board's slots, moves and showdown panels, the
// hand's deals, removals and overlap, the turn covers, the fate counter and warning, the showdown
// vote and roll buttons, the hit distributor's books and the hero buttons' counters.
#include "table_parts_fixture.h"

#include "ui/play/table/fate_display.h"
#include "ui/play/table/feature_cards_display.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/hero_buttons.h"
#include "ui/play/table/hit_distributor.h"
#include "ui/play/table/showdown_controls.h"
#include "ui/play/table/turn_covers.h"

#include "model/markers.h"
#include "view/cards/card_interactions.h"

namespace zelk {
namespace {

// ---- target board ----

class Board : public TableParts {
protected:
    // A fatal assertion in SetUp makes googletest skip the test body, so the tests below can use
    // TheBoard without a null check of their own.
    void SetUp() override {
        TableParts::SetUp();
        StartGame(BookId::Ashvessel, {CharacterId::TobrinOstrevan});
        TheBoard = Make<TargetBoard>("TargetBoardView.qml", Root);
        ASSERT_NE(TheBoard, nullptr);
        Host.Board = TheBoard;
    }
    // Each card goes into the game's target state and onto the board in the same pass and order,
    // so a card's index in the state matches its slot on the board. Tests that change one side by
    // hand must keep the two in step.
    void Fill(const std::vector<int>& upper, const std::vector<int>& lower) {
        for (int card : upper) {
            Game().AddTargetState(TargetRow::Upper, card);
            TheBoard->AddCard(TargetRow::Upper, CardViewFactory::AllocateTableTargetCard(card));
        }
        for (int card : lower) {
            Game().AddTargetState(TargetRow::Lower, card);
            TheBoard->AddCard(TargetRow::Lower, CardViewFactory::AllocateTableTargetCard(card));
        }
    }
    // An empty place is reported as -1, so a hole in a row shows up as a mismatch in the compared
    // list instead of a null dereference.
    std::vector<int> Ids(TargetRow row) {
        std::vector<int> ids;
        for (TargetCardView* card : TheBoard->GetCardsForRow(row))
            ids.push_back(card ? card->Data().Id : -1);
        return ids;
    }
    // Every card sits in (or has landed on) the slot of its index.
    void ExpectSeated() {
        for (TargetRow row : {TargetRow::Upper, TargetRow::Lower}) {
            const auto& cards = TheBoard->GetCardsForRow(row);
            for (std::size_t i = 0; i < cards.size(); ++i) {
                EXPECT_EQ(cards[i]->Slot(), TheBoard->GetCardSlot(row, static_cast<int>(i)));
                // The slot a card is assigned to and the item it hangs from are separate: a flying
                // card already belongs to its new slot in the board's list while its parent is
                // something else. Call this after the clock has run long enough for the flights to
                // land.
                EXPECT_EQ(cards[i]->parentItem(), TheBoard->GetCardSlot(row, static_cast<int>(i)));
            }
        }
    }
    TargetBoard* TheBoard = nullptr;
};

TEST_F(Board, FindsCardsBySlotAndIdAndPicksBecomeIntents) {
    Fill({0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11});
    TargetRow row;
    int slot;
    // Card 8 is the third entry of the lower row {6, 7, 8, ...}, hence index 2.
    TheBoard->FindCardSlot(8, row, slot);
    EXPECT_EQ(row, TargetRow::Lower);
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(TheBoard->GetCardView(8), TheBoard->GetCardView(TargetRow::Lower, 2));
    EXPECT_EQ(TheBoard->GetCardSlot(8), TheBoard->GetCardSlot(TargetRow::Lower, 2));
    // For an unknown id the row still comes back as Upper, so the row says nothing by itself; the
    // slot of -1 is what marks the miss.
    TheBoard->FindCardSlot(42, row, slot);
    EXPECT_EQ(row, TargetRow::Upper);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(TheBoard->GetCardView(42), nullptr);
    EXPECT_EQ(TheBoard->GetCardSlot(42), nullptr);
    // Slots of a row are in range order, left to right, and do not overlap.
    for (int i = 1; i < TargetBoard::Columns; ++i)
        EXPECT_GE(TheBoard->GetCardSlot(TargetRow::Upper, i)->x(),
                  TheBoard->GetCardSlot(TargetRow::Upper, i - 1)->x() + TheBoard->SlotWidth());

    // OnCardPick is called directly here, so it is the board's own pick switch that drops the
    // first pick. With the switch on, the same call leaves one message waiting in the sequencer.
    TheBoard->SetCanPick(false);
    TheBoard->OnCardPick(TheBoard->GetCardView(3));
    EXPECT_EQ(Sequencer.PendingMessages(), 0U);
    TheBoard->SetCanPick(true);
    TheBoard->OnCardPick(TheBoard->GetCardView(3));
    EXPECT_EQ(Sequencer.PendingMessages(), 1U);
}

TEST_F(Board, MovesCloseAndOpenSlotsAndSwapsExchangeRows) {
    Fill({0, 1, 2, 3}, {6, 7, 8});
    bool moved = false;
    // Index 1 of {0, 1, 2, 3} is card 1. Taking it out closes the upper row to {0, 2, 3}, and
    // inserting it at index 1 of {6, 7, 8} pushes 7 and 8 one place to the right.
    TheBoard->MoveCard(TargetRow::Upper, 1, TargetRow::Lower, 1, 0.4, [&] { moved = true; });
    EXPECT_EQ(Ids(TargetRow::Upper), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Ids(TargetRow::Lower), (std::vector<int>{6, 1, 7, 8}));
    // The rows have already changed at this point although the clock has not moved. Code that
    // reads the board during a flight sees the final order, and the callback alone tells when the
    // time is up.
    EXPECT_FALSE(moved);
    Driver.Run(0.6);
    EXPECT_TRUE(moved);
    ExpectSeated();

    // To the end of a row: appended.
    TheBoard->MoveCard(TargetRow::Upper, 0, TargetRow::Lower, 4, 0.2);
    Driver.Run(0.6);
    // The target index 4 equals the size of {6, 1, 7, 8}, one past its last card, and is accepted
    // as the place after the end.
    EXPECT_EQ(Ids(TargetRow::Lower), (std::vector<int>{6, 1, 7, 8, 0}));
    EXPECT_EQ(Ids(TargetRow::Upper), (std::vector<int>{2, 3}));
    ExpectSeated();

    // Onto its own place, or swapped with itself: called back at once.
    int calls = 0;
    TheBoard->MoveCard(TargetRow::Upper, 1, TargetRow::Upper, 1, 0.4, [&] { ++calls; });
    TheBoard->SwapCards(TargetRow::Lower, 2, TargetRow::Lower, 2, 0.4, [&] { ++calls; });
    // No clock step lies between the two calls and this check, so both callbacks must have run
    // inside the calls themselves.
    EXPECT_EQ(calls, 2);

    // A swap between rows calls back after its own duration, while the flights, slowed by the
    // animation speed, are still under way.
    CardViewSettings::AnimationScale = [] { return 2.0; };
    bool swapped = false;
    TargetCardView* a = TheBoard->GetCardView(TargetRow::Upper, 0);
    // Upper index 0 holds card 2 and lower index 3 holds card 8, so the two lists become {8, 3}
    // and {6, 1, 7, 2, 0}. The other cards keep their places, unlike in a move.
    TheBoard->SwapCards(TargetRow::Upper, 0, TargetRow::Lower, 3, 0.3, [&] { swapped = true; });
    EXPECT_EQ(Ids(TargetRow::Upper), (std::vector<int>{8, 3}));
    EXPECT_EQ(Ids(TargetRow::Lower), (std::vector<int>{6, 1, 7, 2, 0}));
    EXPECT_FALSE(swapped);
    // Stepping one frame at a time stops on the very frame of the callback, which is the moment
    // the parent check below needs. A fixed run could go on past the landing. The limit of 60
    // frames ends the loop if the callback does not come.
    for (int frame = 0; frame < 60 && !swapped; ++frame)
        Driver.Step();
    EXPECT_TRUE(swapped);
    EXPECT_NE(a->parentItem(), TheBoard->GetCardSlot(TargetRow::Lower, 3)); // still flying
    Driver.Run(0.7);
    // The scale is a static setting shared by the card views, so it is put back before the test
    // ends. The checks between the two assignments are EXPECTs, which do not return early and so
    // cannot skip this line.
    CardViewSettings::AnimationScale = [] { return 1.0; };
    ExpectSeated();
}

TEST_F(Board, ShowdownPanelsGoOnCasesAndFoesOnlyAndAreReused) {
    // Ashvessel: 0-1 advantages, 2-5 cases, 6-9 foes, 10-11 obstacles; the lower row has five.
    Fill({0, 2, 6, 10, 3, 7}, {1, 4, 8, 11, 9});
    Game().InShowdown = true;
    Game().ShowdownIdx = 0;
    TheBoard->SetupShowdown();
    EXPECT_EQ(TheBoard->BoardArtLeft(), nullptr);
    EXPECT_DOUBLE_EQ(TheBoard->TopPadding(), 148);
    EXPECT_DOUBLE_EQ(TheBoard->Spacing(), 172);
    // The panels are found by walking the cards' child items, not by asking the board, so a panel
    // counts only while it is really attached to a card.
    auto panels = [&] {
        std::vector<ShowdownCardAttachment*> found;
        for (TargetRow row : {TargetRow::Upper, TargetRow::Lower})
            for (TargetCardView* card : TheBoard->GetCardsForRow(row))
                for (QQuickItem* child : card->childItems())
                    if (auto* panel = qobject_cast<ShowdownCardAttachment*>(child))
                        found.push_back(panel);
        return found;
    };
    TheBoard->ShowShowdownCardOptions(true);
    std::vector<ShowdownCardAttachment*> first = panels();
    // Eleven cards lie on the board. The advantages 0 and 1 and the obstacles 10 and 11 get no
    // panel, which leaves 11 - 4 = 7.
    ASSERT_EQ(first.size(), 7U); // 2, 6, 3, 7 above; 4, 8, 9 below
    // Reading a property that an item lacks gives an empty string, so this also proves that the
    // panel's parent is a card with a type text.
    for (ShowdownCardAttachment* panel : first)
        EXPECT_NE(panel->parentItem()->property("typeText").toString(), QString());
    TheBoard->HideShowdownCardOptions();
    EXPECT_TRUE(panels().empty());
    // Hiding takes the panels off the cards but keeps them: the seven that were attached are now
    // counted in the pool.
    EXPECT_EQ(TheBoard->PooledAttachmentCount(), 7);
    TheBoard->ShowShowdownCardOptions(true);
    std::vector<ShowdownCardAttachment*> second = panels();
    // A pooled panel may come back on a different card, so the order of the pointers means
    // nothing. Sorting both lists compares them as sets, and equality shows that the second
    // showing used the same seven objects.
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, second);
}

// ---- hand ----

class Hand : public TableParts {
protected:
    void SetUp() override {
        TableParts::SetUp();
        StartGame(BookId::Amberfall, {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk});
        TheHand = Make<HandView>("HandRow.qml", Root);
        ASSERT_NE(TheHand, nullptr);
        TheHand->setPosition(QPointF(240, 760));
        // The width of 1200 is the limit that the overlap test measures the row of slots against.
        TheHand->setSize(QSizeF(1200, 290));
        // Passing Root to the constructor makes it both the visual parent and the owner, so the
        // overlay needs no delete here.
        Lift = new QQuickItem(Root);
        TheHand->SetLiftOverlay(Lift);
    }
    // The ids come in display order but without their deck. In a hand of two decks the same id can
    // appear twice, so such a test has to check the deck as well.
    std::vector<int> Shown() {
        std::vector<int> ids;
        for (ActionCardView* card : TheHand->Cards())
            ids.push_back(card->Id());
        return ids;
    }
    HandView* TheHand = nullptr;
    QQuickItem* Lift = nullptr;
};

TEST_F(Hand, DealsOneCardAtATimeSortedAndSkipsCardsAlreadyShown) {
    const CharacterId tobrin = CharacterId::TobrinOstrevan;
    bool dealt = false;
    // These two cards give the later deals something to be sorted into.
    TheHand->DealCards({{tobrin, 5}, {tobrin, 9}}, [&] { dealt = true; });
    Driver.Run(1.0);
    ASSERT_TRUE(dealt);
    dealt = false;
    // The third card is lower than both: it lands left of them. The undefined entry is no card.
    TheHand->DealCards({{CharacterId::Undefined, 0}, {tobrin, 2}, {tobrin, 7}}, [&] { dealt = true; });
    Driver.Run(0.2);
    EXPECT_FALSE(dealt);
    // After 0.2 seconds one of the two new cards has joined 5 and 9, making three, while the other
    // still waits for its turn. That is why the callback must not have come yet.
    EXPECT_EQ(TheHand->Count(), 3);
    Driver.Run(0.4);
    EXPECT_TRUE(dealt);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 5, 7, 9}));
    EXPECT_EQ(TheHand->ActiveSlotCount(), 4);
    // Spacers stand between neighbouring slots, so there is one fewer than the slots: four cards
    // need three.
    EXPECT_EQ(TheHand->ActiveSpacerCount(), 3);
    // Cards were inserted on the left and in the middle, so this proves that the card list and the
    // slot list still agree index by index.
    for (std::size_t i = 0; i < TheHand->Cards().size(); ++i)
        EXPECT_EQ(TheHand->Cards()[i]->parentItem(), TheHand->Slots()[i]);

    // A hand-back already showed card 7; the deal still queued for it must not show it twice.
    dealt = false;
    TheHand->DealCards({{tobrin, 7}, {tobrin, 1}}, [&] { dealt = true; });
    Driver.Run(0.6);
    EXPECT_TRUE(dealt);
    // Of the two cards dealt, 7 is skipped and 1 is added, so the hand grows from four to five. A
    // skipped card must not hold back the callback either.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 5, 7, 9}));

    // Only undefined entries: nothing changes, the callback comes at once.
    dealt = false;
    TheHand->DealCards({{CharacterId::Undefined, 3}}, [&] { dealt = true; });
    EXPECT_TRUE(dealt);
    EXPECT_EQ(TheHand->Count(), 5);
}

TEST_F(Hand, RemovalsCloseTheGapAndAMissingCardStillCallsBack) {
    // The hand is written into the game state first, because SwitchCharacter builds the shown
    // cards from there.
    Game().Players[0].Characters[0].Hand = {{CharacterId::TobrinOstrevan, 3}};
    TheHand->SwitchCharacter(0, 0);
    ASSERT_EQ(Shown(), std::vector<int>{3});
    bool removed = false;
    TheHand->RemoveCard(CharacterId::TobrinOstrevan, 3, [&] { removed = true; });
    // The slot is given up inside the call itself, so the row can close without waiting. The
    // callback and the card count are checked after the clock has run.
    EXPECT_EQ(TheHand->ActiveSlotCount(), 0);
    EXPECT_EQ(TheHand->ActiveSpacerCount(), 0);
    Driver.Run(0.5);
    EXPECT_TRUE(removed);
    EXPECT_EQ(TheHand->Count(), 0);

    removed = false;
    // Card 8 is not in the hand. A caller that waits for the callback before going on would be
    // stuck if a missing card were passed over in silence.
    TheHand->RemoveCard(CharacterId::TobrinOstrevan, 8, [&] { removed = true; });
    Driver.Run(0.1);
    EXPECT_TRUE(removed);
}

TEST_F(Hand, SwitchShowsThatHandAndLargeHandsOverlapWithinTheRow) {
    // A two-player seat's shared hand of twelve: both decks, sorted by deck, then card.
    auto& hand = Game().Players[0].Characters[1].Hand;
    // The cards go in out of order and with the deck that is shown second put in first, so the
    // sorted result below cannot come from insertion order.
    for (int card : {5, 0, 4, 1, 3, 2})
        hand.emplace_back(CharacterId::IdrelleVantosk, card);
    for (int card : {3, 0, 5, 1, 4, 2})
        hand.emplace_back(CharacterId::TobrinOstrevan, card);
    TheHand->SwitchCharacter(0, 1);
    // The ids run from 0 to 5 twice because the deck is compared before the card. The next check
    // tells which deck comes first.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(TheHand->Cards()[0]->Deck()->Id, CharacterId::TobrinOstrevan);
    ASSERT_EQ(TheHand->ActiveSlotCount(), 12);
    EXPECT_EQ(TheHand->ActiveSpacerCount(), 11);
    const auto& places = TheHand->Slots();
    EXPECT_GE(places[0]->x(), 0);
    // The half unit of slack allows for rounding when twelve overlapping places are fitted into
    // the row.
    EXPECT_LE(places[11]->x() + places[11]->width(), TheHand->width() + 0.5);
    // Each place must start strictly to the right of the one before, so even in an overlapping
    // hand a strip of every card stays uncovered on its left.
    for (int i = 1; i < 12; ++i)
        EXPECT_GT(places[static_cast<std::size_t>(i)]->x(), places[static_cast<std::size_t>(i - 1)]->x());
    // Four cards fit side by side: no overlap.
    Game().Players[0].Characters[0].Hand = {
        {CharacterId::TobrinOstrevan, 0}, {CharacterId::TobrinOstrevan, 1}, {CharacterId::TobrinOstrevan, 2}};
    TheHand->SwitchCharacter(0, 0);
    // A gap of at least one card width between the first two places means that they no longer
    // overlap, so the squeeze of the twelve-card hand was undone by the switch.
    EXPECT_GE(places[1]->x(), places[0]->x() + TheHand->CardWidth());
}

// Picking an unselected card selects it and picking the selected card deselects it. The pick
// switch guards the first, while the lock guards the second.
TEST_F(Hand, APickSelectsAndALockedCardStaysSelected) {
    Game().Players[0].Characters[0].Hand = {{CharacterId::TobrinOstrevan, 0},
                                            {CharacterId::TobrinOstrevan, 1}};
    TheHand->SwitchCharacter(0, 0);
    ActionCardView* card = TheHand->Cards()[0];
    TheHand->OnCardPick(card); // picking off: nothing
    EXPECT_TRUE(Host.Calls.empty());
    TheHand->SetCanPick(true);
    TheHand->OnCardPick(card);
    EXPECT_EQ(TheHand->SelectedCard(), card);
    // The selected card has id 0, so it is now the locked one and a second pick may not release
    // it. The value -1, set below, matches no card and lifts the lock.
    Game().LockedActionCardId = 0;
    TheHand->OnCardPick(card);
    EXPECT_EQ(TheHand->SelectedCard(), card);
    Game().LockedActionCardId = -1;
    TheHand->SetCanPick(false); // the selected card still deselects
    TheHand->OnCardPick(card);
    EXPECT_EQ(TheHand->SelectedCard(), nullptr);
    // Four picks were made but the host heard of two: the pick while picking was off and the pick
    // on the locked card sent nothing.
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"Select 0", "Deselect 0"}));
}

// ---- covers ----

class Covers : public TableParts {};

TEST_F(Covers, LocalCoverWaitsForInputAndCallsBackAsTheFadeStarts) {
    StartGame(BookId::Amberfall, {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk}, 2);
    auto* cover = Make<TurnCover>("LocalTurnCover.qml", Root);
    int dismissed = 0;
    cover->Show(CharacterId::IdrelleVantosk, [&] { ++dismissed; });
    EXPECT_TRUE(cover->isVisible());
    EXPECT_FALSE(cover->Label().isEmpty());
    // Five seconds without input change nothing, so this cover has no time limit of its own and
    // the players can hand over the device at their own pace.
    Driver.Run(5);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(dismissed, 0);
    // A second turn change while shown waits its turn; it is not lost.
    int second = 0;
    cover->Show(CharacterId::TobrinOstrevan, [&] { ++second; });
    // The second Show does not replace the character on display. Its callback also stays separate,
    // so each turn change is answered once.
    EXPECT_EQ(cover->CharacterId(), CharacterId::IdrelleVantosk);
    Tap();
    // No time has passed since the tap, so the game can go on under the cover while it fades.
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(cover->IsDismissing());
    // When the first fade ends the cover stays visible and takes the queued character, instead of
    // hiding. It then needs a tap of its own, which follows.
    Driver.Run(0.4);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->CharacterId(), CharacterId::TobrinOstrevan);
    Tap();
    Driver.Run(0.4);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(cover->isVisible());
}

TEST_F(Covers, NetworkCoverGoesByItselfOnceAndQueuesDuringItsFadeOut) {
    StartGame(BookId::Amberfall, {CharacterId::TobrinOstrevan});
    auto* cover = Make<NetworkTurnChangeCover>("NetworkTurnCover.qml", Root);
    int first = 0, second = 0;
    cover->Show(CharacterId::TobrinOstrevan, [&] { ++first; });
    // The two runs bracket the end of the hold: no callback at 2.1 seconds after Show, one
    // callback by 2.35.
    Driver.Run(2.1);
    EXPECT_EQ(first, 0);
    Driver.Run(0.25);
    EXPECT_EQ(first, 1);
    cover->Show(CharacterId::IdrelleVantosk, [&] { ++second; });
    // The first cover has called back but is still fading, so the new request is put in the queue
    // rather than cutting the fade short.
    EXPECT_EQ(cover->QueuedCount(), 1);
    Driver.Run(0.3);
    EXPECT_EQ(cover->CharacterId(), CharacterId::IdrelleVantosk);
    // Dismissed by input just before its hold ends: one call, not two.
    Driver.Run(2.0);
    // The second cover has been up for at least 2.0 seconds and at most 2.3 here.
    Tap();
    // This run goes well past the moment at which the hold would have ended by itself. The count
    // must stay at 1, so a tap has to cancel the pending end of the hold; otherwise the turn would
    // be reported twice.
    Driver.Run(1.0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
}

// ---- fate ----

class Fate : public TableParts {};

TEST_F(Fate, CounterShowsAvailableAndSpentAndWarningFades) {
    auto* display = Make<FateDisplay>("FateCounter.qml", Root);
    // Before the record is first shown there is no figure, not an empty pool with all of it spent.
    EXPECT_FALSE(display->Known());
    EXPECT_TRUE(display->AvailableText().isEmpty());
    EXPECT_TRUE(display->SpentText().isEmpty());
    struct Case {
        int available;
        const char* shown;
        const char* spent;
    };
    // The two figures add up to 13 in each case. An overdrawn pool keeps its sign: with -2
    // available, 13 - (-2) = 15 are spent.
    for (Case c : {Case{13, "13", "0"}, Case{0, "0", "13"}, Case{-2, "-2", "15"}, Case{9, "9", "4"}}) {
        display->SetAvailable(c.available);
        EXPECT_EQ(display->AvailableText(), c.shown);
        EXPECT_EQ(display->SpentText(), c.spent);
        EXPECT_TRUE(display->Known());
    }

    auto* warning = Make<FateWarning>("FateWarningBanner.qml", Root);
    warning->Hide(0.3); // inactive: nothing
    EXPECT_FALSE(warning->isVisible());
    warning->Show("Table-Fate", 0.3);
    // The first argument of Show is a text key, not the text itself; the banner displays the
    // string found for it.
    EXPECT_EQ(warning->Text(), "FATE");
    // This is half of the 0.3 second fade-in. The bounds of 0.2 and 0.8 leave room for frame steps
    // and for the shape of the fade.
    Driver.Run(0.15);
    double midway = warning->opacity();
    EXPECT_GT(midway, 0.2);
    EXPECT_LT(midway, 0.8);
    warning->Hide(0.3); // from where it is
    Driver.Run(0.05);
    // A fade-out that started again from full opacity would, if linear, stand at about 1 - 0.05 /
    // 0.3 = 0.83 now, above any midway value that passed the check. A lower value shows that it
    // went on from the current opacity.
    EXPECT_LT(warning->opacity(), midway);
    EXPECT_TRUE(warning->isVisible());
    Driver.Run(0.4);
    EXPECT_FALSE(warning->isVisible());
}

// ---- showdown ----

class Showdowns : public TableParts {};

// Initialize names seat 0 as the asker, whose own answer counts as given from the start. The rest
// of the count comes from the other seats.
TEST_F(Showdowns, OnlyASeatAtThisDeviceVotesAndEachSeatCountsOnce) {
    StartGame(BookId::Amberfall,
              {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral}, 3);
    auto* poll = Make<ShowdownPollDialog>("ShowdownPollView.qml", Root);
    // A spectator: no seat, no vote buttons, nothing recorded.
    TheSession.CurrentLocalPlayerIdx = -1;
    poll->Initialize("Showdown", "", 0, {});
    EXPECT_FALSE(poll->VoteButtonsVisible());
    // The handler is called although its button is hidden. The count stays at the asker's one
    // response, so the handler checks the seat itself and does not rely on the button being out of
    // reach.
    poll->OnYesButton();
    EXPECT_EQ(poll->ResponseCount(), 1);
    // The asking seat's device: no buttons either.
    TheSession.CurrentLocalPlayerIdx = 0;
    // The same dialog is initialized again for each case, so Initialize must clear the responses
    // and buttons left by the one before.
    poll->Initialize("Showdown", "", 0, {});
    EXPECT_FALSE(poll->VoteButtonsVisible());
    EXPECT_EQ(poll->SeatResult(0), ShowdownPollDialog::Result::Accepted);

    TheSession.CurrentLocalPlayerIdx = 1;
    bool ok = false;
    poll->Initialize("Showdown", "", 0, [&] { ok = true; });
    ASSERT_TRUE(poll->VoteButtonsVisible());
    poll->OnYesButton();
    EXPECT_FALSE(poll->VoteButtonsVisible());
    poll->SetPlayerResponse(1, true); // the local vote's echo from the play flow
    // The count is the asker plus seat 1. The button recorded seat 1 already, and the echo sets
    // the same seat again instead of adding a third response.
    EXPECT_EQ(poll->ResponseCount(), 2);
    EXPECT_FALSE(poll->OkVisible());
    // A refusal is an answer too: it makes three responses for three seats, and that is what
    // brings up the OK button.
    poll->SetPlayerResponse(2, false);
    EXPECT_EQ(poll->SeatResult(2), ShowdownPollDialog::Result::Rejected);
    EXPECT_TRUE(poll->OkVisible());
    poll->OnOK();
    EXPECT_TRUE(ok);
    EXPECT_FALSE(poll->isVisible());
}

TEST_F(Showdowns, TheIntroWaitsHiddenThenRunsOnceAndGoes) {
    // As the play screen has it: made hidden.
    auto* intro = qobject_cast<ShowdownIntro*>(
        Component("ShowdownIntroBanner.qml")->createWithInitialProperties({{"visible", false}}));
    // The pointer is used right away below, so a failed cast or a component that did not load has
    // to end the test here.
    ASSERT_NE(intro, nullptr);
    intro->setParentItem(Root);
    // The QPointer turns null when the intro is destroyed, so the test can ask about it afterwards
    // without touching a dead object.
    QPointer<ShowdownIntro> alive(intro);
    // Three seconds is longer than the whole visible run of 2.6 below. A clock that started at
    // creation would have finished by now and the intro would be gone before its showdown.
    Driver.Run(3);
    ASSERT_TRUE(alive); // a scene object waits for the showdown
    intro->setVisible(true);
    Driver.Run(0.3);
    EXPECT_GT(intro->ContentScale(), 0.3);
    Driver.Run(2.3);
    // An object released with deleteLater goes away only when its event is delivered. Delivering
    // those events here lets the pointer check see the result.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST_F(Showdowns, RollButtonsNeedTheFateAndLabelsReadTheOption) {
    StartGame(BookId::Amberfall, {CharacterId::TobrinOstrevan});
    Game().AvailableFate = 2;
    ShowdownRollButtons buttons;
    // With 2 fate available the first option is out of reach and the second can just be paid. Both
    // are still shown; an option that cannot be paid is disabled, not left out.
    buttons.Initialize(4, {ShowdownOption(3, 0, 6), ShowdownOption(2, 2, 1), ShowdownOption(0, 0, 0)}, true);
    EXPECT_EQ(buttons.ShownCount(), 3);
    EXPECT_FALSE(buttons.IsEnabled(0));
    EXPECT_TRUE(buttons.IsEnabled(1));
    ShowdownOptionView* option = buttons.Button(1);
    EXPECT_EQ(option->BaseText(), "2");
    // U+2680 is the die face with one pip, for the option's single die.
    EXPECT_EQ(option->DiceText(), QString(QChar(0x2680)));
    ShowdownOptionView* none = buttons.Button(2);
    // An option of zeros has no number to show, so it reads as the localized word for none and
    // hides its dice.
    EXPECT_EQ(none->BaseText(),
              QString::fromStdString(LocalizationManager::GetString(StringDomain::UI, "Cards-None")));
    EXPECT_FALSE(none->DiceVisible());
    // None of this option's figures is above the 2 fate available, so it is the final false that
    // keeps the button off.
    buttons.Initialize(4, {ShowdownOption(0, 1, 1)}, false); // not this player's roll
    EXPECT_FALSE(buttons.IsEnabled(0));
}

// ---- hit distributor ----

class Distributor : public TableParts {
protected:
    void SetUp() override {
        TableParts::SetUp();
        StartGame(BookId::Ashvessel, {CharacterId::TobrinOstrevan});
    }
    BenvarraDistributor Spread;
    // Raises (lowers) target i's spinner by one, as its button would.
    void Up(std::size_t i) {
        auto* spinner = Spread.EligibleTargets()[i].NumberSpinner.data();
        // A fatal assertion returns from this helper only, so the test that called it goes on. The
        // message names the target so that the failure can be placed.
        ASSERT_TRUE(spinner->CanIncrement()) << "target " << i;
        spinner->OnUpButton();
    }
    void Down(std::size_t i) { Spread.EligibleTargets()[i].NumberSpinner->OnDownButton(); }
    // This limit moves as points are placed: it is what the target already has plus the points
    // still free, capped by what the target can still take.
    int Max(std::size_t i) { return Spread.EligibleTargets()[i].NumberSpinner->Max(); }
};

TEST_F(Distributor, FreePointsGoWhereverAndDoneComesWhenAllArePlaced) {
    Deal({7, 9}); // foes of 9 and 10
    Spread.Activate(CharacterId::Undefined, 0, 3, TargetType::Foe, false, true);
    ASSERT_EQ(Spread.EligibleTargets().size(), 2U);
    // Nothing is placed yet, so the limit is 0 + 3 = 3, well under the 9 the foe can take.
    EXPECT_EQ(Max(0), 3);
    EXPECT_FALSE(Host.DoneShown);
    EXPECT_TRUE(Host.Instructions.contains("place: 3")) << Host.Instructions.toStdString();
    Up(0);
    Up(0);
    Up(0);
    EXPECT_EQ(Spread.PointsRemaining(), 0);
    // With no points left, the untouched target's limit falls to 0 + 0. Taking one point back
    // below frees it, and the limit rises to 1.
    EXPECT_EQ(Max(1), 0);
    EXPECT_TRUE(Host.DoneShown);
    // The second foe received nothing and is left out, so the placement lists no zero entries.
    EXPECT_EQ(Spread.Placement(), (std::vector<TargetAndDamage>{{7, 3}}));
    Down(0);
    EXPECT_FALSE(Host.DoneShown);
    EXPECT_EQ(Max(1), 1);
    // Deactivate also clears what the distributor put on the host: the done button, the
    // instruction text and the highlight.
    Spread.Deactivate();
    EXPECT_TRUE(Spread.EligibleTargets().empty());
    EXPECT_FALSE(Host.DoneShown);
    EXPECT_TRUE(Host.Instructions.isEmpty());
    EXPECT_FALSE(Host.Highlight);
}

TEST_F(Distributor, RequiredPointsArePrePlacedAndFullTargetsEndThePlacement) {
    Deal({7, 9});
    Game().GetTargetState(TargetRow::Upper, 1)->Damage = 8; // the 10 can take 2 more
    Spread.Activate(CharacterId::Undefined, 0, 5, TargetType::Foe, true, true);
    ASSERT_EQ(Spread.EligibleTargets().size(), 2U);
    // Each of the two foes is given one of the 5 required points at the start, which leaves 3.
    // That point cannot be taken back, hence the minimum of 1 below.
    EXPECT_EQ(Spread.PointsRemaining(), 3);
    EXPECT_EQ(Spread.EligibleTargets()[0].NumberSpinner->Min(), 1);
    // The first foe has 1 point and 3 are free, so it may go up to 4. The second would also reach
    // 4 by that sum, but its 2 remaining hits cap it.
    EXPECT_EQ(Max(0), 4);
    EXPECT_EQ(Max(1), 2);
    // This fills the second foe to its 2 points. The last two points can go only to the first foe,
    // ending at 3 + 2 = 5.
    Up(1);
    EXPECT_EQ(Spread.PointsRemaining(), 2);
    EXPECT_FALSE(Host.DoneShown);
    Up(0);
    Up(0);
    EXPECT_TRUE(Host.DoneShown);
    EXPECT_EQ(Spread.Placement(), (std::vector<TargetAndDamage>{{7, 3}, {9, 2}}));
}

TEST_F(Distributor, FewerRequiredPointsThanTargetsGoOneEach) {
    Deal({7, 8, 9});
    Spread.Activate(CharacterId::Undefined, 0, 2, TargetType::Foe, true, true);
    ASSERT_EQ(Spread.EligibleTargets().size(), 3U);
    // Two points cannot give each of three foes one, so nothing is placed beforehand. The limit of
    // 1 keeps both points from landing on the same foe.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Max(i), 1);
    Up(0);
    EXPECT_FALSE(Host.DoneShown);
    Up(2);
    EXPECT_TRUE(Host.DoneShown);
    EXPECT_EQ(Max(1), 0);
    // A foe that holds a point keeps a limit of 1 when no points are left, since its own point is
    // part of the sum. The empty one drops to 0.
    EXPECT_EQ(Max(0), 1);
    EXPECT_EQ(Spread.Placement(), (std::vector<TargetAndDamage>{{7, 1}, {9, 1}}));
    // Taking back a point makes the placement incomplete again and reopens the foe that was passed
    // over.
    Down(2);
    EXPECT_FALSE(Host.DoneShown);
    EXPECT_EQ(Max(1), 1);
}

TEST_F(Distributor, NoDoneWithoutATargetAndTheFateTestCountsCostModifiers) {
    Deal({2, 3}); // cases only
    Spread.Activate(CharacterId::Undefined, 0, 3, TargetType::Foe, false, true);
    EXPECT_TRUE(Spread.EligibleTargets().empty());
    // With no target there is nothing to assign, and that must not count as finished, or Done
    // would be offered for an empty placement.
    EXPECT_FALSE(Spread.AssignmentsDone());
    EXPECT_FALSE(Host.DoneShown);
    Spread.Deactivate();

    // An attack card with fate dice, on a table whose obstacle makes attacks cost one more.
    Game().BookId = BookId::Amberfall;
    const auto& cards = StaticData::Get().CharacterDecks[ToInt(CharacterId::TobrinOstrevan)].Cards;
    int attack = -1;
    // The card is searched for by its properties, so the test does not depend on a fixed place in
    // the deck. The last condition keeps the fate figure set below from going negative.
    for (std::size_t i = 0; i < cards.size() && attack < 0; ++i)
        if (cards[i].Type == ActionType::Attack && cards[i].FPDice > 0 && cards[i].FPs - cards[i].FPDice >= 0)
            attack = static_cast<int>(i);
    // Without a match the index would stay at -1, and the cast below would turn it into a huge
    // position.
    ASSERT_GE(attack, 0);
    const ActionCard& card = cards[static_cast<std::size_t>(attack)];
    // The pool is set to exactly what the card needs, with nothing to spare. With FPs 3 and FPDice
    // 1, for example, it is 2: enough now, and one short once the obstacle raises the cost to 3.
    Game().AvailableFate = card.FPs - card.FPDice;
    Spread.Activate(CharacterId::TobrinOstrevan, attack, 3, TargetType::Foe, true, false);
    EXPECT_FALSE(Spread.InsufficientFate());
    Spread.Deactivate();
    Game().AddTargetState(TargetRow::Lower, 11); // Amberfall 11: attacks cost 1 more
    // The distributor is activated anew after the obstacle is added, so the fate test sees the
    // changed table.
    Spread.Activate(CharacterId::TobrinOstrevan, attack, 3, TargetType::Foe, true, false);
    EXPECT_TRUE(Spread.InsufficientFate());
    EXPECT_FALSE(Host.DoneShown);
    Spread.Deactivate();
}

// ---- feature cards ----

class Features : public TableParts {};

TEST_F(Features, TheStuntIsUsableOnceWhenAllowedAndAUsedStuntShowsItsBack) {
    StartGame(BookId::Amberfall, {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk});
    auto* display = Make<TableFeatureCardsDisplay>("FeatureCards.qml", Root);
    display->SetCharacterId(CharacterId::TobrinOstrevan);
    StuntCardView* stunt = display->StuntCard();
    ASSERT_NE(stunt, nullptr);
    ASSERT_NE(display->TalentCard(), nullptr);
    display->SetCharacterId(CharacterId::TobrinOstrevan); // the same: the cards stay
    // Comparing the pointers shows that naming the same character again does not rebuild the
    // cards, so a caller may repeat the call freely.
    EXPECT_EQ(display->StuntCard(), stunt);

    // The card is looked up at each pick rather than remembered, and its signal is emitted as a
    // real pick would do it.
    auto pick = [&] { emit display->StuntCard()->Interactions()->OnPick(display->StuntCard()); };
    pick(); // stunts are off until the action choice allows them
    EXPECT_EQ(Sequencer.PendingMessages(), 0U);
    display->SetEnableStunt(true);
    EXPECT_TRUE(display->CanActivateStunt());
    EXPECT_TRUE(display->StuntCard()->IsFrontShowing());
    pick();
    EXPECT_EQ(Sequencer.PendingMessages(), 1U);
    pick(); // once: the pick is no longer routed
    // The first pick also ends the card's registration, so a quick second pick cannot send the
    // stunt twice. ReEnableStunt below restores it.
    EXPECT_EQ(Sequencer.PendingMessages(), 1U);
    display->ReEnableStunt();
    EXPECT_TRUE(display->IsStuntRegistered());

    // Another seat's character is never usable from here; a used stunt turns to its back.
    TheSession.CurrentLocalPlayerIdx = -1;
    // ReEnableStunt judges the conditions afresh at each call, so it can also take the
    // registration away. Here the device has no seat, so the character is not its own.
    display->ReEnableStunt();
    EXPECT_FALSE(display->IsStuntRegistered());
    TheSession.CurrentLocalPlayerIdx = 0;
    Game().Players[0].Characters[0].StuntUsed = true;
    display->ReEnableStunt();
    // The card turns over in time, so the clock has to run before its side is checked.
    Driver.Run(0.6);
    EXPECT_FALSE(display->StuntCard()->IsFrontShowing());
    EXPECT_FALSE(display->IsStuntRegistered());
}

// ---- hero buttons ----

class Heroes : public TableParts {};

TEST_F(Heroes, TwoPlayerCountersReachTheButtonThatShowsTheCharacter) {
    StartGame(BookId::Amberfall,
              {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral,
               CharacterId::LunessaDunmoral},
              2);
    auto* bar = Make<AllyBar>("AllyColumn.qml", Root);
    ASSERT_NE(bar, nullptr);
    // The bar holds its buttons ready from the start: five for single characters and two for
    // pairs. Assigning a character is what makes one count as shown.
    ASSERT_EQ(bar->HeroButtons().size(), 5U);
    ASSERT_EQ(bar->DoubleHeroButtons().size(), 2U);
    DoubleHeroButton* pair = bar->DoubleHeroButtons()[0];
    pair->AssignCharacter(1, 0);
    EXPECT_EQ(bar->Shown(), 1); // the pair is one button
    // Looking up either character of seat 1 leads to the same button, although only index 0 was
    // named in the assignment.
    EXPECT_EQ(HeroButton::FindAllyButton(1, 1), pair);
    EXPECT_EQ(HeroButton::FindAllyButton(1, 0), pair);
    EXPECT_EQ(bar->GetButtonForPlayer(1), pair);
    // The second character's counter is on the double button's second counter.
    HeroButton* found = HeroButton::FindCharacterButton(CharacterId::LunessaDunmoral);
    ASSERT_EQ(found, pair);
    // The counter is addressed by character, not by position, so the button must work out which of
    // its two counters belongs to that character. The first must stay at 0.
    found->SetTalentCounterForCharacter(CharacterId::LunessaDunmoral, 2, false);
    EXPECT_EQ(pair->TalentCounter2()->Count(), 2);
    EXPECT_EQ(pair->TalentCounter()->Count(), 0);

    pair->SetCounterValue(4);
    EXPECT_TRUE(pair->CounterVisible());
    // A value of zero hides the counter instead of showing a 0.
    pair->SetCounterValue(0);
    EXPECT_FALSE(pair->CounterVisible());
    pair->SetIsActive(true);
    EXPECT_TRUE(pair->Overlay2Active());
    // An active button turns its spinner by itself; 0.4 seconds must take it past a quarter turn.
    Driver.Run(0.4);
    EXPECT_GT(pair->SpinnerRotation(), 90);
}

TEST_F(Heroes, ASpectatorOfFivePlayersFindsEverySeatInTheAllyBar) {
    StartGame(BookId::Amberfall,
              {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral,
               CharacterId::LunessaDunmoral, CharacterId::Grumbold},
              5);
    auto* bar = Make<AllyBar>("AllyColumn.qml", Root);
    ASSERT_NE(bar, nullptr);
    std::vector<HeroButton*> singles = bar->HeroButtons();
    ASSERT_EQ(singles.size(), 5U);
    // A player sees the four others at full size; a spectator all five, smaller, in no more height.
    for (int seat = 1; seat < 5; ++seat)
        singles[static_cast<std::size_t>(seat - 1)]->AssignCharacter(seat, 0);
    Driver.Run(0.1);
    EXPECT_EQ(bar->Shown(), 4);
    // The height is read after a short run so that the layout has settled. It is the yardstick for
    // the spectator's column below.
    const double fourTall = bar->height();
    const double fullButton = singles[0]->height();
    // The first four buttons change their seats here: button 0 showed seat 1 and now shows seat 0.
    // The lookups that follow would fail if the old seat were still found on it.
    for (int seat = 0; seat < 5; ++seat)
        singles[static_cast<std::size_t>(seat)]->AssignCharacter(seat, 0);
    Driver.Run(0.1);
    for (int seat = 0; seat < 5; ++seat)
        EXPECT_EQ(HeroButton::FindAllyButton(seat, 0), singles[static_cast<std::size_t>(seat)]) << seat;
    EXPECT_EQ(bar->Shown(), 5);
    // The fifth button may not make the column taller, so the room for it has to come from smaller
    // buttons, which the next check confirms.
    EXPECT_LE(bar->height(), fourTall);
    EXPECT_LT(singles[0]->height(), fullButton);
}

TEST_F(Heroes, ALongNameWrapsUnderItsPortraitAndTheColumnStillFits) {
    StartGame(BookId::Amberfall,
              {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral,
               CharacterId::PerrisaValcazar, CharacterId::JoralAndOrsolva},
              5);
    auto* bar = Make<AllyBar>("AllyColumn.qml", Root);
    ASSERT_NE(bar, nullptr);
    const double available = 640;
    // The column gets its height limit through this property and must fit its buttons and names
    // within it.
    bar->setProperty("availableHeight", available);
    for (int seat = 1; seat <= 4; ++seat)
        bar->HeroButtons()[static_cast<std::size_t>(seat - 1)]->AssignCharacter(seat, 0);
    Driver.Run(0.1);
    HeroButton* joral = HeroButton::FindCharacterButton(CharacterId::JoralAndOrsolva);
    ASSERT_NE(joral, nullptr);
    QQuickItem* name = nullptr;
    // The name label is found among the button's direct children by its text, so the test does not
    // depend on how the item is called in the QML.
    for (QQuickItem* child : joral->childItems())
        if (child->property("text").toString() == joral->Name())
            name = child;
    ASSERT_NE(name, nullptr) << joral->Name().toStdString();
    EXPECT_EQ(name->property("lineCount").toInt(), 2);
    // Two lines alone could still hide a cut-off name, so the label must also report that nothing
    // was left out.
    EXPECT_FALSE(name->property("truncated").toBool()) << joral->Name().toStdString();
    EXPECT_EQ(joral->NameLines(), 2);
    // The extra line is counted: four buttons and their names stay within the column's height.
    EXPECT_EQ(bar->Shown(), 4);
    // One of the four names wraps, and its extra line must come out of the same height. The last
    // check allows one unit for rounding.
    EXPECT_EQ(bar->WrappedNames(), 1);
    EXPECT_LE(bar->height(), available + 1);
}

TEST_F(Heroes, TalentCounterShowsItsCountAndBouncesOnlyAboveZero) {
    HeroButtonTalentCounter counter;
    counter.SetCounterType(ActionType::Overcome);
    counter.SetCount(2);
    // The count is already 2, so it is the type that keeps the content hidden. Changing the type
    // to Attack shows it without setting the count again.
    EXPECT_FALSE(counter.ContentVisible()); // no picture for that type
    counter.SetCounterType(ActionType::Attack);
    EXPECT_TRUE(counter.ContentVisible());
    counter.SetCount(0);
    EXPECT_FALSE(counter.ContentVisible());
    counter.AnimateUpdate(0);
    EXPECT_FALSE(counter.Bouncing());
    // AnimateUpdate also stores the new count, as the last check shows, so it needs no SetCount
    // beside it.
    counter.AnimateUpdate(3);
    EXPECT_TRUE(counter.Bouncing());
    Driver.Run(0.1);
    EXPECT_GT(counter.ContentScale(), 1.2);
    Driver.Run(0.5);
    // The bounce must end on a scale of 1 to within floating-point precision, so that repeated
    // updates leave no lasting change in size.
    EXPECT_DOUBLE_EQ(counter.ContentScale(), 1);
    EXPECT_EQ(counter.Count(), 3);
}

} // namespace
} // namespace zelk
