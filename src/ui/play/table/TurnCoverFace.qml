// What both turn covers show: the whole screen dimmed, the character's portrait in a gold frame,
// the name in large type and a line under it.
import QtQuick
import Zelk.Widgets

Item {
    id: face
    property string portrait
    property string name
    property string hint

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0.043, 0.055, 0.09, 0.97) }
            GradientStop { position: 1; color: Qt.rgba(0.106, 0.133, 0.2, 0.97) }
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: 28
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(face.height * 0.42, 420)
            height: width
            radius: 28
            color: "#1b2a44"
            border.color: Theme.fate
            border.width: 6
            Image {
                anchors.fill: parent
                anchors.margins: 12
                source: face.portrait
                fillMode: Image.PreserveAspectCrop
                visible: face.portrait !== ""
            }
        }
        Snapshot {
            anchors.horizontalCenter: parent.horizontalCenter
            Text {
                text: face.name
                font.family: Theme.titleFamily
                font.pixelSize: Math.max(40, Math.min(84, face.height * 0.08))
                font.weight: Font.Bold
                color: Theme.text
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: face.hint
            font.family: Theme.controlFamily
            font.pixelSize: 30
            color: Theme.muted
        }
    }
}
