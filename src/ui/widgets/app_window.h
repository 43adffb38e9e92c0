// Opening the game's window: the QML modules of the frame and the frame's hooks, in the one order
// that both the game and its tests use. The screens register their scenes before it opens.
#pragma once

#include <QtCore/QString>

class QQmlApplicationEngine;
class QQuickWindow;

namespace zelk {

// Loads the core scene into `engine` and attaches the frame to its window; none when it failed
// (the reasons are logged).
QQuickWindow* OpenAppWindow(QQmlApplicationEngine& engine);

// Picks the software renderer when no hardware OpenGL answers (unless the environment chose a
// backend); call after the application object and before any window. True when it picked it.
bool ChooseRenderer();

} // namespace zelk
