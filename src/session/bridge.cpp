/*
 * Queues payloads for this device and offers them in arrival order to observers, roles and the
 * current play sequencer until one is taken. While the bridge holds, payloads that no staging role
 * handles wait in a second queue, which later goes back in front of the first. Both queues are
 * free of null pointers, because payloads enter through one function that drops them.
 */
#include "session/bridge.h"

#include "base/log.h"
#include "flow/messages.h"
#include "play/play_sequencer.h"
#include "session/staging_roles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <typeinfo>

namespace zelk {

Bridge::Bridge() = default;
Bridge::~Bridge() = default;

void Bridge::Shutdown() {
    _host.reset();
    _guest.reset();
    _messageObservers.clear();
}

zelk::Host& Bridge::InitializeHost() {
    if (_guest)
        Log::Error("A bridge with a guest role was given a host role; the guest role is dropped");
    // The other role goes first, so the bridge never has both at once, even while the new one is
    // being constructed.
    _guest.reset();
    _host = std::make_unique<zelk::Host>();
    return *_host;
}

zelk::Guest& Bridge::InitializeGuest() {
    if (_host)
        Log::Error("A bridge with a host role was given a guest role; the host role is dropped");
    _host.reset();
    _guest = std::make_unique<zelk::Guest>();
    return *_guest;
}

// Numbers start at 1 and aren't reused, so a stale number removes nothing.
int Bridge::AddObserver(Observer observer) {
    _messageObservers.emplace_back(_nextObserverId, std::move(observer));
    return _nextObserverId++;
}

void Bridge::RemoveObserver(int id) {
    std::erase_if(_messageObservers, [id](const auto& entry) { return entry.first == id; });
}

void Bridge::QueueIncoming(std::shared_ptr<IPayload> payload) {
    if (payload)
        _incomingPayloads.push_back(std::move(payload));
}

bool Bridge::KeptForPlay(const IPayload& payload) const {
    // A disconnect must reach the play screen, which listens only once play has started.
    if (typeid(payload) == typeid(PlayerDisconnected))
        return true;
    if (_host && _host->Handles(payload))
        return false;
    if (_guest && _guest->Handles(payload))
        return false;
    return true;
}

void Bridge::ReleaseForPlay() {
    _holding = false;
    // Taking from the back and pushing to the front keeps the order: held A, B before queued C
    // gives A, B, C.
    while (!_heldPayloads.empty()) {
        _incomingPayloads.push_front(std::move(_heldPayloads.back()));
        _heldPayloads.pop_back();
    }
}

namespace {

// The move for the log: its name and fields, with any password field emptied.
std::string LoggedMove(const IPayload& payload) {
    std::string text = payload.ToJson();
    // The last argument turns parse exceptions off; text that isn't an object then leaves just the
    // type name for the log.
    nlohmann::ordered_json fields = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!fields.is_object())
        return std::string(payload.TypeName());
    for (auto& field : fields.items())
        if (field.key().find("Password") != std::string::npos)
            field.value() = "";
    return std::string(payload.TypeName()) + " " + fields.dump();
}

} // namespace

void Bridge::HandleIncomingMessages() {
    UnpackMessages();
    while (!_incomingPayloads.empty()) {
        std::shared_ptr<IPayload> payload = std::move(_incomingPayloads.front());
        _incomingPayloads.pop_front();
        if (_holding && KeptForPlay(*payload)) {
            // A held payload doesn't end the call, so a staging payload behind it can still be
            // delivered this frame.
            _heldPayloads.push_back(std::move(payload));
            continue;
        }
        std::string name(payload->TypeName());
        if (LogMessages)
            Log::Info("[MESSAGE]: {0}", name);
        // Observers may remove themselves.
        auto observers = _messageObservers;
        for (const auto& [id, observer] : observers)
            observer(*payload);
        if (_host && _host->HandleMessage(*payload))
            return;
        if (_guest && _guest->HandleMessage(*payload))
            return;
        PlaySequencer* sequencer = PlaySequencer::Instance();
        if (sequencer && sequencer->HandleMessage(*payload))
            return;
        // The loop goes on after this, so an unclaimed payload doesn't use up the call.
        Log::Warning("Unhandled message: {0}", LoggedMove(*payload));
    }
}

std::uint32_t StandaloneBridge::BroadcastMessage(std::shared_ptr<IPayload> payload) {
    QueueIncoming(std::move(payload));
    return 0;
}

} // namespace zelk
