// One on/off line of the options: its words on the left, the switch on the right. `toggled` comes
// only from the player's press; `checked` follows the section.
import QtQuick
import Zelk.Widgets

Item {
    id: row
    property string label
    property bool checked
    property bool usable: true
    signal toggled(bool on)
    implicitHeight: Theme.buttonHeight
    opacity: usable ? 1 : 0.55

    Text {
        anchors { left: parent.left; right: toggle.left; rightMargin: 32; verticalCenter: parent.verticalCenter }
        text: row.label
        color: Theme.text
        font.family: Theme.controlFamily
        font.pixelSize: Theme.bodySize
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    SlideSwitch {
        id: toggle
        objectName: row.objectName + "Switch"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        model.isOn: row.checked
        model.interactable: row.usable
        enabled: row.usable
    }
    Connections {
        target: toggle.model
        function onOnValueChanged(on) { row.toggled(on) }
    }
}
