// The window and the core scene: the stage that screens are loaded onto, the fader that covers
// them while they change, and the switcher that does the changing.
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

    ScreenWrangler {
        id: wrangler
        host: screenHost
        fader: fader
    }
}
