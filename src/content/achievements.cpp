// The achievements: each is earned when all of its conditions hold after a won game, tested in
// this order. The platforms' game-service identifiers are settings that each platform's service
// assigns to the product; none is assigned yet, and an empty one is never reported.
#include "content/tables.h"

namespace zelk::content {

namespace {

// Builds the list of achievements as plain data: each entry pairs an identifier with the
// conditions to be met, and nothing here tests them. Earned turns one such pair into an
// Achievement, and Achievements calls it once per row, so a new achievement is a new row there. A
// row can combine the book, the characters, the number of players, foes and cases given by card
// number, and win counts. No state is kept between calls.
Achievement Earned(AchievementId id, std::vector<AchievementCondition> conditions) {
    Achievement achievement;
    achievement.Id = id;
    // The list is taken by value and moved, so the one built for the caller's row ends up in the
    // achievement without another copy. Fields other than Id and Conditions keep the defaults that
    // Achievement gives them.
    achievement.Conditions = std::move(conditions);
    return achievement;
}

} // namespace

// The list is built anew on each call, so a caller that needs it often does better to keep the
// result. The using directive ends with this function, which keeps the names it brings in out of
// the rest of the file.
std::vector<Achievement> Achievements() {
    using namespace achievement;
    // A card number means something only together with its book, so each row with
    // RequireDefeatedFoe or RequireSolvedCase also names the book: JoinThePack wants foes 6 and 9
    // and case 3, which are cards of those kinds in Glassmire's table. Renumbering a book's cards
    // means changing its rows here too. Where the player count exceeds the characters named, the
    // other seats are open: NewFallLineup has five players and four characters, which leaves one
    // free, while TheGangIsAllHere names all five.
    return {
        Earned(AchievementId::BeginnersMind, {RequireBook(BookId::Amberfall), RequireDefeatedFoe(8)}),
        Earned(AchievementId::HalvornePrize,
               {RequireCharacter(CharacterId::PerrisaValcazar), RequireSolveAtLeastCases(-1)}),
        Earned(AchievementId::JoinThePack,
               {RequireCharacter(CharacterId::JoralAndOrsolva), RequireBook(BookId::Glassmire),
                RequireDefeatedFoe(6), RequireDefeatedFoe(9), RequireSolvedCase(3)}),
        Earned(AchievementId::ItsAMiracle,
               {RequireCharacter(CharacterId::CaedmarDunmoral), RequireBook(BookId::Thornveil),
                RequireTakeAtLeastNumAdvantages(-1)}),
        Earned(AchievementId::OneHonestCop, {RequireCharacter(CharacterId::IdrelleVantosk),
                                             RequireNumCharacterWins(CharacterId::IdrelleVantosk, 3)}),
        Earned(AchievementId::JustTheTwoOfUs,
               {RequireNumberOfPlayers(2), RequireCharacter(CharacterId::TobrinOstrevan),
                RequireCharacter(CharacterId::IdrelleVantosk),
                RequireCharacterPair(CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk)}),
        Earned(AchievementId::YouDontKnowTheThingsIHaveSeen,
               {RequireBookInSet({BookId::Amberfall, BookId::Glassmire, BookId::Thornveil, BookId::Sunhollow,
                                  BookId::Ashvessel}),
                RequireNumBookWins(BookId::Amberfall, 1), RequireNumBookWins(BookId::Glassmire, 1),
                RequireNumBookWins(BookId::Thornveil, 1), RequireNumBookWins(BookId::Sunhollow, 1),
                RequireNumBookWins(BookId::Ashvessel, 1)}),
        Earned(AchievementId::SmilesOfASunhollow, {RequireBook(BookId::Sunhollow), RequireDefeatedFoe(7)}),
        Earned(AchievementId::WeShallOvercome, {RequireOvercomeNumObstacles(3)}),
        Earned(AchievementId::ToTheDeath, {RequireBook(BookId::Ashvessel), RequireDefeatedFoe(6)}),
        Earned(AchievementId::TheGangIsAllHere,
               {RequireNumberOfPlayers(5), RequireCharacter(CharacterId::TobrinOstrevan),
                RequireCharacter(CharacterId::IdrelleVantosk), RequireCharacter(CharacterId::PerrisaValcazar),
                RequireCharacter(CharacterId::CaedmarDunmoral),
                RequireCharacter(CharacterId::JoralAndOrsolva)}),
        Earned(AchievementId::WellThatWasRandom, {RequireBook(BookId::Oddments)}),
        Earned(AchievementId::IWantToBeAlone, {RequireNumberOfPlayers(1)}),
        Earned(AchievementId::BloodIsThickerThanWater,
               {RequireBook(BookId::Redmarrow), RequireCharacter(CharacterId::KesrielVornay),
                RequireDefeatedFoe(8)}),
        Earned(AchievementId::YouveHadEveryAdvantageInLife,
               {RequireBook(BookId::Coldlantern), RequireCharacter(CharacterId::PellamDrummet),
                RequireTakeAtLeastNumAdvantages(-1)}),
        Earned(AchievementId::Overachiever, {RequireBeforeShowdown()}),
        Earned(AchievementId::HowFetching, {RequireBook(BookId::Grimlatch), RequireDefeatedFoe(8),
                                            RequireDefeatedFoe(9), RequireDefeatedFoe(10)}),
        Earned(AchievementId::MutualRespect,
               {RequireNumberOfPlayers(3), RequireCharacter(CharacterId::KesrielVornay),
                RequireCharacter(CharacterId::PellamDrummet)}),
        Earned(AchievementId::PsychicLink, {RequireBook(BookId::Palewatch), RequireNoTabletalk()}),
        Earned(AchievementId::CrossedSwords,
               {RequireBook(BookId::Quietdebt), RequireCharacter(CharacterId::CaedmarDunmoral),
                RequireCharacter(CharacterId::Ilvaro)}),
        Earned(AchievementId::TheSorcerersApprentice,
               {RequireBook(BookId::Palewatch), RequireCharacter(CharacterId::LunessaDunmoral),
                RequireSolveAtLeastCases(-1)}),
        Earned(AchievementId::NewFallLineup,
               {RequireNumberOfPlayers(5), RequireCharacter(CharacterId::LunessaDunmoral),
                RequireCharacter(CharacterId::Ilvaro), RequireCharacter(CharacterId::SeralindBenvarra),
                RequireCharacter(CharacterId::TesmirOquendal)}),
        Earned(AchievementId::TheOnlyWayToBeSure, {RequireDefeatAtLeastFoes(-1)}),
        Earned(AchievementId::YouAreReadyForWhatsToCome,
               {RequireBook(BookId::Doublecloak), RequireBeforeShowdown()}),
    };
}

} // namespace zelk::content
