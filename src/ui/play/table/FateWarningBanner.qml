// The warning shown while a focused hand card costs more fate than is left: the sign over the
// text, which wraps to the width the table gives it.
import QtQuick
import Zelk.Widgets
import Zelk.Play

FateWarning {
    id: warning
    property real maxWidth: 300
    width: Math.min(maxWidth, Math.max(label.implicitWidth, sign.implicitWidth) + 48)
    height: column.implicitHeight + 40

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: Qt.rgba(0.043, 0.055, 0.09, 0.94)
        border.color: Theme.foe
        border.width: 3
    }
    Column {
        id: column
        anchors.centerIn: parent
        width: warning.width - 48
        spacing: 6
        Text {
            id: sign
            anchors.horizontalCenter: parent.horizontalCenter
            text: "\u26a0"
            font.family: "DejaVu Sans"
            font.pixelSize: 34
            color: Theme.foe
        }
        Text {
            id: label
            width: parent.width
            text: warning.text
            font.family: Theme.controlFamily
            font.pixelSize: Theme.readSize + 2
            font.weight: Font.DemiBold
            color: Theme.text
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
