// A talent, stunt or book card shown large for a moment; any tap moves on.
import QtQuick
import Zelk.Widgets
import Zelk.Play

ShowCardOverlay {
    id: dialog
    anchors.fill: parent
    cardHolder: holder

    Item {
        id: holder
        anchors.centerIn: parent
        width: height * 500 / 680
        height: Math.min(parent.height - 200, 760)
    }
    Text {
        anchors.top: holder.bottom
        anchors.topMargin: 28
        anchors.horizontalCenter: parent.horizontalCenter
        text: dialog.ui("Dialogs-Tap-To-Continue")
        color: Theme.muted
        font.family: Theme.controlFamily
        font.pixelSize: Theme.readSize + 2
    }
}
