pragma ComponentBehavior: Bound
import QtQuick

// The frame every face shares: the hue border, the art window with its vignette, the type band
// with the type in words, and the title. `mini` sets the table proportions.
Item {
    id: shell
    property var card
    property bool mini: false
    property alias artArea: artArea
    readonly property real bandBottom: band.y + band.height
    readonly property real inset: mini ? 5 : 8
    // The table shows the whole picture; a detailed card crops it to make room for its rules.
    readonly property real artHeight: (width - 2 * inset) * (mini ? 0.8 : 0.64)
    anchors.fill: parent

    Rectangle { // the hue frame
        anchors.fill: parent
        radius: shell.mini ? 12 : 22
        color: shell.card.hue
        Rectangle {
            anchors.fill: parent
            anchors.margins: shell.inset * 0.45
            radius: parent.radius - 2
            color: "transparent"
            border.color: Qt.lighter(shell.card.hue, 1.35)
            border.width: 1
        }
    }
    Rectangle { // the body under the art
        x: shell.inset; y: shell.inset
        width: parent.width - 2 * shell.inset
        height: parent.height - 2 * shell.inset
        radius: shell.mini ? 8 : 15
        color: CardStyle.ground
        gradient: Gradient {
            GradientStop { position: 0.55; color: "#141a28" }
            GradientStop { position: 1.0; color: CardStyle.ground }
        }
    }
    Item {
        id: artArea
        x: shell.inset; y: shell.inset
        width: parent.width - 2 * shell.inset
        height: shell.artHeight
        clip: true
        Rectangle { anchors.fill: parent; color: Qt.darker(shell.card.hue, 2.4) }
        Image {
            anchors.fill: parent
            source: shell.card.art
            fillMode: Image.PreserveAspectCrop
            smooth: true
            mipmap: true
            asynchronous: true
        }
        Rectangle { // a shade at the foot of the art so the band sits on it
            anchors.bottom: parent.bottom
            width: parent.width; height: parent.height * 0.22
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.35) }
            }
        }
    }
    Rectangle {
        id: band
        x: shell.inset
        anchors.top: artArea.bottom
        width: parent.width - 2 * shell.inset
        height: shell.mini ? 26 : 46
        color: shell.card.hue
        Text {
            anchors.fill: parent
            anchors.leftMargin: 6; anchors.rightMargin: 6
            text: shell.card.typeText.toUpperCase()
            color: CardStyle.onHue(shell.card.hue)
            font.family: CardStyle.numberFamily
            font.weight: Font.DemiBold
            font.pixelSize: shell.mini ? 15 : 23
            font.letterSpacing: shell.mini ? 1.6 : 3
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            elide: Text.ElideNone
        }
    }
}
