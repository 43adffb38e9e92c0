// Every text, picture and sound that the content tables imply is in the repository's assets: the
// string tables have each key the card faces and decks read, the emblem lists name a picture for
// each card, back, talent, stunt, portrait and showdown, and every book has its ambience.
#include "base/file.h"
#include "base/json.h"
#include "base/log.h"
#include "model/abilities.h"
#include "model/static_data.h"
#include "text/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace zelk {
namespace {

// The path comes from the source tree given at build time, so the tests do not depend on the
// directory they are run from.
const std::filesystem::path Assets = std::filesystem::path(ZELK_SOURCE_DIR) / "assets";

// The tables are loaded once for the whole suite and shared through the static members. The tests
// only look keys up in them, so their order does not matter.
class AssetCoverage : public ::testing::Test {
protected:
    // The folder has to exist before the manager, which is built over it, and the tables are
    // loaded before the first test asks for a key.
    static void SetUpTestSuite() {
        _folder = std::make_unique<StringTableFolder>(Assets / "strings");
        _strings = std::make_unique<LocalizationManager>(*_folder);
        _strings->Initialize([] { return LocaleOptions{false, "en_US"}; }, "English");
    }
    // Released in the reverse order of creation, so the folder outlives the manager built over it.
    static void TearDownTestSuite() {
        _strings.reset();
        _folder.reset();
    }

    // The keys of `wanted` that the domain's table lacks.
    static std::vector<std::string> Missing(StringDomain domain, const std::vector<std::string>& wanted) {
        // The absent keys are returned rather than a yes or no, so a failed comparison with an
        // empty list prints exactly which texts are lacking.
        std::vector<std::string> missing;
        for (const std::string& key : wanted)
            if (!_strings->Find(domain, key))
                missing.push_back(key);
        return missing;
    }

    // The items of an emblem list ("Card-3", "Back", ...), or none when the file is missing.
    static std::optional<std::set<std::string>> EmblemItems(const std::string& bundle) {
        auto text = ReadWholeFile(Assets / "art" / "emblems" / (bundle + ".csv"));
        if (!text)
            return std::nullopt;
        // A set, because neither the order of the lines nor a repeated item matters to the
        // comparison with the wanted names.
        std::set<std::string> items;
        std::istringstream lines(*text);
        std::string line;
        std::getline(lines, line); // header
        // The item is what stands before the first comma, and a line without a comma is passed
        // over. A file with nothing after its header gives an empty set, which is not the same
        // answer as a missing file.
        while (std::getline(lines, line))
            if (auto comma = line.find(','); comma != std::string::npos)
                items.insert(line.substr(0, comma));
        return items;
    }

    static inline std::unique_ptr<StringTableFolder> _folder;
    static inline std::unique_ptr<LocalizationManager> _strings;
};

// This stands outside the fixture because the listener has to be in place before the tables load,
// so it loads a set of its own.
TEST(StringTables, LoadWithoutALineSkippedOrAKeyTwice) {
    // Every line of the tables is read: none too short (the blank line a file ends with included)
    // and no key given twice.
    std::vector<std::string> complaints;
    // An error counts whatever its text, and a line of another level only when it begins with
    // "Skipping". The lambda holds a reference to `complaints`, so it must not outlive this test.
    int listener = Log::AddListener([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error || line.starts_with("Skipping"))
            complaints.push_back(line);
    });
    StringTableFolder folder(Assets / "strings");
    LocalizationManager strings(folder);
    strings.Initialize([] { return LocaleOptions{false, "en_US"}; }, "English");
    // Taken off before the check and before `complaints` goes out of scope; a listener left behind
    // would write into a dead vector from later tests.
    Log::RemoveListener(listener);
    EXPECT_EQ(complaints, std::vector<std::string>{});
}

TEST_F(AssetCoverage, EveryCharacterDeckHasItsTexts) {
    for (const CharacterDeck& deck : StaticData::Get().CharacterDecks) {
        const std::string& k = deck.StringKey;
        std::vector<std::string> wanted = {k + "-Name",
                                           k + "-Nickname",
                                           k + "-Name-CardBack",
                                           k + "-Stunt-Title",
                                           k + "-Stunt-Front-Desc",
                                           k + "-Talent-Title",
                                           k + "-Talent-Front-Desc"};
        // The back of a talent is only described when the talent has to be made ready first; for
        // other decks the key is not asked for.
        if (deck.Talent && deck.Talent->RequiresReady())
            wanted.push_back(k + "-Talent-Back-Desc");
        // With the deck key K, card 3 needs K-Card-3-Title, and by its kind also K-Card-3-Desc and
        // K-Card-3-Variant-Desc.
        for (const ActionCard& card : deck.Cards) {
            std::string stem = k + "-Card-" + std::to_string(card.Id);
            wanted.push_back(stem + "-Title");
            // An overcome card that acts on a whole row shows the standard row sentence instead.
            bool rowSentence = card.Type == ActionType::Overcome && card.Special && card.Special->RowDamage();
            if (card.Special && !rowSentence)
                wanted.push_back(stem + "-Desc");
            // Variant set 0 is a real set and -1 marks a base card, so the test is for zero or
            // more and not for non-zero.
            if (card.VariantId >= 0)
                wanted.push_back(stem + "-Variant-Desc");
        }
        for (const VariantActionCardSet& set : deck.Variants)
            wanted.push_back(k + "-Variant-" + std::to_string(set.Id) + "-Title");
        EXPECT_EQ(Missing(StringDomain::CharDeck, wanted), std::vector<std::string>()) << k;
    }
}

TEST_F(AssetCoverage, EveryBookHasItsTexts) {
    // Counted so that the test cannot pass by skipping books: the table has 18 entries, two of
    // them reserved and empty, which leaves 16.
    int books = 0;
    for (const BookDeck& book : StaticData::Get().BookDecks) {
        if (book.Cards.empty())
            continue;
        ++books;
        const std::string& k = book.StringKey;
        std::vector<std::string> wanted = {k + "-Title", k + "-Title-CardBack"};
        for (const TargetCard& card : book.Cards) {
            std::string stem = k + "-Card-" + std::to_string(card.Id);
            wanted.push_back(stem + "-Title");
            if (card.Special)
                wanted.push_back(stem + "-Desc");
        }
        // The showdown's id is in the key even when the book has a single one, unlike the emblem
        // names further down.
        for (const Showdown& showdown : book.Showdowns)
            wanted.push_back(k + "-Showdown-" + std::to_string(showdown.Id) + "-Title");
        EXPECT_EQ(Missing(StringDomain::BookDeck, wanted), std::vector<std::string>()) << k;
    }
    EXPECT_EQ(books, 16);
}

TEST_F(AssetCoverage, EveryAchievementHasATitleAndADescription) {
    std::vector<std::string> wanted;
    for (const Achievement& achievement : StaticData::Get().Achievements) {
        // The key is spelled from the enumerator's name, so renaming an achievement also renames
        // the two keys its texts must have.
        std::string stem = "Achievement-" + EnumName(achievement.Id);
        wanted.push_back(stem + "-Title");
        wanted.push_back(stem + "-Desc");
    }
    // Two keys for each achievement, so 48 stands for 24 achievements; adding one means raising
    // this number by two.
    EXPECT_EQ(wanted.size(), 48u);
    EXPECT_EQ(Missing(StringDomain::UI, wanted), std::vector<std::string>());
}

// The sets are compared for equality, so a leftover line for a card that no longer exists fails
// just as a missing one does.
TEST_F(AssetCoverage, EveryPictureHasAnEmblem) {
    for (const CharacterDeck& deck : StaticData::Get().CharacterDecks) {
        auto items = EmblemItems(deck.AssetBundle);
        ASSERT_TRUE(items) << deck.AssetBundle;
        std::set<std::string> wanted = {"Talent", "Stunt", "Portrait", "Back"};
        for (const ActionCard& card : deck.Cards)
            wanted.insert("Card-" + std::to_string(card.Id));
        EXPECT_EQ(*items, wanted) << deck.AssetBundle;
    }
    for (const BookDeck& book : StaticData::Get().BookDecks) {
        if (book.Cards.empty())
            continue;
        auto items = EmblemItems(book.AssetBundle);
        ASSERT_TRUE(items) << book.AssetBundle;
        std::set<std::string> wanted = {"Back"};
        for (const TargetCard& card : book.Cards)
            wanted.insert("Card-" + std::to_string(card.Id));
        // A lone showdown is plainly "Showdown", while a book with several numbers them from its
        // ids: the eight of the pool are "Showdown-0" to "Showdown-7".
        if (book.Showdowns.size() == 1)
            wanted.insert("Showdown");
        else
            for (const Showdown& showdown : book.Showdowns)
                wanted.insert("Showdown-" + std::to_string(showdown.Id));
        EXPECT_EQ(*items, wanted) << book.AssetBundle;
    }
}

TEST_F(AssetCoverage, EveryBookHasAnAmbienceAndTheTitleHasItsMusic) {
    auto text = ReadWholeFile(Assets / "sound" / "tracks.json");
    ASSERT_TRUE(text);
    JsonDocument tracks(*text);
    ASSERT_TRUE(tracks.IsValid());

    // What is looked for is the JSON recipe in the assets, not the sound file that the track list
    // names.
    auto recipeOf = [](const std::string& resource) {
        // "Sounds/ambience/amberfall.wav" is made from "sound/ambience/amberfall.json".
        std::filesystem::path path =
            Assets / "sound" / std::filesystem::path(resource).lexically_relative("Sounds");
        return path.replace_extension(".json");
    };
    std::set<int> books;
    JsonNode ambient = tracks.Root()["AmbientTracks"];
    for (std::size_t i = 0; i < ambient.Size(); ++i) {
        // A track without a whole number for its book is filed under -1, which is no book's id, so
        // it cannot stand in for a missing ambience.
        books.insert(static_cast<int>(ambient[i]["book"].AsInteger().value_or(-1)));
        std::string resource = ambient[i]["audioResource"].AsString().value_or("");
        EXPECT_TRUE(std::filesystem::exists(recipeOf(resource))) << resource;
    }
    for (const BookDeck& book : StaticData::Get().BookDecks) {
        if (book.Cards.empty())
            continue;
        EXPECT_TRUE(books.contains(ToInt(book.Id))) << book.StringKey;
    }

    JsonNode music = tracks.Root()["MusicTracks"];
    // The list must have one entry for each MusicId. Stopping here on a wrong size also keeps the
    // next line from reading the first entry of an empty list.
    ASSERT_EQ(music.Size(), static_cast<std::size_t>(CountOf<MusicId>()));
    EXPECT_TRUE(std::filesystem::exists(recipeOf(music[0]["audioResource"].AsString().value_or(""))));
}

} // namespace
} // namespace zelk
