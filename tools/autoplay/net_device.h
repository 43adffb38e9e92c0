// One device of a LAN, direct or online game driven by taps: the host opens the game from the start
// menu through set-up and the host lobby, a guest finds it (typed address, the browser's LAN tab, or
// for an online game its public or private tab after signing in through the options),
// joins as a player or a spectator, and then every device gets ready and plays to the end screen
// among what it can see and press. `net` runs one such device a process; `host` runs a host for
// guests from outside.
#pragma once

#include <QtCore/QString>

#include <nlohmann/json.hpp>

#include <cstdint>

namespace zelk::autoplay {

struct NetDevice {
    enum class Role { Host, Guest, Spectator };
    Role Kind = Role::Guest;
    bool Lan = false; // found through LAN discovery, else by typed address
    int Players = 2;  // seats of the game (host)
    int Port = 5728;  // the host's TCP port
    QString Password; // the game's password, "" for none
    std::uint32_t Seed = 1;
    int MaxActions = 6000;
    bool Verbose = false;
    bool AllowSpectators = false; // the host lets spectators in
    bool WaitForever = false;     // the host of `host`: its guests come whenever they come
    // Online games: through the game service, after signing in on the options' account section.
    bool Online = false;
    bool PrivateGame = false; // found by its code on the browser's private tab, else on the public one
    QString User, Secret;     // the device's account
    QString CodeFile;         // where the host leaves the private game's code for its guests
    // Where the devices of one game mark that they are done with it (reached their end screen or
    // gave up); a device at its end screen keeps its game open until all `Devices` are, so that
    // nobody's end looks like a loss.
    QString DoneFolder;
    int Devices = 1;
    int Index = 0;
};

// Plays one game as that device. The result: "ended" (reached an end screen), "stuck", "record"
// (the final game record's JSON hash, as text), "warnings" (lines), "actions".
nlohmann::ordered_json RunNetDevice(const NetDevice& device);

} // namespace zelk::autoplay
