// One seat of a lobby: the player's name (or the waiting text), the seat's character slots and the
// ready mark. The local player's row lets its slots be pressed and carries the ready button.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Screens

Rectangle {
    id: row

    property var seat: ({})
    property bool local: seat.local === true
    property bool interactive: true
    signal slotPressed(int playerIndex, int slotIndex)
    signal readyToggled(bool ready)

    implicitWidth: 1240
    implicitHeight: 132
    radius: Theme.radius
    color: local ? Qt.lighter(Theme.panel, 1.12) : Theme.panel
    border.color: seat.ready ? Theme.fate : local ? Qt.lighter(Theme.line, 1.4) : Theme.line
    border.width: local || seat.ready ? 3 : 2

    Column {
        id: who
        anchors { left: parent.left; leftMargin: 28; verticalCenter: parent.verticalCenter }
        width: 300
        spacing: 4
        Text {
            text: String((row.seat.seat || 0) + 1)
            color: row.local ? Theme.fate : Theme.muted
            font.family: Theme.controlFamily
            font.pixelSize: Theme.readSize
            font.weight: Font.DemiBold
        }
        Text {
            width: parent.width
            objectName: "seatName"
            text: row.seat.name || ""
            textFormat: Text.PlainText
            color: row.seat.taken ? Theme.text : Theme.muted
            font.family: Theme.titleFamily
            font.pixelSize: Theme.controlSize
            font.italic: !row.seat.taken
            elide: Text.ElideRight
        }
    }

    Row {
        id: slotRow
        anchors { left: who.right; leftMargin: 20; right: mark.left; rightMargin: 20; verticalCenter: parent.verticalCenter }
        spacing: 16
        Repeater {
            model: row.seat.slots || []
            CharacterSlotButton {
                required property var modelData
                objectName: "slot" + row.seat.seat + "_" + modelData.slot
                width: (slotRow.width - slotRow.spacing * ((row.seat.slots || []).length - 1)) / Math.max(1, (row.seat.slots || []).length)
                height: row.height - 20
                playerIndex: row.seat.seat
                slotIndex: modelData.slot
                characterId: modelData.id
                characterName: modelData.name
                portrait: modelData.portrait
                variantLine: modelData.variantLine
                interactive: row.local && row.interactive
                enabled: row.local && row.interactive
                onSelected: (player, slot) => row.slotPressed(player, slot)
            }
        }
    }

    // The ready mark: a tick in a ring with the word beside it, not only a colour. The local
    // player presses it.
    ActionButton {
        id: mark
        objectName: row.local ? "readyButton" : "readyMark"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        width: 230
        leftPadding: 16
        rightPadding: 16
        primary: row.seat.ready === true
        enabled: row.local && row.interactive
        text: (row.seat.ready ? "\u2713 " : "") + MenuText.textByKey("Lobby-Ready")
        opacity: row.local || row.seat.ready ? 1 : 0.45
        onClicked: row.readyToggled(!row.seat.ready)
    }
}
