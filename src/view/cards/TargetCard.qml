import QtQuick
import Zelk.Cards

// The detailed target card: zoomed board cards, dialogs and the card browser.
TargetCardView {
    id: card
    highDetail: true
    width: 500; height: 680
    // 0 advantage, 1 case, 2 foe, 3 obstacle
    readonly property string valueGlyph: targetType === 1 ? CardStyle.cluesGlyph : CardStyle.hitsGlyph
    transform: Scale { origin.x: card.width / 2; xScale: card.faceScaleX }

    FacePicture {
        id: face
        card: card
        margin: CardStyle.glowReach
        width: card.width; height: card.height
        x: card.shakeX; y: card.shakeY
        CardGlow { card: card }
        CardShell { id: shell; card: card }
        ValueBadge {
            x: 20; y: 20
            size: 62
            display: card.valueDisplay
            glyph: card.valueGlyph
            accent: Qt.lighter(card.hue, 1.3)
        }
        InfluenceMarkers {
            x: card.width - width - 22; y: 22
            size: 50
            card: card
        }
        DamageMarker {
            x: card.width - width - 22
            y: shell.artArea.y + shell.artArea.height - height - 14
            size: 76
            card: card
        }
        Column {
            id: body
            x: 26
            y: shell.bandBottom + 8
            width: card.width - 52
            height: card.height - y - 44
            spacing: 6
            Text {
                id: title
                width: parent.width
                height: 76
                text: card.title
                color: CardStyle.text
                font.family: CardStyle.titleFamily
                font.weight: Font.DemiBold
                font.pixelSize: 40
                minimumPixelSize: 24
                fontSizeMode: Text.Fit
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            Text {
                width: parent.width
                height: body.height - title.height - (until.visible ? until.height + 6 : 0) - 6
                text: card.description
                color: CardStyle.text
                font.family: CardStyle.titleFamily
                font.pixelSize: card.longDescription ? 25 : 29
                minimumPixelSize: 16
                fontSizeMode: Text.Fit
                wrapMode: Text.WordWrap
                lineHeight: card.longDescription ? 0.98 : 1.05
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignTop
            }
            Text {
                id: until
                visible: card.untilText.length > 0
                width: parent.width
                height: 32
                text: card.untilText
                color: CardStyle.muted
                font.family: CardStyle.titleFamily
                font.italic: true
                font.pixelSize: 22
                minimumPixelSize: 14
                fontSizeMode: Text.Fit
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignBottom
            }
        }
        Text {
            x: 24; width: card.width - 48
            y: card.height - 40
            height: 26
            text: card.deckName
            color: CardStyle.muted
            font.family: CardStyle.numberFamily
            font.pixelSize: 18
            font.letterSpacing: 1
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }
}
