// Sound output over OpenAL Soft: a device, sample buffers and the sources that play them.
//
// `AudioDevice::OpenDefault` opens the system's output; where there is none the device is silent
// and every buffer and source made on it still exists but does nothing, so the game runs the same
// without sound. `AudioDevice::OpenLoopback` renders the mix into memory instead, so that a test
// can hear what would have played. Buffers and sources belong to one device and must go before
// it does. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class AudioDevice {
public:
    // The system's default output, or a silent device when it cannot be opened.
    static std::unique_ptr<AudioDevice> OpenDefault();
    // A device that mixes into memory at `sampleRate`, in stereo 16-bit samples; silent when the
    // OpenAL library lacks loopback support.
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate = 44100);
    // A device that plays nothing.
    static std::unique_ptr<AudioDevice> OpenSilent();
    // The game's output, opened on first use with `OpenDefault` and kept to the end of the process.
    static AudioDevice& Output();

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Silent() const { return _context == nullptr; }
    bool Loopback() const { return _loopback; }
    std::string Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }

    // The gain of everything the device plays, 0 to 1.
    void SetMasterGain(float gain);

    // Mixes the next `frames` frames (interleaved left, right) of a loopback device; empty
    // otherwise.
    std::vector<std::int16_t> Render(int frames);

    // Makes this device's context the current one, for the calls of its buffers and sources.
    bool Use() const;

private:
    AudioDevice() = default;

    void* _device = nullptr;  // ALCdevice
    void* _context = nullptr; // ALCcontext
    bool _loopback = false;
    int _sampleRate = 0;
    std::string _name;
};

// Sixteen-bit samples held by the device, mono or interleaved stereo.
class AudioBuffer {
public:
    AudioBuffer(AudioDevice& device, std::span<const std::int16_t> samples, int channels, int sampleRate);
    // A buffer from the bytes of a PCM WAV file (16-bit, 1 or 2 channels); none when not one.
    static std::unique_ptr<AudioBuffer> FromWav(AudioDevice& device, std::string_view bytes);
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    double Seconds() const { return _seconds; }
    unsigned Handle() const { return _buffer; }

private:
    AudioDevice& _device;
    unsigned _buffer = 0;
    double _seconds = 0;
};

// A voice that plays one buffer at a time.
class AudioSource {
public:
    explicit AudioSource(AudioDevice& device);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Plays `buffer` from its start, replacing whatever played; the buffer must outlive the play.
    void Play(const AudioBuffer& buffer);
    void Pause();
    void Resume();
    void Stop();
    void SetGain(float gain);
    void SetPitch(float pitch);
    void SetLooping(bool looping);
    bool Playing() const;
    // Seconds into the buffer being played.
    double Offset() const;
    // Moves the play position to `seconds` into the buffer (a loop point).
    void Seek(double seconds);

private:
    // A voice of a silent device plays nothing but keeps time on the game clock, so that whatever
    // waits for a sound to end (a track that repeats, the next of a shuffle) waits as long as the
    // sound would have played instead of hearing at once that it ended.
    struct SilentPlay {
        bool Active = false;
        bool Looping = false;
        double Start = 0;     // game time at which the buffer's start played
        double Length = 0;    // the buffer's seconds
        double PausedAt = -1; // the offset it paused at; negative while not paused
    };
    double SilentOffset() const;

    AudioDevice& _device;
    unsigned _source = 0;
    bool _looping = false;
    SilentPlay _silent;
};

} // namespace zelk
