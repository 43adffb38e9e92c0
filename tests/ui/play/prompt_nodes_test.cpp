// The prompt view nodes on the play screen: the move each sends for a choice, a decline or a cancel,
// that each answers and ends exactly once, and what it shows on the table.
#include "play_screen_fixture.h"

#include "flow/messages.h"
#include "model/cards.h"
#include "session/bridge.h"
#include "ui/play/dialogs/character_select_dialogs.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/dialogs/text_dialogs.h"
#include "ui/play/nodes/choice_prompt_nodes.h"
#include "ui/play/nodes/hit_distribution_nodes.h"
#include "ui/play/nodes/move_prompt_nodes.h"
#include "ui/play/nodes/play_cue_outlet.h"
#include "ui/play/nodes/talent_prompt_nodes.h"
#include "ui/play/nodes/target_prompt_nodes.h"
#include "ui/play/table/hit_distributor.h"
#include "view/local_intents.h"

namespace zelk {

namespace {

// A cue with some fields set.
template <class C, class F>
C With(F set) {
    // A setter touches only the fields its case depends on; the rest keep whatever default
    // construction gives the cue, so several cases below also pin behaviour under those defaults.
    C cue;
    set(cue);
    return cue;
}

// Board cards by place, for readable cases.
struct Place {
    TargetRow Row;
    // Counted from 0. Together with Row it is handed to GetTargetState by CardAt.
    int Slot;
};

} // namespace

// The dealt table at the first local turn, with every move the prompts broadcast recorded.
class Prompts : public PlayScreenTest {
protected:
    // Takes the game to a known point: deal, load at the given size, pass the pre-game plan,
    // choose the first turn, and wait for SelectAction, the node the prompts then replace. It
    // returns void because the fatal assertions inside require that. Each test calls it first,
    // since the table and the observer are not ready before.
    void Begin(int width = 1920, int height = 1080) {
        Deal();
        Load(width, height);
        ASSERT_TRUE(RunUntil([this] { return CurrentView() == "PlanPreGame"; })) << CurrentView();
        ShowTable();
        // Reported directly to the table instead of through a dialog; the wait for SelectAction
        // below depends on a first turn having been chosen.
        TheTable->FirstTurnSelected({Turn{0, 0}});
        ASSERT_TRUE(RunUntilView("SelectAction")) << CurrentView();
        ShowTable();
        // Registered last, so moves broadcast while the game is being set up are not recorded. The
        // payload arrives as a reference to a base type, so a clone is kept for checks made after
        // the callback has returned.
        _observer = Session::Instance()->Bridge()->AddObserver(
            [this](const IPayload& move) { Moves.push_back(move.Clone()); });
    }
    void TearDown() override {
        // The callback holds this fixture, so it is taken off before the base class tears down.
        // The checks cover a Begin that stopped before registering, where the id is still 0, and a
        // session or bridge that is already gone.
        if (_observer && Session::Instance() && Session::Instance()->Bridge())
            Session::Instance()->Bridge()->RemoveObserver(_observer);
        PlayScreenTest::TearDown();
    }

    // Puts the prompt in place of the local turn's idle node, as a play node that asks does.
    template <class Node>
    std::shared_ptr<Node> Show(std::shared_ptr<Node> node) {
        // The running node has to end before the queued one can become current. This suits only
        // prompts that wait for input: one that answers as it starts might be gone before the wait
        // sees it, and its answer would be cleared below. Tests of such prompts queue the node
        // themselves.
        View().EndCurrentState();
        View().EnqueueState(node);
        EXPECT_TRUE(RunUntil([&] { return View().CurrentState() == node; })) << CurrentView();
        Run(0.3);
        // Drops anything broadcast while the previous node ended and this one started, so a test
        // counts only answers to its own input. Pointers obtained earlier from Only dangle after
        // this.
        Moves.clear();
        return node;
    }

public:
    // Send and Pick are public because the case tables call them through a Prompts reference from
    // inside a derived test class, where protected access would not compile.
    template <class Intent>
    void Send(Intent intent) {
        View().Dispatch(std::move(intent));
        // Lets the view run on after the intent, so that a check on the next line sees its result.
        Run(0.1);
    }
    // The tap goes straight to the view as an intent, without first asking the board whether the
    // card can be picked. Refusing a card that was not offered is therefore left to the code under
    // test.
    void Pick(int cardId) { Send(Local::SelectTargetCard{cardId}); }

protected:
    // Compares identity rather than state name, so another prompt of the same type does not count
    // as this one.
    bool Current(const std::shared_ptr<ViewStateNode>& node) { return View().CurrentState() == node; }

    // Gives -1 for an empty place. Tests that need a real card there check for it, since -1 would
    // otherwise be sent on as if it were a card id.
    int CardAt(Place place) {
        const TargetState* state = Game().GetTargetState(place.Row, place.Slot);
        return state ? state->CardId : -1;
    }
    // The ids of the first board cards, upper row first.
    std::vector<int> BoardIds() {
        // Empty places are skipped, so an index here is not a slot. With cards in upper slots 1
        // and 3 and lower slot 2, ids[1] is the card in upper slot 3 and ids[2] the one in the
        // lower row.
        std::vector<int> ids;
        for (int row = 0; row < 2; ++row)
            for (int slot = 0; slot < 6; ++slot)
                if (const TargetState* state = Game().GetTargetState(row, slot))
                    ids.push_back(state->CardId);
        return ids;
    }
    template <class T>
    const T* Only() {
        // Fails the test unless exactly one move was recorded, and gives null both then and when
        // the move has another type, so callers assert the pointer before reading it. The move
        // still belongs to Moves and lives only until that list is cleared.
        EXPECT_EQ(Moves.size(), 1u);
        return Moves.size() == 1 ? dynamic_cast<const T*>(Moves.front().get()) : nullptr;
    }
    bool AnyPromptButton() {
        // A prompt may put its button in any of three places; the tests ask only whether there is
        // one, not where.
        return TheTable->TopButtonVisible() || TheTable->MiddleButtonVisible() ||
               TheTable->MiddleBottomButtonVisible();
    }
    bool Lit(int cardId) {
        // A card without a view on the board counts as unlit rather than failing.
        TargetCardView* view = TheTable->GetTargetBoard()->GetCardView(cardId);
        return view && view->property("focused").toBool();
    }

    // Owned copies of the broadcast moves, in order of arrival.
    std::vector<std::unique_ptr<IPayload>> Moves;

private:
    // 0 means that no observer has been registered.
    int _observer = 0;
};

// ---- one-pick board prompts ----

TEST_F(Prompts, TargetPromptsAnswerOnlyOfferedCardsOnceAndDeclineByTheirButton) {
    Begin();
    std::vector<int> ids = BoardIds();
    // The offered card and the refused one are ids[1] and ids[2], so at least three cards must be
    // on the board.
    ASSERT_GE(ids.size(), 3u);
    const int offered = ids[1], other = ids[2];

    struct Case {
        const char* name;
        // A factory rather than a node, because each case is shown twice, once for the pick and
        // once for the decline, and a node that has ended is not used again.
        std::function<std::shared_ptr<ViewStateNode>()> make;
        std::function<void(Prompts&)> decline;
        int declineMove; // -2: no move; -1: TargetSelected(-1); 1: StuntCanceled
        bool button;
    };
    // Builds the variant worded by a text key. CanDecline decides both whether a button is shown
    // and whether Done is accepted.
    auto key = [&](bool canDecline) {
        cue::PromptPickTargetCard c;
        c.Eligible = {offered};
        c.PromptKey = "Play-Prompt-Move-Foe";
        c.CanDecline = canDecline;
        return std::make_shared<PromptPickTargetCard>(c);
    };
    std::vector<Case> cases = {
        {"key, Done declines", [&] { return key(true); }, [](Prompts& t) { t.Send(Local::Done{}); }, -1,
         true},
        {"key, cannot be declined", [&] { return key(false); }, [](Prompts& t) { t.Send(Local::Done{}); }, -2,
         false},
        {"text, Cancel declines",
         [&] {
             return std::make_shared<PromptPickTargetCard>(With<cue::PromptPickTargetCard>([&](auto& x) {
                 x.Eligible = {offered};
                 // Worded by plain text instead of a key. CanDecline is left at its default, and
                 // the case expects both a button and an accepted CancelBack.
                 x.PromptText = "Pick the foe to isolate";
             }));
         },
         [](Prompts& t) { t.Send(Local::CancelBack{}); }, -1, true},
        {"list that may be skipped",
         [&] {
             return std::make_shared<PromptPickTargetFromList>(
                 With<cue::PromptPickTargetFromList>([&](auto& x) {
                     // This cue carries whole target states instead of ids. The dereference relies
                     // on the offered card having been read from the board.
                     x.Targets = {*Game().FindTargetState(offered)};
                     x.Prompt = "Pick one";
                     x.CanSkip = true;
                 }));
         },
         [](Prompts& t) { t.Send(Local::SkipOptional{}); }, -1, true},
        {"list that may not be skipped",
         [&] {
             return std::make_shared<PromptPickTargetFromList>(
                 With<cue::PromptPickTargetFromList>([&](auto& x) {
                     x.Targets = {*Game().FindTargetState(offered)};
                     x.Prompt = "Pick one";
                     // Without the skip, SkipOptional must change nothing: no move is sent and the
                     // prompt stays current.
                     x.CanSkip = false;
                 }));
         },
         [](Prompts& t) { t.Send(Local::SkipOptional{}); }, -2, false},
        {"damage, no button",
         [&] {
             return std::make_shared<PromptPickTargetForDamage>(
                 With<cue::PromptPickTargetForDamage>([&](auto& x) {
                     x.Type = TargetType::Foe;
                     x.DamageAmount = 2;
                     x.Eligible = {offered};
                 }));
         },
         [](Prompts& t) { t.Send(Local::Done{}); }, -2, false},
        {"stunt target, Cancel cancels the stunt",
         [&] {
             return std::make_shared<PromptStuntTarget>(With<cue::PromptStuntTarget>([&](auto& x) {
                 // The stunt prompt answers with its own moves, StuntUsed for a pick and
                 // StuntCanceled for a cancel, where the other cases send TargetSelected.
                 x.Stunt = CharacterId::TobrinOstrevan;
                 x.Eligible = {offered};
             }));
         },
         [](Prompts& t) { t.Send(Local::CancelBack{}); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pick: only the offered card answers, once, and the prompt ends with it.
        auto node = Show(c.make());
        EXPECT_EQ(AnyPromptButton(), c.button);
        EXPECT_TRUE(Lit(offered));
        EXPECT_FALSE(Lit(other));
        // A card that is on the board but was not offered must neither send a move nor end the
        // prompt.
        Pick(other);
        EXPECT_TRUE(Moves.empty());
        EXPECT_TRUE(Current(node));
        Pick(offered);
        ASSERT_EQ(Moves.size(), 1u);
        // The case table does not name the type of the answer, so both possible moves are tried,
        // and any other type is reported by name.
        if (auto* stunt = dynamic_cast<const StuntUsed*>(Moves[0].get()))
            EXPECT_EQ(stunt->Target, offered);
        else if (auto* target = dynamic_cast<const TargetSelected*>(Moves[0].get()))
            EXPECT_EQ(target->TargetId, offered);
        else
            ADD_FAILURE() << Moves[0]->TypeName();
        EXPECT_FALSE(Current(node));
        // Ending must also restore the table: no highlight stays behind, and the board no longer
        // accepts picks that no prompt would answer.
        EXPECT_FALSE(Lit(offered));
        EXPECT_FALSE(TheTable->GetTargetBoard()->CanPick());

        // A decline.
        node = Show(c.make());
        c.decline(*this);
        if (c.declineMove == -2) {
            EXPECT_TRUE(Moves.empty());
            EXPECT_TRUE(Current(node));
            // The refused decline left this prompt running, so it is ended by hand before the next
            // case.
            node->End();
            Run(0.1);
        } else if (c.declineMove == -1) {
            auto* move = Only<TargetSelected>();
            ASSERT_TRUE(move);
            EXPECT_EQ(move->TargetId, -1);
            EXPECT_FALSE(Current(node));
        } else {
            EXPECT_TRUE(Only<StuntCanceled>());
            EXPECT_FALSE(Current(node));
        }
    }
}

// ---- prompts their play node ends ----

TEST_F(Prompts, APromptItsPlayNodeEndsAnswersOnceAndStaysUntilEnded) {
    Begin();
    int upper = CardAt({TargetRow::Upper, 0}), lower = CardAt({TargetRow::Lower, 0});
    ASSERT_GE(upper, 0);
    ASSERT_GE(lower, 0);
    auto node = Show(std::make_shared<PromptOneDamageTalent>(With<cue::PromptOneDamageTalent>([&](auto& x) {
        x.Character = CharacterId::CaedmarDunmoral;
        x.Type = TargetType::Foe;
        x.UpperCardId = upper;
        x.LowerCardId = lower;
        x.NumHits = 1;
    })));
    // This card is neither of the two the cue names, so the tap has to be ignored.
    Pick(CardAt({TargetRow::Upper, 3}));
    EXPECT_TRUE(Moves.empty());
    // The lower card first and the upper one second: a prompt that let a later tap overwrite the
    // first would send the wrong id or two moves.
    Pick(lower);
    Pick(upper); // a second tap while the answer travels
    auto* move = Only<OneDamageTalentPlayed>();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->TargetCardId, lower);
    EXPECT_EQ(move->CharacterId, CharacterId::CaedmarDunmoral);
    // Unlike the one-pick prompts, this one stays current after answering. Answered() tells that
    // state from still waiting, and only End() takes the prompt away and closes the board for
    // picks.
    EXPECT_TRUE(Current(node));
    EXPECT_TRUE(node->Answered());
    node->End();
    Run(0.1);
    EXPECT_FALSE(Current(node));
    EXPECT_FALSE(TheTable->GetTargetBoard()->CanPick());
}

// The prompt has two steps, source and then destination, and sends one move when both are known.
// Going back to the first step must restore the highlights and the decline button as well as
// forget the source.
TEST_F(Prompts, MovingDamageTakesASourceThenADestinationAndADeselectStartsOver) {
    Begin();
    int a = CardAt({TargetRow::Upper, 0}), b = CardAt({TargetRow::Upper, 1}),
        c = CardAt({TargetRow::Lower, 0});
    auto node = Show(std::make_shared<PromptMoveDamageSelect>(With<cue::PromptMoveDamageSelect>([&](auto& x) {
        x.Character = CharacterId::CaedmarDunmoral;
        x.FromType = TargetType::Foe;
        x.FromDamage = 1;
        x.ToType = TargetType::Foe;
        x.ToDamage = 1;
        x.Sources = {a, b};
        // The lists overlap on purpose: a and b may be either end, while c can only receive. That
        // is why c is refused at the first step and lit at the second.
        x.Destinations = {a, b, c};
    })));
    // The source loses the damage: the first instruction shows it negative.
    EXPECT_NE(TheTable->TopInstructionSplash()->property("text").toString().indexOf("-1"), -1)
        << TheTable->TopInstructionSplash()->property("text").toString().toStdString();
    EXPECT_TRUE(AnyPromptButton()); // "Button-No-Thanks"
    Pick(c);                        // no source
    Pick(a);
    // With a as the source, the two other destinations are lit.
    EXPECT_TRUE(Lit(b) && Lit(c));
    EXPECT_FALSE(AnyPromptButton()); // the destination step has no way out but putting the source back
    Send(Local::CancelTargetCard{}); // the first card put back: the first step again
    EXPECT_TRUE(AnyPromptButton());
    EXPECT_FALSE(Lit(c));
    Pick(b);
    // Although b is also listed as a destination, a second tap on the chosen source puts it back
    // instead of moving damage onto itself. The next pick, a, is therefore a source again, and c
    // completes the move as a to c.
    Pick(b); // the source again: the first step again
    Pick(a);
    EXPECT_TRUE(Moves.empty());
    Pick(c);
    auto* move = Only<MoveDamagePlayed>();
    ASSERT_TRUE(move);
    EXPECT_FALSE(move->Skip);
    EXPECT_EQ(move->FromCardId, a);
    EXPECT_EQ(move->ToCardId, c);
    // The prompt is still current after its answer, so a late skip reaches it and must not add a
    // second move.
    Send(Local::SkipOptional{});
    EXPECT_EQ(Moves.size(), 1u);
    node->End();
    Run(0.1);

    // The other way out, skipping at the first step. The move pointer above dies with the clearing
    // in Show and is set again before use.
    node = Show(std::make_shared<PromptMoveDamageSelect>(With<cue::PromptMoveDamageSelect>([&](auto& x) {
        x.Character = CharacterId::CaedmarDunmoral;
        x.Sources = {a};
        x.Destinations = {b};
    })));
    Send(Local::SkipOptional{});
    move = Only<MoveDamagePlayed>();
    ASSERT_TRUE(move);
    EXPECT_TRUE(move->Skip);
    node->End();
}

TEST_F(Prompts, MovingAllDamageGivesTheWholeMoveUpOnCancelAtEitherStep) {
    Begin();
    int a = CardAt({TargetRow::Upper, 0}), b = CardAt({TargetRow::Upper, 1});
    // The first pass cancels with no source chosen, the second after a has been picked; both must
    // send the same skip.
    for (bool afterFirst : {false, true}) {
        SCOPED_TRACE(afterFirst);
        auto node = Show(
            std::make_shared<PromptMoveAllDamageSelect>(With<cue::PromptMoveAllDamageSelect>([&](auto& x) {
                x.Character = CharacterId::IdrelleVantosk;
                x.Sources = {a};
                x.Destinations = {{b}};
            })));
        if (afterFirst)
            Pick(a);
        // CancelBack gives up the whole move even at the second step, whereas CancelTargetCard in
        // the previous test only puts the source back.
        Send(Local::CancelBack{});
        auto* move = Only<MoveDamagePlayed>();
        ASSERT_TRUE(move);
        EXPECT_TRUE(move->Skip);
        // Like the other damage moves, the prompt waits to be ended after it has answered.
        EXPECT_TRUE(Current(node));
        node->End();
        Run(0.1);
    }
}

// ---- move and swap prompts ----

TEST_F(Prompts, TheInRowMoveReturnsToItsOwnRowAfterADeselectAndDoneEndsTheMoving) {
    Begin();
    int lower = CardAt({TargetRow::Lower, 0}), upper0 = CardAt({TargetRow::Upper, 0});
    // A destination is tapped by the id of the card standing there, so upper slot 2 must be
    // occupied.
    ASSERT_GE(CardAt({TargetRow::Upper, 2}), 0);
    auto node = Show(std::make_shared<PromptMoveTargetCardWithinRow>(cue::PromptMoveTargetCardWithinRow{}));
    // With no row in the cue, cards of both rows are offered as the first card.
    EXPECT_TRUE(Lit(lower) && Lit(upper0));
    Pick(lower);
    // The lower card had tied the move to its row. Putting it back must lift that tie, or the
    // upper card picked next would be refused.
    Send(Local::CancelTargetCard{});
    Pick(upper0); // either row again, as the prompt was built
    // Here a second tap on the source is ignored rather than taken as putting it back: the
    // following pick completes a move that starts from upper slot 0.
    Pick(upper0); // not onto itself
    EXPECT_TRUE(Moves.empty());
    Pick(CardAt({TargetRow::Upper, 2}));
    auto* move = Only<CardMoved>();
    ASSERT_TRUE(move);
    EXPECT_FALSE(move->Skip);
    // Row0 and Slot0 are where the card came from, Row1 and Slot1 where it goes: slot 0 to slot 2
    // within the upper row.
    EXPECT_EQ(move->Row0, TargetRow::Upper);
    EXPECT_EQ(move->Row1, TargetRow::Upper);
    EXPECT_EQ(move->Slot0, 0);
    EXPECT_EQ(move->Slot1, 2);
    EXPECT_FALSE(Current(node));

    node = Show(std::make_shared<PromptMoveTargetCardWithinRow>(
        With<cue::PromptMoveTargetCardWithinRow>([&](auto& x) { x.Row = TargetRow::Lower; })));
    EXPECT_TRUE(Lit(lower));
    EXPECT_FALSE(Lit(upper0));
    Pick(upper0); // not in the row asked for
    EXPECT_TRUE(Moves.empty());
    // Done with nothing picked is answered by the same move type with Skip set, and the prompt
    // ends itself.
    Send(Local::Done{});
    move = Only<CardMoved>();
    ASSERT_TRUE(move);
    EXPECT_TRUE(move->Skip);
    EXPECT_FALSE(Current(node));
}

TEST_F(Prompts, SwapsAnswerTheTwoPlacesOrSkipAtOnceWhenNothingCanBeSwapped) {
    Begin();
    int a = CardAt({TargetRow::Upper, 1}), b = CardAt({TargetRow::Lower, 2});
    auto node = Show(std::make_shared<PromptSwapCards>(With<cue::PromptSwapCards>([&](auto& x) {
        // Both cards are in both lists, so only the order of the picks decides which one becomes
        // the source.
        x.Sources = {a, b};
        x.Targets = {a, b};
        x.CanCancel = true;
    })));
    Pick(a);
    Send(Local::CancelTargetCard{}); // back to the first card, with the source check
    Pick(b);
    // The repeated tap neither swaps b with itself nor drops it as the source. The pick of a then
    // completes the swap, so the answer runs from lower slot 2 to upper slot 1.
    Pick(b);
    EXPECT_TRUE(Moves.empty());
    Pick(a);
    auto* move = Only<CardMoved>();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->Row0, TargetRow::Lower);
    EXPECT_EQ(move->Slot0, 2);
    EXPECT_EQ(move->Row1, TargetRow::Upper);
    EXPECT_EQ(move->Slot1, 1);
    EXPECT_FALSE(Current(node));

    // A fixed source with nowhere to go: the skip answer as soon as it starts.
    Moves.clear();
    // Queued by hand because this prompt answers and ends as it starts; Show would wait for a
    // current node and then clear the very move being checked.
    View().EndCurrentState();
    auto empty = std::make_shared<PromptSwapCards>(With<cue::PromptSwapCards>([&](auto& x) {
        x.Targets = {a};
        // The only target is the fixed source itself, which leaves no second card to swap with.
        x.FixedSource = a;
    }));
    View().EnqueueState(empty);
    Run(0.2);
    move = Only<CardMoved>();
    ASSERT_TRUE(move);
    EXPECT_TRUE(move->Skip);
    EXPECT_FALSE(Current(empty));
}

// ---- re-roll talents ----

TEST_F(Prompts, ARerollWithNothingToChangeDeclinesAndEnds) {
    Begin();
    struct Case {
        CharacterId talent;
        std::vector<int> roll;
    };
    // An empty roll gives neither talent anything to work on. The roll {0, 1, 0} has dice but no
    // -1 face, so the second talent has nothing to blank in it either.
    for (const Case& c : {Case{CharacterId::LunessaDunmoral, {}}, Case{CharacterId::WinterLadyLunessa, {}},
                          Case{CharacterId::WinterLadyLunessa, {0, 1, 0}}}) {
        SCOPED_TRACE(ToInt(c.talent));
        Moves.clear();
        View().EndCurrentState();
        auto node = std::make_shared<PromptTalentReroll>(With<cue::PromptTalentReroll>([&](auto& x) {
            x.Talent = c.talent;
            x.CardId = 3;
            x.OriginalRoll = c.roll;
        }));
        View().EnqueueState(node);
        Run(0.2);
        auto* move = Only<LunessaTalentFired>();
        ASSERT_TRUE(move);
        // An empty roll is the form a decline takes here, and it has to be sent without a dialog
        // being opened.
        EXPECT_TRUE(move->Roll.empty());
        EXPECT_FALSE(Current(node));
        EXPECT_EQ(OverlayManager::Instance()->CurrentOverlay(), nullptr);
    }
}

TEST_F(Prompts, TheRerollLimitsFollowTheFateLeft) {
    Begin();
    GameState& game = Game();
    ActionCard card(0, ActionType::Attack, 5, 0, 0, 0, nullptr, SpecialSlot::None);
    // The expected limits below are worked out from a cost of 5, so the constructed card is
    // checked for it first.
    ASSERT_EQ(card.FPs, 5);
    // With nothing held by locked cards, the whole AvailableFate counts towards the limit.
    game.LockedActionCardFateRollSum = 0;
    // The fate left after the cost of 5 bounds the change: 7 leaves 2, 6 leaves 1, 5 leaves 0, and
    // 3 gives 0 rather than -2.
    for (auto [fate, change] : {std::pair{7, 2}, {6, 1}, {5, 0}, {3, 0}}) {
        game.AvailableFate = fate;
        EXPECT_EQ(PromptTalentReroll::ApprenticeMaxChange(game, card, DiceRollType::Fate), change) << fate;
        // Hit dice are not bound by fate, so the limit stays 2 for each amount in the loop.
        EXPECT_EQ(PromptTalentReroll::ApprenticeMaxChange(game, card, DiceRollType::Hits), 2);
    }
    game.AvailableFate = 7;
    // The same subtraction applies to this talent: 7 - 5 = 2, and 6 - 5 = 1 below.
    EXPECT_EQ(PromptTalentReroll::LadyLimit(game, &card, DiceRollType::Fate), 2);
    game.AvailableFate = 6;
    EXPECT_EQ(PromptTalentReroll::LadyLimit(game, &card, DiceRollType::Fate), 1);
    EXPECT_EQ(PromptTalentReroll::LadyLimit(game, &card, DiceRollType::Hits), 8);
    // Without a card there is no cost to respect, so fate dice get the same 8 as hit dice even
    // though only 6 fate is available.
    EXPECT_EQ(PromptTalentReroll::LadyLimit(game, nullptr, DiceRollType::Fate), 8);
}

TEST_F(Prompts, ThePowerOfTheLadyAsksAndBlanksEveryMinusFace) {
    Begin();
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        Moves.clear();
        View().EndCurrentState();
        auto node = std::make_shared<PromptTalentReroll>(With<cue::PromptTalentReroll>([&](auto& x) {
            x.Talent = CharacterId::WinterLadyLunessa;
            x.CardId = 3;
            // One minus face, one blank and one plus: accepting must give {0, 0, 1}, which changes
            // the first die and leaves the other two.
            x.OriginalRoll = {-1, 0, 1};
            x.RollType = DiceRollType::Hits;
        }));
        View().EnqueueState(node);
        // The prompt asks through a dialog that opens some time after the node starts, so the test
        // waits for the overlay before pressing anything.
        ASSERT_TRUE(RunUntil([] { return OverlayManager::Instance()->CurrentOverlay() != nullptr; }));
        Run(0.5);
        auto* dialog = qobject_cast<OptionSelectDialog*>(OverlayManager::Instance()->CurrentOverlay());
        ASSERT_TRUE(dialog);
        dialog->OnOptionButton(button);
        ASSERT_TRUE(RunUntil([&] { return !Current(node); }));
        Run(0.1);
        auto* move = Only<LunessaTalentFired>();
        ASSERT_TRUE(move);
        // Button 1 accepts and sends the changed roll; button 0 declines with an empty one. The
        // roll type is checked only for the accepted answer.
        EXPECT_EQ(move->Roll, button == 1 ? std::vector<int>({0, 0, 1}) : std::vector<int>());
        if (button == 1) {
            EXPECT_EQ(move->RollType, DiceRollType::Hits);
        }
    }
}

// ---- hit distribution ----

TEST_F(Prompts, TheHitDistributionSendsOnlyAPlacementWithHits) {
    Begin();
    // Nowhere to put a hit: the effect is answered empty at once instead of waiting for a Done.
    View().EndCurrentState();
    auto none = std::make_shared<DistributeHitsToMultipleTargets>(
        With<cue::DistributeHitsToMultipleTargets>([&](auto& x) {
            x.Type = TargetType::Foe;
            // With no damage to place, the prompt must not wait for a Done.
            x.Damage = 0;
        }));
    View().EnqueueState(none);
    Run(0.2);
    auto* empty = Only<TargetsSelected>();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Targets.empty());
    EXPECT_FALSE(Current(none));

    auto node = Show(std::make_shared<DistributeHitsToMultipleTargets>(
        With<cue::DistributeHitsToMultipleTargets>([&](auto& x) {
            x.Type = TargetType::Foe;
            x.Damage = 2;
        })));
    // The distributor belongs to the table, not to the prompt, so it outlives the node and has to
    // be emptied when the node ends, as the last check confirms.
    BenvarraDistributor* distributor = TheTable->BenvarraDistributor();
    ASSERT_FALSE(distributor->EligibleTargets().empty());
    Send(Local::Done{}); // nothing placed yet
    EXPECT_TRUE(Moves.empty());
    // Both steps act on the card at index 0, taking its spinner to 1 and then to 2. The two hits
    // end on one card, hence a single target with damage 2 in the answer.
    distributor->OnSpinnerIncrement(0, 1);
    distributor->OnSpinnerIncrement(0, 2);
    ASSERT_TRUE(distributor->AssignmentsDone());
    // Read before Done, because the list of eligible targets is empty once the prompt has ended.
    const int first = distributor->EligibleTargets()[0].TargetState.CardId;
    // Dispatched back to back without Send, so no time passes between them and the second Done
    // arrives before the view has run on from the first.
    View().Dispatch(Local::Done{});
    View().Dispatch(Local::Done{});
    Run(0.1);
    auto* placed = Only<TargetsSelected>();
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->Targets.size(), 1u);
    EXPECT_EQ(placed->Targets[0].CardId, first);
    EXPECT_EQ(placed->Targets[0].Damage, 2);
    EXPECT_FALSE(Current(node));
    EXPECT_TRUE(distributor->EligibleTargets().empty());
}

TEST_F(Prompts, AnActionCardDistributionNeverPlaysEmptyAndPutsAnUnlockedCardBack) {
    Begin();
    // Any card of the active character will do; the test places no hits and only needs the cue to
    // name a card from the hand.
    const PlayerCardId card = Game().GetHandForCharacterId(Game().ActiveCharacterId())->front();
    cue::DistributeHitsToActionCardTargets c{.PlayerIdx = 0,
                                             .DeckId = card.DeckId,
                                             .CardId = card.CardId,
                                             .Type = TargetType::Foe,
                                             .Damage = 2,
                                             .IgnoreFate = true};
    auto node = Show(std::make_shared<DistributeHitsToActionCardTargets>(c));
    // An empty placement must not play the card, so Done is ignored and the prompt keeps waiting.
    Send(Local::Done{});
    EXPECT_TRUE(Moves.empty());
    EXPECT_TRUE(Current(node));
    Send(Local::CancelHandCard{}); // not locked: back to the choice of action
    EXPECT_TRUE(Moves.empty());
    EXPECT_FALSE(Current(node));
    EXPECT_TRUE(RunUntil([this] { return CurrentView() == "SelectAction"; })) << CurrentView();
    EXPECT_TRUE(TheTable->BenvarraDistributor()->EligibleTargets().empty());
}

// ---- dialog prompts ----

TEST_F(Prompts, DialogPromptsAnswerTheirButtonsOnce) {
    Begin();
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        Moves.clear();
        View().EndCurrentState();
        // Queued without Show because the test has to wait for the dialog as well, not just for
        // the node.
        auto node = std::make_shared<PromptSpeedPotion>(cue::PromptSpeedPotion{});
        View().EnqueueState(node);
        ASSERT_TRUE(RunUntil([] { return OverlayManager::Instance()->CurrentOverlay() != nullptr; }));
        Run(0.5);
        auto* dialog = qobject_cast<TextDialog*>(OverlayManager::Instance()->CurrentOverlay());
        ASSERT_TRUE(dialog);
        dialog->OnButton(button);
        // The node may end some time after the button is pressed, so the end is awaited before the
        // moves are counted.
        ASSERT_TRUE(RunUntil([&] { return !Current(node); }));
        Run(0.1);
        auto* move = Only<BooleanResultSelected>();
        ASSERT_TRUE(move);
        EXPECT_EQ(move->Result, button == 1); // "Dialog-Yes" is the second button
    }
}

// A cancelled character choice answers an empty list; a cancelled seat for the stunt cancels it.
TEST_F(Prompts, CancelledCharacterDialogsAnswerTheirDeclineForm) {
    Begin();
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ViewStateNode>()> make;
        // The two prompts decline with different move types, so each case brings its own test for
        // the answer.
        std::function<bool(const IPayload&)> isDecline;
    };
    std::vector<Case> cases = {
        {"characters",
         [] {
             cue::PromptSelectCharacters c;
             c.TitleKey = "Play-Select-Character-Title";
             c.PromptKey = "Play-Pick-Character-Draw-Card";
             c.IncludeSelf = true;
             c.CanCancel = true;
             return std::make_shared<PromptSelectCharacters>(c);
         },
         [](const IPayload& move) {
             // The type alone is not enough: a real choice uses the same move with characters in
             // it, so the list must be empty too.
             auto* chosen = dynamic_cast<const CharactersSelected*>(&move);
             return chosen && chosen->Characters.empty();
         }},
        {"timely assist", [] { return std::make_shared<PromptTimelyAssist>(cue::PromptTimelyAssist{}); },
         [](const IPayload& move) { return dynamic_cast<const StuntCanceled*>(&move) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Moves.clear();
        View().EndCurrentState();
        auto node = c.make();
        View().EnqueueState(node);
        ASSERT_TRUE(RunUntil([] { return OverlayManager::Instance()->CurrentOverlay() != nullptr; }));
        Run(0.5);
        auto* dialog = qobject_cast<CharacterSelectDialog*>(OverlayManager::Instance()->CurrentOverlay());
        ASSERT_TRUE(dialog);
        dialog->OnCancel();
        ASSERT_TRUE(RunUntil([&] { return !Current(node); }));
        Run(0.1);
        ASSERT_EQ(Moves.size(), 1u);
        EXPECT_TRUE(c.isDecline(*Moves[0])) << Moves[0]->TypeName();
    }
}

TEST_F(Prompts, DiscardPromptsTakeOnlyOfferedHandCardsAndDeclineAsNoCard) {
    Begin();
    // A copy, so the ids used below stay the same whatever happens to the hand while the prompts
    // run.
    const std::vector<PlayerCardId> hand = *Game().GetHandForCharacterId(Game().ActiveCharacterId());
    ASSERT_GE(hand.size(), 2u);
    auto node = Show(std::make_shared<PromptDiscardTypeCard>(With<cue::PromptDiscardTypeCard>([&](auto& x) {
        x.Type = ActionType::Any;
        x.Character = hand[0].DeckId;
        x.CanCancel = true;
        // Only the second card is offered although the type is Any, which shows that the Eligible
        // list decides and not the type alone.
        x.Eligible = {hand[1]};
    })));
    EXPECT_TRUE(TheTable->HandView()->CanPick());
    Send(Local::SelectHandCard{hand[0].DeckId, hand[0].CardId});
    EXPECT_TRUE(Moves.empty());
    Send(Local::SelectHandCard{hand[1].DeckId, hand[1].CardId});
    auto* move = Only<HandCardSelected>();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->CardId, hand[1].CardId);
    EXPECT_FALSE(Current(node));
    // The hand must stop taking picks once the prompt has ended, just as the board does.
    EXPECT_FALSE(TheTable->HandView()->CanPick());

    node = Show(std::make_shared<PromptDiscardTypeCard>(With<cue::PromptDiscardTypeCard>([&](auto& x) {
        x.Type = ActionType::Any;
        x.Character = hand[0].DeckId;
        x.CanCancel = true;
        x.Eligible = {hand[1]};
    })));
    Send(Local::SkipOptional{});
    move = Only<HandCardSelected>();
    ASSERT_TRUE(move);
    // Declining uses the same move as a choice, with -1 for the card and Undefined for the deck.
    EXPECT_EQ(move->CardId, -1);
    EXPECT_EQ(move->DeckId, CharacterId::Undefined);
}

TEST_F(Prompts, EveryPromptCueHasItsNode) {
    const CueNodeTable& game = CueNodeTable::Game();
    EXPECT_TRUE(game.Has(cue::DistributeHitsToActionCardTargets{}));
    EXPECT_TRUE(game.Has(cue::PromptPickTargetCard{}));
    EXPECT_TRUE(game.Has(cue::PromptSwapCards{}));
    EXPECT_TRUE(game.Has(cue::PromptTalentReroll{}));
    EXPECT_TRUE(game.Has(cue::PromptDrawFromDiscardToHand{}));
    // The node built for a cue depends on its fields and not just its type: this stunt character,
    // a plain PromptText and the re-roll talent below each lead to a particular state name.
    EXPECT_EQ(
        game.Build(With<cue::PromptStuntTarget>([&](auto& x) { x.Stunt = CharacterId::CaedmarDunmoral; }))
            ->StateName(),
        "PromptVeritane");
    EXPECT_EQ(game.Build(With<cue::PromptPickTargetCard>([&](auto& x) { x.PromptText = "x"; }))->StateName(),
              "PromptPickTargetCardWithString");
    EXPECT_EQ(
        game.Build(With<cue::PromptTalentReroll>([&](auto& x) { x.Talent = CharacterId::WinterLadyLunessa; }))
            ->StateName(),
        "PromptTalentPowerOfTheLady");
}

// ---- the look ----

class PromptLook : public Prompts {
protected:
    // Walks through three prompts at one screen size and takes a picture of each. Show ends
    // whatever the previous step left running, so the order is free of clean-up until the last
    // prompt.
    void ShootPrompts(int width, int height) {
        Begin(width, height);
        // Part of each picture's name, so the two sizes do not overwrite one another.
        QString size = QString::number(width) + "x" + QString::number(height);
        // The dealt board's foes: two in the upper row, one in the lower.
        int a = CardAt({TargetRow::Upper, 1}), b = CardAt({TargetRow::Upper, 3}),
            c = CardAt({TargetRow::Lower, 2});
        auto pick = Show(std::make_shared<PromptPickTargetCard>(With<cue::PromptPickTargetCard>([&](auto& x) {
            x.Eligible = {a, c};
            x.PromptKey = "Play-Prompt-Move-Foe";
        })));
        EXPECT_TRUE(AnyPromptButton());
        Shoot("prompt-target-" + size + ".png");
        Pick(a);
        auto move =
            Show(std::make_shared<PromptMoveDamageSelect>(With<cue::PromptMoveDamageSelect>([&](auto& x) {
                x.Character = CharacterId::CaedmarDunmoral;
                x.FromType = TargetType::Foe;
                x.FromDamage = 1;
                x.ToType = TargetType::Foe;
                x.ToDamage = 1;
                x.Sources = {a};
                x.Destinations = {b, c};
            })));
        // Moves on to the destination step, so the picture shows the lit destinations.
        Pick(a);
        EXPECT_TRUE(Lit(b) && Lit(c));
        Shoot("prompt-move-damage-" + size + ".png");
        auto spread = Show(std::make_shared<DistributeHitsToMultipleTargets>(
            With<cue::DistributeHitsToMultipleTargets>([&](auto& x) {
                x.Type = TargetType::Foe;
                x.Damage = 3;
            })));
        // Fatal, because the next check reads the first element.
        ASSERT_FALSE(TheTable->BenvarraDistributor()->EligibleTargets().empty());
        // Each eligible card carries its spinner, and the banner shows the hit glyph, not markup.
        EXPECT_TRUE(TheTable->BenvarraDistributor()->EligibleTargets()[0].SpinnerItem);
        EXPECT_FALSE(TheTable->TopInstructionSplash()->property("text").toString().contains("sprite"));
        Shoot("prompt-distribute-" + size + ".png");
        // No later Show replaces this prompt, so it is ended here before the test tears down.
        spread->End();
        Run(0.2);
    }
};

TEST_F(PromptLook, Desktop) {
    ShootPrompts(1920, 1080);
}

// A wide, very low screen, where the prompts have far less height than on the desktop.
TEST_F(PromptLook, Phone) {
    ShootPrompts(844, 390);
}

} // namespace zelk
