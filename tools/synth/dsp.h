// The signal building blocks of the synthesiser: a seeded random source, coloured noise, band-limited
// oscillators, biquad filters, an envelope, a plucked string, and the room (reverb) and echo that
// recipes put around their voices. Everything is plain per-sample code with no global state, so the
// same recipe always renders the same samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace zelk::synth {

constexpr double TwoPi = 2.0 * std::numbers::pi;

inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -200.0;
}

// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Bipolar() { return 2.0 * Uniform() - 1.0; }
    // An exponentially distributed wait with the given mean.
    double Wait(double mean) { return -mean * std::log(1.0 - Uniform()); }

private:
    std::uint64_t _state;
};

enum class NoiseColor { White, Pink, Brown };

class Noise {
public:
    Noise(NoiseColor color, std::uint64_t seed) : _color(color), _random(seed) {}
    double Next() {
        const double white = _random.Bipolar();
        switch (_color) {
        case NoiseColor::White: return white;
        case NoiseColor::Pink: {
            // A sum of one-pole filters approximating a -3 dB per octave slope.
            _b[0] = 0.99886 * _b[0] + white * 0.0555179;
            _b[1] = 0.99332 * _b[1] + white * 0.0750759;
            _b[2] = 0.96900 * _b[2] + white * 0.1538520;
            _b[3] = 0.86650 * _b[3] + white * 0.3104856;
            _b[4] = 0.55000 * _b[4] + white * 0.5329522;
            _b[5] = -0.7616 * _b[5] - white * 0.0168980;
            const double pink = _b[0] + _b[1] + _b[2] + _b[3] + _b[4] + _b[5] + _b[6] + white * 0.5362;
            _b[6] = white * 0.115926;
            return pink * 0.11;
        }
        case NoiseColor::Brown:
            // A leaky integrator, so it never wanders off into a DC offset.
            _b[0] = 0.995 * _b[0] + white * 0.1;
            return _b[0] * 3.0;
        }
        return white;
    }

private:
    NoiseColor _color;
    Random _random;
    double _b[7] = {};
};

enum class FilterType { None, Lowpass, Highpass, Bandpass, Peak };

// The usual cookbook biquad, transposed direct form II.
class Biquad {
public:
    void Set(FilterType type, double freq, double q, double rate, double gainDb = 0.0) {
        _type = type;
        if (type == FilterType::None)
            return;
        freq = std::clamp(freq, 10.0, rate * 0.45);
        q = std::max(q, 0.05);
        const double w = TwoPi * freq / rate;
        const double cw = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
        switch (type) {
        case FilterType::Lowpass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case FilterType::Highpass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case FilterType::Bandpass: // unit gain at the centre
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case FilterType::Peak: {
            const double a = std::pow(10.0, gainDb / 40.0);
            b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
            break;
        }
        case FilterType::None: break;
        }
        _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0, _a1 = a1 / a0, _a2 = a2 / a0;
    }
    double Process(double x) {
        if (_type == FilterType::None)
            return x;
        const double y = _b0 * x + _z1;
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return y;
    }

private:
    FilterType _type = FilterType::None;
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0, _z1 = 0, _z2 = 0;
};

enum class Wave { Sine, Triangle, Saw, Square, Noise };

// A correction that removes most of the aliasing of a hard edge (polyBLEP).
inline double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One cycle of `wave` at phase `phase` in [0, 1), the phase advancing by `dt` a sample.
inline double WaveAt(Wave wave, double phase, double dt) {
    switch (wave) {
    case Wave::Sine: return std::sin(TwoPi * phase);
    case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Saw: return 2.0 * phase - 1.0 - Blep(phase, dt);
    case Wave::Square: {
        double v = phase < 0.5 ? 1.0 : -1.0;
        v += Blep(phase, dt);
        double shifted = phase + 0.5;
        if (shifted >= 1.0)
            shifted -= 1.0;
        return v - Blep(shifted, dt);
    }
    case Wave::Noise: return 0.0; // the voice draws noise itself
    }
    return 0.0;
}

// Attack rises linearly; decay and release fall exponentially and are given as the time to cover
// about 99 % of the way, which is what the ear calls the length of a fade.
struct Adsr {
    double Attack = 0.005;
    double Decay = 0.1;
    double Sustain = 1.0;
    double Release = 0.1;
};

class Envelope {
public:
    Envelope(const Adsr& adsr, double rate)
        : _adsr(adsr),
          _attackStep(adsr.Attack > 0 ? 1.0 / (adsr.Attack * rate) : 1.0),
          _decayFactor(Factor(adsr.Decay, rate)),
          _releaseFactor(Factor(adsr.Release, rate)) {}
    // The level of the next sample; `held` is false once the note has been let go.
    double Next(bool held) {
        if (!held) {
            _level *= _releaseFactor;
            return _level;
        }
        if (_attacking) {
            _level += _attackStep;
            if (_level >= 1.0) {
                _level = 1.0;
                _attacking = false;
            }
            return _level;
        }
        _level = _adsr.Sustain + (_level - _adsr.Sustain) * _decayFactor;
        return _level;
    }

private:
    static double Factor(double time, double rate) {
        return time > 0 ? std::exp(-4.6 / (time * rate)) : 0.0; // e^-4.6 is 1 %
    }
    Adsr _adsr;
    double _attackStep, _decayFactor, _releaseFactor;
    double _level = 0.0;
    bool _attacking = true;
};

// A plucked string: a delay line one period long whose contents are averaged as they circulate.
class PluckedString {
public:
    PluckedString(double freq, double rate, double decaySeconds, double brightness, Random& random) {
        _delay = std::max(2.0, rate / freq - 0.5); // the averaging adds half a sample
        _line.assign(static_cast<std::size_t>(_delay) + 4, 0.0);
        _loss = std::pow(10.0, -3.0 / (freq * std::max(decaySeconds, 0.01)));
        _brightness = std::clamp(brightness, 0.0, 1.0);
        // The pick: noise, softened by a one-pole lowpass so that dull strings sound dull.
        double smooth = 0.0;
        for (double& v : _line) {
            smooth += (random.Bipolar() - smooth) * (0.15 + 0.85 * _brightness);
            v = smooth;
        }
        double mean = 0.0;
        for (double v : _line)
            mean += v;
        mean /= static_cast<double>(_line.size());
        for (double& v : _line)
            v -= mean;
    }
    double Next() {
        const std::size_t size = _line.size();
        double readPos = static_cast<double>(_write) - _delay;
        while (readPos < 0)
            readPos += static_cast<double>(size);
        const auto i0 = static_cast<std::size_t>(readPos);
        const double frac = readPos - static_cast<double>(i0);
        const double y = _line[i0 % size] * (1.0 - frac) + _line[(i0 + 1) % size] * frac;
        const double mix = 0.5 + 0.5 * _brightness * 0.6;
        const double filtered = mix * y + (1.0 - mix) * _last;
        _last = y;
        _line[_write] = filtered * _loss;
        _write = (_write + 1) % size;
        return y;
    }

private:
    std::vector<double> _line;
    double _delay = 2.0, _loss = 1.0, _brightness = 0.5, _last = 0.0;
    std::size_t _write = 0;
};

// A room after the classic design of eight damped combs and four allpasses a channel, with the right
// channel's delays slightly longer for width.
class Reverb {
public:
    Reverb(double rate, double room, double damp) {
        static constexpr int CombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr int AllpassTuning[] = {556, 441, 341, 225};
        const double scale = rate / 44100.0;
        _feedback = 0.7 + 0.28 * std::clamp(room, 0.0, 1.0);
        _damp = std::clamp(damp, 0.0, 1.0) * 0.4;
        for (int channel = 0; channel < 2; ++channel) {
            for (int tuning : CombTuning)
                _combs[channel].emplace_back(static_cast<std::size_t>((tuning + 23 * channel) * scale));
            for (int tuning : AllpassTuning)
                _allpasses[channel].emplace_back(static_cast<std::size_t>((tuning + 23 * channel) * scale));
        }
    }
    // Feeds one sample of input in and returns the wet output of both channels.
    void Process(double inLeft, double inRight, double& outLeft, double& outRight) {
        const double in[2] = {inLeft * 0.03, inRight * 0.03};
        double out[2] = {0.0, 0.0};
        for (int c = 0; c < 2; ++c) {
            for (Line& comb : _combs[c]) {
                const double y = comb.Buffer[comb.Pos];
                comb.Store = y * (1.0 - _damp) + comb.Store * _damp;
                comb.Buffer[comb.Pos] = in[c] + comb.Store * _feedback;
                comb.Pos = (comb.Pos + 1) % comb.Buffer.size();
                out[c] += y;
            }
            for (Line& allpass : _allpasses[c]) {
                const double buffered = allpass.Buffer[allpass.Pos];
                allpass.Buffer[allpass.Pos] = out[c] + buffered * 0.5;
                allpass.Pos = (allpass.Pos + 1) % allpass.Buffer.size();
                out[c] = buffered - out[c];
            }
        }
        outLeft = out[0];
        outRight = out[1];
    }

private:
    struct Line {
        explicit Line(std::size_t size) : Buffer(std::max<std::size_t>(size, 1), 0.0) {}
        std::vector<double> Buffer;
        std::size_t Pos = 0;
        double Store = 0.0;
    };
    std::vector<Line> _combs[2], _allpasses[2];
    double _feedback, _damp;
};

// Constant-power panning: -1 is hard left, 1 hard right.
inline void PanGains(double pan, double& left, double& right) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    left = std::cos(angle) * std::numbers::sqrt2;
    right = std::sin(angle) * std::numbers::sqrt2;
}

} // namespace zelk::synth
