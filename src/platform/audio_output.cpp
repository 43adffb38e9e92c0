/*
 * Plays 16-bit samples through OpenAL, or only keeps their time on the game clock when no device
 * could be opened. OpenAL calls act on the current context, so buffers and sources call `Use` on
 * their device first. `FromWav` turns file bytes into an `AudioBuffer`, whose handle
 * `AudioSource::Play` attaches to its voice. On a silent device handles stay 0, which turns the
 * OpenAL branches off, and `_silent` holds the play instead.
 */
#include "platform/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/log.h"
#include "platform/game_clock.h"

namespace zelk {

namespace {

// The device whose context `Use` made current last, shared by all devices. If other code switched
// the context, `Use` would skip a switch it needs.
const AudioDevice* CurrentDevice = nullptr;

ALCdevice* Device(void* device) {
    return static_cast<ALCdevice*>(device);
}
ALCcontext* Context(void* context) {
    return static_cast<ALCcontext*>(context);
}

// Builds the number from its last byte down, so the first ends up lowest: 44 AC 00 00 gives
// 0xAC44, or 44100. The caller makes sure that `size` bytes, at most four, exist from `at`.
std::uint32_t ReadLittle(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenSilent() {
    auto device = std::unique_ptr<AudioDevice>(new AudioDevice());
    device->_name = "silent";
    return device;
}

AudioDevice& AudioDevice::Output() {
    static std::unique_ptr<AudioDevice> output = OpenDefault();
    return *output;
}

namespace {

// Whether anything could play sound: a sound card or a sound server's socket. Without either,
// asking OpenAL only fills standard error with every backend's complaint.
bool MayHaveOutput() {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists("/dev/snd", error) || std::getenv("PULSE_SERVER"))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && (fs::exists(fs::path(runtime) / "pulse/native", error) ||
                       fs::exists(fs::path(runtime) / "pipewire-0", error));
}

} // namespace

// Never returns null: without a handle or a context the result is a silent device.
std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
    ALCdevice* handle = MayHaveOutput() ? alcOpenDevice(nullptr) : nullptr;
    if (!handle) {
        Log::Info("No audio output device; the game plays silently");
        return OpenSilent();
    }
    ALCcontext* context = alcCreateContext(handle, nullptr);
    if (!context) {
        Log::Warning("The audio device would not make a context; the game plays silently");
        alcCloseDevice(handle);
        return OpenSilent();
    }
    auto device = std::unique_ptr<AudioDevice>(new AudioDevice());
    device->_device = handle;
    device->_context = context;
    const ALCchar* name = alcGetString(handle, ALC_DEVICE_SPECIFIER);
    device->_name = name ? name : "";
    ALCint rate = 0;
    alcGetIntegerv(handle, ALC_FREQUENCY, 1, &rate);
    device->_sampleRate = rate;
    device->Use();
    Log::Info("Audio output: {0} at {1} Hz", device->_name, rate);
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Warning("OpenAL has no loopback device");
        return OpenSilent();
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* handle = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!handle)
        return OpenSilent();
    // Pairs of key and value, closed by a 0. `Render` sizes its result for these stereo shorts.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    ALCcontext* context = alcCreateContext(handle, attributes);
    if (!context) {
        alcCloseDevice(handle);
        return OpenSilent();
    }
    auto device = std::unique_ptr<AudioDevice>(new AudioDevice());
    device->_device = handle;
    device->_context = context;
    device->_loopback = true;
    device->_sampleRate = sampleRate;
    device->_name = "loopback";
    device->Use();
    return device;
}

// The order matters to OpenAL: the context stops being current, then is destroyed, then the device
// closes. Clearing `CurrentDevice` also keeps a later device at the same address from passing for
// the current one in `Use`.
AudioDevice::~AudioDevice() {
    if (CurrentDevice == this) {
        alcMakeContextCurrent(nullptr);
        CurrentDevice = nullptr;
    }
    if (_context)
        alcDestroyContext(Context(_context));
    if (_device)
        alcCloseDevice(Device(_device));
}

bool AudioDevice::Use() const {
    if (Silent())
        return false;
    if (CurrentDevice != this) {
        alcMakeContextCurrent(Context(_context));
        CurrentDevice = this;
    }
    return true;
}

void AudioDevice::SetMasterGain(float gain) {
    if (Use())
        alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

// Two samples a frame: 441 frames return 882 samples, 10 ms at 44100 Hz.
std::vector<std::int16_t> AudioDevice::Render(int frames) {
    if (!_loopback || !Use() || frames <= 0)
        return {};
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(Device(_device), "alcRenderSamplesSOFT"));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2);
    render(Device(_device), samples.data(), frames);
    return samples;
}

AudioBuffer::AudioBuffer(AudioDevice& device, std::span<const std::int16_t> samples, int channels,
                         int sampleRate)
    : _device(device) {
    if (channels <= 0 || sampleRate <= 0)
        return;
    // Set before the device is asked, since a silent play is timed by this length: 88200 samples
    // in 2 channels at 44100 Hz last 1 s.
    _seconds = static_cast<double>(samples.size()) / channels / sampleRate;
    if (!_device.Use())
        return;
    alGenBuffers(1, &_buffer);
    alBufferData(_buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), sampleRate);
}

// Walks the chunks after the 12-byte header, keeps the format from "fmt " and returns at the first
// "data". Other chunks are stepped over; without a data chunk the result is null.
std::unique_ptr<AudioBuffer> AudioBuffer::FromWav(AudioDevice& device, std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return nullptr;
    int channels = 0, rate = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        std::size_t size = ReadLittle(bytes, at + 4, 4);
        std::size_t body = at + 8;
        // The loop condition keeps `body` within the bytes, so this subtraction cannot wrap.
        if (size > bytes.size() - body)
            return nullptr;
        if (id == "fmt " && size >= 16) {
            if (ReadLittle(bytes, body, 2) != 1) // integer PCM only
                return nullptr;
            channels = static_cast<int>(ReadLittle(bytes, body + 2, 2));
            rate = static_cast<int>(ReadLittle(bytes, body + 4, 4));
            bits = static_cast<int>(ReadLittle(bytes, body + 14, 2));
        } else if (id == "data") {
            // `bits` is still 0 if no format chunk came first, so such a file is refused here too.
            if (bits != 16 || (channels != 1 && channels != 2) || rate <= 0)
                return nullptr;
            std::vector<std::int16_t> samples(size / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(ReadLittle(bytes, body + i * 2, 2));
            return std::make_unique<AudioBuffer>(device, samples, channels, rate);
        }
        // Chunks are padded to an even length that `size` leaves out: 5 bytes from 20 put the next
        // chunk at 26.
        at = body + size + (size & 1);
    }
    return nullptr;
}

AudioBuffer::~AudioBuffer() {
    if (_buffer && _device.Use())
        alDeleteBuffers(1, &_buffer);
}

AudioSource::AudioSource(AudioDevice& device) : _device(device) {
    if (_device.Use())
        alGenSources(1, &_source);
}

AudioSource::~AudioSource() {
    if (_source && _device.Use()) {
        alSourceStop(_source);
        alDeleteSources(1, &_source);
    }
}

void AudioSource::Play(const AudioBuffer& buffer) {
    if (_device.Silent()) {
        // The whole record is replaced, so `_looping` carries the setting over; -1 marks it as not
        // paused.
        _silent = {true, _looping, GameClock::Instance().Now(), buffer.Seconds(), -1};
        return;
    }
    if (!_source || !buffer.Handle() || !_device.Use())
        return;
    // OpenAL refuses a new buffer on a source that is playing or paused, so it stops first.
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer.Handle()));
    alSourcePlay(_source);
}

void AudioSource::Pause() {
    // The offset is frozen once; a second pause keeps the first one.
    if (_silent.Active && _silent.PausedAt < 0)
        _silent.PausedAt = SilentOffset();
    if (_source && _device.Use())
        alSourcePause(_source);
}

void AudioSource::Resume() {
    if (_silent.Active && _silent.PausedAt >= 0) {
        // Moves the start so that the offset carries on: paused at 3 s and resumed at game time
        // 50, it becomes 47.
        _silent.Start = GameClock::Instance().Now() - _silent.PausedAt;
        _silent.PausedAt = -1;
    }
    if (_source && _device.Use()) {
        ALint state = 0;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        // Playing a source that is not paused would start it from the beginning, so others are
        // left alone.
        if (state == AL_PAUSED)
            alSourcePlay(_source);
    }
}

void AudioSource::Stop() {
    _silent.Active = false;
    if (_source && _device.Use())
        alSourceStop(_source);
}

void AudioSource::SetGain(float gain) {
    if (_source && _device.Use())
        alSourcef(_source, AL_GAIN, std::max(0.0f, gain));
}

void AudioSource::SetPitch(float pitch) {
    if (_source && _device.Use())
        alSourcef(_source, AL_PITCH, std::clamp(pitch, 0.5f, 2.0f));
}

// Kept twice: `_looping` outlasts the play and feeds the next one, `_silent.Looping` changes the
// one under way.
void AudioSource::SetLooping(bool looping) {
    _looping = looping;
    _silent.Looping = looping;
    if (_source && _device.Use())
        alSourcei(_source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

// Nothing marks a silent play as ended; it is over once the clock passes its length. Started at 10
// with 2 s, it plays until 12.
bool AudioSource::Playing() const {
    if (_device.Silent())
        return _silent.Active && _silent.PausedAt < 0 &&
               (_silent.Looping || GameClock::Instance().Now() - _silent.Start < _silent.Length);
    if (!_source || !_device.Use())
        return false;
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// After 12 s of a 5 s buffer the offset is 2 when looping and 5 when not. A length of 0 skips the
// remainder, which would not be a number.
double AudioSource::SilentOffset() const {
    if (!_silent.Active)
        return 0;
    if (_silent.PausedAt >= 0)
        return _silent.PausedAt;
    double played = GameClock::Instance().Now() - _silent.Start;
    if (_silent.Looping && _silent.Length > 0)
        return std::fmod(played, _silent.Length);
    return std::min(played, _silent.Length);
}

double AudioSource::Offset() const {
    if (_device.Silent())
        return SilentOffset();
    if (!_source || !_device.Use())
        return 0;
    ALfloat seconds = 0;
    alGetSourcef(_source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// A paused silent play moves its stored offset, a running one its start: seeking to 12 at game
// time 50 sets the start to 38.
void AudioSource::Seek(double seconds) {
    if (_silent.Active) {
        double at = std::max(0.0, seconds);
        if (_silent.PausedAt >= 0)
            _silent.PausedAt = at;
        else
            _silent.Start = GameClock::Instance().Now() - at;
    }
    if (!_source || !_device.Use())
        return;
    alSourcef(_source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, seconds)));
}

} // namespace zelk
