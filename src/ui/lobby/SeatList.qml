// The seats of a lobby, one row each, from the screen's `rows`.
pragma ComponentBehavior: Bound
import QtQuick

Column {
    id: list

    property var manager
    property bool interactive: !manager.handedOver

    spacing: 14
    Repeater {
        model: list.manager.rows
        InetPlayerRow {
            required property var modelData
            objectName: "seatRow" + modelData.seat
            width: list.width
            height: list.manager.slotsPerSeat > 1 ? 170 : 132
            seat: modelData
            interactive: list.interactive
            onSlotPressed: (player, slot) => list.manager.OnCharacterButton(player, slot)
            onReadyToggled: (ready) => list.manager.OnToggleReady(ready)
        }
    }
}
