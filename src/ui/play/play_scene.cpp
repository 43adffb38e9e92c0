/*
 * Imports the static QML plugin so that the registered screen finds its module's types.
 */
#include "ui/play/play_scene.h"

#include <QtCore/QUrl>
#include <QtQml/QQmlExtensionPlugin>

#include "platform/scene_loader.h"

Q_IMPORT_QML_PLUGIN(Zelk_PlayPlugin)

namespace zelk {

void RegisterPlayScene() {
    SceneLoader::Register("Play", QUrl("qrc:/qt/qml/Zelk/Play/PlayScreen.qml"));
}

} // namespace zelk
