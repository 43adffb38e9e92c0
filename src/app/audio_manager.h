// The one mixer: every audio source of the game, over the platform's audio device.
//
// 32 effect sources play one-shots; 4 music and 4 ambience sources play tracks with loop points
// and fade out. The effective volume of a source is its channel's volume times the master volume,
// or 0 while muted. A track whose loop points lie more than half a second apart loops between
// them until stopped (the device itself loops when the loop-out point is the clip's end); others
// play once and then complete, raising `MusicComplete` or `AmbienceComplete` with their clip.
// A fade that runs out completes too; a stop without a fade does not.
//
// Everything is made once, at construction; playing never makes a source. Per-frame work runs on
// the game clock (or `Step`, for a test that drives it by hand). Main thread only.
#pragma once

#include "base/signal.h"

#include <QtCore/QObject>

#include <array>
#include <memory>

namespace zelk {

class AudioBuffer;
class AudioDevice;
class AudioSource;
class Settings;

using AudioClip = std::shared_ptr<const AudioBuffer>;

class AudioManager : public QObject {
    Q_OBJECT

public:
    static constexpr int SFX_CHANNELS = 32;
    static constexpr int MUSIC_SOURCES = 4;
    static constexpr int AMBIENCE_SOURCES = 4;

    // Reads the starting volumes from `settings` ("SFX Volume", "Music Volume", "Master Volume";
    // none: the defaults). Becomes the instance unless one exists: the first mixer stays.
    // `tickWithClock` false leaves the per-frame step to the caller.
    explicit AudioManager(AudioDevice& device, const Settings* settings = nullptr, bool tickWithClock = true,
                          QObject* parent = nullptr);
    ~AudioManager() override;

    static AudioManager* Instance();

    bool Mute() const { return _muteAll; }
    float MasterVolume() const { return _masterVolume; }
    float SfxVolume() const { return _sfxVolume; }
    float MusicVolume() const { return _musicVolume; }
    float AmbienceVolume() const { return _ambienceVolume; }
    void SetMute(bool mute);
    void SetMasterVolume(float volume);
    void SetSfxVolume(float volume);
    void SetMusicVolume(float volume);
    void SetAmbienceVolume(float volume);

    // An effect on the first free effect source; dropped with a warning when all 32 are busy.
    void PlayOneShot(const AudioClip& clip);
    // A music clip once, without loop points.
    void PlayMusicTrack(const AudioClip& clip, bool allowOverlay);
    // A clip with loop points on the music (ambience) sources. Without overlay, a source already
    // playing this clip keeps playing it and any fade it was in is cancelled.
    void StartMusic(const AudioClip& clip, float loopInTime, float loopOutTime, bool allowOverlay);
    void StartAmbience(const AudioClip& clip, float loopInTime, float loopOutTime, bool allowOverlay);
    // Fades out the sources playing `clip` (every playing source); 0 or less stops at once.
    void StopMusic(const AudioClip& clip, float fadeOutTime);
    void StopAmbience(const AudioClip& clip, float fadeOutTime);
    void StopAllMusic(float fadeOutTime);
    void StopAllAmbience(float fadeOutTime);

    // One frame of `seconds`: loop points, fades and completions.
    void Step(double seconds);

    Signal<AudioClip> MusicComplete;
    Signal<AudioClip> AmbienceComplete;

    // For tests and the developer tools: what the sources hold.
    int BusyEffectSources() const;
    int MusicSourcesWith(const AudioClip& clip) const;
    int AmbienceSourcesWith(const AudioClip& clip) const;
    // The gain of the first music (ambience) source holding `clip`; -1 when none does.
    float MusicGain(const AudioClip& clip) const;
    float AmbienceGain(const AudioClip& clip) const;

private:
    struct MusicSource {
        std::unique_ptr<AudioSource> Source;
        AudioClip Clip;
        bool CanLoop = true;
        float LoopInTime = 0;
        float LoopOutTime = 0;
        float FadeOutTime = 0;
        bool LoopWhileFading = false;
        bool Ending = false;
        float Gain = 0;
    };
    struct EffectSource {
        std::unique_ptr<AudioSource> Source;
        AudioClip Clip;
    };
    using Group = std::array<MusicSource, MUSIC_SOURCES>;

    float Effective(float channel) const { return _muteAll ? 0.0F : channel * _masterVolume; }
    void ApplyVolumes(bool effects, bool music, bool ambience);
    bool Free(const AudioSource& source, const AudioClip& held) const;
    // The source for `clip` in `group`, or none (a same-clip source without overlay: its fade is
    // cancelled and none is returned too).
    MusicSource* Choose(Group& group, const AudioClip& clip, bool allowOverlay);
    void Start(Group& group, float channel, const AudioClip& clip, float loopIn, float loopOut,
               bool allowOverlay);
    void Stop(Group& group, const AudioClip* clip, float fadeOutTime);
    void StepGroup(Group& group, double seconds, Signal<AudioClip>& complete);

    AudioDevice& _device;
    float _sfxVolume = 0.75F;
    float _musicVolume = 0.75F;
    float _ambienceVolume = 0.75F;
    float _masterVolume = 0.75F;
    bool _muteAll = false;
    std::array<EffectSource, SFX_CHANNELS> _sources;
    Group _musicSources;
    Group _ambienceSources;
};

} // namespace zelk
