// Small helpers the play-screen dialogs share: rich text from the game's markup, portraits as
// image sources, the running game record.
#pragma once

#include "model/enums.h"

#include <QtCore/QString>

#include <string>

namespace zelk {

class GameState;

namespace DialogText {
// Qt rich text of a localized text with the game's markup (outside text inside it is escaped).
QString Rich(const std::string& markup);
// The square portrait of a character with its chosen variants, as an image source ("" when none).
QString SquarePortrait(CharacterId id);
// The running game's record, or null outside a game.
GameState* Game();
} // namespace DialogText

} // namespace zelk
