// The dice tester panel: in its simple layout four dice and the running counts of minus, blank
// and plus; in the developer layout a seeded run of up to 100 rolls, one a frame, with its seed.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Screens

RandomTester {
    id: tester
    width: 900
    height: 560

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius * 2
        color: Theme.panel
        border.color: Theme.fate
        border.width: 3
    }
    Column {
        anchors { fill: parent; margins: 40 }
        spacing: 24
        Row {
            visible: tester.consumerMode
            spacing: 24
            Repeater {
                model: tester.lastRolls
                Rectangle {
                    id: entry
                    required property var modelData
                    width: 120; height: 120
                    radius: 16
                    color: Theme.groundDeep
                    border.color: Theme.line
                    border.width: 2
                    Text {
                        anchors.centerIn: parent
                        text: entry.modelData
                        color: Theme.text
                        font.family: Theme.controlFamily
                        font.pixelSize: 72
                    }
                }
            }
        }
        Text {
            objectName: "diceCounts"
            text: "\u2212 " + tester.minusCount + "    \u25A1 " + tester.blankCount + "    + " + tester.plusCount
                  + "    \u03A3 " + tester.totalRolls
            color: Theme.text
            font.family: Theme.controlFamily
            font.pixelSize: Theme.bodySize
        }
        Text {
            visible: !tester.consumerMode
            text: "seed " + tester.seed
            color: Theme.muted
            font.family: Theme.controlFamily
            font.pixelSize: Theme.readSize
        }
        ActionButton {
            objectName: "diceRoll"
            width: 360
            primary: true
            text: tester.consumerMode ? "\u2684 \u2684 \u2684 \u2684" : (tester.rollsActive ? "\u25A0" : "\u25B6")
            onClicked: tester.OnStartStopTesting()
        }
    }
}
