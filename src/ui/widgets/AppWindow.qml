// The window and the core scene: the stage that screens are loaded onto, the fader that covers
// them while they change, the switcher that does the changing, and the developer's hot key.
import QtQuick
import Zelk.App
import Zelk.Widgets

Window {
    id: window

    width: 1280
    height: 720
    minimumWidth: 640
    minimumHeight: 360
    visible: true
    title: "Zelk"
    color: Theme.groundDeep

    Stage {
        anchors.fill: parent
        Item {
            id: screenHost
            anchors.fill: parent
        }
    }

    Rectangle {
        id: fader
        anchors.fill: parent
        color: Theme.groundDeep
        visible: false
        opacity: 0
    }

    // Ctrl+F3 shows the dice tester over every screen and the fader, on the stage's scale.
    Stage {
        anchors.fill: parent
        DebugTools {
            objectName: "debugTools"
            anchors.fill: parent
            panel: "qrc:/qt/qml/Zelk/Screens/debug/DiceTesterPanel.qml"
        }
    }

    ScreenWrangler {
        id: wrangler
        host: screenHost
        fader: fader
    }
}
