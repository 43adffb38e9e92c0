import QtQuick
import Zelk.Cards

// The table's target card: the two target rows.
TargetCardView {
    id: card
    highDetail: false
    width: 216; height: 272
    readonly property string valueGlyph: targetType === 1 ? CardStyle.cluesGlyph : CardStyle.hitsGlyph
    transform: Scale { origin.x: card.width / 2; xScale: card.faceScaleX }

    FacePicture {
        card: card
        margin: CardStyle.glowReach
        width: card.width; height: card.height
        x: card.shakeX; y: card.shakeY
        CardGlow { card: card }
        CardShell { id: shell; card: card; mini: true }
        ValueBadge {
            x: 8; y: 8
            size: 40
            display: card.valueDisplay
            glyph: card.valueGlyph
            accent: Qt.lighter(card.hue, 1.3)
        }
        InfluenceMarkers {
            x: card.width - width - 9; y: 9
            size: 30
            card: card
        }
        DamageMarker {
            x: card.width - width - 8
            y: shell.artArea.y + shell.artArea.height - height - 6
            size: 48
            card: card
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
