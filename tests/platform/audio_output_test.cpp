// Audio output heard through the loopback device, and the silent device standing in for none.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/audio_output.h"
#include "platform/game_clock.h"

namespace zelk {
namespace {

// The length is cut to whole samples, so 22050 Hz for 0.5 s gives 11025. The peak of 12000 puts
// the root mean square near 8485, well above the 1000 that the tests take as audible.
std::vector<std::int16_t> Sine(int rate, double seconds, double hertz) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            12000 * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / rate));
    return samples;
}

// Root mean square of the samples, summed as doubles so that the squares cannot overflow. An empty
// buffer counts as 0 instead of dividing by zero.
double Loudness(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (auto sample : samples)
        sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(AudioOutput, LoopbackHearsWhatPlaysAndNothingElse) {
    auto device = AudioDevice::OpenLoopback(22050);
    ASSERT_FALSE(device->Silent());
    ASSERT_TRUE(device->Loopback());
    AudioBuffer tone(*device, Sine(22050, 0.5, 440), 1, 22050);
    EXPECT_DOUBLE_EQ(tone.Seconds(), 0.5);
    AudioSource source(*device);

    EXPECT_LT(Loudness(device->Render(2205)), 1.0);
    // Each change reaches the mix over a few milliseconds: let it settle before listening.
    auto settled = [&] {
        // These 441 frames, 20 ms at 22050 Hz, are thrown away so that the ramp does not colour
        // the measurement.
        device->Render(441);
        return Loudness(device->Render(2205));
    };
    source.Play(tone);
    EXPECT_TRUE(source.Playing());
    double playing = settled();
    EXPECT_GT(playing, 1000.0);

    source.SetGain(0.25);
    // Each call to settled uses 2646 frames, so the two so far take 5292 of the tone's 11025. The
    // drop therefore comes from the gain and not from the tone ending.
    double quieter = settled();
    EXPECT_LT(quieter, playing * 0.5);
    EXPECT_GT(quieter, 100.0);

    source.Stop();
    EXPECT_FALSE(source.Playing());
    EXPECT_LT(settled(), 1.0);

    // A tone that is not looped ends on its own.
    source.SetGain(1);
    source.Play(tone);
    // This is 0.6 s of frames, longer than the 0.5 s tone.
    device->Render(22050 * 6 / 10);
    EXPECT_FALSE(source.Playing());
}

// Without a device nothing is heard, but a voice plays as long as its sound would: a track that
// repeats when it ends must not end, and repeat, every frame.
TEST(AudioOutput, SilentDeviceKeepsTimeOnTheGameClock) {
    SteppedAnimationDriver driver;
    GameClock& clock = GameClock::Instance();
    // The clock runs only while something listens to it, so this empty listener keeps time moving
    // for the silent voices.
    auto ticking = QObject::connect(&clock, &GameClock::Ticked, [](double) {});
    driver.Step();

    auto device = AudioDevice::OpenSilent();
    EXPECT_TRUE(device->Silent());
    EXPECT_TRUE(device->Render(100).empty());
    AudioBuffer tone(*device, Sine(22050, 0.5, 440), 1, 22050);
    AudioSource once(*device), looped(*device);
    looped.SetLooping(true);
    once.Play(tone);
    looped.Play(tone);
    driver.Run(0.3, 20);
    EXPECT_TRUE(once.Playing());
    EXPECT_NEAR(once.Offset(), 0.3, 0.05);
    once.Pause();
    // The pause lasts as long as the whole tone, so an offset that still advanced would show here.
    driver.Run(0.5, 20);
    EXPECT_FALSE(once.Playing());
    EXPECT_NEAR(once.Offset(), 0.3, 0.05);
    once.Resume();
    // Resuming at 0.3 s and running 0.3 s more passes the 0.5 s end. The looped voice has run 1.1
    // s by now, two rounds and about 0.1 s.
    driver.Run(0.3, 20);
    EXPECT_FALSE(once.Playing()); // played out
    EXPECT_TRUE(looped.Playing());
    EXPECT_LT(looped.Offset(), 0.5);
    looped.Seek(0.1);
    EXPECT_NEAR(looped.Offset(), 0.1, 1e-9);
    looped.Stop();
    EXPECT_FALSE(looped.Playing());
    QObject::disconnect(ticking);
}

// Builds a 44-byte header followed by the samples. The samples are written as 16 bits whatever
// bits says; that argument changes only the header fields.
std::string Wav(int channels, int rate, int bits, const std::vector<std::int16_t>& samples) {
    // Appends the lowest byte first: 22050 is 0x5622, so with size 4 it becomes 22 56 00 00.
    auto little = [](std::string& out, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    std::string fmt, data, out;
    little(fmt, 1, 2);
    little(fmt, static_cast<std::uint32_t>(channels), 2);
    little(fmt, static_cast<std::uint32_t>(rate), 4);
    little(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    little(fmt, static_cast<std::uint32_t>(channels * bits / 8), 2);
    little(fmt, static_cast<std::uint32_t>(bits), 2);
    for (auto sample : samples)
        little(data, static_cast<std::uint16_t>(sample), 2);
    out = "RIFF";
    // The size counts what follows it: 4 for WAVE, then 8 for each chunk's name and length plus
    // its body.
    little(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
    out += "WAVEfmt ";
    little(out, static_cast<std::uint32_t>(fmt.size()), 4);
    out += fmt + "data";
    little(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

TEST(AudioOutput, ReadsPcmWavFilesAndRefusesOthers) {
    auto device = AudioDevice::OpenLoopback(22050);
    // The 4410 samples are read as left and right pairs, which makes 2205 frames, or 0.1 s.
    auto stereo = AudioBuffer::FromWav(*device, Wav(2, 22050, 16, Sine(22050, 0.2, 300)));
    ASSERT_NE(stereo, nullptr);
    EXPECT_NEAR(stereo->Seconds(), 0.1, 1e-9);
    AudioSource source(*device);
    source.Play(*stereo);
    EXPECT_GT(Loudness(device->Render(1000)), 1000.0);

    std::string good = Wav(1, 22050, 16, Sine(22050, 0.1, 300));
    EXPECT_EQ(AudioBuffer::FromWav(*device, Wav(1, 22050, 8, {1, 2})), nullptr);
    // Byte 30 falls inside the format chunk, whose body spans bytes 20 to 35.
    EXPECT_EQ(AudioBuffer::FromWav(*device, good.substr(0, 30)), nullptr); // cut short
    EXPECT_EQ(AudioBuffer::FromWav(*device, "not a sound at all"), nullptr);
}

} // namespace
} // namespace zelk
