// The tutorial played through the real window on the stepped clock, from the start menu, by doing
// only what each step asks, the way a player taps: the continue button, the one element a step
// opens, a hold on a card to zoom it, a tap anywhere to let it go. Stray taps on other registered
// elements and a visit to the pause panel come in between and must change nothing.
//
// The run also checks the built-in showdown save: at the step before the showdown the game is
// written through the real save code and compared with assets/games/tutshowdown.txt. When the
// script, the rules or the save format change, regenerate it with
//   ZELK_WRITE_TUTSHOWDOWN=1 ctest --test-dir build/release -R TutorialRun.PlaysToVictory
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/asset_bundle_wrangler.h"
#include "app/screen_wrangler.h"
#include "menu_fixture.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "session/session.h"
#include "ui/play/play_scene.h"
#include "ui/play/play_screen_manager.h"
#include "ui/play/table/fate_display.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/showdown_controls.h"
#include "ui/play/table/table.h"
#include "ui/play/table/turn_covers.h"
#include "ui/screens/options/bug_report_dialog.h"
#include "ui/screens/tutorial/tutorial_manager.h"
#include "ui/screens/tutorial/tutorial_message_box.h"
#include "ui/widgets/input_isolation.h"
#include "view/any_input_catcher.h"
#include "view/cards/card_art.h"

namespace zelk {
namespace {

using GameScreen::Id;

constexpr int ShowdownStep = 220;

class TutorialRun : public MenuWindow {
protected:
    static void SetUpTestSuite() {
        Art = std::make_unique<ResourceCardArt>(QStringLiteral(ZELK_ASSET_BUNDLES));
        Art->LoadAll();
        CardArtSource::Install(Art.get());
    }
    static void TearDownTestSuite() {
        CardArtSource::Install(nullptr);
        Art.reset();
    }
    void SetUp() override {
        MenuWindow::SetUp();
        RegisterPlayScene(); // the real play screen, not the menus' stand-in
        Manager->GetOptions().ShowPlanningInstructions = false;
    }

    TutorialManager* Tutorial() const { return TutorialManager::Instance(); }
    int Step() const { return Tutorial() ? Tutorial()->TutorialStep() : -1; }
    const TutorialStep& Script(int index) const {
        return StaticData::Get().TutorialSteps[static_cast<std::size_t>(index)];
    }

    // Steps the clock until `done`, at most `seconds` of game time. A scene compiles on a loader
    // thread in real time, so while a screen changes the frames wait for it.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        QDeadlineTimer deadline(120000);
        for (double t = 0; t < seconds && !deadline.hasExpired();) {
            if (done())
                return true;
            if (ScreenWrangler::Instance()->TransitioningScreen())
                QTest::qSleep(2);
            Driver->Step();
            QCoreApplication::processEvents();
            t += 0.016;
        }
        return done();
    }

    QPoint Centre(const QQuickItem* item) const {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void TapAt(QPoint point) {
        QTest::mouseClick(Window, Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    }
    // A press held until the card zooms, as a player zooms a card.
    void Hold(const QQuickItem* item) {
        QPoint at = Centre(item);
        QTest::mouseMove(Window, at);
        RunUntil([] { return false; }, 0.1);
        QTest::mousePress(Window, Qt::LeftButton, {}, at);
        RunUntil([] { return false; }, 1.2);
        QTest::mouseRelease(Window, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    QQuickItem* ContinueButton() const { return Find(QStringLiteral("tutorialContinue")); }

    // Starts the tutorial from the start menu and waits for its first message.
    void Begin() {
        Open(Id::StartMenu);
        Tap(QStringLiteral("learn"));
        Tap(QStringLiteral("tutorial"));
        ASSERT_TRUE(
            RunUntil([this] { return Tutorial() && Active() == Id::Play && Tutorial()->StepWaiting(); }, 30))
            << "the tutorial never showed its first step (screen " << static_cast<int>(Active()) << ")";
        // Only what a step opens takes input on the play screen.
        QList<InputIsolation*> isolations = Window->findChildren<InputIsolation*>();
        ASSERT_FALSE(isolations.isEmpty());
        for (InputIsolation* isolation : isolations)
            EXPECT_EQ(isolation->IsolationTag(), QStringLiteral("Tutorial"));
    }

    // Does what the current step asks and waits until the next one; fails with the step's number.
    void PlayStep() {
        int index = Step();
        ASSERT_GE(index, 0);
        const TutorialStep& step = Script(index);
        ASSERT_TRUE(
            RunUntil([this] { return Tutorial()->StepWaiting() || Tutorial()->TutorialStep() != Step(); },
                     30) ||
            step.Trigger == TutorialTrigger::ElapsedTime)
            << "step " << index << " never showed";
        auto advanced = [this, index] { return !Tutorial() || Tutorial()->TutorialStep() != index; };
        double patience = 30;
        switch (step.Trigger) {
        case TutorialTrigger::None: {
            QQuickItem* button = ContinueButton();
            ASSERT_NE(button, nullptr) << "step " << index << " shows no continue button";
            TapAt(Centre(button));
            break;
        }
        case TutorialTrigger::Click:
        case TutorialTrigger::Select: {
            StrayTaps(index);
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(RunUntil(
                [this] { return Tutorial()->EnabledElement() && Tutorial()->EnabledElement()->isVisible(); },
                15))
                << "step " << index << ": no element " << step.EnableElement
                << " to tap; registered: " << Keys();
            // Let it arrive where it flies to; a tap the table was not ready for is tapped again.
            for (int attempt = 0; attempt < 20 && !advanced(); ++attempt) {
                RunUntil(advanced, 0.6);
                if (!advanced() && Tutorial()->EnabledElement())
                    TapAt(Centre(Tutorial()->EnabledElement()));
                RunUntil(advanced, 0.4);
            }
            break;
        }
        case TutorialTrigger::Zoom: {
            ASSERT_TRUE(RunUntil([this] { return Tutorial()->EnabledElement() != nullptr; }, 15))
                << "step " << index << ": no card " << step.EnableElement << " to zoom";
            // A card zooms once the table takes input; a player holds it again until it does.
            for (int attempt = 0; attempt < 20 && !advanced(); ++attempt) {
                RunUntil(advanced, 0.6);
                if (!advanced() && Tutorial()->EnabledElement())
                    Hold(Tutorial()->EnabledElement());
            }
            break;
        }
        case TutorialTrigger::Unzoom: TapAt(QPoint(Window->width() / 2, Window->height() / 10)); break;
        case TutorialTrigger::TurnChange:
            // The hand-over cover waits for a tap; the step itself opens nothing.
            for (int attempt = 0; attempt < 60 && !advanced(); ++attempt) {
                RunUntil(advanced, 0.5);
                TurnCover* cover =
                    PlayScreenManager::Instance() ? PlayScreenManager::Instance()->TurnCover() : nullptr;
                if (cover && !advanced() && cover->isVisible() && !cover->IsDismissing())
                    TapAt(Centre(cover));
            }
            break;
        default: patience = 60; break;
        }
        ASSERT_TRUE(RunUntil(advanced, patience))
            << "step " << index << " (" << step.MessageKey << ", waits for " << static_cast<int>(step.Trigger)
            << ") did not end";
    }

    // Taps that a step did not ask for: on registered elements it did not open, and a visit to the
    // pause panel. None may end the step.
    void StrayTaps(int index) {
        if (index % 7 != 2)
            return; // now and then, so that the run stays short
        RunUntil([this] { return Tutorial()->EnabledElement() != nullptr; }, 5);
        // Buttons that would open a dialog or end the turn, and readouts that would do nothing.
        for (const char* key : {"Showdown-Button", "Pass-Button", "Hero-Button", "Fate", "Foes-Remaining",
                                "Cases-Solved", "Targets"}) {
            QQuickItem* other = Tutorial()->Registry().Find(QString::fromLatin1(key));
            if (!other || !other->isVisible() ||
                TutorialManager::Within(other, Tutorial()->EnabledElement()) ||
                TutorialManager::Within(Tutorial()->EnabledElement(), other))
                continue;
            // What lies over the element's centre takes the tap: when that is the element the step
            // opened (a dialog over the board), the tap is the step's own, not a stray one.
            QQuickItem* hit = InputIsolation::ItemAt(Window->contentItem(), Centre(other), false);
            if (hit && TutorialManager::Within(hit, Tutorial()->EnabledElement()))
                continue;
            TapAt(Centre(other));
            RunUntil([] { return false; }, 0.3);
            ASSERT_EQ(Step(), index) << "a tap on " << key << " ended step " << index;
        }
        QQuickItem* options = Tutorial()->Registry().Find(QStringLiteral("Options-Overlay"));
        ASSERT_NE(options, nullptr);
        TapAt(Centre(options));
        RunUntil([] { return false; }, 0.5);
        ASSERT_TRUE(Tutorial()->IsMonkeyPanelShowing())
            << "the pause button did not open the panel at step " << index;
        ASSERT_EQ(Step(), index) << "opening the pause panel ended step " << index;
        QQuickItem* back = nullptr;
        RunUntil([&] { return (back = Find(QStringLiteral("tutorialReturn"))) != nullptr; }, 2);
        ASSERT_NE(back, nullptr);
        TapAt(Centre(back));
        RunUntil([this] { return !Tutorial()->IsMonkeyPanelShowing(); }, 2);
        ASSERT_FALSE(Tutorial()->IsMonkeyPanelShowing());
        ASSERT_EQ(Step(), index);
    }

    // Opens the pause panel with the play screen's options button and taps one of its buttons.
    void Pause(const QString& button) {
        QQuickItem* options = Tutorial()->Registry().Find(QStringLiteral("Options-Overlay"));
        ASSERT_NE(options, nullptr);
        TapAt(Centre(options));
        QQuickItem* found = nullptr;
        RunUntil([&] { return (found = Find(button)) != nullptr; }, 2);
        ASSERT_NE(found, nullptr) << "the pause panel shows no " << button.toStdString();
        TapAt(Centre(found));
    }

    void PlayTo(int last) {
        while (Tutorial() && Step() < last) {
            PlayStep();
            if (HasFatalFailure()) {
                Window->grabWindow().save(QDir::temp().filePath(QStringLiteral("tutorial-failed.png")));
                return;
            }
        }
    }

    std::string Keys() const {
        std::string keys;
        for (const QString& key : Tutorial()->Registry().Keys())
            keys += key.toStdString() + (Tutorial()->Registry().Find(key) ? " " : "(gone) ");
        return keys;
    }

    std::string SavedGame() {
        std::optional<std::string> text = Manager->Format().Write();
        return text.value_or(std::string());
    }

    // Every visible item below `item` that `keep` takes, in drawing order.
    static void Collect(QQuickItem* item, const std::function<bool(QQuickItem*)>& keep,
                        std::vector<QQuickItem*>& out) {
        if (!item->isVisible())
            return;
        if (keep(item))
            out.push_back(item);
        for (QQuickItem* child : item->childItems())
            Collect(child, keep, out);
    }

    // The enabled buttons that show under an item of class `T`.
    template <class T>
    std::vector<QQuickItem*> ButtonsIn() const {
        std::vector<QQuickItem*> buttons;
        Collect(
            Window->contentItem(),
            [](QQuickItem* item) {
                if (!QByteArray(item->metaObject()->className()).startsWith("ActionButton") ||
                    !item->isEnabled())
                    return false;
                for (QQuickItem* up = item->parentItem(); up; up = up->parentItem())
                    if (qobject_cast<T*>(up))
                        return true;
                return false;
            },
            buttons);
        return buttons;
    }

    // The tutorial is over and the game goes on as an ordinary one: one roll of the player's own,
    // on a showdown button that takes it, wins it. The roll's report is dismissed as a player would.
    void RollToVictory() {
        ASSERT_EQ(Tutorial(), nullptr);
        // The last step's roll is shown first.
        RunUntil([] { return false; }, 3);
        int rolls = 0;
        for (int attempt = 0; attempt < 40 && Active() != Id::Victory && Active() != Id::Defeat; ++attempt) {
            if (std::vector<QQuickItem*> dialog = ButtonsIn<ShowdownDialogBase>(); !dialog.empty()) {
                TapAt(Centre(dialog.back()));
            } else if (std::vector<QQuickItem*> rollButtons = ButtonsIn<ShowdownCardAttachment>();
                       !rollButtons.empty() && rolls == 0) {
                TapAt(Centre(rollButtons.front()));
                ++rolls;
            }
            RunUntil([this] { return Active() == Id::Victory || Active() == Id::Defeat; }, 2);
        }
        if (Active() != Id::Victory)
            Window->grabWindow().save(QDir::temp().filePath(QStringLiteral("tutorial-failed.png")));
        ASSERT_EQ(Active(), Id::Victory);
        EXPECT_EQ(rolls, 1);
    }

    // The game at the step before the showdown, through the real save code, against the built-in
    // save; with ZELK_WRITE_TUTSHOWDOWN set it is written there instead.
    void CheckShowdownSave() {
        ASSERT_EQ(Step(), ShowdownStep);
        ASSERT_TRUE(RunUntil([this] { return Tutorial()->StepWaiting(); }, 10));
        std::string saved = SavedGame();
        ASSERT_FALSE(saved.empty()) << "the game at the showdown step could not be saved";
        const std::string path = std::string(ZELK_STRING_TABLES) + "/../games/tutshowdown.txt";
        if (qEnvironmentVariableIsSet("ZELK_WRITE_TUTSHOWDOWN")) {
            std::ofstream(path, std::ios::binary) << saved;
            return;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream stored;
        stored << in.rdbuf();
        EXPECT_EQ(stored.str(), saved)
            << "assets/games/tutshowdown.txt is not the tutorial's game at its showdown step any more. If "
               "the "
               "script, the rules or the save format changed on purpose, regenerate it with\n"
               "  ZELK_WRITE_TUTSHOWDOWN=1 ctest --test-dir build/release -R TutorialRun.PlaysToVictory";
    }

    static inline std::unique_ptr<ResourceCardArt> Art;
    AnyInputCatcher AnyInput;
};

// A message keeps a clear gap from the table's notices: one just above it, touching or not, sends
// it down; one it does not come near leaves it; near the foot of the screen it goes up instead.
TEST(TutorialMessage, KeepsAGapFromTheNoticesItMustNotCover) {
    const QRectF notice(700, 425, 500, 75); // a notice over the middle of the table
    struct Case {
        const char* What;
        QRectF Box;
        double Shift;
    };
    const Case cases[] = {
        {"just under the notice, not touching", {500, 506, 900, 160}, 500 + 32 - 506},
        {"over it", {500, 450, 900, 160}, 500 + 32 - 450},
        {"well clear below", {500, 560, 900, 160}, 0},
        {"beside it", {1300, 430, 400, 160}, 0},
        {"too tall to clear it either way: up", {500, 420, 900, 560}, 425 - 32 - 980},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TutorialMessageBox::ClearShift(c.Box, {notice}, 0, 1080), c.Shift) << c.What;
}

TEST_F(TutorialRun, SkipsToTheShowdownFromAPendingDelayAndWins) {
    Begin();
    ASSERT_FALSE(HasFatalFailure());
    // Step 43 waits 3 s and then ends by itself; step 5 onwards holds the catcher for a zoom.
    const int waitStep = 43;
    ASSERT_EQ(Script(waitStep).Trigger, TutorialTrigger::ElapsedTime);
    PlayTo(6);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(AnyInput.Holds(), 0); // the zoomed card is held up
    PlayTo(waitStep);
    ASSERT_FALSE(HasFatalFailure());
    // Pause while the wait runs, then skip.
    Pause(QStringLiteral("tutorialSkip"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(
        [this] {
            return Tutorial() && Step() == ShowdownStep && Active() == Id::Play &&
                   !ScreenWrangler::Instance()->TransitioningScreen() && Tutorial()->StepWaiting();
        },
        30));
    // The wait of the step left behind never ends this one.
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(Step(), ShowdownStep);
    EXPECT_EQ(AnyInput.Holds(), 0);
    EXPECT_EQ(Tutorial()->InputHolds(), 0);
    EXPECT_TRUE(Session::Instance()->GameState().IsTutorial);
    PlayTo(static_cast<int>(StaticData::Get().TutorialSteps.size()));
    ASSERT_FALSE(HasFatalFailure());
    RollToVictory();
}

// Bundles whose batch arrives when the test lets it, not from a worker.
class HeldArt : public AssetBundleWrangler {
public:
    using AssetBundleWrangler::AssetBundleWrangler;
    void BatchLoad(const std::vector<CharacterId>&, const std::vector<BookId>&, bool,
                   std::function<void()> done, QObject* context) override {
        Arrive = [done = std::move(done), guard = QPointer<QObject>(context), guarded = context != nullptr] {
            if (!guarded || guard)
                done();
        };
    }
    std::function<void()> Arrive; // set once a screen has asked for its art
};

// No step may show before the art, nor before the deal that follows it has landed.
TEST_F(TutorialRun, TheFirstStepWaitsForTheArtAndTheDeal) {
    HeldArt art(Data.filePath("no-bundles"));
    Open(Id::StartMenu);
    Tap(QStringLiteral("learn"));
    Tap(QStringLiteral("tutorial"));
    ASSERT_TRUE(RunUntil([&] { return art.Arrive && Active() == Id::Play && Tutorial(); }, 30))
        << "the play screen never asked for its art";
    // Long past a frame or two: nothing shows while the art is missing.
    RunUntil([] { return false; }, 3);
    ASSERT_NE(PlayScreenManager::Instance(), nullptr);
    EXPECT_FALSE(PlayScreenManager::Instance()->ArtLoaded());
    EXPECT_FALSE(Tutorial()->StepWaiting());
    EXPECT_EQ(Step(), 0);
    ASSERT_NE(Tutorial()->MessageBox(), nullptr);
    EXPECT_FALSE(Tutorial()->MessageBox()->Shown());

    art.Arrive();
    ASSERT_TRUE(RunUntil([this] { return Tutorial()->StepWaiting(); }, 30)) << "no step after the art";
    EXPECT_EQ(Step(), 0);
    // The step shows over the dealt table: the whole hand is there and the pool shows its figure.
    Table* table = Table::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->HandView()->Busy());
    EXPECT_EQ(table->HandView()->Count(), 6);
    EXPECT_TRUE(table->FateDisplay()->Known());
    EXPECT_EQ(table->FateDisplay()->Available(), Session::Instance()->GameState().AvailableFate);
}

TEST_F(TutorialRun, ACardTheStepDidNotOpenTakesNoTap) {
    Begin();
    ASSERT_FALSE(HasFatalFailure());
    PlayTo(16); // the hand is dealt and the zoom lesson is over
    ASSERT_FALSE(HasFatalFailure());
    RunUntil([] { return false; }, 1);
    QQuickItem* card = Tutorial()->Registry().Find(QStringLiteral("TO-Card-2"));
    ASSERT_NE(card, nullptr);
    TapAt(Centre(card));
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(Table::Instance()->SelectedCard(), nullptr) << "a tap picked a hand card the step did not open";
    EXPECT_EQ(Step(), 16);
}

TEST_F(TutorialRun, QuittingLeavesThePlayersSavedGameAsItWas) {
    Begin();
    ASSERT_FALSE(HasFatalFailure());
    // A game of the player's own is on the disk while the tutorial runs.
    const QString save = Data.filePath(QStringLiteral("game.json"));
    const QByteArray mine = "{\"a saved game of the player's\": true}";
    {
        QFile file(save);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mine);
    }
    PlayTo(24);
    ASSERT_FALSE(HasFatalFailure());

    // On the way out, the pause panel's problem report: described, sent, and gone with the panel.
    std::string sent;
    struct Restore {
        BugReportDialog::Sender Kept = BugReportDialog::Send;
        ~Restore() { BugReportDialog::Send = Kept; }
    } restore;
    BugReportDialog::Send = [&](const std::string& whatHappened, const std::string&,
                                const std::function<void(bool, int)>& done) {
        sent = whatHappened;
        done(true, 12);
        return Connection();
    };
    BugReportDialog* form = Tutorial()->BugReport();
    Pause(QStringLiteral("tutorialReport"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Find(QStringLiteral("bugReport")), nullptr) << "the pause panel opened no report form";
    const std::string described = "The zoomed card stayed large after the step had moved on.";
    form->OnBugReportTextChanged(QString::fromStdString(described));
    Tap(QStringLiteral("bugReportSubmit"));
    EXPECT_EQ(sent, described);
    Tap(QStringLiteral("bugReportConfirm"));
    EXPECT_FALSE(form->Shown());
    EXPECT_TRUE(Tutorial()->IsMonkeyPanelShowing());
    // The back key closes the form first; leaving the panel closes an open form with it.
    Tap(QStringLiteral("tutorialReport"));
    ASSERT_TRUE(form->Shown());
    Back();
    EXPECT_FALSE(form->Shown());
    EXPECT_TRUE(Tutorial()->IsMonkeyPanelShowing());
    Tap(QStringLiteral("tutorialReport"));
    ASSERT_TRUE(form->Shown());
    Tutorial()->MonkeyReturn();
    RunUntil([this] { return !Tutorial()->IsMonkeyPanelShowing(); }, 2);
    EXPECT_FALSE(form->Shown());

    Pause(QStringLiteral("tutorialQuit"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(
        [this] {
            return !Tutorial() && Active() == Id::StartMenu &&
                   !ScreenWrangler::Instance()->TransitioningScreen();
        },
        30));
    EXPECT_EQ(Session::Instance(), nullptr);
    EXPECT_NE(Find(QStringLiteral("loadMenu")), nullptr) << "the start menu does not offer the saved game";
    QFile file(save);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), mine);
}

TEST_F(TutorialRun, PlaysToVictory) {
    Begin();
    ASSERT_FALSE(HasFatalFailure());
    PlayTo(ShowdownStep);
    ASSERT_FALSE(HasFatalFailure());
    CheckShowdownSave();
    PlayTo(static_cast<int>(StaticData::Get().TutorialSteps.size()));
    ASSERT_FALSE(HasFatalFailure());
    RollToVictory();
}

} // namespace
} // namespace zelk
