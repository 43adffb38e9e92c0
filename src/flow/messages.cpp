/*
 * Turns received text into typed message records and maps message ids to envelope names and back.
 * The lookups walk `PayloadTypes`, comparing each record's static id or name, so a record missing
 * from that list can't be unpacked. The permission accessors keep only the packed string and
 * convert it on each call.
 */
#include "flow/messages.h"

#include "base/log.h"
#include "flow/net_utils.h"

#include <boost/mp11/algorithm.hpp>

namespace zelk {

namespace {

template <class Record>
std::unique_ptr<IPayload> Read(std::string_view text) {
    auto record = std::make_unique<Record>();
    ReadErrors errors = FromJson(text, *record);
    // A single read error drops the whole record, so callers never see a half-filled one.
    if (!errors.Empty()) {
        Log::Warning("Unable to read a {0} message: {1}", record->TypeName(), errors.Text());
        return nullptr;
    }
    // The obstacle register of a received game record is derived, never sent.
    if constexpr (requires { record->GameState.RegisterObstacles(); })
        record->GameState.RegisterObstacles();
    return record;
}

} // namespace

std::optional<std::vector<bool>> ReadCharacterPermissions(const std::string& serialized) {
    return NetUtils::UnSerialize(serialized);
}

std::optional<std::vector<bool>> Join::CharacterPermissions() const {
    return NetUtils::UnSerialize(SerializedPermissions);
}
void Join::SetCharacterPermissions(const std::vector<bool>& flags) {
    SerializedPermissions = NetUtils::Serialize(flags);
}

std::optional<std::vector<bool>> PlayerJoinedGame::CharacterPermissions() const {
    return NetUtils::UnSerialize(SerializedPermissions);
}
void PlayerJoinedGame::SetCharacterPermissions(const std::vector<bool>& flags) {
    SerializedPermissions = NetUtils::Serialize(flags);
}

std::optional<std::vector<bool>> CreateGame::CharacterPermissions() const {
    return NetUtils::UnSerialize(SerializedPermissions);
}
void CreateGame::SetCharacterPermissions(const std::vector<bool>& flags) {
    SerializedPermissions = NetUtils::Serialize(flags);
}

std::string_view MessageIdName(MessageId id) {
    // Id 16 belongs to `FullGameState`, so the walk below would return that class name instead of
    // the envelope's.
    if (id == MessageId::GameState)
        return "GameState";
    std::string_view name;
    // `mp_for_each` passes a value-initialized object of each type and can't stop early; only its
    // type is used here.
    boost::mp11::mp_for_each<PayloadTypes>([&](auto type) {
        if (decltype(type)::StaticId == id)
            name = decltype(type)::StaticName;
    });
    return name;
}

MessageId MessageIdFromName(std::string_view name) {
    if (name == "GameState")
        return MessageId::GameState;
    MessageId id = MessageId::Unspecified;
    boost::mp11::mp_for_each<PayloadTypes>([&](auto type) {
        // Skipping id 16 makes "FullGameState" give `Unspecified`, as it is not an envelope name.
        if (decltype(type)::StaticId != MessageId::GameState && decltype(type)::StaticName == name)
            id = decltype(type)::StaticId;
    });
    return id;
}

std::unique_ptr<IPayload> NetMessageFactory::UnpackMessage(MessageId id, std::string_view payload) {
    std::unique_ptr<IPayload> record;
    bool known = false;
    boost::mp11::mp_for_each<PayloadTypes>([&](auto type) {
        using Record = decltype(type);
        // `known` is tested first, so once an id has matched, no later record is tried, even if
        // `Read` returned null.
        if (!known && Record::StaticId == id) {
            known = true;
            record = Read<Record>(payload);
        }
    });
    return record;
}

std::unique_ptr<IPayload> NetMessageFactory::UnpackMessage(int id, std::string_view payload) {
    // The enum's underlying type is fixed, so an unlisted number such as 60 converts safely,
    // matches no record and gives null.
    return UnpackMessage(static_cast<MessageId>(id), payload);
}

} // namespace zelk
