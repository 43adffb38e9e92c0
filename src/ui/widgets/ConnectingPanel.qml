// Shown while connecting: the host being reached, as plain text, under a turning ring.
import QtQuick
import Zelk.Widgets

Rectangle {
    id: view
    property alias model: dialog
    property alias titleKey: title.key
    ConnectingDialog { id: dialog }
    implicitWidth: 900
    implicitHeight: 300
    radius: Theme.radius
    color: Theme.panel
    border.color: Theme.line
    border.width: 2
    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing
        Text {
            id: heading
            anchors.horizontalCenter: parent.horizontalCenter
            font.family: Theme.titleFamily
            font.pixelSize: Theme.headingSize
            color: Theme.text
            LocalizedText { id: title; target: heading }
        }
        Rectangle { // the turning ring
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56; height: 56; radius: 28
            color: "transparent"
            border.color: Theme.fate
            border.width: 5
            Rectangle { width: 14; height: 14; radius: 7; color: Theme.groundDeep; x: 21; y: -4 }
            RotationAnimation on rotation { from: 0; to: 360; duration: 1200; loops: Animation.Infinite }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: dialog.host
            textFormat: Text.PlainText
            font.family: Theme.controlFamily
            font.pixelSize: Theme.readSize
            color: Theme.muted
        }
    }
}
