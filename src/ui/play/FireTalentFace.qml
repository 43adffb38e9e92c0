// The face of a fire-talent button: a flame disc that glows while the talent can be fired.
import QtQuick
import Zelk.Widgets

Rectangle {
    id: face
    property bool lit: false
    property string label: ""
    radius: height / 2
    color: Qt.rgba(Theme.panel.r, Theme.panel.g, Theme.panel.b, 0.95)
    border.color: lit ? Theme.fate : Theme.talent
    border.width: lit ? 5 : 3
    Text {
        anchors.centerIn: parent
        text: "\u2739 " + face.label
        color: face.lit ? Theme.fate : Theme.text
        font.family: Theme.controlFamily
        font.pixelSize: Theme.readSize
    }
    SequentialAnimation on opacity {
        running: face.lit
        loops: Animation.Infinite
        alwaysRunToEnd: true
        NumberAnimation { to: 0.7; duration: 600 }
        NumberAnimation { to: 1; duration: 600 }
    }
}
