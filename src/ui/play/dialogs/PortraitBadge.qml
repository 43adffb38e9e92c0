// A character's square portrait in a rounded frame lit in its dialog's hue.
import QtQuick
import Zelk.Widgets

Rectangle {
    id: badge
    property alias source: picture.source
    property color hue: Theme.line
    property bool lit: false
    implicitWidth: 120
    implicitHeight: 120
    radius: Theme.radius
    color: Theme.groundHigh
    border.color: lit ? Theme.fate : Qt.lighter(hue, 1.3)
    border.width: lit ? 6 : 3
    clip: true
    Image {
        id: picture
        anchors.fill: parent
        anchors.margins: badge.border.width
        fillMode: Image.PreserveAspectCrop
        asynchronous: false
        smooth: true
    }
}
