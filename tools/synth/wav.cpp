/*
 * Builds a complete WAV image in memory and puts it on disk in one step, and parses such a file
 * back into float samples. The Put helpers append little-endian fields to a string and the Get
 * helpers read them at an offset, so the byte order doesn't depend on the host. Writing goes from
 * header to dithered samples to a temporary file and then a rename. Reading walks the chunks in
 * file order, needs the format before the data, and stops at the first data chunk.
 */
#include "wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace zelk::synth {
namespace {

void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

// Appends the lowest byte first: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Does no bounds check, so callers must ensure that four bytes exist at `at`. The cast to unsigned
// char keeps bytes of 0x80 and above from sign-extending over the higher bits.
std::uint32_t Get32(const std::string& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint16_t Get16(const std::string& in, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                      (static_cast<unsigned char>(in[at + 1]) << 8));
}

} // namespace

bool WriteWav(const std::filesystem::path& path, const Audio& audio, std::uint64_t seed, std::string& error) {
    const auto channels = static_cast<std::uint16_t>(audio.Channels);
    const auto frames = static_cast<std::uint32_t>(audio.Frames());
    const std::uint32_t dataBytes = frames * channels * 2u;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own eight-byte prefix: 100 mono frames give 200 data bytes, 236
    // here and a 244-byte file.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(audio.Rate));
    Put32(out, static_cast<std::uint32_t>(audio.Rate) * channels * 2u);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    Random dither(seed ^ 0xD17E4ull);
    for (std::uint32_t i = 0; i < frames; ++i) {
        for (std::uint16_t c = 0; c < channels; ++c) {
            const double x = (c == 0 ? audio.Left[i] : audio.Right[i]) * 32767.0;
            const double noise = dither.Uniform() - dither.Uniform(); // triangular, one step wide
            // Clamping comes after the noise, because a full-scale sample pushed to 32767.6 would
            // round to 32768 and wrap to -32768 in the cast.
            const long q = std::lround(std::clamp(x + noise, -32767.0, 32767.0));
            Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
        }
    }
    std::error_code ec;
    // An error here isn't tested: if the folder is still missing, the stream below fails to open
    // and that is reported.
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written beside the target and renamed, so an interrupted build never leaves half a file
    // that looks up to date.
    std::filesystem::path temp = path;
    temp += ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::optional<Audio> ReadWav(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    // A file that can't be opened yields an empty string, so it is reported as not a WAV file.
    const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) {
        error = "not a WAV file";
        return std::nullopt;
    }
    Audio audio;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= in.size()) {
        const std::string id = in.substr(at, 4);
        const std::uint32_t size = Get32(in, at + 4);
        const std::size_t body = at + 8;
        if (body + size > in.size()) {
            error = "chunk \"" + id + "\" runs past the end";
            return std::nullopt;
        }
        if (id == "fmt ") {
            // The size test must come first, as it keeps the two field reads inside the chunk.
            if (size < 16 || Get16(in, body) != 1 || Get16(in, body + 14) != 16) {
                error = "not 16-bit PCM";
                return std::nullopt;
            }
            audio.Channels = Get16(in, body + 2);
            audio.Rate = static_cast<int>(Get32(in, body + 4));
            if (audio.Channels != 1 && audio.Channels != 2) {
                error = "neither mono nor stereo";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "data before format";
                return std::nullopt;
            }
            // A trailing partial frame is dropped: 10 bytes of stereo make 2 frames.
            const std::size_t frames = size / (2u * static_cast<unsigned>(audio.Channels));
            audio.Left.resize(frames);
            if (audio.Channels == 2)
                audio.Right.resize(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                for (int c = 0; c < audio.Channels; ++c) {
                    const auto v = static_cast<std::int16_t>(Get16(
                        in,
                        body + (i * static_cast<std::size_t>(audio.Channels) + static_cast<std::size_t>(c)) *
                                   2));
                    (c == 0 ? audio.Left : audio.Right)[i] = static_cast<float>(v / 32768.0);
                }
            }
            return audio;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte body
        // advances 6.
        at = body + size + (size & 1u);
    }
    error = "no data chunk";
    return std::nullopt;
}

} // namespace zelk::synth
