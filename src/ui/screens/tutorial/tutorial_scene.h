// The tutorial's scene, known to the scene loader as "Tutorial", and the start menu's way in.
#pragma once

namespace zelk {

// Registers the scene and installs the start menu's tutorial starter.
void RegisterTutorialScene();

} // namespace zelk
