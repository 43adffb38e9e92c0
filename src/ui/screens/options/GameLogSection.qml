// The running game's log, newest at the bottom, kept scrolled to the end as lines come in.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Screens

ListView {
    id: view
    property OptionsSectionGameLog section
    objectName: "optGameLog"
    model: section.lines
    clip: true
    spacing: 10
    boundsBehavior: Flickable.StopAtBounds
    onCountChanged: view.positionViewAtEnd()
    delegate: Text {
        required property var modelData
        width: view.width
        text: modelData
        textFormat: Text.RichText
        wrapMode: Text.WordWrap
        color: Theme.text
        font.family: Theme.controlFamily
        font.pixelSize: Theme.readSize
    }
}
