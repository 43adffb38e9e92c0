// A sliding switch with its localized label beside it (the set-up screen's variant toggles).
import QtQuick
import Zelk.Widgets

Row {
    id: view
    property alias model: pair
    property alias key: labelText.key
    spacing: Theme.spacing
    ToggleWithLabel { id: pair; toggle: slide.model; label: labelText }
    SlideSwitch { id: slide; anchors.verticalCenter: parent.verticalCenter }
    Text {
        id: words
        anchors.verticalCenter: parent.verticalCenter
        font.family: Theme.controlFamily
        font.pixelSize: Theme.readSize
        color: Theme.text
        LocalizedText { id: labelText; target: words }
    }
}
