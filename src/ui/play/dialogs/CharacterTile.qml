// One character to choose: portrait, name and a mark that shows it is chosen (a tick and a gold
// frame, so the choice never rests on colour alone). `count` above 0 shows a pick counter instead.
import QtQuick
import Zelk.Widgets

Item {
    id: tile
    property string portrait
    property string name
    property bool chosen: false
    property bool interactive: true
    property int count: -1
    signal clicked()

    implicitWidth: 220
    implicitHeight: 300
    opacity: interactive || chosen ? 1 : 0.45

    PortraitBadge {
        id: badge
        width: 200; height: 200
        anchors.horizontalCenter: parent.horizontalCenter
        source: tile.portrait
        lit: tile.chosen || tile.count > 0
        scale: mouse.pressed ? 0.96 : 1
    }
    Rectangle { // the chosen mark
        visible: tile.chosen || tile.count > 0
        width: 64; height: 64; radius: 32
        x: badge.x + badge.width - 44; y: -16
        color: Theme.fate
        border.color: Theme.groundDeep
        border.width: 4
        Text {
            anchors.centerIn: parent
            text: tile.count > 0 ? String(tile.count) : "\u2713"
            color: Theme.groundDeep
            font.family: Theme.controlFamily
            font.pixelSize: 36
            font.weight: Font.Bold
        }
    }
    Text {
        anchors.top: badge.bottom
        anchors.topMargin: 12
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: tile.name
        textFormat: Text.RichText
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        color: Theme.text
        font.family: Theme.titleFamily
        font.pixelSize: Theme.bodySize
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: tile.interactive
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.clicked()
    }
}
