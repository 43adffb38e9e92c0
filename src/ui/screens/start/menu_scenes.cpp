/*
 * Ties screen names to the QML files that build them, so the scene loader can open a menu by name;
 * the option and tutorial scenes are added by their own functions.
 */
#include "ui/screens/start/menu_scenes.h"

#include <QtCore/QUrl>
#include <QtQml/QQmlExtensionPlugin>

#include "platform/scene_loader.h"
#include "ui/screens/options/options_overlay.h"
#include "ui/screens/tutorial/tutorial_scene.h"

// Pulls the statically linked QML plugin into the program.
Q_IMPORT_QML_PLUGIN(Zelk_ScreensPlugin)

namespace zelk {

void RegisterMenuScenes() {
    const QString root = QStringLiteral("qrc:/qt/qml/Zelk/Screens/");
    SceneLoader::Register("Start Menu", QUrl(root + "start/StartMenu.qml"));
    SceneLoader::Register("Setup Game", QUrl(root + "setup/SetupGame.qml"));
    SceneLoader::Register("Staging Hotseat", QUrl(root + "setup/HotseatStaging.qml"));
    SceneLoader::Register("Victory", QUrl(root + "end/Victory.qml"));
    SceneLoader::Register("Defeat", QUrl(root + "end/Defeat.qml"));
    RegisterOptionScenes();
    RegisterTutorialScene();
}

} // namespace zelk
