// Localization: every text the player sees, looked up by key in one of three string tables.
//
// `LocalizationManager` decides the locale from the options (a chosen language, or the device's
// language when detection is on), reads the UI, character-deck and book-deck tables of that locale
// from text resources, turns the tags in their texts into glyphs while reading, and answers lookups;
// a missing key gives "[*-???-*]". The tables are CSV texts (columns Key, Platform, Value; a header
// line first) named "Localization/" + domain name + " - " + locale, for example
// "Localization/UI - en_US". Lines for a platform other than "mobile" are skipped.
//
// The platform supplies the texts through `TextResources`. In the repository a table may be kept in
// several files (the UI table is split by area: ui-<area>.en_US.csv); the resource of such a table is
// the join of its parts by `JoinStringTableParts`, in file-name order, which keeps only the first
// header. `StringTableFolder` serves a folder of such files that way (tools and tests); the app
// serves the same join from its built-in resources.
//
// Choices: a brace tag whose name the tag table does not know, and a placeholder with no argument,
// stay as written; when a locale has no table for a domain, that domain falls back to en_US.
#pragma once

#include "base/record.h"
#include "model/achievements.h" // StringArg
#include "model/enums.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// Named texts built into the app, such as the string tables.
class TextResources {
public:
    virtual ~TextResources() = default;
    // The text of that name, or none when there is no such resource.
    virtual std::optional<std::string> Read(std::string_view name) const = 0;
};

// Resources held in memory, by name.
class MemoryTextResources : public TextResources {
public:
    std::map<std::string, std::string, std::less<>> Texts;

    std::optional<std::string> Read(std::string_view name) const override;
};

// The string tables of a folder of CSV files named "<domain>.<locale>.csv" or
// "<domain>-<part>.<locale>.csv", the domain in lower case ("ui-menus.en_US.csv").
class StringTableFolder : public TextResources {
public:
    explicit StringTableFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}

    std::optional<std::string> Read(std::string_view name) const override;

private:
    std::filesystem::path _folder;
};

// One table from its parts: the first part whole, the header line of every later part dropped,
// and no line break after the last line.
std::string JoinStringTableParts(std::span<const std::string> parts);

struct SupportedLanguage {
    std::string DisplayName; // shown in the language list
    std::string Locale;      // "en_US"
};
BOOST_DESCRIBE_STRUCT(SupportedLanguage, (), (DisplayName, Locale))

struct DetectableLanguage {
    std::string Id; // the platform's name of the system language ("English")
    std::string Locale;
};
BOOST_DESCRIBE_STRUCT(DetectableLanguage, (), (Id, Locale))

// The two settings the locale is decided from; the options record provides them.
struct LocaleOptions {
    bool AutodetectLanguage = true;
    std::string Locale = "en_US";
};

enum class CsvColumn : std::int32_t { Key = 0, Platform = 1, Value = 2 };

class LocalizationManager {
public:
    static constexpr std::string_view Platform = "mobile";
    static constexpr std::string_view DefaultLocale = "en_US";
    static constexpr std::string_view MissingText = "[*-?\?\?-*]"; // escaped: not a trigraph

    // What the app is set up with.
    struct Settings {
        // The domain names in the resource names, indexed by `StringDomain`.
        std::array<std::string, 3> StringDomains{"UI", "CharDeck", "BookDeck"};
        // The languages the options offer, in display order.
        std::vector<SupportedLanguage> SupportedLanguages{{"English", "en_US"}};
        // Device language to locale.
        std::vector<DetectableLanguage> DetectableLanguages{{"English", "en_US"}};
    };

    explicit LocalizationManager(const TextResources& resources)
        : LocalizationManager(resources, Settings()) {}
    LocalizationManager(const TextResources& resources, Settings settings);
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // Makes number formatting locale-independent, becomes the instance and loads the tables for the
    // locale that `options` decide. `options` is asked again at every `Reset`.
    void Initialize(std::function<LocaleOptions()> options, std::string systemLanguage);

    // The one manager; none before `Initialize`.
    static LocalizationManager* Instance() { return _instance; }
    // Changes whenever the texts `GetString` answers with may change (a manager initialized, reset or
    // gone), so that what is built from them can be kept until then.
    static std::uint64_t Generation() { return _generation; }
    static bool Initialized() { return _instance != nullptr; }
    // The text under `key` in the table of `domain`, or "[*-???-*]".
    static std::string GetString(StringDomain domain, std::string_view key);
    // Told of every key `GetString` could not find (development tools count them); none: nobody.
    static inline std::function<void(StringDomain, std::string_view)> MissingKeyListener;
    static std::string GetString(const StringArg& text) { return GetString(text.Domain, text.Key); }
    // Empties the tables and loads them again for the locale the options now decide.
    static void Reset();
    // The text rules of a table field: doubled quotes to one, "\n" to a line break, tags to glyphs.
    static std::string ProcessTags(std::string_view text);
    // The fields of one table line, before the text rules; quoted fields without their quotes.
    static std::vector<std::string> SplitFields(std::string_view line);

    // The value under `key`, or none.
    const std::string* Find(StringDomain domain, std::string_view key) const;
    const std::string& Locale() const { return _locale; }
    const std::string& LocaleDisplayName() const { return _localeDisplayName; }
    int LocaleIndex() const { return _localeIndex; }
    const std::vector<SupportedLanguage>& SupportedLanguages() const { return _settings.SupportedLanguages; }
    const std::vector<DetectableLanguage>& DetectableLanguages() const {
        return _settings.DetectableLanguages;
    }

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    void DecideLocale();
    void LoadTables();
    void LoadTable(StringDomain domain);
    void ProcessLine(StringDomain domain, std::string_view line);
    std::string ResourceName(StringDomain domain, std::string_view locale) const;

    static inline LocalizationManager* _instance = nullptr;
    static inline std::uint64_t _generation = 1;

    const TextResources& _resources;
    Settings _settings;
    std::function<LocaleOptions()> _options;
    std::string _systemLanguage;
    std::string _locale;
    std::string _localeDisplayName;
    int _localeIndex = 0;
    std::array<Table, 3> _strings;
};

// Die glyphs.
class DiceChar {
public:
    // One die result: +1 "⊞", -1 "⊟", 0 "◻", anything else "?".
    static std::string LookupRoll(int result);
    // The character U+267F + n: the die faces "⚀" to "⚅" for 1 to 6.
    static std::string LookupCount(int n);
};

} // namespace zelk
