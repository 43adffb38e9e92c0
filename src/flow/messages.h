// The messages every device of a game speaks: one plain record per kind of move or staging message.
//
// Each record has a constant `MessageId`, the player it speaks for (`PlayerIdx`, -1 until a bridge or
// the host stamps it) and its wire fields. Its text form is the JSON of its fields in the order
// declared here, enumerations as numbers, ending with the key "playerIdx"; that text is what the
// frames and envelopes carry, so field names, types and order are a protocol shared with older
// and newer peers and never change. `GameAdvertisement` goes to the game server only and has no
// player index. Records that carry the game record send its password empty (`UnsavedText`).
//
// The records hold no behaviour beyond their constructors. A received text becomes a record through
// `NetMessageFactory::UnpackMessage`, which knows every id; a key missing from a received text keeps
// its field's initial value (every sender writes all of them).
#pragma once

#include "base/record.h"
#include "flow/state.h"
#include "model/enums.h"
#include "model/game_state.h"
#include "model/records.h"

#include <boost/mp11/list.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The numbers are on the wire and the names are the message names of the relay envelope.
// 0 and 53 to 99 name nothing. Id 16 is carried by the record `FullGameState`.
enum class MessageId : std::int32_t {
    Unspecified = -1,
    Acknowledged = 1,
    Error = 2,
    PlayerDisconnected = 3,
    Join = 4,
    JoinSuccess = 5,
    PlayerJoinedGame = 6,
    CancelJoin = 7,
    PlayerCanceledJoin = 8,
    SelectCharacter = 9,
    PlayerSelectedCharacter = 10,
    PlayerSelectedCharacterVariants = 11,
    ReadyToStart = 12,
    CancelReadyToStart = 13,
    GameCanceled = 14,
    StartGame = 15,
    GameState = 16,
    FirstTurn = 17,
    DiscardHandCard = 18,
    LockHandCard = 19,
    PlayHandCard = 20,
    PlayHandCardOnTargetAndAdjacent = 21,
    TargetSelected = 22,
    TargetsSelected = 23,
    PlayHandCardOnTargetsWithDamage = 24,
    HandCardSelected = 25,
    CardsSelected = 26,
    OptionSelected = 27,
    BooleanResultSelected = 28,
    CharactersSelected = 29,
    CardMoved = 30,
    UseStunt = 31,
    StuntUsed = 32,
    StuntCanceled = 33,
    SelectTalent = 34,
    Passed = 35,
    WizardPiPlayed = 36,
    OneDamageTalentPlayed = 37,
    MoveDamagePlayed = 38,
    CaedmarTalentFired = 39,
    LunessaTalentRequested = 40,
    LunessaTalentFired = 41,
    PollEnterShowdown = 42,
    ShowdownPollResponse = 43,
    StartShowdown = 44,
    ShowdownRoll = 45,
    PlayerResigned = 46,
    SpectatorJoinSuccess = 47,
    SpectatorJoinedGame = 48,
    SpectatorLeftGame = 49,
    JoinFailed = 50,
    SelectCharacterVariants = 51,
    CharacterSelected = 52,
    ClientVersion = 100,
    ServerVersion = 101,
    CreateGame = 102,
    GameCreated = 103,
    GameAdvertisement = 104,
};
// Too many values for Boost.Describe: the names come from the records (`MessageIdName`).

// The relay envelope's name of an id: the record's name, "GameState" for 16; "" for no record.
std::string_view MessageIdName(MessageId id);
// The id of a relay envelope's name; `Unspecified` for an unknown name.
MessageId MessageIdFromName(std::string_view name);

enum class ErrorCode : std::int32_t {
    Unspecified = 0,
    GameFull = 1,
    GameCanceled = 2,
    CharacterUnavailable = 3,
    CanceledReadyTooLate = 4,
};
BOOST_DESCRIBE_ENUM(ErrorCode, Unspecified, GameFull, GameCanceled, CharacterUnavailable,
                    CanceledReadyTooLate)

// Every move and staging record.
class IPayload : public IMessage {
public:
    virtual zelk::MessageId Id() const = 0;
    // The seat the message speaks for; -1 when nobody has set it.
    virtual int PlayerIdx() const = 0;
    virtual void SetPlayerIdx(int playerIdx) = 0;
    // The text form: the record's JSON.
    virtual std::string ToJson() const = 0;
    // The record's class name, for logs ("Unhandled message: PlayHandCard").
    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<IPayload> Clone() const = 0;
};

// The common part of every record: its id, its text form and its copy.
template <class Record, zelk::MessageId RecordId>
class Payload : public IPayload {
public:
    static constexpr zelk::MessageId StaticId = RecordId;

    zelk::MessageId Id() const final { return RecordId; }
    std::string ToJson() const final { return zelk::ToJson(static_cast<const Record&>(*this)); }
    std::unique_ptr<IPayload> Clone() const final {
        return std::make_unique<Record>(static_cast<const Record&>(*this));
    }
};

// Declares the record's saved fields, in wire order, followed by the player index. The index is a
// private field named as its key, "playerIdx".
#define ZELK_PAYLOAD(Record, ...)                                                                            \
public:                                                                                                      \
    static constexpr std::string_view StaticName = #Record;                                                  \
    std::string_view TypeName() const final {                                                                \
        return StaticName;                                                                                   \
    }                                                                                                        \
    int PlayerIdx() const final {                                                                            \
        return playerIdx;                                                                                    \
    }                                                                                                        \
    void SetPlayerIdx(int index) final {                                                                     \
        playerIdx = index;                                                                                   \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    int playerIdx = -1;                                                                                      \
    BOOST_DESCRIBE_CLASS(Record, (), (__VA_ARGS__), (), (playerIdx))

// ---- session and staging ----

class Acknowledged : public Payload<Acknowledged, MessageId::Acknowledged> {
public:
    int Serial = 0;

    Acknowledged() = default;
    explicit Acknowledged(int serial) : Serial(serial) {}
    ZELK_PAYLOAD(Acknowledged, Serial)
};

class Error : public Payload<Error, MessageId::Error> {
public:
    int Serial = 0;
    zelk::ErrorCode ErrorCode = zelk::ErrorCode::Unspecified;

    Error() = default;
    Error(int serial, zelk::ErrorCode errorCode) : Serial(serial), ErrorCode(errorCode) {}
    ZELK_PAYLOAD(Error, Serial, ErrorCode)
};

class PlayerDisconnected : public Payload<PlayerDisconnected, MessageId::PlayerDisconnected> {
public:
    std::string ClientId;
    std::string Name;
    ZELK_PAYLOAD(PlayerDisconnected, ClientId, Name)
};

// The permitted characters of a joining player: one flag per `CharacterId`, packed by
// `NetUtils::Serialize`. None when the text is not valid Base64.
std::optional<std::vector<bool>> ReadCharacterPermissions(const std::string& serialized);

class Join : public Payload<Join, MessageId::Join> {
public:
    std::string SerializedPermissions;
    std::string Password;
    bool Spectator = false;
    std::string GameId;
    std::string Name;

    std::optional<std::vector<bool>> CharacterPermissions() const;
    void SetCharacterPermissions(const std::vector<bool>& flags);
    ZELK_PAYLOAD(Join, SerializedPermissions, Password, Spectator, GameId, Name)
};

class JoinSuccess : public Payload<JoinSuccess, MessageId::JoinSuccess> {
public:
    zelk::GameState GameState;
    ZELK_PAYLOAD(JoinSuccess, GameState)
};

class PlayerJoinedGame : public Payload<PlayerJoinedGame, MessageId::PlayerJoinedGame> {
public:
    std::string Name;
    std::string SerializedPermissions;

    std::optional<std::vector<bool>> CharacterPermissions() const;
    void SetCharacterPermissions(const std::vector<bool>& flags);
    ZELK_PAYLOAD(PlayerJoinedGame, Name, SerializedPermissions)
};

class CancelJoin : public Payload<CancelJoin, MessageId::CancelJoin> {
    ZELK_PAYLOAD(CancelJoin)
};

class PlayerCanceledJoin : public Payload<PlayerCanceledJoin, MessageId::PlayerCanceledJoin> {
    ZELK_PAYLOAD(PlayerCanceledJoin)
};

class SelectCharacter : public Payload<SelectCharacter, MessageId::SelectCharacter> {
public:
    CharacterId Character = CharacterId::Undefined;
    int Slot = 0;

    SelectCharacter() = default;
    SelectCharacter(CharacterId character, int slot) : Character(character), Slot(slot) {}
    ZELK_PAYLOAD(SelectCharacter, Character, Slot)
};

class PlayerSelectedCharacter : public Payload<PlayerSelectedCharacter, MessageId::PlayerSelectedCharacter> {
public:
    CharacterId Character = CharacterId::Undefined;
    int Slot = 0;

    PlayerSelectedCharacter() = default;
    PlayerSelectedCharacter(CharacterId character, int slot, int seat) : Character(character), Slot(slot) {
        SetPlayerIdx(seat);
    }
    ZELK_PAYLOAD(PlayerSelectedCharacter, Character, Slot)
};

class PlayerSelectedCharacterVariants
    : public Payload<PlayerSelectedCharacterVariants, MessageId::PlayerSelectedCharacterVariants> {
public:
    CharacterId Character = CharacterId::Undefined;
    int Slot = 0;
    std::vector<int> Variants;

    PlayerSelectedCharacterVariants() = default;
    PlayerSelectedCharacterVariants(CharacterId character, int slot, std::vector<int> variants, int seat)
        : Character(character), Slot(slot), Variants(std::move(variants)) {
        SetPlayerIdx(seat);
    }
    ZELK_PAYLOAD(PlayerSelectedCharacterVariants, Character, Slot, Variants)
};

class ReadyToStart : public Payload<ReadyToStart, MessageId::ReadyToStart> {
    ZELK_PAYLOAD(ReadyToStart)
};

class CancelReadyToStart : public Payload<CancelReadyToStart, MessageId::CancelReadyToStart> {
    ZELK_PAYLOAD(CancelReadyToStart)
};

class GameCanceled : public Payload<GameCanceled, MessageId::GameCanceled> {
public:
    std::string Reason;
    ZELK_PAYLOAD(GameCanceled, Reason)
};

class StartGame : public Payload<StartGame, MessageId::StartGame> {
public:
    zelk::GameState GameState;

    StartGame() = default;
    explicit StartGame(zelk::GameState gameState) : GameState(std::move(gameState)) {}
    ZELK_PAYLOAD(StartGame, GameState)
};

// Carries id 16, `MessageId::GameState`.
class FullGameState : public Payload<FullGameState, MessageId::GameState> {
public:
    zelk::GameState GameState;

    FullGameState() = default;
    explicit FullGameState(zelk::GameState gameState) : GameState(std::move(gameState)) {}
    ZELK_PAYLOAD(FullGameState, GameState)
};

class PlayerResigned : public Payload<PlayerResigned, MessageId::PlayerResigned> {
    ZELK_PAYLOAD(PlayerResigned)
};

class SpectatorJoinSuccess : public Payload<SpectatorJoinSuccess, MessageId::SpectatorJoinSuccess> {
public:
    zelk::GameState GameState;
    ZELK_PAYLOAD(SpectatorJoinSuccess, GameState)
};

class SpectatorJoinedGame : public Payload<SpectatorJoinedGame, MessageId::SpectatorJoinedGame> {
public:
    std::string Name;
    ZELK_PAYLOAD(SpectatorJoinedGame, Name)
};

class SpectatorLeftGame : public Payload<SpectatorLeftGame, MessageId::SpectatorLeftGame> {
public:
    std::string Name;
    ZELK_PAYLOAD(SpectatorLeftGame, Name)
};

class JoinFailed : public Payload<JoinFailed, MessageId::JoinFailed> {
public:
    std::string Error; // "bad_auth", "server_full", "connect_failed"
    ZELK_PAYLOAD(JoinFailed, Error)
};

class SelectCharacterVariants : public Payload<SelectCharacterVariants, MessageId::SelectCharacterVariants> {
public:
    CharacterId Character = CharacterId::Undefined;
    int Slot = 0;
    std::vector<int> Variants;

    SelectCharacterVariants() = default;
    SelectCharacterVariants(CharacterId character, int slot, std::vector<int> variants)
        : Character(character), Slot(slot), Variants(std::move(variants)) {}
    ZELK_PAYLOAD(SelectCharacterVariants, Character, Slot, Variants)
};

// ---- moves ----

class FirstTurn : public Payload<FirstTurn, MessageId::FirstTurn> {
public:
    zelk::Turn Turn;

    FirstTurn() = default;
    explicit FirstTurn(zelk::Turn turn) : Turn(turn) {}
    ZELK_PAYLOAD(FirstTurn, Turn)
};

class DiscardHandCard : public Payload<DiscardHandCard, MessageId::DiscardHandCard> {
public:
    CharacterId DeckId{};
    int CardId = 0;

    DiscardHandCard() = default;
    DiscardHandCard(CharacterId deckId, int cardId) : DeckId(deckId), CardId(cardId) {}
    ZELK_PAYLOAD(DiscardHandCard, DeckId, CardId)
};

class LockHandCard : public Payload<LockHandCard, MessageId::LockHandCard> {
public:
    CharacterId DeckId{};
    int CardId = 0;
    bool IgnoreFate = false;

    LockHandCard() = default;
    LockHandCard(CharacterId deckId, int cardId, bool ignoreFate = false)
        : DeckId(deckId), CardId(cardId), IgnoreFate(ignoreFate) {}
    ZELK_PAYLOAD(LockHandCard, DeckId, CardId, IgnoreFate)
};

class PlayHandCard : public Payload<PlayHandCard, MessageId::PlayHandCard> {
public:
    zelk::CharacterId CharacterId{};
    int ActionId = 0;
    std::vector<int> TargetIds;

    PlayHandCard() = default;
    PlayHandCard(zelk::CharacterId characterId, int actionId, int targetId)
        : CharacterId(characterId), ActionId(actionId), TargetIds{targetId} {}
    PlayHandCard(zelk::CharacterId characterId, int actionId, std::vector<int> targetIds)
        : CharacterId(characterId), ActionId(actionId), TargetIds(std::move(targetIds)) {}
    ZELK_PAYLOAD(PlayHandCard, CharacterId, ActionId, TargetIds)
};

class PlayHandCardOnTargetAndAdjacent
    : public Payload<PlayHandCardOnTargetAndAdjacent, MessageId::PlayHandCardOnTargetAndAdjacent> {
public:
    zelk::CharacterId CharacterId{};
    int ActionId = 0;
    int PrimaryTarget = 0;
    int SecondaryTarget = -1;
    int SecondaryDamage = 0;

    PlayHandCardOnTargetAndAdjacent() = default;
    PlayHandCardOnTargetAndAdjacent(zelk::CharacterId characterId, int actionId, int primaryTarget,
                                    int secondaryTarget = -1, int secondaryDamage = 0)
        : CharacterId(characterId),
          ActionId(actionId),
          PrimaryTarget(primaryTarget),
          SecondaryTarget(secondaryTarget),
          SecondaryDamage(secondaryDamage) {}
    ZELK_PAYLOAD(PlayHandCardOnTargetAndAdjacent, CharacterId, ActionId, PrimaryTarget, SecondaryTarget,
                 SecondaryDamage)
};

// -1 = skipped or done.
class TargetSelected : public Payload<TargetSelected, MessageId::TargetSelected> {
public:
    int TargetId = 0;

    TargetSelected() = default;
    explicit TargetSelected(int targetId) : TargetId(targetId) {}
    ZELK_PAYLOAD(TargetSelected, TargetId)
};

class TargetsSelected : public Payload<TargetsSelected, MessageId::TargetsSelected> {
public:
    std::vector<TargetAndDamage> Targets;

    TargetsSelected() = default;
    explicit TargetsSelected(std::vector<TargetAndDamage> targets) : Targets(std::move(targets)) {}
    ZELK_PAYLOAD(TargetsSelected, Targets)
};

class PlayHandCardOnTargetsWithDamage
    : public Payload<PlayHandCardOnTargetsWithDamage, MessageId::PlayHandCardOnTargetsWithDamage> {
public:
    zelk::CharacterId CharacterId{};
    int ActionId = 0;
    std::vector<TargetAndDamage> Targets;

    PlayHandCardOnTargetsWithDamage() = default;
    PlayHandCardOnTargetsWithDamage(zelk::CharacterId deckId, int actionId,
                                    std::vector<TargetAndDamage> targets)
        : CharacterId(deckId), ActionId(actionId), Targets(std::move(targets)) {}
    ZELK_PAYLOAD(PlayHandCardOnTargetsWithDamage, CharacterId, ActionId, Targets)
};

// (-1, -1) = declined.
class HandCardSelected : public Payload<HandCardSelected, MessageId::HandCardSelected> {
public:
    CharacterId DeckId{};
    int CardId = 0;

    HandCardSelected() = default;
    HandCardSelected(CharacterId deckId, int cardId) : DeckId(deckId), CardId(cardId) {}
    ZELK_PAYLOAD(HandCardSelected, DeckId, CardId)
};

// Empty = declined.
class CardsSelected : public Payload<CardsSelected, MessageId::CardsSelected> {
public:
    std::vector<PlayerCardId> Cards;

    CardsSelected() = default;
    explicit CardsSelected(std::vector<PlayerCardId> cards) : Cards(std::move(cards)) {}
    ZELK_PAYLOAD(CardsSelected, Cards)
};

class OptionSelected : public Payload<OptionSelected, MessageId::OptionSelected> {
public:
    int SelectedOptionIdx = 0;

    OptionSelected() = default;
    explicit OptionSelected(int selectedOptionIdx) : SelectedOptionIdx(selectedOptionIdx) {}
    ZELK_PAYLOAD(OptionSelected, SelectedOptionIdx)
};

class BooleanResultSelected : public Payload<BooleanResultSelected, MessageId::BooleanResultSelected> {
public:
    bool Result = false;

    BooleanResultSelected() = default;
    explicit BooleanResultSelected(bool result) : Result(result) {}
    ZELK_PAYLOAD(BooleanResultSelected, Result)
};

// Empty = declined.
class CharactersSelected : public Payload<CharactersSelected, MessageId::CharactersSelected> {
public:
    std::vector<Turn> Characters;

    CharactersSelected() = default;
    explicit CharactersSelected(std::vector<Turn> characters) : Characters(std::move(characters)) {}
    ZELK_PAYLOAD(CharactersSelected, Characters)
};

// Built without arguments it is a skip, rows and slots 0.
class CardMoved : public Payload<CardMoved, MessageId::CardMoved> {
public:
    bool Skip = true;
    TargetRow Row0 = TargetRow::Upper;
    int Slot0 = 0;
    TargetRow Row1 = TargetRow::Upper;
    int Slot1 = 0;

    CardMoved() = default;
    CardMoved(TargetRow row0, int slot0, TargetRow row1, int slot1)
        : Skip(false), Row0(row0), Slot0(slot0), Row1(row1), Slot1(slot1) {}
    // A move within one row.
    CardMoved(TargetRow row, int slot0, int slot1) : CardMoved(row, slot0, row, slot1) {}
    ZELK_PAYLOAD(CardMoved, Skip, Row0, Slot0, Row1, Slot1)
};

class UseStunt : public Payload<UseStunt, MessageId::UseStunt> {
public:
    zelk::CharacterId CharacterId{};

    UseStunt() = default;
    explicit UseStunt(zelk::CharacterId characterId) : CharacterId(characterId) {}
    ZELK_PAYLOAD(UseStunt, CharacterId)
};

// A stunt aimed at a character (`Turn`) or at a target card (`Target`); the other stays unset.
class StuntUsed : public Payload<StuntUsed, MessageId::StuntUsed> {
public:
    zelk::Turn Turn{-1, -1};
    int Target = -1;

    StuntUsed() = default;
    explicit StuntUsed(zelk::Turn turn) : Turn(turn) {}
    explicit StuntUsed(int target) : Target(target) {}
    ZELK_PAYLOAD(StuntUsed, Turn, Target)
};

class StuntCanceled : public Payload<StuntCanceled, MessageId::StuntCanceled> {
    ZELK_PAYLOAD(StuntCanceled)
};

// The sender sets `CharacterId`.
class SelectTalent : public Payload<SelectTalent, MessageId::SelectTalent> {
public:
    zelk::CharacterId CharacterId{};
    ZELK_PAYLOAD(SelectTalent, CharacterId)
};

class Passed : public Payload<Passed, MessageId::Passed> {
public:
    zelk::CharacterId CharacterId{};

    Passed() = default;
    explicit Passed(zelk::CharacterId characterId) : CharacterId(characterId) {}
    ZELK_PAYLOAD(Passed, CharacterId)
};

// Built without arguments it is a skip.
class WizardPiPlayed : public Payload<WizardPiPlayed, MessageId::WizardPiPlayed> {
public:
    bool Skip = true;
    TargetRow Row = TargetRow::Upper;
    int Slot0 = 0;
    int Slot1 = 0;

    WizardPiPlayed() = default;
    WizardPiPlayed(TargetRow row, int slot0, int slot1) : Skip(false), Row(row), Slot0(slot0), Slot1(slot1) {}
    ZELK_PAYLOAD(WizardPiPlayed, Skip, Row, Slot0, Slot1)
};

class OneDamageTalentPlayed : public Payload<OneDamageTalentPlayed, MessageId::OneDamageTalentPlayed> {
public:
    zelk::CharacterId CharacterId{};
    int TargetCardId = 0;

    OneDamageTalentPlayed() = default;
    OneDamageTalentPlayed(zelk::CharacterId characterId, int targetCardId)
        : CharacterId(characterId), TargetCardId(targetCardId) {}
    ZELK_PAYLOAD(OneDamageTalentPlayed, CharacterId, TargetCardId)
};

class MoveDamagePlayed : public Payload<MoveDamagePlayed, MessageId::MoveDamagePlayed> {
public:
    zelk::CharacterId CharacterId{};
    bool Skip = false;
    int FromCardId = 0;
    int ToCardId = 0;

    MoveDamagePlayed() = default;
    // A skip.
    explicit MoveDamagePlayed(zelk::CharacterId characterId) : CharacterId(characterId), Skip(true) {}
    MoveDamagePlayed(zelk::CharacterId characterId, int fromCardId, int toCardId)
        : CharacterId(characterId), Skip(false), FromCardId(fromCardId), ToCardId(toCardId) {}
    ZELK_PAYLOAD(MoveDamagePlayed, CharacterId, Skip, FromCardId, ToCardId)
};

class CaedmarTalentFired : public Payload<CaedmarTalentFired, MessageId::CaedmarTalentFired> {
    ZELK_PAYLOAD(CaedmarTalentFired)
};

class LunessaTalentRequested : public Payload<LunessaTalentRequested, MessageId::LunessaTalentRequested> {
    ZELK_PAYLOAD(LunessaTalentRequested)
};

// The re-roll talent's answer; an empty `Roll` means declined. The sender fills both fields.
class LunessaTalentFired : public Payload<LunessaTalentFired, MessageId::LunessaTalentFired> {
public:
    DiceRollType RollType = DiceRollType::All;
    std::vector<int> Roll;
    ZELK_PAYLOAD(LunessaTalentFired, RollType, Roll)
};

class PollEnterShowdown : public Payload<PollEnterShowdown, MessageId::PollEnterShowdown> {
    ZELK_PAYLOAD(PollEnterShowdown)
};

class ShowdownPollResponse : public Payload<ShowdownPollResponse, MessageId::ShowdownPollResponse> {
public:
    bool Response = false;

    ShowdownPollResponse() = default;
    explicit ShowdownPollResponse(bool response) : Response(response) {}
    ZELK_PAYLOAD(ShowdownPollResponse, Response)
};

class StartShowdown : public Payload<StartShowdown, MessageId::StartShowdown> {
    ZELK_PAYLOAD(StartShowdown)
};

class ShowdownRoll : public Payload<ShowdownRoll, MessageId::ShowdownRoll> {
public:
    int TargetCardId = 0;
    int ShowdownOption = 0;

    ShowdownRoll() = default;
    ShowdownRoll(int targetCardId, int showdownOption)
        : TargetCardId(targetCardId), ShowdownOption(showdownOption) {}
    ZELK_PAYLOAD(ShowdownRoll, TargetCardId, ShowdownOption)
};

// The sender sets `Character`; -1 = canceled.
class CharacterSelected : public Payload<CharacterSelected, MessageId::CharacterSelected> {
public:
    CharacterId Character = CharacterId::Undefined;
    ZELK_PAYLOAD(CharacterSelected, Character)
};

// ---- the game server ----

class ClientVersion : public Payload<ClientVersion, MessageId::ClientVersion> {
public:
    std::string Version = ZELK_VERSION;
    ZELK_PAYLOAD(ClientVersion, Version)
};

class ServerVersion : public Payload<ServerVersion, MessageId::ServerVersion> {
public:
    std::string Version;
    ZELK_PAYLOAD(ServerVersion, Version)
};

// The passwords travel to the game server, which compares them; they are not kept by the record's
// reader beyond the message.
class CreateGame : public Payload<CreateGame, MessageId::CreateGame> {
public:
    std::string Name;
    int BookDeck = 0;
    int NumberOfPlayers = 0;
    bool AllowSpectators = false;
    std::string Password;
    std::string SpectatorPassword;
    int Difficulty = 0;
    int TableTalk = 0;
    std::string PlayerName;
    std::string SerializedPermissions;

    std::optional<std::vector<bool>> CharacterPermissions() const;
    void SetCharacterPermissions(const std::vector<bool>& flags);
    ZELK_PAYLOAD(CreateGame, Name, BookDeck, NumberOfPlayers, AllowSpectators, Password, SpectatorPassword,
                 Difficulty, TableTalk, PlayerName, SerializedPermissions)
};

class GameCreated : public Payload<GameCreated, MessageId::GameCreated> {
public:
    std::string GameId;
    ZELK_PAYLOAD(GameCreated, GameId)
};

// Speaks for no seat: its player index reads -1 and ignores writes, and it has no "playerIdx" key.
class GameAdvertisement : public Payload<GameAdvertisement, MessageId::GameAdvertisement> {
public:
    BookId Book{};
    int NumberOfPlayers = 0;
    int CurrentPlayers = 0;
    std::vector<CharacterId> CharacterIds;
    zelk::Difficulty Difficulty{};
    zelk::TableTalkMode TableTalkMode{};
    bool AllowsSpectators = false;

    static constexpr std::string_view StaticName = "GameAdvertisement";
    std::string_view TypeName() const final { return StaticName; }
    int PlayerIdx() const final { return -1; }
    void SetPlayerIdx(int) final {}

    BOOST_DESCRIBE_CLASS(GameAdvertisement, (),
                         (Book, NumberOfPlayers, CurrentPlayers, CharacterIds, Difficulty, TableTalkMode,
                          AllowsSpectators),
                         (), ())
};

// Every record, in id order: the unpacking table and the tests walk it.
using PayloadTypes = boost::mp11::mp_list<
    Acknowledged, Error, PlayerDisconnected, Join, JoinSuccess, PlayerJoinedGame, CancelJoin,
    PlayerCanceledJoin, SelectCharacter, PlayerSelectedCharacter, PlayerSelectedCharacterVariants,
    ReadyToStart, CancelReadyToStart, GameCanceled, StartGame, FullGameState, FirstTurn, DiscardHandCard,
    LockHandCard, PlayHandCard, PlayHandCardOnTargetAndAdjacent, TargetSelected, TargetsSelected,
    PlayHandCardOnTargetsWithDamage, HandCardSelected, CardsSelected, OptionSelected, BooleanResultSelected,
    CharactersSelected, CardMoved, UseStunt, StuntUsed, StuntCanceled, SelectTalent, Passed, WizardPiPlayed,
    OneDamageTalentPlayed, MoveDamagePlayed, CaedmarTalentFired, LunessaTalentRequested, LunessaTalentFired,
    PollEnterShowdown, ShowdownPollResponse, StartShowdown, ShowdownRoll, PlayerResigned,
    SpectatorJoinSuccess, SpectatorJoinedGame, SpectatorLeftGame, JoinFailed, SelectCharacterVariants,
    CharacterSelected, ClientVersion, ServerVersion, CreateGame, GameCreated, GameAdvertisement>;

class NetMessageFactory {
public:
    // The record of that id read from its text (id 16 as `FullGameState`). None for an id that names
    // no record (0, 53 to 99, beyond 104; the text is not read), and none, with a logged reason, for
    // a text that is not the record's JSON.
    static std::unique_ptr<IPayload> UnpackMessage(MessageId id, std::string_view payload);
    static std::unique_ptr<IPayload> UnpackMessage(int id, std::string_view payload);
};

} // namespace zelk
