// The talent step, the counter talents, the effect-talent nodes and the talents' own tests.
#include "play/talent_nodes.h"

#include "character_fixture.h"
#include "flow/messages.h"
#include "model/markers.h"
#include "rules/abilities/talents.h"
#include "rules/abilities/target_effects.h"

namespace zelk::testing {
namespace {

constexpr CharacterId Tobrin = CharacterId::TobrinOstrevan;
constexpr CharacterId Idrelle = CharacterId::IdrelleVantosk;
constexpr CharacterId Caedmar = CharacterId::CaedmarDunmoral;
constexpr CharacterId Ilvaro = CharacterId::Ilvaro;
constexpr CharacterId Grumbold = CharacterId::Grumbold;
constexpr CharacterId Haldis = CharacterId::HaldisStalbrand;
constexpr CharacterId WinterLady = CharacterId::WinterLadyLunessa;

using TalentNodesTest = CharacterTest;

// Moves the stream to the next draw whose die shows `face`.
void NextDieShows(Session& session, int face) {
    GameState& game = session.GameState();
    for (int index = game.RndIdx;; ++index) {
        game.RndIdx = index;
        if (session.GetDiceRoll(1)[0] == face) {
            game.RndIdx = index;
            return;
        }
    }
}

TEST_F(TalentNodesTest, TalentStepResumedAtTheReRollOfferStillOffersIt) {
    Seat({WinterLady, Tobrin, Caedmar});
    StartTurn(0);
    Give<RollToUseTalent>(3);
    Deck(Tobrin).Talent = std::make_shared<WizardPI>();
    Deck(WinterLady).Talent = std::make_shared<PowerOfTheLady>();
    Deal();
    CharacterOf(WinterLady).TalentReady = true;
    NextDieShows(session, -1);
    auto step = Run(std::make_shared<ExecuteTalent>());
    ASSERT_TRUE(IsCurrent(*step));
    ASSERT_EQ(cues.All<cue::PromptTalentReroll>().size(), 1u);

    auto resumed = SaveAndResume(*step);
    ASSERT_EQ(cues.All<cue::PromptTalentReroll>().size(), 1u);
    EXPECT_EQ(cues.All<cue::PromptTalentReroll>()[0].OriginalRoll, (std::vector<int>{-1}));
    EXPECT_TRUE(Staged().empty()); // the failed die is not forgiven
    EXPECT_TRUE(Queued().empty());

    LunessaTalentFired bad;
    bad.Roll = {1}; // the winter talent only blanks a minus face
    Send(bad);
    EXPECT_TRUE(IsCurrent(*resumed));
    EXPECT_TRUE(CharacterOf(WinterLady).TalentReady);

    LunessaTalentFired declined;
    Send(declined);
    EXPECT_FALSE(IsCurrent(*resumed));
    EXPECT_TRUE(Queued().empty()); // no talent this turn
    EXPECT_TRUE(CharacterOf(WinterLady).TalentReady);
}

TEST_F(TalentNodesTest, TalentChoiceTakesOnlyAnOfferedTalentFromTheActiveSeat) {
    SeatTwoPlayers({Ilvaro, Grumbold, Tobrin, Caedmar});
    StartTurn(0);
    Deck(Ilvaro).Talent = std::make_shared<AgnosticKnight>();
    Deck(Grumbold).Talent = std::make_shared<FooDog>();
    Deal();
    game().Players[0].Characters[0].Hand = {{Ilvaro, 0}};
    auto step = Run(std::make_shared<ExecuteTalent>());
    ASSERT_EQ(cues.All<cue::SelectTalentToPlay>().size(), 1u);
    EXPECT_EQ(cues.All<cue::SelectTalentToPlay>()[0].Eligible, (std::vector<CharacterId>{Ilvaro, Grumbold}));
    zelk::SelectTalent choice;
    choice.CharacterId = Grumbold;
    Send(choice, 1); // the other seat
    choice.CharacterId = Tobrin;
    Send(choice, 0); // not one of the two
    EXPECT_TRUE(IsCurrent(*step));
    choice.CharacterId = Grumbold;
    Send(choice, 0);
    EXPECT_FALSE(IsCurrent(*step));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"UseFooDogTalent"}));
}

TEST_F(TalentNodesTest, CounterTokenIsSpentOnlyByItsOwnersSeat) {
    SeatNetworked(Idrelle, Haldis);
    SetCard(CaseCard(1, 4));
    Deal();
    CharacterOf(Haldis).TalentCounter = 1;
    StateOf(0).Damage = 2;
    auto check = Run(std::make_shared<CheckTalentCounter>(ActionType::Attack, std::vector<int>{1, 0}));
    // The owner sits at another device: this one waits.
    ASSERT_EQ(cues.All<cue::WaitWithMessage>().size(), 1u);
    Send(TargetSelected(0), 0); // the active seat is not the token's owner
    Send(TargetSelected(1), 1); // a case: not a target of the attack token
    EXPECT_TRUE(IsCurrent(*check));
    EXPECT_EQ(CharacterOf(Haldis).TalentCounter, 1);
    Send(TargetSelected(0), 1);
    EXPECT_FALSE(IsCurrent(*check));
    EXPECT_EQ(CharacterOf(Haldis).TalentCounter, 0);
    EXPECT_EQ(StateOf(0).Damage, 3);
}

// On a shared device the token's owner gets the device for the choice, and it comes back once the
// choice is made unless the turn advance that follows hands it on anyway.
TEST_F(TalentNodesTest, CounterTokenChoiceHandsAHotseatDeviceOverAndBack) {
    SeatTwoPlayers({Idrelle, Tobrin, Haldis, Caedmar});
    StartTurn(0);
    Give<DiscardWhenDamaged>(0, 2, 0); // a hit on it makes the active seat discard two cards
    Deal();
    CharacterOf(Idrelle).Hand = {{Idrelle, 0}, {Idrelle, 1}, {Idrelle, 2}};
    CharacterOf(Haldis).TalentCounter = 2;
    Run(std::make_shared<CheckTalentCounter>(ActionType::Attack, std::vector<int>{0}));
    Send(TargetSelected(-1), 1);
    EXPECT_EQ(cues.Kinds(), (std::vector<std::size_t>{RecordingCues::Index<cue::ShowTurnChange>(),
                                                      RecordingCues::Index<cue::Delay>(),
                                                      RecordingCues::Index<cue::PromptPickTargetFromList>(),
                                                      RecordingCues::Index<cue::ShowTurnChange>()}));
    EXPECT_EQ(cues.All<cue::ShowTurnChange>()[0].PlayerIdx, 1);
    EXPECT_EQ(cues.All<cue::ShowTurnChange>()[1].PlayerIdx, 0);

    // The same check with the turn advance queued right behind it.
    auto turnEnds = [&](int target) {
        cues.Cues.clear();
        Sequencer().EnqueueState(
            std::make_shared<CheckTalentCounter>(ActionType::Attack, std::vector<int>{0}));
        Sequencer().EnqueueState(std::make_shared<ProbeNode>("AdvanceTurn"));
        Sequencer().AdvanceIfReady();
        Send(TargetSelected(target), 1);
        return cues.All<cue::ShowTurnChange>();
    };
    EXPECT_EQ(turnEnds(-1).size(), 1u); // only the hand-over to the owner
    // The token's hit makes the active seat discard before the turn ends: the device comes back.
    std::vector<cue::ShowTurnChange> changes = turnEnds(0);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].PlayerIdx, 0);
}

TEST_F(TalentNodesTest, DiscardAndDrawResumedAtTheDiscardAsksForTheCardAgain) {
    Deal();
    CharacterOf(Idrelle).Hand = {{Idrelle, 0}, {Idrelle, 1}};
    auto talent = Run(std::make_shared<UseFooDogTalent>());
    ASSERT_EQ(cues.All<cue::PromptSelectCharacters>().size(), 1u);
    EXPECT_EQ(cues.All<cue::PromptSelectCharacters>()[0].Eligible, (std::vector<Turn>{Turn(0, 1)}));
    Send(CharactersSelected({Turn(0, 2)})); // no cards in hand
    EXPECT_EQ(cues.All<cue::PromptDiscardTypeCard>().size(), 0u);
    Send(CharactersSelected({Turn(0, 1)}));
    ASSERT_EQ(cues.All<cue::PromptDiscardTypeCard>().size(), 1u);

    auto resumed = SaveAndResume(*talent);
    ASSERT_EQ(cues.All<cue::PromptDiscardTypeCard>().size(), 1u);
    EXPECT_EQ(cues.All<cue::PromptDiscardTypeCard>()[0].Character, Idrelle);
    Send(CharactersSelected({Turn(0, 0)})); // no draw before the discard
    EXPECT_TRUE(Staged().empty());
    EXPECT_TRUE(IsCurrent(*resumed));
    Send(HandCardSelected(Idrelle, 3)); // not in the hand
    EXPECT_EQ(CharacterOf(Idrelle).Hand.size(), 2u);
    Send(HandCardSelected(Idrelle, 1));
    EXPECT_EQ(CharacterOf(Idrelle).Hand, (std::vector<PlayerCardId>{{Idrelle, 0}}));
    Send(CharactersSelected({Turn(0, 0)}));
    EXPECT_FALSE(IsCurrent(*resumed));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"DrawCards(0,0,1)"}));
}

TEST_F(TalentNodesTest, OneDamageTalentLooksOnlyAtTheNearestColumnOfItsType) {
    // Cards 0-5 are foes, 6 and 7 cases; card 6 cannot be damaged while card 0 is on the table.
    SetCard(CaseCard(6, 2));
    SetCard(CaseCard(7, 3));
    Book().Cards[6].ProtectedBy = {0};
    Deal({0, 1, 7}, {2, 3, 4, 6});
    const TargetState* upper = nullptr;
    const TargetState* lower = nullptr;
    // Backwards the first column holding a case is slot 3 (card 6, finished): nothing, although
    // slot 2 holds a damageable case.
    EXPECT_FALSE(UseOneDamageTalent::FindTargets(game(), TargetType::Case, false, Idrelle, 1, upper, lower));
    ASSERT_TRUE(UseOneDamageTalent::FindTargets(game(), TargetType::Case, true, Idrelle, 1, upper, lower));
    EXPECT_EQ(upper->CardId, 7);
    EXPECT_EQ(lower, nullptr);
    ASSERT_TRUE(UseOneDamageTalent::FindTargets(game(), TargetType::Foe, true, Idrelle, 1, upper, lower));
    EXPECT_EQ(upper->CardId, 0);
    EXPECT_EQ(lower->CardId, 2);

    auto talent = Run(std::make_shared<UseOneDamageTalent>(Idrelle, true, TargetType::Foe));
    ASSERT_EQ(cues.All<cue::PromptOneDamageTalent>().size(), 1u);
    Send(OneDamageTalentPlayed(Idrelle, 1)); // a foe of another column
    EXPECT_TRUE(IsCurrent(*talent));
    Send(OneDamageTalentPlayed(Idrelle, 2));
    EXPECT_FALSE(IsCurrent(*talent));
    EXPECT_EQ(StateOf(2).Damage, 1);
}

TEST_F(TalentNodesTest, TalentTests) {
    SetCard(CaseCard(6, 4));
    SetCard(ObstacleCard(7));
    Deal({0}, {6, 7});
    GameState& g = game();
    g.FoesRemaining = 1;
    g.AvailableFate = 12;
    EXPECT_TRUE(AgnosticKnight().CanBePlayed(g));
    g.AvailableFate = 13;
    EXPECT_FALSE(AgnosticKnight().CanBePlayed(g));
    EXPECT_TRUE(WizardPI().CanBePlayed(g));
    EXPECT_TRUE(CoverFire().CanBePlayed(g));
    EXPECT_FALSE(SunGodForHire().CanBePlayed(g));
    StateOf(0).Damage = 1;
    EXPECT_FALSE(SunGodForHire().CanBePlayed(g)); // one damage is not two
    StateOf(0).Damage = 2;
    EXPECT_TRUE(SunGodForHire().CanBePlayed(g));
    // The foe is alone in its row and the case is not: the case moves.
    EXPECT_TRUE(MantleOfWinter().CanBePlayed(g));
    StateOf(6).Damage = 1;
    EXPECT_FALSE(MantleOfWinter().CanBePlayed(g));
    // Heal the damaged foe, two on the case.
    EXPECT_TRUE(ForensicPathologist().CanBePlayed(g));
    // Heal the damaged case, two on the foe of the highest damage.
    EXPECT_TRUE(ItHurtsToBeThisGood().CanBePlayed(g));
    EXPECT_FALSE(HolyKnight().CanBePlayed(g)); // Caedmar's talent starts ready in the fixture
    CharacterOf(Caedmar).TalentReady = false;
    EXPECT_TRUE(HolyKnight().CanBePlayed(g));
}

TEST_F(TalentNodesTest, HighestValueTalentKeepsAProtectedTopFoe) {
    SetCard(FoeCard(0, 3));
    SetCard(FoeCard(1, 2));
    SetCard(FoeCard(2, 2));
    SetCard(CaseCard(6, 5));
    Book().Cards[0].ProtectedBy = {6}; // the top foe cannot be damaged
    Deal({0, 1, 2}, {6});
    std::vector<TargetState> targets;
    UseCaptainOfTheWardensTalent::FindTargets(game(), CharacterId::SeralindBenvarra, targets);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].CardId, 6);
}

} // namespace
} // namespace zelk::testing
