pragma ComponentBehavior: Bound
import QtQuick

// The glow behind a card: a soft drop shadow, or a highlight ring in the card's chosen colour.
Item {
    id: glow
    property var card
    anchors.fill: parent
    visible: card.glowVisible
    z: -1
    Repeater {
        model: 4
        Rectangle {
            required property int index
            readonly property real spread: (index + 1) * (glow.card.highlightEnabled ? 5 : 4)
            x: -spread
            y: -spread + (glow.card.highlightEnabled ? 0 : 6)
            width: glow.width + 2 * spread
            height: glow.height + 2 * spread
            radius: 18 + spread
            color: "transparent"
            border.width: glow.card.highlightEnabled ? 5 : 4
            border.color: Qt.rgba(glow.card.glowColor.r, glow.card.glowColor.g, glow.card.glowColor.b,
                                  glow.card.glowColor.a * (glow.card.highlightEnabled ? 0.9 : 0.8) / (index + 1.3))
        }
    }
}
