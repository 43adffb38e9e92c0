/*
 * Pins down the static achievement table and the tutorial script by their contents. Both come from
 * the one StaticData instance, which the tests only read. Entries are looked up by position, an
 * achievement by its id's number and a tutorial step by its place in the script, so inserting or
 * moving an entry shifts the numbers expected here. Sizes are mostly asserted before indexing, so
 * that a short table fails cleanly.
 */
#include "model/static_data.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelk {
namespace {

const std::vector<TutorialStep>& Steps() {
    return StaticData::Get().TutorialSteps;
}

TEST(Achievements, OneForEachIdInOrder) {
    const std::vector<Achievement>& achievements = StaticData::Get().Achievements;
    ASSERT_EQ(achievements.size(), 24u);
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        // The id has to equal the position, because the next test uses ids as indexes into this
        // table.
        EXPECT_EQ(ToInt(achievements[i].Id), static_cast<int>(i));
        EXPECT_FALSE(achievements[i].Conditions.empty()) << i;
    }
}

TEST(Achievements, ConditionsInTheirOrder) {
    const std::vector<Achievement>& achievements = StaticData::Get().Achievements;
    // The third win with the detective: the character, then her win count.
    const auto& cop = achievements[ToInt(AchievementId::OneHonestCop)].Conditions;
    ASSERT_EQ(cop.size(), 2u);
    EXPECT_EQ(cop[1].Kind, ConditionKind::RequireNumCharacterWins);
    EXPECT_EQ(cop[1].Character, CharacterId::IdrelleVantosk);
    EXPECT_EQ(cop[1].Number, 3);
    // Only the first five books count, once all five have a win.
    const auto& seen = achievements[ToInt(AchievementId::YouDontKnowTheThingsIHaveSeen)].Conditions;
    // One condition for the set of books and one for each of its five members.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].Kind, ConditionKind::RequireBookInSet);
    EXPECT_EQ(seen[0].Books, (std::vector<BookId>{BookId::Amberfall, BookId::Glassmire, BookId::Thornveil,
                                                  BookId::Sunhollow, BookId::Ashvessel}));
    // Starts at 1 because entry 0 is the set itself. Condition i belongs to book i - 1: condition
    // 1 asks for a win with Amberfall and condition 5 for one with Ashvessel.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].Kind, ConditionKind::RequireNumBookWins);
        EXPECT_EQ(seen[i].Book, seen[0].Books[i - 1]);
        EXPECT_EQ(seen[i].Number, 1);
    }
    const auto& gang = achievements[ToInt(AchievementId::TheGangIsAllHere)].Conditions;
    ASSERT_EQ(gang.size(), 6u);
    EXPECT_EQ(gang[0].Kind, ConditionKind::RequireNumberOfPlayers);
    EXPECT_EQ(gang[0].Number, 5);
    EXPECT_EQ(gang[5].Character, CharacterId::JoralAndOrsolva);
}

TEST(Tutorial, TheScriptHasAllItsSteps) {
    // Valid positions run from 0 to 236.
    ASSERT_EQ(Steps().size(), 237u);
    auto noMoreCards = std::count_if(Steps().begin(), Steps().end(), [](const TutorialStep& step) {
        return step.MessageKey == "No-More-Cards";
    });
    // The key occurs once, so the position checked next is the only place for it.
    EXPECT_EQ(noMoreCards, 1);
    EXPECT_EQ(Steps()[220].MessageKey, "No-More-Cards");
    EXPECT_EQ(Steps().back().HighlightElement, "Showdown-CardAttachment-7-2");
    EXPECT_EQ(Steps().back().Trigger, TutorialTrigger::Click);
}

// Walks the script with one piece of state, the position of the zoom still open, or -1 for none.
// Step 5 zooms and sets it to 5; step 15 unzooms, records the pair (5, 15) and sets it back to -1.
// Zooms therefore cannot nest.
TEST(Tutorial, EveryZoomIsReleasedByTheNextUnzoom) {
    std::vector<std::pair<int, int>> pairs;
    int openZoom = -1;
    for (std::size_t i = 0; i < Steps().size(); ++i) {
        const TutorialStep& step = Steps()[i];
        if (step.Trigger == TutorialTrigger::Zoom) {
            // A zoom locks input and the matching unzoom gives it back, so the two flags have to
            // come in pairs.
            EXPECT_TRUE(step.DisableAnyInput) << i;
            EXPECT_EQ(openZoom, -1) << "zoom at " << i << " while " << openZoom << " is open";
            openZoom = static_cast<int>(i);
        } else if (step.Trigger == TutorialTrigger::Unzoom) {
            EXPECT_TRUE(step.EnableAnyInput) << i;
            EXPECT_EQ(step.MessageKey, "Anywhere");
            // An unzoom with nothing open would record -1 as its start and fail the comparison at
            // the end.
            pairs.emplace_back(openZoom, static_cast<int>(i));
            openZoom = -1;
        } else {
            // Steps of any other kind must leave the input lock alone, or it would no longer
            // follow the zooms.
            EXPECT_FALSE(step.DisableAnyInput || step.EnableAnyInput) << i;
        }
    }
    // The full list also fixes where each zoom sits, so moving one means changing its pair here.
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{5, 15},
                                                       {36, 38},
                                                       {50, 52},
                                                       {68, 70},
                                                       {92, 94},
                                                       {100, 102},
                                                       {125, 127},
                                                       {143, 145},
                                                       {188, 190}}));
}

TEST(Tutorial, StepsOfEachKind) {
    // A wait shows nothing and ends by itself.
    const TutorialStep& wait = Steps()[43];
    EXPECT_TRUE(wait.MessageKey.empty());
    EXPECT_EQ(wait.Trigger, TutorialTrigger::ElapsedTime);
    EXPECT_FLOAT_EQ(wait.Delay, 3);
    // A delayed selection of a book card, with the card's title as its argument.
    const TutorialStep& select = Steps()[77];
    EXPECT_EQ(select.MessageKey, "Select");
    EXPECT_FLOAT_EQ(select.Delay, 3.4F);
    EXPECT_EQ(select.MessagePosition, TutorialMessagePos::Bottom);
    EXPECT_EQ(select.EnableElement, "AM-Card-11");
    // The single argument is asserted before it is read by index.
    ASSERT_EQ(select.SubArgs.size(), 1u);
    EXPECT_EQ(select.SubArgs[0].Domain, StringDomain::BookDeck);
    EXPECT_EQ(select.SubArgs[0].Key, "AM-Card-11-Title");
    const TutorialStep& hand = Steps()[55];
    // The domain names the deck whose strings hold the key: the character deck here, the book deck
    // in the step above.
    EXPECT_EQ(hand.SubArgs[0].Domain, StringDomain::CharDeck);
    EXPECT_EQ(hand.SubArgs[0].Key, "IV-Card-8-Title");
    EXPECT_FLOAT_EQ(hand.Delay, 0);
    // A continue step highlights without enabling; a click step enables what it highlights.
    const TutorialStep& shown = Steps()[2];
    EXPECT_TRUE(shown.ContinueButton);
    EXPECT_EQ(shown.HighlightElement, "Fate");
    EXPECT_TRUE(shown.EnableElement.empty());
    EXPECT_EQ(shown.Trigger, TutorialTrigger::None);
    const TutorialStep& click = Steps()[33];
    EXPECT_FALSE(click.ContinueButton);
    // Only the element to be clicked is enabled; the continue step above leaves this empty and
    // moves on by its button.
    EXPECT_EQ(click.EnableElement, "Char-Select-1");
    EXPECT_EQ(click.MessagePosition, TutorialMessagePos::Bottom);
    EXPECT_EQ(click.HighlightColor, StaticData::DarkHighlightColor);
    // The dialog's OK button is always framed in the dark colour.
    int okSteps = 0;
    for (const TutorialStep& step : Steps()) {
        if (step.HighlightElement != "Ok-Button")
            continue;
        ++okSteps;
        EXPECT_EQ(step.HighlightColor, StaticData::DarkHighlightColor);
        EXPECT_EQ(step.Trigger, TutorialTrigger::Click);
        EXPECT_TRUE(step.MessageKey.empty());
    }
    // The count keeps the loop from passing without having checked anything, as it would if the
    // element were renamed.
    EXPECT_EQ(okSteps, 24);
    EXPECT_EQ(Steps()[228].Trigger, TutorialTrigger::Showdown);
    EXPECT_EQ(Steps()[35].Trigger, TutorialTrigger::TurnChange);
    // The opening step has the default colour, unlike the dark one checked above.
    EXPECT_EQ(Steps()[0].HighlightColor, Rgba{});
}

} // namespace
} // namespace zelk
