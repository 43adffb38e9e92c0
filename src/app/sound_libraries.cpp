/*
 * Turns sound ids into clips and tells the mixer what to play. Effects are read up front into maps
 * and played at once, while music and ambience go through a background load whose callback starts
 * the track on the main thread. Both track libraries number their loads and drop a callback whose
 * number is no longer the latest. They also listen for the mixer's completion signals to decide
 * what follows a finished clip. The clip store keeps weak references, so a clip lives only as long
 * as something else holds it.
 */
#include "app/sound_libraries.h"

#include "base/json.h"
#include "base/log.h"
#include "base/record.h"
#include "platform/audio_output.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>

#include <cctype>
#include <random>

namespace zelk {

namespace {

// Non-owning pointers: each constructor sets its own, and a destructor clears it only if it still
// points at the object being destroyed.
SoundLibrary* TheSounds = nullptr;
MusicLibrary* TheMusic = nullptr;
AmbientAudioLibrary* TheAmbience = nullptr;
constexpr float LibraryFade = 1.5F;

// Both bounds of the distribution are inclusive, hence count - 1: a count of 4 gives 0 to 3. The
// count must be at least 1, or the range is invalid. The engine is seeded once, on first use.
int PlainRandomBelow(int count) {
    static std::mt19937 engine(std::random_device{}());
    return std::uniform_int_distribution<int>(0, count - 1)(engine);
}

float NumberOr(JsonNode node, float fallback) {
    auto number = node.AsNumber();
    return number ? static_cast<float>(*number) : fallback;
}

// Leaves the value untouched and returns false when the node holds no integer or the integer is no
// described enumerator, so the cast below can't produce an unknown id.
template <class E>
bool ReadEnum(JsonNode node, E& value) {
    auto number = node.AsInteger();
    if (!number || !record_detail::IsEnumerator<E>(*number))
        return false;
    value = static_cast<E>(*number);
    return true;
}

template <class E>
void LoadGroup(ClipStore& clips, const char* folder, std::map<E, AudioClip>& into) {
    // Walks the enumerators listed in BOOST_DESCRIBE_ENUM, so an id added to an enum but not to
    // its describe line gets no clip. FxSound::DrawCard in folder "fx" becomes
    // "Sounds/fx/draw_card.wav".
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto enumerator) {
        if (enumerator.value == E::Undefined)
            return;
        QString resource = QStringLiteral("Sounds/%1/%2.wav")
                               .arg(folder, QString::fromStdString(SnakeCase(enumerator.name)));
        // Only clips that loaded enter the map, which is why PlayFrom treats an absent id as a
        // normal case and just logs it.
        if (AudioClip clip = clips.LoadNow(resource))
            into[enumerator.value] = std::move(clip);
    });
}

template <class E>
void PlayFrom(AudioManager& mixer, const std::map<E, AudioClip>& clips, E id, const char* what) {
    auto found = clips.find(id);
    if (found == clips.end()) {
        Log::Info("MISSING SOUND LIBRARY CLIP for {0} {1}", what, EnumName(id));
        return;
    }
    mixer.PlayOneShot(found->second);
}

} // namespace

std::string SnakeCase(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The character functions are undefined for negative values, so a plain char has to be
        // converted first.
        auto c = static_cast<unsigned char>(name[i]);
        // Every capital after the first character gets its own underscore, runs included:
        // "UIClick" would become "u_i_click".
        if (std::isupper(c) && i > 0)
            out += '_';
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

// ---- clips ----

ClipStore::ClipStore(AudioDevice& device, QString folder, QObject* parent)
    : QObject(parent), _device(device), _folder(std::move(folder)) {}

// Looks in the store again although the callers already did: two background loads of one file can
// overlap, and the second to finish must return the first one's clip instead of making a copy. A
// failed decode is not remembered, so the next request tries again.
AudioClip ClipStore::Make(const QString& resource, const QByteArray& bytes) {
    if (auto held = _loaded.value(resource).lock())
        return held;
    std::shared_ptr<const AudioBuffer> clip = AudioBuffer::FromWav(
        _device, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!clip) {
        Log::Error("Not a 16-bit PCM WAV file: {0}", resource.toStdString());
        return nullptr;
    }
    _loaded.insert(resource, clip);
    return clip;
}

AudioClip ClipStore::LoadNow(const QString& resource) {
    if (auto held = _loaded.value(resource).lock())
        return held;
    QFile file(_folder + "/" + resource);
    if (!file.open(QIODevice::ReadOnly)) {
        Log::Warning("Cannot read the sound {0}", file.fileName().toStdString());
        return nullptr;
    }
    return Make(resource, file.readAll());
}

void ClipStore::LoadAsync(const QString& resource, QObject* context, std::function<void(AudioClip)> done) {
    // The worker only carries these guarded pointers along; they are tested on the main thread,
    // where the objects may have been destroyed in the meantime.
    QPointer<ClipStore> self(this);
    QPointer<QObject> receiver(context);
    // The strong reference travels with the queued call, so the clip can't expire before it is
    // delivered. Because callers never get their answer inside this call, they may finish updating
    // their own state after it.
    if (auto held = _loaded.value(resource).lock()) {
        // Still answered on a later turn, like every load.
        QMetaObject::invokeMethod(
            this,
            [receiver, done = std::move(done), held] {
                if (receiver)
                    done(held);
            },
            Qt::QueuedConnection);
        return;
    }
    QString path = _folder + "/" + resource;
    QThreadPool::globalInstance()->start([self, receiver, done = std::move(done), path, resource] {
        QFile file(path);
        // Stays empty when the file can't be opened, which keeps that case apart from a file that
        // opens but has no bytes.
        std::optional<QByteArray> bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        // Posted to the application object rather than to the store, since the store may already
        // be gone when the read ends. Make then runs on the main thread, so the hash needs no
        // lock.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, receiver, done, bytes, resource] {
                if (!self || !receiver)
                    return;
                done(bytes ? self->Make(resource, *bytes) : nullptr);
            },
            Qt::QueuedConnection);
    });
}

// ---- track lists ----

bool TrackLists::FromJson(std::string_view json) {
    JsonDocument document(json);
    // Checked before the lists are cleared, so a rejected text leaves the earlier lists in place.
    if (!document.IsValid() || !document.Root().IsObject())
        return false;
    Music.clear();
    Ambient.clear();
    JsonNode music = document.Root()["MusicTracks"];
    for (std::size_t i = 0; i < music.Size(); ++i) {
        MusicTrackSpec spec;
        // An entry with an unknown id is skipped alone; the rest of the list still loads. Missing
        // loop times become 0.
        if (!ReadEnum(music[i]["id"], spec.Id))
            continue;
        spec.AudioResource = music[i]["audioResource"].AsString().value_or("");
        spec.LoopInTime = NumberOr(music[i]["loopInTime"], 0);
        spec.LoopOutTime = NumberOr(music[i]["loopOutTime"], 0);
        Music.push_back(spec);
    }
    JsonNode ambient = document.Root()["AmbientTracks"];
    for (std::size_t i = 0; i < ambient.Size(); ++i) {
        AmbientTrackSpec spec;
        if (!ReadEnum(ambient[i]["id"], spec.Id) || !ReadEnum(ambient[i]["book"], spec.Book))
            continue;
        spec.AudioResource = ambient[i]["audioResource"].AsString().value_or("");
        spec.LoopInTime = NumberOr(ambient[i]["loopInTime"], 0);
        spec.LoopOutTime = NumberOr(ambient[i]["loopOutTime"], 0);
        Ambient.push_back(spec);
    }
    return true;
}

// ---- effects ----

SoundLibrary::SoundLibrary(AudioManager& mixer, ClipStore& clips) : _mixer(mixer) {
    TheSounds = this;
    LoadGroup(clips, "ui", _uiSounds);
    LoadGroup(clips, "fx", _fxSounds);
    LoadGroup(clips, "fanfare", _fanfares);
}

SoundLibrary::~SoundLibrary() {
    if (TheSounds == this)
        TheSounds = nullptr;
}

SoundLibrary* SoundLibrary::Instance() {
    return TheSounds;
}

void SoundLibrary::PlayUiSound(UiSound id) {
    PlayFrom(_mixer, _uiSounds, id, "UI Sound");
}
void SoundLibrary::PlayFxSound(FxSound id) {
    PlayFrom(_mixer, _fxSounds, id, "FX Sound");
}
void SoundLibrary::PlayFanfare(Fanfare id) {
    PlayFrom(_mixer, _fanfares, id, "Fanfare");
}

// ---- music ----

MusicLibrary::MusicLibrary(AudioManager& mixer, ClipStore& clips, std::vector<MusicTrackSpec> tracks,
                           bool shuffle, QObject* parent)
    : QObject(parent),
      Random(PlainRandomBelow),
      _mixer(mixer),
      _clips(clips),
      _tracks(std::move(tracks)),
      _shuffle(shuffle) {
    if (TheMusic)
        Log::Error("Multiple Music Library instances detected!");
    TheMusic = this;
    _completion = _mixer.MusicComplete.Connect([this](const AudioClip& clip) { OnMusicComplete(clip); });
}

MusicLibrary::~MusicLibrary() {
    if (TheMusic == this)
        TheMusic = nullptr;
}

MusicLibrary* MusicLibrary::Instance() {
    return TheMusic;
}

// Returns a pointer into _tracks that _nowPlaying, the queue and pending loads keep, so the vector
// must not change after construction.
const MusicTrackSpec* MusicLibrary::Find(MusicId id) const {
    for (const MusicTrackSpec& spec : _tracks)
        if (spec.Id == id)
            return &spec;
    return nullptr;
}

void MusicLibrary::PlayTrack(MusicId id, bool shouldLoop) {
    const MusicTrackSpec* spec = Find(id);
    if (!spec) {
        Log::Info("Failed to find music track {0}", EnumName(id));
        return;
    }
    // Spec is set once a track has loaded, so only then does a different id queue. Asking for A
    // and then B while A is still loading makes B supersede A instead.
    if (_nowPlaying.Spec && _nowPlaying.Spec->Id != id) {
        _trackQueue.push_back(NowPlaying{spec, nullptr, shouldLoop});
        return;
    }
    _nowPlaying = NowPlaying{nullptr, nullptr, shouldLoop};
    LoadAndPlay(spec, shouldLoop);
}

// If a first load takes number 1 and a stop raises _load to 2, the callback compares 1 with 2 and
// leaves. Passing this as the context means the callback never runs after the library is
// destroyed, which keeps the captured pointers valid.
void MusicLibrary::LoadAndPlay(const MusicTrackSpec* spec, bool shouldLoop) {
    int load = ++_load;
    _clips.LoadAsync(QString::fromStdString(spec->AudioResource), this,
                     [this, load, spec, shouldLoop](const AudioClip& clip) {
                         if (load != _load)
                             return; // stopped or superseded while it loaded
                         if (!clip) {
                             Log::Info("Failed to load music track {0}", spec->AudioResource);
                             return;
                         }
                         _nowPlaying = NowPlaying{spec, clip, shouldLoop};
                         _looping = shouldLoop;
                         if (shouldLoop)
                             _mixer.StartMusic(clip, spec->LoopInTime, spec->LoopOutTime, false);
                         else
                             _mixer.PlayMusicTrack(clip, false);
                     });
}

void MusicLibrary::ShuffleTracks() {
    _shuffle = true;
    // A track that is already current plays on; otherwise a random one starts. A pick that has no
    // entry in _tracks is only logged.
    if (!_nowPlaying.Spec)
        PlayTrack(static_cast<MusicId>(Random(ToInt(MusicId::Count))), true);
}

void MusicLibrary::StopMusic() {
    ++_load;
    // The mixer needs the clip to know what to fade, so this comes before the reset. With the clip
    // cleared, a later completion for it no longer matches in OnMusicComplete.
    _mixer.StopMusic(_nowPlaying.Clip, LibraryFade);
    _nowPlaying.Spec = nullptr;
    _nowPlaying.Clip.reset();
    _shuffle = false;
}

void MusicLibrary::OnMusicComplete(const AudioClip& clip) {
    if (!clip || clip != _nowPlaying.Clip)
        return;
    if (_shuffle) {
        _nowPlaying.Clip.reset();
        PlayTrack(static_cast<MusicId>(Random(ToInt(MusicId::Count))), true);
    } else if (_looping) {
        // Spec can't be null here: a clip is only ever stored together with its spec, and the
        // check at the top requires a matching clip.
        _mixer.StartMusic(clip, _nowPlaying.Spec->LoopInTime, _nowPlaying.Spec->LoopOutTime, false);
    } else if (_nowPlaying.Repeat) {
        if (_trackQueue.empty()) {
            _mixer.PlayMusicTrack(clip, false);
            return;
        }
        NowPlaying next = _trackQueue.front();
        _trackQueue.pop_front();
        NowPlaying current = _nowPlaying;
        current.Clip.reset();
        _trackQueue.push_back(current);
        _nowPlaying = next;
        if (next.Spec == current.Spec) {
            _nowPlaying.Clip = clip;
            _mixer.PlayMusicTrack(clip, false);
        } else {
            LoadAndPlay(next.Spec, false);
        }
    } else {
        _nowPlaying.Clip.reset();
    }
}

// ---- ambience ----

AmbientAudioLibrary::AmbientAudioLibrary(AudioManager& mixer, ClipStore& clips,
                                         std::vector<AmbientTrackSpec> tracks, bool shuffle, QObject* parent)
    : QObject(parent),
      Random(PlainRandomBelow),
      _mixer(mixer),
      _clips(clips),
      _tracks(std::move(tracks)),
      _shuffle(shuffle) {
    if (TheAmbience)
        Log::Error("Multiple Ambient Audio Library instances detected!");
    TheAmbience = this;
    _completion =
        _mixer.AmbienceComplete.Connect([this](const AudioClip& clip) { OnAmbienceComplete(clip); });
}

AmbientAudioLibrary::~AmbientAudioLibrary() {
    if (TheAmbience == this)
        TheAmbience = nullptr;
}

AmbientAudioLibrary* AmbientAudioLibrary::Instance() {
    return TheAmbience;
}

// The clip goes to the mixer before the record is emptied, because the record is where the library
// keeps it.
void AmbientAudioLibrary::FadeOutCurrent() {
    _mixer.StopAmbience(_nowPlaying.Clip, LibraryFade);
    _nowPlaying = NowPlaying{};
}

// Unlike music, a different ambient track replaces the current one at once instead of queueing.
// The old one is faded before the lookup, so an unknown id ends in silence.
void AmbientAudioLibrary::PlayTrack(AmbientAudioId id) {
    if (_nowPlaying.Spec && _nowPlaying.Spec->Id != id)
        FadeOutCurrent();
    for (const AmbientTrackSpec& spec : _tracks)
        if (spec.Id == id) {
            _nowPlaying = NowPlaying{};
            LoadAndPlay(&spec);
            return;
        }
    ++_load; // nothing of the earlier request may start now
    Log::Info("Failed to find audio track {0}", EnumName(id));
}

// Shuffle is switched off so that the book's track repeats when it completes instead of giving way
// to a random one. If several entries name the book, the first in the list wins.
void AmbientAudioLibrary::PlayBookTrack(BookId bookId) {
    _shuffle = false;
    if (_nowPlaying.Spec && _nowPlaying.Spec->Book != bookId)
        FadeOutCurrent();
    for (const AmbientTrackSpec& spec : _tracks)
        if (spec.Book == bookId) {
            _nowPlaying = NowPlaying{};
            LoadAndPlay(&spec);
            return;
        }
    ++_load;
    Log::Info("Failed to find audio track for book {0}", EnumName(bookId));
}

void AmbientAudioLibrary::LoadAndPlay(const AmbientTrackSpec* spec) {
    int load = ++_load;
    _clips.LoadAsync(QString::fromStdString(spec->AudioResource), this,
                     [this, load, spec](const AudioClip& clip) {
                         if (load != _load)
                             return; // stopped or superseded while it loaded
                         if (!clip) {
                             Log::Info("Failed to load audio track {0}", spec->AudioResource);
                             return;
                         }
                         _nowPlaying = NowPlaying{spec, clip};
                         _mixer.StartAmbience(clip, spec->LoopInTime, spec->LoopOutTime, false);
                     });
}

// The constructor starts nothing even when shuffle is on, so the first track needs this call or an
// explicit request.
void AmbientAudioLibrary::ShuffleTracks() {
    _shuffle = true;
    if (!_nowPlaying.Spec)
        PlayTrack(static_cast<AmbientAudioId>(Random(ToInt(AmbientAudioId::Count))));
}

void AmbientAudioLibrary::StopAmbientAudio() {
    // Raised as well as fading, because a track still loading isn't in _nowPlaying yet and would
    // otherwise start after the stop.
    ++_load;
    FadeOutCurrent();
    _shuffle = false;
}

void AmbientAudioLibrary::OnAmbienceComplete(const AudioClip& clip) {
    // A completion for a clip that was replaced or stopped must not restart anything.
    if (!clip || clip != _nowPlaying.Clip)
        return;
    if (_shuffle) {
        _nowPlaying.Clip.reset();
        auto next = static_cast<AmbientAudioId>(Random(ToInt(AmbientAudioId::Count)));
        Log::Info("Ambience complete - shuffling to {0}", EnumName(next));
        PlayTrack(next);
    } else {
        Log::Info("Ambience complete - repeating {0}", EnumName(_nowPlaying.Spec->Id));
        _mixer.StartAmbience(clip, _nowPlaying.Spec->LoopInTime, _nowPlaying.Spec->LoopOutTime, false);
    }
}

} // namespace zelk
