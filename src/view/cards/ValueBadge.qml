import QtQuick

// A value badge: its glyph, the number, the die of its dice and the ability star.
Rectangle {
    id: badge
    property var display
    property string glyph
    property color accent: CardStyle.fate
    property real size: 44
    visible: display ? display.shown : false
    height: size
    width: row.implicitWidth + size * 0.55
    radius: size / 2
    color: Qt.rgba(0.043, 0.055, 0.09, 0.88)
    border.color: accent
    border.width: Math.max(2, size * 0.07)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: badge.size * 0.06
        Magnifier {
            visible: badge.glyph === CardStyle.cluesGlyph
            size: badge.size * 0.44
            color: badge.accent
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: badge.glyph !== CardStyle.cluesGlyph
            text: badge.glyph
            color: badge.accent
            font.family: CardStyle.glyphFamily
            font.pixelSize: badge.size * 0.6
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: badge.display ? (badge.display.baseVisible || badge.display.infinity) : false
            text: badge.display && badge.display.infinity ? CardStyle.infinityGlyph
                                                          : (badge.display ? badge.display.baseText : "")
            color: CardStyle.text
            font.family: badge.display && badge.display.infinity ? CardStyle.glyphFamily : CardStyle.numberFamily
            font.weight: Font.Bold
            font.pixelSize: badge.size * 0.62
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: badge.display ? badge.display.diceVisible : false
            text: badge.display ? badge.display.dice : ""
            color: CardStyle.text
            font.family: CardStyle.glyphFamily
            font.pixelSize: badge.size * 0.62
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: badge.display ? badge.display.star : false
            text: CardStyle.starGlyph
            color: CardStyle.fate
            font.family: CardStyle.glyphFamily
            font.pixelSize: badge.size * 0.46
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
