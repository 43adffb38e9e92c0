/*
 * Plays sound effects, music and ambience through fixed sets of device sources that are created
 * once and reused. Starting a sound picks a free source, sets its gain and plays it; if none is
 * free, the request is dropped with a warning. Looping, fading and the completion signals are the
 * work of `Step`, which has to be called regularly with the elapsed seconds. A music or ambience
 * source counts as in use while it holds a `Clip`, and `StepGroup` clears that before it signals,
 * so a listener can start the next track at once.
 */
#include "app/audio_manager.h"

#include "base/log.h"
#include "platform/audio_output.h"
#include "platform/game_clock.h"
#include "platform/settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelk {

namespace {

AudioManager* TheMixer = nullptr;
bool ApplicationIsQuitting = false;

float Clamp01(float volume) {
    return std::clamp(volume, 0.0F, 1.0F);
}

} // namespace

AudioManager::AudioManager(AudioDevice& device, const Settings* settings, bool tickWithClock, QObject* parent)
    : QObject(parent), _device(device) {
    // The first manager becomes the instance, and later ones leave it in place. Once the instance
    // has been destroyed, no other takes over.
    if (!TheMixer && !ApplicationIsQuitting)
        TheMixer = this;
    // Without settings the members keep their initial volumes.
    if (settings) {
        _sfxVolume = Clamp01(settings->Get<float>("SFX Volume", 0.75F));
        _musicVolume = Clamp01(settings->Get<float>("Music Volume", 0.75F));
        _ambienceVolume = Clamp01(settings->Get<float>("Music Volume", _musicVolume));
        _masterVolume = Clamp01(settings->Get<float>("Master Volume", 0.75F));
    }
    for (EffectSource& effect : _sources)
        effect.Source = std::make_unique<AudioSource>(_device);
    for (Group* group : {&_musicSources, &_ambienceSources})
        for (MusicSource& music : *group)
            music.Source = std::make_unique<AudioSource>(_device);
    // Without the clock the owner must call `Step` itself; otherwise fades do not progress and
    // tracks never report their end.
    if (tickWithClock)
        connect(&GameClock::Instance(), &GameClock::Ticked, this, &AudioManager::Step);
}

AudioManager::~AudioManager() {
    if (TheMixer == this) {
        TheMixer = nullptr;
        ApplicationIsQuitting = true;
    }
}

AudioManager* AudioManager::Instance() {
    return TheMixer;
}

void AudioManager::SetMute(bool mute) {
    _muteAll = mute;
    ApplyVolumes(true, true, true);
}

void AudioManager::SetMasterVolume(float volume) {
    _masterVolume = Clamp01(volume);
    ApplyVolumes(true, true, true);
}

void AudioManager::SetSfxVolume(float volume) {
    _sfxVolume = Clamp01(volume);
    ApplyVolumes(true, false, false);
}

void AudioManager::SetMusicVolume(float volume) {
    _musicVolume = Clamp01(volume);
    ApplyVolumes(false, true, false);
}

void AudioManager::SetAmbienceVolume(float volume) {
    _ambienceVolume = Clamp01(volume);
    ApplyVolumes(false, false, true);
}

// Brings sources that are already sounding in line with changed volumes. Music sources without a
// clip are skipped, since they get their gain when a track starts.
void AudioManager::ApplyVolumes(bool effects, bool music, bool ambience) {
    if (effects)
        for (EffectSource& effect : _sources)
            effect.Source->SetGain(Effective(_sfxVolume));
    auto apply = [](Group& group, float gain) {
        for (MusicSource& source : group)
            if (source.Clip) {
                source.Gain = gain;
                source.Source->SetGain(gain);
            }
    };
    if (music)
        apply(_musicSources, Effective(_musicVolume));
    if (ambience)
        apply(_ambienceSources, Effective(_ambienceVolume));
}

// The offset test also frees a source that the device still reports as playing although its clip
// has run to the end.
bool AudioManager::Free(const AudioSource& source, const AudioClip& held) const {
    return !held || !source.Playing() || source.Offset() >= held->Seconds();
}

void AudioManager::PlayOneShot(const AudioClip& clip) {
    if (!clip)
        return;
    for (EffectSource& effect : _sources) {
        if (!Free(*effect.Source, effect.Clip))
            continue;
        effect.Clip = clip;
        effect.Source->SetGain(Effective(_sfxVolume));
        effect.Source->SetLooping(false);
        effect.Source->Play(*clip);
        return;
    }
    Log::Warning("No available audio sources for SFX.");
}

// Gives the source to start `clip` on, or null when there is nothing to start: either no source is
// free, or the track is already playing and overlay is off. Callers treat both alike.
AudioManager::MusicSource* AudioManager::Choose(Group& group, const AudioClip& clip, bool allowOverlay) {
    MusicSource* candidate = nullptr;
    for (MusicSource& source : group) {
        if (!allowOverlay && source.Clip == clip && source.Source->Playing()) {
            source.Ending = false; // the same track asked for again: it goes on, its fade is off
            source.Source->SetGain(source.Gain =
                                       Effective(&group == &_musicSources ? _musicVolume : _ambienceVolume));
            return nullptr;
        }
        if (!candidate && Free(*source.Source, source.Clip)) {
            // Without overlay the search goes on after a free source is found, because a later one
            // may already be playing this clip; stopping here would start it twice.
            candidate = &source;
            if (allowOverlay)
                break;
        }
    }
    if (!candidate)
        Log::Warning("No available audio sources for music.");
    return candidate;
}

void AudioManager::PlayMusicTrack(const AudioClip& clip, bool allowOverlay) {
    if (!clip)
        return;
    MusicSource* source = Choose(_musicSources, clip, allowOverlay);
    if (!source)
        return;
    source->Clip = clip;
    source->Gain = Effective(_musicVolume);
    source->Source->SetGain(source->Gain);
    source->Ending = false;
    source->LoopInTime = 0;
    source->LoopOutTime = static_cast<float>(clip->Seconds());
    // A plain track runs once to its end, where `StepGroup` finishes it. The loop fields are reset
    // because the source may have looped before.
    source->CanLoop = false;
    source->LoopWhileFading = false;
    source->FadeOutTime = 0;
    source->Source->SetLooping(false);
    source->Source->Play(*clip);
}

void AudioManager::Start(Group& group, float channel, const AudioClip& clip, float loopIn, float loopOut,
                         bool allowOverlay) {
    if (!clip)
        return;
    auto length = static_cast<float>(clip->Seconds());
    // Out-of-range loop points fall back to the whole clip. For a clip of 90 seconds, a loop from
    // 12 to 0 becomes 12 to 90, and a loop-in of 100 becomes 0.
    if (loopOut < loopIn || loopOut > length)
        loopOut = length;
    if (loopIn < 0 || loopIn > length)
        loopIn = 0;
    MusicSource* source = Choose(group, clip, allowOverlay);
    if (!source)
        return;
    source->Clip = clip;
    source->Gain = Effective(channel);
    source->Source->SetGain(source->Gain);
    source->Ending = false;
    source->FadeOutTime = 0;
    source->LoopInTime = loopIn;
    source->LoopOutTime = loopOut;
    // A stretch of half a second or less is not looped, and the track plays through once.
    source->CanLoop = loopOut - loopIn > 0.5F;
    source->LoopWhileFading = true;
    // Where the loop is the whole clip from some point to its end, the device wraps
    // sample-accurately; a loop-in above 0 still needs the jump, which the frame step makes.
    bool deviceLoops =
        source->CanLoop && std::fabs(length - loopOut) < std::numeric_limits<float>::min() && loopIn <= 0;
    source->Source->SetLooping(deviceLoops);
    source->Source->Play(*clip);
}

void AudioManager::StartMusic(const AudioClip& clip, float loopInTime, float loopOutTime, bool allowOverlay) {
    Start(_musicSources, _musicVolume, clip, loopInTime, loopOutTime, allowOverlay);
}

void AudioManager::StartAmbience(const AudioClip& clip, float loopInTime, float loopOutTime,
                                 bool allowOverlay) {
    Start(_ambienceSources, _ambienceVolume, clip, loopInTime, loopOutTime, allowOverlay);
}

// A null `clip` matches each playing source of the group. With no fade time the source is freed
// here and no completion is signalled; otherwise this only marks it, and `StepGroup` fades it and
// signals at the end.
void AudioManager::Stop(Group& group, const AudioClip* clip, float fadeOutTime) {
    for (MusicSource& source : group) {
        if (!source.Clip || (clip && source.Clip != *clip) || !source.Source->Playing())
            continue;
        if (fadeOutTime <= 0) {
            source.Source->Stop();
            source.Clip.reset();
            source.Ending = false;
            continue;
        }
        source.Ending = true;
        source.FadeOutTime = fadeOutTime;
    }
}

void AudioManager::StopMusic(const AudioClip& clip, float fadeOutTime) {
    if (clip)
        Stop(_musicSources, &clip, fadeOutTime);
}
void AudioManager::StopAmbience(const AudioClip& clip, float fadeOutTime) {
    if (clip)
        Stop(_ambienceSources, &clip, fadeOutTime);
}
void AudioManager::StopAllMusic(float fadeOutTime) {
    Stop(_musicSources, nullptr, fadeOutTime);
}
void AudioManager::StopAllAmbience(float fadeOutTime) {
    Stop(_ambienceSources, nullptr, fadeOutTime);
}

void AudioManager::Step(double seconds) {
    StepGroup(_musicSources, seconds, MusicComplete);
    StepGroup(_ambienceSources, seconds, AmbienceComplete);
}

void AudioManager::StepGroup(Group& group, double seconds, Signal<AudioClip>& complete) {
    for (MusicSource& source : group) {
        if (!source.Clip)
            continue;
        // Kept apart because the source's own `Clip` is cleared before listeners are told which
        // one ended.
        AudioClip clip = source.Clip;
        bool finished = false;
        AudioSource& voice = *source.Source;
        // A track that neither loops nor is wanted any more ends here, while a looping one is
        // started again.
        if (!voice.Playing()) {
            if (!source.CanLoop || source.Ending) {
                // Played out, or nothing left to fade.
                voice.Stop();
                finished = true;
            } else {
                // Ran off its end between two frames: back to the loop-in point.
                voice.Play(*clip);
                voice.Seek(source.LoopInTime);
            }
        } else {
            double offset = voice.Offset();
            // Needed for loops the device does not wrap itself, such as one that starts after an
            // intro. The jump happens on the first step past the loop-out point, so it may come up
            // to a step late.
            if (source.CanLoop && offset >= source.LoopOutTime && (source.LoopWhileFading || !source.Ending))
                voice.Seek(source.LoopInTime);
            if (source.Ending) {
                if (offset >= clip->Seconds()) {
                    voice.Stop();
                    finished = true;
                } else {
                    source.FadeOutTime -= static_cast<float>(seconds);
                    if (source.FadeOutTime <= 0) {
                        voice.Stop();
                        finished = true;
                    } else {
                        // Scales by the time left over the time left before this step, which makes
                        // the fade linear. With 2 seconds to go, a gain of 0.8 and steps of 0.5,
                        // the gain runs 0.6, 0.4, 0.2, and the fourth step stops the source.
                        source.Gain *=
                            source.FadeOutTime / (source.FadeOutTime + static_cast<float>(seconds));
                        voice.SetGain(source.Gain);
                    }
                }
            }
        }
        if (finished) {
            source.Clip.reset();
            source.Ending = false;
            // Comes last, as a listener may start a new track that takes this very source.
            complete(clip);
        }
    }
}

int AudioManager::BusyEffectSources() const {
    return static_cast<int>(
        std::count_if(_sources.begin(), _sources.end(),
                      [this](const EffectSource& effect) { return !Free(*effect.Source, effect.Clip); }));
}

int AudioManager::MusicSourcesWith(const AudioClip& clip) const {
    return static_cast<int>(
        std::count_if(_musicSources.begin(), _musicSources.end(),
                      [&](const MusicSource& source) { return clip && source.Clip == clip; }));
}

int AudioManager::AmbienceSourcesWith(const AudioClip& clip) const {
    return static_cast<int>(
        std::count_if(_ambienceSources.begin(), _ambienceSources.end(),
                      [&](const MusicSource& source) { return clip && source.Clip == clip; }));
}

// Gives the gain of the first source holding the clip, including the progress of a fade. The -1
// cannot be mistaken for silence, which is 0.
float AudioManager::MusicGain(const AudioClip& clip) const {
    for (const MusicSource& source : _musicSources)
        if (clip && source.Clip == clip)
            return source.Gain;
    return -1;
}

float AudioManager::AmbienceGain(const AudioClip& clip) const {
    for (const MusicSource& source : _ambienceSources)
        if (clip && source.Clip == clip)
            return source.Gain;
    return -1;
}

} // namespace zelk
