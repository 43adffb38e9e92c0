pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Cards

// A target's influence groups: the groups it affects as filled letters, those that affect it as
// outlined letters, so the two read apart without colour.
Row {
    id: markers
    property var card
    property real size: 40
    spacing: size * 0.15
    layoutDirection: Qt.RightToLeft
    Repeater {
        model: markers.card.affects
        Rectangle {
            id: affect
            required property var modelData
            width: markers.size; height: markers.size
            radius: markers.size * 0.18
            color: CardStyle.text
            border.color: CardStyle.ground
            border.width: 2
            Text {
                anchors.centerIn: parent
                text: affect.modelData
                color: CardStyle.ground
                font.family: CardStyle.numberFamily
                font.weight: Font.Bold
                font.pixelSize: markers.size * 0.62
            }
        }
    }
    Repeater {
        model: markers.card.affectedBy
        Rectangle {
            id: affected
            required property var modelData
            width: markers.size; height: markers.size
            radius: markers.size * 0.18
            color: Qt.rgba(0.043, 0.055, 0.09, 0.85)
            border.color: CardStyle.text
            border.width: Math.max(2, markers.size * 0.08)
            Text {
                anchors.centerIn: parent
                text: affected.modelData
                color: CardStyle.text
                font.family: CardStyle.numberFamily
                font.weight: Font.Bold
                font.pixelSize: markers.size * 0.62
            }
        }
    }
}
