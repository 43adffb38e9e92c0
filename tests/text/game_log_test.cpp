/*
 * Checks the lines that the game log writes: event calls are turned into text through a template
 * and names from the localization tables, then stored and passed to subscribers. The fixture
 * supplies small tables in memory and a small content source, so the expected lines can be written
 * out in full. A name takes two steps, from the content's string key to a localized title, and the
 * tests change each step in turn. The last tests cover transport lines, the content source backed
 * by the static data, and the process-wide log that a game state writes to.
 */
#include "text/game_log.h"

#include "model/game_state.h"
#include "model/static_data.h"
#include "text/localization.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace zelk {
namespace {

// Two decks (one a pair) and a book of four targets, one of each type.
class TinyContent : public GameLogContent {
public:
    // An empty key means that the deck is unknown. CardType relies on this, so a subclass that
    // overrides the method also changes which decks have cards.
    std::string DeckStringKey(CharacterId deck) const override {
        return deck == CharacterId::TobrinOstrevan ? "TO" : deck == CharacterId::JoralAndOrsolva ? "JO" : "";
    }
    // A deck of two persons makes the log use the template whose key ends in -Plural.
    int DeckPersons(CharacterId deck) const override { return deck == CharacterId::JoralAndOrsolva ? 2 : 1; }
    // The card number doubles as the card's type: card 0 is an attack and card 1 an investigation,
    // so a test picks a type by picking a card.
    std::optional<ActionType> CardType(CharacterId deck, int card) const override {
        if (DeckStringKey(deck).empty() || card < 0 || card > 3)
            return std::nullopt;
        return static_cast<ActionType>(card);
    }
    // The type becomes part of the template key: Investigate leads to
    // GameLog-IncrementTalent-Investigate.
    ActionType TalentCounterType(CharacterId deck) const override {
        return deck == CharacterId::TobrinOstrevan ? ActionType::Investigate : ActionType::None;
    }
    BookId CurrentBook() const override { return BookId::Amberfall; }
    std::string BookStringKey(BookId book) const override { return book == BookId::Amberfall ? "AM" : ""; }
    std::optional<TargetType> TargetCardType(BookId book, int card) const override {
        if (book != BookId::Amberfall || card < 0 || card > 3)
            return std::nullopt;
        return static_cast<TargetType>(card); // 0 advantage, 1 case, 2 foe, 3 obstacle
    }
};

std::string Actor(const std::string& name) {
    return "<style=\"ActorName\">" + name + "</style>";
}
const std::string Tobrin = Actor("Tobrin");
const std::string Pair = Actor("Joral and Orsolva");
const std::string Missing(LocalizationManager::MissingText);

class GameLogTest : public ::testing::Test {
protected:
    GameLogTest() {
        // The tables are CSV text, so a value with a comma of its own needs quotes, as in
        // GameLog-ShowdownRoll. A template may reorder its arguments: GameLog-PlayCardWithCost
        // shows {2}, the cost, before {1}, the card. Two entries matter to the cases below:
        // DamageTarget has no text for obstacles, and GameLog-FateGain names an argument {5} that
        // the event does not supply.
        Resources.Texts["Localization/UI - en_US"] =
            "Key,Platform,Value\n"
            "GameLog-StartGame,,{0} for {1}\n"
            "GameLog-PassTurn,,{0} passes\n"
            "GameLog-PassTurn-Plural,,{0} pass\n"
            "GameLog-PlayCard,,{0} tries {1}\n"
            "GameLog-PlayCardWithCost,,{0} pays {2} for {1}\n"
            "GameLog-PlayCard-Attack,,{0}: {1} hits {2} for {3}\n"
            "GameLog-PlayCard-Investigate-Plural,,\"{0}: {1} on {2}, {3}\"\n"
            "GameLog-DiscardForFate,,{0} drops {1} for {2}\n"
            "GameLog-UseStunt,,{0} uses {1}\n"
            "GameLog-UseTalent,,{0} calls on {1}\n"
            "GameLog-IncrementTalent-Investigate,,{0} counts {1}\n"
            "GameLog-RollDice,,{0} rolls {1}\n"
            "GameLog-DiscardNoFate,,{0} discards {1}\n"
            "GameLog-DrawCard,,{0} draws {1} card\n"
            "GameLog-DrawCards,,{0} draws {1} cards\n"
            "GameLog-DrawFromDiscard,,{0} takes back {1}\n"
            "GameLog-DrawFromOtherDiscard,,{0} takes {1} from {2}\n"
            "GameLog-ModifyDiceRoll,,{0}: {1} becomes {2}\n"
            "GameLog-DefeatTarget-Foe,,{0} defeats {1}\n"
            "GameLog-DamageTarget-Case,,{0} adds {2} to {1}\n"
            "GameLog-HealTarget-Foe,,{0} heals {1} by {2}\n"
            "GameLog-MoveDamage-Foe,,{0} moves {3} from {1} to {2}\n"
            "GameLog-MoveTarget,,{0} moves {1} from {2} to {3}\n"
            "GameLog-SwapCards,,{0} swaps {1} and {2}\n"
            "GameLog-SwapTargetRow,,{0} swaps column {1}\n"
            "GameLog-ShowdownRoll,,\"{0} spends {1}, rolls {2} at {3}: {4}\"\n"
            "GameLog-FateGain,,{0} gains {1} {5}\n";
        // Keys join the content's string key, the kind of text and the card number: card 1 of the
        // deck TO is TO-Card-1-Title.
        Resources.Texts["Localization/CharDeck - en_US"] = "Key,Platform,Value\n"
                                                           "TO-Nickname,,Tobrin\n"
                                                           "TO-Card-0-Title,,Quick Strike\n"
                                                           "TO-Card-1-Title,,Close Look\n"
                                                           "TO-Stunt-Title,,Second Wind\n"
                                                           "TO-Talent-Title,,Keen Eye\n"
                                                           "JO-Nickname,,Joral and Orsolva\n"
                                                           "JO-Card-1-Title,,Twin Search\n";
        Resources.Texts["Localization/BookDeck - en_US"] = "Key,Platform,Value\n"
                                                           "AM-Title,,Amberfall\n"
                                                           "AM-Card-0-Title,,Open Door\n"
                                                           "AM-Card-1-Title,,Lost Ring\n"
                                                           "AM-Card-2-Title,,Cutpurse\n"
                                                           "AM-Card-3-Title,,Locked Gate\n";
        // Keeps lines below Error off the console while the manager loads; the level then goes to
        // Info, whatever it was before.
        Log::SetConsoleLevel(LogLevel::Error);
        // The locale given here is the suffix of the table names above, and the two must agree for
        // the texts to be found.
        Manager.Initialize([] { return LocaleOptions{false, "en_US"}; }, "English");
        Log::SetConsoleLevel(LogLevel::Info);
        TheLog.SetContent(std::make_shared<TinyContent>());
    }

    // Must stay ahead of Manager, which is built from it. Tests may edit Texts later, and the
    // manager reads the new content after a Reset.
    MemoryTextResources Resources;
    LocalizationManager Manager{Resources};
    GameLog TheLog;
};

TEST_F(GameLogTest, EveryEventWritesItsLocalizedLine) {
    // The style follows the type, for a player's card and a target alike: attacks and foes share
    // FoeText, investigations and cases share CaseText.
    const std::string quick = "<style=\"FoeText\">Quick Strike</style>";
    const std::string look = "<style=\"CaseText\">Close Look</style>";
    const std::string twin = "<style=\"CaseText\">Twin Search</style>";
    const std::string ring = "<style=\"CaseText\">Lost Ring</style>";
    const std::string cutpurse = "<style=\"FoeText\">Cutpurse</style>";
    const std::string gate = "<style=\"ObstacleText\">Locked Gate</style>";
    const std::string stunt = "<style=\"LogStuntText\">Second Wind</style>";
    const std::string talent = "<style=\"LogTalentText\">Keen Eye</style>";
    const CharacterId to = CharacterId::TobrinOstrevan;
    const CharacterId jo = CharacterId::JoralAndOrsolva;

    // Events are stored uncalled, so the loop can measure the log before and after each one.
    struct Case {
        std::function<void(GameLog&)> Event;
        std::string Line;
    };
    // Cards are named by deck and number, targets by number in the current book. Positions count
    // from 0 in the calls but from 1 in the text, so a move from 0 to 5 reads "from 1 to 6".
    const std::vector<Case> cases = {
        {[](GameLog& log) { log.LogStartGame(3, BookId::Amberfall, GameType::Lan); }, "Amberfall for 3"},
        {[&](GameLog& log) { log.LogPassTurn(to); }, Tobrin + " passes"},
        {[&](GameLog& log) { log.LogPassTurn(jo); }, Pair + " pass"}, // the pair deck speaks in the plural
        {[&](GameLog& log) { log.LogAttemptToPlayCard(to, to, 0); }, Tobrin + " tries " + quick},
        {[&](GameLog& log) { log.LogPlayCardCost(to, to, 1, 2); }, Tobrin + " pays 2 for " + look},
        {[&](GameLog& log) { log.LogPlayCard(to, to, 0, 2, 3); },
         Tobrin + ": " + quick + " hits " + cutpurse + " for 3"},
        {[&](GameLog& log) { log.LogPlayCard(jo, jo, 1, 1, 2); }, Pair + ": " + twin + " on " + ring + ", 2"},
        {[&](GameLog& log) { log.LogDiscardForFate(to, to, 1, 1); }, Tobrin + " drops " + look + " for 1"},
        {[&](GameLog& log) { log.LogUseStunt(to, to); }, Tobrin + " uses " + stunt},
        {[&](GameLog& log) { log.LogActivateTalent(to, to); }, Tobrin + " calls on " + talent},
        {[&](GameLog& log) { log.LogFireTalent(to, to); }, Tobrin + " calls on " + talent},
        {[&](GameLog& log) { log.LogConsumeTalent(to, to); }, Tobrin + " calls on " + talent},
        {[&](GameLog& log) { log.LogIncrementTalent(to, to); }, Tobrin + " counts " + talent},
        {[&](GameLog& log) {
             // Each die becomes one sign, plus for 1, blank for 0 and minus for -1, with single
             // spaces between them.
             log.LogDiceRoll(to, {1, 0, -1});
         },
         Tobrin + " rolls \u229E \u25FB \u229F"},
        {[&](GameLog& log) { log.LogDiscardCard(to, to, 0); }, Tobrin + " discards " + quick},
        {[&](GameLog& log) { log.LogDrawCards(to, 1); }, Tobrin + " draws 1 card"},
        {[&](GameLog& log) { log.LogDrawCards(to, 0); }, Tobrin + " draws 0 cards"},
        {[&](GameLog& log) { log.LogDrawCards(to, 2); }, Tobrin + " draws 2 cards"},
        {[&](GameLog& log) { log.LogDrawFromDiscards(to, to, 1); }, Tobrin + " takes back " + look},
        {[&](GameLog& log) { log.LogDrawFromOtherDiscards(to, jo, jo, 1); },
         Tobrin + " takes " + twin + " from " + Pair},
        {[&](GameLog& log) {
             // The roll before the change comes first and the roll after it second; swapping the
             // lists would reverse the sentence.
             log.LogModifyDiceRoll(to, {-1, 0}, {1, 0});
         },
         Tobrin + ": \u229F \u25FB becomes \u229E \u25FB"},
        {[&](GameLog& log) { log.LogDefeatTarget(to, 2); }, Tobrin + " defeats " + cutpurse},
        {[&](GameLog& log) { log.LogDamageTarget(to, 1, 2); }, Tobrin + " adds 2 to " + ring},
        {[&](GameLog& log) { log.LogHealTarget(to, 2, 1); }, Tobrin + " heals " + cutpurse + " by 1"},
        {[&](GameLog& log) { log.LogMoveDamage(to, 2, 1, 2); },
         Tobrin + " moves 2 from " + cutpurse + " to " + ring},
        {[&](GameLog& log) { log.LogMoveCard(to, 3, 0, 5); }, Tobrin + " moves " + gate + " from 1 to 6"},
        {[&](GameLog& log) { log.LogSwapCards(to, 3, TargetRow::Upper, 0, 2, TargetRow::Lower, 4); },
         Tobrin + " swaps " + gate + " and " + cutpurse},
        {[&](GameLog& log) { log.LogSwapCardRows(to, 0); }, Tobrin + " swaps column 1"},
        {[&](GameLog& log) {
             // The sign after the 3 depends on how many dice are listed: two dice give the die
             // face with two pips, and the empty list in the next case gives the blank square. The
             // argument 5 does not appear in the line.
             log.LogShowdownRoll(to, 2, 1, 3, 5, {1, -1});
         },
         Tobrin + " spends 1, rolls 3 \u2681 at " + cutpurse + ": \u229E \u229F"},
        {[&](GameLog& log) { log.LogShowdownRoll(to, 2, 0, 2, 2, {}); },
         Tobrin + " spends 0, rolls 2 \u25FB at " + cutpurse + ": "},
        {[&](GameLog& log) {
             // Seven dice are more than a die face can show, so the sign is left out and two
             // spaces remain before "at". The dice themselves are still listed in full.
             log.LogShowdownRoll(to, 2, 0, 1, 1, {0, 0, 0, 0, 0, 0, 0});
         },
         Tobrin + " spends 0, rolls 1  at " + cutpurse +
             ": \u25FB \u25FB \u25FB \u25FB \u25FB \u25FB \u25FB"},
        {[&](GameLog& log) { log.LogFateGain(to, 2); }, Tobrin + " gains 2 {5}"}, // no argument: stays
        {[&](GameLog& log) { log.LogDamageTarget(to, 3, 1); }, Missing}, // no obstacle template in this table
    };
    std::vector<std::string> heard;
    Connection listening =
        TheLog.OnLogMessage.Connect([&](const std::string& line) { heard.push_back(line); });
    for (const Case& c : cases) {
        std::size_t before = TheLog.Messages().size();
        c.Event(TheLog);
        // An ASSERT, because the comparison below reads the last line and would look at an older
        // one, or at none, if the event had written nothing.
        ASSERT_EQ(TheLog.Messages().size(), before + 1) << c.Line;
        EXPECT_EQ(TheLog.Messages().back(), c.Line);
    }
    // Subscribers get the finished text, once per line and in the order in which it is stored.
    EXPECT_EQ(heard, TheLog.Messages());

    // These two events write no line and call no subscriber, so both counts stay at the number of
    // cases.
    TheLog.LogTargetsUnreachable(to, to, 0, 2);
    TheLog.LogSelectPlayerDrawsCards(to, jo, 2);
    EXPECT_EQ(heard.size(), cases.size());
    EXPECT_EQ(TheLog.Messages().size(), cases.size());
}

TEST_F(GameLogTest, MissingNamesShowTheMarkerInsideTheLine) {
    Log::SetConsoleLevel(LogLevel::Error);
    // The content knows neither this deck nor a card 9. The actor's style is applied around the
    // marker all the same, while the card's marker stays bare because without a type there is no
    // style to choose.
    TheLog.LogAttemptToPlayCard(CharacterId::Azurak, CharacterId::Azurak, 9);
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_EQ(TheLog.Messages().back(), Actor(Missing) + " tries " + Missing);
}

TEST_F(GameLogTest, NamesFollowTheLanguageAndTheContentAndAMissingTextIsReportedEveryTime) {
    const CharacterId to = CharacterId::TobrinOstrevan;
    TheLog.LogSwapCards(to, 1, TargetRow::Upper, 0, 3, TargetRow::Lower, 0); // two names of one book
    EXPECT_EQ(TheLog.Messages().back(), Tobrin + " swaps <style=\"CaseText\">Lost Ring</style> and "
                                                 "<style=\"ObstacleText\">Locked Gate</style>");
    // The same call is repeated after the tables change, so a name or template kept from this
    // first use would show up there as old text.
    TheLog.LogPlayCard(to, to, 0, 2, 1);

    // Another language: the same events read the new tables.
    Resources.Texts["Localization/CharDeck - en_US"] = "Key,Platform,Value\n"
                                                       "TO-Nickname,,Tobi\n"
                                                       "TO-Card-0-Title,,Jab\n"
                                                       "JO-Nickname,,Joral\n";
    // The new attack template swaps the card and the target and leaves out the damage. The stunt's
    // template is now absent, which the lookups further down depend on.
    Resources.Texts["Localization/UI - en_US"] = "Key,Platform,Value\n"
                                                 "GameLog-PassTurn,,{0} waits\n"
                                                 "GameLog-PlayCard-Attack,,{0} jabs {2} with {1}\n";
    Log::SetConsoleLevel(LogLevel::Error);
    // Makes the manager read the edited tables. The book table was not edited, so Cutpurse keeps
    // its name while Quick Strike becomes Jab.
    LocalizationManager::Reset();
    Log::SetConsoleLevel(LogLevel::Info);
    TheLog.LogPassTurn(to);
    EXPECT_EQ(TheLog.Messages().back(), Actor("Tobi") + " waits");
    TheLog.LogPlayCard(to, to, 0, 2, 1);
    EXPECT_EQ(TheLog.Messages().back(),
              Actor("Tobi") +
                  " jabs <style=\"FoeText\">Cutpurse</style> with <style=\"FoeText\">Jab</style>");

    // Every lookup of a text the tables lack is reported, not only the first.
    std::vector<std::string> missing;
    // The key arrives as a view, and emplace_back copies it into a string that can outlive the
    // call.
    LocalizationManager::MissingKeyListener = [&](StringDomain, std::string_view key) {
        missing.emplace_back(key);
    };
    TheLog.LogUseStunt(to, to);
    TheLog.LogUseStunt(to, to);
    // The listener is static and captures a local vector by reference, so it must be removed
    // before the test ends.
    LocalizationManager::MissingKeyListener = nullptr;
    // One event makes two lookups, the stunt's title first and then the template, and the second
    // event repeats both.
    EXPECT_EQ(missing, (std::vector<std::string>{"TO-Stunt-Title", "GameLog-UseStunt", "TO-Stunt-Title",
                                                 "GameLog-UseStunt"}));

    // Other content: the deck's name comes from its new key.
    class Renamed : public TinyContent {
    public:
        // Tobrin now answers to JO, which the edited table names Joral. DeckPersons is inherited
        // and still gives 1 for him, so the singular template applies.
        std::string DeckStringKey(CharacterId deck) const override {
            return deck == CharacterId::TobrinOstrevan ? "JO" : "";
        }
    };
    TheLog.SetContent(std::make_shared<Renamed>());
    TheLog.LogPassTurn(to);
    EXPECT_EQ(TheLog.Messages().back(), Actor("Joral") + " waits");
}

TEST_F(GameLogTest, LinesAreTextFrozenWhenLoggedAndRestoredAsSaved) {
    // One argument for two placeholders: {0} is filled, and {1} stays in the text as it is.
    TheLog.Log("{0} and {1}", std::vector<std::string>{"one"});
    // Without an argument list the text is stored as given, braces included.
    TheLog.Log("kept {0} as written");
    EXPECT_EQ(TheLog.Messages(), (std::vector<std::string>{"one and {1}", "kept {0} as written"}));

    // A copy, since Clear empties the log's own list.
    std::vector<std::string> saved = TheLog.Messages();
    TheLog.Clear();
    EXPECT_TRUE(TheLog.Messages().empty());
    // Written before anyone subscribes, so it is in the log but not among the lines heard.
    TheLog.LogPassTurn(CharacterId::TobrinOstrevan);
    std::vector<std::string> heard;
    Connection listening =
        TheLog.OnLogMessage.Connect([&](const std::string& line) { heard.push_back(line); });
    // Restore adds to the log instead of replacing it: the earlier line stays first, then come the
    // saved lines without new formatting, then the closing marker.
    TheLog.Restore(saved);
    EXPECT_EQ(TheLog.Messages(), (std::vector<std::string>{Tobrin + " passes", "one and {1}",
                                                           "kept {0} as written", "--- Game Loaded ---"}));
    // The two saved lines and the marker are announced like new ones.
    EXPECT_EQ(heard.size(), 3U);
}

TEST(GameLogNetwork, WritesTransportLinesAtTheirLevel) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    // The console level does not limit listeners: the Warning and Info lines below still reach
    // this one.
    Log::SetConsoleLevel(LogLevel::Error);
    int listener =
        Log::AddListener([&](LogLevel level, const std::string& line) { seen.emplace_back(level, line); });
    // The level is read from the start of the text. EXCEPTION counts as an error even without a
    // colon, while a mixed-case "Warning" stays at Info.
    GameLog::NetworkLog("WARNING: slow peer {0}", 3);
    GameLog::NetworkLog("ERROR: lost {0}", "host");
    GameLog::NetworkLog("EXCEPTION in read");
    GameLog::NetworkLog("connected to {0}", "10.0.0.2");
    GameLog::NetworkLog("Warning is not a prefix");
    // The listener holds a reference to the local vector and the log outlives this test, so it
    // must be removed here.
    Log::RemoveListener(listener);
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_EQ(seen,
              (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Warning, "WARNING: slow peer 3"},
                                                             {LogLevel::Error, "ERROR: lost host"},
                                                             {LogLevel::Error, "EXCEPTION in read"},
                                                             {LogLevel::Info, "connected to 10.0.0.2"},
                                                             {LogLevel::Info, "Warning is not a prefix"}}));
}

TEST(GameLogContentTables, AnswersFromTheTablesAndRefusesWhatTheyLack) {
    // The current book comes from the callback. The object built without one at the end of the
    // test answers Undefined.
    StaticDataLogContent tables([] { return BookId::Amberfall; });
    const StaticData& data = StaticData::Get();
    EXPECT_EQ(tables.DeckStringKey(CharacterId::TobrinOstrevan), data.CharacterDecks[0].StringKey);
    // Guards the comparison above, which would also hold if both keys were empty.
    EXPECT_FALSE(tables.DeckStringKey(CharacterId::TobrinOstrevan).empty());
    EXPECT_EQ(tables.DeckPersons(CharacterId::JoralAndOrsolva), 2);
    EXPECT_EQ(tables.DeckPersons(CharacterId::TobrinOstrevan), 1);
    EXPECT_EQ(tables.CardType(CharacterId::TobrinOstrevan, 0), data.CharacterDecks[0].Cards[0].Type);
    // Sizes are taken from the data, so the checks hit the first number past the end, and for
    // targets also the last valid one, however many cards the tables hold.
    const int cards = static_cast<int>(data.CharacterDecks[0].Cards.size());
    const int targets = static_cast<int>(data.BookDecks[0].Cards.size());
    EXPECT_EQ(tables.CardType(CharacterId::TobrinOstrevan, cards), std::nullopt);
    EXPECT_EQ(tables.CardType(CharacterId::TobrinOstrevan, -1), std::nullopt);
    EXPECT_EQ(tables.CardType(CharacterId::Undefined, 0), std::nullopt);
    EXPECT_EQ(tables.TargetCardType(BookId::Amberfall, targets - 1), data.BookDecks[0].Cards.back().Type);
    EXPECT_EQ(tables.TargetCardType(BookId::Amberfall, targets), std::nullopt);
    EXPECT_EQ(tables.TargetCardType(BookId::Undefined, 0), std::nullopt);
    EXPECT_EQ(tables.BookStringKey(BookId::Count), "");
    EXPECT_EQ(tables.CurrentBook(), BookId::Amberfall);
    EXPECT_EQ(StaticDataLogContent().CurrentBook(), BookId::Undefined);
}

TEST(GameLogSinkOfTheRecord, TheProcessLogHearsTheRecordsOwnDiscards) {
    GameLog& log = GameLog::Instance();
    // The process-wide log is already the current sink, with no set-up by this test.
    EXPECT_EQ(GameLogSink::Current(), &log);
    GameState state;
    Player seat;
    Character tobrin(CharacterId::TobrinOstrevan);
    // The hand must hold the card before the character is copied into the seat and the seat into
    // the state; a later change to this local would not reach them.
    tobrin.Hand = {{CharacterId::TobrinOstrevan, 0}};
    seat.Characters = {tobrin};
    state.Players = {seat};
    // The log is shared by the whole process and may hold lines from earlier tests, so only the
    // growth is checked.
    std::size_t before = log.Messages().size();
    state.DiscardCard(0, 0, CharacterId::TobrinOstrevan, 0);
    EXPECT_EQ(log.Messages().size(), before + 1);
    // Leaves no lines behind for tests that use the same log later.
    log.Clear();
}

} // namespace
} // namespace zelk
