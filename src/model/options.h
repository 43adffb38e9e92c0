// The user's settings and what the app remembers between runs: the options file's record.
//
// `Options` and its four sub-records are written whole as "options.json", fields in the order
// declared here (that order is the file's). The file is read onto a fresh record with
// `ReadOptions`: a field that the file lacks keeps its default, and so does one that is of the wrong
// type, a short array, or a value the game cannot use (a difficulty or book without a table, a seat
// count outside one to five, a port of no use); such problems are reported and the rest is taken.
// Every password is an `UnsavedText`: the file always holds "" and the application keeps the real
// value in protected storage.
//
// `GameHostInformation` and the track specs are never saved.
#pragma once

#include "base/record.h"
#include "model/enums.h"
#include "model/records.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The last game set-up, copied into a new game record.
struct SetupOptions {
    zelk::GameType GameType = GameType::Solitaire;
    zelk::Difficulty Difficulty = Difficulty::Wizard;
    zelk::BookId BookId = BookId::Amberfall;
    int NumberOfPlayers = 1;
    zelk::TableTalkMode TableTalkMode = TableTalkMode::Normal; // solitaire plays with open hands
    UnsavedText Password;
    // Solitaire: the protagonist (himself or his variant), then the second and third characters.
    CharacterId TobrinCharacter = CharacterId::TobrinOstrevan;
    std::array<CharacterId, 2> Characters{CharacterId::Undefined, CharacterId::Undefined};
    std::array<VariantSelection, 2> Variants{}; // for Characters[0] and Characters[1]
    std::vector<int> TobrinVariants;
    bool SolitaireExtraCard = false;

    bool operator==(const SetupOptions&) const = default;
};
BOOST_DESCRIBE_STRUCT(SetupOptions, (),
                      (GameType, Difficulty, BookId, NumberOfPlayers, TableTalkMode, Password,
                       TobrinCharacter, Characters, Variants, TobrinVariants, SolitaireExtraCard))

// The last join settings.
struct NetworkGuestOptions {
    std::string LastServerAddress;
    int LastServerPort = 5728;
    UnsavedText Password;
    std::string PlayerName;
    bool Spectator = false;
    UnsavedText SpectatorPassword;
    std::string GameId; // the private online game last joined
    int SearchMinPlayers = 2;
    int SearchMaxPlayers = 5;
    BookId SearchBook = BookId::Undefined;
    bool LastGameIsSteam = false;
    bool PrivateGame = true; // the join screen opens on the private games

    bool operator==(const NetworkGuestOptions&) const = default;
};
BOOST_DESCRIBE_STRUCT(NetworkGuestOptions, (),
                      (LastServerAddress, LastServerPort, Password, PlayerName, Spectator, SpectatorPassword,
                       GameId, SearchMinPlayers, SearchMaxPlayers, SearchBook, LastGameIsSteam, PrivateGame))

// The last LAN and direct host settings.
struct NetworkHostOptions {
    std::string HostedGameName;
    UnsavedText Password;
    std::string PlayerName;
    int HostedGamePort = 5728;
    bool PrivateGame = true;
    bool PassiveHost = false; // takes no seat and starts the game once every seat is ready
    bool AllowSpectators = false;
    UnsavedText SpectatorPassword;
    bool LastGameIsSteam = false;

    bool operator==(const NetworkHostOptions&) const = default;
};
BOOST_DESCRIBE_STRUCT(NetworkHostOptions, (),
                      (HostedGameName, Password, PlayerName, HostedGamePort, PrivateGame, PassiveHost,
                       AllowSpectators, SpectatorPassword, LastGameIsSteam))

// The last online-game settings.
struct OnlineGameOptions {
    std::string PlayerName;
    std::string HostedGameName;
    UnsavedText Password;
    bool PrivateGame = true;
    bool AllowSpectators = false;
    UnsavedText SpectatorPassword;
    int NumberOfPlayers = 5;
    BookId BookDeck = BookId::Undefined;
    zelk::Difficulty Difficulty = Difficulty::Wizard;
    TableTalkMode TableTalk = TableTalkMode::Normal;

    bool operator==(const OnlineGameOptions&) const = default;
};
BOOST_DESCRIBE_STRUCT(OnlineGameOptions, (),
                      (PlayerName, HostedGameName, Password, PrivateGame, AllowSpectators, SpectatorPassword,
                       NumberOfPlayers, BookDeck, Difficulty, TableTalk))

struct Options {
    bool FirstPlay = true;
    bool SoundOn = true;
    float MasterVolume = 0.5F; // volumes from 0 to 1
    float MusicVolume = 0.5F;
    float AmbienceVolume = 0.5F;
    float EffectVolume = 0.5F;
    bool EnableMusic = true;
    bool EnableAmbientAudio = true;
    bool EnableEffects = true;
    bool ShuffleAmbientAudio = false;
    bool AlwaysUseDetailedCards = false;
    bool ShowFeatureCardsOnTable = true;
    bool ConfirmDiscard = true;
    bool ConfirmStunt = true;
    float AnimationScale = 1.0F; // factor on animation durations
    bool AutodetectLanguage = true;
    std::string Locale = "en_US";
    zelk::SetupOptions SetupOptions;
    zelk::NetworkGuestOptions NetworkGuestOptions;
    zelk::NetworkHostOptions NetworkHostOptions;
    zelk::OnlineGameOptions OnlineGameOptions;
    bool ShowPlanningInstructions = true;
    bool ShowActionNotification = true;
    bool ConfirmActionNotifications = true;
    bool UseAlternateRNG = false; // negates every die of a game that is not the tutorial

    bool operator==(const Options&) const = default;
};
BOOST_DESCRIBE_STRUCT(Options, (),
                      (FirstPlay, SoundOn, MasterVolume, MusicVolume, AmbienceVolume, EffectVolume,
                       EnableMusic, EnableAmbientAudio, EnableEffects, ShuffleAmbientAudio,
                       AlwaysUseDetailedCards, ShowFeatureCardsOnTable, ConfirmDiscard, ConfirmStunt,
                       AnimationScale, AutodetectLanguage, Locale, SetupOptions, NetworkGuestOptions,
                       NetworkHostOptions, OnlineGameOptions, ShowPlanningInstructions,
                       ShowActionNotification, ConfirmActionNotifications, UseAlternateRNG))

// Reads the options file's text onto `options` (normally a fresh record). Every usable field is
// taken; the others keep their values and are reported. Text that is no JSON object changes nothing.
ReadErrors ReadOptions(std::string_view text, Options& options);

// One address a game was reported from.
struct Endpoint {
    std::string Address;
    int Port = 0;
    bool operator==(const Endpoint&) const = default;
};

// One advertised game in the join lists.
struct GameHostInformation {
    std::string Id; // the key of the join list
    std::string Version;
    std::string Name;
    BookId Book = BookId::Undefined;
    int NumberOfPlayers = 0;
    int CurrentPlayers = 0;
    zelk::Difficulty Difficulty = Difficulty::Wizard;
    zelk::TableTalkMode TableTalkMode = TableTalkMode::Normal;
    std::vector<CharacterId> Characters;
    std::vector<Endpoint> Endpoints; // every distinct address, in order of first report
    double ReceiveTime = 0;          // seconds of the real-time clock at the last report

    // A new report of this game: takes its seats, characters, book, difficulty and table talk, the
    // time, and the address it came from when that is new.
    void AbsorbReport(const GameHostInformation& report, const Endpoint& from, double receiveTime);
};

// One ambient track, and the book whose games play it.
struct AmbientTrackSpec {
    AmbientAudioId Id = AmbientAudioId::Amberfall;
    BookId Book = BookId::Amberfall;
    std::string AudioResource;
    float LoopInTime = 0; // seconds into the clip
    float LoopOutTime = 0;
};

struct MusicTrackSpec {
    MusicId Id = MusicId::Undefined;
    std::string AudioResource;
    float LoopInTime = 0;
    float LoopOutTime = 0;
};

} // namespace zelk
