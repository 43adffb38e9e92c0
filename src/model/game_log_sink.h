// The game-log lines that the record's own operations write, and where they go.
//
// The player-visible game log lives in a higher layer; it installs a sink here at start-up (and a
// test or tool may install its own). Without a sink the lines are dropped: a headless run has no
// game log to show.
#pragma once

#include "model/enums.h"

namespace zelk {

class GameLogSink {
public:
    virtual ~GameLogSink() = default;

    // A card went to the discard pile without gaining fate.
    virtual void LogDiscardCard(CharacterId character, CharacterId deckId, int cardId) = 0;

    // The sink in use, or none. Installing does not take ownership; install none before it goes.
    static GameLogSink* Current();
    static void Install(GameLogSink* sink);
};

} // namespace zelk
