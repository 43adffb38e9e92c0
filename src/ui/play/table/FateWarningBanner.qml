// The warning shown while a focused hand card costs more fate than is left.
import QtQuick
import Zelk.Widgets
import Zelk.Play

FateWarning {
    id: warning
    width: Math.max(520, label.implicitWidth + 80)
    height: 88

    Rectangle {
        anchors.fill: parent
        radius: 44
        color: Qt.rgba(0.043, 0.055, 0.09, 0.94)
        border.color: Theme.foe
        border.width: 3
    }
    Row {
        anchors.centerIn: parent
        spacing: 14
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "\u26a0"
            font.family: "DejaVu Sans"
            font.pixelSize: 34
            color: Theme.foe
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: warning.text
            font.family: Theme.controlFamily
            font.pixelSize: 28
            font.weight: Font.DemiBold
            color: Theme.text
        }
    }
}
