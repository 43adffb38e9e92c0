// One network player in a lobby: the name a peer chose, shown as plain text, and whether they are
// ready to start.
import QtQuick
import Zelk.Widgets

Rectangle {
    id: view
    property alias model: row
    InetPlayerRow { id: row }
    implicitWidth: 720
    implicitHeight: Theme.buttonHeight
    radius: Theme.radius
    color: Theme.panel
    border.color: row.readyToStart ? Theme.fate : Theme.line
    border.width: 2
    Text {
        anchors { left: parent.left; right: ready.left; verticalCenter: parent.verticalCenter; margins: Theme.spacing }
        text: row.playerName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.controlFamily
        font.pixelSize: Theme.readSize
        color: Theme.text
    }
    Rectangle { // the ready mark: a tick in a ring, not only a colour
        id: ready
        anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: Theme.spacing }
        width: 52; height: 52; radius: 26
        color: row.readyToStart ? Theme.fate : "transparent"
        border.color: row.readyToStart ? Theme.fate : Theme.muted
        border.width: 3
        Text {
            anchors.centerIn: parent
            visible: row.readyToStart
            text: "\u2713"
            font.pixelSize: 34
            font.weight: Font.Bold
            color: Theme.groundDeep
        }
    }
}
