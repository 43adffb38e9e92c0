/*
 * Ties the tutorial scene's name to its QML file and gives the start menu a callback that begins
 * the tutorial through its manager.
 */
#include "tutorial_scene.h"

#include "tutorial_manager.h"

#include "platform/scene_loader.h"
#include "ui/screens/start/start_menu_screen.h"

#include <QtCore/QUrl>

namespace zelk {

void RegisterTutorialScene() {
    SceneLoader::Register(QString::fromLatin1(TutorialManager::SceneName),
                          QUrl(QStringLiteral("qrc:/qt/qml/Zelk/Screens/tutorial/Tutorial.qml")));
    StartMenuScreen::TutorialStarter = [] { TutorialManager::BeginTutorial(); };
}

} // namespace zelk
