/*
 * Checks a localization manager from the bottom up: splitting one table line into fields, applying
 * the text rules to a value, then whole tables read through a resource interface. The fixture
 * keeps the resources in memory and collects log lines; a test fills in the tables first and calls
 * Start after that, since the tables are read there. Lookups then go through static functions that
 * answer from the manager initialized last. A further test puts real files in a temporary folder
 * and reads them through the same interface, and the last one checks the dice glyphs alone.
 */
#include "text/localization.h"

#include "base/file.h"
#include "base/log.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace zelk {
namespace {

using Fields = std::vector<std::string>;
// What a lookup gives for a key without a usable row. Comparing with this constant keeps the tests
// independent of its wording.
const std::string Missing(LocalizationManager::MissingText);

TEST(Localization, SplitsLinesLikeTheTableFormat) {
    struct Case {
        std::string Line;
        Fields Expected;
    };
    // Each field takes the comma behind it, and the end of the line then gives one more empty
    // field. So "A,,B" yields four fields, while "a," yields two: "a" with its comma, then the
    // empty field at the end. Doubled quotes inside a quoted field are still doubled here;
    // ProcessTags makes them single later.
    const Case cases[] = {
        {"A,,B", {"A", "", "B", ""}},
        {"A,mobile,B", {"A", "mobile", "B", ""}},
        {"", {""}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {"K,,\"one, two\"", {"K", "", "one, two", ""}},
        {"K,,\"say \"\"hi\"\"\",x", {"K", "", "say \"\"hi\"\"", "x", ""}},
        {"K,\"\",V", {"K", "\"\"", "V", ""}},   // two quotes alone are no quoted field
        {"\"ab\"cd,e", {"ab", "cd", "e", ""}},  // a quoted field need not end at a comma
        {"a\"b,c", {"a\"b", "c", ""}},          // a quote inside a plain field is kept
        {"\"open,x", {"\"open", "x", ""}},      // an unclosed quote is plain text
        {"\"a\"\"", {"a", "\"", ""}},           // the closing quote found by going back
        {"\"x\"\"y\"\"", {"x\"\"y", "\"", ""}}, // ... the last doubled quote that can close
        {"a\rb,c", {"a", "", "b", "c", ""}},    // a lone carriage return starts no field
        {" a , b ", {" a ", " b ", ""}},        // spaces are kept
        {"k,,v,extra,more", {"k", "", "v", "extra", "more", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationManager::SplitFields(c.Line), c.Expected) << c.Line;
}

TEST(Localization, AppliesTheTextRulesInOrder) {
    struct Case {
        std::string Text;
        std::string Expected;
    };
    // Tag names match in any letter case. Numbers, unknown names and names with blanks keep their
    // braces, so a placeholder such as {0} survives for a later replacement. In the last row the
    // inner pair of braces is the tag and the outer pair stays. The second row holds a backslash
    // and an n, two characters that become one line break.
    const Case cases[] = {
        {"say \"\"hi\"\"", "say \"hi\""},
        {"one\\ntwo", "one\ntwo"},
        {"{PlusDie} {plusdie} {MINUSDIE} {BlankDie}", "\u229E \u229E \u229F \u25FB"},
        {"{OneDie}{SixDice}{Star}{Infinity}", "\u2680\u2685\u2605\u221E"},
        {"{3} and {16} stay, {17} and {0:D2} and {a b} too",
         "{3} and {16} stay, {17} and {0:D2} and {a b} too"},
        {"{Unknown_Tag} {} {{PlusDie}}", "{Unknown_Tag} {} {\u229E}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationManager::ProcessTags(c.Text), c.Expected) << c.Text;
}

// Resources stands before Manager, which is built on it and sees the tables that a test adds
// afterwards; members are destroyed in reverse order, so the manager goes first.
class LocalizationTables : public ::testing::Test {
protected:
    LocalizationTables() {
        Log::SetConsoleLevel(LogLevel::Error);
        // The listener puts a letter for the level before each line, so a test can compare level
        // and text at once. The console level set above does not hold back what arrives here:
        // information lines are collected too.
        _listener = Log::AddListener([this](LogLevel level, const std::string& line) {
            Logged.push_back((level == LogLevel::Error     ? "E "
                              : level == LogLevel::Warning ? "W "
                                                           : "I ") +
                             line);
        });
    }

public:
    ~LocalizationTables() override {
        // The listener captures this fixture, so it must be gone before Logged is destroyed. The
        // console level is shared by the whole process and is put back for the tests that follow.
        Log::RemoveListener(_listener);
        Log::SetConsoleLevel(LogLevel::Info);
    }

protected:
    // The manager gets a function that reads Chosen when called, not a copy of the options. A test
    // can therefore change Chosen later and have Reset pick it up. Chosen is set first, because
    // Initialize may already ask for it.
    void Start(LocaleOptions options, std::string systemLanguage = "English") {
        Chosen = std::move(options);
        Manager.Initialize([this] { return Chosen; }, std::move(systemLanguage));
    }

    MemoryTextResources Resources;
    LocaleOptions Chosen;
    std::vector<std::string> Logged;
    // After the table names come two lists of pairs: the names shown to the player, then the names
    // a system language goes by. Both lead to the same locale codes, so the system language
    // "German" selects de_DE, which is shown as "Deutsch".
    LocalizationManager Manager{Resources,
                                {{"UI", "CharDeck", "BookDeck"},
                                 {{"English", "en_US"}, {"Deutsch", "de_DE"}},
                                 {{"English", "en_US"}, {"German", "de_DE"}}}};

private:
    int _listener = 0;
};

TEST_F(LocalizationTables, ReadsEachDomainFromItsResource) {
    // Line ends of both kinds are mixed on purpose. "Short" splits into two fields and is skipped,
    // while "Pair,mobile" splits into three and so has an empty value. The platform of
    // EmptyPlatform is two literal quotes after splitting, which is not the same as empty, so that
    // row does not count.
    Resources.Texts["Localization/UI - en_US"] =
        "Key,Platform,Value\r\n"
        "Plain,,Text\r\n"
        "Mobile,mobile,Phone\n"
        "Desktop,standalone,Never\n"
        "Quoted,,\"a, b \"\"c\"\"\"\n"
        "Broken,,one\\ntwo {PlusDie}\n"
        "Short\n"
        "Pair,mobile\n" // the end of a line makes a third, empty, field
        "EmptyPlatform,\"\",Skipped\n"
        "Plain,,Second\n"
        "Fmt,,{0} rolls {1}\n";
    Resources.Texts["Localization/CharDeck - en_US"] = "Key,Platform,Value\nTO-Nickname,,Tobrin";
    Resources.Texts["Localization/BookDeck - en_US"] = "Key,Platform,Value\n";
    Start({});

    EXPECT_TRUE(LocalizationManager::Initialized());
    EXPECT_EQ(LocalizationManager::Instance(), &Manager);
    auto ui = [](std::string_view key) { return LocalizationManager::GetString(StringDomain::UI, key); };
    EXPECT_EQ(ui("Plain"), "Text"); // the first value of a duplicate key stays
    EXPECT_EQ(ui("Mobile"), "Phone");
    EXPECT_EQ(ui("Desktop"), Missing);
    EXPECT_EQ(ui("Quoted"), "a, b \"c\"");
    EXPECT_EQ(ui("Broken"), "one\ntwo \u229E");
    EXPECT_EQ(ui("EmptyPlatform"), Missing);
    EXPECT_EQ(ui("Fmt"), "{0} rolls {1}");
    EXPECT_EQ(ui("Pair"), "");
    EXPECT_EQ(ui("plain"), Missing); // keys are exact
    EXPECT_EQ(ui("TO-Nickname"), Missing);
    EXPECT_EQ(LocalizationManager::GetString(StringDomain::CharDeck, "TO-Nickname"), "Tobrin");
    EXPECT_EQ(LocalizationManager::GetString(StringArg{StringDomain::CharDeck, "TO-Nickname"}), "Tobrin");

    // The whole log is compared, so its order matters, and the failed lookups above must not have
    // added anything. The two blank entries come from the UI and BookDeck tables, whose final line
    // end leaves an empty last line; the CharDeck table has no such line end. Rows for another
    // platform are dropped without a message.
    EXPECT_EQ(Logged,
              (std::vector<std::string>{
                  "I Initializing localization manager", "I Skipping line without enough values: Short",
                  "E Duplicate string key: Plain",
                  "I Skipping line without enough values: ", "I Skipping line without enough values: "}));
}

TEST_F(LocalizationTables, DecidesTheLocaleAndFallsBackToEnglishTables) {
    Resources.Texts["Localization/UI - en_US"] = "Key,Platform,Value\nHello,,Hello";
    Resources.Texts["Localization/UI - de_DE"] = "Key,Platform,Value\nHello,,Hallo";
    Resources.Texts["Localization/CharDeck - en_US"] = "Key,Platform,Value\nTO-Nickname,,Tobrin";
    Resources.Texts["Localization/BookDeck - en_US"] = "Key,Platform,Value";

    struct Case {
        bool Autodetect;
        std::string Chosen;
        std::string SystemLanguage;
        std::string Locale;
        std::string Hello;
        std::string DisplayName;
        int Index;
    };
    // The rows run in order on one manager, and the last depends on the one before: fr_FR leaves
    // the name "Deutsch" and index 1 in place because de_DE had set them. With autodetection on,
    // the chosen locale is ignored, which is why the second row ends at en_US despite de_DE.
    const std::vector<Case> cases = {
        {true, "de_DE", "German", "de_DE", "Hallo", "Deutsch", 1},
        {true, "de_DE", "Klingon", "en_US", "Hello", "English", 0}, // not detectable: en_US
        {false, "de_DE", "English", "de_DE", "Hallo", "Deutsch", 1},
        {false, "fr_FR", "English", "fr_FR", "Hello", "Deutsch", 1}, // unsupported: names stay
    };
    for (const Case& c : cases) {
        Start({c.Autodetect, c.Chosen}, c.SystemLanguage);
        EXPECT_EQ(Manager.Locale(), c.Locale);
        EXPECT_EQ(LocalizationManager::GetString(StringDomain::UI, "Hello"), c.Hello) << c.Locale;
        // A locale without a deck table reads the English one.
        EXPECT_EQ(LocalizationManager::GetString(StringDomain::CharDeck, "TO-Nickname"), "Tobrin");
        EXPECT_EQ(Manager.LocaleDisplayName(), c.DisplayName) << c.Locale;
        EXPECT_EQ(Manager.LocaleIndex(), c.Index) << c.Locale;
    }

    // Reset asks the options again.
    Chosen = {false, "en_US"};
    LocalizationManager::Reset();
    EXPECT_EQ(LocalizationManager::GetString(StringDomain::UI, "Hello"), "Hello");
    EXPECT_EQ(Manager.LocaleIndex(), 0);
}

// With no earlier locale to keep, the name stays empty while the index is 0, so index 0 alone does
// not tell that English was selected.
TEST_F(LocalizationTables, AnUnsupportedLocaleAtStartKeepsNoName) {
    Start({false, "xx_XX"});
    EXPECT_EQ(Manager.LocaleDisplayName(), "");
    EXPECT_EQ(Manager.LocaleIndex(), 0);
    EXPECT_EQ(LocalizationManager::GetString(StringDomain::UI, "Anything"), Missing);
    // The message names the en_US table although xx_XX was asked for: the English fallback was
    // tried and was missing too.
    EXPECT_NE(std::find(Logged.begin(), Logged.end(), "E No string table Localization/UI - en_US"),
              Logged.end());
}

TEST(LocalizationResources, JoinsTablePartsUnderOneHeader) {
    // The process number in the name keeps test runs at the same time out of each other's files.
    auto folder = std::filesystem::temp_directory_path() / ("zelk-strings-" + std::to_string(::getpid()));
    ASSERT_TRUE(WriteWholeFile(folder / "ui-menus.en_US.csv", "Key,Platform,Value\r\nMenu-Play,,Play\r\n"));
    ASSERT_TRUE(
        WriteWholeFile(folder / "ui-game.en_US.csv", "\xEF\xBB\xBFKey,Platform,Value\nGame-Pass,,Pass"));
    ASSERT_TRUE(WriteWholeFile(folder / "ui-game.de_DE.csv", "Key,Platform,Value\nGame-Pass,,Passen\n"));
    ASSERT_TRUE(WriteWholeFile(folder / "chardeck.en_US.csv", "Key,Platform,Value\nTO-Nickname,,Tobrin\n"));
    StringTableFolder tables(folder);

    // The ui-game part comes first although it was written second. Its byte order mark, the header
    // of the second part and the line end after the last row are gone, so the result reads like
    // one table. The de_DE part is left out.
    EXPECT_EQ(tables.Read("Localization/UI - en_US"),
              "Key,Platform,Value\nGame-Pass,,Pass\r\nMenu-Play,,Play");
    EXPECT_EQ(tables.Read("Localization/CharDeck - en_US"), "Key,Platform,Value\nTO-Nickname,,Tobrin");
    EXPECT_EQ(tables.Read("Localization/BookDeck - en_US"), std::nullopt);
    EXPECT_EQ(tables.Read("Elsewhere/UI - en_US"), std::nullopt);

    Log::SetConsoleLevel(LogLevel::Error);
    LocalizationManager manager(tables);
    // Autodetection is off, so the locale comes from the options and not from the system language.
    manager.Initialize([] { return LocaleOptions{false, "en_US"}; }, "English");
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_EQ(LocalizationManager::GetString(StringDomain::UI, "Menu-Play"), "Play");
    EXPECT_EQ(LocalizationManager::GetString(StringDomain::UI, "Game-Pass"), "Pass");
    std::filesystem::remove_all(folder);
}

TEST(Dice, GlyphsOfResultsAndCounts) {
    EXPECT_EQ(DiceChar::LookupRoll(1), "\u229E");
    EXPECT_EQ(DiceChar::LookupRoll(-1), "\u229F");
    EXPECT_EQ(DiceChar::LookupRoll(0), "\u25FB");
    EXPECT_EQ(DiceChar::LookupRoll(2), "?");
    EXPECT_EQ(DiceChar::LookupCount(1), "\u2680");
    EXPECT_EQ(DiceChar::LookupCount(6), "\u2685");
    // Counts 1 to 6 are consecutive code points, so 6 gives 0x2680 + 5. For -0x3000 the same sum
    // would be negative and no character at all; the answer must be the question mark.
    EXPECT_EQ(DiceChar::LookupCount(-0x3000), "?");
}

} // namespace
} // namespace zelk
