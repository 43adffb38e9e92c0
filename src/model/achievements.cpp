/*
 * Builds the records that describe achievement conditions and tutorial steps, without evaluating
 * or running them. Each condition function stamps a `ConditionKind` and fills the fields that
 * belong to it, so a reader must look at `Kind` before the rest. The tutorial factories start from
 * the one constructor, then set the optional fields on the finished step.
 */
#include "model/achievements.h"

namespace zelk {

namespace achievement {

namespace {
// Fields that the caller does not set afterwards stay as default construction leaves them.
AchievementCondition Make(ConditionKind kind) {
    AchievementCondition condition;
    condition.Kind = kind;
    return condition;
}
// `Number` has no meaning of its own: `RequireDefeatedFoe` puts a particular foe there,
// `RequireDefeatAtLeastFoes` a count of foes.
AchievementCondition WithNumber(ConditionKind kind, int number) {
    AchievementCondition condition = Make(kind);
    condition.Number = number;
    return condition;
}
} // namespace

AchievementCondition RequireBook(BookId book) {
    AchievementCondition condition = Make(ConditionKind::RequireBook);
    condition.Book = book;
    return condition;
}

// The list is taken by value and moved in, so a temporary is not copied; an empty list or
// duplicates are kept as given.
AchievementCondition RequireBookInSet(std::vector<BookId> books) {
    AchievementCondition condition = Make(ConditionKind::RequireBookInSet);
    condition.Books = std::move(books);
    return condition;
}

AchievementCondition RequireCharacter(CharacterId character) {
    AchievementCondition condition = Make(ConditionKind::RequireCharacter);
    condition.Character = character;
    return condition;
}

// The two characters are stored in the order given, neither sorted nor checked for being the same.
AchievementCondition RequireCharacterPair(CharacterId character1, CharacterId character2) {
    AchievementCondition condition = Make(ConditionKind::RequireCharacterPair);
    condition.Character = character1;
    condition.Character2 = character2;
    return condition;
}

AchievementCondition RequireNumberOfPlayers(int players) {
    return WithNumber(ConditionKind::RequireNumberOfPlayers, players);
}
AchievementCondition RequireDefeatedFoe(int foe) {
    return WithNumber(ConditionKind::RequireDefeatedFoe, foe);
}
AchievementCondition RequireSolvedCase(int caseCard) {
    return WithNumber(ConditionKind::RequireSolvedCase, caseCard);
}
AchievementCondition RequireDefeatAtLeastFoes(int foes) {
    return WithNumber(ConditionKind::RequireDefeatAtLeastFoes, foes);
}
AchievementCondition RequireSolveAtLeastCases(int cases) {
    return WithNumber(ConditionKind::RequireSolveAtLeastCases, cases);
}
AchievementCondition RequireTakeAtLeastNumAdvantages(int advantages) {
    return WithNumber(ConditionKind::RequireTakeAtLeastNumAdvantages, advantages);
}
AchievementCondition RequireOvercomeNumObstacles(int obstacles) {
    return WithNumber(ConditionKind::RequireOvercomeNumObstacles, obstacles);
}
AchievementCondition RequireNoTabletalk() {
    return Make(ConditionKind::RequireNoTabletalk);
}
AchievementCondition RequireBeforeShowdown() {
    return Make(ConditionKind::RequireBeforeShowdown);
}

// Uses two fields together: the wins go to `Number`, the book they are counted for to `Book`.
AchievementCondition RequireNumBookWins(BookId book, int wins) {
    AchievementCondition condition = WithNumber(ConditionKind::RequireNumBookWins, wins);
    condition.Book = book;
    return condition;
}

AchievementCondition RequireNumCharacterWins(CharacterId character, int wins) {
    AchievementCondition condition = WithNumber(ConditionKind::RequireNumCharacterWins, wins);
    condition.Character = character;
    return condition;
}

} // namespace achievement

// Sets what every step must decide; position, delay, message arguments and input blocking keep
// their defaults until a factory changes them.
TutorialStep::TutorialStep(std::string key, bool showButton, std::string highlightElement,
                           std::string enableElement, TutorialTrigger trigger)
    : MessageKey(std::move(key)),
      ContinueButton(showButton),
      HighlightElement(std::move(highlightElement)),
      EnableElement(std::move(enableElement)),
      Trigger(trigger) {}

// The same element is both highlighted and enabled, and there is no continue button: the step
// names the zoom itself as its trigger.
TutorialStep TutorialStep::ZoomHandCard(std::string key, const std::string& element) {
    TutorialStep step(std::move(key), false, element, element, TutorialTrigger::Zoom);
    step.DisableAnyInput = true;
    return step;
}

// Builds on `ZoomHandCard`, so a change there, such as to `DisableAnyInput`, reaches book cards
// too.
TutorialStep TutorialStep::ZoomBookCard(std::string key, const std::string& element) {
    TutorialStep step = ZoomHandCard(std::move(key), element);
    step.MessagePosition = TutorialMessagePos::Bottom;
    return step;
}

// Has no message, element or button; `Delay` holds the time for the `ElapsedTime` trigger.
TutorialStep TutorialStep::Wait(float duration) {
    TutorialStep step({}, false, {}, {}, TutorialTrigger::ElapsedTime);
    step.Delay = duration;
    return step;
}

// All select steps share the message key "Select", and the card's title is its argument: element
// "Lamp" gives the text key "Lamp-Title" in the `CharDeck` domain. Unlike the zoom steps, this
// leaves `DisableAnyInput` alone.
TutorialStep TutorialStep::SelectHandCard(const std::string& element, float delay) {
    TutorialStep step("Select", false, element, element, TutorialTrigger::Select);
    step.Delay = delay;
    step.SubArgs = {StringArg{StringDomain::CharDeck, element + "-Title"}};
    return step;
}

// The title is looked up in `BookDeck` here, so a hand card's element passed by mistake would ask
// the wrong domain for its text.
TutorialStep TutorialStep::SelectBookCard(const std::string& element, float delay) {
    TutorialStep step("Select", false, element, element, TutorialTrigger::Select);
    step.MessagePosition = TutorialMessagePos::Bottom;
    step.Delay = delay;
    step.SubArgs = {StringArg{StringDomain::BookDeck, element + "-Title"}};
    return step;
}

} // namespace zelk
