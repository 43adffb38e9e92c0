// The player actions: damage and removal, hands and draws, plays, stunts, table moves, talents and
// the reach query that decides whether the range talent fires.
#include "rules/player_action_helper.h"

#include "flow/messages.h"
#include "rules/abilities/action_abilities.h"
#include "rules/rule_calculator.h"
#include "rules_fixture.h"

namespace zelk::testing {
namespace {

// In the default seating these three hold seats 0, 1 and 2, so StartTurn(1) makes Idrelle active
// and StartTurn(2) Caedmar.
constexpr CharacterId Tobrin = CharacterId::TobrinOstrevan;
constexpr CharacterId Idrelle = CharacterId::IdrelleVantosk;
constexpr CharacterId Caedmar = CharacterId::CaedmarDunmoral;

// Writes what its card goes through, with the damage of every listed card at that moment.
class Witness : public TargetSpecial {
public:
    // The event list belongs to the test body and is held by reference, so it must still be alive
    // whenever a hook of this card runs.
    Witness(std::vector<std::string>& events, int cardId, std::vector<int> watched)
        : _events(events), _cardId(cardId), _watched(std::move(watched)) {}
    void OnDamaged(int amount) const override { Note("damaged " + std::to_string(amount)); }
    void OnRemove() const override { Note("removed"); }

private:
    // The part before the bar names the card and the event, the part after it is a snapshot in the
    // order of _watched. With cards 0, 1 and 2 watched, "1 damaged 2 | 3 4 0" means card 1 was hit
    // for 2 while the three stood at 3, 4 and 0 damage.
    void Note(std::string what) const {
        what = std::to_string(_cardId) + " " + what + " |";
        for (int id : _watched) {
            // The state is looked up anew at the moment of the hook, so a card already taken off
            // the table yields null and is written as "gone". That is what lets a test see whether
            // a hook ran before or after the removal.
            const TargetState* state = Session::Instance()->GameState().FindTargetState(id);
            what += " " + (state ? std::to_string(state->Damage) : std::string("gone"));
        }
        _events.push_back(what);
    }
    // The hooks are const, and appending through a reference member is still allowed in a const
    // method, so no mutable member is needed.
    std::vector<std::string>& _events;
    int _cardId;
    std::vector<int> _watched;
};

// A stunt whose permission is fixed at construction. Its play state is a probe whose label carries
// the character's number, so a test can read from Staged() who the stunt was started for.
class TestStunt : public Stunt {
public:
    explicit TestStunt(bool playable) : _playable(playable) {}
    bool CanBePlayedBy(const GameState&, CharacterId) const override { return _playable; }
    std::shared_ptr<PlayStateNode> CreatePlayState(CharacterId characterId) const override {
        return std::make_shared<ProbeNode>("Stunt(" + std::to_string(ToInt(characterId)) + ")");
    }

private:
    bool _playable;
};

using ActionsTest = RulesTest;

// ---- damage and removal ----

TEST_F(ActionsTest, HitCapBeforeTheShowdown) {
    struct Case {
        const char* Name;
        int Damage;
        bool Showdown;
        int After;
        // True when a damage cue is expected. A hit that the cap reduces to nothing must not show
        // a change.
        bool Shown;
    };
    // A card of value 10 that holds at most 3 hits before the showdown, hit for 4.
    const Case cases[] = {
        {"capped to what is left", 2, false, 3, true},
        {"already at the cap", 3, false, 3, false},
        {"no cap in the showdown", 2, true, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new table for every case keeps damage and recorded cues of one case out of the next,
        // which the cue count below relies on.
        RulesTable t;
        t.SetCard(FoeCard(0, 10, std::make_shared<MaxHitsBeforeShowdown>(3)));
        t.Deal();
        t.game().InShowdown = c.Showdown;
        t.StateOf(0).Damage = c.Damage;
        PlayerActionHelper::DamageTarget(t.CardOf(0), t.StateOf(0), 4);
        EXPECT_EQ(t.StateOf(0).Damage, c.After);
        auto shown = t.cues.All<cue::ChangeTargetDamage>();
        EXPECT_EQ(shown.size(), c.Shown ? 1U : 0U);
        if (c.Shown) {
            EXPECT_EQ(shown[0].CardId, 0);
            EXPECT_EQ(shown[0].NewDamageValue, c.After);
        }
    }
}

TEST_F(ActionsTest, CappedDamageIsLogged) {
    SetCard(FoeCard(0, 10, std::make_shared<MaxHitsBeforeShowdown>(3)));
    Deal();
    StateOf(0).Damage = 2;
    PlayerActionHelper::DamageTarget(CardOf(0), StateOf(0), 4);
    // The adjusted figure is the room left under the cap, 3 - 2 = 1, and not the requested 4.
    EXPECT_TRUE(log.Has("Target limit is 3 current 2 damage adjusted to 1"));
}

TEST_F(ActionsTest, DefeatedTargetIsRemovedAfterItsDamageHook) {
    std::vector<std::string> events;
    // The first 0 is the card that gets the hook; the rest are the Witness arguments, here a card
    // that watches itself.
    Give<Witness>(0, events, 0, std::vector<int>{0});
    Deal();
    game().FoesRemaining = 12;
    StateOf(0).Damage = 3;
    PlayerActionHelper::DamageTarget(CardOf(0), StateOf(0), 2);
    // The damage hook still finds the card on the table with its new damage, 3 + 2 = 5. The
    // removal hook runs once the card has left, so it finds no state.
    EXPECT_EQ(events, (std::vector<std::string>{"0 damaged 2 | 5", "0 removed | gone"}));
    // The cue order must match the rule order: the new damage is shown first and the card taken
    // away after it.
    EXPECT_EQ(cues.Kinds(), (std::vector<std::size_t>{RecordingCues::Index<cue::ChangeTargetDamage>(),
                                                      RecordingCues::Index<cue::RemoveTargetCard>()}));
    EXPECT_EQ(cues.All<cue::RemoveTargetCard>()[0].NewCount, 11);
    EXPECT_EQ(game().FoesDefeated, std::vector<int>{0});
}

TEST_F(ActionsTest, ListDamageRemovesTheDefeatedOnlyAfterEveryTargetWasHit) {
    std::vector<std::string> events;
    Give<Witness>(0, events, 0, std::vector<int>{0, 1, 2});
    Give<Witness>(1, events, 1, std::vector<int>{0, 1, 2});
    // Card 2 stands between the two defeated cards in the list, so its cap also shows that a
    // reduced hit does not disturb the others.
    SetCard(FoeCard(2, 10, std::make_shared<MaxHitsBeforeShowdown>(1)));
    Deal();
    game().FoesRemaining = 12;
    StateOf(0).Damage = 3;
    StateOf(1).Damage = 2;
    // The list order 1, 2, 0 differs from the table order on purpose of the check below: hits and
    // removals both follow the list. Card 1 goes from 2 to 4, card 2 from 0 to 1, card 0 from 3 to
    // 5, and the removals start after that.
    PlayerActionHelper::DamageTargetList({StateOf(1), StateOf(2), StateOf(0)}, 2);
    // Card 1 and card 0 are defeated (list order); the capped card 2 took 1 of the 2.
    EXPECT_EQ(events, (std::vector<std::string>{"1 damaged 2 | 3 4 0", "0 damaged 2 | 5 4 1",
                                                "1 removed | 5 gone 1", "0 removed | gone gone 1"}));
    auto removed = cues.All<cue::RemoveTargetCard>();
    ASSERT_EQ(removed.size(), 2U);
    EXPECT_EQ(removed[0].CardId, 1);
    EXPECT_EQ(removed[0].NewCount, 11);
    EXPECT_EQ(removed[1].CardId, 0);
    EXPECT_EQ(removed[1].NewCount, 10);
    // Three hits give three damage cues, one for the capped card as well, since its damage did
    // change from 0 to 1.
    EXPECT_EQ(cues.All<cue::ChangeTargetDamage>().size(), 3U);
}

TEST_F(ActionsTest, ListDamageCapsEachTargetAlone) {
    SetCard(FoeCard(0, 10, std::make_shared<MaxHitsBeforeShowdown>(3)));
    SetCard(FoeCard(1, 10));
    Deal();
    StateOf(0).Damage = 2;
    // The vector holds copies of the states. The checks read the table, so the damage has to land
    // on the live state of the same card and not on the copy.
    std::vector<TargetState> targets{StateOf(0), StateOf(1)};
    PlayerActionHelper::DamageTargetList(targets, 4);
    EXPECT_EQ(StateOf(0).Damage, 3);
    EXPECT_EQ(StateOf(1).Damage, 4);

    PlayerActionHelper::RemoveTarget(CardOf(1)); // a listed card that left meanwhile is skipped
    PlayerActionHelper::DamageTargetList(targets, 1);
    // Card 0 was already at its cap of 3, so the further hit of 1 leaves it there, and the stale
    // copy of card 1 does not stop the call.
    EXPECT_EQ(StateOf(0).Damage, 3);
}

TEST_F(ActionsTest, RemovalCountsAndRunsTheHookOnlyForACardOnTheTable) {
    std::vector<std::string> events;
    SetCard(CaseCard(1, 3, std::make_shared<Witness>(events, 1, std::vector<int>{})));
    Deal({0, 1}, {});
    // One solved case is recorded beforehand, and the cue for the next one is expected to carry 2.
    // Foes are counted differently: in the tests above their number falls from 12 to 11.
    game().CasesSolved = {5};
    EXPECT_TRUE(PlayerActionHelper::RemoveTarget(CardOf(1)));
    EXPECT_EQ(cues.All<cue::RemoveTargetCard>().back().NewCount, 2);
    EXPECT_EQ(events.size(), 1U);

    // Card 1 has just left and card 7 was never dealt. Both calls return false, and the cue and
    // event counts stay at 1, so a repeated removal cannot count a card twice.
    EXPECT_FALSE(PlayerActionHelper::RemoveTarget(CardOf(1)));
    EXPECT_FALSE(PlayerActionHelper::RemoveTarget(CardOf(7)));
    EXPECT_EQ(cues.All<cue::RemoveTargetCard>().size(), 1U);
    EXPECT_EQ(events.size(), 1U);
}

TEST_F(ActionsTest, HealingStopsAtNoDamage) {
    Deal();
    StateOf(3).Damage = 3;
    // 3 - 5 would be negative; the damage is held at 0, and the cue carries that final value and
    // not the amount healed.
    PlayerActionHelper::HealTarget(CardOf(3), StateOf(3), 5);
    EXPECT_EQ(StateOf(3).Damage, 0);
    auto shown = cues.All<cue::ChangeTargetDamage>();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].CardId, 3);
    EXPECT_EQ(shown[0].NewDamageValue, 0);
}

// ---- hands, discards and draws ----

TEST_F(ActionsTest, DrawRefillsThePileFromTheDiscardsButKeepsTheLockedCard) {
    Deal();
    Character& tobrin = CharacterOf(Tobrin);
    // The locked card is the one being played. It may already lie among the discards, but it must
    // not return to the draw pile while its play is under way.
    game().LockedActionCardDeckId = Tobrin;
    game().LockedActionCardId = 0;
    tobrin.Discards = {{Tobrin, 0}};
    // The draw pile is empty and the sole discard is the locked card, so there is nothing to
    // refill from.
    EXPECT_FALSE(PlayerActionHelper::CanDrawCards(game(), Tobrin));
    PlayerCardId draw{Tobrin, 5};
    EXPECT_FALSE(PlayerActionHelper::EnsureDrawPileAndDrawCard(0, 0, draw));
    // A failed draw overwrites the caller's variable with the undefined card, so the earlier value
    // (Tobrin, 5) cannot be mistaken for a drawn one.
    EXPECT_EQ(draw, PlayerCardId(CharacterId::Undefined, -1));
    // A refused draw must take no number from the random stream, or peers running in lockstep
    // would drift apart.
    EXPECT_EQ(game().RndIdx, 0);
    EXPECT_EQ(tobrin.Discards, (std::vector<PlayerCardId>{{Tobrin, 0}}));

    // Seed 0: the first draw in [0, 2) is 1, the second card of the refilled pile.
    tobrin.Discards = {{Tobrin, 1}, {Tobrin, 0}, {Tobrin, 2}};
    EXPECT_TRUE(PlayerActionHelper::CanDrawCards(game(), Tobrin));
    EXPECT_TRUE(PlayerActionHelper::EnsureDrawPileAndDrawCard(0, 0, draw));
    // Leaving out locked card 0, the discards 1, 0, 2 refill the pile as 1, 2. Index 1 picks card
    // 2, card 1 stays in the pile and card 0 stays in the discards.
    EXPECT_EQ(draw, PlayerCardId(Tobrin, 2));
    EXPECT_EQ(game().RndIdx, 1);
    EXPECT_EQ(tobrin.Hand, (std::vector<PlayerCardId>{{Tobrin, 2}}));
    EXPECT_EQ(tobrin.DrawPile, (std::vector<PlayerCardId>{{Tobrin, 1}}));
    EXPECT_EQ(tobrin.Discards, (std::vector<PlayerCardId>{{Tobrin, 0}}));
    EXPECT_TRUE(cues.Cues.empty()); // the drawing node shows the draw
}

TEST_F(ActionsTest, TwoPlayerSeatsDrawFromTheFirstCharactersPile) {
    SeatTwoPlayers({Tobrin, Idrelle, Caedmar, CharacterId::Azurak});
    StartTurn(0);
    Deal();
    game().Seed = 1; // the first draw in [0, 2) is 0
    Character& first = game().Players[0].Characters[0];
    // The two characters of one player share the first character's pile, so it may hold cards of
    // both decks, and a card is identified by deck and number together.
    first.DrawPile = {{Idrelle, 3}, {Tobrin, 1}};
    EXPECT_TRUE(PlayerActionHelper::CanDrawCards(game(), Idrelle));
    // Caedmar sits with the other player, whose pile is empty; the cards in the first player's
    // pile do not count for him.
    EXPECT_FALSE(PlayerActionHelper::CanDrawCards(game(), Caedmar));
    PlayerCardId draw;
    // The draw is asked for character index 1, yet the card lands in the hand of index 0, because
    // the hand is shared in the same way as the pile.
    EXPECT_TRUE(PlayerActionHelper::EnsureDrawPileAndDrawCard(0, 1, draw));
    EXPECT_EQ(draw, PlayerCardId(Idrelle, 3));
    EXPECT_EQ(first.Hand, (std::vector<PlayerCardId>{{Idrelle, 3}}));
    EXPECT_TRUE(game().Players[0].Characters[1].Hand.empty());
}

TEST_F(ActionsTest, DiscardsComeOnlyFromTheHandThatHoldsTheCard) {
    Deal();
    CharacterOf(Tobrin).Hand = {{Tobrin, 0}, {Tobrin, 2}};
    CharacterOf(Idrelle).Hand = {{Idrelle, 1}};
    // The arguments are the deck and the card number. The hand searched is that of the active
    // character, here Tobrin.
    EXPECT_TRUE(PlayerActionHelper::DiscardCard(Tobrin, 2));
    EXPECT_EQ(CharacterOf(Tobrin).Hand, (std::vector<PlayerCardId>{{Tobrin, 0}}));
    EXPECT_EQ(CharacterOf(Tobrin).Discards, (std::vector<PlayerCardId>{{Tobrin, 2}}));
    auto removed = cues.All<cue::RemoveCardFromHand>();
    ASSERT_EQ(removed.size(), 1U);
    EXPECT_EQ(removed[0].Actor, Tobrin);
    EXPECT_EQ(removed[0].CardId, 2);
    EXPECT_EQ(removed[0].RemainingCardCount, 1);

    // A card the hand does not hold (a forged or repeated move) changes nothing.
    EXPECT_FALSE(PlayerActionHelper::DiscardCard(Tobrin, 2));
    // Idrelle does hold this card, but it is Tobrin's turn and his hand is the one searched, so
    // the call fails.
    EXPECT_FALSE(PlayerActionHelper::DiscardCard(Idrelle, 1));
    EXPECT_EQ(CharacterOf(Tobrin).Discards.size(), 1U);

    // This variant names the holder as well as the deck, so it reaches a hand whose owner is not
    // active.
    EXPECT_TRUE(PlayerActionHelper::DiscardPlayerCard(Idrelle, Idrelle, 1));
    EXPECT_TRUE(CharacterOf(Idrelle).Hand.empty());
    EXPECT_EQ(cues.All<cue::RemoveCardFromHand>().back().Actor, Idrelle);
}

TEST_F(ActionsTest, CardsTakenBackFromDiscardsAreSortedIntoTheHand) {
    Deal();
    CharacterOf(Idrelle).Hand = {{Idrelle, 2}};
    CharacterOf(Idrelle).Discards = {{Idrelle, 3}, {Idrelle, 0}};
    // Card 1 is asked for but is not among the discards. It is skipped, while 3 and 0 are still
    // taken.
    PlayerActionHelper::DrawFromDiscardsToHand(Idrelle, {{Idrelle, 3}, {Idrelle, 0}, {Idrelle, 1}});
    EXPECT_EQ(CharacterOf(Idrelle).Hand,
              (std::vector<PlayerCardId>{{Idrelle, 0}, {Idrelle, 2}, {Idrelle, 3}}));
    EXPECT_TRUE(CharacterOf(Idrelle).Discards.empty());
    auto dealt = cues.All<cue::DrawCardsToHand>();
    ASSERT_EQ(dealt.size(), 1U);
    EXPECT_EQ(dealt[0].PlayerIdx, 0);
    EXPECT_EQ(dealt[0].CharacterIdx, 1);
    // The cue lists the cards in the order they were asked for; the sorting applies to the hand,
    // where 0 goes before the held 2 and 3 after it.
    EXPECT_EQ(dealt[0].Cards,
              (std::vector<PlayerCardId>{{Idrelle, 3}, {Idrelle, 0}})); // (Idrelle, 1) was not there
    // This is the size of the whole hand after the draw, one held card plus two taken, and not the
    // number of cards dealt.
    EXPECT_EQ(dealt[0].NewCardCount, 3);

    // From another character's discards, by seat.
    CharacterOf(Caedmar).Discards = {{Caedmar, 1}};
    // The first character is the one whose discards are used, the second the one who receives the
    // cards. This form also shows the action, naming both.
    PlayerActionHelper::DrawFromDiscardsToHand(Caedmar, Tobrin, {{Caedmar, 1}});
    EXPECT_EQ(CharacterOf(Tobrin).Hand, (std::vector<PlayerCardId>{{Caedmar, 1}}));
    EXPECT_TRUE(CharacterOf(Caedmar).Discards.empty());
    auto shown = cues.All<cue::ShowDrawFromDiscardAction>();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].Actor, Tobrin);
    EXPECT_EQ(shown[0].DrawDeckId, Caedmar);
    EXPECT_EQ(cues.All<cue::DrawCardsToHand>().back().CharacterIdx, 0);

    CharacterOf(Tobrin).Discards = {{Tobrin, 3}};
    // Here the receiver is given as a seat, player 0 and character 0, which is Tobrin. His hand
    // already held Caedmar's card and grows to 2.
    PlayerActionHelper::DrawFromDiscardsToHand(Turn(0, 0), {{Tobrin, 3}});
    EXPECT_EQ(CharacterOf(Tobrin).Hand.size(), 2U);
    EXPECT_TRUE(PlayerActionHelper::DiscardsHold(game(), Tobrin, {Tobrin, 3}) == false);
}

TEST_F(ActionsTest, UnreachableCardIsDiscardedRefundedAndTheTurnAdvances) {
    struct Case {
        const char* Name;
        bool IgnoreCost;
        // The roll is added to the printed range of 1 to decide whether the card's gain applies.
        int RangeRollSum;
        std::vector<std::string> Staged;
    };
    // The card gains 3 fate when its range (1) plus the roll lies within 1 to 2.
    const Case cases[] = {
        {"refund and gain", false, 0, {"AdjustAvailableFate(-2,false)", "AdjustAvailableFate(3,false)"}},
        {"refund, roll out of the gain", false, 2, {"AdjustAvailableFate(-2,false)"}},
        {"played without cost", true, 1, {"AdjustAvailableFate(3,false)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RulesTable t;
        t.SetAction(Tobrin, OvercomeCard(0, 2, 0, 1, 2, std::make_shared<GainFateOnRangeRoll>(3, 1, 2)));
        t.Deal();
        t.CharacterOf(Tobrin).Hand = {{Tobrin, 0}};
        t.game().LockedActionCardDeckId = Tobrin;
        t.game().LockedActionCardId = 0;
        t.game().LockedActionCardTotalFateCost = 2;
        t.game().LockedActionCardRangeRollSum = c.RangeRollSum;
        PlayerActionHelper::TargetsNoLongerReachable(Tobrin, 0, c.IgnoreCost);
        EXPECT_EQ(t.CharacterOf(Tobrin).Discards, (std::vector<PlayerCardId>{{Tobrin, 0}}));
        // The fate changes are staged while the turn change is queued, so the two lists are
        // checked separately.
        EXPECT_EQ(t.Staged(), c.Staged);
        EXPECT_EQ(t.Queued(), std::vector<std::string>{"AdvanceTurn"});
    }
}

// ---- plays ----

TEST_F(ActionsTest, PlayMovesBecomeTheMatchingCardPlay) {
    struct Case {
        const char* Name;
        // The play is stored as a function so that it runs inside the loop, after the queue of the
        // previous case has been cleared.
        std::function<bool()> Play;
        std::vector<std::string> Queued;
    };
    // Card 1 becomes a row card; card 0 keeps its ordinary form, so the same move with two targets
    // leads to different plays for the two.
    SetAction(Tobrin, AttackCard(1, 1, 0, 0, 0, 0, 0, std::make_shared<ActOnRow>(2)));
    Deal();
    // In the probe labels come Tobrin's number, the card, the targets and last the flag given to
    // PlayCard. A row play keeps just the first listed target, 4 out of 4 and 5. A neighbour of -1
    // means none and falls back to the single-target play. In "3:2 4:1" target 3 takes 2 hits and
    // target 4 takes 1.
    const Case cases[] = {
        {"one target",
         [] { return PlayerActionHelper::PlayCard(PlayHandCard(Tobrin, 0, 3), false); },
         {"PlayActionCard(0,0,3,false)"}},
        {"several targets",
         [] {
             return PlayerActionHelper::PlayCard(PlayHandCard(Tobrin, 0, std::vector<int>{3, 4}), false);
         },
         {"PlayActionCardOnTargets(0,0,3 4,false)"}},
        {"a row card",
         [] {
             return PlayerActionHelper::PlayCard(PlayHandCard(Tobrin, 1, std::vector<int>{4, 5}), false);
         },
         {"PlayActionCardOnRow(0,1,4,false)"}},
        {"no target",
         [] { return PlayerActionHelper::PlayCard(PlayHandCard(Tobrin, 0, std::vector<int>{}), false); },
         {}},
        {"an unknown card",
         [] { return PlayerActionHelper::PlayCard(PlayHandCard(Tobrin, 40, 3), false); },
         {}},
        {"no neighbour",
         [] {
             return PlayerActionHelper::PlayCard(PlayHandCardOnTargetAndAdjacent(Tobrin, 0, 3, -1, 0), false);
         },
         {"PlayActionCard(0,0,3,false)"}},
        {"a neighbour",
         [] {
             return PlayerActionHelper::PlayCard(PlayHandCardOnTargetAndAdjacent(Tobrin, 0, 3, 4, 1), true);
         },
         {"PlayActionCardOnTargetAndAdjacent(0,0,3,4,1,true)"}},
        {"hits shared out",
         [] {
             return PlayerActionHelper::PlayCard(PlayHandCardOnTargetsWithDamage(Tobrin, 0, {{3, 2}, {4, 1}}),
                                                 false);
         },
         {"PlayActionCardOnTargets(0,0,3:2 4:1,false)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one session here, so the queue has to be emptied or the plays of earlier
        // cases would add up.
        session.PlaySequencer().SetSequenceStates({});
        // The return value must agree with the queue: false with nothing queued for an empty
        // target list or an unknown card, true otherwise.
        EXPECT_EQ(c.Play(), !c.Queued.empty());
        EXPECT_EQ(Queued(), c.Queued);
    }
}

TEST_F(ActionsTest, PassCostsOneFateAndEndsTheTurn) {
    Deal();
    PlayerActionHelper::Passed(zelk::Passed(Idrelle));
    auto shown = cues.All<cue::ShowPass>();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].Character, Idrelle);
    // The fate change comes before the turn change in the queue, so it is settled while the
    // passing character's turn still lasts.
    EXPECT_EQ(Queued(), (std::vector<std::string>{"AdjustAvailableFate(-1,false)", "AdvanceTurn"}));
    EXPECT_TRUE(Staged().empty());
}

// ---- stunts ----

TEST_F(ActionsTest, StuntsAreRefusedWhileACardOnTheTableForbidsThem) {
    struct Case {
        const char* Name;
        std::shared_ptr<const TargetSpecial> Marker;
        int Turn;
        bool Playable;
        bool Used;
        int Shown; // the card shown as the reason; -1 none
    };
    // EntropyCurse blocks the stunt for both characters tried, TobrinIsDead just Tobrin's. The
    // last case has no blocking card; there the stunt itself refuses.
    const Case cases[] = {
        {"no stunts at all", std::make_shared<EntropyCurse>(), 0, true, false, 11},
        {"no stunts for anyone", std::make_shared<EntropyCurse>(), 1, true, false, 11},
        {"the protagonist is dead", std::make_shared<TobrinIsDead>(), 0, true, false, 11},
        {"another character's stunt", std::make_shared<TobrinIsDead>(), 1, true, true, -1},
        {"nothing in the way", std::make_shared<TextOnly>(), 0, true, true, -1},
        {"the stunt cannot be used now", std::make_shared<TextOnly>(), 0, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RulesTable t;
        t.SetCard(ObstacleCard(11, c.Marker));
        for (CharacterId id : {Tobrin, Idrelle})
            t.Deck(id).Stunt = std::make_shared<TestStunt>(c.Playable);
        t.Deal();
        t.StartTurn(c.Turn);
        // The actor is read back from the turn, so turn 0 tries Tobrin's stunt and turn 1
        // Idrelle's; both decks were given one for that reason.
        CharacterId actor = t.game().ActiveCharacterId();
        EXPECT_EQ(PlayerActionHelper::UseStunt(zelk::UseStunt(actor)), c.Used);
        EXPECT_EQ(t.Staged(), c.Used ? std::vector<std::string>{"Stunt(" + std::to_string(ToInt(actor)) + ")"}
                                     : std::vector<std::string>{});
        auto detail = t.cues.All<cue::ShowDetailCard>();
        EXPECT_EQ(detail.size(), c.Shown >= 0 ? 1U : 0U);
        if (c.Shown >= 0) {
            EXPECT_EQ(detail[0].Card.CardId, c.Shown);
        }
        // The general refusal cue appears when the stunt itself says no. A refusal caused by a
        // card shows that card instead, never both.
        EXPECT_EQ(t.cues.All<cue::StuntCannotBePlayed>().size(), !c.Used && c.Shown < 0 ? 1U : 0U);
    }
}

TEST_F(ActionsTest, DeclinedStuntStartsTheSameTurnOverAndGivesBackABorrowedStunt) {
    Seat({Tobrin, CharacterId::WinterLadyLunessa, Caedmar});
    StartTurn(2);
    Deal();
    Character& lunessa = CharacterOf(CharacterId::WinterLadyLunessa);
    lunessa.StuntUsed = true;

    // IsLunessaUsingStunt is not set, so her spent stunt is left alone and no card is flipped. The
    // restart of turn 2 is staged in either case.
    PlayerActionHelper::CancelStuntUse(); // her stunt was not borrowed
    EXPECT_TRUE(lunessa.StuntUsed);
    EXPECT_TRUE(cues.Cues.empty());
    EXPECT_EQ(Staged(), std::vector<std::string>{"StartTurn(2,true)"});

    // The restart staged by the first call is dropped, so the last check sees the second call
    // alone.
    session.PlaySequencer().SetStagedStates({});
    game().IsLunessaUsingStunt = true;
    PlayerActionHelper::CancelStuntUse();
    EXPECT_FALSE(game().IsLunessaUsingStunt);
    EXPECT_FALSE(lunessa.StuntUsed);
    ASSERT_EQ(cues.Cues.size(), 1U);
    // The flip is a staged cue, unlike a plain one, and the flag on the recorded entry tells them
    // apart.
    EXPECT_TRUE(cues.Cues[0].Staged);
    auto flip = std::get<cue::FlipStuntCard>(cues.Cues[0].Cue);
    EXPECT_EQ(flip.Character, CharacterId::WinterLadyLunessa); // her own card, not the base deck's
    EXPECT_FALSE(flip.FlipToBack);
    EXPECT_EQ(Staged(), std::vector<std::string>{"StartTurn(2,true)"});
}

// ---- table moves ----

TEST_F(ActionsTest, MovesAndSwapsOnTheTable) {
    Deal({0, 1, 2, 3}, {6, 7});
    // The card is taken out and put back at slot 2, and those between close up: 0, 1, 2, 3 becomes
    // 1, 2, 0, 3.
    EXPECT_TRUE(PlayerActionHelper::MoveCard(TargetRow::Upper, 0, TargetRow::Upper, 2));
    std::vector<int> upper;
    upper.reserve(static_cast<std::size_t>(game().GetRowLength(0)));
    for (int slot = 0; slot < game().GetRowLength(0); ++slot)
        upper.push_back(game().GetTargetState(0, slot)->CardId);
    EXPECT_EQ(upper, (std::vector<int>{1, 2, 0, 3}));
    auto moved = cues.All<cue::MoveCard>();
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_EQ(moved[0].ToSlot, 2);
    EXPECT_FALSE(moved[0].Swap);

    // A swap touches just the two slots, also across rows: the upper row becomes 1, 6, 0, 3 and
    // the lower row 2, 7.
    EXPECT_TRUE(PlayerActionHelper::SwapCards(TargetRow::Upper, 1, TargetRow::Lower, 0));
    EXPECT_EQ(game().GetTargetState(0, 1)->CardId, 6);
    EXPECT_EQ(game().GetTargetState(1, 0)->CardId, 2);
    EXPECT_TRUE(cues.All<cue::MoveCard>().back().Swap);

    // A card that left the table is not moved: the slot is empty or holds another card's place.
    std::size_t before = cues.Cues.size();
    // The lower row has slots 0 and 1, the upper row 0 to 3. A slot past the end is refused as the
    // source and, in the third call, as the destination too.
    EXPECT_FALSE(PlayerActionHelper::MoveCard(TargetRow::Lower, 2, TargetRow::Lower, 0));
    EXPECT_FALSE(PlayerActionHelper::SwapCards(TargetRow::Upper, 4, TargetRow::Upper, 0));
    EXPECT_FALSE(PlayerActionHelper::MoveCard(TargetRow::Upper, 0, TargetRow::Upper, 4));
    EXPECT_FALSE(PlayerActionHelper::PushCardToEndOfRow(TargetRow::Lower, 5));
    EXPECT_EQ(cues.Cues.size(), before);

    // Card 1 leaves slot 0 and the rest move up, giving 6, 0, 3, 1. The cue carries the resulting
    // slot 3, so a push is shown like any other move.
    EXPECT_TRUE(PlayerActionHelper::PushCardToEndOfRow(TargetRow::Upper, 0));
    EXPECT_EQ(game().GetTargetState(0, 3)->CardId, 1);
    EXPECT_EQ(cues.All<cue::MoveCard>().back().ToSlot, 3);
}

TEST_F(ActionsTest, MovesByIdFollowTheCardOrSkipOneThatLeft) {
    Deal({0, 1, 2}, {6, 7});
    // Card 2 goes to the front of the upper row, which becomes 2, 0, 1.
    EXPECT_TRUE(PlayerActionHelper::MoveTargetCard(2, TargetRow::Upper, 0));
    EXPECT_EQ(game().GetTargetState(0, 0)->CardId, 2);
    // The cards are found by number wherever they are now: 7 in the lower row and 2 at the front
    // of the upper, giving 7, 0, 1 and 6, 2.
    EXPECT_TRUE(PlayerActionHelper::SwapTargetCards(7, 2));
    EXPECT_EQ(game().GetTargetState(0, 0)->CardId, 7);
    EXPECT_EQ(game().GetTargetState(1, 1)->CardId, 2);

    PlayerActionHelper::RemoveTarget(CardOf(0));
    std::size_t before = cues.Cues.size();
    EXPECT_FALSE(PlayerActionHelper::MoveTargetCard(0, TargetRow::Upper, 1));
    EXPECT_FALSE(PlayerActionHelper::SwapTargetCards(0, 1));
    EXPECT_EQ(cues.Cues.size(), before);
    // With card 0 gone the row has closed up to 7, 1, and the refused moves left it that way.
    EXPECT_EQ(game().GetTargetState(0, 1)->CardId, 1);
}

// ---- talents ----

TEST_F(ActionsTest, RangeTalentFiredIsDisarmedAfterThePlay) {
    Deal();
    StartTurn(2);
    PlayerActionHelper::CaedmarTalentFired();
    // The disarming is queued and not done at once, so the talent stays armed for the play that
    // used it.
    EXPECT_EQ(Queued(), std::vector<std::string>{"DisarmTalent(2)"});
}

TEST_F(ActionsTest, ReRollTalentIsSpentOnce) {
    Seat({Tobrin, CharacterId::WinterLadyLunessa});
    Deal();
    StartTurn(1);
    Character& lunessa = CharacterOf(CharacterId::WinterLadyLunessa);
    PlayerActionHelper::LunessaTalentFired(zelk::LunessaTalentFired());
    EXPECT_FALSE(lunessa.TalentReady);
    ASSERT_EQ(cues.Cues.size(), 2U);
    EXPECT_EQ(std::get<cue::FlipTalentCard>(cues.Cues[0].Cue).Character, CharacterId::WinterLadyLunessa);
    EXPECT_FALSE(std::get<cue::EnableTalentArmedIcon>(cues.Cues[1].Cue).Enable);

    // TalentReady is already false, so a repeated message adds no cues.
    PlayerActionHelper::LunessaTalentFired(zelk::LunessaTalentFired()); // already spent
    EXPECT_EQ(cues.Cues.size(), 2U);

    lunessa.TalentReady = true;
    session.CurrentLocalPlayerIdx = 3; // another device: no armed icon to hide here
    PlayerActionHelper::LunessaTalentFired(zelk::LunessaTalentFired());
    // Just the card flip is added, 2 + 1 = 3, because the icon belongs to the device of the player
    // who owns the talent.
    EXPECT_EQ(cues.Cues.size(), 3U);
}

// ---- the reach query ----

struct ReachCase {
    const char* Name;
    ActionCard Card;
    std::shared_ptr<const TargetSpecial> Marker; // on the obstacle at row 1 slot 5
    int RangeRoll;
    const char* Outside; // row 0, slot by slot: 'o' outside the normal reach
};

TEST(ReachQuery, WhereTheRangeTalentIsNeeded) {
    // A slot counts from 0, so reach r covers slots 0 to r - 1: 2 - 1 gives slot 0, 2 + 1 gives
    // slots 0 to 2. A printed range of 0 means unlimited, but 1 - 1 = 0 after a roll reaches
    // nothing. The marker turns 3 into 2, and the limiter brings both 4 and unlimited down to 1.
    const ReachCase cases[] = {
        {"no range", AttackCard(0, 1, 0, 2, 0, -1, 0), nullptr, 0, "......"},
        {"unlimited reach", AttackCard(0, 1, 0, 2, 0, 0, 0), nullptr, 0, "......"},
        {"range 2 rolled -1", AttackCard(0, 1, 0, 2, 0, 2, 1), nullptr, -1, ".ooooo"},
        {"range 2 rolled +1", AttackCard(0, 1, 0, 2, 0, 2, 1), nullptr, 1, "...ooo"},
        {"range 1 rolled -1", AttackCard(0, 1, 0, 2, 0, 1, 1), nullptr, -1, "oooooo"},
        {"range marker from range 2", AttackCard(0, 1, 0, 2, 0, 3, 0),
         std::make_shared<ModifyRange>(ActionType::Attack, 2, -1), 0, "..oooo"},
        {"range marker of another type", AttackCard(0, 1, 0, 2, 0, 3, 0),
         std::make_shared<ModifyRange>(ActionType::Overcome, 2, -1), 0, "...ooo"},
        {"limiter of the group", AttackCard(0, 1, 0, 2, 0, 4, 0),
         std::make_shared<ActionRangeLimiter>(ActionType::AttackOrInvestigate, 1), 0, ".ooooo"},
        {"limiter gives an unlimited card its reach", AttackCard(0, 1, 0, 2, 0, 0, 0),
         std::make_shared<ActionRangeLimiter>(ActionType::AttackOrInvestigate, 1), 0, ".ooooo"},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RulesTable t;
        t.SetAction(Caedmar, c.Card);
        if (c.Marker)
            t.SetCard(ObstacleCard(11, c.Marker));
        t.Deal();
        t.StartTurn(2);
        t.game().LockedActionCardDeckId = Caedmar;
        t.game().LockedActionCardId = 0;
        t.game().LockedActionCardRangeRollSum = c.RangeRoll;
        std::string outside;
        for (int slot = 0; slot < 6; ++slot)
            outside +=
                PlayerActionHelper::IsTargetOutsideNormalActionRange(t.game(), slot, Caedmar, 0) ? 'o' : '.';
        EXPECT_EQ(outside, c.Outside);

        // The query and the rating agree: a target the ready talent reaches is outside exactly when
        // the rating without the talent rejects it.
        for (int slot = 0; slot < 6; ++slot) {
            // The rating is taken twice for the same slot, with the talent ready and then not, so
            // any difference comes from the talent alone.
            t.CharacterOf(Caedmar).TalentReady = true;
            TargetValidity with =
                RuleCalculator::CheckValidTarget(t.game(), Caedmar, 0, TargetRow::Upper, slot);
            t.CharacterOf(Caedmar).TalentReady = false;
            TargetValidity without =
                RuleCalculator::CheckValidTarget(t.game(), Caedmar, 0, TargetRow::Upper, slot);
            // Targets that are invalid even with the talent are left out, since range may not be
            // what rules them out.
            if (with != TargetValidity::Invalid) {
                EXPECT_EQ(outside[slot] == 'o', without == TargetValidity::Invalid) << "slot " << slot;
            }
        }
        // Number 42 is not on the table; the query answers false for it instead of failing.
        EXPECT_FALSE(PlayerActionHelper::IsTargetOutsideNormalActionRange(t.game(), 42, Caedmar, 0));
    }
}

TEST_F(ActionsTest, LockableCardsAndTheirLowestCost) {
    SetAction(Tobrin, AttackCard(0, 4, 2, 2, 0, 2, 0)); // 4 fate, two fate dice: 2 at the lowest
    // The marker adds 1 to attacks, raising the lowest cost from 2 to 3. That is why 3 fate is
    // enough below and 2 is not.
    SetCard(ObstacleCard(11, std::make_shared<ModifyActionCost>(ActionType::Attack, 1)));
    Deal();
    CharacterOf(Tobrin).Hand = {{Tobrin, 0}};
    EXPECT_TRUE(PlayerActionHelper::CanLockActionCard(game(), Tobrin, 0));
    EXPECT_FALSE(PlayerActionHelper::CanLockActionCard(game(), Tobrin, 1));
    EXPECT_FALSE(PlayerActionHelper::CanLockActionCard(game(), Tobrin, 77));
    game().AvailableFate = 3;
    EXPECT_TRUE(PlayerActionHelper::CanPayLowestCost(game(), Tobrin, 0, false));
    game().AvailableFate = 2;
    EXPECT_FALSE(PlayerActionHelper::CanPayLowestCost(game(), Tobrin, 0, false));
    // With the cost ignored the available fate no longer matters.
    EXPECT_TRUE(PlayerActionHelper::CanPayLowestCost(game(), Tobrin, 0, true));
    StartTurn(1);
    EXPECT_FALSE(PlayerActionHelper::CanLockActionCard(game(), Tobrin, 0)); // not Idrelle's hand
}

// Two peers with the same record run the same steps: every draw from the stream lands alike.
TEST(Lockstep, PeersThatRunTheSameStepsKeepTheSameRecord) {
    auto play = [](RulesTable& peer) {
        // The helper works on the current session and two tables exist at once, so without this
        // call both runs could change the same record.
        peer.session.MakeCurrent();
        PlayerActionHelper::LockActionCard(Tobrin, 0, false); // two hit dice
        PlayerActionHelper::DiscardCard(Tobrin, 0);
        PlayerCardId drawn;
        PlayerActionHelper::EnsureDrawPileAndDrawCard(0, 0, drawn);
        PlayerActionHelper::LockDiscardCard(Tobrin, 1); // one fate die
    };
    RulesTable first;
    // The fifth argument gives card 0 two hit dice; in the next line the third gives card 1 one
    // fate die. Both tables must be built identically, or the records would differ before the
    // first step.
    first.SetAction(Tobrin, AttackCard(0, 1, 0, 2, 2, 3, 0));
    first.SetAction(Tobrin, AttackCard(1, 1, 1, 2, 0, 3, 0));
    first.Deal();
    RulesTable second;
    second.SetAction(Tobrin, AttackCard(0, 1, 0, 2, 2, 3, 0));
    second.SetAction(Tobrin, AttackCard(1, 1, 1, 2, 0, 3, 0));
    second.Deal();
    for (RulesTable* peer : {&first, &second}) {
        peer->game().Seed = 1234;
        peer->CharacterOf(Tobrin).Hand = {{Tobrin, 0}, {Tobrin, 1}};
        // With three cards waiting, no refill is needed and the draw takes a single random number.
        peer->CharacterOf(Tobrin).DrawPile = {{Tobrin, 2}, {Tobrin, 3}, {Idrelle, 0}};
    }
    play(first);
    play(second);
    EXPECT_EQ(first.game().RndIdx, 4); // two hit dice, one card, one fate die
    // Comparing the serialized records covers hands, piles and stream position together, so a
    // divergence in one of them shows up here.
    EXPECT_EQ(ToJson(first.game()), ToJson(second.game()));
}

} // namespace
} // namespace zelk::testing
