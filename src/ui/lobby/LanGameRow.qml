// One game found on the local network: its name, seats taken of all, book, difficulty, table talk
// and the portraits of the seats' characters. Pressing it selects it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Zelk.Widgets
import Zelk.Screens

T.AbstractButton {
    id: row

    property var game: ({})
    implicitHeight: 150
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: row.clicked()

    background: Rectangle {
        radius: Theme.radius
        color: row.down ? Qt.darker(Theme.panel, 1.2) : row.hovered ? Qt.lighter(Theme.panel, 1.2) : Theme.panel
        border.width: row.game.selected || row.visualFocus ? 4 : 2
        border.color: row.game.selected ? Theme.fate : Theme.line
    }
    Item {
        id: content
        anchors.fill: parent
        // The portraits take what the words and the count leave, up to their full size: a row
        // as narrow as the stage's width still shows every seat of five.
        readonly property int seatCount: (row.game.portraits || []).length
        readonly property real tile: seatCount > 0
            ? Math.max(48, Math.min(96, (width * 0.45 - portraits.spacing * (seatCount - 1)) / seatCount)) : 0
        Column {
            id: words
            anchors { left: parent.left; leftMargin: 28; right: seats.left; rightMargin: 20
                      verticalCenter: parent.verticalCenter }
            spacing: 6
            Text {
                width: parent.width
                text: (row.game.selected ? "\u25B6 " : "") + (row.game.name || "")
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Theme.titleFamily
                font.pixelSize: Theme.controlSize
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: (row.game.bookTitle || "") + " \u00b7 " + (row.game.difficulty || "") + " \u00b7 " + (row.game.tableTalk || "")
                color: Theme.muted
                font.family: Theme.controlFamily
                font.pixelSize: Theme.readSize
                elide: Text.ElideRight
            }
        }
        Text {
            id: seats
            anchors { right: portraits.left; rightMargin: 20; verticalCenter: parent.verticalCenter }
            width: 130
            text: (row.game.currentPlayers || 0) + " / " + (row.game.numberOfPlayers || 0)
            color: Theme.fate
            font.family: Theme.controlFamily
            font.pixelSize: Theme.controlSize
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            id: portraits
            anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
            spacing: 10
            Repeater {
                model: row.game.portraits || []
                Portrait {
                    required property var modelData
                    width: content.tile; height: content.tile
                    source: modelData.portrait
                    name: modelData.name
                    random: modelData.random
                }
            }
        }
    }
}
