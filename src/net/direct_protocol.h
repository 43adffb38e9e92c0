// The handshake of a direct connection and the names a guest uses for the host it reaches.
//
// A guest opens the connection with `AuthenticateForGame` and the host answers with
// `AuthenticateForGameResponse`; both go bare (their JSON alone). Their keys are lower case on the
// wire, so their fields carry those names. From then on both sides speak framed `NetMessage`
// records, and an idle side sends keep-alives.
#pragma once

#include "base/record.h"
#include "model/options.h"

#include <compare>
#include <cstdint>
#include <string>

namespace zelk {

namespace direct {
constexpr std::uint8_t ProtocolVersion = 1; // what a guest sends
constexpr std::uint8_t BareProtocol = 123;  // the value of a fresh request: refused
constexpr int DefaultPort = 5728;
} // namespace direct

class AuthenticateForGame {
public:
    AuthenticateForGame() = default;
    AuthenticateForGame(std::string name, std::uint8_t protocolNumber)
        : playerName(std::move(name)), protocol(protocolNumber) {}

    const std::string& PlayerName() const { return playerName; }
    std::uint8_t Protocol() const { return protocol; }

private:
    std::string playerName;
    UnsavedText password; // never filled in; the lobby checks the game password inside `Join`
    std::uint8_t protocol = direct::BareProtocol;
    BOOST_DESCRIBE_CLASS(AuthenticateForGame, (), (), (), (playerName, password, protocol))
};

class AuthenticateForGameResponse {
public:
    AuthenticateForGameResponse() = default;
    AuthenticateForGameResponse(bool accepted, std::string reason) : ok(accepted), error(std::move(reason)) {}

    bool Ok() const { return ok; }
    const std::string& Error() const { return error; }

private:
    bool ok = false;
    std::string error; // "" when accepted, else "invalid_protocol" or "server_full"
    BOOST_DESCRIBE_CLASS(AuthenticateForGameResponse, (), (), (), (ok, error))
};

// One way to reach a host: an address text and a port (the model's endpoint of a listed game).
using ServiceEndpoint = Endpoint;

// Address texts first, then ports.
inline std::strong_ordering CompareEndpoints(const ServiceEndpoint& a, const ServiceEndpoint& b) {
    if (auto order = a.Address <=> b.Address; std::is_neq(order))
        return order;
    return a.Port <=> b.Port;
}

} // namespace zelk
