// The show nodes of card plays, the board, talents, the showdown and the end, on the real play
// screen: each on its own (the game's own view flow set aside), then a whole solitaire game played
// through the screen by moves, where no show node may stay current for long.
#include "play_screen_fixture.h"

#include "flow/messages.h"
#include "model/cards.h"
#include "model/static_data.h"
#include "play/showdown_nodes.h"
#include "play/turn_nodes.h"
#include "rules/rule_calculator.h"
#include "session/bridge.h"
#include "ui/play/dialogs/card_overlays.h"
#include "ui/play/dialogs/card_select_dialogs.h"
#include "ui/play/dialogs/character_select_dialogs.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/dialogs/text_dialogs.h"
#include "ui/play/nodes/board_nodes.h"
#include "ui/play/nodes/play_cue_outlet.h"
#include "ui/play/nodes/prompt_node.h"
#include "ui/play/nodes/report_nodes.h"
#include "ui/play/nodes/talent_showdown_nodes.h"
#include "ui/play/table/fate_display.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/hero_buttons.h"
#include "ui/play/table/showdown_controls.h"
#include "ui/play/table/target_board.h"
#include "view/any_input_catcher.h"
#include "view/local_intents.h"

#include <QtCore/QMetaObject>

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace zelk {

namespace {

// Presses what a player would press on the dialog that is up: its first button, OK or close; a
// dialog without buttons gets a tap anywhere, which the card overlays close on.
bool PressCurrentDialog(QQuickWindow* window) {
    OverlayManager* overlays = OverlayManager::Instance();
    Overlay* overlay = overlays ? overlays->CurrentOverlay() : nullptr;
    if (!overlay || overlay->IsHiding())
        return false;
    std::vector<QObject*> candidates{overlay};
    for (QQuickItem* child : overlay->childItems())
        candidates.push_back(child);
    for (const char* slot : {"OnButton0", "OnOK", "OnOkButton", "OnClose", "OnDismiss", "OnYesButton"})
        for (QObject* object : candidates)
            if (object->metaObject()->indexOfMethod(QByteArray(slot) + "()") >= 0)
                return QMetaObject::invokeMethod(object, slot);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() / 2));
    return true;
}

} // namespace

class PresentationTest : public PlayScreenTest {
protected:
    // Loads the screen and sets the game's own view flow aside (the planning node that waits for
    // who goes first), so that a test's nodes run on an idle view.
    void LoadIdle(BookId book = BookId::Amberfall, GameType type = GameType::Solitaire, int width = 1920,
                  int height = 1080) {
        Deal(book, type);
        Load(width, height);
        ASSERT_TRUE(RunUntil([this] { return CurrentView() == "PlanPreGame"; })) << CurrentView();
        ShowTable();
        View().EndCurrentState();
        // The planning notice holds the node until it is read.
        ASSERT_TRUE(RunUntil([this] {
            if (OverlayManager::Instance() && OverlayManager::Instance()->CurrentOverlay())
                PressCurrentDialog(Window.get());
            return CurrentView().empty();
        })) << CurrentView();
    }
    // Takes the game through its planning to the first character's choice of action, as a player
    // would: the first of the turn order goes first, and what waits for a tap gets it.
    void PlayToFirstChoice() {
        Deal(BookId::Amberfall, GameType::Solitaire, 7);
        Load();
        ASSERT_TRUE(RunUntil([this] { return CurrentView() == "PlanPreGame"; })) << CurrentView();
        TheTable->FirstTurnSelected({Game().TurnOrder.front()});
        ASSERT_TRUE(RunUntil([&] { return PressWhatWaits(), CurrentView() == "SelectAction"; }, 30))
            << CurrentView();
    }
    // Takes a hand-over cover away and presses the dialog in front, if any.
    void PressWhatWaits() {
        for (TurnCover* cover : Screen->findChildren<TurnCover*>())
            if (cover->isVisible() && !cover->IsDismissing())
                cover->Dismiss();
        OverlayManager* overlays = OverlayManager::Instance();
        if (overlays && overlays->CurrentOverlay() && !overlays->CurrentOverlay()->IsHiding())
            PressCurrentDialog(Window.get());
    }
    // Queues the cue's node and keeps it, so that a test can look at it after it has gone.
    CueHandle Show(Cue cue) {
        CueHandle handle = Manager->CueOutlet()->Enqueue(std::move(cue));
        _kept[handle.Id] = Manager->CueOutlet()->NodeOf(handle);
        return handle;
    }
    std::shared_ptr<ViewStateNode> NodeOf(CueHandle handle) { return _kept[handle.Id]; }
    // Steps until the node of `handle` has started and ended; false after `seconds`.
    bool RunToEnd(CueHandle handle, double seconds = 10) {
        std::shared_ptr<ViewStateNode> node = NodeOf(handle);
        return node &&
               RunUntil([&] { return node->IsActiveState() && View().CurrentState() != node; }, seconds);
    }
    // Seconds of game time until the node of `handle` ends (-1: not within `limit`).
    double TimeToEnd(CueHandle handle, double limit = 10) {
        std::shared_ptr<ViewStateNode> node = NodeOf(handle);
        for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
            if (node->IsActiveState() && View().CurrentState() != node)
                return frame / 60.0;
            Driver.Step(16);
            QCoreApplication::processEvents();
        }
        return -1;
    }

    // The app frame's catcher of any input, which notices wait on.
    AnyInputCatcher Catcher;

private:
    std::map<int, std::shared_ptr<ViewStateNode>> _kept;
};

// ---- the fate display and the hand ----

TEST_F(PresentationTest, FateCountsDownStepByStepAndTheValueShownAlreadyEndsAtOnce) {
    LoadIdle();
    FateDisplay* fate = TheTable->FateDisplay();
    Show(cue::ShowFateChange{.NewValue = 5, .Immediate = true});
    Run(0.05);
    ASSERT_EQ(fate->Available(), 5);

    std::vector<int> shown;
    QObject::connect(fate, &FateDisplay::Changed, fate, [&] {
        if (shown.empty() || shown.back() != fate->Available())
            shown.push_back(fate->Available());
    });
    CueHandle down = Show(cue::ShowFateChange{.NewValue = 2});
    double took = TimeToEnd(down);
    EXPECT_EQ(shown, (std::vector<int>{4, 3, 2}));
    // 0.6 s at animation scale 1, and not held back beyond its tween.
    EXPECT_GE(took, 0.5);
    EXPECT_LE(took, 0.8);

    CueHandle same = Show(cue::ShowFateChange{.NewValue = 2});
    EXPECT_LE(TimeToEnd(same), 0.05);
    EXPECT_EQ(fate->Available(), 2);
}

TEST_F(PresentationTest, CardsDrawnForTheLocalHeroAreDealtAndTakenBackIntoTheHand) {
    LoadIdle();
    HandView* hand = TheTable->HandView();
    Session& session = *Session::Instance();
    int player = session.CurrentLocalPlayerIdx, character = session.CurrentLocalCharacterIdx;
    CharacterId hero = Game().GetCharacterId(player, character);
    // Two cards from the draw pile that are in no hand view yet.
    const Character& seat =
        Game().Players[static_cast<std::size_t>(player)].Characters[static_cast<std::size_t>(character)];
    ASSERT_GE(seat.DrawPile.size(), 2u);
    std::vector<PlayerCardId> drawn{seat.DrawPile[0], seat.DrawPile[1]};
    int before = hand->Count();
    CueHandle draw = Show(cue::DrawCardsToHand{
        .PlayerIdx = player, .CharacterIdx = character, .Cards = drawn, .NewCardCount = before + 2});
    ASSERT_TRUE(RunToEnd(draw));
    EXPECT_EQ(hand->Count(), before + 2);
    EXPECT_GE(hand->IndexOfCard(drawn[0].DeckId, drawn[0].CardId), 0);

    CueHandle remove = Show(cue::RemoveCardFromHand{.Actor = hero,
                                                    .DeckId = drawn[0].DeckId,
                                                    .CardId = drawn[0].CardId,
                                                    .RemainingCardCount = before + 1});
    ASSERT_TRUE(RunToEnd(remove));
    EXPECT_EQ(hand->Count(), before + 1);
    EXPECT_LT(hand->IndexOfCard(drawn[0].DeckId, drawn[0].CardId), 0);

    // A card the hand does not hold is reported and the node still ends.
    CueHandle missing = Show(cue::RemoveCardFromHand{.Actor = hero,
                                                     .DeckId = drawn[0].DeckId,
                                                     .CardId = drawn[0].CardId,
                                                     .RemainingCardCount = before + 1});
    EXPECT_TRUE(RunToEnd(missing));
}

// ---- the board ----

TEST_F(PresentationTest, TheBoardIsDealtIntoItsSlotsAndARemovedFoeSetsTheFoeCounter) {
    Deal();
    Load();
    ASSERT_TRUE(RunUntil([this] { return CurrentView() == "PlanPreGame"; })) << CurrentView();
    // The set-up flew the dealt cards into their slots.
    TargetBoard* board = TheTable->GetTargetBoard();
    for (TargetRow row : {TargetRow::Upper, TargetRow::Lower})
        for (int slot = 0; slot < 6; ++slot) {
            const TargetState* state = Game().GetTargetState(row, slot);
            TargetCardView* view = board->GetCardView(row, slot);
            ASSERT_EQ(state != nullptr, view != nullptr) << static_cast<int>(row) << "/" << slot;
            if (view) {
                EXPECT_EQ(view->Index(), state->CardId);
                EXPECT_EQ(view->parentItem(), board->GetCardSlot(row, slot));
            }
        }
    View().EndCurrentState();
    ASSERT_TRUE(RunUntil([this] {
        if (OverlayManager::Instance() && OverlayManager::Instance()->CurrentOverlay())
            PressCurrentDialog(Window.get());
        return CurrentView().empty();
    }));

    int foe = -1;
    TargetRow foeRow = TargetRow::Undefined;
    for (TargetRow row : {TargetRow::Upper, TargetRow::Lower})
        for (TargetCardView* view : board->GetCardsForRow(row))
            if (view && view->Data().Type == TargetType::Foe && foe < 0) {
                foe = view->Index();
                foeRow = row;
            }
    ASSERT_GE(foe, 0);
    std::size_t rowSize = board->GetCardsForRow(foeRow).size();
    Shoot("board-dealt-1920x1080.png");
    CueHandle removal = Show(cue::RemoveTargetCard{.CardId = foe, .NewCount = 3});
    ASSERT_TRUE(RunToEnd(removal));
    EXPECT_EQ(TheTable->DefeatedFoeText(), "3");
    EXPECT_EQ(board->GetCardView(foe), nullptr);
    EXPECT_EQ(board->GetCardsForRow(foeRow).size(), rowSize - 1);

    // Gone already: a warning, the counters stay.
    Warnings.clear();
    CueHandle again = Show(cue::RemoveTargetCard{.CardId = foe, .NewCount = 9});
    ASSERT_TRUE(RunToEnd(again));
    EXPECT_EQ(TheTable->DefeatedFoeText(), "3");
    ASSERT_FALSE(Warnings.empty());
    EXPECT_NE(Warnings.back().find("already removed"), std::string::npos);

    // A resumed game's reveal sets both counters at once.
    CueHandle resumed = Show(cue::RevealOpposition{.TotalFoes = 5, .SolvedCases = 2, .Immediate = true});
    ASSERT_TRUE(RunToEnd(resumed));
    EXPECT_EQ(TheTable->DefeatedFoeText(), "5");
    EXPECT_EQ(TheTable->SolvedCaseText(), "2");
}

TEST_F(PresentationTest, TheRangeSixSwapWaitsForItsHighlightOrForTheFirstInput) {
    LoadIdle();
    // No swap at all still holds the board for the highlight and the swap's time.
    CueHandle idle = Show(cue::SwapRangeSixCards{-1, -1});
    double took = TimeToEnd(idle);
    EXPECT_GE(took, 2.8);
    EXPECT_LE(took, 3.1);

    TargetBoard* board = TheTable->GetTargetBoard();
    TargetCardView* sixth = board->GetCardView(TargetRow::Upper, 5);
    TargetCardView* first = board->GetCardView(TargetRow::Upper, 0);
    ASSERT_TRUE(sixth && first);
    CueHandle swap = Show(cue::SwapRangeSixCards{0, -1});
    Run(0.3);
    EXPECT_TRUE(sixth->HighlightEnabled());
    Shoot("range-six-1920x1080.png");
    // A tap cuts the wait short.
    QTest::mouseClick(Window.get(), Qt::LeftButton, {}, QPoint(960, 540));
    double rest = TimeToEnd(swap);
    EXPECT_GE(rest, 0);
    EXPECT_LE(rest, 0.7);
    EXPECT_EQ(board->GetCardView(TargetRow::Upper, 0), sixth);
    EXPECT_EQ(board->GetCardView(TargetRow::Upper, 5), first);
    EXPECT_FALSE(sixth->HighlightEnabled());
}

// ---- talents ----

// With two seats the second character of a seat shares a double button; its counter must reach the
// button that shows it, not a hidden one.
TEST_F(PresentationTest, ATwoSeatTalentCounterReachesTheShownButtonOfItsCharacter) {
    LoadIdle(BookId::Amberfall, GameType::Hotseat);
    ASSERT_EQ(Game().NumberOfPlayers, 2);
    for (int player = 0; player < 2; ++player) {
        CharacterId second = Game().GetCharacterId(player, 1);
        ASSERT_NE(second, CharacterId::Undefined);
        CueHandle update = Show(cue::UpdateTalentCounter{.Character = second, .NewCount = 2 + player});
        ASSERT_TRUE(RunToEnd(update));
        Run(0.6);
        HeroButton* button = HeroButton::FindCharacterButton(second);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isVisible()) << "player " << player;
        auto* twin = qobject_cast<DoubleHeroButton*>(button);
        ASSERT_TRUE(twin);
        ASSERT_EQ(twin->SecondCharacterId(), second);
        EXPECT_EQ(twin->TalentCounter2()->Count(), 2 + player) << "player " << player;
    }
}

// ---- the showdown and the end ----

// The asking seat is the cue's: a table running behind the record starts the poll after the
// showdown has moved the turn on, and the answers of the other seats must still complete it.
TEST_F(PresentationTest, PollAnswersThatComeBeforeTheDialogAreShownWhenItOpens) {
    LoadIdle(BookId::Amberfall, GameType::Hotseat);
    CueHandle poll = Show(cue::PromptPollEnterShowdown{.AskingPlayer = 0});
    Game().ActivePlayerIdx = 1;
    // Told before it started: kept for its start.
    Manager->CueOutlet()->TellPoll(1, false);
    ASSERT_TRUE(RunUntil([&] { return View().CurrentState() == NodeOf(poll); }));
    Run(0.5);
    OverlayManager* overlays = OverlayManager::Instance();
    ASSERT_TRUE(overlays->CurrentOverlay());
    EXPECT_EQ(overlays->CurrentOverlay()->objectName(), "ShowdownPollDialog");
    auto* dialog = overlays->CurrentOverlay()->findChild<ShowdownPollDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->SeatResult(1), ShowdownPollDialog::Result::Rejected);
    EXPECT_FALSE(dialog->Response(1));
    EXPECT_TRUE(dialog->OkVisible()); // every seat has answered
    Shoot("showdown-poll-1920x1080.png");
    // Its OK ends it.
    ASSERT_TRUE(PressCurrentDialog(Window.get()));
    EXPECT_TRUE(RunToEnd(poll));
}

TEST_F(PresentationTest, TheEndScreensFadeAndTheirNodeNeverEnds) {
    for (bool victory : {true, false}) {
        SCOPED_TRACE(victory);
        Faded.clear();
        LoadIdle();
        CueHandle end =
            victory ? Show(cue::TransitionToVictoryScreen{}) : Show(cue::TransitionToDefeatScreen{});
        Run(2);
        ASSERT_EQ(Faded.size(), 1u);
        EXPECT_EQ(Faded[0], victory ? GameScreen::Id::Victory : GameScreen::Id::Defeat);
        EXPECT_EQ(View().CurrentState(), NodeOf(end));
        Screen.reset();
        Window.reset();
    }
}

// ---- a whole game ----

namespace {

// Records the prompts the rules queue, in order, and forgets those their play node ends; everything
// goes on to the play screen's own outlet.
class PromptRecorder : public CueOutlet {
public:
    struct Entry {
        CueHandle Handle;
        Cue Value;
    };
    CueOutlet* Next = nullptr;
    PlayCueOutlet* Screen = nullptr;
    std::deque<Entry> Open;

    static bool Answered(const Cue& cue) {
        return std::holds_alternative<cue::SelectAction>(cue) ||
               std::holds_alternative<cue::SelectActionCardTarget>(cue) ||
               std::holds_alternative<cue::SelectActionTargetRow>(cue) ||
               std::holds_alternative<cue::SelectActionCardTargetShortestOrLongestRange>(cue) ||
               std::holds_alternative<cue::SelectActionCardTargetInEachRow>(cue) ||
               std::holds_alternative<cue::SelectActionCardTargets>(cue) ||
               std::holds_alternative<cue::PromptShowdownRoll>(cue) ||
               std::holds_alternative<cue::PromptWizardPISelect>(cue);
    }
    static bool IsPromptName(const std::string& name) {
        return name.rfind("Prompt", 0) == 0 || name.rfind("Select", 0) == 0 || name.rfind("Wait", 0) == 0 ||
               name.rfind("Distribute", 0) == 0 || name == "PlanPreGame" ||
               name == "ResolveActionCardRolls" || name.rfind("TransitionTo", 0) == 0;
    }

    CueHandle Enqueue(Cue cue) override { return Keep(cue, Next->Enqueue(cue)); }
    CueHandle Stage(Cue cue) override { return Keep(cue, Next->Stage(cue)); }
    void End(CueHandle handle) override {
        std::erase_if(Open, [&](const Entry& e) { return e.Handle == handle; });
        Next->End(handle);
    }
    void EndCurrent() override { Next->EndCurrent(); }
    void TellPoll(int playerIdx, bool response) override { Next->TellPoll(playerIdx, response); }

private:
    CueHandle Keep(const Cue& cue, CueHandle handle) {
        std::string name = CueNodeTable::CueName(cue);
        if (Answered(cue) || name.rfind("Prompt", 0) == 0 || name == "SelectTalentToPlay" ||
            name == "SelectActionTargetInRange")
            Open.push_back({handle, cue});
        return handle;
    }
};

// Answers the prompt dialog that is up as a player would: the first character (or option) and OK,
// and on a later try its cancel, for a choice that cannot be made as first offered.
bool AnswerPromptDialog(QQuickWindow* window, int attempt) {
    OverlayManager* overlays = OverlayManager::Instance();
    Overlay* overlay = overlays ? overlays->CurrentOverlay() : nullptr;
    if (!overlay || overlay->IsHiding())
        return false;
    if (auto* select = qobject_cast<CharacterSelectDialog*>(overlay)) {
        if (attempt % 2 == 1) {
            select->OnCancel();
        } else {
            select->OnCharacterToggle(attempt / 2 % 6, true);
            select->OnOK();
        }
        return true;
    }
    if (auto* multi = qobject_cast<CharacterMultiSelectDialog*>(overlay)) {
        multi->OnCharacterButton(0);
        if (attempt > 0)
            multi->OnOK();
        return true;
    }
    if (auto* cards = qobject_cast<DeckCardSelectionDialog*>(overlay)) {
        // The cards shown, tapped in order until as many are chosen as it asks for.
        std::vector<PlayerCardId> shown = cards->Hand();
        for (std::size_t i = 0;
             i < shown.size() && static_cast<int>(cards->SelectedCards().size()) < cards->Wanted(); ++i)
            cards->OnToggleCard(shown[(i + static_cast<std::size_t>(attempt)) % shown.size()], true);
        cards->OnOK();
        if (attempt % 2 == 1)
            cards->OnCancel();
        return true;
    }
    if (auto* options = qobject_cast<OptionSelectDialog*>(overlay)) {
        options->OnOptionButton(0);
        return true;
    }
    if (attempt % 2 == 1)
        for (const char* slot : {"OnCancel", "OnClose"})
            if (overlay->metaObject()->indexOfMethod(QByteArray(slot) + "()") >= 0)
                return QMetaObject::invokeMethod(overlay, slot);
    return PressCurrentDialog(window);
}

// The board and hand cards a prompt offers, in the cue's order: a player's first pick.
std::vector<int> OfferedTargets(const Cue& cue, const ViewStateNode& node) {
    if (auto* pick = dynamic_cast<const PromptPickTarget*>(&node))
        return pick->Eligible();
    return std::visit(
        [](const auto& c) -> std::vector<int> {
            if constexpr (requires {
                              c.UpperCardId;
                              c.LowerCardId;
                          })
                return {c.UpperCardId, c.LowerCardId};
            else if constexpr (requires {
                                   c.Sources;
                                   c.Destinations;
                               }) {
                std::vector<int> ids(c.Sources.begin(), c.Sources.end());
                for (const auto& entry : c.Destinations) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, int>)
                        ids.push_back(entry);
                    else // a list for each source
                        ids.insert(ids.end(), entry.begin(), entry.end());
                }
                return ids;
            } else
                return {};
        },
        cue);
}
std::vector<PlayerCardId> OfferedHandCards(const Cue& cue) {
    return std::visit(
        [](const auto& c) -> std::vector<PlayerCardId> {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, cue::PromptDiscardTypeCard> ||
                          std::is_same_v<T, cue::PromptFooDogDiscard>)
                return c.Eligible;
            else if constexpr (std::is_same_v<T, cue::PromptDiscardFromList>)
                return c.Options;
            else
                return {};
        },
        cue);
}

} // namespace

class WholeGame : public PresentationTest {
protected:
    void Play(BookId book, std::uint32_t seed);
};

// A book and seed, played to the end as the only seat of a solitaire game.
void WholeGame::Play(BookId book, std::uint32_t seed) {
    Faded.clear();
    Warnings.clear();
    Deal(book, GameType::Solitaire, seed);
    Load();
    Session& session = *Session::Instance();
    PromptRecorder recorder;
    recorder.Next = &session.Cues();
    recorder.Screen = Manager->CueOutlet();
    session.SetCueOutlet(&recorder);
    // However the game ends, even by a failed assertion, its screen goes, so the next game starts on
    // a clean one.
    struct TearDownScreen {
        WholeGame& Test;
        Session& TheSession;
        CueOutlet* Outlet;
        ~TearDownScreen() {
            TheSession.SetCueOutlet(Outlet);
            Test.Screen.reset();
            Test.Window.reset();
        }
    } tearDown{*this, session, recorder.Next};

    auto send = [&](std::shared_ptr<IPayload> move) { session.Bridge()->BroadcastMessage(std::move(move)); };
    int turns = 0;
    bool firstTurnChosen = false;
    std::set<std::string> shown;           // every show node that ran
    std::map<std::string, double> longest; // the longest time each stayed current
    std::set<std::string> unanswered;      // prompts this test does not answer
    std::shared_ptr<ViewStateNode> current;
    double currentFor = 0;
    std::string stalled;
    int promptAttempts = 0; // the tries at the prompt in front, for a player's next choice
    const double frame = 1.0 / 60;

    for (int step = 0; step < 60 * 60 * 25 && Faded.empty() && stalled.empty(); ++step) {
        Driver.Step(16);
        QCoreApplication::processEvents();
        GameState& game = Game();
        std::shared_ptr<ViewStateNode> now = View().CurrentState();
        if (now != current) {
            current = now;
            currentFor = 0;
        }
        currentFor += frame;
        std::string name = now ? now->StateName() : std::string();
        if (now && !PromptRecorder::IsPromptName(name)) {
            shown.insert(name);
            longest[name] = std::max(longest[name], currentFor);
            if (currentFor > 20)
                stalled = name;
        }
        // A dialog that waits for its button gets it after a second, as a player would press it.
        if (OverlayManager* overlays = OverlayManager::Instance();
            overlays && overlays->CurrentOverlay() && currentFor > 1.0 &&
            static_cast<int>(currentFor * 60) % 60 == 0)
            PressCurrentDialog(Window.get());
        // The hand-over cover waits for a tap of the next player.
        if (name == "ShowTurnChange" && currentFor > 1.0 && static_cast<int>(currentFor * 60) % 60 == 0)
            QTest::mouseClick(Window.get(), Qt::LeftButton, {},
                              QPoint(Window->width() / 2, Window->height() / 2));

        if (name == "PlanPreGame" && currentFor > 0.5 && !firstTurnChosen) {
            TheTable->FirstTurnSelected({Turn{0, 0}});
            firstTurnChosen = true;
            continue;
        }
        if (recorder.Open.empty())
            continue;
        PromptRecorder::Entry entry = recorder.Open.front();
        std::shared_ptr<ViewStateNode> node = recorder.Screen->NodeOf(entry.Handle);
        // Answered only once the view has caught up with the prompt: a show node that never ends
        // keeps it from ever being current.
        // A node that is gone ran and finished (one the play node cancelled left the list).
        bool reached = !node || node == now || node->IsActiveState();
        if (!reached)
            continue;
        // A prompt with its own node is answered through it, as the player on this device does: its
        // dialog's buttons, or the hand and board cards it offers, then its skip, done and cancel.
        // It is done with once it is no longer current.
        if (auto* prompt = dynamic_cast<PromptNode*>(node.get())) {
            if (node != now) {
                recorder.Open.pop_front();
                promptAttempts = 0;
                continue;
            }
            if (prompt->Answered() || currentFor < 0.5 || static_cast<int>(currentFor * 60) % 30 != 0)
                continue;
            const int attempt = promptAttempts++;
            if (AnswerPromptDialog(Window.get(), attempt))
                continue;
            std::vector<PlayerCardId> hand = OfferedHandCards(entry.Value);
            std::vector<int> targets = OfferedTargets(entry.Value, *node);
            if (targets.empty())
                for (int row = 0; row < 2; ++row)
                    for (int slot = 0; slot < 6; ++slot)
                        if (const TargetState* state = game.GetTargetState(row, slot))
                            targets.push_back(state->CardId);
            const int cycle = static_cast<int>(hand.size() + targets.size()) + 3;
            const int pick = attempt % cycle;
            if (pick < static_cast<int>(hand.size()))
                View().Dispatch(Local::SelectHandCard{hand[static_cast<std::size_t>(pick)].DeckId,
                                                      hand[static_cast<std::size_t>(pick)].CardId});
            else if (pick < static_cast<int>(hand.size() + targets.size()))
                View().Dispatch(
                    Local::SelectTargetCard{targets[static_cast<std::size_t>(pick) - hand.size()]});
            else if (pick == cycle - 3)
                View().Dispatch(Local::SkipOptional{});
            else if (pick == cycle - 2)
                View().Dispatch(Local::Done{});
            else
                View().Dispatch(Local::CancelBack{});
            continue;
        }
        recorder.Open.pop_front();
        if (!PromptRecorder::Answered(entry.Value)) {
            // The turn's talent choice and the in-range pick are nodes of the turn, which take the
            // move itself; a prompt without a node of its own cannot be answered by a player.
            if (std::holds_alternative<cue::SelectTalentToPlay>(entry.Value)) {
                auto message = std::make_shared<SelectTalent>();
                message->CharacterId = CharacterId::Undefined;
                send(message);
            } else if (const auto* range = std::get_if<cue::SelectActionTargetInRange>(&entry.Value)) {
                send(
                    std::make_shared<TargetSelected>(range->Eligible.empty() ? -1 : range->Eligible.front()));
            } else {
                unanswered.insert(CueNodeTable::CueName(entry.Value));
            }
            continue;
        }
        if (std::holds_alternative<cue::SelectAction>(entry.Value)) {
            ++turns;
            CharacterId actor = game.ActiveCharacterId();
            const std::vector<PlayerCardId>* hand = game.GetHandForCharacterId(actor);
            std::optional<PlayerCardId> lock, discard;
            for (const PlayerCardId& id : hand ? *hand : std::vector<PlayerCardId>{}) {
                const ActionCard& card =
                    StaticData::Get().FindDeck(id.DeckId)->Cards[static_cast<std::size_t>(id.CardId)];
                int minCost = 0, maxCost = 0;
                game.ComputeActionCostRange(card, minCost, maxCost);
                if (!lock && !card.Special && maxCost <= game.AvailableFate - 2 &&
                    PlayerTurn::CanLock(game, id.DeckId, id.CardId) &&
                    RuleCalculator::RateTable(game, id.DeckId, id.CardId).HasValidTargets)
                    lock = id;
                if (!discard && PlayerTurn::CanDiscard(game, id.DeckId, id.CardId))
                    discard = id;
            }
            if (turns > 14 || game.CheckVictory())
                send(std::make_shared<StartShowdown>());
            else if (lock)
                send(std::make_shared<LockHandCard>(lock->DeckId, lock->CardId, false));
            else if (discard && turns % 2 == 0)
                send(std::make_shared<DiscardHandCard>(discard->DeckId, discard->CardId));
            else
                send(std::make_shared<Passed>(actor));
            continue;
        }
        if (std::holds_alternative<cue::PromptShowdownRoll>(entry.Value)) {
            const Showdown& showdown = game.BookDeck().Showdowns[static_cast<std::size_t>(game.ShowdownIdx)];
            bool sent = false;
            for (int row = 0; row < 2 && !sent; ++row)
                for (int slot = 0; slot < 6 && !sent; ++slot)
                    if (const TargetState* state = game.GetTargetState(row, slot)) {
                        const auto& options = game.CardOf(*state).Type == TargetType::Case
                                                  ? showdown.CaseOptions
                                                  : showdown.FoeOptions;
                        for (int o = 0; o < static_cast<int>(options.size()) && !sent; ++o)
                            if (RunShowdown::CanRoll(game, state->CardId, o)) {
                                send(std::make_shared<ShowdownRoll>(state->CardId, o));
                                sent = true;
                            }
                    }
            continue;
        }
        // The target choices of a locked card: the first valid target (one in each row for that form).
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (requires {
                                  c.Slots;
                                  c.DeckId;
                                  c.CardId;
                              }) {
                    std::vector<int> ids = RuleCalculator::ValidTargetIds(game, c.Slots);
                    if constexpr (std::is_same_v<T, cue::SelectActionCardTargetInEachRow>) {
                        std::vector<int> each;
                        for (int row = 0; row < 2; ++row)
                            for (int slot = 0; slot < 6; ++slot)
                                if (c.Slots[static_cast<std::size_t>(row) * 6 +
                                            static_cast<std::size_t>(slot)] != TargetValidity::Invalid)
                                    if (const TargetState* s = game.GetTargetState(row, slot)) {
                                        each.push_back(s->CardId);
                                        break;
                                    }
                        ids = each;
                    } else if (!ids.empty()) {
                        ids.erase(std::next(ids.begin()), ids.end());
                    }
                    if (!ids.empty())
                        send(std::make_shared<PlayHandCard>(c.DeckId, c.CardId, ids));
                }
            },
            entry.Value);
    }

    std::string report;
    for (const auto& [name, seconds] : longest)
        report += name + " " + std::to_string(seconds).substr(0, 4) + "s; ";
    std::string missing;
    for (const std::string& name : unanswered)
        missing += name + " ";
    for (const PromptRecorder::Entry& entry : recorder.Open) {
        std::shared_ptr<ViewStateNode> node = recorder.Screen->NodeOf(entry.Handle);
        missing += "(open " + CueNodeTable::CueName(entry.Value) +
                   (node ? node->IsActiveState() ? " started" : " waiting" : " gone") + ") ";
    }
    EXPECT_TRUE(stalled.empty()) << "stalled on " << stalled << " (" << report << ")";
    ASSERT_EQ(Faded.size(), 1u) << "current " << CurrentView() << " / " << CurrentPlay()
                                << "; unanswered: " << missing << "; shown: " << report;
    EXPECT_GT(turns, 3);
    // The game showed its board, hands, fate and plays through these nodes, none of them unbuilt.
    for (const char* node :
         {"RevealOpposition", "DrawCardsToHand", "ShowFateChange", "ShowTurnChange", "ShowdownRollResult"})
        EXPECT_TRUE(shown.count(node)) << node << " never ran; shown: " << report;
    // The instant set-up of the showdown laid the table out for it.
    EXPECT_TRUE(TheTable->InShowdownLayout());
    // Every cue of the board, the hands, the announcements and the showdown has its node.
    for (const std::string& warning : Warnings) {
        if (warning.find("No view node shows the cue") != std::string::npos) {
            EXPECT_NE(warning.find(" Prompt"), std::string::npos) << warning;
        }
    }
    std::string unbuilt;
    for (const std::string& warning : Warnings)
        if (warning.find("No view node shows the cue") != std::string::npos)
            unbuilt +=
                warning.substr(warning.find("cue ") + 4, warning.find(" yet") - warning.find("cue ") - 4) +
                " ";
    std::printf("book %d: turns %d; shown: %s\nprompts without a node yet: %s\n", static_cast<int>(book),
                turns, report.c_str(), unbuilt.c_str());
}

TEST_F(WholeGame, SolitaireGamesPlayToTheirEndScreenWithoutAStalledShowNode) {
    for (auto [book, seed] : {std::pair{BookId::Amberfall, 11u}, std::pair{BookId::Glassmire, 3u},
                              std::pair{BookId::Thornveil, 5u}, std::pair{BookId::Coldlantern, 8u}}) {
        SCOPED_TRACE(static_cast<int>(book));
        Play(book, seed);
    }
}

} // namespace zelk

namespace zelk {

// The reports and covers in place on the table, at the desktop and the phone size: each shows and,
// pressed or waited for as a player would, ends.
// A talent's re-roll of one die shows the roll alone; other rolls end with their total.
TEST_F(PresentationTest, ATalentsRerollShowsNoTotal) {
    LoadIdle();
    CharacterId hero = Game().GetCharacterId(0, 0);
    ShowDiceRoll plain(
        cue::ShowDiceRoll{.Character = hero, .BaseValue = 2, .Dice = 3, .Roll = {1, 0, -1}, .ReasonKey = {}});
    EXPECT_NE(plain.Text().find(". Total 2."), std::string::npos) << plain.Text();
    ShowDiceRoll reroll(cue::ShowDiceRoll{
        .Character = hero, .Dice = 1, .Roll = {-1}, .RollTotal = -1, .ReasonKey = {}, .NoTotal = true});
    EXPECT_EQ(reroll.Text().find("Total"), std::string::npos) << reroll.Text();
    EXPECT_EQ(reroll.Text().back(), '.');
    EXPECT_EQ(reroll.Text().find("???"), std::string::npos) << reroll.Text(); // not a missing key
}

TEST_F(PresentationTest, TheReportsShowInPlaceAtBothSizes) {
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{844, 390}}) {
        SCOPED_TRACE(width);
        LoadIdle(BookId::Amberfall, GameType::Solitaire, width, height);
        QString size = QString("-%1x%2.png").arg(width).arg(height);
        App->GetOptions().ConfirmActionNotifications = true;
        CharacterId hero = Game().GetCharacterId(0, 0);
        std::vector<TargetAndDamage> targets;
        for (TargetCardView* view : TheTable->GetTargetBoard()->GetCardsForRow(TargetRow::Upper))
            if (targets.size() < 2)
                targets.push_back({view->Index(), 2});
        ASSERT_EQ(targets.size(), 2u);

        CueHandle play = Show(cue::ShowActionCardPlay{.Character = hero, .ActionId = 0, .Targets = targets});
        ASSERT_TRUE(RunUntil([&] { return OverlayManager::Instance()->CurrentOverlay() != nullptr; }));
        Shoot("report-play" + size);
        ASSERT_TRUE(PressCurrentDialog(Window.get()));
        EXPECT_TRUE(RunToEnd(play));

        CueHandle roll = Show(cue::ShowDiceRoll{.Character = hero,
                                                .BaseValue = 2,
                                                .Dice = 3,
                                                .Roll = {1, 0, -1},
                                                .RollTotal = 0,
                                                .ReasonKey = {}});
        Run(0.5);
        Shoot("report-roll" + size);
        EXPECT_TRUE(RunToEnd(roll));

        CueHandle turn = Show(cue::ShowTurnChange{.PlayerIdx = 0, .CharacterIdx = 1, .SkipCover = false});
        Run(0.8);
        Shoot("report-turn" + size);
        EXPECT_TRUE(RunUntilView(""));
        EXPECT_TRUE(RunToEnd(turn));

        CueHandle early = Show(cue::EarlyVictory{});
        ASSERT_TRUE(RunUntil([&] { return OverlayManager::Instance()->CurrentOverlay() != nullptr; }));
        Shoot("report-early-victory" + size);
        ASSERT_TRUE(PressCurrentDialog(Window.get()));
        EXPECT_TRUE(RunToEnd(early));
        Show(cue::SetupShowdown{});
        Run(3); // the showdown's announcement comes and goes
        const TargetCardView* foe = nullptr;
        for (TargetRow row : {TargetRow::Upper, TargetRow::Lower})
            for (TargetCardView* view : TheTable->GetTargetBoard()->GetCardsForRow(row))
                if (!foe && view->Data().Type == TargetType::Foe)
                    foe = view;
        ASSERT_TRUE(foe);
        Game().InShowdown = true;
        Game().ShowdownIdx = 0;
        CueHandle result =
            Show(cue::ShowdownRollResult{.Option = 0, .Roll = {1, 1}, .TargetId = foe->Index(), .Damage = 3});
        ASSERT_TRUE(RunUntil([&] { return OverlayManager::Instance()->CurrentOverlay() != nullptr; }));
        Run(0.5);
        Shoot("report-showdown" + size);
        ASSERT_TRUE(PressCurrentDialog(Window.get()));
        EXPECT_TRUE(RunToEnd(result));

        Screen.reset();
        Window.reset();
    }
}

} // namespace zelk

namespace zelk {

// A talent that cannot be used: the pair of fire talents say nothing, the protagonist's blocked
// talent shows the blocking card next (before anything queued), any other talent says why.
TEST_F(PresentationTest, AnUnusableTalentShowsTheBlockingCardFirstOrSaysWhy) {
    LoadIdle();
    OverlayManager* overlays = OverlayManager::Instance();
    auto order = [&](CharacterId character) {
        std::vector<std::string> seen;
        CueHandle talent = Show(cue::TalentUnplayable{.Character = character});
        Show(cue::Delay{.Seconds = 0.2});
        std::string notice;
        QMetaObject::Connection splash =
            QObject::connect(overlays, &OverlayManager::SimpleMessageChanged, overlays, [&] {
                if (notice.empty())
                    notice = overlays->SimpleMessageText().toStdString();
            });
        RunUntil(
            [&] {
                std::string name = CurrentView();
                if (!name.empty() && (seen.empty() || seen.back() != name))
                    seen.push_back(name);
                if (overlays->CurrentOverlay() && !overlays->CurrentOverlay()->IsHiding() &&
                    name == "ShowDetailCard")
                    PressCurrentDialog(Window.get());
                return name == "Delay";
            },
            10);
        EXPECT_TRUE(RunToEnd(talent));
        Run(0.5);
        QObject::disconnect(splash);
        return std::pair{seen, notice};
    };

    auto [pair, pairNotice] = order(CharacterId::CaedmarDunmoral);
    EXPECT_EQ(pair, (std::vector<std::string>{"Delay"}));
    EXPECT_TRUE(pairNotice.empty());

    auto [plain, plainNotice] = order(CharacterId::IdrelleVantosk);
    EXPECT_EQ(plain, (std::vector<std::string>{"TalentUnplayable", "Delay"}));
    EXPECT_EQ(plainNotice, LocalizationManager::GetString(StringDomain::UI, "Play-No-Target-For-Talent"));

    // The blocking card of the oddments book, face up on the board.
    Game().BookId = BookId::Oddments;
    TargetState* first = Game().GetTargetState(TargetRow::Upper, 0);
    ASSERT_TRUE(first);
    TargetState kept = *first;
    *first = TargetState(25);
    auto [blocked, blockedNotice] = order(CharacterId::TobrinOstrevan);
    *first = kept;
    Game().BookId = BookId::Amberfall;
    EXPECT_EQ(blocked, (std::vector<std::string>{"ShowDetailCard", "Delay"}));
    EXPECT_TRUE(blockedNotice.empty());
}

} // namespace zelk

namespace zelk {

// A showdown roll that a board card changes: the roll as thrown, the card that changed it and the
// changed roll each come on their own, in that order, the card up long enough to be read.
TEST_F(PresentationTest, AChangedShowdownRollShowsTheThrowThenTheCardThenTheChange) {
    ASSERT_NO_FATAL_FAILURE(PlayToFirstChoice());
    OverlayManager* overlays = OverlayManager::Instance();
    // A foe one hit from its end, and the obstacle that turns the first blank of every roll into a
    // minus in place of another card.
    constexpr int amberFog = 10;
    int foe = -1;
    bool placed = false;
    for (int row = 0; row < 2; ++row)
        for (int slot = 0; slot < 6; ++slot)
            if (TargetState* state = Game().GetTargetState(row, slot)) {
                if (foe < 0 && Game().CardOf(*state).Type == TargetType::Foe) {
                    foe = state->CardId;
                    state->Damage = Game().CardOf(*state).Value - 1;
                } else if (!placed) {
                    *state = TargetState(amberFog);
                    placed = true;
                }
            }
    ASSERT_TRUE(placed && foe >= 0);
    Session& session = *Session::Instance();
    session.Bridge()->BroadcastMessage(std::make_shared<StartShowdown>());
    ASSERT_TRUE(RunUntil([&] { return PressWhatWaits(), CurrentView() == "PromptShowdownRoll"; }, 30))
        << CurrentView();
    const Showdown& showdown = Game().BookDeck().Showdowns[static_cast<std::size_t>(Game().ShowdownIdx)];
    int option = -1;
    for (int o = 0; o < static_cast<int>(showdown.FoeOptions.size()); ++o)
        if (RunShowdown::CanRoll(Game(), foe, o) && showdown.FoeOptions[static_cast<std::size_t>(o)].Dice > 1)
            option = o;
    ASSERT_GE(option, 0);
    session.Bridge()->BroadcastMessage(std::make_shared<ShowdownRoll>(foe, option));

    // What is up, frame by frame: each dialog in turn, how long it was up and what its dice showed.
    struct Shown {
        std::string Name;
        int Frames = 0;
        QString Dice;
    };
    std::vector<Shown> shown;
    const int cardFrames = static_cast<int>(ShowCardOverlay::ShowTime * App->AnimationScale() * 60);
    RunUntil(
        [&] {
            Overlay* current = overlays->CurrentOverlay();
            if (!current)
                return shown.size() >= 3;
            std::string name = current->objectName().toStdString();
            if (shown.empty() || shown.back().Name != name)
                shown.push_back({name, 0, {}});
            Shown& now = shown.back();
            ++now.Frames;
            if (auto* roll = current->findChild<ShowdownRollDialog*>())
                now.Dice = roll->DiceRoll();
            // The roll reports wait for their button; the card closes by itself.
            if (name == "ShowdownRollDialog" && now.Frames == 60)
                PressCurrentDialog(Window.get());
            return false;
        },
        20);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].Name, "ShowdownRollDialog");
    EXPECT_EQ(shown[1].Name, "ShowCardOverlay");
    EXPECT_EQ(shown[2].Name, "ShowdownRollDialog");
    EXPECT_GE(shown[1].Frames, cardFrames);
    EXPECT_NE(shown[0].Dice, shown[2].Dice);
}

} // namespace zelk

namespace zelk {

// The hand a turn change shows is the record's as it stands when the change runs: a discard the
// rules made meanwhile, whose removal the view shows after the change, is gone from it already.
TEST_F(PresentationTest, ADiscardShownAfterTheHandChangeThatAlreadyLeftItOutIsNoError) {
    LoadIdle();
    GameState& game = Game();
    ASSERT_GE(game.TurnOrder.size(), 2u);
    const Turn next = game.TurnOrder[1];
    Character& who = game.Players[static_cast<std::size_t>(next.PlayerIdx)]
                         .Characters[static_cast<std::size_t>(next.CharacterIdx)];
    ASSERT_FALSE(who.Hand.empty());
    const PlayerCardId card = who.Hand.front();
    // The rules run ahead: the turn passes, and the new active character discards at once.
    CueHandle turn = Show(cue::ShowTurnChange{
        .PlayerIdx = next.PlayerIdx, .CharacterIdx = next.CharacterIdx, .SkipCover = true});
    game.DiscardCard(next.PlayerIdx, next.CharacterIdx, card.DeckId, card.CardId);
    CueHandle gone = Show(cue::RemoveCardFromHand{.Actor = who.Id,
                                                  .DeckId = card.DeckId,
                                                  .CardId = card.CardId,
                                                  .RemainingCardCount = static_cast<int>(who.Hand.size())});
    Warnings.clear();
    ASSERT_TRUE(RunToEnd(turn));
    ASSERT_TRUE(RunToEnd(gone));
    EXPECT_TRUE(Warnings.empty()) << Warnings.front();
    EXPECT_EQ(TheTable->HandView()->Cards().size(), who.Hand.size());
    EXPECT_LT(TheTable->HandView()->IndexOfCard(card.DeckId, card.CardId), 0);
}

} // namespace zelk

namespace zelk {

// A pick that names a card outside the hand shown (made in a hand put away before the pick reached
// the choice) is no choice: the choice stays open, and no card is lifted that is not there.
TEST_F(PresentationTest, APickOfACardOutsideTheShownHandLeavesTheChoiceOpen) {
    ASSERT_NO_FATAL_FAILURE(PlayToFirstChoice());
    GameState& game = Game();
    const Turn other = game.TurnOrder[1];
    const std::vector<PlayerCardId>& elsewhere = game.Players[static_cast<std::size_t>(other.PlayerIdx)]
                                                     .Characters[static_cast<std::size_t>(other.CharacterIdx)]
                                                     .Hand;
    ASSERT_FALSE(elsewhere.empty());
    std::shared_ptr<ViewStateNode> choice = View().CurrentState();
    Warnings.clear();
    View().Dispatch(Local::SelectHandCard{elsewhere.front().DeckId, elsewhere.front().CardId});
    Run(0.5);
    EXPECT_TRUE(View().CurrentState() == choice) << CurrentView();
    EXPECT_EQ(TheTable->SelectedCard(), nullptr);
    EXPECT_TRUE(Warnings.empty()) << Warnings.front();
    // A card of the hand shown is still taken.
    const ActionCardView* mine = TheTable->HandView()->Cards().front();
    View().Dispatch(Local::SelectHandCard{mine->Deck()->Id, mine->Id()});
    Run(0.5);
    EXPECT_FALSE(View().CurrentState() == choice);
    EXPECT_NE(TheTable->SelectedCard(), nullptr);
}

} // namespace zelk

namespace zelk {

// Picks that reach the choice while a zoom holds it: the first ends the choice (once the zoom goes),
// and the second is no second play. A second step would have no cue to end it, and the turn would
// wait on it for good.
TEST_F(PresentationTest, PicksWhileTheChoiceIsHeldStartOneStep) {
    ASSERT_NO_FATAL_FAILURE(PlayToFirstChoice());
    const std::vector<ActionCardView*> cards = TheTable->HandView()->Cards();
    ASSERT_GE(cards.size(), 2u);
    std::shared_ptr<ViewStateNode> choice = View().CurrentState();
    std::vector<std::string> started;
    int observer = View().AddObserver([&](const std::string& name, const std::string& message) {
        if (message.empty())
            started.push_back(name);
    });
    {
        ViewHold zoom = View().Hold("Card Zoom");
        View().Dispatch(Local::SelectHandCard{cards[0]->Deck()->Id, cards[0]->Id()});
        View().Dispatch(Local::SelectHandCard{cards[1]->Deck()->Id, cards[1]->Id()});
        Run(0.3);
        EXPECT_TRUE(View().CurrentState() == choice) << CurrentView();
    }
    Run(0.5);
    View().RemoveObserver(observer);
    // The step the first pick began is current; nothing of a second one waits behind it.
    for (const auto& waiting : View().CurrentQueue())
        started.push_back(waiting->StateName());
    EXPECT_EQ(std::count(started.begin(), started.end(), "FocusHandCard"), 1);
    EXPECT_FALSE(View().CurrentState() == choice);
    ASSERT_NE(TheTable->SelectedCard(), nullptr);
    EXPECT_EQ(TheTable->SelectedCard()->Id(), cards[0]->Id());
}

// The scene's ally buttons may be made after the table first assigned them (its incubation runs
// across frames): those made later get the same assignment, so a spectator of two finds both seats.
TEST_F(PresentationTest, AllyButtonsMadeAfterTheAssignmentAreAssignedToo) {
    LoadIdle(BookId::Amberfall, GameType::Hotseat);
    GameState& game = Game();
    ASSERT_EQ(game.NumberOfPlayers, 2);
    Session::Instance()->CurrentLocalPlayerIdx = -1;
    auto* doubles = Screen->findChild<QObject*>(QStringLiteral("doubleAllies"));
    ASSERT_TRUE(doubles);
    doubles->setProperty("model", 0);
    TheTable->AssignHeroButtons(-1, 0);
    EXPECT_EQ(HeroButton::FindAllyButton(0, 0), nullptr);
    doubles->setProperty("model", 2);
    Run(0.1);
    for (int seat = 0; seat < 2; ++seat) {
        HeroButton* button = HeroButton::FindAllyButton(seat, 0);
        ASSERT_NE(button, nullptr) << seat;
        EXPECT_EQ(button->CharacterId(), game.GetCharacterId(seat, 0)) << seat;
        EXPECT_TRUE(button->isVisible()) << seat;
        EXPECT_EQ(TheTable->FindPlayerButton(game.GetCharacterId(seat, 0), false), button) << seat;
    }
}

// The showdown's table has no ally bar: a card another character draws or gives up then changes
// no counter, and is no error.
TEST_F(PresentationTest, HandsChangingInTheShowdownNeedNoAllyBar) {
    LoadIdle();
    GameState& game = Game();
    Show(cue::SetupShowdown{});
    ASSERT_TRUE(RunUntil([&] { return TheTable->InShowdownLayout() && CurrentView().empty(); }));
    const Turn other = game.TurnOrder[1];
    Character& who = game.Players[static_cast<std::size_t>(other.PlayerIdx)]
                         .Characters[static_cast<std::size_t>(other.CharacterIdx)];
    ASSERT_FALSE(who.Hand.empty());
    const PlayerCardId card = who.Hand.back();
    Warnings.clear();
    game.DiscardCard(other.PlayerIdx, other.CharacterIdx, card.DeckId, card.CardId);
    CueHandle gone = Show(cue::RemoveCardFromHand{.Actor = who.Id,
                                                  .DeckId = card.DeckId,
                                                  .CardId = card.CardId,
                                                  .RemainingCardCount = static_cast<int>(who.Hand.size())});
    CueHandle drawn = Show(cue::DrawCardsToHand{.PlayerIdx = other.PlayerIdx,
                                                .CharacterIdx = other.CharacterIdx,
                                                .Cards = {card},
                                                .NewCardCount = static_cast<int>(who.Hand.size()) + 1});
    EXPECT_TRUE(RunToEnd(gone));
    EXPECT_TRUE(RunToEnd(drawn));
    EXPECT_TRUE(Warnings.empty()) << Warnings.front();
}

} // namespace zelk

namespace zelk {

// A card whose pick first shows the board card that changes its clues, then asks for the targets:
// the prompt is what takes the turn's cue over. Put back, the card leaves a fresh choice that the
// turn's play node still ends when it takes the next move (a stale cue left the turn waiting).
TEST_F(PresentationTest, APickThatShowsACardBeforeItsPromptLeavesTheTurnsCueWithThePrompt) {
    Deal(BookId::Sunhollow, GameType::Solitaire, 7,
         {CharacterId::SeralindBenvarra, CharacterId::CaedmarDunmoral});
    Load();
    ASSERT_TRUE(RunUntil([this] { return CurrentView() == "PlanPreGame"; })) << CurrentView();
    GameState& game = Game();
    auto first = std::find_if(game.TurnOrder.begin(), game.TurnOrder.end(), [&](const Turn& turn) {
        return game.GetCharacterId(turn.PlayerIdx, turn.CharacterIdx) == CharacterId::SeralindBenvarra;
    });
    ASSERT_NE(first, game.TurnOrder.end());
    TheTable->FirstTurnSelected({*first});
    ASSERT_TRUE(RunUntil([&] { return PressWhatWaits(), CurrentView() == "SelectAction"; }, 30))
        << CurrentView();
    ASSERT_EQ(game.ActiveCharacterId(), CharacterId::SeralindBenvarra);
    // The case card that divides its clues among targets, and the obstacle that lowers clues.
    const PlayerCardId divide(CharacterId::SeralindBenvarra, 3);
    const std::vector<PlayerCardId>* hand = game.GetHandForCharacterId(CharacterId::SeralindBenvarra);
    ASSERT_TRUE(hand && std::find(hand->begin(), hand->end(), divide) != hand->end());
    TargetState* slot = game.GetTargetState(0, 0);
    ASSERT_NE(slot, nullptr);
    slot->CardId = 10;
    slot->Inactive = false;

    View().Dispatch(Local::SelectHandCard{divide.DeckId, divide.CardId});
    ASSERT_TRUE(RunUntil([&] {
        if (CurrentView() == "ShowDetailCard")
            PressWhatWaits();
        return CurrentView() == "DistributeHitsToActionCardTargets";
    })) << CurrentView();
    View().Dispatch(Local::CancelHandCard{});
    ASSERT_TRUE(RunUntil([&] { return CurrentView() == "SelectAction"; })) << CurrentView();
    std::shared_ptr<ViewStateNode> choice = View().CurrentState();
    Session::Instance()->Bridge()->BroadcastMessage(std::make_shared<Passed>(CharacterId::SeralindBenvarra));
    EXPECT_TRUE(RunUntil([&] { return View().CurrentState() != choice; }, 5)) << CurrentView();
}

} // namespace zelk
