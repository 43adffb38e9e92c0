// The close control at a dialog's top right: a round button with a cross, 96 units wide.
import QtQuick
import Zelk.Widgets

Rectangle {
    id: cross
    signal clicked()
    width: Theme.buttonHeight; height: Theme.buttonHeight
    radius: width / 2
    color: mouse.pressed ? Qt.darker(Theme.groundHigh, 1.2) : mouse.containsMouse ? Qt.lighter(Theme.groundHigh, 1.3) : Theme.groundHigh
    border.color: Theme.line
    border.width: 2
    Text {
        anchors.centerIn: parent
        text: "\u2715"
        color: Theme.text
        font.family: Theme.controlFamily
        font.pixelSize: 44
    }
    MouseArea { id: mouse; anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor; onClicked: cross.clicked() }
}
