// A character's square portrait in a framed tile; where no picture is loaded, the name's first
// letter stands in on a tinted ground.
import QtQuick
import Zelk.Widgets

Rectangle {
    id: tile

    property url source
    property string name: ""
    property bool random: false

    radius: Theme.radius
    color: random ? Qt.darker(Theme.talent, 2.2) : Theme.groundHigh
    border.color: random ? Theme.talent : Theme.line
    border.width: 2
    clip: true

    Text {
        anchors.centerIn: parent
        visible: picture.status !== Image.Ready
        text: tile.random ? "?" : tile.name.slice(0, 1)
        color: tile.random ? Theme.talent : Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: tile.height * 0.5
        font.weight: Font.DemiBold
    }
    Image {
        id: picture
        anchors.fill: parent
        anchors.margins: 2
        source: tile.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        smooth: true
    }
}
