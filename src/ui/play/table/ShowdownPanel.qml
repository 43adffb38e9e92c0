// The panel under a case or foe card in the showdown: one button per roll option, side by side,
// each showing its fate cost over the value it rolls (base and dice); or the reason no roll can be
// made. It fits in the gap the showdown opens between the rows.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Play

ShowdownCardAttachment {
    id: panel
    width: 232
    height: 116

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(0.043, 0.055, 0.09, 0.94)
        border.color: Theme.line
        border.width: 2
    }
    Text {
        visible: panel.messageVisible
        anchors.fill: parent
        anchors.margins: 10
        text: panel.message
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: 26
        font.family: Theme.titleFamily
        font.pixelSize: 28
        color: Theme.muted
    }
    Row {
        id: row
        visible: !panel.messageVisible
        anchors.centerIn: parent
        spacing: 6
        readonly property int count: panel.buttonPanel.shownCount
        Repeater {
            model: panel.messageVisible ? [] : panel.buttonPanel.buttons
            delegate: ActionButton {
                id: button
                required property var modelData
                required property int index
                width: (panel.width - 16 - row.spacing * (row.count - 1)) / Math.max(1, row.count)
                height: 100
                leftPadding: 2
                rightPadding: 2
                topPadding: 4
                bottomPadding: 4
                enabled: panel.buttonPanel.enabled[index] === true
                primary: enabled
                onClicked: panel.buttonPanel.OnButtonClick(index)
                TutorialElement {
                    registryKey: "Showdown-CardAttachment-" + panel.buttonPanel.targetCardId + "-" + button.index
                }
                contentItem: Column {
                    spacing: 0
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "\u2726" + button.modelData.fpsText
                        font.family: Theme.controlFamily
                        font.pixelSize: 28
                        font.weight: Font.Bold
                        color: button.enabled ? Theme.groundDeep : Theme.fate
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 26
                        text: button.modelData.diceVisible ? button.modelData.baseText + "+" + button.modelData.diceText
                                                           : button.modelData.baseText
                        font.family: "DejaVu Sans"
                        font.pixelSize: 30
                        color: button.enabled ? Theme.groundDeep : Theme.text
                    }
                }
            }
        }
    }
}
