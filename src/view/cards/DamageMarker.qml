import QtQuick
import Zelk.Cards

// The damage on a target: a disc with the number, popped by the card's damage animation; and the
// hits being assigned, as a "+n" tag.
Item {
    id: marker
    property var card
    property real size: 64
    width: size; height: size
    Rectangle {
        visible: marker.card.damageVisible
        anchors.fill: parent
        radius: width / 2
        scale: marker.card.damageScale
        color: CardStyle.text
        border.color: marker.card.hue
        border.width: Math.max(3, marker.size * 0.09)
        Text {
            anchors.centerIn: parent
            text: marker.card.damageText
            color: CardStyle.ground
            font.family: CardStyle.numberFamily
            font.weight: Font.Bold
            font.pixelSize: marker.size * 0.56
        }
    }
    Rectangle {
        visible: marker.card.assignedDamage !== 0
        anchors.right: parent.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        height: marker.size * 0.66
        width: assigned.implicitWidth + height * 0.6
        radius: height / 2
        color: CardStyle.fate
        Text {
            id: assigned
            anchors.centerIn: parent
            text: "+" + marker.card.assignedDamage
            color: CardStyle.ground
            font.family: CardStyle.numberFamily
            font.weight: Font.Bold
            font.pixelSize: parent.height * 0.66
        }
    }
}
