// The panel of the showdown dialogs: a dimmed screen and a framed card in the middle.
import QtQuick
import Zelk.Widgets

Item {
    id: frame
    default property alias content: body.data
    property real panelWidth: 1100
    property real panelHeight: 760
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0.043, 0.055, 0.09, 0.8)
        MouseArea { anchors.fill: parent }
    }
    Rectangle {
        id: panel
        anchors.centerIn: parent
        width: Math.min(frame.panelWidth, frame.width - 40)
        height: Math.min(frame.panelHeight, frame.height - 40)
        radius: 26
        color: Theme.panel
        border.color: Theme.line
        border.width: 2
        Item {
            id: body
            anchors.fill: parent
            anchors.margins: 36
        }
    }
}
