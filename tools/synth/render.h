// Turns a recipe into samples, and measures samples. Rendering runs the layers into a dry and a room
// bus, adds the room, removes any DC, closes the loop (crossfade or wrap), brings the result to the
// recipe's level under a peak ceiling with a small limiter, and leaves the final quantisation to the
// WAV writer. The same measurements serve the renderer (to set levels) and the check of built files.
#pragma once

#include "recipe.h"

#include <cstddef>
#include <vector>

namespace zelk::synth {

struct Audio {
    int Rate = 44100;
    int Channels = 1;
    std::vector<float> Left, Right; // Right is empty for mono
    std::size_t Frames() const { return Left.size(); }
    double Seconds() const { return static_cast<double>(Frames()) / Rate; }
};

struct Stats {
    double PeakDb = -200.0;
    double RmsDb = -200.0;
    double ShortDb = -200.0;  // loudest 100 ms window
    double DcDb = -200.0;     // the larger channel mean
    std::size_t Clipped = 0;  // samples at full scale
    double WrapStep = 0.0;    // largest jump from the last sample to the first, over the channels
    double TypicalStep = 0.0; // root mean square of the sample-to-sample steps
    double EdgeDiffDb = 0.0;  // level of the first 100 ms against the last
};

Audio Render(const Recipe& recipe);

Stats Measure(const Audio& audio);

// The loudest 100 ms window, in dBFS (root mean square over the channels).
double ShortLoudnessDb(const Audio& audio);

} // namespace zelk::synth
