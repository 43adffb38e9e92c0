/*
 * Mixes a parsed recipe down to finished samples, and measures samples. Render gives each layer
 * its own seed and draws it into a cleared scratch bus, through RenderVoice for notes and
 * scattered events or RenderNoise for noise, then adds that bus to the dry and room mixes. The
 * buses in one render share one frame count, which includes the overhang that later becomes a
 * loop's start or a decaying tail. Randomness comes from seeded generators handed down by
 * reference, so the order of draws is part of the result: an added or moved draw changes what
 * follows it in that layer.
 */
#include "render.h"

#include <cstdio>

namespace zelk::synth {
namespace {

// A stereo pair of buffers, both the same length from construction on. Voices add into a bus, so
// one that is reused has to be cleared first.
struct Bus {
    std::vector<float> L, R;
    explicit Bus(std::size_t frames) : L(frames, 0.0f), R(frames, 0.0f) {}
    std::size_t Frames() const { return L.size(); }
    void Clear() {
        std::fill(L.begin(), L.end(), 0.0f);
        std::fill(R.begin(), R.end(), 0.0f);
    }
};

constexpr double MiddleC = 261.6256;

// How long a voice keeps sounding after it starts.
double VoiceLength(const Instrument& ins, const NoteEvent& e) {
    // The half release on top leaves room for the exponential decay. A note held 0.5 s with a
    // release of 0.2 s lasts 0.8 s. NaturalLength uses the same figure, so a recipe without a
    // length ends where its longest voice does.
    return e.Hold + ins.Env.Release * 1.5;
}

// Tracking scales the cutoff by the note's distance from middle C, and the envelope's share in Hz
// is added afterwards, so it does not grow with pitch. With Freq 1000 and Track 1, a note an
// octave above middle C gets 2000 Hz; Track 0.5 gives about 1414 Hz.
double CutoffFor(const FilterSpec& spec, double noteFreq, double envLevel) {
    double cutoff = spec.Freq;
    if (spec.Track != 0.0)
        cutoff *= std::pow(noteFreq / MiddleC, spec.Track);
    return cutoff + spec.EnvHz * envLevel;
}

// Adds one note to the bus, frame by frame: pitch, then envelope, then source, then filter, then
// gain and pan. The event's time must not be negative, since it is converted to an unsigned frame
// index.
void RenderVoice(const Instrument& ins, const NoteEvent& e, double rate, Random& random, Bus& into) {
    const auto first = static_cast<std::size_t>(e.Time * rate);
    // This check also protects the subtraction below, which would wrap around for a note starting
    // past the end of the bus.
    if (first >= into.Frames())
        return;
    const std::size_t frames =
        std::min(static_cast<std::size_t>(VoiceLength(ins, e) * rate) + 1, into.Frames() - first);
    const auto holdFrames = static_cast<std::size_t>(e.Hold * rate);
    const double gain = DbToGain(ins.GainDb) * e.Velocity;
    double panL = 1.0, panR = 1.0;
    PanGains(e.Pan, panL, panR);

    Envelope env(ins.Env, rate);
    Biquad filter;
    const bool filtered = ins.Filter.Type != FilterType::None;
    const bool moving = filtered && ins.Filter.EnvHz != 0.0;
    if (filtered)
        filter.Set(ins.Filter.Type, CutoffFor(ins.Filter, e.Freq, 0.0), ins.Filter.Q, rate,
                   ins.Filter.GainDb);

    std::vector<double> phase(ins.Oscillators.size(), 0.0), modPhase(ins.Oscillators.size(), 0.0);
    std::vector<double> centsFactor, fmLevel, fmFactor;
    for (const Oscillator& o : ins.Oscillators) {
        // The factor combines detuning and ratio, so multiplying the note's current frequency by
        // it gives the oscillator's own. A ratio of 2 with 1200 cents gives 4, two octaves up.
        centsFactor.push_back(std::pow(2.0, o.Cents / 1200.0) * o.Ratio);
        fmLevel.push_back(o.FmIndex);
        // Since exp(-4.6) is about 0.01, multiplying by this once a frame leaves 1 % of the index
        // after FmDecay seconds. A factor of 1 keeps the index steady and avoids dividing by zero.
        fmFactor.push_back(o.FmDecay > 0.0 ? std::exp(-4.6 / (o.FmDecay * rate)) : 1.0);
    }
    // Start the oscillators at random phases so that chords do not all begin with a common spike.
    for (double& p : phase)
        p = random.Uniform();
    // The string receives its frequency once, at construction, and replaces the oscillators
    // entirely. It draws from the same generator, after the oscillator phases.
    std::optional<PluckedString> string;
    if (ins.Pluck)
        string.emplace(e.Freq, rate, ins.PluckDecay, ins.PluckBrightness, random);

    const bool bends = ins.PitchSemis != 0.0 || ins.VibratoCents != 0.0;
    double semis = ins.PitchSemis;
    // The same 99 % decay as for the FM index: a start of 12 semitones with a PitchTime of 0.05
    // has shrunk to about 0.12 semitones after 50 ms. The lower bound keeps a PitchTime of 0 from
    // dividing by zero.
    const double semisFactor = std::exp(-4.6 / (std::max(ins.PitchTime, 1e-4) * rate));
    // About 4 ms, or 176 frames at 44100 Hz, and never more than half of a very short voice.
    const std::size_t fadeFrames = std::min<std::size_t>(frames / 2, static_cast<std::size_t>(0.004 * rate));

    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        double freq = e.Freq;
        if (bends) {
            double cents = semis * 100.0;
            semis *= semisFactor;
            if (ins.VibratoCents != 0.0) {
                // Vibrato stays off until its delay has passed, then deepens over 0.4 s. With a
                // delay of 0.3 s, the depth at 0.5 s is one half.
                const double depth = std::clamp((t - ins.VibratoDelay) / 0.4, 0.0, 1.0);
                cents += ins.VibratoCents * depth * std::sin(TwoPi * ins.VibratoRate * t);
            }
            freq *= std::pow(2.0, cents / 1200.0);
        }
        // The envelope advances one step per call, so it is called exactly once a frame, whichever
        // source sounds; the flag turns false when the note is let go.
        const double level = env.Next(i < holdFrames);
        double s = 0.0;
        if (string) {
            s = string->Next();
        } else {
            for (std::size_t k = 0; k < ins.Oscillators.size(); ++k) {
                const Oscillator& o = ins.Oscillators[k];
                // Noise has no phase to advance, but each frame takes a draw from the shared
                // generator.
                if (o.Shape == Wave::Noise) {
                    s += o.Gain * random.Bipolar();
                    continue;
                }
                const double dt = freq * centsFactor[k] / rate;
                // With a modulator the carrier is a sine, whatever Shape says. The modulator's
                // ratio is taken from the note's frequency, not from the carrier's detuned one.
                if (o.FmRatio > 0.0) {
                    s += o.Gain * std::sin(TwoPi * phase[k] + fmLevel[k] * std::sin(TwoPi * modPhase[k]));
                    modPhase[k] += freq * o.FmRatio / rate;
                    modPhase[k] -= std::floor(modPhase[k]);
                    fmLevel[k] *= fmFactor[k];
                } else {
                    s += o.Gain * WaveAt(o.Shape, phase[k], dt);
                }
                phase[k] += dt;
                // The floor, rather than a plain subtraction of 1, also covers a step of more than
                // one cycle a frame.
                if (phase[k] >= 1.0)
                    phase[k] -= std::floor(phase[k]);
            }
        }
        // Recomputing the coefficients every 16 frames costs far less than doing so each frame.
        // The bent frequency goes in here, so a tracking cutoff follows vibrato too; without an
        // envelope amount the cutoff stays where it was set before the loop.
        if (moving && i % 16 == 0)
            filter.Set(ins.Filter.Type, CutoffFor(ins.Filter, freq, level), ins.Filter.Q, rate,
                       ins.Filter.GainDb);
        if (filtered)
            s = filter.Process(s);
        double v = s * level * gain;
        // The release is exponential; the last few milliseconds ramp to zero so nothing is cut off.
        if (i + fadeFrames >= frames)
            v *= static_cast<double>(frames - i) / static_cast<double>(fadeFrames + 1);
        into.L[first + i] += static_cast<float>(v * panL);
        into.R[first + i] += static_cast<float>(v * panR);
    }
}

// Snaps a modulation rate to a whole number of cycles over the loop, so that it joins up.
double SnapRate(double rate, const Recipe& r) {
    // A sound that does not loop has no join to meet, so its rates stay as written.
    if (!r.Loops() || rate <= 0.0)
        return rate;
    // At least one cycle is kept, so a slow LFO still moves. Over a 24 s loop, 0.1 Hz means 2.4
    // cycles and becomes 2, or about 0.083 Hz; 0.01 Hz is raised to one cycle. The modulation then
    // has the same value at a time t and one loop later, where the overhang is folded back.
    const double cycles = std::max(1.0, std::round(rate * r.Length));
    return cycles / r.Length;
}

// Works in three passes over the active span: noise with gain LFOs and fades, then the swept
// filter, then panning. It writes rather than adds, so it expects the bus to itself, and it leaves
// frames outside the span untouched.
void RenderNoise(const Layer& layer, const Recipe& r, std::uint64_t seed, Bus& into) {
    const double rate = r.Rate;
    const std::size_t total = into.Frames();
    const auto first = static_cast<std::size_t>(layer.Start * rate);
    const std::size_t last =
        layer.End > 0.0 ? std::min(total, static_cast<std::size_t>(layer.End * rate)) : total;
    if (first >= last)
        return;
    // A different seed for the right channel gives it an independent sequence; it is advanced only
    // for stereo layers.
    Noise left(layer.Color, seed), right(layer.Color, seed ^ 0x5A5A5A5AULL);
    std::vector<Lfo> lfos = layer.Lfos;
    for (Lfo& lfo : lfos)
        lfo.Rate = SnapRate(lfo.Rate, r);
    double panL = 1.0, panR = 1.0;
    PanGains(layer.Pan, panL, panR);
    const std::size_t fadeIn = static_cast<std::size_t>(layer.FadeIn * rate);
    const std::size_t fadeOut = static_cast<std::size_t>(layer.FadeOut * rate);
    double gainMul = 1.0;
    for (std::size_t i = first; i < last; ++i) {
        // The LFOs are slow, so their sines are evaluated every 32 frames and held in between.
        // Gain LFOs multiply together, and a depth above 1 is held at silence instead of inverting
        // the signal.
        if ((i - first) % 32 == 0) {
            const double t = static_cast<double>(i) / rate;
            gainMul = 1.0;
            for (const Lfo& lfo : lfos)
                if (!lfo.OnFreq)
                    gainMul *= std::max(0.0, 1.0 + lfo.Depth * std::sin(TwoPi * (lfo.Rate * t + lfo.Phase)));
        }
        double fade = 1.0;
        // With a fade of 0 frames neither condition can hold, because both sides are unsigned and
        // last - i is at least 1, so neither division sees a zero. Where the two fades overlap,
        // the lower one counts.
        if (i - first < fadeIn)
            fade = static_cast<double>(i - first) / static_cast<double>(fadeIn);
        if (last - i <= fadeOut)
            fade = std::min(fade, static_cast<double>(last - i) / static_cast<double>(fadeOut));
        const double g = gainMul * fade;
        into.L[i] = static_cast<float>(left.Next() * g);
        into.R[i] = static_cast<float>((layer.Stereo ? right.Next() : 0.0) * g);
    }
    // The layer's filter, its cutoff swept by the frequency LFOs.
    if (layer.Filter.Type != FilterType::None) {
        // Frequency LFOs add up in octaves before the power of two is taken: two of them at +0.5
        // each double the cutoff.
        Biquad fl, fr;
        for (std::size_t i = first; i < last; ++i) {
            if ((i - first) % 32 == 0) {
                const double t = static_cast<double>(i) / rate;
                double octaves = 0.0;
                for (const Lfo& lfo : lfos)
                    if (lfo.OnFreq)
                        octaves += lfo.Depth * std::sin(TwoPi * (lfo.Rate * t + lfo.Phase));
                const double cutoff = layer.Filter.Freq * std::pow(2.0, octaves);
                fl.Set(layer.Filter.Type, cutoff, layer.Filter.Q, rate, layer.Filter.GainDb);
                fr.Set(layer.Filter.Type, cutoff, layer.Filter.Q, rate, layer.Filter.GainDb);
            }
            into.L[i] = static_cast<float>(fl.Process(into.L[i]));
            if (layer.Stereo)
                into.R[i] = static_cast<float>(fr.Process(into.R[i]));
        }
    }
    // A mono layer was made and filtered in the left channel alone; it is spread over both
    // channels only now, which needs one filter instead of two. The sample is copied first because
    // the left channel is overwritten. Stereo layers keep their two channels as they are.
    for (std::size_t i = first; i < last; ++i) {
        if (layer.Stereo)
            continue;
        const float mono = into.L[i];
        into.L[i] = static_cast<float>(mono * panL);
        into.R[i] = static_cast<float>(mono * panR);
    }
}

// Turns a scatter layer's ranges into concrete events, either on a jittered grid or after random
// waits. Each start may open a burst, whose later events can overlap the next burst, so the list
// is not necessarily in time order. RenderVoice does not need it to be.
std::vector<NoteEvent> DrawScatter(const Layer& layer, const Recipe& r, double end, Random& random) {
    std::vector<NoteEvent> events;
    const double stop = layer.End > 0.0 ? std::min(layer.End, end) : end;
    auto add = [&](double t) {
        // The +1 makes the upper bound reachable: with 2 to 4 events, the draw is scaled by 3 and
        // cut to 0, 1 or 2. This, like the pitch index below, relies on Uniform() staying below 1.
        const int count =
            layer.BurstLo + static_cast<int>(random.Uniform() * (layer.BurstHi - layer.BurstLo + 1));
        // Drawn once per burst, so that a cluster comes from one place; each event then strays
        // from it by a tenth of the pan range at most on a bipolar draw.
        const double pan = random.Range(layer.PanLo, layer.PanHi);
        for (int k = 0; k < count; ++k) {
            NoteEvent e;
            e.Time = t;
            // Without a list, equal draws cover equal musical intervals: between 200 and 800 Hz a
            // draw of 0.5 gives 400 Hz, not 500.
            if (!layer.Pitches.empty())
                e.Freq = layer.Pitches[static_cast<std::size_t>(random.Uniform() *
                                                                static_cast<double>(layer.Pitches.size()))];
            else
                e.Freq = layer.FreqLo * std::pow(layer.FreqHi / layer.FreqLo, random.Uniform());
            e.Hold = random.Range(layer.HoldLo, layer.HoldHi);
            e.Velocity = random.Range(layer.VelLo, layer.VelHi);
            e.Pan = std::clamp(pan + 0.1 * random.Bipolar(), -1.0, 1.0);
            // A burst that begins before the stop may run past it; the late events are dropped,
            // though their draws are still taken.
            if (e.Time < stop)
                events.push_back(e);
            t += random.Range(layer.BurstGapLo, layer.BurstGapHi);
        }
    };
    if (layer.Period > 0.0) {
        // Jitter moves the event and not the grid, so shifts do not build up. The lower bound
        // keeps an early event from getting a negative time.
        for (double t = layer.Start; t < stop; t += layer.Period)
            add(std::max(0.0, t + layer.Jitter * random.Bipolar()));
    } else if (layer.Rate > 0.0) {
        for (double t = layer.Start + random.Wait(1.0 / layer.Rate); t < stop;
             t += random.Wait(1.0 / layer.Rate))
            add(t);
    }
    (void)r;
    return events;
}

// Feeds the bus through one circular delay line per channel, in place. The line's length is the
// delay, so each slot is read one delay after it was written and then refilled.
void ApplyEcho(const EchoSpec& echo, double rate, Bus& bus) {
    if (echo.Delay <= 0.0)
        return;
    const auto length = std::max<std::size_t>(1, static_cast<std::size_t>(echo.Delay * rate));
    std::vector<double> dl(length, 0.0), dr(length, 0.0);
    // The coefficient of a one-pole lowpass in the feedback path, about 0.35 for 3000 Hz at 44100
    // Hz. Repeats are heard before it and fed back after it, so the first keeps its brightness and
    // later ones get duller.
    const double k = 1.0 - std::exp(-TwoPi * echo.Damp / rate);
    double sl = 0.0, sr = 0.0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < bus.Frames(); ++i) {
        const double outL = dl[pos], outR = dr[pos];
        sl += (outL - sl) * k;
        sr += (outR - sr) * k;
        const double inL = bus.L[i], inR = bus.R[i];
        // Input enters only the left line, and each line feeds the other, so repeats are heard
        // left after one delay, right after two, left after three.
        if (echo.PingPong) {
            dl[pos] = (inL + inR) * 0.5 + sr * echo.Feedback;
            dr[pos] = sl * echo.Feedback;
        } else {
            dl[pos] = inL + sl * echo.Feedback;
            dr[pos] = inR + sr * echo.Feedback;
        }
        bus.L[i] = static_cast<float>(inL + outL * echo.Mix);
        bus.R[i] = static_cast<float>(inR + outR * echo.Mix);
        pos = (pos + 1) % length;
    }
}

// Applies a fixed filter to a whole bus. Each channel has its own Biquad because the filter
// carries state from sample to sample. Envelope and tracking amounts play no part here.
void ApplyFilter(const FilterSpec& spec, double rate, Bus& bus) {
    if (spec.Type == FilterType::None)
        return;
    Biquad fl, fr;
    fl.Set(spec.Type, spec.Freq, spec.Q, rate, spec.GainDb);
    fr.Set(spec.Type, spec.Freq, spec.Q, rate, spec.GainDb);
    for (std::size_t i = 0; i < bus.Frames(); ++i) {
        bus.L[i] = static_cast<float>(fl.Process(bus.L[i]));
        bus.R[i] = static_cast<float>(fr.Process(bus.R[i]));
    }
}

// The length of the sound proper, before tails: the given length, or where the last note ends.
double NaturalLength(const Recipe& r) {
    if (r.Length > 0.0)
        return r.Length;
    double end = 0.0;
    for (const Layer& layer : r.Layers) {
        for (const NoteEvent& e : layer.Events)
            end = std::max(end, e.Time + VoiceLength(layer.Voice, e));
        if (layer.Kind != LayerKind::Notes) {
            if (layer.End <= 0.0)
                throw RecipeError(layer.Name + ": needs an \"end\" when the recipe has no length");
            // A scatter layer's events are not drawn yet, so their ends are unknown; one second
            // after the last possible start stands in for them. Noise stops exactly at its end.
            end = std::max(end, layer.End + (layer.Kind == LayerKind::Scatter ? 1.0 : 0.0));
        }
    }
    return end;
}

// A gain curve that never lets a sample pass the ceiling: it dips 2 ms ahead of a peak and recovers
// over 80 ms, which is gentle enough to be inaudible on the few transients it touches.
void Limit(Audio& a, double ceiling) {
    const std::size_t n = a.Frames();
    std::vector<float> gain(n, 1.0f);
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
        double peak = std::abs(a.Left[i]);
        if (a.Channels == 2)
            peak = std::max(peak, static_cast<double>(std::abs(a.Right[i])));
        if (peak > ceiling) {
            // First each frame gets just the gain it needs, from the louder channel. Both channels
            // later share it, which keeps the stereo image in place.
            gain[i] = static_cast<float>(ceiling / peak);
            any = true;
        }
    }
    if (!any)
        return;
    // Slopes for a whole unit of gain per frame count. A dip to 0.8 covers a fifth of that, so it
    // begins 0.4 ms ahead and takes 16 ms to recover.
    const auto attack = static_cast<float>(1.0 / (0.002 * a.Rate));
    const auto release = static_cast<float>(1.0 / (0.08 * a.Rate));
    // The forward pass slows the recovery after a peak, the backward pass starts the dip before
    // it. Both only ever lower a gain, so the ceiling still holds at each frame.
    for (std::size_t i = 1; i < n; ++i)
        gain[i] = std::min(gain[i], gain[i - 1] + release);
    for (std::size_t i = n - 1; i-- > 0;)
        gain[i] = std::min(gain[i], gain[i + 1] + attack);
    for (std::size_t i = 0; i < n; ++i) {
        a.Left[i] *= gain[i];
        if (a.Channels == 2)
            a.Right[i] *= gain[i];
    }
}

void Scale(Audio& a, double gain) {
    for (float& v : a.Left)
        v = static_cast<float>(v * gain);
    for (float& v : a.Right)
        v = static_cast<float>(v * gain);
}

double PeakOf(const Audio& a) {
    double peak = 0.0;
    for (float v : a.Left)
        peak = std::max(peak, static_cast<double>(std::abs(v)));
    for (float v : a.Right)
        peak = std::max(peak, static_cast<double>(std::abs(v)));
    return peak;
}

// Covers the frames from `from` up to but not including `to`. Dividing by frames times channels
// makes two equal channels measure the same as one of them alone; an empty range gives 0.
double RmsOf(const Audio& a, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(a.Left[i]) * a.Left[i];
        if (a.Channels == 2)
            sum += static_cast<double>(a.Right[i]) * a.Right[i];
    }
    const double count = static_cast<double>((to - from) * static_cast<std::size_t>(a.Channels));
    return count > 0 ? std::sqrt(sum / count) : 0.0;
}

} // namespace

double ShortLoudnessDb(const Audio& a) {
    const auto window = static_cast<std::size_t>(0.1 * a.Rate);
    const std::size_t n = a.Frames();
    // A clip no longer than one window is measured whole. Longer ones are scanned in
    // quarter-window hops, so a short hit is not missed for straddling two windows.
    if (n <= window)
        return GainToDb(RmsOf(a, 0, n));
    double best = 0.0;
    for (std::size_t from = 0; from + window <= n; from += window / 4)
        best = std::max(best, RmsOf(a, from, from + window));
    return GainToDb(best);
}

// Makes one pass per channel and keeps the worst channel for DC and wrap step, while clipping and
// steps are summed over the channels. Empty audio returns the defaults.
Stats Measure(const Audio& a) {
    Stats s;
    const std::size_t n = a.Frames();
    if (n == 0)
        return s;
    s.PeakDb = GainToDb(PeakOf(a));
    s.RmsDb = GainToDb(RmsOf(a, 0, n));
    s.ShortDb = ShortLoudnessDb(a);
    double steps = 0.0;
    for (int c = 0; c < a.Channels; ++c) {
        const std::vector<float>& x = c == 0 ? a.Left : a.Right;
        double mean = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            mean += x[i];
            if (std::abs(x[i]) >= 32767.0f / 32768.0f)
                ++s.Clipped;
            if (i > 0)
                steps += static_cast<double>(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        }
        s.DcDb = std::max(s.DcDb, GainToDb(std::abs(mean / static_cast<double>(n))));
        s.WrapStep = std::max(s.WrapStep, static_cast<double>(std::abs(x[0] - x[n - 1])));
    }
    s.TypicalStep = std::sqrt(steps / static_cast<double>(std::max<std::size_t>(1, (n - 1) * a.Channels)));
    // Half the length at most, so that the two edges never overlap. The difference is positive
    // when the start is the louder one.
    const std::size_t edge = std::min(n / 2, static_cast<std::size_t>(0.1 * a.Rate));
    s.EdgeDiffDb = GainToDb(RmsOf(a, 0, edge)) - GainToDb(RmsOf(a, n - edge, n));
    return s;
}

// Order matters here: loops are closed before the level is measured, so the measurement sees the
// folded material, and the limiter runs after the scaling that can create new peaks. Throws
// RecipeError for a recipe that renders silence or whose length cannot be worked out.
Audio Render(const Recipe& r) {
    const double rate = r.Rate;
    const double length = NaturalLength(r);
    // A crossfade takes precedence over the tail: a 20 s loop with a 2 s crossfade renders 22 s
    // and keeps 20.
    const double extra = r.Crossfade > 0.0 ? r.Crossfade : r.Tail;
    const auto frames = static_cast<std::size_t>((length + extra) * rate);
    Bus dry(frames), wet(frames), scratch(frames);
    // Scattered events run to the end of what is rendered when the crossfade takes the overhang into
    // the start; a wrapped piece stops them at the loop's end and lets the ringing wrap.
    const double eventsEnd = r.Crossfade > 0.0 ? length + r.Crossfade : length;

    for (std::size_t index = 0; index < r.Layers.size(); ++index) {
        const Layer& layer = r.Layers[index];
        // Depends on the recipe's seed and the layer's position, not on the draws of other layers,
        // so editing one layer leaves the others' randomness alone, while reordering them does
        // not. Unsigned overflow simply wraps.
        const std::uint64_t seed = r.Seed * 1000003ull + index * 7919ull + 17ull;
        Random random(seed);
        scratch.Clear();
        switch (layer.Kind) {
        case LayerKind::Notes:
            for (const NoteEvent& e : layer.Events)
                RenderVoice(layer.Voice, e, rate, random, scratch);
            ApplyFilter(layer.Filter, rate, scratch);
            break;
        case LayerKind::Scatter:
            for (const NoteEvent& e : DrawScatter(layer, r, eventsEnd, random))
                RenderVoice(layer.Voice, e, rate, random, scratch);
            ApplyFilter(layer.Filter, rate, scratch);
            break;
        // Noise filters itself, with a moving cutoff, so ApplyFilter is not run on it a second
        // time.
        case LayerKind::Noise: RenderNoise(layer, r, seed, scratch); break;
        }
        ApplyEcho(layer.Echo, rate, scratch);
        const double gain = DbToGain(layer.GainDb);
        // The room send is taken after the layer's gain and does not reduce the dry signal.
        const auto send = static_cast<float>(layer.Wet);
        for (std::size_t i = 0; i < frames; ++i) {
            const auto l = static_cast<float>(scratch.L[i] * gain),
                       rr = static_cast<float>(scratch.R[i] * gain);
            dry.L[i] += l;
            dry.R[i] += rr;
            wet.L[i] += l * send;
            wet.R[i] += rr * send;
        }
    }

    if (r.ReverbMix > 0.0) {
        Reverb room(rate, r.ReverbRoom, r.ReverbDamp);
        const auto predelay = static_cast<std::size_t>(r.ReverbPredelay * rate);
        for (std::size_t i = 0; i < frames; ++i) {
            double outL = 0.0, outR = 0.0;
            // Until the predelay has passed the room is fed silence; after that it reads the wet
            // bus that many frames back. Reverb goes to the dry bus, so it never feeds itself.
            const bool fed = i >= predelay;
            room.Process(fed ? wet.L[i - predelay] : 0.0, fed ? wet.R[i - predelay] : 0.0, outL, outR);
            dry.L[i] += static_cast<float>(outL * r.ReverbMix);
            dry.R[i] += static_cast<float>(outR * r.ReverbMix);
        }
    }

    // A gentle DC blocker (about 5 Hz).
    {
        const double pole = std::exp(-TwoPi * 5.0 / rate);
        double xl = 0, yl = 0, xr = 0, yr = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            yl = dry.L[i] - xl + pole * yl;
            // The unfiltered sample has to be remembered before the next line overwrites it, as
            // the next frame subtracts it.
            xl = dry.L[i];
            dry.L[i] = static_cast<float>(yl);
            yr = dry.R[i] - xr + pole * yr;
            xr = dry.R[i];
            dry.R[i] = static_cast<float>(yr);
        }
    }

    Audio out;
    out.Rate = r.Rate;
    out.Channels = r.Channels;
    std::size_t keep = frames;
    if (r.Loops()) {
        keep = static_cast<std::size_t>(std::llround(length * rate));
        if (r.Crossfade > 0.0) {
            // Equal-power crossfade: the overhang fades out over the start as the start fades in.
            // The material is uncorrelated texture, for which equal power keeps the level even.
            const auto fade = static_cast<std::size_t>(r.Crossfade * rate);
            // The overhang directly continues the last kept frame, so starting the loop with it at
            // nearly full level is what makes the join seamless.
            for (std::size_t i = 0; i < fade && keep + i < frames; ++i) {
                const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
                const double in = std::sin(x * std::numbers::pi / 2),
                             outGain = std::cos(x * std::numbers::pi / 2);
                dry.L[i] = static_cast<float>(dry.L[i] * in + dry.L[keep + i] * outGain);
                dry.R[i] = static_cast<float>(dry.R[i] * in + dry.R[keep + i] * outGain);
            }
        } else {
            // The modulo folds a tail longer than the loop over it more than once: with 100 frames
            // kept, frame 250 lands on frame 50.
            for (std::size_t i = keep; i < frames; ++i) {
                dry.L[(i - keep) % keep] += dry.L[i];
                dry.R[(i - keep) % keep] += dry.R[i];
            }
        }
    }
    out.Left.assign(dry.L.begin(), dry.L.begin() + static_cast<std::ptrdiff_t>(keep));
    if (r.Channels == 2) {
        out.Right.assign(dry.R.begin(), dry.R.begin() + static_cast<std::ptrdiff_t>(keep));
    } else {
        for (std::size_t i = 0; i < keep; ++i)
            out.Left[i] = 0.5f * (dry.L[i] + dry.R[i]);
    }

    if (r.Loops()) {
        // A loop's mean is taken out exactly; a constant shift keeps the join intact.
        for (int c = 0; c < r.Channels; ++c) {
            std::vector<float>& x = c == 0 ? out.Left : out.Right;
            double mean = 0.0;
            for (float v : x)
                mean += v;
            mean /= static_cast<double>(x.size());
            for (float& v : x)
                v = static_cast<float>(v - mean);
        }
    }

    // A linear level, not decibels. For Gain it is 1, so the target is applied as a plain gain.
    double measured = 0.0;
    switch (r.Target.Kind) {
    case Level::Mode::Short: measured = DbToGain(ShortLoudnessDb(out)); break;
    case Level::Mode::Rms: measured = RmsOf(out, 0, out.Frames()); break;
    case Level::Mode::Peak: measured = PeakOf(out); break;
    case Level::Mode::Gain: measured = 1.0; break;
    }
    if (measured <= 0.0 || PeakOf(out) <= 0.0)
        throw RecipeError(r.Name + ": renders silence");
    // A sound measuring 0.1 (-20 dB) with a target of -16 dB is scaled by about 1.58, which is +4
    // dB. What follows the limiter only trims or attenuates, so the ceiling also holds for the
    // result.
    Scale(out, DbToGain(r.Target.Db) / measured);
    Limit(out, DbToGain(r.Target.CeilingDb));

    if (!r.Loops()) {
        // Trim what has decayed below hearing, then fade the last 10 ms.
        const double floor = DbToGain(-75.0);
        std::size_t end = out.Frames();
        while (end > 1 && std::abs(out.Left[end - 1]) < floor &&
               (r.Channels == 1 || std::abs(out.Right[end - 1]) < floor))
            --end;
        // Up to 10 ms of the trimmed material is given back, so that the fade falls mostly on what
        // is already inaudible.
        end = std::min(out.Frames(), end + static_cast<std::size_t>(0.01 * rate));
        out.Left.resize(end);
        if (r.Channels == 2)
            out.Right.resize(end);
        const std::size_t fade = std::min(end, static_cast<std::size_t>(0.01 * rate));
        for (std::size_t i = 0; i < fade; ++i) {
            const auto g = static_cast<float>(static_cast<double>(i) / static_cast<double>(fade));
            out.Left[end - 1 - i] *= g;
            if (r.Channels == 2)
                out.Right[end - 1 - i] *= g;
        }
    } else if (r.EdgeFade > 0.0) {
        // Both ends of the loop meet at silence, so that a player restarting the file a frame late
        // leaves a short dip rather than a click.
        const std::size_t fade = std::min(out.Frames() / 4, static_cast<std::size_t>(r.EdgeFade * rate));
        const std::size_t n = out.Frames();
        for (std::size_t i = 0; i < fade; ++i) {
            // A raised cosine that is 0 at the very first and last frame and levels off towards
            // full gain, without a corner at either end.
            const auto g = static_cast<float>(
                0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fade)));
            out.Left[i] *= g;
            out.Left[n - 1 - i] *= g;
            if (r.Channels == 2) {
                out.Right[i] *= g;
                out.Right[n - 1 - i] *= g;
            }
        }
    }
    return out;
}

} // namespace zelk::synth
