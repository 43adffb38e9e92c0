// The play screen's shell, table and first view nodes, driven on the stepped clock offscreen.
#include "play_screen_fixture.h"

#include "flow/messages.h"
#include "model/cards.h"
#include "model/static_data.h"
#include "play/showdown_nodes.h"
#include "rules/rule_calculator.h"
#include "session/bridge.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/dialogs/text_dialogs.h"
#include "ui/play/nodes/play_cue_outlet.h"
#include "ui/play/nodes/target_selection_nodes.h"
#include "ui/play/nodes/turn_action_nodes.h"
#include "ui/play/table/fate_display.h"
#include "ui/play/table/focus_layer.h"
#include "view/cards/card_view.h"
#include "view/local_intents.h"

#include <QtCore/QFile>

#include <algorithm>

namespace zelk {

namespace {

// A view node that answers one intent with a move, as a prompt does.
class AnswerOnDone : public ViewStateNode {
public:
    explicit AnswerOnDone(std::shared_ptr<IPayload> move) : _move(std::move(move)) {}
    void Start() override {
        RegisterHandlers([this](const Local::Done&) {
            Session::Instance()->Bridge()->BroadcastMessage(_move);
            End();
        });
    }

private:
    std::shared_ptr<IPayload> _move;
};

// The first card of the active hand that rolls no dice and has a valid target, or none.
std::optional<PlayerCardId> PlainPlayableCard(const GameState& game) {
    const std::vector<PlayerCardId>* hand =
        const_cast<GameState&>(game).GetHandForCharacterId(game.ActiveCharacterId());
    for (const PlayerCardId& id : *hand) {
        const ActionCard& card =
            StaticData::Get().FindDeck(id.DeckId)->Cards[static_cast<std::size_t>(id.CardId)];
        if (!card.RequiresDiceRolls() && !card.Special &&
            RuleCalculator::RateTable(game, id.DeckId, id.CardId).HasValidTargets)
            return id;
    }
    return std::nullopt;
}

// The play sequencer's queue ends with the victory or the defeat node.
bool EndNodeQueued(Session& session) {
    auto queued = session.PlaySequencer().GetSequenceStates();
    return !queued.empty() && (dynamic_cast<EndGameVictory*>(queued.back().get()) ||
                               dynamic_cast<EndGameDefeat*>(queued.back().get()));
}

} // namespace

// Deals the game, starts the first turn and waits for the local choice of action.
class PlayTurn : public PlayScreenTest {
protected:
    void StartFirstTurn(BookId book = BookId::Amberfall, int width = 1920, int height = 1080) {
        Deal(book);
        Load(width, height);
        ASSERT_TRUE(RunUntil([this] { return CurrentView() == "PlanPreGame"; })) << CurrentView();
        ShowTable();
        TheTable->FirstTurnSelected({Turn{0, 0}});
        ASSERT_TRUE(RunUntilView("SelectAction")) << CurrentView();
        ShowTable();
    }
};

TEST_F(PlayScreenTest, AnIntentAnsweredInAFrameIsAppliedInThatFrame) {
    Deal();
    Load();
    ASSERT_TRUE(RunUntil([this] { return CurrentView() == "PlanPreGame" && !View().PeekState(); }))
        << CurrentView();
    ASSERT_EQ(CurrentPlay(), "PreGamePlanning");
    // Queued and handed its intent before the frame: the frame starts it, delivers the intent, and
    // the session applies the move the node sends, all in one frame.
    View().EndCurrentState();
    View().EnqueueState(std::make_shared<AnswerOnDone>(std::make_shared<FirstTurn>(Turn{0, 0})));
    View().Dispatch(Local::Done{});
    ASSERT_FALSE(Game().InProgress);
    Manager->Frame();
    EXPECT_NE(CurrentPlay(), "PreGamePlanning");
    EXPECT_EQ(View().PendingMessages(), 0u);
}

TEST_F(PlayScreenTest, AutosaveWritesLocalGamesOnlyWhileTheyRun) {
    struct Case {
        const char* name;
        GameType type;
        bool tutorial;
        bool ended;
        bool written;
    };
    const Case cases[] = {
        {"solitaire", GameType::Solitaire, false, false, true},
        {"hotseat", GameType::Hotseat, false, false, true},
        {"LAN", GameType::Lan, false, false, false},
        {"tutorial", GameType::Solitaire, true, false, false},
        {"ended", GameType::Solitaire, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App->DeleteGame();
        Deal(BookId::Amberfall, c.type == GameType::Hotseat ? GameType::Hotseat : GameType::Solitaire);
        Load();
        Game().GameType = c.type;
        Game().IsTutorial = c.tutorial;
        if (c.ended) {
            Game().TurnIdx = 0;
            Game().InProgress = false;
        }
        Manager->OnApplicationPause();
        EXPECT_EQ(App->SaveExists(), c.written);
        Screen.reset();
    }
}

TEST_F(PlayScreenTest, PausingTwiceWritesTwiceAndTheQuitWritesToo) {
    Deal(BookId::Amberfall, GameType::Hotseat);
    Load();
    Manager->OnApplicationPause();
    ASSERT_TRUE(App->SaveExists());
    QFile::remove(App->SavePath());
    Manager->OnApplicationPause();
    EXPECT_TRUE(App->SaveExists());
    QFile::remove(App->SavePath());
    Manager->OnApplicationQuit();
    EXPECT_TRUE(App->SaveExists());
}

// The lost-seat table, on the host (the device's own seat 0) and on a guest.
TEST_F(PlayScreenTest, LosingASeatEndsTheGameAsTheTableSays) {
    enum Effect { Nothing, Nodes, Screen_, DefeatScreen };
    struct Case {
        const char* name;
        bool showdown, inProgress, guest;
        int active, lost;
        Effect effect;
    };
    const Case cases[] = {
        {"showdown over", true, false, false, 0, 1, Nothing},
        {"guest, remote lead", true, true, true, 0, 0, Nodes},
        {"guest, own lead", true, true, true, 1, 0, Nothing},
        {"host, lead lost", true, true, false, 1, 1, Nodes},
        {"host, other lost", true, true, false, 0, 1, Nothing},
        {"in play", false, true, false, 0, 1, Screen_},
        {"before the first turn", false, false, false, 0, 1, DefeatScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Faded.clear();
        Session& session = *App->CreateSession();
        SetupOptions setup;
        setup.GameType = GameType::Lan;
        setup.NumberOfPlayers = 2;
        session.InitializeGameState(setup);
        if (c.guest)
            session.InitializeInetDirectGuest(std::make_unique<StandaloneBridge>(), 1);
        else
            session.InitializeHotseatHost();
        session.CurrentLocalPlayerIdx = c.guest ? 1 : 0;
        Load();
        GameState& game = Game();
        game.InShowdown = c.showdown;
        game.InProgress = c.inProgress;
        game.ActivePlayerIdx = c.active;
        bool ended = Manager->CheckEndGameOnLostPlayer(c.lost);
        EXPECT_EQ(ended, c.effect != Nothing);
        EXPECT_EQ(EndNodeQueued(session), c.effect == Nodes);
        EXPECT_EQ(!Faded.empty(), c.effect == Screen_ || c.effect == DefeatScreen);
        if (c.effect == DefeatScreen) {
            EXPECT_EQ(Faded, std::vector<GameScreen::Id>{GameScreen::Id::Defeat});
        }
        if (c.effect != Nothing) {
            EXPECT_FALSE(game.InProgress);
        }
        Screen.reset();
    }
}

TEST_F(PlayScreenTest, CancellingEndsTheGameAsTheTableSays) {
    enum Effect { Nothing, Nodes, Screen_, DefeatScreen };
    struct Case {
        const char* name;
        bool inProgress, showdown;
        int active;
        Effect effect;
    };
    const Case cases[] = {
        {"local showdown lead", true, true, 0, Nothing},
        {"remote showdown lead", true, true, 1, Nodes},
        {"in play", true, false, 0, Screen_},
        {"showdown over", false, true, 0, Nothing},
        {"before the first turn", false, false, 0, DefeatScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Faded.clear();
        Session& session = *App->CreateSession();
        SetupOptions setup;
        setup.GameType = GameType::Lan;
        setup.NumberOfPlayers = 2;
        session.InitializeGameState(setup);
        session.InitializeHotseatHost();
        session.CurrentLocalPlayerIdx = 0;
        Load();
        Game().InProgress = c.inProgress;
        Game().InShowdown = c.showdown;
        Game().ActivePlayerIdx = c.active;
        EXPECT_EQ(Manager->CheckEndGameOnCancel(), c.effect != Nothing);
        EXPECT_EQ(EndNodeQueued(session), c.effect == Nodes);
        EXPECT_EQ(!Faded.empty(), c.effect == Screen_ || c.effect == DefeatScreen);
        Screen.reset();
    }
}

TEST_F(PlayScreenTest, EveryLostSeatIsCheckedSoALostLeadIsNeverWaitedFor) {
    Session& session = *App->CreateSession();
    SetupOptions setup;
    setup.GameType = GameType::Lan;
    setup.NumberOfPlayers = 3;
    session.InitializeGameState(setup);
    session.InitializeHotseatHost();
    session.CurrentLocalPlayerIdx = 0;
    Load();
    Game().InShowdown = true;
    Game().InProgress = true;
    Game().ActivePlayerIdx = 2;
    // Two seats drop in one frame; the second leads the showdown.
    Manager->ShowDisconnectedOverlay(1, "one");
    Manager->ShowDisconnectedOverlay(2, "two");
    Manager->ShowDisconnectedOverlay(-1, "nobody");
    EXPECT_EQ(Manager->DisconnectedPlayerIds(), (std::vector<int>{1, 2}));
    Manager->OnConfirmDisconnected();
    EXPECT_TRUE(Manager->DisconnectedPlayerIds().empty());
    EXPECT_FALSE(Game().InProgress);
    EXPECT_TRUE(EndNodeQueued(session));
}

TEST_F(PlayScreenTest, AResignationShowsOnlyInNetworkGamesAndNotForOneself) {
    Deal();
    Load();
    Manager->ShowResignedOverlay(0);
    EXPECT_TRUE(Manager->DisconnectedPlayerIds().empty());
    Game().GameType = GameType::Lan;
    Manager->ShowResignedOverlay(Session::Instance()->CurrentLocalPlayerIdx);
    EXPECT_TRUE(Manager->DisconnectedPlayerIds().empty());
}

TEST_F(PlayTurn, FocusingAHandCardLightsExactlyTheTargetsTheRulesRate) {
    StartFirstTurn();
    const std::vector<PlayerCardId>& hand = *Game().GetHandForCharacterId(Game().ActiveCharacterId());
    ASSERT_FALSE(hand.empty());
    const PlayerCardId card = hand.front();
    Click(HandCard(card.DeckId, card.CardId));
    ASSERT_TRUE(RunUntil([&] { return TheTable->SelectedCard() != nullptr; }));
    TargetRatings ratings = RuleCalculator::RateTable(Game(), card.DeckId, card.CardId);
    // The board cards that change the card's play are lit too, in their own colour.
    std::vector<const TargetState*> modifiers;
    Game().FindAllActionModifiers(
        StaticData::Get().FindDeck(card.DeckId)->Cards[static_cast<std::size_t>(card.CardId)], modifiers);
    QColor relevant = TheTable->property("genericRelevantCardColor").value<QColor>();
    int lit = 0;
    for (TargetRow row : {TargetRow::Upper, TargetRow::Lower}) {
        const auto& views = TheTable->GetTargetBoard()->GetCardsForRow(row);
        for (std::size_t slot = 0; slot < views.size(); ++slot) {
            TargetValidity rating = ratings.Slots[(row == TargetRow::Upper ? 0 : 6) + slot];
            SCOPED_TRACE(std::to_string(static_cast<int>(row)) + "/" + std::to_string(slot));
            bool modifier = std::any_of(modifiers.begin(), modifiers.end(), [&](const TargetState* m) {
                return m->CardId == views[slot]->Index();
            });
            if (rating == TargetValidity::Invalid && modifier) {
                EXPECT_EQ(views[slot]->HighlightColor(), relevant);
                continue;
            }
            EXPECT_EQ(views[slot]->HighlightEnabled(), rating != TargetValidity::Invalid);
            // Colour is never the only sign: a lit card is focused and lifted too.
            EXPECT_EQ(views[slot]->Focused(), rating != TargetValidity::Invalid);
            if (rating != TargetValidity::Invalid) {
                ++lit;
                EXPECT_EQ(views[slot]->HighlightColor(),
                          TheTable->HighlightColorFor(rating, TheTable->FateIsSufficient()));
            }
        }
    }
    EXPECT_EQ(lit > 0, ratings.HasValidTargets);
    Shoot("focused-1920x1080.png");
    // The card again puts it back: the lights go out.
    Click(HandCard(card.DeckId, card.CardId));
    ASSERT_TRUE(
        RunUntil([&] { return TheTable->SelectedCard() == nullptr && CurrentView() == "SelectAction"; }));
    for (TargetRow row : {TargetRow::Upper, TargetRow::Lower})
        for (TargetCardView* view : TheTable->GetTargetBoard()->GetCardsForRow(row))
            EXPECT_FALSE(view->HighlightEnabled());
}

// The re-roll talent's button, lifted above the shade while a card is focused, keeps its own size
// and place: filling the layer it is lifted into, it covered every target, and each tap on it only
// asked for the talent again.
TEST_F(PlayTurn, ALiftedTalentButtonCoversNoTarget) {
    StartFirstTurn();
    const std::vector<PlayerCardId>& hand = *Game().GetHandForCharacterId(Game().ActiveCharacterId());
    ASSERT_FALSE(hand.empty());
    Click(HandCard(hand.front().DeckId, hand.front().CardId));
    ASSERT_TRUE(RunUntil([&] { return TheTable->SelectedCard() != nullptr; }));
    ASSERT_TRUE(TheTable->FocusLayer()->FocusActive());
    FireTalentButton* button = nullptr;
    for (FireTalentButton* candidate : Screen->findChildren<FireTalentButton*>())
        if (candidate->CharacterIdValue() == static_cast<int>(CharacterId::LunessaDunmoral))
            button = candidate;
    ASSERT_TRUE(button);
    const QSizeF size = button->size();
    TheTable->EnableFireTalent(CharacterId::LunessaDunmoral, [] {});
    Run(0.2);
    ASSERT_EQ(button->parentItem(), TheTable->FocusLayer());
    EXPECT_EQ(button->size(), size);
    const QRectF lifted = button->mapRectToScene(QRectF(QPointF(), button->size()));
    for (TargetRow row : {TargetRow::Upper, TargetRow::Lower})
        for (TargetCardView* view : TheTable->GetTargetBoard()->GetCardsForRow(row))
            EXPECT_FALSE(lifted.intersects(view->mapRectToScene(QRectF(QPointF(), view->size()))));
    TheTable->DisableFireTalent(CharacterId::LunessaDunmoral);
}

// A card the fate left cannot pay for says so in words, not as the missing-text mark.
TEST_F(PlayTurn, ACardTheFateCannotPayForSaysSoInWords) {
    StartFirstTurn();
    const std::vector<PlayerCardId>& hand = *Game().GetHandForCharacterId(Game().ActiveCharacterId());
    auto dear = std::find_if(hand.begin(), hand.end(), [](const PlayerCardId& id) {
        const ActionCard& card =
            StaticData::Get().FindDeck(id.DeckId)->Cards[static_cast<std::size_t>(id.CardId)];
        return card.FPs > card.FPDice;
    });
    ASSERT_NE(dear, hand.end());
    Game().AvailableFate = 0;
    Click(HandCard(dear->DeckId, dear->CardId));
    ASSERT_TRUE(RunUntil([&] { return TheTable->SelectedCard() != nullptr; }));
    EXPECT_EQ(TheTable->FateWarning()->Text().toStdString(),
              LocalizationManager::GetString(StringDomain::UI, "Play-Insufficient-Fate"));
}

// Every roll button of a focused card sends its lock once, however quickly it is tapped again.
TEST_F(PlayTurn, ARollButtonTappedTwiceLocksTheCardOnce) {
    StartFirstTurn();
    const std::vector<PlayerCardId> hand = *Game().GetHandForCharacterId(Game().ActiveCharacterId());
    auto rolled = std::find_if(hand.begin(), hand.end(), [](const PlayerCardId& id) {
        DiceRollType type =
            StaticData::Get().FindDeck(id.DeckId)->Cards[static_cast<std::size_t>(id.CardId)].DiceRollType();
        return type == DiceRollType::Range || type == DiceRollType::Targets;
    });
    if (rolled == hand.end())
        GTEST_SKIP() << "no card of the dealt hand rolls for range or targets";
    DiceRollType type = StaticData::Get()
                            .FindDeck(rolled->DeckId)
                            ->Cards[static_cast<std::size_t>(rolled->CardId)]
                            .DiceRollType();
    Click(HandCard(rolled->DeckId, rolled->CardId));
    auto* options = TheTable->property("actionCardOptions").value<ActionCardOptions*>();
    ASSERT_TRUE(options);
    ASSERT_TRUE(RunUntil([&] { return options->isVisible(); }));
    Warnings.clear();
    for (int tap = 0; tap < 2; ++tap)
        type == DiceRollType::Range ? options->RollRange() : options->RollTargets();
    Run(1);
    for (const std::string& warning : Warnings)
        EXPECT_EQ(warning.find("LockHandCard"), std::string::npos) << warning;
}

TEST_F(PlayTurn, ACardPlayGoesFromTheHandTapToTheMove) {
    StartFirstTurn();
    std::optional<PlayerCardId> card = PlainPlayableCard(Game());
    if (!card)
        GTEST_SKIP() << "the dealt hand holds no plain playable card";
    Click(HandCard(card->DeckId, card->CardId));
    ASSERT_TRUE(RunUntil([this] { return CurrentView() == "SelectActionCardTarget"; })) << CurrentView();
    TargetRatings ratings = RuleCalculator::RateTable(Game(), card->DeckId, card->CardId);
    int valid = -1, invalid = -1;
    for (int row = 0; row < 2; ++row)
        for (int slot = 0; slot < 6; ++slot)
            if (const TargetState* state = Game().GetTargetState(row, slot)) {
                bool ok = ratings.Slots[static_cast<std::size_t>(row) * 6 + static_cast<std::size_t>(slot)] !=
                          TargetValidity::Invalid;
                (ok ? valid : invalid) = (ok ? valid : invalid) < 0 ? state->CardId : (ok ? valid : invalid);
            }
    ASSERT_GE(valid, 0);
    Shoot("target-prompt-1920x1080.png");
    std::size_t handSize = Game().GetHandForCharacterId(card->DeckId)->size();
    // A card the rules rate invalid is no target, even when it is lit as a modifier.
    if (invalid >= 0) {
        View().Dispatch(Local::SelectTargetCard(invalid));
        Run(0.2);
        EXPECT_EQ(CurrentView(), "SelectActionCardTarget");
        EXPECT_EQ(Game().GetHandForCharacterId(card->DeckId)->size(), handSize);
    }
    Click(TheTable->GetTargetBoard()->GetCardView(valid));
    ASSERT_TRUE(RunUntil([&] { return CurrentView() != "SelectActionCardTarget"; })) << CurrentView();
    EXPECT_NE(CurrentView(), "SelectAction") << "the pick put the card back";
    Run(1); // the card-play node runs on the next frames
    // The play was taken: the card left the hand (and the turn moved on).
    const std::vector<PlayerCardId>& hand = Game().GetCharacterForId(card->DeckId, false)->Hand;
    EXPECT_EQ(std::find(hand.begin(), hand.end(), *card), hand.end());
    (void)handSize;
}

// Taps that come faster than the frames still leave the hand and the table agreeing on the focused
// card: the card lifted can always be put back by a tap on it or on the shade around it.
TEST_F(PlayTurn, AHandCardTappedAgainBeforeItLiftsCanStillBePutBack) {
    StartFirstTurn();
    const PlayerCardId card = Game().GetHandForCharacterId(Game().ActiveCharacterId())->front();
    ActionCardView* view = HandCard(card.DeckId, card.CardId);
    for (int tap = 0; tap < 2; ++tap)
        Click(view); // the second before the card is lifted
    ASSERT_TRUE(RunUntil([&] { return TheTable->SelectedCard() == view; })) << CurrentView();
    Run(0.5);
    Click(view);
    EXPECT_TRUE(RunUntil([&] {
        return TheTable->SelectedCard() == nullptr && CurrentView() == "SelectAction";
    })) << "the lifted card could not be put back; the view shows "
        << CurrentView();
    // And again, put back through the shade.
    Click(view);
    ASSERT_TRUE(RunUntil([&] { return TheTable->SelectedCard() == view; })) << CurrentView();
    Run(0.5);
    TheTable->OnFocusLayerClick();
    EXPECT_TRUE(RunUntil([&] {
        return TheTable->SelectedCard() == nullptr && CurrentView() == "SelectAction";
    })) << CurrentView();
}

// With the option on, a discard for fate asks first and sends nothing until confirmed; declined, the
// card stays in the hand.
TEST_F(PlayTurn, ADiscardForFateAsksFirstWhenTheOptionSaysSo) {
    App->GetOptions().ConfirmDiscard = true;
    StartFirstTurn();
    const PlayerCardId card = Game().GetHandForCharacterId(Game().ActiveCharacterId())->front();
    auto* options = TheTable->CardOptions();
    ASSERT_TRUE(options);
    Click(HandCard(card.DeckId, card.CardId));
    ASSERT_TRUE(RunUntil([&] { return options->isVisible() && options->DiscardVisible(); }));
    auto inHand = [&] {
        const std::vector<PlayerCardId>& hand = Game().GetCharacterForId(card.DeckId, false)->Hand;
        return std::find(hand.begin(), hand.end(), card) != hand.end();
    };
    options->Discard();
    Run(0.5);
    auto* confirm = qobject_cast<ConfirmActionDialog*>(OverlayManager::Instance()->CurrentOverlay());
    ASSERT_TRUE(confirm) << "no confirmation was asked";
    EXPECT_TRUE(inHand());
    confirm->OnCancelButton();
    Run(1);
    EXPECT_TRUE(inHand());
    options->Discard();
    Run(0.5);
    confirm = qobject_cast<ConfirmActionDialog*>(OverlayManager::Instance()->CurrentOverlay());
    ASSERT_TRUE(confirm);
    confirm->OnOkButton();
    EXPECT_TRUE(RunUntil([&] { return !inHand(); }));
}

// A target prompt that has answered hears no more picks: a second tap in the same frame plays nothing
// more (the play node would hear a move it has no use for).
TEST_F(PlayTurn, ATargetPickedTwiceInOneFramePlaysTheCardOnce) {
    StartFirstTurn();
    std::optional<PlayerCardId> card = PlainPlayableCard(Game());
    if (!card)
        GTEST_SKIP() << "the dealt hand holds no plain playable card";
    Click(HandCard(card->DeckId, card->CardId));
    ASSERT_TRUE(RunUntil([this] { return CurrentView() == "SelectActionCardTarget"; })) << CurrentView();
    TargetRatings ratings = RuleCalculator::RateTable(Game(), card->DeckId, card->CardId);
    int valid = -1;
    for (int row = 0; row < 2 && valid < 0; ++row)
        for (int slot = 0; slot < 6 && valid < 0; ++slot)
            if (const TargetState* state = Game().GetTargetState(row, slot);
                state && ratings.Slots[static_cast<std::size_t>(row) * 6 + static_cast<std::size_t>(slot)] !=
                             TargetValidity::Invalid)
                valid = state->CardId;
    ASSERT_GE(valid, 0);
    Warnings.clear();
    View().Dispatch(Local::SelectTargetCard(valid));
    View().Dispatch(Local::SelectTargetCard(valid));
    View().Dispatch(Local::CancelHandCard());
    Run(2);
    for (const std::string& warning : Warnings)
        EXPECT_EQ(warning.find("PlayHandCard"), std::string::npos) << warning;
    const std::vector<PlayerCardId>& hand = Game().GetCharacterForId(card->DeckId, false)->Hand;
    EXPECT_EQ(std::find(hand.begin(), hand.end(), *card), hand.end());
}

// Raw determination flies a fate marker from each card to the fate counter, where each goes.
TEST_F(PlayScreenTest, RawDeterminationMarkersFlyToTheFateCounterAndGo) {
    Deal();
    Load();
    ShowTable();
    QQuickItem* layer = FlyingCardSpace::Instance()->FlyingCardLayer();
    ASSERT_TRUE(layer);
    const QList<QQuickItem*> before = layer->childItems();
    bool done = false;
    TheTable->ShowRawDetermination({0, 1}, {}, [&] { done = true; });
    Run(0.05);
    std::vector<QPointer<QQuickItem>> markers;
    for (QQuickItem* item : layer->childItems())
        if (!before.contains(item))
            markers.emplace_back(item);
    ASSERT_EQ(markers.size(), 2u);
    QPointF start = markers[0]->position();
    Run(0.2);
    EXPECT_NE(markers[0]->position(), start) << "the marker never moved";
    ASSERT_TRUE(RunUntil([&] { return done; }, 3));
    Run(0.2);
    for (const QPointer<QQuickItem>& marker : markers)
        EXPECT_TRUE(marker.isNull()) << "a marker stayed on the table";
}

TEST_F(PlayScreenTest, PlanningShowsTheTableAndAFocusedCardDoesNotOutliveIt) {
    Deal();
    Load();
    ASSERT_TRUE(RunUntil([this] { return CurrentView() == "PlanPreGame"; })) << CurrentView();
    ShowTable();
    EXPECT_TRUE(TheTable->StartPlayVisible());
    Shoot("planning-1920x1080.png");
    const PlayerCardId card = Game().GetHandForCharacterId(Game().GetCharacterId(0, 0))->front();
    Click(HandCard(card.DeckId, card.CardId));
    ASSERT_TRUE(RunUntil([&] { return TheTable->SelectedCard() != nullptr; }));
    // Play starts while the card is focused: the planning node's end puts it back.
    TheTable->FirstTurnSelected({Turn{0, 0}});
    ASSERT_TRUE(RunUntilView("SelectAction")) << CurrentView();
    EXPECT_EQ(TheTable->SelectedCard(), nullptr);
    EXPECT_FALSE(TheTable->StartPlayVisible());
    Run(1); // the shade fades before it lets the lifted elements down
    EXPECT_EQ(TheTable->FocusLayer()->FocusedCount(), 0);
}

TEST_F(PlayScreenTest, ThePhoneLayoutHoldsThePlanningTable) {
    Deal();
    Load(844, 390);
    ASSERT_TRUE(RunUntil([this] { return CurrentView() == "PlanPreGame"; })) << CurrentView();
    ShowTable();
    Shoot("planning-844x390.png");
    // 844 / 390 is wider than 2:1: the options button turns about its right edge.
    EXPECT_EQ(Manager->OptionsButtonPivotX(), 1);
    const PlayerCardId card = Game().GetHandForCharacterId(Game().GetCharacterId(0, 0))->front();
    Click(HandCard(card.DeckId, card.CardId));
    ASSERT_TRUE(RunUntil([&] { return TheTable->SelectedCard() != nullptr; }));
    Shoot("focused-844x390.png");
}

// ---- the cue outlet ----

class CueOutletTest : public testing::Test {
protected:
    ViewSequencer Sequencer;
    CueNodeTable Nodes;
    PlayCueOutlet Outlet{Sequencer, &Nodes};
};

TEST_F(CueOutletTest, ACueWithoutANodeWarnsAndEndsAtOnce) {
    std::vector<std::string> warnings;
    int listener = Log::AddListener([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning)
            warnings.push_back(line);
    });
    Outlet.Enqueue(cue::ShowPass{});
    Sequencer.AdvanceIfReady();
    Log::RemoveListener(listener);
    EXPECT_EQ(Sequencer.CurrentState(), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("ShowPass"), std::string::npos);
}

TEST_F(CueOutletTest, EndByHandleCancelsUnstartedNodesAndLeavesFinishedOnesAlone) {
    Nodes.Add<cue::WaitForSelectTalent, WaitForSelectTalent>();
    CueHandle first = Outlet.Enqueue(cue::WaitForSelectTalent{});
    CueHandle second = Outlet.Enqueue(cue::WaitForSelectTalent{});
    Outlet.End(second); // not started: skipped when its turn comes
    Sequencer.AdvanceIfReady();
    auto running = Sequencer.CurrentState();
    ASSERT_EQ(running, Outlet.NodeOf(first));
    Outlet.End(first);
    EXPECT_EQ(Sequencer.CurrentState(), nullptr);
    Sequencer.AdvanceIfReady();
    EXPECT_EQ(Sequencer.CurrentState(), nullptr); // the second never ran
    Outlet.End(first);                            // finished: nothing happens again
    EXPECT_EQ(Sequencer.CurrentState(), nullptr);
}

TEST_F(CueOutletTest, TheGameTableBuildsTheNodesOfThisScreen) {
    const CueNodeTable& game = CueNodeTable::Game();
    EXPECT_TRUE(game.Has(cue::SelectAction{}));
    EXPECT_TRUE(game.Has(cue::SelectActionCardTarget{}));
    EXPECT_TRUE(game.Has(cue::PlanPreGame{}));
    EXPECT_TRUE(game.Has(cue::ShowPass{}));
    EXPECT_EQ(game.Build(cue::SelectAction{})->StateName(), "SelectAction");
}

} // namespace zelk

namespace zelk {

// A locked card that may not be put back must always have something to pick: when no extreme card
// can be acted on, the rules' own valid targets are offered.
TEST_F(PlayTurn, AnExtremeRangePickWithoutCandidatesOffersTheRulesTargets) {
    StartFirstTurn();
    const PlayerCardId card = Game().GetHandForCharacterId(Game().ActiveCharacterId())->front();
    const TargetState* rated = Game().GetTargetState(TargetRow::Lower, 2);
    ASSERT_TRUE(rated);
    cue::SelectActionCardTargetShortestOrLongestRange c;
    c.PlayerIdx = 0;
    c.DeckId = card.DeckId;
    c.CardId = card.CardId;
    c.Type = TargetType::CaseOrFoe; // no single card is of a group type: nothing is found
    c.Slots[6 + 2] = TargetValidity::Guaranteed;
    auto node = std::make_shared<SelectActionCardTargetShortestOrLongestRange>(c);
    node->Start();
    EXPECT_EQ(node->Candidates(), std::vector<int>{rated->CardId});
}

// The target prompts that name hits or clues show the cards' glyphs, never the texts' markup.
TEST_F(PlayTurn, DamagePromptsShowGlyphsNotMarkup) {
    StartFirstTurn();
    const PlayerCardId card = Game().GetHandForCharacterId(Game().ActiveCharacterId())->front();
    auto banner = [&] { return TheTable->TopInstructionSplash()->property("text").toString(); };
    auto Prompt = [&](std::shared_ptr<ViewStateNode> node) {
        View().EndCurrentState();
        View().EnqueueState(node);
        ASSERT_TRUE(RunUntil([&] { return View().CurrentState() == node; })) << CurrentView();
    };

    cue::SelectActionCardTargets many;
    many.PlayerIdx = 0;
    many.DeckId = card.DeckId;
    many.CardId = card.CardId;
    many.Type = TargetType::Foe;
    many.Damage = 2;
    Prompt(std::make_shared<SelectActionCardTargets>(many));
    EXPECT_TRUE(banner().contains(QChar(0x2694))) << banner().toStdString();
    EXPECT_FALSE(banner().contains("sprite")) << banner().toStdString();

    cue::SelectActionCardTargetInEachRow rows;
    rows.PlayerIdx = 0;
    rows.DeckId = card.DeckId;
    rows.CardId = card.CardId;
    rows.Damage = 2;
    Prompt(std::make_shared<SelectActionCardTargetInEachRow>(rows));
    EXPECT_FALSE(banner().contains("sprite")) << banner().toStdString();
}

} // namespace zelk

namespace zelk {

TEST_F(PlayTurn, ThePhoneLayoutHoldsATargetPrompt) {
    StartFirstTurn(BookId::Amberfall, 844, 390);
    std::optional<PlayerCardId> card = PlainPlayableCard(Game());
    if (!card)
        GTEST_SKIP() << "the dealt hand holds no plain playable card";
    Click(HandCard(card->DeckId, card->CardId));
    ASSERT_TRUE(RunUntil([this] { return CurrentView() == "SelectActionCardTarget"; })) << CurrentView();
    Shoot("target-prompt-844x390.png");
}

} // namespace zelk
