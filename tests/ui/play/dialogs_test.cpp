// The play screen's dialogs on the stepped clock: one at a time with the hold handed over, the back
// key reaching only the dialog that is up, and every dialog answering exactly once.
#include "dialogs_fixture.h"

#include "rules/util.h"
#include "ui/play/dialogs/card_overlays.h"
#include "ui/play/dialogs/card_select_dialogs.h"
#include "ui/play/dialogs/character_select_dialogs.h"
#include "ui/play/dialogs/pass_and_roll_dialogs.h"
#include "ui/play/dialogs/text_dialogs.h"
#include "ui/play/table/showdown_controls.h"

#include "picture_samples.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace zelk::testing {
namespace {

using Dialogs = DialogScene;

// The share of the pixels of two pictures of one size that differ in a channel by more than
// `tolerance`.
double Unlike(const QImage& a, const QImage& b, int tolerance) {
    int unlike = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))}) > tolerance)
                ++unlike;
        }
    return static_cast<double>(unlike) / (a.width() * a.height());
}

TEST_F(Dialogs, QueueShowsOneAtATimeAndHandsTheHoldOver) {
    int answered = 0;
    Manager->ShowTextDialog("First", "One", "OK", [&] { ++answered; });
    Manager->ShowTextDialog("Second", "Two", "OK", [&] { answered += 10; });
    auto* first = Current<TextDialog>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Title(), "First");
    ASSERT_EQ(Manager->QueuedOverlays(), 1u);
    Overlay* second = Manager->OverlayQueue().front();
    EXPECT_FALSE(second->isVisible()); // made and filled at once, shown only in its turn
    EXPECT_FALSE(second->isEnabled());
    EXPECT_EQ(Node->Lockers(), 1);
    EXPECT_TRUE(Manager->CoverDisplayed());

    Settle();
    QPointer<Overlay> gone(first);
    first->OnButton0();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Manager->CurrentOverlay(), second); // at once, in the same call
    EXPECT_EQ(Node->Lockers(), 1);                // the second took its hold before the first let go
    EXPECT_FALSE(first->isEnabled());
    Driver.Run(0.35);
    EXPECT_TRUE(gone.isNull()); // destroyed 0.31 s after its hide

    Settle();
    static_cast<TextDialog*>(second)->OnButton0();
    EXPECT_EQ(answered, 11);
    EXPECT_EQ(Node->Lockers(), 0);
    EXPECT_EQ(Manager->CurrentOverlay(), nullptr);
    EXPECT_FALSE(Manager->CoverDisplayed());
    Driver.Run(0.4);
    EXPECT_FALSE(Manager->Cover()->isVisible());
}

// Under the software renderer a popping dialog's parts are drawn from pictures of themselves. The
// picture shows what the live dialog shows at that moment, and the dialog is live again once popped.
TEST_F(Dialogs, APoppingDialogIsDrawnFromPicturesOfWhatItShows) {
    Window.show();
    Manager->ShowTextDialog("Before the Bells", "The square is quiet. Too quiet.", "OK", [] {});
    auto* dialog = Current<TextDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_FALSE(dialog->childItems().isEmpty());
    QObject* layer = qvariant_cast<QObject*>(dialog->childItems().front()->property("layer"));
    ASSERT_TRUE(layer);
    Driver.Run(0.1);
    EXPECT_TRUE(layer->property("enabled").toBool());
    QImage pictured = samples::Picture(Window);
    layer->setProperty("enabled", false);
    QImage live = Window.grabWindow();
    ASSERT_EQ(pictured.size(), live.size());
    // Alike at a glance: shrunk to a pixel a 40 x 40 square, the two differ little but in a few.
    QSize tiles = pictured.size() / 40;
    QImage a = pictured.scaled(tiles, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage b = live.scaled(tiles, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LE(Unlike(a, b, 12), 0.01);
    // And the dialog is there at all: its middle is not the bare ground around it.
    EXPECT_NE(a.pixel(tiles.width() / 2, tiles.height() / 2), a.pixel(1, 1));

    layer->setProperty("enabled", true);
    Settle();
    EXPECT_FALSE(layer->property("enabled").toBool());
}

TEST_F(Dialogs, ASecondBackPressWhileADialogHidesLeavesTheNextOneOpen) {
    int confirmed = 0;
    Manager->ShowConfirmStuntDialog(CharacterId::TobrinOstrevan, CharacterId::TobrinOstrevan,
                                    [&] { ++confirmed; });
    Manager->ShowConfirmStuntDialog(CharacterId::IdrelleVantosk, CharacterId::IdrelleVantosk,
                                    [&] { confirmed += 10; });
    Overlay* first = Manager->CurrentOverlay();
    Overlay* second = Manager->OverlayQueue().front();
    Settle();
    App->HandleBackKey(); // cancels the first
    App->HandleBackKey(); // a double press: the second has not popped in, so it stays
    EXPECT_EQ(Manager->CurrentOverlay(), second);
    EXPECT_TRUE(first->IsHiding());
    Driver.Run(0.1);
    App->HandleBackKey();
    EXPECT_EQ(Manager->CurrentOverlay(), second);
    EXPECT_EQ(Node->Lockers(), 1);
    first->Cleanup(); // a late close of the hidden dialog does not reach the next one
    EXPECT_EQ(Manager->CurrentOverlay(), second);

    Settle();
    App->HandleBackKey(); // now it is up: the back key cancels it
    EXPECT_EQ(Manager->CurrentOverlay(), nullptr);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(Node->Lockers(), 0);
}

TEST_F(Dialogs, WhileADialogIsUpTheBackKeyNeverReachesTheTable) {
    int table = 0;
    App->AddBackButtonHandler([&] { ++table; });
    Manager->ShowTextDialog("Notice", "Body", "OK", {});
    Settle();
    App->HandleBackKey(); // a text dialog does not close on back, and the table does not hear it
    EXPECT_NE(Manager->CurrentOverlay(), nullptr);
    EXPECT_EQ(table, 0);
    Current<TextDialog>()->OnButton0();
    App->HandleBackKey();
    EXPECT_EQ(table, 1);
}

TEST_F(Dialogs, EveryFamilyAnswersExactlyOnce) {
    StartGame(GameType::Hotseat,
              {{CharacterId::TobrinOstrevan}, {CharacterId::IdrelleVantosk}, {CharacterId::CaedmarDunmoral}});
    std::vector<std::string> answers;
    auto say = [&](const std::string& what) { return [&answers, what] { answers.push_back(what); }; };

    Manager->ShowTextDialog("T", "B", "No", say("no"), "Yes", say("yes"));
    Settle();
    Current<TextDialog>()->OnButton1();
    Current<TextDialog>(); // gone
    answers.emplace_back("|");

    Manager->ShowSelectOptionDialog(CharacterId::TobrinOstrevan, "T", "B", {"a", "b"},
                                    [&](int i) { answers.push_back("option " + std::to_string(i)); });
    auto* options = Current<OptionSelectDialog>();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->Options().size(), 2);
    options->OnOptionButton(1);
    options->OnOptionButton(0); // fading: ignored
    options->OnOptionButton(5);

    Manager->ShowCharacterMessageDialog(CharacterId::TobrinOstrevan, "Dialog-Close", true, "Dialog-Close",
                                        say("message"));
    auto* message = Current<CharacterMessageDialog>();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Lines().size(), 1);
    EXPECT_FALSE(message->Lines().front().contains("Dialog-Close")); // the key's text, not the key
    message->OnClose();
    message->OnClose();

    Manager->ShowConfirmDiscardDialog(CharacterId::TobrinOstrevan, CharacterId::TobrinOstrevan, 0,
                                      say("discard"));
    auto* confirm = Current<ConfirmActionDialog>();
    ASSERT_TRUE(confirm);
    confirm->OnToggleConfirm(true); // "do not ask again": stored and saved at once
    EXPECT_FALSE(App->GetOptions().ConfirmDiscard);
    confirm->OnOkButton();
    confirm->OnCancelButton();

    Manager->ShowCharacterMultiSelectDialog("T", "B", true, 3, [&](std::vector<Turn> turns) {
        answers.push_back("multi " + std::to_string(turns.size()) + " " + std::to_string(turns[2].PlayerIdx));
    });
    auto* multi = Current<CharacterMultiSelectDialog>();
    ASSERT_TRUE(multi);
    ASSERT_EQ(multi->ButtonCount(), 3);
    multi->OnCharacterButton(1);
    multi->OnCharacterButton(1);
    EXPECT_EQ(multi->ButtonCountShown(1), 2);
    multi->OnCharacterButton(1); // the third pick answers by itself
    multi->OnCharacterButton(0);
    multi->OnOK();

    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "|", "option 1", "message", "discard", "multi 3 1"}));
    EXPECT_EQ(Node->Lockers(), 0);
}

TEST_F(Dialogs, MarkupComesFromOurTextsAndNamesFromPeersStayPlain) {
    std::string name = Util::SanitizeName("<b>Mallory</b><img src=x>");
    Manager->ShowTextDialog("<b>Showdown</b>", name + " <i>asks</i>", "OK", {});
    auto* dialog = Current<TextDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->Title().contains("<b>Showdown</b>"));
    EXPECT_TRUE(dialog->Body().contains("&lt;b&gt;Mallory"));
    EXPECT_FALSE(dialog->Body().contains("<img"));
    EXPECT_TRUE(dialog->Body().contains("<i>asks</i>"));
}

TEST_F(Dialogs, CharacterSelectionKeepsItsBounds) {
    GameState& game = StartGame(GameType::Hotseat, {{CharacterId::TobrinOstrevan},
                                                    {CharacterId::IdrelleVantosk},
                                                    {CharacterId::CaedmarDunmoral},
                                                    {CharacterId::PerrisaValcazar}});
    (void)game;
    std::vector<Turn> chosen;
    int answers = 0;
    Manager->ShowCharacterSelectDialog(
        "T", "B", false, false, 2, 3,
        [&](std::vector<Turn> turns) {
            chosen = std::move(turns);
            ++answers;
        },
        true, [&] { answers += 100; });
    auto* select = Current<CharacterSelectDialog>();
    ASSERT_TRUE(select);
    ASSERT_EQ(select->ToggleCount(), 3); // the active character is not offered
    EXPECT_EQ(select->ToggleTurn(0).PlayerIdx, 1);
    EXPECT_FALSE(select->OkEnabled());
    select->OnCharacterToggle(0, true);
    EXPECT_FALSE(select->OkEnabled());
    select->OnOK(); // not enough yet
    select->OnCharacterToggle(2, true);
    EXPECT_TRUE(select->OkEnabled());
    select->OnCharacterToggle(1, true);
    select->OnCharacterToggle(0, false);
    select->OnCharacterToggle(0, true); // takes the freed place at the end
    select->OnOK();
    select->OnCancel();
    EXPECT_EQ(answers, 1);
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0].PlayerIdx, 3);
    EXPECT_EQ(chosen[1].PlayerIdx, 2);
    EXPECT_EQ(chosen[2].PlayerIdx, 1);

    Manager->ShowCharacterSelectDialog(
        "T", "B", true, false, 1, 1, [&](std::vector<Turn> turns) { chosen = std::move(turns); }, false, {});
    select = Current<CharacterSelectDialog>();
    ASSERT_EQ(select->ToggleCount(), 4);
    EXPECT_FALSE(select->CanCancel());
    select->OnCharacterToggle(0, true);
    select->OnCharacterToggle(3, true); // a single choice moves
    EXPECT_FALSE(select->ToggleOn(0));
    select->OnCancel(); // no cancel here
    EXPECT_EQ(Manager->CurrentOverlay(), select);
    select->OnOK();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].PlayerIdx, 3);
}

TEST_F(Dialogs, MaxSelectionsFullLocksTheOthers) {
    StartGame(GameType::Hotseat, {{CharacterId::TobrinOstrevan},
                                  {CharacterId::IdrelleVantosk},
                                  {CharacterId::CaedmarDunmoral},
                                  {CharacterId::PerrisaValcazar}});
    Manager->ShowCharacterSelectDialog("T", "B", true, false, 2, 2, {}, false, {});
    auto* select = Current<CharacterSelectDialog>();
    select->OnCharacterToggle(0, true);
    select->OnCharacterToggle(1, true);
    EXPECT_FALSE(select->ToggleInteractive(2));
    select->OnCharacterToggle(2, true); // refused while full
    EXPECT_FALSE(select->ToggleOn(2));
    select->OnCharacterToggle(1, false);
    EXPECT_TRUE(select->ToggleInteractive(2));
}

// The tiles of a character dialog are the dialog's own for its whole life: a choice updates them in
// place. Built anew, each would stand at the row's start until the next layout pass, and a tap meant
// for one tile would land on another.
TEST_F(Dialogs, AChoiceUpdatesTheCharacterTilesInPlace) {
    StartGame(GameType::Hotseat,
              {{CharacterId::TobrinOstrevan}, {CharacterId::IdrelleVantosk}, {CharacterId::CaedmarDunmoral}});
    auto tiles = [](QQuickItem* dialog) {
        std::vector<QQuickItem*> found;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (QByteArray(item->metaObject()->className()).startsWith("CharacterTile"))
                found.push_back(item);
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(dialog);
        return found;
    };
    auto places = [](const std::vector<QQuickItem*>& items) {
        std::vector<QPointF> at;
        at.reserve(items.size());
        for (QQuickItem* item : items)
            at.push_back(item->mapToScene(QPointF()));
        return at;
    };
    Manager->ShowCharacterSelectDialog("T", "B", true, false, 1, 2, {}, false, {});
    Settle();
    auto* select = Current<CharacterSelectDialog>();
    ASSERT_TRUE(select);
    std::vector<QQuickItem*> before = tiles(select);
    ASSERT_EQ(before.size(), 3u);
    std::vector<QPointF> placed = places(before);
    select->OnCharacterToggle(0, true);
    EXPECT_EQ(tiles(select), before);
    EXPECT_EQ(places(tiles(select)), placed);
    EXPECT_TRUE(before[0]->property("chosen").toBool());
    select->OnOK();
    Settle();

    Manager->ShowCharacterMultiSelectDialog("T", "B", true, 3, [](const std::vector<Turn>&) {});
    Settle();
    auto* multi = Current<CharacterMultiSelectDialog>();
    ASSERT_TRUE(multi);
    before = tiles(multi);
    ASSERT_EQ(before.size(), 3u);
    placed = places(before);
    multi->OnCharacterButton(1);
    EXPECT_EQ(tiles(multi), before);
    EXPECT_EQ(places(tiles(multi)), placed);
    EXPECT_EQ(before[1]->property("count").toInt(), 1);
}

TEST_F(Dialogs, TheDeckDialogsCloseCancelsAndIsOnlyThereWhereCancellingIsAllowed) {
    StartGame(GameType::Solitaire,
              {{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral}});
    std::vector<PlayerCardId> hand;
    hand.reserve(5);
    for (int i = 0; i < 5; ++i)
        hand.emplace_back(CharacterId::TobrinOstrevan, i);
    std::vector<PlayerCardId> picked;
    int cancels = 0;
    Manager->ShowSelectFromDeckDialog(
        CharacterId::TobrinOstrevan, "Pick two", hand, [](PlayerCardId card) { return card.CardId % 2 == 0; },
        2, [&](std::vector<PlayerCardId> cards) { picked = std::move(cards); }, true, [&] { ++cancels; });
    auto* deck = Current<DeckCardSelectionDialog>();
    ASSERT_TRUE(deck);
    ASSERT_TRUE(deck->HandPage());
    ASSERT_EQ(deck->HandPage()->HandCards().size(), 3u); // the filter keeps cards 0, 2 and 4
    EXPECT_TRUE(deck->CanCancel());
    Settle();
    deck->OnClose();
    deck->OnClose();
    App->HandleBackKey();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(picked.empty());

    Manager->ShowSelectFromDeckDialog(
        CharacterId::TobrinOstrevan, "Pick two", hand, {}, 2,
        [&](std::vector<PlayerCardId> cards) { picked = std::move(cards); }, false, [&] { ++cancels; });
    deck = Current<DeckCardSelectionDialog>();
    EXPECT_FALSE(deck->CanCancel()); // the close control is hidden
    Settle();
    deck->OnClose();
    App->HandleBackKey();
    EXPECT_EQ(Manager->CurrentOverlay(), deck); // it waits for an answer
    auto cards = deck->HandPage()->HandCards();
    ASSERT_EQ(cards.size(), 5u);
    deck->HandPage()->ToggleCard(cards[1]);
    EXPECT_FALSE(deck->OkEnabled());
    deck->HandPage()->ToggleCard(cards[3]);
    EXPECT_TRUE(deck->OkEnabled());
    deck->HandPage()->ToggleCard(cards[4]); // a third is refused
    EXPECT_EQ(deck->Chosen(), 2);
    deck->OnOK();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(picked, (std::vector<PlayerCardId>{{CharacterId::TobrinOstrevan, 1},
                                                 {CharacterId::TobrinOstrevan, 3}}));
}

TEST_F(Dialogs, ADeckSelectionOfOneMovesTheChoice) {
    StartGame(GameType::Hotseat, {{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk},
                                  {CharacterId::CaedmarDunmoral, CharacterId::PerrisaValcazar}});
    std::vector<PlayerCardId> hand = {{CharacterId::TobrinOstrevan, 0}, {CharacterId::IdrelleVantosk, 1}};
    std::vector<PlayerCardId> picked;
    Manager->ShowSelectFromDeckDialog(CharacterId::TobrinOstrevan, "Pick", hand, {}, 1,
                                      [&](std::vector<PlayerCardId> cards) { picked = std::move(cards); },
                                      false, {});
    auto* deck = Current<DeckCardSelectionDialog>();
    EXPECT_TRUE(deck->CanSwitchCharacters());
    deck->HandPage()->ToggleCard(deck->HandPage()->HandCards()[0]);
    deck->OnSwitchCharacters(); // the partner's page: the same shared hand, an empty choice
    EXPECT_EQ(deck->CurrentCharacterId(), CharacterId::IdrelleVantosk);
    EXPECT_FALSE(deck->OkEnabled());
    deck->HandPage()->ToggleCard(deck->HandPage()->HandCards()[0]);
    deck->HandPage()->ToggleCard(deck->HandPage()->HandCards()[1]);
    EXPECT_TRUE(deck->OkEnabled());
    EXPECT_EQ(deck->Chosen(), 1);
    deck->OnOK();
    EXPECT_EQ(picked, (std::vector<PlayerCardId>{{CharacterId::IdrelleVantosk, 1}}));
}

TEST_F(Dialogs, PassConfirmation) {
    GameState& game = StartGame(GameType::Lan,
                                {{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk},
                                 {CharacterId::CaedmarDunmoral, CharacterId::PerrisaValcazar}},
                                0, 0);
    game.Players[0].Characters[0].StuntUsed = true;
    Manager->ShowPassConfirmDialog();
    auto* pass = Current<PassConfirmDialog>();
    ASSERT_TRUE(pass);
    EXPECT_TRUE(pass->NoPass());
    EXPECT_TRUE(pass->StuntNotUsed());
    EXPECT_EQ(pass->UnusedStuntCharacterId(), CharacterId::IdrelleVantosk);
    EXPECT_EQ(pass->CardCount(), 4);
    pass->OnConfirm(); // no fate: no pass
    EXPECT_EQ(Manager->CurrentOverlay(), pass);
    pass->OnViewUnusedStunt(); // opens the second character's sheet
    auto* detail = Current<CharacterDetailDialog>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->GetCharacterId(), CharacterId::IdrelleVantosk);
    detail->OnClose();
    EXPECT_TRUE(SentOf<Passed>().empty());

    game.AvailableFate = 3;
    game.Players[0].Characters[1].StuntUsed = true;
    game.Players[0].Characters[0].Hand.clear();
    Manager->ShowPassConfirmDialog();
    pass = Current<PassConfirmDialog>();
    EXPECT_FALSE(pass->NoPass());
    EXPECT_FALSE(pass->StuntNotUsed());
    EXPECT_FALSE(pass->CardsRemaining());
    pass->OnConfirm();
    pass->OnConfirm();
    EXPECT_TRUE(pass->IsHiding()); // hidden first, then sent
    ASSERT_EQ(SentOf<Passed>().size(), 1u);
    EXPECT_EQ(SentOf<Passed>()[0]->CharacterId, CharacterId::TobrinOstrevan);
}

TEST_F(Dialogs, RollModificationSteps) {
    StartGame(GameType::Solitaire,
              {{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral}});
    struct Case {
        int maxChange;
        std::vector<int> presses;
        std::vector<int> faces; // the die's face after each press (-2: released)
        std::optional<std::vector<int>> answer;
    };
    const Case cases[] = {
        {2, {1, 1, 1}, {1, -1, -2}, std::nullopt},
        {2, {0, 0}, {-1, -2}, std::nullopt},
        {1, {0, 0}, {-1, -1}, std::vector<int>{-1, 0, -1}},
        {1, {2}, {-2}, std::nullopt},
        {1,
         {1, 1, 0},
         {-1, -1, -1},
         std::vector<int>{1, -1, -1}}, // the third press, on another die, is ignored
        {2, {1, 1}, {1, -1}, std::vector<int>{1, -1, -1}},
    };
    for (const Case& c : cases) {
        std::optional<std::vector<int>> got = std::vector<int>{9};
        int calls = 0;
        Manager->ShowModifyRollOverlay(CharacterId::TobrinOstrevan, CharacterId::TobrinOstrevan, 0,
                                       {1, 0, -1}, c.maxChange, "T", "B",
                                       [&](const std::optional<std::vector<int>>& roll) {
                                           got = roll;
                                           ++calls;
                                       });
        auto* roll = Current<ModifyRollOverlay>();
        ASSERT_TRUE(roll);
        ASSERT_EQ(roll->DieFaces().size(), 3);
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            roll->ToggleDiceRoll(c.presses[i]);
            EXPECT_EQ(roll->CurrentLockedDieValue(), c.faces[i]) << "limit " << c.maxChange << " press " << i;
        }
        EXPECT_TRUE(roll->Card()); // the card the roll belongs to
        roll->OnOK();
        roll->OnCancel();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.answer);
    }
}

// A die's face is drawn from a picture of it: the picture follows the face as it is turned.
TEST_F(Dialogs, ATurnedDieShowsItsNewFace) {
    StartGame(GameType::Solitaire,
              {{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral}});
    Window.show();
    Manager->ShowModifyRollOverlay(CharacterId::TobrinOstrevan, CharacterId::TobrinOstrevan, 0, {1, 0, -1}, 2,
                                   "T", "B", [](const std::optional<std::vector<int>>&) {});
    auto* roll = Current<ModifyRollOverlay>();
    ASSERT_TRUE(roll);
    Settle();
    roll->ToggleDiceRoll(0);
    QString face = roll->DieFaces().front();
    QQuickItem* picture = nullptr;
    std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
        if (item->inherits("QQuickText") && item->property("text").toString() == face)
            picture = item->parentItem();
        for (QQuickItem* child : item->childItems())
            look(child);
    };
    look(roll);
    ASSERT_TRUE(picture);
    QObject* layer = qvariant_cast<QObject*>(picture->property("layer"));
    ASSERT_TRUE(layer && layer->property("enabled").toBool());
    QRect place = picture->mapRectToScene(picture->boundingRect()).toAlignedRect();
    QImage pictured = samples::Picture(Window).copy(place); // with the frame that sees the change
    layer->setProperty("enabled", false);
    QImage live = Window.grabWindow().copy(place);
    EXPECT_LT(Unlike(pictured, live, 60), 0.02) << face.toStdString();
}

TEST_F(Dialogs, ShowdownConfirmation) {
    struct Case {
        GameType type;
        int fate;
        bool activeStuntUsed, activeHandEmpty, otherStuntUsed;
        bool poll;
    };
    const Case cases[] = {
        {GameType::Solitaire, 5, false, false, false, false},
        {GameType::Lan, 0, true, true, false, false},   // nothing left here: start at once
        {GameType::Lan, 3, true, true, false, true},    // fate left, another has a stunt: ask everyone
        {GameType::Online, 0, false, true, true, true}, // own stunt left, the other has cards
    };
    for (const Case& c : cases) {
        std::vector<std::vector<CharacterId>> seats =
            c.type == GameType::Solitaire
                ? std::vector<std::vector<CharacterId>>{{CharacterId::TobrinOstrevan,
                                                         CharacterId::IdrelleVantosk,
                                                         CharacterId::CaedmarDunmoral}}
                : std::vector<std::vector<CharacterId>>{{CharacterId::TobrinOstrevan},
                                                        {CharacterId::IdrelleVantosk},
                                                        {CharacterId::CaedmarDunmoral}};
        GameState& game = StartGame(c.type, seats, 0, c.fate);
        game.Players[0].Characters[0].StuntUsed = c.activeStuntUsed;
        if (c.activeHandEmpty)
            game.Players[0].Characters[0].Hand.clear();
        if (c.type != GameType::Solitaire) {
            game.Players[1].Characters[0].StuntUsed = c.otherStuntUsed;
            game.Players[2].Characters[0].StuntUsed = true;
            game.Players[2].Characters[0].Hand.clear();
            if (!c.otherStuntUsed)
                game.Players[1].Characters[0].Hand.clear();
        }
        Manager->ShowShowdownConfirmDialog();
        auto* dialog = Current<TextDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->ButtonActive(1));
        EXPECT_FALSE(dialog->ButtonActive(2));
        dialog->OnButton1();
        EXPECT_EQ(SentOf<PollEnterShowdown>().size(), c.poll ? 1u : 0u);
        EXPECT_EQ(SentOf<StartShowdown>().size(), c.poll ? 0u : 1u);
    }
    // Not the local player's turn: nothing opens.
    GameState& game =
        StartGame(GameType::Lan, {{CharacterId::TobrinOstrevan}, {CharacterId::IdrelleVantosk}}, 1);
    (void)game;
    Manager->ShowShowdownConfirmDialog();
    EXPECT_EQ(Manager->CurrentOverlay(), nullptr);
}

// The showdown button pressed twice asks once: two questions answered "ready" sent the move twice.
TEST_F(Dialogs, TheShowdownQuestionIsAskedOnceHoweverOftenTheButtonIsPressed) {
    StartGame(GameType::Solitaire,
              {{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral}});
    Manager->ShowShowdownConfirmDialog();
    Manager->ShowShowdownConfirmDialog();
    auto* dialog = Current<TextDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Manager->QueuedOverlays(), 0u);
    dialog->OnButton1();
    Settle();
    EXPECT_EQ(Manager->CurrentOverlay(), nullptr);
    EXPECT_EQ(SentOf<StartShowdown>().size(), 1u);
    // Once answered, the button asks again.
    Manager->ShowShowdownConfirmDialog();
    EXPECT_TRUE(Current<TextDialog>());
}

TEST_F(Dialogs, SelfClosingReportsAnswerOnceAfterHiding) {
    StartGame(GameType::Solitaire,
              {{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral}});
    int answered = 0;
    Manager->ShowActionToTargetDialog(
        CharacterId::TobrinOstrevan, 0, 0, 2, [&] { ++answered; }, true);
    auto* report = Current<ActionToTargetOverlay>();
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->ShowOk());
    Settle();
    App->HandleBackKey(); // a splash report ignores the back key
    report->OnOK();
    EXPECT_EQ(Manager->CurrentOverlay(), report);
    Driver.Run(2.3);
    EXPECT_EQ(answered, 0);
    Driver.Run(0.3); // 0.3 s of pop-in and 2.5 s: hidden, then the answer
    EXPECT_EQ(Manager->CurrentOverlay(), nullptr);
    EXPECT_EQ(answered, 1);
    Driver.Run(3);
    EXPECT_EQ(answered, 1);

    // A self-closing discard report closed early by the back key still answers, once.
    Manager->ShowDiscardDialog(CharacterId::TobrinOstrevan, CharacterId::TobrinOstrevan, 1, 2, {1, 0}, true,
                               [&] { answered += 10; });
    auto* single = Current<SingleCardOverlay>();
    ASSERT_TRUE(single);
    EXPECT_TRUE(single->ShowRoll());
    Settle();
    App->HandleBackKey();
    EXPECT_EQ(answered, 11);
    Driver.Run(3);
    EXPECT_EQ(answered, 11);

    // A report that waits for OK answers after it has been hidden.
    Manager->ShowActionToRowDialog(
        CharacterId::TobrinOstrevan, 0, TargetRow::Upper, {0, 1, 2}, 1, [&] { answered += 100; }, false);
    auto* row = Current<ActionToRowOverlay>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->TargetCount(), 3);
    EXPECT_EQ(row->SpacersShown(), 2);
    Settle();
    App->HandleBackKey();
    App->HandleBackKey();
    EXPECT_EQ(answered, 111);
    EXPECT_EQ(Node->Lockers(), 0);
}

// The pronoun of a draw from the discards is the drawer's, whoever's deck the card is from.
TEST_F(Dialogs, ADrawFromTheDiscardsTakesTheDrawersPronoun) {
    int answered = 0;
    Manager->ShowDrawFromDiscardOverlay(
        CharacterId::LunessaDunmoral, CharacterId::Undefined, CharacterId::TobrinOstrevan, 0,
        [&] { ++answered; }, false);
    auto* draw = Current<DrawActionOverlay>();
    ASSERT_TRUE(draw);
    EXPECT_TRUE(draw->Message().contains("back from her discards")) << draw->Message().toStdString();
    Settle();
    App->HandleBackKey();
    EXPECT_EQ(answered, 1);
}

TEST_F(Dialogs, SplashMessagesNeverLoseACallback) {
    int first = 0, second = 0;
    Manager->SplashStringMessage("one", [&] { ++first; });
    Driver.Run(1);
    Manager->SplashStringMessage("two", [&] { ++second; }); // replaces the first, which answers now
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(Manager->SimpleMessageText().contains("two"));
    Driver.Run(2.0);
    EXPECT_EQ(second, 0);            // the first's timer no longer runs
    Manager->DismissStringMessage(); // a tap
    Driver.Run(0.35);
    EXPECT_EQ(second, 1);
    Driver.Run(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Manager->CoverDisplayed());

    Manager->SplashKeyMessage("Dialog-Close"); // without callback: stays, whatever the input
    Driver.Run(5);
    EXPECT_TRUE(Manager->SimpleMessage()->isVisible());
    Manager->UnsplashMessage();
    Driver.Run(0.35);
    EXPECT_FALSE(Manager->SimpleMessage()->isVisible());
}

TEST_F(Dialogs, ShowCardAndFlipOverlaysFinishOnce) {
    StartGame(GameType::Solitaire,
              {{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral}});
    int shown = 0, flipped = 0;
    Manager->ShowTextDialog("Ahead", "B", "OK", {});
    Manager->ShowTalentCardOverlay(CharacterId::TobrinOstrevan, true, [&] { ++shown; });
    Driver.Run(4); // queued behind the text dialog: its time has not started
    EXPECT_EQ(shown, 0);
    Current<TextDialog>()->OnButton0();
    Driver.Run(1.0);
    EXPECT_EQ(shown, 0);
    Driver.Run(2.0);
    EXPECT_EQ(shown, 1);

    Manager->ShowFlipStuntOverlay(CharacterId::TobrinOstrevan, true, [&] { ++flipped; });
    Driver.Run(4.5); // the flip holds the card 2.2 s before and after it turns
    EXPECT_EQ(flipped, 0);
    Driver.Run(1);
    EXPECT_EQ(flipped, 1);
    EXPECT_EQ(Manager->CurrentOverlay(), nullptr);
    EXPECT_EQ(Node->Lockers(), 0);
}

TEST_F(Dialogs, AShowdownVoteReachesThePollWhileItWaitsInTheQueue) {
    StartGame(GameType::Lan,
              {{CharacterId::TobrinOstrevan}, {CharacterId::IdrelleVantosk}, {CharacterId::CaedmarDunmoral}});
    int done = 0;
    Manager->ShowTextDialog("Ahead", "B", "OK", {});
    Manager->ShowShowdownPoll("Enter the showdown?", "Everyone votes.", 0, [&] { ++done; });
    ASSERT_EQ(Manager->QueuedOverlays(), 1u);
    Manager->SetShowdownPollResponse(1, true);
    Manager->SetShowdownPollResponse(2, false);
    Current<TextDialog>()->OnButton0();
    ShowdownPollDialog* poll = Manager->CurrentOverlay()->findChild<ShowdownPollDialog*>();
    ASSERT_TRUE(poll);
    EXPECT_EQ(poll->ResponseCount(), 3);
    EXPECT_TRUE(poll->OkVisible());
    EXPECT_EQ(Node->Lockers(), 1);
    poll->OnOK(); // the panel's close ends its overlay
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Manager->CurrentOverlay(), nullptr);
    EXPECT_EQ(Node->Lockers(), 0);
}

TEST_F(Dialogs, ActionReportsCloseByThemselvesForSpectatorsAndWhenNotConfirmed) {
    GameState& game =
        StartGame(GameType::Lan, {{CharacterId::TobrinOstrevan}, {CharacterId::IdrelleVantosk}});
    EXPECT_FALSE(OverlayManager::SplashActionReports());
    App->GetOptions().ConfirmActionNotifications = false;
    EXPECT_TRUE(OverlayManager::SplashActionReports());
    game.IsTutorial = true; // the tutorial always waits for the reader
    EXPECT_FALSE(OverlayManager::SplashActionReports());
    GameSession->CurrentLocalPlayerIdx = -1; // a spectator has nobody to confirm
    EXPECT_TRUE(OverlayManager::SplashActionReports());
}

} // namespace
} // namespace zelk::testing
