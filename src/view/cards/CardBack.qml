import QtQuick
import Zelk.Cards

// The back of a deck: its picture in a gold trim, its name on a dark plate.
CardBackView {
    id: card
    highDetail: true
    width: 500; height: 680

    FacePicture {
        card: card
        margin: CardStyle.glowReach
        anchors.fill: parent
        CardGlow { card: card }
        Rectangle {
            anchors.fill: parent
            radius: 22
            color: CardStyle.ground
            border.color: CardStyle.fate
            border.width: 6
            Image {
                anchors.fill: parent
                anchors.margins: 10
                source: card.art
                fillMode: Image.PreserveAspectCrop
                smooth: true
                mipmap: true
                asynchronous: true
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 10
                visible: card.tint !== Qt.rgba(1, 1, 1, 1)
                color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.25)
            }
            Rectangle {
                visible: card.title.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 34
                width: parent.width - 70
                height: 118
                radius: 12
                color: Qt.rgba(0.043, 0.055, 0.09, 0.82)
                border.color: Qt.rgba(0.94, 0.75, 0.38, 0.6)
                border.width: 2
                Text {
                    anchors.fill: parent
                    anchors.margins: 10
                    text: card.title
                    color: CardStyle.text
                    font.family: CardStyle.titleFamily
                    font.weight: Font.DemiBold
                    font.pixelSize: 32
                    minimumPixelSize: 16
                    fontSizeMode: Text.Fit
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
