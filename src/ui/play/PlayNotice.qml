// A lost-seat or cancel notice: title, body and one confirm button over a dimmed table.
import QtQuick
import Zelk.Widgets
import Zelk.Play

PlayNoticeDialog {
    id: notice
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.72)
        MouseArea { anchors.fill: parent } // the table under the notice takes no input
    }
    Rectangle {
        id: panel
        anchors.centerIn: parent
        width: 1040
        height: column.implicitHeight + 96
        radius: Theme.radius
        color: Theme.panel
        border.color: Theme.fate
        border.width: 2
        Column {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 48 }
            spacing: 32
            Text {
                width: parent.width
                text: notice.title
                color: Theme.fate
                font.family: Theme.titleFamily
                font.pixelSize: Theme.headingSize
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Text {
                width: parent.width
                text: notice.bodyText
                color: Theme.text
                font.family: Theme.titleFamily
                font.pixelSize: Theme.readSize + 4
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            ActionButton {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 320
                primary: true
                text: notice.confirmText
                onClicked: notice.Confirm()
            }
        }
    }
}
