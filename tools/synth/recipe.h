// A sound recipe: what one output file is made of. Recipes are JSON files under assets/sound/ (the
// format is described in assets/sound/README.md); this header holds their parsed form. Parsing checks
// every name and number it reads and reports the path of the offending entry, so a typo in a recipe
// stops the build with a readable message instead of producing a different sound.
#pragma once

#include "dsp.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelk::synth {

class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FilterSpec {
    FilterType Type = FilterType::None;
    double Freq = 1000.0;
    double Q = 0.707;
    double GainDb = 0.0; // peak filters only
    double EnvHz = 0.0;  // added to the cutoff at full envelope level
    double Track = 0.0;  // 1 makes the cutoff follow the note's pitch
};

struct Oscillator {
    Wave Shape = Wave::Sine;
    double Ratio = 1.0; // of the note's frequency
    double Cents = 0.0;
    double Gain = 1.0;
    double FmRatio = 0.0; // a sine modulator at this ratio; 0 for none
    double FmIndex = 0.0;
    double FmDecay = 0.0; // seconds for the index to fall by 99 %; 0 keeps it steady
};

struct Instrument {
    std::vector<Oscillator> Oscillators;
    bool Pluck = false; // a plucked string instead of oscillators
    double PluckDecay = 2.0;
    double PluckBrightness = 0.5;
    Adsr Env;
    FilterSpec Filter;
    double VibratoRate = 0.0, VibratoCents = 0.0, VibratoDelay = 0.0;
    double PitchSemis = 0.0, PitchTime = 0.05; // a pitch that starts off by this much and settles
    double GainDb = 0.0;
};

struct Lfo {
    bool OnFreq = false; // else on the gain
    double Rate = 0.1;   // cycles a second; snapped to whole cycles a loop
    double Depth = 0.5;  // octaves for the cutoff, a fraction for the gain
    double Phase = 0.0;  // in cycles
};

// One sounding note, resolved to seconds.
struct NoteEvent {
    double Time = 0.0;
    double Freq = 440.0;
    double Hold = 0.5; // seconds until the note is let go
    double Velocity = 1.0;
    double Pan = 0.0;
};

struct EchoSpec {
    double Delay = 0.0; // seconds; 0 for none
    double Feedback = 0.3;
    double Mix = 0.3;
    double Damp = 3000.0; // lowpass cutoff of the repeats
    bool PingPong = false;
};

enum class LayerKind { Notes, Scatter, Noise };

struct Layer {
    LayerKind Kind = LayerKind::Notes;
    std::string Name; // for messages
    double GainDb = 0.0;
    double Pan = 0.0;
    double Wet = 1.0;  // send to the room
    FilterSpec Filter; // over the whole layer
    EchoSpec Echo;

    // Notes and scatter.
    Instrument Voice;
    std::vector<NoteEvent> Events; // notes: parsed; scatter: drawn when rendering

    // Scatter: random events.
    double Rate = 1.0;             // events a second (mean)
    double Period = 0.0;           // when set, events come at this fixed spacing instead
    double Jitter = 0.0;           // seconds of random shift of each periodic event
    std::vector<double> Pitches;   // choose one of these ...
    double FreqLo = 0, FreqHi = 0; // ... or a frequency in this range (log-uniform)
    double HoldLo = 0.05, HoldHi = 0.05;
    double VelLo = 1.0, VelHi = 1.0;
    double PanLo = 0.0, PanHi = 0.0;
    int BurstLo = 1, BurstHi = 1; // events in a cluster
    double BurstGapLo = 0.1, BurstGapHi = 0.1;
    double Start = 0.0, End = -1.0; // active span; End < 0 means to the end

    // Noise.
    NoiseColor Color = NoiseColor::Pink;
    bool Stereo = false; // independent noise a channel
    std::vector<Lfo> Lfos;
    double FadeIn = 0.0, FadeOut = 0.0;
};

struct Level {
    enum class Mode { Short, Rms, Peak, Gain } Kind = Mode::Short; // Gain: a fixed gain, no measuring
    double Db = -16.0;
    double CeilingDb = -1.5;
};

struct Recipe {
    std::string Name;
    int Rate = 44100;
    int Channels = 1;
    std::uint64_t Seed = 1;
    double Length = 0.0; // seconds; 0 for the end of the last note plus its tail
    double Tempo = 60.0;
    double ReverbMix = 0.0, ReverbRoom = 0.5, ReverbDamp = 0.5, ReverbPredelay = 0.0;
    // Looping: crossfade folds the last `Crossfade` seconds over the start; wrap adds everything that
    // rings past the end into the start, as if the piece had been playing forever.
    double Crossfade = 0.0;
    bool Wrap = false;
    double EdgeFade = 0.0;
    double Tail = 2.0; // seconds rendered past the end to catch what still rings
    Level Target;
    std::vector<Layer> Layers;

    bool Loops() const { return Crossfade > 0.0 || Wrap; }
};

// Note names: "C4" is middle C (261.63 Hz), "A4" 440 Hz, sharps "F#3", flats "Bb2"; a plain number
// is taken as Hz. Throws RecipeError.
double ParseFrequency(const std::string& token);

// A line of notes: tokens "pitch:beats", chords "C4+E4+G4:2", rests "r:1", an optional velocity
// "@0.7" and a ringing length "~3" (beats) that may differ from the step; "|" marks bars and is
// ignored. Returns events with times and lengths in beats.
std::vector<NoteEvent> ParseNoteLine(const std::string& line);

// Reads a recipe; `instruments` are named voices shared between recipes, looked up by "instrument".
Recipe ParseRecipe(const nlohmann::json& json, const std::map<std::string, nlohmann::json>& instruments,
                   const std::string& name);

} // namespace zelk::synth
