// The datagrams of LAN discovery and the game summary a host puts inside its advertisement.
//
// Each datagram is one record's JSON in UTF-8, nothing around it; a reader takes absent keys at their
// defaults. A searcher sends `LanDiscoveryMessage`; hosts answer it, and announce themselves
// periodically, with `LanAdvertiseMessage`, whose `Payload` is the JSON text of a
// `ZELKServerAdvertisementInfo` (a document inside a string: discovery itself never reads it).
#pragma once

#include "base/record.h"
#include "model/enums.h"

#include <string>
#include <vector>

namespace zelk {

struct LanAdvertiseMessage {
    std::string ApplicationId; // "ZELK"
    std::string ClientVersion;
    std::string GameId; // a new hyphenated GUID each time a game is hosted
    std::string GameName;
    int Port = 0; // the direct host's TCP port
    std::string Payload;

    bool operator==(const LanAdvertiseMessage&) const = default;
};
BOOST_DESCRIBE_STRUCT(LanAdvertiseMessage, (),
                      (ApplicationId, ClientVersion, GameId, GameName, Port, Payload))

struct LanDiscoveryMessage {
    std::string ApplicationId;
    std::string ClientVersion;

    bool operator==(const LanDiscoveryMessage&) const = default;
};
BOOST_DESCRIBE_STRUCT(LanDiscoveryMessage, (), (ApplicationId, ClientVersion))

struct ZELKServerAdvertisementInfo {
    BookId Book = BookId::Undefined;
    int NumberOfPlayers = 0;
    int CurrentPlayers = 0;
    // One per seat, or two per seat (first slot, then second) in two-player games; -1 undecided.
    std::vector<CharacterId> CharacterIds;
    zelk::Difficulty Difficulty = Difficulty::Wizard;
    zelk::TableTalkMode TableTalkMode = TableTalkMode::Normal;
    bool AllowsSpectators = false;

    bool operator==(const ZELKServerAdvertisementInfo&) const = default;
};
BOOST_DESCRIBE_STRUCT(ZELKServerAdvertisementInfo, (),
                      (Book, NumberOfPlayers, CurrentPlayers, CharacterIds, Difficulty, TableTalkMode,
                       AllowsSpectators))

} // namespace zelk
