// The stunt nodes: who may answer their prompts and with what, what they change, and where a saved
// node resumes.
#include "play/stunt_nodes.h"

#include "character_fixture.h"
#include "flow/messages.h"
#include "model/markers.h"
#include "rules/abilities/stunts.h"
#include "rules/player_action_helper.h"

namespace zelk::testing {
namespace {

constexpr CharacterId Tobrin = CharacterId::TobrinOstrevan;
constexpr CharacterId Caedmar = CharacterId::CaedmarDunmoral;
constexpr CharacterId Kesriel = CharacterId::KesrielVornay;
constexpr CharacterId Lunessa = CharacterId::LunessaDunmoral;
constexpr CharacterId Tesmir = CharacterId::TesmirOquendal;
constexpr CharacterId Grumbold = CharacterId::Grumbold;
constexpr CharacterId WinterLady = CharacterId::WinterLadyLunessa;

using StuntNodesTest = CharacterTest;

// One prompt node, every kind of bad answer: none changes the table, the stunt or the queue.
TEST_F(StuntNodesTest, TargetPromptTakesOnlyTheActiveSeatsOfferedCard) {
    SeatNetworked(Tobrin, Caedmar);
    SetCard(FoeCard(11, 6)); // 6 hits left: no target of the rod
    Deal();
    StateOf(6).Damage = 1; // 3 hits left: a target
    auto node = Run(std::make_shared<PlayBlastingRod>(Tobrin));
    ASSERT_EQ(cues.All<cue::PromptStuntTarget>().size(), 1u);
    EXPECT_EQ(cues.All<cue::PromptStuntTarget>()[0].Eligible,
              (std::vector<int>{0, 6, 1, 7, 2, 8, 3, 9, 4, 10, 5}));

    struct Bad {
        const char* Name;
        int Seat;
        int Target;
    };
    for (const Bad& bad :
         {Bad{"another seat", 1, 0}, Bad{"a card off the prompt", 0, 11}, Bad{"no card", 0, 99}}) {
        SCOPED_TRACE(bad.Name);
        Send(StuntUsed(bad.Target), bad.Seat);
        EXPECT_TRUE(IsCurrent(*node));
        EXPECT_EQ(StateOf(0).Damage, 0);
        EXPECT_FALSE(CharacterOf(Tobrin).StuntUsed);
        EXPECT_TRUE(Queued().empty());
    }
    Send(StuntCanceled(), 2); // a cancel from a seat that is not deciding is refused too
    EXPECT_TRUE(IsCurrent(*node));

    Send(StuntUsed(6), 0);
    EXPECT_FALSE(IsCurrent(*node));
    EXPECT_TRUE(CharacterOf(Tobrin).StuntUsed);
    EXPECT_EQ(game().FindTargetState(6), nullptr); // 1 + 4 defeats a foe of 4
    EXPECT_EQ(Queued(), (std::vector<std::string>{"AdvanceTurn"}));
}

// The damage can take the chosen card off the table: then nothing is moved, and in particular not
// the card that closed up into its place.
TEST_F(StuntNodesTest, VeritaneMovesTheCardOnlyWhileItIsOnTheTable) {
    SetCard(FoeCard(1, 5)); // survives 3
    SetCard(FoeCard(2, 3)); // finished by 3
    Deal({0, 1, 2, 3}, {6});
    auto survivor = Run(std::make_shared<PlayVeritane>(Caedmar));
    Send(StuntUsed(1));
    EXPECT_EQ(game().GetTargetState(TargetRow::Upper, 3)->CardId, 1);
    EXPECT_EQ(StateOf(1).Damage, 3);

    std::vector<int> before;
    before.reserve(static_cast<std::size_t>(game().GetRowLength(TargetRow::Upper)));
    for (int slot = 0; slot < game().GetRowLength(TargetRow::Upper); ++slot)
        before.push_back(game().GetTargetState(TargetRow::Upper, slot)->CardId);
    Run(std::make_shared<PlayVeritane>(Caedmar));
    Send(StuntUsed(2));
    std::vector<int> after;
    after.reserve(static_cast<std::size_t>(game().GetRowLength(TargetRow::Upper)));
    for (int slot = 0; slot < game().GetRowLength(TargetRow::Upper); ++slot)
        after.push_back(game().GetTargetState(TargetRow::Upper, slot)->CardId);
    std::erase(before, 2);
    EXPECT_EQ(after, before);
}

TEST_F(StuntNodesTest, GotYourBackResumesAtTheCardPromptWithoutASecondTurnAdvance) {
    Deal();
    CharacterOf(Tobrin).Discards = {{Tobrin, 1}, {Tobrin, 2}};
    auto node = Run(std::make_shared<PlayGotYourBack>(Tesmir));
    Send(CharactersSelected({Turn(0, 0)}));
    ASSERT_EQ(Queued(), (std::vector<std::string>{"AdvanceTurn"}));

    auto resumed = SaveAndResume(*node);
    ASSERT_EQ(cues.All<cue::PromptDrawFromDiscardToHand>().size(), 1u);
    EXPECT_EQ(cues.All<cue::PromptDrawFromDiscardToHand>()[0].Eligible,
              (std::vector<PlayerCardId>{{Tobrin, 1}, {Tobrin, 2}}));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"AdvanceTurn"}));
    EXPECT_EQ(cues.All<cue::PromptSelectCharacters>().size(), 0u);

    Send(CharactersSelected({Turn(0, 0)})); // the character was chosen before the save
    EXPECT_EQ(Queued(), (std::vector<std::string>{"AdvanceTurn"}));
    Send(CardsSelected({{Tobrin, 3}})); // not in the discards
    EXPECT_TRUE(IsCurrent(*resumed));
    Send(CardsSelected({{Tobrin, 2}}));
    EXPECT_FALSE(IsCurrent(*resumed));
    EXPECT_EQ(CharacterOf(Tobrin).Discards, (std::vector<PlayerCardId>{{Tobrin, 1}}));
}

TEST_F(StuntNodesTest, TimelyAssistGivesTheChosenCharactersSeatItsTurn) {
    SeatTwoPlayers({CharacterId::PerrisaValcazar, Tobrin, Caedmar, Grumbold});
    StartTurn(0);
    Deal();
    auto node = Run(std::make_shared<PlayTimelyAssist>(CharacterId::PerrisaValcazar));
    Send(StuntUsed(Turn(2, 0))); // no such seat
    EXPECT_TRUE(IsCurrent(*node));
    Send(StuntUsed(Turn(1, 1)), 1); // the other seat may not answer
    EXPECT_TRUE(IsCurrent(*node));
    Send(StuntUsed(Turn(1, 1)), 0);
    EXPECT_FALSE(IsCurrent(*node));
    EXPECT_TRUE(CharacterOf(CharacterId::PerrisaValcazar).StuntUsed);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"DrawCards(1,1,1)", "StartTurn(1,false)"}));
}

// A networked seat's second character has no turn of its own: its seat's device asks for the card.
TEST_F(StuntNodesTest, GotYourBackAsksTheSeatOfANetworkedSecondCharacter) {
    SeatTwoPlayers({Tesmir, Tobrin, Caedmar, Grumbold});
    game().GameType = GameType::Lan;
    StartTurn(0);
    Deal();
    game().Players[0].Characters[0].Discards = {{Tobrin, 1}};
    auto node = Run(std::make_shared<PlayGotYourBack>(Tesmir));
    Send(CharactersSelected({Turn(0, 1)}), 0);
    EXPECT_EQ(cues.All<cue::PromptDrawFromDiscardToHand>().size(), 1u);
    EXPECT_EQ(cues.All<cue::WaitWithMessage>().size(), 0u);
    Send(CardsSelected({{Tobrin, 1}}), 1); // the other seat may not pick
    EXPECT_TRUE(IsCurrent(*node));
    Send(CardsSelected({{Tobrin, 1}}), 0);
    EXPECT_FALSE(IsCurrent(*node));
    EXPECT_EQ(game().Players[0].Characters[0].Hand, (std::vector<PlayerCardId>{{Tobrin, 1}}));
}

// In two-player seats the second character plays from the first's piles.
TEST_F(StuntNodesTest, DiscardFiltersReadTheSeatsPiles) {
    SeatTwoPlayers({Tobrin, Caedmar, CharacterId::Azurak, Grumbold});
    StartTurn(1);
    Deal();
    game().Players[0].Characters[0].Discards = {{Caedmar, 0}}; // an attack of range 2
    EXPECT_TRUE(PlayGotYourBack::FilterCharactersWithDiscards(Caedmar));
    PlayStuntImbuedFire fire(CharacterId::Azurak);
    EXPECT_TRUE(fire.FilterCharactersWithDiscards(Caedmar));
    EXPECT_FALSE(fire.FilterCharactersWithDiscards(Grumbold)); // the user's own seat
}

// Saved at the card prompt, the fire resumes there with the chosen character's discards; a cancel
// there still goes back to the character choice.
TEST_F(StuntNodesTest, ImbuedFireResumesAtTheCardPromptOfTheChosenCharacter) {
    constexpr CharacterId Azurak = CharacterId::Azurak;
    Seat({Azurak, Tobrin, Caedmar});
    StartTurn(0);
    Deal();
    CharacterOf(Tobrin).Discards = {{Caedmar, 0}}; // an attack of range 2
    CharacterOf(Caedmar).Discards = {{Caedmar, 0}};
    auto node = Run(std::make_shared<PlayStuntImbuedFire>(Azurak));
    Send(CharactersSelected({Turn(0, 2)}));
    ASSERT_EQ(cues.All<cue::PromptDrawFromDiscardToHand>().size(), 1u);

    auto resumed = SaveAndResume(*node);
    EXPECT_EQ(cues.All<cue::PromptSelectCharacters>().size(), 0u);
    ASSERT_EQ(cues.All<cue::PromptDrawFromDiscardToHand>().size(), 1u);
    EXPECT_EQ(cues.All<cue::PromptDrawFromDiscardToHand>()[0].CharacterIdx, 2);
    Send(CharactersSelected({Turn(0, 1)})); // the character was chosen before the save
    Send(CardsSelected(std::vector<PlayerCardId>{}));
    EXPECT_TRUE(IsCurrent(*resumed));
    EXPECT_EQ(cues.All<cue::PromptSelectCharacters>().size(), 1u);
    EXPECT_FALSE(CharacterOf(Azurak).StuntUsed);

    auto again = SaveAndResume(*resumed); // back at the character choice
    EXPECT_EQ(cues.All<cue::PromptSelectCharacters>().size(), 1u);
    EXPECT_EQ(cues.All<cue::PromptDrawFromDiscardToHand>().size(), 0u);
    Send(CharactersSelected({Turn(0, 1)}));
    Send(CardsSelected({{Caedmar, 0}}));
    EXPECT_FALSE(IsCurrent(*again));
    EXPECT_TRUE(CharacterOf(Azurak).StuntUsed);
    EXPECT_TRUE(CharacterOf(Tobrin).Discards.empty());
    EXPECT_EQ(CharacterOf(Caedmar).Discards, (std::vector<PlayerCardId>{{Caedmar, 0}}));
}

TEST_F(StuntNodesTest, CancelledBorrowedStuntTurnsBackThePlayingCharactersCard) {
    Seat({Lunessa, WinterLady, Tobrin});
    StartTurn(1);
    Deal();
    CharacterOf(WinterLady).StuntUsed = true;
    CharacterOf(Lunessa).StuntUsed = true;
    game().IsLunessaUsingStunt = true;
    PlayerActionHelper::CancelStuntUse();
    EXPECT_FALSE(CharacterOf(WinterLady).StuntUsed);
    EXPECT_TRUE(CharacterOf(Lunessa).StuntUsed);
    ASSERT_EQ(cues.All<cue::FlipStuntCard>().size(), 1u);
    EXPECT_EQ(cues.All<cue::FlipStuntCard>()[0].Character, WinterLady);
}

// ---- the draw-and-play stunt ----

class InnerDemonTest : public CharacterTest {
protected:
    // `user` plays the stunt (borrowed, unless it is the deck's own character); one card lies in its
    // pile: an attack of cost 3 with a range die, while no fate is left.
    void Prepare(std::vector<CharacterId> seat) {
        CharacterId user = seat[0];
        SetAction(user, AttackCard(4, 3, 0, 2, 0, 5, 1));
        Seat(seat);
        StartTurn(0);
        Deal();
        game().AvailableFate = 0;
        CharacterOf(user).DrawPile = {{user, 4}};
        for (CharacterId id : seat)
            CharacterOf(id).TalentReady = false;
    }
};

TEST_F(InnerDemonTest, AReRollKeepsTheDrawnCardFree) {
    Prepare({Lunessa, Kesriel, Caedmar});
    CharacterOf(Lunessa).TalentReady = true;
    auto node = Run(std::make_shared<PlayInnerDemon>(Lunessa));
    ASSERT_EQ(cues.All<cue::AutoPlayCard>().size(), 1u);
    Send(LockHandCard(Lunessa, 4, true));
    EXPECT_EQ(game().LockedActionCardTotalFateCost, 0);
    Send(LunessaTalentRequested());
    ASSERT_EQ(cues.All<cue::PromptTalentReroll>().size(), 1u);
    LunessaTalentFired reroll;
    reroll.RollType = DiceRollType::Range;
    reroll.Roll = {game().LockedActionCardRangeRoll == std::vector<int>{1} ? 0 : 1};
    Send(reroll);
    EXPECT_EQ(game().LockedActionCardRangeRoll, reroll.Roll);
    EXPECT_EQ(game().LockedActionCardTotalFateCost, 0);
    EXPECT_TRUE(IsCurrent(*node)); // waiting for the play, not ended with nothing queued
    EXPECT_FALSE(CharacterOf(Lunessa).TalentReady);
    EXPECT_EQ(cues.All<cue::SelectActionCardTarget>().size(), 2u);
}

TEST_F(InnerDemonTest, UnlimitedReachDoesNotSpendTheArmedRangeTalent) {
    SetAction(Caedmar, AttackCard(4, 3, 0, 2, 0, 0, 0)); // no reach limit
    Seat({Caedmar, Kesriel, Lunessa});
    Deal();
    CharacterOf(Caedmar).DrawPile = {{Caedmar, 4}};
    CharacterOf(Caedmar).TalentReady = true;
    Run(std::make_shared<PlayInnerDemon>(Caedmar));
    Send(LockHandCard(Caedmar, 4, true));
    Send(CaedmarTalentFired());
    EXPECT_TRUE(Queued().empty());
}

TEST_F(InnerDemonTest, TheArmedRangeTalentIsSpentWhenThePlayReachesBeyond) {
    SetAction(Caedmar, AttackCard(4, 3, 0, 2, 0, 2, 0)); // reach 2: the talent adds slots 3 and 4
    Seat({Caedmar, Kesriel, Lunessa});
    Deal();
    CharacterOf(Caedmar).DrawPile = {{Caedmar, 4}};
    CharacterOf(Caedmar).TalentReady = false;
    auto node = Run(std::make_shared<PlayInnerDemon>(Caedmar));
    Send(LockHandCard(Caedmar, 4, true));
    Send(CaedmarTalentFired()); // the talent is not armed: refused
    EXPECT_TRUE(Queued().empty());
    CharacterOf(Caedmar).TalentReady = true;
    Send(CaedmarTalentFired());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"DisarmTalent(2)"}));
    EXPECT_TRUE(IsCurrent(*node));
}

TEST_F(InnerDemonTest, SavedBetweenTheDrawAndTheLockItPlaysTheDrawnCardAgain) {
    Prepare({Kesriel, Lunessa, Caedmar});
    auto node = Run(std::make_shared<PlayInnerDemon>(Kesriel));
    ASSERT_EQ(CharacterOf(Kesriel).Hand, (std::vector<PlayerCardId>{{Kesriel, 4}}));
    EXPECT_TRUE(CharacterOf(Kesriel).StuntUsed);
    auto resumed = SaveAndResume(*node);
    ASSERT_EQ(cues.All<cue::AutoPlayCard>().size(), 1u);
    EXPECT_EQ(cues.All<cue::AutoPlayCard>()[0].CardId, 4);
    Send(LockHandCard(Kesriel, 0, true)); // not the drawn card
    EXPECT_EQ(game().LockedActionCardId, -1);
    Send(LockHandCard(Kesriel, 4, false)); // the free lock only
    EXPECT_EQ(game().LockedActionCardId, -1);
    Send(LockHandCard(Kesriel, 4, true));
    EXPECT_EQ(game().LockedActionCardId, 4);
    EXPECT_TRUE(IsCurrent(*resumed));
    EXPECT_EQ(cues.All<cue::SelectActionCardTarget>().size(), 1u);
}

// Saved at the re-roll offer, the stunt offers it again with the saved dice; only the winter
// talent's change of those dice is taken.
TEST_F(StuntNodesTest, KryvethResumesAtTheReRollOfferWithTheSavedDice) {
    Seat({WinterLady, Tobrin, Caedmar});
    StartTurn(0);
    SetCard(FoeCard(0, 8));
    Deal();
    StateOf(0).Damage = 2; // 6 hits left: 5 and the dice must make at least 6
    CharacterOf(WinterLady).TalentReady = true;
    for (int index = 0;; ++index) { // the next roll shows a minus and a plus
        game().RndIdx = index;
        if (session.GetDiceRoll(2) == std::vector<int>{-1, 1}) {
            game().RndIdx = index;
            break;
        }
    }
    auto node = Run(std::make_shared<PlayKryvethDravosh>(WinterLady));
    Send(TargetSelected(0));
    ASSERT_TRUE(IsCurrent(*node));

    auto resumed = SaveAndResume(*node);
    ASSERT_EQ(cues.All<cue::PromptTalentReroll>().size(), 1u);
    EXPECT_EQ(cues.All<cue::PromptTalentReroll>()[0].OriginalRoll, (std::vector<int>{-1, 1}));
    Send(TargetSelected(0)); // the foe was chosen before the save
    LunessaTalentFired reroll;
    reroll.Roll = {1, 1}; // more than the winter talent can do
    Send(reroll);
    EXPECT_TRUE(IsCurrent(*resumed));
    reroll.Roll = {0, 1};
    Send(reroll);
    EXPECT_FALSE(IsCurrent(*resumed));
    EXPECT_EQ(game().FindTargetState(0), nullptr); // 5 + 1 defeats it
    EXPECT_FALSE(CharacterOf(WinterLady).TalentReady);
}

TEST_F(StuntNodesTest, WhispersSwapsTwoUndamagedCasesAndDamagesBoth) {
    for (int id : {1, 3, 7})
        SetCard(CaseCard(id, 4));
    Deal();
    StateOf(7).Damage = 1;
    auto node = Run(std::make_shared<PlayWhispersOfTheDead>(CharacterId::UlbrechtHarrowfen));
    ASSERT_EQ(cues.All<cue::PromptSwapCards>().size(), 1u);
    EXPECT_EQ(cues.All<cue::PromptSwapCards>()[0].Sources, (std::vector<int>{1, 3}));
    Send(CardMoved(TargetRow::Upper, 1, TargetRow::Lower, 1)); // card 7 is damaged
    Send(CardMoved(TargetRow::Upper, 1, TargetRow::Upper, 2)); // card 2 is a foe
    EXPECT_TRUE(IsCurrent(*node));
    Send(CardMoved(TargetRow::Upper, 1, TargetRow::Upper, 3));
    EXPECT_FALSE(IsCurrent(*node));
    EXPECT_EQ(game().GetTargetState(TargetRow::Upper, 1)->CardId, 3);
    EXPECT_EQ(game().GetTargetState(TargetRow::Upper, 3)->CardId, 1);
    EXPECT_EQ(StateOf(1).Damage, 2);
    EXPECT_EQ(StateOf(3).Damage, 2);
}

// Each damaged card offers the cards of its own type that can take all its damage; the node takes
// only those.
TEST_F(StuntNodesTest, MovingAllDamageGoesOnlyToACardOfTheSourcesTypeThatCanTakeIt) {
    SetCard(CaseCard(3, 4));
    SetCard(CaseCard(9, 4));
    Give<OnlyAffectedByAction>(4, ActionType::Attack); // effects never damage it
    Deal();
    StateOf(0).Damage = 2;
    StateOf(3).Damage = 1;
    const CharacterId seralind = CharacterId::SeralindBenvarra;
    EXPECT_EQ(FocusOurEfforts::Destinations(game(), seralind, 0),
              (std::vector<int>{6, 1, 7, 2, 8, 10, 5, 11}));
    EXPECT_EQ(FocusOurEfforts::Destinations(game(), seralind, 3), (std::vector<int>{9}));
    EXPECT_TRUE(FocusOurEfforts::Destinations(game(), seralind, 1).empty()); // nothing to move

    auto node = Run(std::make_shared<PlayFocusOurEfforts>(seralind));
    ASSERT_EQ(cues.All<cue::PromptMoveAllDamageSelect>().size(), 1u);
    const cue::PromptMoveAllDamageSelect prompt = cues.All<cue::PromptMoveAllDamageSelect>()[0];
    EXPECT_EQ(prompt.Sources, (std::vector<int>{0, 3}));
    EXPECT_EQ(prompt.Destinations,
              (std::vector<std::vector<int>>{FocusOurEfforts::Destinations(game(), seralind, 0), {9}}));
    // A case, a card that effects cannot damage, the source itself, a foe for a case's clues.
    for (auto [from, to] : {std::pair{0, 3}, {0, 4}, {0, 0}, {3, 1}}) {
        Send(MoveDamagePlayed(seralind, from, to));
        EXPECT_TRUE(IsCurrent(*node)) << from << " to " << to;
    }
    EXPECT_EQ(StateOf(0).Damage, 2);
    Send(MoveDamagePlayed(seralind, 0, 1));
    EXPECT_FALSE(IsCurrent(*node));
    EXPECT_EQ(StateOf(0).Damage, 0);
    EXPECT_EQ(StateOf(1).Damage, 2);
}

TEST_F(StuntNodesTest, IsolateResumesAtTheSwapWithTheChosenFoeFixed) {
    SetCard(FoeCard(0, 6)); // survives the 3
    Deal();
    StateOf(0).Damage = 1;
    auto node = Run(std::make_shared<PlayIsolateAndEliminate>(CharacterId::HaldisStalbrand));
    Send(TargetSelected(1)); // undamaged: not offered
    Send(TargetSelected(0));
    auto resumed = SaveAndResume(*node);
    ASSERT_EQ(cues.All<cue::PromptSwapCards>().size(), 1u);
    EXPECT_EQ(cues.All<cue::PromptSwapCards>()[0].FixedSource, 0);
    Send(CardMoved(TargetRow::Upper, 2, TargetRow::Lower, 4)); // the chosen foe must be one of the two
    EXPECT_TRUE(IsCurrent(*resumed));
    Send(CardMoved(TargetRow::Upper, 0, TargetRow::Lower, 4));
    EXPECT_FALSE(IsCurrent(*resumed));
    EXPECT_EQ(game().GetTargetState(TargetRow::Lower, 4)->CardId, 0);
    EXPECT_EQ(StateOf(0).Damage, 4); // the damage follows the foe to its new place
}

// ---- the stunts' own tests ----

TEST_F(StuntNodesTest, StuntTargetLimits) {
    struct Case {
        const char* Name;
        int Card;
        int Value;
        int Damage;
        bool Rod;
        bool Kryveth;
    };
    const Case cases[] = {Case{"5 hits left", 0, 5, 0, false, true}, Case{"4 hits left", 1, 5, 1, true, true},
                          Case{"8 hits left", 6, 9, 1, false, false},
                          Case{"7 hits left", 7, 9, 2, false, true}};
    for (const Case& c : cases)
        SetCard(FoeCard(c.Card, c.Value));
    Deal({0, 1}, {6, 7});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StateOf(c.Card).Damage = c.Damage;
        EXPECT_EQ(BlastingRod::IsValidTarget(game(), Tobrin, &StateOf(c.Card)) == TargetValidity::Guaranteed,
                  c.Rod);
        EXPECT_EQ(KryvethDravosh::IsValidTarget(game(), Tobrin, &StateOf(c.Card)) ==
                      TargetValidity::Guaranteed,
                  c.Kryveth);
    }
    EXPECT_FALSE(RawDetermination::IsValidTarget(game(), game().GetTargetState(TargetRow::Lower, 3)));
}

TEST_F(StuntNodesTest, StuntsThatNeedTwoCards) {
    for (int id : {0, 1, 6})
        SetCard(CaseCard(id, 4));
    Deal({0, 1, 7}, {6});
    StateOf(7).Damage = 1; // a damaged foe
    WhispersOfTheDead whispers;
    IsolateAndEliminate isolate;
    EXPECT_TRUE(whispers.CanBePlayedBy(game(), Tobrin));
    StateOf(1).Damage = 1;
    StateOf(6).Damage = 1;
    EXPECT_FALSE(whispers.CanBePlayedBy(game(), Tobrin)); // one undamaged case left

    EXPECT_FALSE(isolate.CanBePlayedBy(game(), Tobrin)); // one damaged foe, no other foe
    game().AddTargetState(TargetRow::Lower, 9);
    EXPECT_TRUE(isolate.CanBePlayedBy(game(), Tobrin));
}

} // namespace
} // namespace zelk::testing
