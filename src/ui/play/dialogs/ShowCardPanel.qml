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
    // The prompt stands on a panel of its own: the table under it is busy and bright.
    Rectangle {
        anchors.top: holder.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: prompt.implicitWidth + 64
        height: prompt.implicitHeight + 28
        radius: height / 2
        color: Qt.rgba(0.133, 0.165, 0.239, 0.94)
        border.color: Theme.line
        border.width: 2
        Text {
            id: prompt
            anchors.centerIn: parent
            text: dialog.ui("Dialogs-Tap-To-Continue")
            color: Theme.text
            font.family: Theme.controlFamily
            font.pixelSize: Theme.readSize + 2
        }
    }
}
