// The hand-size badge of a hero button.
import QtQuick
import Zelk.Widgets

Rectangle {
    id: badge
    property alias text: label.text
    property real size: 44
    width: size
    height: size
    radius: size / 2
    color: Theme.groundDeep
    border.color: Theme.line
    border.width: 3
    Text {
        id: label
        anchors.centerIn: parent
        font.family: Theme.controlFamily
        font.pixelSize: Math.max(26, badge.size * 0.55)
        font.weight: Font.Bold
        color: Theme.text
    }
}
