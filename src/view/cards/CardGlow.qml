pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Cards

// The glow behind a card: a soft drop shadow, or a highlight ring in the card's chosen colour.
Item {
    id: glow
    property var card
    anchors.fill: parent
    visible: card.glowVisible
    z: -1
    CardGlowRings {
        readonly property bool lit: glow.card.highlightEnabled
        readonly property real outer: rings * step
        step: lit ? 5 : 4
        ringWidth: lit ? 5 : 4
        // The shadow falls a little below the card.
        x: -outer
        y: -outer + (lit ? 0 : 6)
        width: glow.width + 2 * outer
        height: glow.height + 2 * outer
        color: Qt.rgba(glow.card.glowColor.r, glow.card.glowColor.g, glow.card.glowColor.b,
                       glow.card.glowColor.a * (lit ? 0.9 : 0.8))
    }
}
