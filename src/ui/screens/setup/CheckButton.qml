// A labelled on/off button: a check box and its words, 96 units high like every button.
import QtQuick
import QtQuick.Templates as T
import Zelk.Widgets

T.AbstractButton {
    id: control

    property bool on: false
    signal toggledByUser(bool on)

    implicitWidth: 420
    implicitHeight: Theme.buttonHeight
    focusPolicy: Qt.StrongFocus
    onClicked: control.toggledByUser(!control.on)
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    background: Rectangle {
        radius: Theme.radius
        color: control.down ? Qt.darker(Theme.panel, 1.2) : control.hovered ? Qt.lighter(Theme.panel, 1.25) : Theme.panel
        border.width: control.visualFocus ? 4 : 2
        border.color: control.visualFocus || control.on ? Theme.fate : Theme.line
    }
    contentItem: Row {
        leftPadding: 24
        spacing: 20
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 48; height: 48
            radius: 10
            color: control.on ? Theme.fate : "transparent"
            border.color: control.on ? Theme.fate : Theme.muted
            border.width: 3
            Text {
                anchors.centerIn: parent
                visible: control.on
                text: "\u2713"
                color: Theme.groundDeep
                font.pixelSize: 40
                font.weight: Font.Bold
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            // What the padding, the box and the spacing leave; a long word shrinks down to the
            // least readable size before it is cut.
            width: control.width - 108
            text: control.text
            color: Theme.text
            font.family: Theme.controlFamily
            font.pixelSize: Theme.controlSize
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.readSize
            elide: Text.ElideRight
        }
    }
}
