// A number with up and down buttons (the hit distributor's). The rules are `NumberSpinner`'s.
import QtQuick
import Zelk.Widgets

Row {
    id: view
    property alias model: spinner
    spacing: 12
    NumberSpinner { id: spinner }
    ActionButton {
        text: "\u2212"
        enabled: spinner.canDecrement
        onClicked: spinner.OnDownButton()
    }
    Text {
        width: 96
        height: Theme.buttonHeight
        text: spinner.value
        color: Theme.text
        font.family: Theme.controlFamily
        font.pixelSize: Theme.headingSize
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    ActionButton {
        text: "+"
        enabled: spinner.canIncrement
        onClicked: spinner.OnUpButton()
    }
}
