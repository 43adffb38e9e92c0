// The play screen's scene, "Play", registered with the scene loader with its QML module.
#pragma once

namespace zelk {

void RegisterPlayScene();

} // namespace zelk
