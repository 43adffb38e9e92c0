/*
 * Maps five scene names to the QML documents of the network lobbies, all kept under one resource
 * root.
 */
#include "ui/lobby/lobby_scenes.h"

#include <QtCore/QUrl>
#include <QtQml/QQmlExtensionPlugin>

#include "platform/scene_loader.h"

// A statically linked QML module needs this reference, or the linker may drop its plugin.
Q_IMPORT_QML_PLUGIN(Zelk_LobbyPlugin)

namespace zelk {

void RegisterLobbyScenes() {
    const QString root = QStringLiteral("qrc:/qt/qml/Zelk/Lobby/");
    SceneLoader::Register("StagingOnlineDirect", QUrl(root + "DirectHostLobby.qml"));
    SceneLoader::Register("JoinInternetDirectGame", QUrl(root + "DirectJoinLobby.qml"));
    SceneLoader::Register("Join Internet Game", QUrl(root + "GameBrowser.qml"));
    SceneLoader::Register("Staging Online", QUrl(root + "OnlineHostLobby.qml"));
    SceneLoader::Register("JoinOnlineGame", QUrl(root + "OnlineJoinLobby.qml"));
}

} // namespace zelk
