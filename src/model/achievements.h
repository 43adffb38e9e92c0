// The achievement records and the tutorial script's steps: content kept by `StaticData`.
//
// An achievement is earned when every one of its conditions holds, tested in order after a won game
// (the application frame evaluates them against the finished record and its stored win counters).
// A condition is a plain value: its kind and the one or two values the kind reads. The builders in
// `achievement::` let the table read like the list of conditions.
//
// A tutorial step says what the tutorial runner shows (a message, a highlight), which element takes
// clicks, and which user event ends the step.
#pragma once

#include "model/enums.h"

#include <string>
#include <vector>

namespace zelk {

enum class ConditionKind : std::int32_t {
    RequireBook,                     // Book
    RequireBookInSet,                // Books
    RequireCharacter,                // Character (exact id)
    RequireCharacterPair,            // the player of Character also plays Character2
    RequireNumberOfPlayers,          // Number
    RequireDefeatedFoe,              // Number: card index in the game's book
    RequireSolvedCase,               // Number: card index
    RequireDefeatAtLeastFoes,        // Number; -1: no foe remaining
    RequireSolveAtLeastCases,        // Number; negative: no case left on the table
    RequireTakeAtLeastNumAdvantages, // Number; -1: no advantage left on the table
    RequireOvercomeNumObstacles,     // Number; -1: no obstacle left on the table
    RequireNoTabletalk,
    RequireBeforeShowdown,
    RequireNumBookWins,      // Book, Number of recorded wins
    RequireNumCharacterWins, // Character, Number of recorded wins
};

struct AchievementCondition {
    ConditionKind Kind = ConditionKind::RequireBeforeShowdown;
    BookId Book = BookId::Undefined;
    std::vector<BookId> Books;
    CharacterId Character = CharacterId::Undefined;
    CharacterId Character2 = CharacterId::Undefined;
    int Number = -1;
};

namespace achievement {
AchievementCondition RequireBook(BookId book);
AchievementCondition RequireBookInSet(std::vector<BookId> books);
AchievementCondition RequireCharacter(CharacterId character);
AchievementCondition RequireCharacterPair(CharacterId character1, CharacterId character2);
AchievementCondition RequireNumberOfPlayers(int players);
AchievementCondition RequireDefeatedFoe(int foe);
AchievementCondition RequireSolvedCase(int caseCard);
AchievementCondition RequireDefeatAtLeastFoes(int foes);
AchievementCondition RequireSolveAtLeastCases(int cases);
AchievementCondition RequireTakeAtLeastNumAdvantages(int advantages = -1);
AchievementCondition RequireOvercomeNumObstacles(int obstacles = -1);
AchievementCondition RequireNoTabletalk();
AchievementCondition RequireBeforeShowdown();
AchievementCondition RequireNumBookWins(BookId book, int wins);
AchievementCondition RequireNumCharacterWins(CharacterId character, int wins);
} // namespace achievement

struct Achievement {
    AchievementId Id = AchievementId::Undefined; // its index in `StaticData::Achievements`
    // Identifiers given by the platforms' game services.
    std::string SteamId;
    std::string GooglePlayId;
    std::string GameCircleId;
    std::string GameCenterId;
    std::vector<AchievementCondition> Conditions;
};

struct Rgba {
    float R = 1, G = 1, B = 1, A = 1;
    bool operator==(const Rgba&) const = default;
};

// A localized text formatted into a message: key `Key` of string domain `Domain`.
struct StringArg {
    StringDomain Domain = StringDomain::UI;
    std::string Key;
};

struct TutorialStep {
    std::string MessageKey; // "Tutorial-Step-" and this; empty: no message box
    TutorialMessagePos MessagePosition = TutorialMessagePos::Center;
    bool ContinueButton = false;
    std::string HighlightElement; // registered element names; empty: none
    std::string EnableElement;
    TutorialTrigger Trigger = TutorialTrigger::None;
    bool DisableAnyInput = false; // adds a hold on the any-input catcher
    bool EnableAnyInput = false;  // removes one
    Rgba HighlightColor;
    std::vector<StringArg> SubArgs;
    float Delay = 0; // seconds

    TutorialStep() = default;
    TutorialStep(std::string key, bool showButton, std::string highlightElement, std::string enableElement,
                 TutorialTrigger trigger);

    static TutorialStep ZoomHandCard(std::string key, const std::string& element);
    static TutorialStep ZoomBookCard(std::string key, const std::string& element);
    static TutorialStep Wait(float duration);
    static TutorialStep SelectHandCard(const std::string& element, float delay);
    static TutorialStep SelectBookCard(const std::string& element, float delay);
};

} // namespace zelk
