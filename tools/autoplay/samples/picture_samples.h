// What the pictures of the game show beyond what play reaches by itself: one sample of every
// play-screen dialog, a finished game for the end screens, games in the LAN and online browsers,
// and the check that a picture shows something. The picture tests and `zelk-autoplay shots` both
// take their pictures from these, so that both show the same screens in the same state.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtQuick/QQuickWindow>

#include <functional>
#include <utility>
#include <vector>

#include "model/enums.h"

namespace zelk {

class LANGamesPanel;
class OverlayManager;
class PublicGamesPanel;
class Session;
struct GameState;

namespace samples {

// A dialog's name and what opens it on `overlays`. The dialogs name the first four characters of
// `game` (in seat order; a character repeats where the game has fewer) and the first's hand.
using DialogSample = std::pair<QString, std::function<void()>>;
std::vector<DialogSample> EveryDialog(OverlayManager& overlays, const GameState& game);

// The walk from the start menu through its levels and dialogs and back that the pictures take:
// `tap` taps the control of that name, `shoot` takes the picture of that name, `back` goes back.
void WalkStartMenu(const std::function<void(const QString&)>& tap,
                   const std::function<void(const QString&)>& shoot, const std::function<void()>& back);

// Makes `session`'s game one that has just ended (won or lost) in the Coldlantern book, with two
// cases solved of three and a short log, as the victory and defeat screens show it.
void FinishedGame(Session& session, GameType type, int players, bool victory);

// Two games heard on the LAN, the first opened to show its seats.
void LanGames(LANGamesPanel& panel);
// One public game listed by the service, selected.
void PublicGames(PublicGamesPanel& panel);

// Whether the picture shows something: it is not one flat colour.
bool Varied(const QImage& picture);

// The window as it shows, drawn for the picture. Parts that the game draws from pictures of
// themselves (`Snapshot`, a popping dialog) get them in the frame after the one that first shows
// them, which a live window draws at once and a grab does not: one frame is drawn first.
QImage Picture(QQuickWindow& window);

} // namespace samples
} // namespace zelk
