// The mixer through the loopback device: effects, loop points, fades, mute, and the libraries'
// loads, of which a stopped or superseded one must never start.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

#include "app/audio_manager.h"
#include "app/sound_libraries.h"
#include "base/log.h"
#include "platform/audio_output.h"

namespace zelk {
namespace {

// Plays generated tones through a loopback device and judges the mixer by the loudness of what was
// rendered. The device renders only on request, so time passes only inside Frames and the results
// do not depend on the real clock. The library tests add WAV files in a temporary folder, whose
// loads finish on pool threads and reach the library through the event loop. They therefore call
// Settle for the loads and Frames for the sound.
constexpr int Rate = 22050;

// A sine of amplitude 8000 that advances 0.2 radians a frame, about 702 Hz at this rate. Its
// loudness is near 5650 at full gain, far above the limits of 50 and 100 that the tests use for
// audible sound.
std::vector<std::int16_t> Tone(double seconds, int channels = 1) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * Rate) *
                                      static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::size_t frame = i / static_cast<std::size_t>(channels); // every channel the same
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(frame) * 0.2));
    }
    return samples;
}

// Root mean square of the samples. An empty list counts as silence, which avoids a division by
// zero.
double Loudness(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (auto sample : samples)
        sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Builds a 16-bit mono PCM file with a 44-byte header. The numbers are copied as they lie in
// memory, so the host must be little-endian, as RIFF is. Three seconds of tone are 66150 samples:
// 132300 bytes of data and a RIFF size of 132336.
QByteArray Wav(const std::vector<std::int16_t>& samples) {
    QByteArray out;
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.append("RIFF");
    u32(36 + bytes);
    out.append("WAVEfmt ");
    // The format chunk is 16 bytes long: PCM, one channel, the rate, bytes per second, bytes per
    // frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(Rate);
    u32(Rate * 2);
    u16(2);
    u16(16);
    out.append("data");
    u32(bytes);
    out.append(reinterpret_cast<const char*>(samples.data()), static_cast<qsizetype>(bytes));
    return out;
}

class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        Device = AudioDevice::OpenLoopback(Rate);
        if (Device->Silent())
            GTEST_SKIP() << "this OpenAL has no loopback device";
        Mixer = std::make_unique<AudioManager>(*Device, nullptr, false);
    }
    AudioClip Clip(double seconds) {
        auto samples = Tone(seconds);
        return std::make_shared<const AudioBuffer>(*Device, samples, 1, Rate);
    }
    // Plays `frames` frames of 1/60 s: the device renders them and the mixer steps.
    double Frames(int frames) {
        std::vector<std::int16_t> heard;
        for (int i = 0; i < frames; ++i) {
            // The division drops a half: 22050 / 60 gives 367 sample frames, so the sound runs
            // slightly behind the mixer's clock. Waits for a clip to end need a few frames more
            // than its length. Rendering comes first, so that Step sees the sources as they are
            // after that stretch has played.
            auto block = Device->Render(Rate / 60);
            heard.insert(heard.end(), block.begin(), block.end());
            Mixer->Step(1.0 / 60);
        }
        return Loudness(heard);
    }

    // The mixer holds a reference to the device, so the device is declared first and destroyed
    // last.
    std::unique_ptr<AudioDevice> Device;
    std::unique_ptr<AudioManager> Mixer;
};

TEST_F(AudioTest, ThirtyTwoEffectsSoundAndTheThirtyThirdIsDropped) {
    AudioClip effect = Clip(1);
    // Checks that an idle mixer is silent, so that the loudness measured later comes from the
    // effects.
    EXPECT_LT(Frames(2), 1.0);
    for (int i = 0; i < AudioManager::SFX_CHANNELS; ++i)
        Mixer->PlayOneShot(effect);
    EXPECT_EQ(Mixer->BusyEffectSources(), 32);
    std::vector<std::string> warnings;
    int listener = Log::AddListener([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning)
            warnings.push_back(line);
    });
    Mixer->PlayOneShot(effect);
    Log::RemoveListener(listener);
    EXPECT_EQ(warnings, std::vector<std::string>{"No available audio sources for SFX."});
    EXPECT_GT(Frames(6), 100.0);
    // With the six frames above this makes 66, or 24222 sample frames, enough for the one-second
    // clip of 22050.
    Frames(60); // played out: the sources are free again
    EXPECT_EQ(Mixer->BusyEffectSources(), 0);
    Mixer->SetSfxVolume(0);
    Mixer->PlayOneShot(effect);
    EXPECT_LT(Frames(6), 1.0);
}

TEST_F(AudioTest, AFadeOfOneAndAHalfSecondsEndsInSilenceWithOneCompletion) {
    AudioClip music = Clip(10);
    int completions = 0;
    Connection completed = Mixer->MusicComplete.Connect([&](const AudioClip& clip) {
        EXPECT_EQ(clip, music);
        ++completions;
    });
    Mixer->StartMusic(music, 0, 10, false);
    double full = Frames(10);
    EXPECT_GT(full, 100.0);
    // The fade takes 90 steps of 1/60 s. The 30 and 45 frames that follow stop at step 75, before
    // any completion; the 20 after them pass its end.
    Mixer->StopMusic(music, 1.5F);
    double early = Frames(30);
    double late = Frames(45);
    EXPECT_LT(late, early);
    EXPECT_EQ(completions, 0);
    Frames(20); // about 90 frames in all
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Mixer->MusicSourcesWith(music), 0);
    EXPECT_LT(Frames(5), 1.0);

    // A stop without a fade ends at once, with no completion.
    Mixer->StartMusic(music, 0, 10, false);
    Frames(2);
    Mixer->StopAllMusic(0);
    // Checked before any further step: a stop with no fade frees the source within the call.
    EXPECT_EQ(Mixer->MusicSourcesWith(music), 0);
    Frames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(AudioTest, TheSameTrackAskedForDuringItsFadeGoesOnWithoutASecondCopy) {
    AudioClip music = Clip(10);
    Mixer->StartMusic(music, 0, 10, false);
    Frames(5);
    Mixer->StopMusic(music, 1.5F);
    Frames(30);
    EXPECT_LT(Mixer->MusicGain(music), Mixer->MusicVolume() * Mixer->MasterVolume());
    Mixer->StartMusic(music, 0, 10, false);
    // The source that was fading is taken up again, so there is no moment with two copies.
    EXPECT_EQ(Mixer->MusicSourcesWith(music), 1);
    // The fade had 60 of its 90 steps left. Had it not been cancelled, the source would be gone by
    // now and the gain check below would fail.
    Frames(120); // the fade would have ended long ago
    EXPECT_EQ(Mixer->MusicSourcesWith(music), 1);
    EXPECT_FLOAT_EQ(Mixer->MusicGain(music), Mixer->MusicVolume() * Mixer->MasterVolume());
}

TEST_F(AudioTest, LoopPointsAreClampedAndShortLoopsPlayOnce) {
    AudioClip clip = Clip(2);
    int completions = 0;
    Connection completed = Mixer->AmbienceComplete.Connect([&](const AudioClip&) { ++completions; });
    // (1.8, 1.9): too close to loop: plays once and completes at its end.
    Mixer->StartAmbience(clip, 1.8F, 1.9F, false);
    // The ten extra frames matter: 120 would render 44040 sample frames, just short of the clip's
    // 44100.
    Frames(60 * 2 + 10);
    EXPECT_EQ(completions, 1);
    // (-3, 1): loops from 0 to 1 s and never completes by itself.
    Mixer->StartAmbience(clip, -3, 1, false);
    // Five seconds go round the one-second loop several times and would also pass the end of the
    // two-second clip, so an unchanged count shows that it loops.
    Frames(60 * 5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Mixer->AmbienceSourcesWith(clip), 1);
    Mixer->StopAllAmbience(0);
}

TEST_F(AudioTest, MuteSilencesEverythingAndClearingItRestoresTheVolumes) {
    AudioClip music = Clip(5);
    Mixer->SetMusicVolume(0.5F);
    Mixer->SetMasterVolume(0.8F);
    Mixer->StartMusic(music, 0, 5, false);
    EXPECT_GT(Frames(5), 50.0);
    Mixer->SetMute(true);
    Frames(2); // what the device had mixed already
    EXPECT_LT(Frames(5), 1.0);
    Mixer->SetMute(false);
    // The gain is music volume times master volume, 0.5 * 0.8. Mute must leave both settings as
    // they were.
    EXPECT_FLOAT_EQ(Mixer->MusicGain(music), 0.4F);
    EXPECT_GT(Frames(5), 50.0);
}

class LibraryTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the code
        // below would go on with no mixer made.
        if (IsSkipped())
            return;
        QDir(Folder.path()).mkpath("Sounds/music");
        QDir(Folder.path()).mkpath("Sounds/ambience");
        for (QString name : {"Sounds/music/a.wav", "Sounds/ambience/x.wav", "Sounds/ambience/y.wav"}) {
            QFile file(Folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(Wav(Tone(3)));
        }
        Clips = std::make_unique<ClipStore>(*Device, Folder.path());
    }
    void Settle() {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        // The second pass picks up events that handlers queued during the first.
        QCoreApplication::processEvents();
    }
    // Declared before the store, so the folder is removed only after the store is gone. Both go
    // before the device and mixer of the base class.
    QTemporaryDir Folder;
    std::unique_ptr<ClipStore> Clips;
};

TEST_F(LibraryTest, MusicStoppedWhileItLoadsNeverStarts) {
    MusicLibrary music(*Mixer, *Clips, {MusicTrackSpec{MusicId::TrailerMusic, "Sounds/music/a.wav", 0, 3}});
    music.PlayTrack(MusicId::TrailerMusic, true);
    // Stopping before Settle lets the clip arrive after the stop, when it must be ignored.
    music.StopMusic();
    Settle();
    EXPECT_EQ(music.CurrentClip(), nullptr);
    EXPECT_LT(Frames(10), 1.0);

    music.PlayTrack(MusicId::TrailerMusic, true);
    Settle();
    ASSERT_NE(music.CurrentClip(), nullptr);
    EXPECT_GT(Frames(10), 100.0);
    // Asked for again while it sounds: the same clip, still one source.
    AudioClip playing = music.CurrentClip();
    music.PlayTrack(MusicId::TrailerMusic, true);
    Settle();
    // Compares the shared pointers, so an equal clip loaded afresh would not pass.
    EXPECT_EQ(music.CurrentClip(), playing);
    EXPECT_EQ(Mixer->MusicSourcesWith(playing), 1);
}

TEST_F(LibraryTest, ASupersededAmbientLoadGivesWayToTheLaterOne) {
    AmbientAudioLibrary ambience(
        *Mixer, *Clips,
        {AmbientTrackSpec{AmbientAudioId::Amberfall, BookId::Amberfall, "Sounds/ambience/x.wav", 0, 0},
         AmbientTrackSpec{AmbientAudioId::Glassmire, BookId::Glassmire, "Sounds/ambience/y.wav", 0, 0}},
        false);
    ambience.PlayBookTrack(BookId::Amberfall);
    // Asked for before the first load could be delivered, so both are pending and only the later
    // may sound, whichever finishes first.
    ambience.PlayBookTrack(BookId::Glassmire);
    Settle();
    ASSERT_NE(ambience.CurrentSpec(), nullptr);
    EXPECT_EQ(ambience.CurrentSpec()->Book, BookId::Glassmire);
    AudioClip glassmire = ambience.CurrentClip();
    EXPECT_EQ(Mixer->AmbienceSourcesWith(glassmire), 1);
    EXPECT_EQ(Mixer->AmbienceSourcesWith(Clips->LoadNow("Sounds/ambience/x.wav")), 0);

    // Without the shuffle a finished ambient track repeats.
    Frames(60 * 3 + 10);
    EXPECT_EQ(ambience.CurrentClip(), glassmire);
    EXPECT_EQ(Mixer->AmbienceSourcesWith(glassmire), 1);

    ambience.StopAmbientAudio();
    ambience.PlayBookTrack(static_cast<BookId>(5)); // no track: logged, nothing sounds
    Settle();
    EXPECT_EQ(ambience.CurrentSpec(), nullptr);
}

TEST(SoundLibraryNames, IdsAreFilesInSnakeCase) {
    EXPECT_EQ(SnakeCase("DrawCard"), "draw_card");
    EXPECT_EQ(SnakeCase("Hover"), "hover");
    TrackLists lists;
    ASSERT_TRUE(lists.FromJson(
        R"({"MusicTracks":[{"id":0,"audioResource":"Sounds/music/t.wav","loopInTime":0,"loopOutTime":72}],
        "AmbientTracks":[{"id":11,"book":17,"audioResource":"Sounds/ambience/o.wav","loopInTime":0,"loopOutTime":0},
                         {"id":99,"book":0,"audioResource":"bad"}]})"));
    ASSERT_EQ(lists.Music.size(), 1U);
    EXPECT_FLOAT_EQ(lists.Music[0].LoopOutTime, 72);
    ASSERT_EQ(lists.Ambient.size(), 1U); // an id the game does not have is left out
    // The list stores books by number, and 17 is read as Oddments.
    EXPECT_EQ(lists.Ambient[0].Book, BookId::Oddments);
}

} // namespace
} // namespace zelk
