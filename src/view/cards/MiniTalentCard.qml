import QtQuick
import Zelk.Cards

// The table's talent card: the hero's feature cards.
TalentCardView {
    id: card
    highDetail: false
    width: 216; height: 272
    transform: Scale { origin.x: card.width / 2; xScale: card.faceScaleX }

    FacePicture {
        card: card
        margin: CardStyle.glowReach
        anchors.fill: parent
        CardGlow { card: card }
        CardShell { id: shell; card: card; mini: true }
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
