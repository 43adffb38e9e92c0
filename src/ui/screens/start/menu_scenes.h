// The scenes of the menus around a game: the start menu, set-up, hotseat staging and the two end
// screens, registered under their screen names.
#pragma once

namespace zelk {

void RegisterMenuScenes();

} // namespace zelk
