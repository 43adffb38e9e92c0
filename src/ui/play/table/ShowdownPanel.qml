// The panel under a case or foe card in the showdown: a button per roll option (fate cost, base
// value and dice), or the reason no roll can be made.
import QtQuick
import Zelk.Widgets
import Zelk.Play

ShowdownCardAttachment {
    id: panel
    width: 250
    height: column.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(0.043, 0.055, 0.09, 0.92)
        border.color: Theme.line
        border.width: 2
    }
    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 24
        spacing: 10
        Text {
            visible: panel.messageVisible
            width: parent.width
            text: panel.message
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.titleFamily
            font.pixelSize: 26
            color: Theme.muted
        }
        Repeater {
            model: panel.messageVisible ? [] : panel.buttonPanel.buttons
            delegate: ActionButton {
                required property var modelData
                required property int index
                width: column.width
                height: 96
                leftPadding: 16
                rightPadding: 16
                enabled: panel.buttonPanel.enabled[index] === true
                primary: enabled
                onClicked: panel.buttonPanel.OnButtonClick(index)
                contentItem: Row {
                    spacing: 10
                    anchors.centerIn: parent
                    opacity: parent.enabled ? 1 : 0.55
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\u2726 " + modelData.fpsText
                        font.family: Theme.controlFamily
                        font.pixelSize: 28
                        font.weight: Font.Bold
                        color: enabled ? Theme.groundDeep : Theme.fate
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "= " + modelData.baseText
                        font.family: Theme.controlFamily
                        font.pixelSize: 28
                        font.weight: Font.DemiBold
                        color: enabled ? Theme.groundDeep : Theme.text
                    }
                    Text {
                        visible: modelData.diceVisible
                        anchors.verticalCenter: parent.verticalCenter
                        text: "+ " + modelData.diceText
                        font.family: "DejaVu Sans"
                        font.pixelSize: 32
                        color: enabled ? Theme.groundDeep : Theme.text
                    }
                }
            }
        }
    }
}
