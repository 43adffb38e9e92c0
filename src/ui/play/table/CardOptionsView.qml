// The buttons on the selected hand card: the roll buttons, discard for fate, and the readouts of
// the locked card's dice. The table places it beside the card, the column level with the card's
// middle, so that the card's title and rules text stay in view.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Play

ActionCardOptions {
    id: options
    width: 400
    height: 420

    Column {
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        Repeater {
            model: [
                { key: "Table-Roll-Fate", shown: options.rollFateVisible, act: 0, i: 0, tutorial: "Roll-Fate" },
                { key: "Table-Roll-Hits", shown: options.rollHitsVisible, act: 1, i: 1, tutorial: "Roll-Hits" },
                { key: "Table-Roll-Clues", shown: options.rollCluesVisible, act: 2, i: 2, tutorial: "Roll-Clues" },
                { key: "Table-Roll-Range", shown: options.rollRangeVisible, act: 3, i: 3, tutorial: "Roll-Range" },
                { key: "Table-Roll-Targets", shown: options.rollTargetsVisible, act: 4, i: 4,
                  tutorial: "Roll-Targets" }
            ]
            ActionButton {
                id: entry
                required property var modelData
                visible: modelData.shown
                width: 380
                height: 96
                primary: true
                text: PartStrings.ui(modelData.key)
                scale: options.bounce[modelData.i]
                onClicked: [options.RollFate, options.RollHits, options.RollClues, options.RollRange,
                            options.RollTargets][modelData.act]()
                TutorialElement { registryKey: entry.modelData.tutorial }
            }
        }
        ActionButton {
            visible: options.discardVisible
            width: 380
            height: 96
            text: PartStrings.ui("Table-Discard-For-Fate")
            onClicked: options.Discard()
            TutorialElement { registryKey: "Discard" }
        }
        Repeater {
            model: [
                { text: options.fateReadout, shown: options.fateReadoutVisible, hue: Theme.fate },
                { text: options.valueReadout, shown: options.valueReadoutVisible, hue: Theme.text },
                { text: options.rangeReadout, shown: options.rangeReadoutVisible, hue: Theme.talent },
                { text: options.targetReadout, shown: options.targetReadoutVisible, hue: Theme.text }
            ]
            Rectangle {
                id: readoutPill
                required property var modelData
                visible: modelData.shown && modelData.text !== ""
                width: readout.implicitWidth + 40
                height: 72
                radius: 36
                anchors.horizontalCenter: parent.horizontalCenter
                color: Qt.rgba(0.043, 0.055, 0.09, 0.94)
                border.color: modelData.hue
                border.width: 3
                Text {
                    id: readout
                    anchors.centerIn: parent
                    text: readoutPill.modelData.text
                    font.family: "DejaVu Sans"
                    font.pixelSize: 44
                    color: readoutPill.modelData.hue
                }
            }
        }
    }
}
