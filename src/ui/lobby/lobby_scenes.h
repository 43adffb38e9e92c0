// Registers the lobby screens' scenes under the names the screen switcher asks for.
#pragma once

namespace zelk {

void RegisterLobbyScenes();

} // namespace zelk
