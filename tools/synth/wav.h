// 16-bit PCM WAV files: the writer quantises with a seeded triangular dither, so that quiet
// ambience fades into noise rather than into steps and the same input gives the same bytes; the
// reader takes back exactly what the writer produces (PCM, 16 bit, one or two channels).
#pragma once

#include "render.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zelk::synth {

// Writes `audio` to `path` (creating folders); false and `error` set on failure.
bool WriteWav(const std::filesystem::path& path, const Audio& audio, std::uint64_t seed, std::string& error);

// Reads a file written by WriteWav; none and `error` set when it is not one.
std::optional<Audio> ReadWav(const std::filesystem::path& path, std::string& error);

} // namespace zelk::synth
