// The app's one direct TCP host, direct TCP guest and LAN discovery, made the first time a lobby or
// browser needs them and kept for the rest of the run: after a start the connections belong to the
// game, which outlives the lobby screens. Each is updated once a frame from the game clock, so
// their events reach lobbies and bridges alike.
//
// The discovery ports and interval are settings ("lan/serverPort", "lan/clientPort",
// "lan/interval"), defaulting to 5729, 5730 and 2 s.
#pragma once

namespace zelk {

class InetDirectClient;
class InetDirectServer;
class LanDiscovery;

namespace DirectTransports {
// Makes the three when they do not exist yet (after the application object).
void Ensure();
InetDirectServer* Host();
InetDirectClient* Guest();
LanDiscovery* Discovery();
} // namespace DirectTransports

} // namespace zelk
