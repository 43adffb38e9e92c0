import QtQuick
import Zelk.Cards

// The table's action card: the hand.
ActionCardView {
    id: card
    highDetail: false
    width: 216; height: 272
    readonly property string effectGlyph: actionType === 0 ? CardStyle.hitsGlyph : CardStyle.cluesGlyph

    FacePicture {
        card: card
        margin: CardStyle.glowReach
        anchors.fill: parent
        CardGlow { card: card }
        CardShell { id: shell; card: card; mini: true }

        ValueBadge {
            x: 8; y: 8
            size: 40
            display: card.fateDisplay
            glyph: CardStyle.fateGlyph
            accent: CardStyle.fate
        }
        ValueBadge {
            x: 8
            y: shell.artArea.y + shell.artArea.height - height - 6
            size: 40
            display: card.damageDisplay
            glyph: card.effectGlyph
            accent: Qt.lighter(card.hue, 1.3)
        }
        ValueBadge {
            x: card.width - width - 8
            y: shell.artArea.y + shell.artArea.height - height - 6
            size: 40
            display: card.rangeDisplay
            glyph: CardStyle.rangeGlyph
            accent: CardStyle.range
        }
        Text {
            x: 10; width: card.width - 20
            y: shell.bandBottom + 2
            height: card.height - y - 8
            text: card.title
            color: CardStyle.text
            font.family: CardStyle.titleFamily
            font.weight: Font.DemiBold
            font.pixelSize: 25
            minimumPixelSize: 15
            fontSizeMode: Text.Fit
            wrapMode: Text.WordWrap
            lineHeight: 0.92
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
