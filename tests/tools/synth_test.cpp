// The synthesiser: note lines, recipe validation, determinism, loop joins, levels, the WAV format and
// the check of a built folder.
#include "recipe.h"
#include "render.h"
#include "synth.h"
#include "wav.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace zelk::synth {
namespace {

using nlohmann::json;

// The instruments a recipe may refer to by name. Any other name, such as "pong" below, has to be
// refused.
const std::map<std::string, json> Instruments = {
    {"ping",
     json::parse(R"({"osc": [{"wave": "sine"}], "env": {"a": 0.001, "d": 0.3, "s": 0.5, "r": 0.1}})")},
    {"string", json::parse(R"({"pluck": {"decay": 3}, "env": {"a": 0.001, "d": 0.1, "s": 1, "r": 0.5}})")},
};

// Text that is not valid JSON fails in json::parse with that library's own exception, not with
// RecipeError, so a slip in a test's recipe cannot pass for a refusal.
Recipe Parse(const std::string& text) {
    return ParseRecipe(json::parse(text), Instruments, "test");
}

TEST(SynthNotes, ParsesPitchesChordsRestsAndMarks) {
    // Pitches are equally tempered from A4 = 440 Hz: C4 lies nine semitones lower, 440 * 2^(-9/12)
    // = 261.6256. In "C#-1" the minus belongs to the octave, and a bare number is a frequency in
    // hertz.
    EXPECT_NEAR(ParseFrequency("A4"), 440.0, 1e-9);
    EXPECT_NEAR(ParseFrequency("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(ParseFrequency("Bb2"), ParseFrequency("A#2"), 1e-9);
    EXPECT_NEAR(ParseFrequency("C#-1"), 8.6620, 1e-3);
    EXPECT_NEAR(ParseFrequency("1234.5"), 1234.5, 1e-9);

    // The rest moves the time to 1, where both chord notes start. The number after the colon says
    // when the next note comes, so G4 starts at 1 + 2 = 3, although ~3 lets the chord sound until
    // 4. Without ~ the hold equals the length, 0.5 for G4. The bar takes no time.
    const std::vector<NoteEvent> line = ParseNoteLine("r:1 | A4+C#5:2@0.5~3 G4:0.5");
    ASSERT_EQ(line.size(), 4u); // two chord notes, one note, the end marker
    EXPECT_DOUBLE_EQ(line[0].Time, 1.0);
    EXPECT_DOUBLE_EQ(line[1].Time, 1.0);
    EXPECT_DOUBLE_EQ(line[0].Hold, 3.0);
    EXPECT_DOUBLE_EQ(line[0].Velocity, 0.5);
    EXPECT_NEAR(line[1].Freq, 554.365, 1e-2);
    EXPECT_DOUBLE_EQ(line[2].Time, 3.0);
    EXPECT_DOUBLE_EQ(line[2].Hold, 0.5);
    // The end marker has frequency 0 and stands at 3 + 0.5, so the length of the line is known
    // even if it closes with a rest.
    EXPECT_DOUBLE_EQ(line[3].Time, 3.5);
    EXPECT_EQ(line[3].Freq, 0.0);

    // Each of these breaks one rule: no length, an unknown letter, no octave, a length that is no
    // number or is zero, nothing after @, a bad hold, and stray text behind the octave.
    for (const char* bad : {"C4", "H4:1", "C:1", "C4:x", "C4:0", "C4:1@", "C4:1~q", "C4x:1"})
        EXPECT_THROW(ParseNoteLine(bad), RecipeError) << bad;
}

TEST(SynthRecipe, RefusesWhatItDoesNotKnow) {
    // The second text of each pair must occur in the error message, so that whoever wrote the
    // recipe is led to the wrong entry. A crossfade of 1.5 is refused here for a length of 2,
    // while Texture uses the same value with a length of 6. Feedback above 1 would make each echo
    // louder than the one before.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"layers": [{"instrument": "ping", "notes": "A4:1", "gian_db": 3}]})", "gian_db"},
        {R"({"layers": [{"instrument": "pong", "notes": "A4:1"}]})", "pong"},
        {R"({"layers": [{"type": "scatter", "instrument": "ping"}]})", "pitches"},
        {R"({"rate": 4000, "layers": [{"instrument": "ping", "notes": "A4:1"}]})", "rate"},
        {R"({"length": 2, "loop": {"crossfade": 1.5}, "layers": [{"instrument": "ping", "notes": "A4:1"}]})",
         "crossfade"},
        {R"({"layers": [{"instrument": "ping", "notes": "A4:1", "echo": {"feedback": 1.2}}]})", "feedback"},
        {R"({"layers": []})", "layers"},
    };
    // A recipe that is accepted and a message without the expected word are both recorded as
    // failures that do not stop the loop, so one run shows all the bad rows.
    for (const auto& [text, mention] : cases) {
        try {
            Parse(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
        }
    }
}

// Used by several tests below. Noise and scattered notes both draw on chance, which makes the seed
// matter, and the low rate keeps rendering short.
constexpr const char* Texture = R"({
    "rate": 16000, "channels": 2, "length": 6, "seed": 5,
    "loop": {"crossfade": 1.5}, "level": {"mode": "rms", "db": -30},
    "reverb": {"mix": 0.3, "room": 0.6},
    "layers": [
        {"type": "noise", "color": "pink", "stereo": true, "filter": {"type": "bandpass", "freq": 600, "q": 2},
         "lfo": [{"target": "freq", "rate": 0.3, "depth": 1}, {"target": "gain", "rate": 0.45, "depth": 0.8}]},
        {"type": "scatter", "instrument": "ping", "rate": 3, "freq": [500, 2000], "spread": [-1, 1]}
    ]})";

TEST(SynthRender, IsDeterministicAndFollowsTheSeed) {
    const Audio a = Render(Parse(Texture));
    const Audio b = Render(Parse(Texture));
    // Samples are compared for exact equality, with no tolerance: the same recipe must give the
    // same sound bit for bit.
    EXPECT_EQ(a.Left, b.Left);
    EXPECT_EQ(a.Right, b.Right);
    std::string other = Texture;
    // The 9 is the length of the text "seed": 5 with its quotes and blank. The search is literal,
    // so the spacing in Texture has to stay as it is; if nothing were found, replace would throw.
    other.replace(other.find("\"seed\": 5"), 9, "\"seed\": 6");
    EXPECT_NE(Render(Parse(other)).Left, a.Left);
}

TEST(SynthRender, CrossfadedAndWrappedLoopsJoinWithoutAStep) {
    const Audio texture = Render(Parse(Texture));
    // The crossfade does not add to the result or shorten it: 6 s at 16000 frames a second.
    EXPECT_EQ(texture.Frames(), 6u * 16000u);
    const Stats t = Measure(texture);
    // The step over the join is held against the sound's own typical step, so the limit suits loud
    // and quiet material alike.
    EXPECT_LE(t.WrapStep, 4.0 * t.TypicalStep);
    EXPECT_NEAR(t.RmsDb, -30.0, 0.05);
    // Steady noise keeps its level across the join (the modulation is snapped to whole cycles).
    const Audio bed = Render(Parse(R"({"rate": 16000, "length": 4, "loop": {"crossfade": 1},
        "level": {"mode": "rms", "db": -30}, "layers": [{"type": "noise", "color": "white",
        "lfo": [{"target": "gain", "rate": 0.3, "depth": 0.5}]}]})"));
    // At 0.3 Hz the gain would go through 1.2 cycles in 4 s and end at another level than it
    // began. Snapped to whole cycles, both edges agree within 1 dB.
    EXPECT_LT(std::abs(Measure(bed).EdgeDiffDb), 1.0);
    // A low hum whose cycles do not fit the loop: only the crossfade hides the broken cycle.
    const Audio hum = Render(Parse(R"({"rate": 16000, "length": 4, "loop": {"crossfade": 1},
        "level": {"mode": "rms", "db": -20}, "layers": [{"instrument": "ping", "notes": "55.3:6"}]})"));
    // 55.3 Hz makes 221.2 cycles in 4 s, so the loop ends a fifth of a cycle off. The note lasts 6
    // s and so covers the loop together with its crossfade of 1 s.
    const Stats h = Measure(hum);
    EXPECT_LE(h.WrapStep, 2.0 * h.TypicalStep) << h.WrapStep << " " << h.TypicalStep;

    // A plucked note struck just before the end of a wrapped loop rings on over its start.
    const Audio wrapped = Render(Parse(R"({"rate": 16000, "length": 2, "loop": {"wrap": true},
        "layers": [{"instrument": "string", "notes": "r:1.9 A3:0.1~1"}]})"));
    // The note starts at 1.9 s and is held for 1 s in a loop of 2 s, so most of it falls behind
    // the end and is added to the start.
    const Stats w = Measure(wrapped);
    EXPECT_LE(w.WrapStep, 4.0 * w.TypicalStep);
    double early = 0.0;
    // 1600 frames are the first 0.1 s. No note starts there, so anything louder than 0.05 must be
    // the tail that was wrapped round.
    for (std::size_t i = 0; i < 1600; ++i)
        early = std::max(early, static_cast<double>(std::abs(wrapped.Left[i])));
    EXPECT_GT(early, 0.05);
}

TEST(SynthRender, MeetsItsLevelUnderTheCeilingAndEndsInSilence) {
    const Audio quiet = Render(Parse(R"({"level": {"db": -20},
        "layers": [{"instrument": "ping", "notes": "A4:0.1 E5:0.2"}]})"));
    // This recipe names no level mode, and the result is measured as short loudness, unlike the
    // recipes above that ask for "rms".
    EXPECT_NEAR(ShortLoudnessDb(quiet), -20.0, 0.05);
    // The last sample is exactly zero, so playback stops without a click.
    EXPECT_EQ(quiet.Left.back(), 0.0f);
    EXPECT_LT(quiet.Seconds(), 2.0); // the silent tail is trimmed

    const Audio hot = Render(Parse(R"({"level": {"db": 0, "ceiling": -2},
        "layers": [{"instrument": "ping", "notes": "A4:0.5"}]})"));
    // The level asked for would push the peak above -2, and then the ceiling wins. The small
    // margin allows for float rounding.
    EXPECT_LE(Measure(hot).PeakDb, -2.0 + 1e-4);
}

TEST(SynthWav, WritesWhatItReadsBack) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zelk_synth_wav_test";
    // The folder has a fixed name, so leftovers of an earlier run are cleared first and cannot
    // stand in for the file written here.
    std::filesystem::remove_all(dir);
    const Audio audio = Render(Parse(Texture));
    std::string error;
    ASSERT_TRUE(WriteWav(dir / "a" / "t.wav", audio, 1, error)) << error;
    const std::optional<Audio> back = ReadWav(dir / "a" / "t.wav", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Rate, 16000);
    EXPECT_EQ(back->Channels, 2);
    ASSERT_EQ(back->Frames(), audio.Frames());
    double worst = 0.0;
    for (std::size_t i = 0; i < audio.Frames(); ++i)
        worst = std::max({worst, static_cast<double>(std::abs(back->Left[i] - audio.Left[i])),
                          static_cast<double>(std::abs(back->Right[i] - audio.Right[i]))});
    EXPECT_LE(worst, 2.0 / 32768.0); // rounding plus one step of dither
    // The name with .part must not be left behind once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(dir / "a" / "t.wav.part"));
    std::filesystem::remove_all(dir);
}

TEST(SynthCheck, FindsHotFilesBadJoinsAndAMissingTrackList) {
    // The folder has to be called Sounds, because the track list below names its files with that
    // folder in front. Clearing up therefore removes the parent.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "zelk_synth_check_test" / "Sounds";
    std::filesystem::remove_all(dir.parent_path());
    std::string error;
    Audio loud =
        Render(Parse(R"({"level": {"db": -10}, "layers": [{"instrument": "ping", "notes": "A4:0.2"}]})"));
    ASSERT_TRUE(WriteWav(dir / "fx" / "fine.wav", loud, 1, error));
    std::ostringstream log;
    EXPECT_EQ(CheckFolder(dir, log), 1) << log.str(); // only the track list is missing

    // Three times the amplitude is about 9.5 dB more. WAV samples cannot go past full scale, so
    // the peaks end up at the limit, where the check counts them.
    for (float& v : loud.Left)
        v *= 3.0f; // past full scale
    ASSERT_TRUE(WriteWav(dir / "fx" / "hot.wav", loud, 1, error));
    Audio cut = Render(Parse(Texture));
    // The second half becomes a constant 0.2, while the texture has an RMS level of -30 dB, about
    // 0.03. Going from the end back to the start is therefore a clear jump.
    for (std::size_t i = cut.Frames() / 2; i < cut.Frames(); ++i)
        cut.Left[i] = cut.Right[i] = 0.2f; // ends on a step away from where it starts
    ASSERT_TRUE(WriteWav(dir / "music" / "cut.wav", cut, 1, error));
    // The stream is a temporary that closes at the end of this statement, so the list is complete
    // on disk before CheckFolder reads it. The loop times span the whole 6 s, which puts the join
    // at the cut.
    std::ofstream(dir / "tracks.json")
        << R"({"MusicTracks": [{"id": 0, "audioResource": "Sounds/music/cut.wav",
        "loopInTime": 0, "loopOutTime": 6}], "AmbientTracks": []})";
    // Emptied, so that the texts searched for below come from the second check.
    log.str("");
    const int problems = CheckFolder(dir, log);
    const std::string text = log.str();
    EXPECT_NE(text.find("fx/hot.wav: peak"), std::string::npos) << text;
    EXPECT_NE(text.find("samples at full scale"), std::string::npos) << text;
    EXPECT_NE(text.find("music/cut.wav: the loop join"), std::string::npos) << text;
    EXPECT_NE(text.find("no ambient track 0"), std::string::npos) << text;
    // A lower bound, since further tracks missing from the list may be counted as well.
    EXPECT_GE(problems, 4);
    std::filesystem::remove_all(dir.parent_path());
}

} // namespace
} // namespace zelk::synth
