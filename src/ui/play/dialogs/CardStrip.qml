// A dialog's card strip: `count` slots of one height in a row, each shown only while it holds a
// card, so the row closes up and stays centred.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Play

OverlayCardSlots {
    id: strip
    property int count: 1
    property real slotHeight: 408
    property real slotWidth: slotHeight * 500 / 680
    property real gap: 24
    implicitWidth: row.implicitWidth
    implicitHeight: slotHeight
    slotParent: row

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: strip.gap
        Repeater {
            model: strip.count
            Item { width: strip.slotWidth; height: strip.slotHeight; visible: false }
        }
    }
}
