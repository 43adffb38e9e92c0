// The fate counter of the top bar: the fate available large in gold, the fate spent beside it,
// and a row of thirteen diamonds, one for each point of the game's fate, lit while available. No
// figure shows before the first one is set.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Play

FateDisplay {
    id: fate
    width: 460
    height: 96

    Text {
        id: big
        anchors.verticalCenter: parent.verticalCenter
        text: fate.availableText
        font.family: Theme.controlFamily
        font.pixelSize: 64
        font.weight: Font.Bold
        color: fate.available < 0 ? Theme.foe : Theme.fate
    }
    Column {
        anchors.left: big.right
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Row {
            spacing: 10
            Text {
                text: PartStrings.ui("Table-Fate")
                font.family: Theme.controlFamily
                font.pixelSize: 26
                font.letterSpacing: 2
                font.weight: Font.DemiBold
                color: Theme.muted
            }
            Text {
                visible: fate.known
                text: "\u00b7  " + PartStrings.format("Table-Fate-Spent", fate.spentText)
                font.family: Theme.controlFamily
                font.pixelSize: 26
                color: Theme.muted
            }
        }
        Row {
            spacing: 5
            opacity: fate.known ? 1 : 0
            Repeater {
                model: fate.total
                Rectangle {
                    required property int index
                    width: 20; height: 20
                    rotation: 45
                    radius: 2
                    color: index < fate.available ? Theme.fate : "transparent"
                    border.color: index < fate.available ? Theme.fate : Theme.line
                    border.width: 2
                }
            }
        }
    }
}
