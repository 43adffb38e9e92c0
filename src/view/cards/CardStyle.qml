pragma Singleton
import QtQuick

// The look the card templates share: the table's palette, type faces and glyphs.
QtObject {
    readonly property color ground: "#0b0e17"
    readonly property color groundHigh: "#1b2233"
    readonly property color panel: "#222a3d"
    readonly property color line: "#47536e"
    readonly property color text: "#f3ead7"
    readonly property color muted: "#a7afc4"
    readonly property color fate: "#f0c060"
    readonly property color range: "#8fb8e8"
    readonly property string titleFamily: "Vollkorn"
    readonly property string numberFamily: "Inter"
    readonly property string glyphFamily: "DejaVu Sans"
    // The farthest a card's glow reaches beyond its edge: a highlight of four 5 px rings, or a
    // shadow of four 4 px rings fallen 6 px.
    readonly property real glowReach: 24
    // Badge glyphs: a kind of value is told by its sign as well as its colour.
    readonly property string fateGlyph: "\u2736"
    readonly property string hitsGlyph: "\u2694"
    readonly property string cluesGlyph: "\u2315"
    readonly property string rangeGlyph: "\u25CE"
    readonly property string infinityGlyph: "\u221E"
    readonly property string starGlyph: "\u2605"

    // Dark text on light hues, light text on dark ones.
    function onHue(hue) {
        return (0.299 * hue.r + 0.587 * hue.g + 0.114 * hue.b) > 0.55 ? ground : text
    }
}
