// The number spinner the hit distributor puts on a target card: down, the points placed, up.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Play

Item {
    id: root
    property NumberSpinner spinner: NumberSpinner {}
    width: 204
    height: 96

    Rectangle {
        anchors.fill: parent
        radius: 48
        color: Qt.rgba(0.043, 0.055, 0.09, 0.94)
        border.color: Theme.fate
        border.width: 3
    }
    Row {
        anchors.centerIn: parent
        spacing: 4
        Repeater {
            model: [-1, 0, 1]
            delegate: Item {
                id: entry
                required property int modelData
                width: modelData === 0 ? 60 : 68
                height: 88
                readonly property bool usable: modelData < 0 ? root.spinner.canDecrement : root.spinner.canIncrement
                Rectangle {
                    visible: entry.modelData !== 0
                    anchors.centerIn: parent
                    width: 64; height: 64; radius: 32
                    color: parent.usable ? Theme.fate : "transparent"
                    border.color: parent.usable ? Theme.fate : Theme.line
                    border.width: 2
                    Text {
                        anchors.centerIn: parent
                        text: entry.modelData < 0 ? "\u2212" : "+"
                        font.family: Theme.controlFamily
                        font.pixelSize: 40
                        font.weight: Font.Bold
                        color: entry.usable ? Theme.groundDeep : Theme.line
                    }
                }
                Text {
                    visible: entry.modelData === 0
                    anchors.centerIn: parent
                    text: root.spinner.value
                    font.family: Theme.controlFamily
                    font.pixelSize: 44
                    font.weight: Font.Bold
                    color: Theme.text
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: entry.modelData !== 0 && parent.usable
                    onClicked: entry.modelData < 0 ? root.spinner.OnDownButton() : root.spinner.OnUpButton()
                }
            }
        }
    }
}
