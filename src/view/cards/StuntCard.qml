import QtQuick
import Zelk.Cards

// The detailed stunt card: dialogs, the character page and the card browser.
StuntCardView {
    id: card
    highDetail: true
    width: 500; height: 680
    transform: Scale { origin.x: card.width / 2; xScale: card.faceScaleX }

    FacePicture {
        card: card
        margin: CardStyle.glowReach
        anchors.fill: parent
        CardGlow { card: card }
        CardShell { id: shell; card: card }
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
                height: body.height - title.height - 6
                text: card.description
                color: CardStyle.text
                font.family: CardStyle.titleFamily
                font.pixelSize: 29
                minimumPixelSize: 16
                fontSizeMode: Text.Fit
                wrapMode: Text.WordWrap
                lineHeight: 1.05
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignTop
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
