// One choice out of a few, as a row of buttons: the chosen one is filled with fate gold.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets

Row {
    id: choice

    property var labels: []
    property int current: 0
    property real buttonWidth: 260
    property string namePrefix: "choice"
    signal picked(int index)

    spacing: 12

    Repeater {
        model: choice.labels
        ActionButton {
            required property int index
            required property var modelData
            objectName: choice.namePrefix + index
            width: choice.buttonWidth
            leftPadding: 16
            rightPadding: 16
            text: modelData
            primary: index === choice.current
            onClicked: choice.picked(index)
        }
    }
}
