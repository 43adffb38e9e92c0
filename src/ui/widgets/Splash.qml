// A short notice over the screen: `SplashMessage` pops it in and out.
import QtQuick
import Zelk.Widgets

SplashMessage {
    id: splash
    // The widest it grows; a longer text wraps.
    property real maxWidth: 1400
    width: Math.min(label.implicitWidth + 96, maxWidth)
    height: label.implicitHeight + 56
    opacity: 0
    // It pops in and out at a new scale in every frame: drawn from a picture, its text is not drawn
    // anew at each scale.
    Snapshot {
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            color: Qt.rgba(Theme.panel.r, Theme.panel.g, Theme.panel.b, 0.94)
            border.color: Theme.fate
            border.width: 2
        }
        Text {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, splash.maxWidth - 96)
            text: splash.text
            color: Theme.text
            font.family: Theme.titleFamily
            font.pixelSize: Theme.readSize + 4
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
