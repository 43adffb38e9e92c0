import QtQuick
import Zelk.Cards

// The detailed action card: zoomed hand cards, dialogs and the card browser.
ActionCardView {
    id: card
    highDetail: true
    width: 500; height: 680
    readonly property string effectGlyph: actionType === 0 ? CardStyle.hitsGlyph : CardStyle.cluesGlyph

    FacePicture {
        card: card
        margin: CardStyle.glowReach
        anchors.fill: parent
        CardGlow { card: card }
        CardShell { id: shell; card: card }

        // The badges are found by name (the tutorial frames them on the zoomed card).
        ValueBadge {
            objectName: "Fate Display"
            x: 20; y: 20
            size: 62
            display: card.fateDisplay
            glyph: CardStyle.fateGlyph
            accent: CardStyle.fate
        }
        ValueBadge {
            objectName: "Clues Display"
            x: 20
            y: shell.artArea.y + shell.artArea.height - height - 14
            size: 62
            display: card.damageDisplay
            glyph: card.effectGlyph
            accent: Qt.lighter(card.hue, 1.3)
        }
        ValueBadge {
            objectName: "Range Display"
            x: card.width - width - 20
            y: shell.artArea.y + shell.artArea.height - height - 14
            size: 62
            display: card.rangeDisplay
            glyph: CardStyle.rangeGlyph
            accent: CardStyle.range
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
                height: body.height - title.height - (variant.visible ? variant.height + 6 : 0) - 6
                text: card.description
                color: CardStyle.text
                font.family: CardStyle.titleFamily
                font.pixelSize: 29
                minimumPixelSize: 18
                fontSizeMode: Text.Fit
                wrapMode: Text.WordWrap
                lineHeight: 1.05
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignTop
            }
            Text {
                id: variant
                visible: card.variantText.length > 0
                width: parent.width
                height: 56
                text: card.variantText
                color: CardStyle.muted
                font.family: CardStyle.titleFamily
                font.italic: true
                font.pixelSize: 22
                minimumPixelSize: 14
                fontSizeMode: Text.Fit
                wrapMode: Text.WordWrap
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
