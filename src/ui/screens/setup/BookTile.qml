// A book as a card back: its art where the backs are loaded, its title on a band across the foot;
// the Random book is a starry blue back with a question mark.
import QtQuick
import Zelk.Widgets

Rectangle {
    id: tile

    property url art
    property string title: ""
    property bool random: false
    property bool selected: false

    radius: Theme.radius
    color: random ? Qt.darker(Theme.talent, 2.4) : Theme.groundHigh
    border.width: selected ? 5 : 2
    border.color: selected ? Theme.fate : random ? Theme.talent : Theme.line
    clip: true

    // A plain back still reads as a card: a double inner frame and the book's initial.
    Rectangle {
        anchors { fill: parent; margins: 14 }
        radius: Theme.radius - 4
        color: "transparent"
        border.color: tile.random ? Theme.talent : Theme.fate
        border.width: 2
        opacity: 0.5
    }
    Text {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -tile.height * 0.08
        visible: picture.status !== Image.Ready
        text: tile.random ? "?" : tile.title.slice(0, 1)
        color: tile.random ? Theme.talent : Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: tile.width * 0.5
        font.weight: Font.DemiBold
    }
    Image {
        id: picture
        anchors.fill: parent
        anchors.margins: tile.border.width
        source: tile.art
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        smooth: true
        // The art comes in softly over the plain back once it has loaded.
        opacity: status === Image.Ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 300 } }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: tile.border.width }
        height: Math.max(56, label.implicitHeight + 16)
        color: Qt.rgba(Theme.groundDeep.r, Theme.groundDeep.g, Theme.groundDeep.b, 0.82)
        Text {
            id: label
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
            text: tile.title
            color: Theme.text
            font.family: Theme.titleFamily
            font.pixelSize: Theme.readSize
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
