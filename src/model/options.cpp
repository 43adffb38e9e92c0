/*
 * Reads the options file's text onto an existing record and merges repeated reports of one
 * advertised game. Reading makes two passes over a record whose earlier state is copied first: the
 * JSON reader fills the fields, then selected ones are tested against small predicates and put
 * back from the copy when the game could not use them. Problems from both passes gather in one
 * list, which goes back to the caller. The report merge stands apart and shares no state with the
 * reading.
 */
#include "model/options.h"

#include "base/text_format.h"

#include <algorithm>
#include <cmath>

namespace zelk {

namespace {

// A book that set-up can deal: one with a table of its own (not a reserved slot).
bool IsPlayableBook(BookId book) {
    return IsReal(book) && book != BookId::Reserved0 && book != BookId::Reserved1;
}

bool IsPort(int port) {
    return port >= 1 && port <= 65535;
}

bool IsSeatCount(int players) {
    return players >= 1 && players <= Constants::MaxPlayers;
}

bool IsVolume(float volume) {
    return std::isfinite(volume) && volume >= 0 && volume <= 1;
}

// Undefined has to pass: it is the default of both seats, so refusing it would report an error for
// every file that leaves them unset.
bool IsCharacterChoice(CharacterId id) {
    return IsReal(id) || id == CharacterId::Undefined || id == CharacterId::Random;
}

// An empty list passes. The upper bound depends on the character's deck and is not tested here;
// `Character::FillDrawPile` skips indexes past the deck's last set.
bool AreVariantIndexes(const std::vector<int>& variants) {
    return std::all_of(variants.begin(), variants.end(), [](int v) { return v >= 0; });
}

// Puts back the value the field had before reading when `usable` says no, and reports it.
template <class T, class Usable>
void KeepWhenUnusable(T& field, const T& before, Usable usable, const char* name, ReadErrors& errors) {
    if (usable(field))
        return;
    // The whole field goes back, so one bad element undoes an array: when one of the two
    // `Characters` is unusable, both return to their earlier values.
    field = before;
    errors.Messages.push_back(Format("{0}: a value the game cannot use; kept as it was", name));
}

} // namespace

ReadErrors ReadOptions(std::string_view text, Options& options) {
    JsonDocument document(text);
    if (!document.IsValid())
        return ReadErrors{{document.Error()}};
    if (!document.Root().IsObject())
        return ReadErrors{{"expected an object"}};
    // The copy must be taken before `ReadJson` writes into `options`; afterwards the earlier
    // values would be gone and nothing could be put back.
    const Options before = options;
    ReadErrors errors = ReadJson(document.Root(), options, ReadPolicy::KeepBadFields);

    // The loop works on copies of the tuples, so each carries a pointer through which the restored
    // value lands in the record itself. A MasterVolume of 1.5 read over an earlier 0.5 ends as 0.5
    // with one message.
    for (auto [volume, previous, name] :
         {std::tuple{&options.MasterVolume, before.MasterVolume, "MasterVolume"},
          std::tuple{&options.MusicVolume, before.MusicVolume, "MusicVolume"},
          std::tuple{&options.AmbienceVolume, before.AmbienceVolume, "AmbienceVolume"},
          std::tuple{&options.EffectVolume, before.EffectVolume, "EffectVolume"}})
        KeepWhenUnusable(*volume, previous, IsVolume, name, errors);
    // Zero is refused along with negatives. Infinity would pass the comparison, so the finite test
    // is what stops it.
    KeepWhenUnusable(
        options.AnimationScale, before.AnimationScale,
        [](float scale) { return std::isfinite(scale) && scale > 0; }, "AnimationScale", errors);

    SetupOptions& setup = options.SetupOptions;
    const SetupOptions& setupBefore = before.SetupOptions;
    KeepWhenUnusable(setup.GameType, setupBefore.GameType, IsReal<GameType>, "SetupOptions.GameType", errors);
    KeepWhenUnusable(setup.Difficulty, setupBefore.Difficulty, IsReal<Difficulty>, "SetupOptions.Difficulty",
                     errors);
    // Undefined is the set-up's Random book, which the file keeps as it is.
    KeepWhenUnusable(
        setup.BookId, setupBefore.BookId,
        [](BookId book) { return book == BookId::Undefined || IsPlayableBook(book); }, "SetupOptions.BookId",
        errors);
    KeepWhenUnusable(setup.NumberOfPlayers, setupBefore.NumberOfPlayers, IsSeatCount,
                     "SetupOptions.NumberOfPlayers", errors);
    // This seat takes a narrower test than the other two: a real character who is neither the
    // protagonist nor his variant is put back.
    KeepWhenUnusable(setup.TobrinCharacter, setupBefore.TobrinCharacter, IsProtagonist,
                     "SetupOptions.TobrinCharacter", errors);
    KeepWhenUnusable(
        setup.Characters, setupBefore.Characters,
        [](const std::array<CharacterId, 2>& ids) {
            return std::all_of(ids.begin(), ids.end(), IsCharacterChoice);
        },
        "SetupOptions.Characters", errors);
    KeepWhenUnusable(
        setup.Variants, setupBefore.Variants,
        [](const std::array<VariantSelection, 2>& selections) {
            return std::all_of(selections.begin(), selections.end(), [](const VariantSelection& selection) {
                return AreVariantIndexes(selection.Variants);
            });
        },
        "SetupOptions.Variants", errors);
    KeepWhenUnusable(setup.TobrinVariants, setupBefore.TobrinVariants, AreVariantIndexes,
                     "SetupOptions.TobrinVariants", errors);

    KeepWhenUnusable(options.NetworkGuestOptions.LastServerPort, before.NetworkGuestOptions.LastServerPort,
                     IsPort, "NetworkGuestOptions.LastServerPort", errors);
    KeepWhenUnusable(options.NetworkHostOptions.HostedGamePort, before.NetworkHostOptions.HostedGamePort,
                     IsPort, "NetworkHostOptions.HostedGamePort", errors);

    OnlineGameOptions& online = options.OnlineGameOptions;
    const OnlineGameOptions& onlineBefore = before.OnlineGameOptions;
    KeepWhenUnusable(online.NumberOfPlayers, onlineBefore.NumberOfPlayers, IsSeatCount,
                     "OnlineGameOptions.NumberOfPlayers", errors);
    KeepWhenUnusable(
        online.BookDeck, onlineBefore.BookDeck,
        [](BookId book) { return book == BookId::Undefined || IsPlayableBook(book); },
        "OnlineGameOptions.BookDeck", errors);
    KeepWhenUnusable(online.Difficulty, onlineBefore.Difficulty, IsReal<Difficulty>,
                     "OnlineGameOptions.Difficulty", errors);
    return errors;
}

// The caller must already have matched the report to this entry: the ids are not compared, and
// `Id`, `Name` and `Version` stay as they were.
void GameHostInformation::AbsorbReport(const GameHostInformation& report, const Endpoint& from,
                                       double receiveTime) {
    CurrentPlayers = report.CurrentPlayers;
    Characters = report.Characters;
    Book = report.Book;
    NumberOfPlayers = report.NumberOfPlayers;
    Difficulty = report.Difficulty;
    TableTalkMode = report.TableTalkMode;
    ReceiveTime = receiveTime;
    // Equality covers address and port, so the same address on another port becomes a second
    // entry, while a repeated report adds none.
    if (std::find(Endpoints.begin(), Endpoints.end(), from) == Endpoints.end())
        Endpoints.push_back(from);
}

} // namespace zelk
