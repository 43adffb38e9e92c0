// A tick box with its label, the whole line tappable; raises `toggled` only for the user's taps.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets

Item {
    id: check
    property bool checked: false
    property string text
    signal toggled(bool checked)
    Layout.fillWidth: true
    implicitHeight: Theme.buttonHeight
    implicitWidth: row.implicitWidth

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 20
        Rectangle {
            width: 56; height: 56
            radius: 10
            color: check.checked ? Theme.fate : Theme.groundHigh
            border.color: check.checked ? Qt.lighter(Theme.fate, 1.2) : Theme.line
            border.width: 3
            Text {
                anchors.centerIn: parent
                text: "\u2713"
                visible: check.checked
                color: Theme.groundDeep
                font.family: Theme.controlFamily
                font.pixelSize: 40
                font.weight: Font.Bold
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: check.text
            textFormat: Text.RichText
            color: Theme.muted
            font.family: Theme.controlFamily
            font.pixelSize: Theme.bodySize
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: { check.checked = !check.checked; check.toggled(check.checked) }
    }
}
