// What the game plays, by id: effects (`SoundLibrary`), music (`MusicLibrary`) and the books'
// ambient loops (`AmbientAudioLibrary`), over the one mixer.
//
// Clips are 16-bit WAV files of the assets folder ("Sounds/fx/draw_card.wav"); an effect id's file
// is its enumerator in snake case. Effects load at start. Music and ambience load in the
// background when first played and go when their library lets go of them; `ClipStore` hands out
// the clip already in memory for a file that is, so asking for a sounding track again finds the
// same clip (and the mixer keeps it going instead of starting a second copy). A request that a
// later one supersedes, or a stop, cancels the load in flight: music stopped while it loads never
// starts.
#pragma once

#include "app/audio_manager.h"
#include "model/enums.h"
#include "model/options.h"

#include <boost/describe/enum.hpp>

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zelk {

enum class UiSound : std::int32_t { Undefined = 0, Click = 1, Back = 2, Pop = 3, Hover = 4 };
BOOST_DESCRIBE_ENUM(UiSound, Undefined, Click, Back, Pop, Hover)

enum class FxSound : std::int32_t {
    Undefined = 0,
    DrawCard = 1,
    HoverCard = 2,
    SelectCard = 3,
    DeselectCard = 4,
    PlayCard = 5,
    DiscardCard = 6,
    MoveCard = 7,
    RollDice = 8,
    Invalid = 9,
    SpendFate = 10,
    GainFate = 11,
    UseStunt = 12,
    UseTalent = 13,
    WarnShowdown = 14,
    SolveCase = 15,
    DefeatFoe = 16,
    OvercomeObstacle = 17,
    TakeAdvantage = 18,
    ShowdownRoll = 19,
    AddHit = 20,
    AddClue = 21,
};
BOOST_DESCRIBE_ENUM(FxSound, Undefined, DrawCard, HoverCard, SelectCard, DeselectCard, PlayCard, DiscardCard,
                    MoveCard, RollDice, Invalid, SpendFate, GainFate, UseStunt, UseTalent, WarnShowdown,
                    SolveCase, DefeatFoe, OvercomeObstacle, TakeAdvantage, ShowdownRoll, AddHit, AddClue)

enum class Fanfare : std::int32_t { Undefined = 0, Showdown = 1, Victory = 2, Defeat = 3 };
BOOST_DESCRIBE_ENUM(Fanfare, Undefined, Showdown, Victory, Defeat)

// "DrawCard" -> "draw_card".
std::string SnakeCase(std::string_view name);

// WAV clips from a folder, loaded now or in the background.
class ClipStore : public QObject {
    Q_OBJECT

public:
    ClipStore(AudioDevice& device, QString folder, QObject* parent = nullptr);

    // The clip of `resource` (a path under the folder), or none (logged) when it cannot be read.
    AudioClip LoadNow(const QString& resource);
    // Reads the file on a worker thread; `done` runs on the main thread with the clip or none,
    // unless `context` has gone.
    void LoadAsync(const QString& resource, QObject* context, std::function<void(AudioClip)> done);
    QString Folder() const { return _folder; }

private:
    AudioClip Make(const QString& resource, const QByteArray& bytes);

    AudioDevice& _device;
    QString _folder;
    QHash<QString, std::weak_ptr<const AudioBuffer>> _loaded;
};

// The track lists of "tracks.json".
struct TrackLists {
    std::vector<MusicTrackSpec> Music;
    std::vector<AmbientTrackSpec> Ambient;
    // False (nothing read) when the text is not a track list.
    bool FromJson(std::string_view json);
};

class SoundLibrary {
public:
    // Loads every effect's clip from "Sounds/<ui|fx|fanfare>/<name>.wav"; a missing file leaves
    // its id without a clip.
    SoundLibrary(AudioManager& mixer, ClipStore& clips);
    ~SoundLibrary();
    static SoundLibrary* Instance();

    void PlayUiSound(UiSound id);
    void PlayFxSound(FxSound id);
    void PlayFanfare(Fanfare id);
    int ClipCount() const { return static_cast<int>(_uiSounds.size() + _fxSounds.size() + _fanfares.size()); }

private:
    AudioManager& _mixer;
    std::map<UiSound, AudioClip> _uiSounds;
    std::map<FxSound, AudioClip> _fxSounds;
    std::map<Fanfare, AudioClip> _fanfares;
};

class MusicLibrary : public QObject {
    Q_OBJECT

public:
    MusicLibrary(AudioManager& mixer, ClipStore& clips, std::vector<MusicTrackSpec> tracks,
                 bool shuffle = false, QObject* parent = nullptr);
    ~MusicLibrary() override;
    static MusicLibrary* Instance();

    // Plays a track, or queues it behind the current one when another track is current.
    void PlayTrack(MusicId id, bool shouldLoop);
    void ShuffleTracks();
    // Fades the current track out over 1.5 s and cancels a load in flight.
    void StopMusic();

    const MusicTrackSpec* CurrentSpec() const { return _nowPlaying.Spec; }
    AudioClip CurrentClip() const { return _nowPlaying.Clip; }
    std::size_t Queued() const { return _trackQueue.size(); }
    // A random id below the count (the shuffle); tests fix it.
    std::function<int(int count)> Random;

private:
    struct NowPlaying {
        const MusicTrackSpec* Spec = nullptr;
        AudioClip Clip;
        bool Repeat = false;
    };
    void LoadAndPlay(const MusicTrackSpec* spec, bool shouldLoop);
    void OnMusicComplete(const AudioClip& clip);
    const MusicTrackSpec* Find(MusicId id) const;

    AudioManager& _mixer;
    ClipStore& _clips;
    std::vector<MusicTrackSpec> _tracks;
    bool _shuffle;
    NowPlaying _nowPlaying;
    std::deque<NowPlaying> _trackQueue;
    bool _looping = false;
    int _load = 0; // the load that may still play; others were superseded
    Connection _completion;
};

class AmbientAudioLibrary : public QObject {
    Q_OBJECT

public:
    AmbientAudioLibrary(AudioManager& mixer, ClipStore& clips, std::vector<AmbientTrackSpec> tracks,
                        bool shuffle = true, QObject* parent = nullptr);
    ~AmbientAudioLibrary() override;
    static AmbientAudioLibrary* Instance();

    void PlayTrack(AmbientAudioId id);
    void PlayBookTrack(BookId bookId);
    void ShuffleTracks();
    void StopAmbientAudio();

    const AmbientTrackSpec* CurrentSpec() const { return _nowPlaying.Spec; }
    AudioClip CurrentClip() const { return _nowPlaying.Clip; }
    bool Shuffle() const { return _shuffle; }
    std::function<int(int count)> Random;

private:
    struct NowPlaying {
        const AmbientTrackSpec* Spec = nullptr;
        AudioClip Clip;
    };
    void LoadAndPlay(const AmbientTrackSpec* spec);
    void FadeOutCurrent();
    void OnAmbienceComplete(const AudioClip& clip);

    AudioManager& _mixer;
    ClipStore& _clips;
    std::vector<AmbientTrackSpec> _tracks;
    bool _shuffle;
    NowPlaying _nowPlaying;
    int _load = 0;
    Connection _completion;
};

} // namespace zelk
