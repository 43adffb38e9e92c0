// Screenshots of the table's parts assembled as the table lays them out, at the design size and
// at a small phone's, for looking at: set ZELK_TABLE_SHOTS to a folder to write them there.
#include "table_parts_fixture.h"

#include "ui/play/table/fate_display.h"
#include "ui/play/table/feature_cards_display.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/hero_buttons.h"
#include "ui/play/table/hit_distributor.h"
#include "ui/play/table/showdown_controls.h"
#include "ui/play/table/turn_covers.h"

#include "app/app_manager.h"
#include "platform/secrets.h"
#include "ui/widgets/theme.h"

#include "picture_samples.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

namespace zelk {
namespace {

// Each test seats players, places the parts and calls Save. Seat has to come first, because the
// Place methods read and fill the game record that it starts.
class Shots : public TableParts {
protected:
    void SetUp() override {
        Folder = qEnvironmentVariable("ZELK_TABLE_SHOTS");
        // The skip returns before the base SetUp, so no window is opened. TearDown still runs, and
        // it only clears hooks, which does no harm when they were never set.
        if (Folder.isEmpty())
            GTEST_SKIP() << "set ZELK_TABLE_SHOTS to a folder to take the screenshots";
        TableParts::SetUp();
        Theme::LoadFonts();
        QDir().mkpath(Folder);
        App = std::make_unique<AppManager>(Data.path(), Keys);
        QString bundles = qEnvironmentVariable("ZELK_ASSET_BUNDLES", ZELK_ASSET_BUNDLES);
        App->LoadPortraits(bundles + "/portraits.rcc");
        QQmlComponent ground(&Engine);
        ground.setData("import QtQuick\nRectangle { gradient: Gradient {"
                       " GradientStop { position: 0; color: '#1b2233' }"
                       " GradientStop { position: 1; color: '#0b0e17' } } }",
                       QUrl());
        // The created item does not depend on the component, which ends with this method. The low
        // z keeps it behind everything else placed in Root, whatever the order of creation.
        auto* back = qobject_cast<QQuickItem*>(ground.create());
        back->setParentItem(Root);
        back->setSize(QSizeF(1920, 1080));
        back->setZ(-10);
    }

    // One character a seat (solitaire: three for the one seat, two-player: two a seat).
    void Seat(int players) {
        std::vector<CharacterId> all = {CharacterId::TobrinOstrevan,  CharacterId::IdrelleVantosk,
                                        CharacterId::CaedmarDunmoral, CharacterId::PerrisaValcazar,
                                        CharacterId::KesrielVornay,   CharacterId::LunessaDunmoral};
        // These counts match how StartGame deals characters out: 3 for one seat, 4 as two pairs,
        // otherwise one for each player. The list above holds six names, so six players is the
        // most this can seat.
        std::size_t count = players == 1 ? 3 : (players == 2 ? 4 : static_cast<std::size_t>(players));
        StartGame(BookId::Amberfall,
                  std::vector<CharacterId>(all.begin(), all.begin() + static_cast<long>(count)), players);
        Game().AvailableFate = 9;
        Game().Players[0].Characters[0].TalentCounter = 2;
        // Only the two-player game gives seat 1 a second character, so this index exists in that
        // case alone.
        if (players == 2)
            Game().Players[1].Characters[1].TalentCounter = 1;
    }

    TargetBoard* PlaceBoard(bool showdown) {
        auto* board = Make<TargetBoard>("TargetBoardView.qml", Root);
        // Parts ask the host for the board and would get null before this line, so the board is
        // placed before anything that needs it.
        Host.Board = board;
        board->setPosition(QPointF(228, showdown ? 24 : 110));
        board->setSize(QSizeF(1464, showdown ? 1000 : 642));
        if (showdown)
            board->SetupShowdown();
        for (int card = 0; card < 12; ++card) {
            // Cards 0 to 5 go to the upper row and 6 to 11 to the lower. Each is added to the game
            // record and to the board, so that both describe the same table.
            TargetRow row = card < 6 ? TargetRow::Upper : TargetRow::Lower;
            Game().AddTargetState(row, card);
            TargetCardView* view = CardViewFactory::AllocateTableTargetCard(card);
            view->SetShadowEnabled(true);
            board->AddCard(row, view);
        }
        board->GetCardView(TargetRow::Upper, 3)->SetDamage(2);
        board->GetCardView(TargetRow::Lower, 0)->SetDamage(4);
        // Damage is kept separately in the view and in the record. The same numbers go to both, so
        // that a part reading the record agrees with what the card shows.
        Game().GetTargetState(TargetRow::Upper, 3)->Damage = 2;
        Game().GetTargetState(TargetRow::Lower, 0)->Damage = 4;
        return board;
    }

    void PlaceHeroes(int players) {
        auto* fate = Make<FateDisplay>("FateCounter.qml", Root);
        fate->setPosition(QPointF(36, 8));
        fate->SetAvailable(Game().AvailableFate);
        auto* bar = Make<AllyBar>("AllyColumn.qml", Root);
        bar->setPosition(QPointF(22, 112));
        // With two players each portrait button stands for a pair: seat 1 takes the ally column,
        // seat 0 the local corner. The single buttons below are not used, hence the early return.
        if (players == 2) {
            bar->setProperty("buttonSize", 132);
            bar->DoubleHeroButtons()[0]->AssignCharacter(1, 0);
            auto* local = Make<DoubleHeroButton>("DoubleHeroPortraitButton.qml", Root);
            local->setProperty("size", 126);
            local->setPosition(QPointF(8, 820));
            local->AssignCharacter(0, 0);
            local->SetCounterValue(12);
            local->SetIsActive(true);
            bar->DoubleHeroButtons()[0]->SetCounterValue(6);
            return;
        }
        bar->setProperty("buttonSize", players >= 4 ? 104 : 124);
        auto buttons = bar->HeroButtons();
        int ally = 0;
        for (int p = 0; p < players; ++p) {
            int characters = static_cast<int>(Game().Players[static_cast<std::size_t>(p)].Characters.size());
            for (int c = 0; c < characters; ++c) {
                // The first character of seat 0 gets the large local button after the loop, so the
                // column leaves it out. One player with three characters puts (0, 1) and (0, 2) in
                // buttons 0 and 1, with counters 5 and 6; five players fill four buttons, with
                // counters 5 to 8.
                if (p == 0 && c == 0)
                    continue;
                buttons[static_cast<std::size_t>(ally)]->AssignCharacter(p, c);
                buttons[static_cast<std::size_t>(ally)]->SetCounterValue(5 + ally);
                ++ally;
            }
        }
        auto* local = Make<HeroButton>("HeroPortraitButton.qml", Root);
        local->setProperty("size", 160);
        local->setPosition(QPointF(22, 812));
        local->AssignCharacter(0, 0);
        local->SetCounterValue(5);
        local->SetIsActive(true);
    }

    HandView* PlaceHand(int cards) {
        auto* hand = Make<HandView>("HandRow.qml", Root);
        hand->setPosition(QPointF(232, 786));
        hand->setSize(QSizeF(1280, 284));
        auto& held = Game().Players[0].Characters[0].Hand;
        held.clear();
        // The first eight cards are one character's 0 to 7, and the numbering starts again for the
        // next character. A hand of twelve ends with the second character's cards 0 to 3.
        for (int i = 0; i < cards; ++i)
            held.emplace_back(i < 8 ? CharacterId::TobrinOstrevan : CharacterId::IdrelleVantosk,
                              i < 8 ? i : i - 8);
        // Called once the record's hand is filled, since this is what points the view at seat 0,
        // character 0.
        hand->SwitchCharacter(0, 0);
        auto* features = Make<TableFeatureCardsDisplay>("FeatureCards.qml", Root);
        features->setPosition(QPointF(1532, 836));
        features->setSize(QSizeF(370, 226));
        features->SetCharacterId(CharacterId::TobrinOstrevan);
        return hand;
    }

    void Save(const QString& name) {
        // Steps the animation clock so that entry animations have moved on before the picture is
        // taken, without waiting in real time.
        Driver.Run(0.8);
        for (QSize size : {QSize(1920, 1080), QSize(844, 390)}) {
            Window.resize(size);
            // The smaller ratio makes the whole design fit. For 844 by 390 the ratios are about
            // 0.440 and 0.361, so s is 0.361, the content is about 693 wide, and it is shifted
            // right by about 75 and down by 0.
            double s = std::min(size.width() / 1920.0, size.height() / 1080.0);
            // Items scale about their centre by default; the offset worked out below holds only
            // for scaling from the top left corner.
            Space->setTransformOrigin(QQuickItem::TopLeft);
            Space->setScale(s);
            Space->setPosition(QPointF((size.width() - 1920 * s) / 2, (size.height() - 1080 * s) / 2));
            Driver.Run(0.05);
            QImage image = samples::Picture(Window);
            // Leaves Save only: the test that called it fails but carries on with its next
            // statement.
            ASSERT_FALSE(image.isNull());
            image.save(
                QStringLiteral("%1/%2-%3x%4.png").arg(Folder, name).arg(size.width()).arg(size.height()));
        }
    }

    QString Folder;
    // Data and Keys are declared before App, which is built from them, so they are destroyed after
    // it.
    QTemporaryDir Data;
    Secrets Keys{QStringLiteral("zelk-tests"), false};
    std::unique_ptr<AppManager> App;
};

TEST_F(Shots, TableForOnePlayerWithAHandOfFourAndTheDistributor) {
    Seat(1);
    TargetBoard* board = PlaceBoard(false);
    PlaceHeroes(1);
    PlaceHand(4);
    auto* spinner = Component("TargetPointSpinner.qml");
    // A local of the test body, so it is still alive when Save takes the pictures.
    BenvarraDistributor spread(spinner);
    spread.Activate(CharacterId::Undefined, 0, 4, TargetType::Foe, false, true);
    // Guards the index in the next statement; with an empty list there would be no element 0 to
    // press.
    ASSERT_FALSE(spread.EligibleTargets().empty());
    // One press up moves the first target's spinner off its starting value, so the picture shows a
    // distribution under way.
    spread.EligibleTargets()[0].NumberSpinner->OnUpButton();
    (void)board;
    Save("table-1p-hand4-distributor");
}

TEST_F(Shots, TableForFivePlayers) {
    Seat(5);
    PlaceBoard(false);
    // Four allies take the smaller 104 button size, which PlaceHeroes uses from four players on.
    PlaceHeroes(5);
    PlaceHand(6);
    Save("table-5p-hand6");
}

TEST_F(Shots, TableForASpectatorOfFivePlayers) {
    Seat(5);
    PlaceBoard(false);
    // No seat here: every player is in the ally bar, at the size the bar takes for five.
    auto* bar = Make<AllyBar>("AllyColumn.qml", Root);
    bar->setPosition(QPointF(34, 128));
    auto buttons = bar->HeroButtons();
    for (int p = 0; p < 5; ++p) {
        buttons[static_cast<std::size_t>(p)]->AssignCharacter(p, 0);
        buttons[static_cast<std::size_t>(p)]->SetCounterValue(3 + p);
    }
    Save("table-5p-spectator");
}

TEST_F(Shots, TableForTwoPlayersWithAHandOfTwelve) {
    Seat(2);
    PlaceBoard(false);
    PlaceHeroes(2);
    // Twelve cards is more than one character's eight, so this hand mixes both characters of the
    // seat.
    PlaceHand(12);
    Save("table-2p-hand12");
}

TEST_F(Shots, ShowdownPanelsAndTheVote) {
    Seat(3);
    // The showdown fields are set before PlaceBoard, so the record already says showdown when the
    // board is set up for it.
    Game().InShowdown = true;
    Game().ShowdownIdx = 0;
    Game().AvailableFate = 2;
    TargetBoard* board = PlaceBoard(true);
    // The target exists only once PlaceBoard has added it, and the mark is made before the card
    // options are shown.
    Game().GetTargetState(TargetRow::Lower, 0)->RolledShowdown = true;
    board->ShowShowdownCardOptions(true);
    Save("showdown-board");
    // The local seat has been 0, whose character is the one asking in the text below. Moving to
    // seat 1 shows the vote to a player who has to answer.
    TheSession.CurrentLocalPlayerIdx = 1;
    auto* poll = Make<ShowdownPollDialog>("ShowdownPollView.qml", Root);
    poll->setSize(QSizeF(1920, 1080));
    poll->Initialize("Call the showdown?", "Tobrin asks to begin the showdown. Every player must agree.", 0,
                     {});
    Save("showdown-vote");
}

TEST_F(Shots, ShowdownOverlayAndTurnCover) {
    Seat(3);
    Game().ShowdownIdx = 0;
    PlaceBoard(false);
    auto* overlay = Make<ShowdownOverlay>("ShowdownOverlayView.qml", Root);
    overlay->setSize(QSizeF(1920, 1080));
    // Set ahead of Initialize, so that the overlay starts out knowing the showdown may begin.
    overlay->SetCanStartShowdown(true);
    overlay->Initialize();
    Save("showdown-overlay");
    // Both shots share one scene. Hiding the overlay keeps it out of the second picture, while the
    // board stays behind the cover.
    overlay->setVisible(false);
    auto* cover = Make<TurnCover>("LocalTurnCover.qml", Root);
    cover->setSize(QSizeF(1920, 1080));
    cover->Show(CharacterId::IdrelleVantosk, {});
    Save("turn-cover");
}

} // namespace
} // namespace zelk
