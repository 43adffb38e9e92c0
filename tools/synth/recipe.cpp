/*
 * Turns recipe JSON into checked Recipe values, with note lines expanded into timed events.
 * ParseRecipe reads the global settings first, because the tempo gives the beat length that
 * ReadLayer needs; each layer then resolves its instrument, filter and echo, and a notes layer
 * passes its text through ParseNoteLine and ParseFrequency. Every JSON object is read through a
 * Fields, which records the keys asked for and must be closed with Done once reading is over. A
 * path such as name.layers[0].filter grows with the nesting, so that an error names the field at
 * fault.
 */
#include "recipe.h"

#include <cctype>
#include <set>
#include <sstream>

namespace zelk::synth {
namespace {

using nlohmann::json;

// FNV-1a: a stable hash, so that humanised timing does not change with the standard library.
std::uint64_t HashText(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    // Bytes are taken as unsigned, because a plain char may be signed and would then mix
    // differently for non-ASCII names on another platform. The multiplication wraps modulo 2^64,
    // which is well defined for unsigned integers.
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// Reads the fields of one JSON object and refuses keys nobody asked for, so that a misspelt field
// is an error rather than a silently ignored wish.
class Fields {
public:
    // Only a reference to the object is kept, so the JSON must outlive the reader. The message
    // uses _path because path has already been moved from.
    Fields(const json& object, std::string path) : _object(object), _path(std::move(path)) {
        if (!object.is_object())
            throw RecipeError(_path + ": expected an object");
    }
    ~Fields() = default;
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    // Asking whether a key exists does not count as reading it. A key that is tested here but
    // never fetched is still refused by Done.
    bool Has(const std::string& key) const { return _object.contains(key); }
    // All reads go through here, since this is where a key is marked as known.
    const json& Raw(const std::string& key) {
        _used.insert(key);
        return _object.at(key);
    }
    std::string Path(const std::string& key) const { return _path + "." + key; }

    // The fallback applies only to a missing key. A key with a value of the wrong type, null
    // included, is an error.
    double Number(const std::string& key, double fallback) {
        if (!Has(key))
            return fallback;
        const json& v = Raw(key);
        if (!v.is_number())
            throw RecipeError(Path(key) + ": expected a number");
        return v.get<double>();
    }
    // Zero passes despite the name, so a caller that divides by the result needs a check of its
    // own, as the tempo has.
    double Positive(const std::string& key, double fallback) {
        const double v = Number(key, fallback);
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused as well.
        if (!(v >= 0.0))
            throw RecipeError(Path(key) + ": must not be negative");
        return v;
    }
    bool Flag(const std::string& key, bool fallback) {
        if (!Has(key))
            return fallback;
        const json& v = Raw(key);
        if (!v.is_boolean())
            throw RecipeError(Path(key) + ": expected true or false");
        return v.get<bool>();
    }
    std::string Text(const std::string& key, const std::string& fallback) {
        if (!Has(key))
            return fallback;
        const json& v = Raw(key);
        if (!v.is_string())
            throw RecipeError(Path(key) + ": expected a string");
        return v.get<std::string>();
    }
    // A number or a [low, high] pair.
    void Span(const std::string& key, double& lo, double& hi) {
        if (!Has(key))
            return;
        const json& v = Raw(key);
        if (v.is_number()) {
            lo = hi = v.get<double>();
        } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            lo = v[0].get<double>();
            hi = v[1].get<double>();
            if (hi < lo)
                throw RecipeError(Path(key) + ": the high end is below the low end");
        } else {
            throw RecipeError(Path(key) + ": expected a number or [low, high]");
        }
    }
    // Must be called after the last read, since any key not fetched by then counts as unknown.
    // Nothing calls it automatically; a reader that leaves it out accepts misspelt fields
    // silently. The key "comment" is let through in every object, as JSON has no comments of its
    // own.
    void Done() const {
        for (const auto& item : _object.items())
            if (!_used.contains(item.key()) && item.key() != "comment")
                throw RecipeError(Path(item.key()) + ": unknown field");
    }

private:
    const json& _object;
    std::string _path;
    std::set<std::string> _used;
};

// Maps a word to its enum value by exact, case-sensitive comparison. A failure lists the accepted
// words in table order, so a new table entry shows up in the message without further work.
template <typename E>
E Choose(const std::string& value, const std::vector<std::pair<const char*, E>>& names,
         const std::string& path) {
    for (const auto& [name, e] : names)
        if (value == name)
            return e;
    std::string all;
    for (const auto& entry : names)
        all += std::string(all.empty() ? "" : ", ") + entry.first;
    throw RecipeError(path + ": \"" + value + "\" is none of " + all);
}

FilterSpec ReadFilter(const json& j, const std::string& path) {
    Fields f(j, path);
    FilterSpec spec;
    spec.Type = Choose<FilterType>(f.Text("type", "lowpass"),
                                   {{"lowpass", FilterType::Lowpass},
                                    {"highpass", FilterType::Highpass},
                                    {"bandpass", FilterType::Bandpass},
                                    {"peak", FilterType::Peak}},
                                   f.Path("type"));
    // The spec's own initial values serve as fallbacks here, so the defaults for these two live
    // with the type and not in this reader.
    spec.Freq = f.Positive("freq", spec.Freq);
    spec.Q = f.Positive("q", spec.Q);
    // Gain, envelope amount and tracking are read with Number because they may be negative.
    spec.GainDb = f.Number("gain_db", 0.0);
    spec.EnvHz = f.Number("env", 0.0);
    spec.Track = f.Number("track", 0.0);
    f.Done();
    return spec;
}

Adsr ReadEnvelope(const json& j, const std::string& path) {
    Fields f(j, path);
    Adsr env;
    env.Attack = f.Positive("a", env.Attack);
    env.Decay = f.Positive("d", env.Decay);
    env.Sustain = f.Positive("s", env.Sustain);
    env.Release = f.Positive("r", env.Release);
    f.Done();
    return env;
}

// Builds one instrument from an inline object or a shared definition. Sound sources are read
// first, because having at least one is the only hard requirement; the other blocks are optional
// and leave the Instrument defaults in place when absent.
Instrument ReadInstrument(const json& j, const std::string& path) {
    Fields f(j, path);
    Instrument ins;
    if (f.Has("osc")) {
        const json& list = f.Raw("osc");
        // An empty list is refused outright, even if the instrument also has a pluck; leaving
        // "osc" out is the way to have none.
        if (!list.is_array() || list.empty())
            throw RecipeError(f.Path("osc") + ": expected a list of oscillators");
        for (std::size_t i = 0; i < list.size(); ++i) {
            Fields o(list[i], f.Path("osc") + "[" + std::to_string(i) + "]");
            Oscillator osc;
            osc.Shape = Choose<Wave>(o.Text("wave", "sine"),
                                     {{"sine", Wave::Sine},
                                      {"triangle", Wave::Triangle},
                                      {"saw", Wave::Saw},
                                      {"square", Wave::Square},
                                      {"noise", Wave::Noise}},
                                     o.Path("wave"));
            osc.Ratio = o.Positive("ratio", 1.0);
            osc.Cents = o.Number("cents", 0.0);
            osc.Gain = o.Number("gain", 1.0);
            // An fm block that is present but empty gives ratio 1, index 1 and decay 0. Without
            // the block, the Oscillator defaults stay.
            if (o.Has("fm")) {
                Fields fm(o.Raw("fm"), o.Path("fm"));
                osc.FmRatio = fm.Positive("ratio", 1.0);
                osc.FmIndex = fm.Positive("index", 1.0);
                osc.FmDecay = fm.Positive("decay", 0.0);
                fm.Done();
            }
            o.Done();
            ins.Oscillators.push_back(osc);
        }
    }
    if (f.Has("pluck")) {
        Fields p(f.Raw("pluck"), f.Path("pluck"));
        ins.Pluck = true;
        ins.PluckDecay = p.Positive("decay", ins.PluckDecay);
        ins.PluckBrightness = p.Positive("bright", ins.PluckBrightness);
        p.Done();
    }
    // Both sources may be given together; only having neither is an error.
    if (ins.Oscillators.empty() && !ins.Pluck)
        throw RecipeError(path + ": an instrument needs \"osc\" or \"pluck\"");
    if (f.Has("env"))
        ins.Env = ReadEnvelope(f.Raw("env"), f.Path("env"));
    if (f.Has("filter"))
        ins.Filter = ReadFilter(f.Raw("filter"), f.Path("filter"));
    if (f.Has("vibrato")) {
        // These fallbacks apply only inside a vibrato block, so an empty block asks for rate 5 and
        // 10 cents, while a missing one leaves the instrument's defaults alone.
        Fields v(f.Raw("vibrato"), f.Path("vibrato"));
        ins.VibratoRate = v.Positive("rate", 5.0);
        ins.VibratoCents = v.Positive("cents", 10.0);
        ins.VibratoDelay = v.Positive("delay", 0.0);
        v.Done();
    }
    if (f.Has("pitch")) {
        Fields p(f.Raw("pitch"), f.Path("pitch"));
        ins.PitchSemis = p.Number("semis", 0.0);
        ins.PitchTime = p.Positive("time", 0.05);
        p.Done();
    }
    ins.GainDb = f.Number("gain_db", 0.0);
    f.Done();
    return ins;
}

// Accepts either the name of a shared instrument or a full definition written in the layer. Takes
// the layer's Fields by reference, so that reading "instrument" is marked there and the layer's
// Done accepts it.
Instrument ResolveInstrument(Fields& f, const std::map<std::string, json>& instruments) {
    if (!f.Has("instrument"))
        throw RecipeError(f.Path("instrument") + ": missing");
    const json& v = f.Raw("instrument");
    if (v.is_string()) {
        const auto found = instruments.find(v.get<std::string>());
        if (found == instruments.end())
            throw RecipeError(f.Path("instrument") + ": no instrument named \"" + v.get<std::string>() +
                              "\"");
        // A shared definition is parsed again for each layer that names it, so every layer owns
        // its copy. The path switches to instruments.NAME, so that an error points at the shared
        // definition and not at the layer using it.
        return ReadInstrument(found->second, "instruments." + found->first);
    }
    return ReadInstrument(v, f.Path("instrument"));
}

EchoSpec ReadEcho(const json& j, const std::string& path) {
    Fields f(j, path);
    EchoSpec echo;
    echo.Delay = f.Positive("delay", 0.25);
    echo.Feedback = f.Positive("feedback", echo.Feedback);
    // Feedback multiplies each repeat, so at 1 or above an echo would never die away. The limit
    // sits a little lower, and together with Positive the accepted range is 0 up to but not
    // including 0.95.
    if (echo.Feedback >= 0.95)
        throw RecipeError(f.Path("feedback") + ": must stay below 0.95");
    echo.Mix = f.Positive("mix", echo.Mix);
    echo.Damp = f.Positive("damp", echo.Damp);
    echo.PingPong = f.Flag("pingpong", false);
    f.Done();
    return echo;
}

// Reads the fields common to all layers, then those of the chosen kind. The beat is the length of
// one beat in seconds. Since each case fetches only its own keys, the final Done also refuses
// fields of another kind, such as "color" on a notes layer.
Layer ReadLayer(const json& j, const std::string& path, const std::map<std::string, json>& instruments,
                double beat) {
    Fields f(j, path);
    Layer layer;
    layer.Name = path;
    layer.Kind = Choose<LayerKind>(
        f.Text("type", "notes"),
        {{"notes", LayerKind::Notes}, {"scatter", LayerKind::Scatter}, {"noise", LayerKind::Noise}},
        f.Path("type"));
    layer.GainDb = f.Number("gain_db", 0.0);
    layer.Pan = f.Number("pan", 0.0);
    layer.Wet = f.Positive("wet", 1.0);
    if (f.Has("filter"))
        layer.Filter = ReadFilter(f.Raw("filter"), f.Path("filter"));
    if (f.Has("echo"))
        layer.Echo = ReadEcho(f.Raw("echo"), f.Path("echo"));
    // Read before the switch for all kinds, but with different units: a notes layer counts it in
    // beats and scales it, while scatter and noise layers store it as given.
    const double start = f.Number("start", 0.0);

    switch (layer.Kind) {
    case LayerKind::Notes: {
        layer.Voice = ResolveInstrument(f, instruments);
        const double transpose = f.Number("transpose", 0.0);
        const double repeat = f.Positive("repeat", 1.0);
        const double humanize = f.Positive("humanize", 0.0);
        std::string line;
        const json& notes = f.Raw("notes");
        if (notes.is_string()) {
            line = notes.get<std::string>();
        } else if (notes.is_array()) {
            // The parts are joined with a space, so the last note of one string cannot run into
            // the first note of the next. A line may thus be split between any two tokens.
            for (const json& part : notes) {
                if (!part.is_string())
                    throw RecipeError(f.Path("notes") + ": expected strings");
                line += part.get<std::string>() + " ";
            }
        } else {
            throw RecipeError(f.Path("notes") + ": expected a string or a list of strings");
        }
        std::vector<NoteEvent> once;
        try {
            // ParseNoteLine knows only the text, so its errors are rethrown with the field's path
            // in front.
            once = ParseNoteLine(line);
        } catch (const RecipeError& e) {
            throw RecipeError(f.Path("notes") + ": " + e.what());
        }
        double span = 0.0;
        for (const NoteEvent& e : once)
            span = std::max(span, e.Time);
        // The length of one pass is where the last step ends, which ParseNoteLine reports as the
        // time of a final zero-length marker.
        if (!once.empty() && once.back().Freq == 0.0) {
            // Only the marker can have frequency 0, as ParseFrequency refuses it. Its time
            // includes a closing rest: "C4:1 r:1" has its only note at 0 but a span of 2, so the
            // second pass starts on beat 2. It is popped so that it never becomes an audible
            // event.
            span = once.back().Time;
            once.pop_back();
        }
        // Seeded from the layer's path alone, so the same recipe gets the same jitter on each run.
        // Renaming the recipe or moving the layer to another index changes the timing; the
        // recipe's "seed" does not.
        Random jitter(HashText(path));
        // Twelve semitones double the frequency, so a transpose of 12 gives a factor of 2 and -12
        // gives 0.5.
        const double shift = std::pow(2.0, transpose / 12.0);
        // The count is truncated: 2.9 gives two passes, and anything below 1 gives no events.
        for (int r = 0; r < static_cast<int>(repeat); ++r) {
            // Each event is taken by value, so that the edits below do not pile up in the list
            // from pass to pass.
            for (NoteEvent e : once) {
                // Beats become seconds here. At 120 beats a minute a beat is 0.5 s, so with start
                // 1, a note at 2 and a span of 4, the second pass puts it at (1 + 2 + 4) * 0.5 =
                // 3.5 s. The jitter is added after the scaling, so humanize is in seconds and does
                // not shrink at a faster tempo.
                e.Time = (start + e.Time + r * span) * beat + humanize * jitter.Bipolar();
                // Jitter or a negative start can push a note before the beginning, so it is held
                // at 0.
                e.Time = std::max(e.Time, 0.0);
                e.Hold *= beat;
                e.Freq *= shift;
                // This is the second draw per event, after the one for time. Adding, dropping or
                // reordering draws changes every later event in the layer.
                e.Velocity *= 1.0 - humanize * 4.0 * jitter.Uniform();
                e.Pan = layer.Pan;
                layer.Events.push_back(e);
            }
        }
        break;
    }
    case LayerKind::Scatter: {
        layer.Voice = ResolveInstrument(f, instruments);
        layer.Rate = f.Positive("rate", 1.0);
        layer.Period = f.Positive("period", 0.0);
        layer.Jitter = f.Positive("jitter", 0.0);
        if (f.Has("pitches")) {
            const json& list = f.Raw("pitches");
            if (!list.is_array() || list.empty())
                throw RecipeError(f.Path("pitches") + ": expected a list of pitches");
            for (const json& p : list) {
                // Numbers are taken as frequencies directly, while strings may be note names or
                // frequencies in text form.
                if (p.is_number())
                    layer.Pitches.push_back(p.get<double>());
                else if (p.is_string())
                    layer.Pitches.push_back(ParseFrequency(p.get<std::string>()));
                else
                    throw RecipeError(f.Path("pitches") + ": expected names or numbers");
            }
        }
        f.Span("freq", layer.FreqLo, layer.FreqHi);
        // Checked only after both fields are read, since either one is enough to tell the scatter
        // what to play.
        if (layer.Pitches.empty() && layer.FreqLo <= 0.0)
            throw RecipeError(path + ": a scatter needs \"pitches\" or \"freq\"");
        f.Span("hold", layer.HoldLo, layer.HoldHi);
        f.Span("vel", layer.VelLo, layer.VelHi);
        // Must come before the read of "spread": without that field, the range collapses onto the
        // layer's own pan.
        layer.PanLo = layer.PanHi = layer.Pan;
        f.Span("spread", layer.PanLo, layer.PanHi);
        double burstLo = 1, burstHi = 1;
        f.Span("burst", burstLo, burstHi);
        // Fractions are cut off and a burst has at least one event, so [0.5, 2.9] becomes 1 to 2.
        // The upper end is held to the lower one, so the range never turns inside out.
        layer.BurstLo = std::max(1, static_cast<int>(burstLo));
        layer.BurstHi = std::max(layer.BurstLo, static_cast<int>(burstHi));
        f.Span("burst_gap", layer.BurstGapLo, layer.BurstGapHi);
        layer.Start = start;
        // A negative end stands for a field the recipe did not give.
        layer.End = f.Number("end", -1.0);
        break;
    }
    case LayerKind::Noise: {
        layer.Color = Choose<NoiseColor>(
            f.Text("color", "pink"),
            {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}, {"brown", NoiseColor::Brown}},
            f.Path("color"));
        layer.Stereo = f.Flag("stereo", false);
        layer.Start = start;
        layer.End = f.Number("end", -1.0);
        layer.FadeIn = f.Positive("fade_in", 0.0);
        layer.FadeOut = f.Positive("fade_out", 0.0);
        if (f.Has("lfo")) {
            const json& list = f.Raw("lfo");
            if (!list.is_array())
                throw RecipeError(f.Path("lfo") + ": expected a list");
            for (std::size_t i = 0; i < list.size(); ++i) {
                Fields l(list[i], f.Path("lfo") + "[" + std::to_string(i) + "]");
                Lfo lfo;
                // The two words map straight to the flag, so a target other than gain or freq is
                // refused like any other unknown word.
                lfo.OnFreq = Choose<bool>(l.Text("target", "gain"), {{"gain", false}, {"freq", true}},
                                          l.Path("target"));
                lfo.Rate = l.Positive("rate", lfo.Rate);
                lfo.Depth = l.Positive("depth", lfo.Depth);
                lfo.Phase = l.Number("phase", 0.0);
                l.Done();
                layer.Lfos.push_back(lfo);
            }
        }
        break;
    }
    }
    f.Done();
    return layer;
}

} // namespace

// Takes a plain frequency such as "440" or a note name with an octave such as "Bb3". The first
// character decides: a digit means hertz, a letter from A to G in either case means a note. The
// result is always above zero, which lets ParseNoteLine use 0 as its end marker.
double ParseFrequency(const std::string& token) {
    if (token.empty())
        throw RecipeError("empty pitch");
    if (std::isdigit(static_cast<unsigned char>(token[0]))) {
        std::size_t used = 0;
        const double hz = std::stod(token, &used);
        // stod stops at the first character it cannot use, so the count of characters read is
        // compared with the whole token; "440Hz" is refused.
        if (used != token.size() || hz <= 0.0)
            throw RecipeError("bad frequency \"" + token + "\"");
        return hz;
    }
    // Semitones are counted from C because octave numbers change at C and not at A.
    static constexpr int Semitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
    if (letter < 'A' || letter > 'G')
        throw RecipeError("bad pitch \"" + token + "\"");
    int semitone = Semitone[letter - 'A'];
    std::size_t i = 1;
    // Accidentals add up, so "C##4" is two semitones above C4. The first letter has already been
    // taken, so in "bb3" the first b is the note and the second the flat.
    for (; i < token.size() && (token[i] == '#' || token[i] == 'b'); ++i)
        semitone += token[i] == '#' ? 1 : -1;
    if (i >= token.size())
        throw RecipeError("pitch \"" + token + "\" lacks an octave");
    std::size_t used = 0;
    int octave = 0;
    try {
        octave = std::stoi(token.substr(i), &used);
    } catch (const std::exception&) {
        throw RecipeError("bad octave in \"" + token + "\"");
    }
    if (i + used != token.size())
        throw RecipeError("bad pitch \"" + token + "\"");
    // MIDI numbering, where C4 is 60 and A4 is 69, tuned to 440 Hz. "Bb3" gives (3 + 1) * 12 + 10
    // = 58, eleven semitones below A4, or about 233.08 Hz. An accidental may cross the octave:
    // "Cb4" gives 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<NoteEvent> ParseNoteLine(const std::string& line) {
    std::vector<NoteEvent> events;
    std::istringstream in(line);
    std::string token;
    double time = 0.0;
    while (in >> token) {
        // Bar lines are only for the reader; they must stand alone between spaces, and the beats
        // between them are not counted.
        if (token == "|")
            continue;
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos)
            throw RecipeError("note \"" + token + "\" lacks \":length\"");
        const std::string pitches = token.substr(0, colon);
        std::string rest = token.substr(colon + 1);
        double velocity = 1.0;
        double ring = -1.0;
        auto cut = [&rest, &token](char mark, double& into) {
            const std::size_t at = rest.find(mark);
            if (at == std::string::npos)
                return;
            std::string value = rest.substr(at + 1);
            const std::size_t end = value.find_first_of("@~");
            if (end != std::string::npos)
                value = value.substr(0, end);
            try {
                std::size_t used = 0;
                into = std::stod(value, &used);
                if (used != value.size())
                    throw RecipeError("");
            } catch (const std::exception&) {
                throw RecipeError("bad number after '" + std::string(1, mark) + "' in \"" + token + "\"");
            }
        };
        cut('@', velocity);
        cut('~', ring);
        // The length is whatever precedes the first mark. With no mark, find_first_of returns npos
        // and substr takes the whole text.
        const std::size_t lengthEnd = rest.find_first_of("@~");
        const std::string lengthText = rest.substr(0, lengthEnd);
        double length = 0.0;
        try {
            std::size_t used = 0;
            length = std::stod(lengthText, &used);
            // A length must be above zero, so time moves forward with every token.
            if (used != lengthText.size() || length <= 0.0)
                throw RecipeError("");
        } catch (const std::exception&) {
            throw RecipeError("bad length in \"" + token + "\"");
        }
        // A rest adds no event but still advances the time below.
        if (pitches != "r") {
            std::size_t from = 0;
            // The comparison includes the end of the text on purpose: after a trailing plus, as in
            // "C4+:1", one more empty piece is read and ParseFrequency refuses it.
            while (from <= pitches.size()) {
                const std::size_t plus = pitches.find('+', from);
                const std::string one =
                    pitches.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                NoteEvent e;
                e.Time = time;
                e.Freq = ParseFrequency(one);
                // A ring changes how long the note is held but not when the next one starts, so
                // notes may overlap: "C4:1~3 D4:1" starts D4 at beat 1 while C4 is held until beat
                // 3.
                e.Hold = ring > 0.0 ? ring : length;
                e.Velocity = velocity;
                events.push_back(e);
                if (plus == std::string::npos)
                    break;
                from = plus + 1;
            }
        }
        time += length;
    }
    // A marker with no pitch tells the caller how long one pass of the line is.
    NoteEvent end;
    end.Time = time;
    end.Freq = 0.0;
    events.push_back(end);
    return events;
}

// Fills a Recipe from its JSON. The order matters: tempo comes before bars and layers, which need
// the beat, and the length is settled before the loop is checked against it.
Recipe ParseRecipe(const json& j, const std::map<std::string, json>& instruments, const std::string& name) {
    Fields f(j, name);
    Recipe r;
    r.Name = name;
    // Truncated to a whole number before the range check, so 7999.9 is refused.
    r.Rate = static_cast<int>(f.Number("rate", 44100));
    if (r.Rate < 8000 || r.Rate > 96000)
        throw RecipeError(f.Path("rate") + ": must lie between 8000 and 96000");
    r.Channels = static_cast<int>(f.Number("channels", 1));
    if (r.Channels != 1 && r.Channels != 2)
        throw RecipeError(f.Path("channels") + ": must be 1 or 2");
    r.Seed = static_cast<std::uint64_t>(f.Positive("seed", 1));
    r.Tempo = f.Positive("tempo", 60.0);
    // Positive lets zero through, and the next step divides by the tempo.
    if (r.Tempo <= 0.0)
        throw RecipeError(f.Path("tempo") + ": must be positive");
    const double beat = 60.0 / r.Tempo;
    r.Length = f.Positive("length", 0.0);
    // Bars override a "length" given beside them. Eight bars at 120 beats a minute make 8 * 4 *
    // 0.5 = 16 s.
    if (f.Has("bars")) // music states its length in bars of four beats
        r.Length = f.Positive("bars", 0.0) * 4.0 * beat;
    r.Tail = f.Positive("tail", r.Tail);
    if (f.Has("reverb")) {
        Fields v(f.Raw("reverb"), f.Path("reverb"));
        r.ReverbMix = v.Positive("mix", 0.25);
        r.ReverbRoom = v.Positive("room", 0.5);
        r.ReverbDamp = v.Positive("damp", 0.5);
        r.ReverbPredelay = v.Positive("predelay", 0.0);
        v.Done();
    }
    if (f.Has("loop")) {
        Fields v(f.Raw("loop"), f.Path("loop"));
        r.Crossfade = v.Positive("crossfade", 0.0);
        r.Wrap = v.Flag("wrap", false);
        r.EdgeFade = v.Positive("edge_fade", 0.0);
        v.Done();
        // A loop block must choose at least one way of joining its ends; an empty block is an
        // error.
        if (r.Crossfade <= 0.0 && !r.Wrap)
            throw RecipeError(f.Path("loop") + ": needs \"crossfade\" or \"wrap\"");
        if (r.Length <= 0.0)
            throw RecipeError(name + ": a loop needs a \"length\" or \"bars\"");
        // The fade must leave more than half of the loop outside it, so a 4 s loop takes a
        // crossfade below 2 s. With wrap alone the crossfade is 0 and passes.
        if (r.Crossfade >= r.Length / 2)
            throw RecipeError(f.Path("loop.crossfade") + ": must be shorter than half the loop");
    }
    if (f.Has("level")) {
        Fields v(f.Raw("level"), f.Path("level"));
        r.Target.Kind = Choose<Level::Mode>(v.Text("mode", "short"),
                                            {{"short", Level::Mode::Short},
                                             {"rms", Level::Mode::Rms},
                                             {"peak", Level::Mode::Peak},
                                             {"gain", Level::Mode::Gain}},
                                            v.Path("mode"));
        r.Target.Db = v.Number("db", r.Target.Db);
        r.Target.CeilingDb = v.Number("ceiling", r.Target.CeilingDb);
        v.Done();
    }
    // The presence test comes first, since at throws a JSON error without the recipe's path when
    // the key is missing.
    if (!f.Has("layers") || !j.at("layers").is_array() || j.at("layers").empty())
        throw RecipeError(f.Path("layers") + ": expected a list of layers");
    const json& layers = f.Raw("layers");
    // The index becomes part of each layer's path, which serves for error messages and as the seed
    // of a notes layer's jitter.
    for (std::size_t i = 0; i < layers.size(); ++i)
        r.Layers.push_back(
            ReadLayer(layers[i], name + ".layers[" + std::to_string(i) + "]", instruments, beat));
    f.Done();
    return r;
}

} // namespace zelk::synth
