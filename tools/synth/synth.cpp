/*
 * Builds sound files from recipes and checks a folder of built ones. RenderRecipeFile takes one
 * recipe through parsing, rendering, measuring and writing, and throws RecipeError at the first
 * thing wrong. CheckFolder works the other way: it logs each problem, carries on and returns the
 * count. It first measures the files, then compares effects within their group, and finally uses
 * the track list to find the loops whose joins need checking.
 */
#include "synth.h"

#include "recipe.h"
#include "render.h"
#include "wav.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <ostream>
#include <set>

namespace zelk::synth {
namespace {

// Both an unreadable file and malformed JSON come out as RecipeError with the path in front, which
// is what lets CheckFolder catch a single type.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file)
        throw RecipeError("cannot read " + path.string());
    try {
        return nlohmann::json::parse(file);
    } catch (const nlohmann::json::exception& e) {
        throw RecipeError(path.string() + ": " + e.what());
    }
}

// Folders of sounds that are played side by side and so must match in loudness.
bool IsEffect(const std::string& group) {
    return group == "ui" || group == "fx" || group == "fanfare";
}

} // namespace

// A missing instruments.json gives an empty map, while one that exists but does not hold an object
// throws. The values stay raw JSON for ParseRecipe to read. The key "comment" is reserved for
// notes and cannot name an instrument.
std::map<std::string, nlohmann::json> LoadInstruments(const std::filesystem::path& root) {
    std::map<std::string, nlohmann::json> instruments;
    const std::filesystem::path path = root / "instruments.json";
    if (!std::filesystem::exists(path))
        return instruments;
    const nlohmann::json all = ReadJson(path);
    if (!all.is_object())
        throw RecipeError(path.string() + ": expected an object of instruments");
    for (const auto& item : all.items())
        if (item.key() != "comment")
            instruments[item.key()] = item.value();
    return instruments;
}

// The recipe's path is relative to the root and is reused below the output folder, so
// ui/click.json becomes ui/click.wav there. It also names the recipe in messages.
void RenderRecipeFile(const std::filesystem::path& root, const std::filesystem::path& recipe,
                      const std::filesystem::path& out,
                      const std::map<std::string, nlohmann::json>& instruments, std::ostream& log) {
    const std::string name = recipe.generic_string();
    const Recipe parsed = ParseRecipe(ReadJson(root / recipe), instruments, name);
    const Audio audio = Render(parsed);
    const Stats s = Measure(audio);
    // The limiter holds peaks to the recipe's own ceiling, so this stops a recipe whose ceiling is
    // set above -1 dBFS and reached. The check comes before writing, so no file is written for it.
    if (s.PeakDb > -1.0 || s.Clipped > 0)
        throw RecipeError(fmt::format("{}: peak {:.1f} dBFS is too hot", name, s.PeakDb));
    std::filesystem::path target = out / recipe;
    target.replace_extension(".wav");
    std::string error;
    if (!WriteWav(target, audio, parsed.Seed, error))
        throw RecipeError(name + ": " + error);
    log << fmt::format("{:<28} {:6.2f} s {:5} Hz {}ch  peak {:6.1f}  rms {:6.1f}  short {:6.1f} dBFS\n", name,
                       audio.Seconds(), audio.Rate, audio.Channels, s.PeakDb, s.RmsDb, s.ShortDb);
}

// Returns the number of problems, 0 when the folder passes.
int CheckFolder(const std::filesystem::path& folder, std::ostream& log) {
    int problems = 0;
    auto fail = [&](const std::string& what) {
        log << "PROBLEM: " << what << "\n";
        ++problems;
    };
    std::map<std::string, Audio> files;
    std::map<std::string, Stats> stats;
    std::vector<std::filesystem::path> paths;
    if (!std::filesystem::is_directory(folder)) {
        fail(folder.string() + " is not a folder");
        return problems;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".wav")
            paths.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the log the same from run to run.
    std::sort(paths.begin(), paths.end());
    if (paths.empty())
        fail("no sounds in " + folder.string());

    // The track list names the looping files; each must be there and join up.
    std::set<std::string> loops;
    const std::filesystem::path trackList = folder / "tracks.json";
    nlohmann::json tracks;
    // On failure the list stays null, so the track checks further down are skipped, while the
    // files themselves are still checked.
    try {
        tracks = ReadJson(trackList);
    } catch (const RecipeError& e) {
        fail(e.what());
    }

    std::map<std::string, std::vector<double>> loudness; // by folder
    log << fmt::format("{:<34} {:>7} {:>7} {:>7} {:>7} {:>7} {:>9}\n", "file", "seconds", "peak", "rms",
                       "short", "dc", "wrap/step");
    for (const std::filesystem::path& path : paths) {
        const std::string rel = std::filesystem::relative(path, folder).generic_string();
        std::string error;
        std::optional<Audio> audio = ReadWav(path, error);
        if (!audio) {
            fail(fmt::format("{}: {}", rel, error));
            continue;
        }
        const Stats s = Measure(*audio);
        // The first folder of the relative path: "ambience" for ambience/rain.wav. A file lying
        // directly in the checked folder gets its own name as its group.
        const std::string group = rel.substr(0, rel.find('/'));
        log << fmt::format("{:<34} {:7.2f} {:7.1f} {:7.1f} {:7.1f} {:7.1f} {:9.2f}\n", rel, audio->Seconds(),
                           s.PeakDb, s.RmsDb, s.ShortDb, s.DcDb, s.WrapStep / std::max(s.TypicalStep, 1e-9));
        if (s.PeakDb > -1.0)
            fail(fmt::format("{}: peak {:.2f} dBFS is above -1 dBFS", rel, s.PeakDb));
        if (s.Clipped > 0)
            fail(fmt::format("{}: {} samples at full scale", rel, s.Clipped));
        if (s.DcDb > -50.0)
            fail(fmt::format("{}: DC offset at {:.1f} dBFS", rel, s.DcDb));
        if (IsEffect(group)) {
            loudness[group].push_back(s.ShortDb);
            if (audio->Seconds() > 8.0)
                fail(fmt::format("{}: {:.1f} s is long for an effect", rel, audio->Seconds()));
        }
        if (group == "ambience" && (s.RmsDb > -26.0 || s.RmsDb < -44.0 || s.PeakDb > -6.0))
            fail(fmt::format("{}: ambience should sit quietly (rms {:.1f}, peak {:.1f} dBFS)", rel, s.RmsDb,
                             s.PeakDb));
        if (group == "music" && s.RmsDb > -14.0)
            fail(fmt::format("{}: music is loud (rms {:.1f} dBFS)", rel, s.RmsDb));
        // The samples are moved away here, so nothing after this line may use `audio`. The track
        // checks need only its frame count and rate.
        files.emplace(rel, std::move(*audio));
        stats.emplace(rel, s);
    }

    // Effects of one kind are heard next to each other: none may stand out by more than 3 dB.
    for (auto& [group, values] : loudness) {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        // With an even count this is the upper of the two middle values. For -20, -18, -17 and -12
        // the median is -17: the last is 5 dB off and fails, while the first, exactly 3 dB off,
        // passes.
        const double median = sorted[sorted.size() / 2];
        for (const auto& [rel, s] : stats)
            if (rel.rfind(group + "/", 0) == 0 && std::abs(s.ShortDb - median) > 3.0)
                fail(fmt::format("{}: {:.1f} dB from the {} median ({:.1f} dBFS)", rel, s.ShortDb - median,
                                 group, median));
    }

    // Checks one list of tracks.json, adds the files it names to the loops and returns the ids it
    // found. An entry whose file is missing is skipped before its id is recorded, so an ambient id
    // can be reported as absent as well.
    auto checkList = [&](const char* key, bool music) {
        if (!tracks.is_object() || !tracks.contains(key) || !tracks[key].is_array()) {
            fail(std::string("tracks.json: no list \"") + key + "\"");
            return std::set<int>{};
        }
        std::set<int> ids;
        for (const nlohmann::json& t : tracks[key]) {
            // Resources are named from the assets folder, the parent of the sounds folder.
            const std::string resource = t.value("audioResource", "");
            const std::string prefix = folder.filename().string() + "/";
            if (resource.rfind(prefix, 0) != 0) {
                fail(fmt::format("tracks.json: resource \"{}\" does not start with {}", resource, prefix));
                continue;
            }
            // For a folder called sound, the resource sound/music/a.wav becomes music/a.wav, the
            // form in which the measured files are keyed.
            const std::string rel = resource.substr(prefix.size());
            const auto found = files.find(rel);
            if (found == files.end()) {
                fail("tracks.json: " + resource + " was not built");
                continue;
            }
            const int id = t.value("id", -1);
            if (!ids.insert(id).second)
                fail(fmt::format("tracks.json: id {} appears twice in {}", id, key));
            const double in = t.value("loopInTime", 0.0), out = t.value("loopOutTime", 0.0);
            // Rounded to float so that the exact comparison for music below has the same precision
            // on both sides.
            const auto length =
                static_cast<float>(static_cast<double>(found->second.Frames()) / found->second.Rate);
            // The end may pass the clip by 0.1 ms, to allow for rounding in the list. An end of 0,
            // also the default, is exempt from having to follow the start.
            if (in < 0.0 || out > length + 1e-4 || (out > 0.0 && out < in))
                fail(fmt::format("{}: loop points {} .. {} do not fit its {} s", rel, in, out, length));
            // Music loops on the engine's own wrap, which needs the loop end to be the clip's end
            // to the last bit.
            if (music && static_cast<float>(out) != length)
                fail(fmt::format("{}: loop end {} is not the clip's end {}", rel, out, length));
            loops.insert(rel);
        }
        return ids;
    };
    if (tracks.is_object()) {
        checkList("MusicTracks", true);
        const std::set<int> ambient = checkList("AmbientTracks", false);
        for (int id = 0; id < 16; ++id)
            if (!ambient.contains(id))
                fail(fmt::format("tracks.json: no ambient track {}", id));
        std::set<int> books;
        // Entries without a book count as -1, which matches none of the required ones. A missing
        // list reads as empty, so each required book is then reported.
        for (const nlohmann::json& t : tracks.value("AmbientTracks", nlohmann::json::array()))
            books.insert(t.value("book", -1));
        for (int book : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17})
            if (!books.contains(book))
                fail(fmt::format("tracks.json: book {} has no ambient track", book));
    }

    // A join is clean when the step from the last sample to the first is no larger than the steps the
    // sound takes anyway.
    for (const std::string& rel : loops) {
        // This lookup cannot fail: loops holds only names found in files, and files and stats are
        // filled with the same keys.
        const Stats& s = stats.at(rel);
        // The constant allows three 16-bit steps, so that a very quiet sound is not failed for
        // mere rounding. A typical step of 0.001 permits a join of about 0.0041.
        if (s.WrapStep > 4.0 * s.TypicalStep + 3.0 / 32768.0)
            fail(fmt::format("{}: the loop join steps {:.5f} where the sound steps {:.5f}", rel, s.WrapStep,
                             s.TypicalStep));
        // Textures keep their level across the join; music may well start on a downbeat.
        if (rel.rfind("ambience/", 0) == 0 && std::abs(s.EdgeDiffDb) > 6.0)
            fail(fmt::format("{}: the loop's start and end differ by {:.1f} dB", rel, s.EdgeDiffDb));
    }
    log << fmt::format("{} files, {} loops, {} problems\n", files.size(), loops.size(), problems);
    return problems;
}

} // namespace zelk::synth
