// What the game log reads of the content tables and of the running game, for the session to install.
#pragma once

#include "text/game_log.h"

#include <memory>

namespace zelk {

// Deck and book keys, card types and talents from the content tables; the book of the current
// session's game (none between games). Every call hands out the same one.
std::shared_ptr<const GameLogContent> MakeGameLogContent();

} // namespace zelk
