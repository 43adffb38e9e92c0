// The report of one showdown roll: the target card, the dice and what they did.
import QtQuick
import Zelk.Widgets
import Zelk.Play

ShowdownRollDialog {
    id: dialog
    anchors.fill: parent
    z: 90
    targetCardArea: cardArea

    ShowdownDialogFrame {
        panelWidth: 1100
        panelHeight: 640
        Item {
            id: cardArea
            width: 340 * 214 / 269
            height: 340
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
        }
        Column {
            anchors.left: cardArea.right
            anchors.leftMargin: 40
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 18
            Text {
                width: parent.width
                text: dialog.title
                wrapMode: Text.WordWrap
                font.family: Theme.titleFamily
                font.pixelSize: 46
                font.weight: Font.Bold
                color: Theme.text
            }
            Snapshot {
                Text {
                    text: dialog.diceRoll
                    font.family: "DejaVu Sans"
                    font.pixelSize: 72
                    color: Theme.fate
                }
            }
            Text {
                width: parent.width
                text: dialog.message
                wrapMode: Text.WordWrap
                font.family: Theme.titleFamily
                font.pixelSize: 30
                color: Theme.muted
            }
        }
        ActionButton {
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            height: 110
            primary: true
            text: PartStrings.ui("Table-OK")
            onClicked: dialog.OnOK()
        }
    }
}
