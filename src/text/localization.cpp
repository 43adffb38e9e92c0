/*
 * Loads the string tables of one language from CSV text and answers lookups of a key within a
 * string domain. Initialize makes an object the process's instance; Initialize and Reset then both
 * empty the tables, decide the locale and load every domain again. The text of a table comes from
 * the resources object, is cut into lines and fields, has its escapes and tags replaced, and lands
 * in the map of its domain, where GetString finds it. The instance pointer and the generation
 * counter are shared by the whole process, and the counter goes up whenever an instance is set,
 * reset or destroyed. The dice helpers at the end use none of this state.
 */
#include "text/localization.h"

#include "base/file.h"
#include "base/log.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <locale>

namespace zelk {

namespace {

// The tag table; names compare without regard to case.
struct Tag {
    std::string_view Name;
    std::string_view Text;
};
// The numbered tags stand for themselves, so placeholders come through loading unchanged and can
// still be filled when a line is formatted.
constexpr Tag Tags[] = {
    {"0", "{0}"},           {"1", "{1}"},           {"2", "{2}"},          {"3", "{3}"},
    {"4", "{4}"},           {"5", "{5}"},           {"6", "{6}"},          {"7", "{7}"},
    {"8", "{8}"},           {"9", "{9}"},           {"10", "{10}"},        {"11", "{11}"},
    {"12", "{12}"},         {"13", "{13}"},         {"14", "{14}"},        {"15", "{15}"},
    {"16", "{16}"},         {"OneDie", "\u2680"},   {"TwoDice", "\u2681"}, {"ThreeDice", "\u2682"},
    {"FourDice", "\u2683"}, {"FiveDice", "\u2684"}, {"SixDice", "\u2685"}, {"MinusDie", "\u229F"},
    {"BlankDie", "\u25FB"}, {"PlusDie", "\u229E"},  {"Star", "\u2605"},    {"Infinity", "\u221E"},
};

// The sizes are compared first because this form of std::equal reads as many characters of `b` as
// `a` has. The cast to unsigned char is needed since UTF-8 bytes can be negative as plain char,
// which tolower does not accept.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsBreak(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

// Replaces from left to right without looking again at what it inserted, so three quotes in a row
// become two when pairs are halved. `what` must not be empty: an empty match would never move `at`
// forward and the loop would not end.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (true) {
        std::size_t next = text.find(what, at);
        if (next == std::string_view::npos)
            break;
        out.append(text.substr(at, next - at));
        out.append(with);
        at = next + what.size();
    }
    out.append(text.substr(at));
    return out;
}

// Swaps each known {Name} for its text in a single pass, so {onedie} becomes the glyph of OneDie.
// An unknown name is copied with its braces. Empty braces, or a brace that no name and closing
// brace follow, are copied character by character.
std::string ReplaceTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            std::size_t end = i + 1;
            while (end < text.size() && IsNameChar(text[end]))
                ++end;
            if (end > i + 1 && end < text.size() && text[end] == '}') {
                std::string_view name = text.substr(i + 1, end - i - 1);
                const Tag* tag = std::find_if(std::begin(Tags), std::end(Tags),
                                              [&](const Tag& t) { return SameLetters(t.Name, name); });
                out.append(tag != std::end(Tags) ? tag->Text : text.substr(i, end - i + 1));
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// The closing quote of a quoted field opening at `open`: one or more characters, a doubled quote
// standing for a quote, then a quote. When the greedy reading runs to the end of the line, the
// last doubled quote that follows at least one character closes the field instead (as a
// backtracking reader would find it).
std::optional<std::size_t> QuotedFieldClose(std::string_view line, std::size_t open) {
    if (open >= line.size() || line[open] != '"')
        return std::nullopt;
    // For the field "a""b" the scan counts a, the doubled quote and b as three pieces and returns
    // the index of the last quote. The doubled quote stays in the field; ProcessTags halves it
    // later.
    std::size_t i = open + 1;
    int pieces = 0;
    std::optional<std::size_t> fallback;
    while (i < line.size()) {
        if (line[i] != '"') {
            ++i;
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            if (pieces > 0)
                fallback = i;
            i += 2;
        } else {
            break;
        }
        ++pieces;
    }
    if (i < line.size())
        return pieces > 0 ? std::optional<std::size_t>(i) : std::nullopt;
    return fallback;
}

// Writes one code point as one to four bytes: 0x2680 becomes E2 9A 80. It does not check for
// surrogates or values above 0x10FFFF, so the caller has to exclude them.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

// ---- resources ----

std::optional<std::string> MemoryTextResources::Read(std::string_view name) const {
    auto it = Texts.find(name);
    if (it == Texts.end())
        return std::nullopt;
    return it->second;
}

// Joins the parts into one table with a single header line, the one of the first part, which
// LoadTable later skips. Each part loses its byte order mark, which would otherwise end up in the
// middle of the text.
std::string JoinStringTableParts(std::span<const std::string> parts) {
    std::string joined;
    bool first = true;
    for (const std::string& part : parts) {
        std::string_view body = part;
        if (body.starts_with("\xEF\xBB\xBF"))
            body.remove_prefix(3);
        // Every part after the first gives up its first line; a part without a line break is all
        // header and adds no row. The break added here keeps the last row of one part from running
        // into the first row of the next.
        if (!first) {
            std::size_t header = body.find('\n');
            body = header == std::string_view::npos ? std::string_view() : body.substr(header + 1);
            if (!joined.empty() && joined.back() != '\n')
                joined += "\r\n";
        }
        joined.append(body);
        first = false;
    }
    // The files end in a line break, as text files do; the table ends at its last line, or the
    // reader would meet an empty line after it and report it as a line without its values.
    if (joined.ends_with('\n'))
        joined.pop_back();
    if (joined.ends_with('\r'))
        joined.pop_back();
    return joined;
}

// For the name "Localization/Cards - de" this takes cards.de.csv as well as parts such as
// cards-1.de.csv. Only the domain is lowered; the locale keeps its case and the file names must
// match exactly. A name of another shape, or a folder that cannot be opened, yields no table.
std::optional<std::string> StringTableFolder::Read(std::string_view name) const {
    // "Localization/<domain> - <locale>"
    constexpr std::string_view prefix = "Localization/";
    std::size_t dash = name.find(" - ");
    if (!name.starts_with(prefix) || dash == std::string_view::npos)
        return std::nullopt;
    std::string domain = Lower(name.substr(prefix.size(), dash - prefix.size()));
    std::string locale(name.substr(dash + 3));
    std::string whole = domain + "." + locale + ".csv";
    std::string partPrefix = domain + "-";
    std::string partSuffix = "." + locale + ".csv";

    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        std::string file = entry.path().filename().string();
        if (file == whole || (file.starts_with(partPrefix) && file.ends_with(partSuffix)))
            files.push_back(entry.path());
    }
    if (files.empty())
        return std::nullopt;
    // Directory order is unspecified, so sorting is what makes the result repeatable. It matters
    // because ProcessLine keeps the first row of a repeated key. A hyphen sorts before a dot, so
    // the parts come ahead of the undivided file.
    std::sort(files.begin(), files.end());
    std::vector<std::string> parts;
    for (const auto& file : files) {
        auto text = ReadWholeFile(file);
        // One unreadable file gives up the whole table, which lets LoadTable fall back to the
        // default locale instead of showing a partial one.
        if (!text) {
            Log::Error("Unable to read string table {0}", file.string());
            return std::nullopt;
        }
        parts.push_back(std::move(*text));
    }
    return JoinStringTableParts(parts);
}

// ---- the manager ----

LocalizationManager::LocalizationManager(const TextResources& resources, Settings settings)
    : _resources(resources), _settings(std::move(settings)) {}

// Only the current instance clears the pointer; destroying another manager leaves the active one
// and its generation alone.
LocalizationManager::~LocalizationManager() {
    if (_instance == this) {
        _instance = nullptr;
        ++_generation;
    }
}

// Calling it again, even on another object, moves the instance pointer to that object. `options`
// is kept and asked at every load, so a later Reset picks up a changed language; the system
// language stays fixed until the next call.
void LocalizationManager::Initialize(std::function<LocaleOptions()> options, std::string systemLanguage) {
    // Numbers read and written the same whatever the device's regional settings.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    Log::Info("Initializing localization manager");
    _instance = this;
    ++_generation;
    _options = std::move(options);
    _systemLanguage = std::move(systemLanguage);
    // Rows are added only where the key is new, so texts of the previous language left here would
    // win over the new ones and be reported as duplicates.
    for (Table& table : _strings)
        table.clear();
    LoadTables();
}

// Reloads the current instance, with the locale decided afresh; without an instance it does
// nothing. Pointers that Find returned earlier are invalid afterwards.
void LocalizationManager::Reset() {
    if (!_instance)
        return;
    ++_generation;
    for (Table& table : _instance->_strings)
        table.clear();
    _instance->LoadTables();
}

// Without an instance, every key counts as missing. The listener hears of each miss, repeated ones
// included, and the caller gets the marker text. A key whose value is empty counts as found.
std::string LocalizationManager::GetString(StringDomain domain, std::string_view key) {
    const std::string* value = _instance ? _instance->Find(domain, key) : nullptr;
    if (!value && MissingKeyListener)
        MissingKeyListener(domain, key);
    return value ? *value : std::string(MissingText);
}

// The returned pointer leads into the table and holds only until the tables are cleared. The
// domain is checked first because its number is used as an array index.
const std::string* LocalizationManager::Find(StringDomain domain, std::string_view key) const {
    if (!IsReal(domain))
        return nullptr;
    const Table& table = _strings[static_cast<std::size_t>(ToInt(domain))];
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

// With autodetection the first entry matching the system language decides, and DefaultLocale
// stands if none does. Otherwise the locale from the options is taken as it is.
void LocalizationManager::DecideLocale() {
    LocaleOptions options = _options ? _options() : LocaleOptions();
    if (options.AutodetectLanguage) {
        _locale = DefaultLocale;
        for (const DetectableLanguage& language : _settings.DetectableLanguages) {
            if (language.Id == _systemLanguage) {
                _locale = language.Locale;
                break;
            }
        }
    } else {
        _locale = options.Locale;
    }
    // The display name and index change only when the locale is in the supported list; for any
    // other locale they keep their earlier values.
    const auto& supported = _settings.SupportedLanguages;
    for (std::size_t i = 0; i < supported.size(); ++i) {
        if (supported[i].Locale == _locale) {
            _localeDisplayName = supported[i].DisplayName;
            _localeIndex = static_cast<int>(i);
            break;
        }
    }
}

// The domain's number indexes the settings, so StringDomains needs an entry for every domain, in
// the order of the enum.
std::string LocalizationManager::ResourceName(StringDomain domain, std::string_view locale) const {
    return "Localization/" + _settings.StringDomains[static_cast<std::size_t>(ToInt(domain))] + " - " +
           std::string(locale);
}

void LocalizationManager::LoadTables() {
    DecideLocale();
    for (int domain = 0; domain < CountOf<StringDomain>(); ++domain)
        LoadTable(static_cast<StringDomain>(domain));
}

// The fallback works per domain, so one table can be in the default language while the others are
// in the chosen one. If that fails too, the table stays empty and its keys read as missing.
void LocalizationManager::LoadTable(StringDomain domain) {
    std::string name = ResourceName(domain, _locale);
    std::optional<std::string> text = _resources.Read(name);
    if (!text && _locale != DefaultLocale) {
        Log::Warning("No string table {0}: using {1}", name, DefaultLocale);
        name = ResourceName(domain, DefaultLocale);
        text = _resources.Read(name);
    }
    if (!text) {
        Log::Error("No string table {0}", name);
        return;
    }
    // `rest` and `line` only view `text`, which must stay unchanged during the loop. Lines are cut
    // at every line feed, even between quotes, so a value cannot span lines and writes its breaks
    // as a backslash and an n.
    std::string_view rest = *text;
    bool header = true;
    while (true) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!header)
            ProcessLine(domain, line);
        header = false;
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
}

void LocalizationManager::ProcessLine(StringDomain domain, std::string_view line) {
    std::vector<std::string> fields = SplitFields(line);
    // SplitFields ends with an extra empty field, so "a,b" gives three fields and passes, while
    // "a" gives two and is skipped.
    if (fields.size() < 3) {
        Log::Info("Skipping line without enough values: {0}", line);
        return;
    }
    std::string key = ProcessTags(fields[ToInt(CsvColumn::Key)]);
    std::string platform = ProcessTags(fields[ToInt(CsvColumn::Platform)]);
    // A row with an empty platform applies everywhere; one naming another platform is dropped
    // before it can take the key.
    if (!platform.empty() && platform != Platform)
        return;
    Table& table = _strings[static_cast<std::size_t>(ToInt(domain))];
    // The first row of a key stays and later ones are only reported. That includes a row for this
    // platform that follows a general row with the same key.
    auto [it, added] = table.try_emplace(std::move(key), ProcessTags(fields[ToInt(CsvColumn::Value)]));
    if (!added)
        Log::Error("Duplicate string key: {0}", it->first);
}

// Works on a field whose outer quotes are already gone: halves doubled quotes, turns backslash-n
// into a real line break, then replaces the tags.
std::string LocalizationManager::ProcessTags(std::string_view text) {
    std::string unquoted = ReplaceAll(text, "\"\"", "\"");
    std::string broken = ReplaceAll(unquoted, "\\n", "\n");
    return ReplaceTags(broken);
}

std::vector<std::string> LocalizationManager::SplitFields(std::string_view line) {
    // At each position: a comma (or a line-break character) right here is an empty field; else a
    // quoted field; else everything up to the next comma. One comma after the field is consumed.
    // A reading that consumed nothing moves on by one character, so a lone carriage return starts
    // no field of its own, and the end of the line always yields one last, empty, field.
    std::vector<std::string> fields;
    // The line "a,,b" gives a, an empty field, b and the closing empty field: after the first
    // comma is consumed, the second one stands at the start of a field and makes it empty.
    std::size_t at = 0;
    while (true) {
        std::size_t start = at;
        std::size_t end = at;
        std::string_view field;
        if (at < line.size() && IsBreak(line[at])) {
            end = at;
        } else if (auto close = QuotedFieldClose(line, at)) {
            field = line.substr(at + 1, *close - at - 1);
            end = *close + 1;
        } else {
            while (end < line.size() && !IsBreak(line[end]))
                ++end;
            field = line.substr(at, end - at);
        }
        if (end < line.size() && line[end] == ',')
            ++end;
        fields.emplace_back(field);
        if (end > start) {
            at = end;
        } else if (at >= line.size()) {
            break;
        } else {
            at = at + 1;
        }
    }
    return fields;
}

// ---- dice ----

std::string DiceChar::LookupRoll(int result) {
    switch (result) {
    case 1: return "\u229E";
    case -1: return "\u229F";
    case 0: return "\u25FB";
    default: return "?";
    }
}

// Counts 1 to 6 give the die faces U+2680 to U+2685, the same glyphs as the tags OneDie to
// SixDice. The sum is made in long long so that a very large count cannot overflow, and a result
// that is no valid code point becomes a question mark.
std::string DiceChar::LookupCount(int n) {
    long long code = 0x267F + static_cast<long long>(n);
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return "?";
    std::string out;
    AppendUtf8(out, static_cast<char32_t>(code));
    return out;
}

} // namespace zelk
