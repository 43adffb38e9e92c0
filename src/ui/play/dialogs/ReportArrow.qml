// The arrow from the played card to its targets.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets

Snapshot {
    Layout.alignment: Qt.AlignVCenter
    Text {
        text: "\u279C"
        color: Theme.fate
        font.family: "DejaVu Sans"
        font.pixelSize: 96
    }
}
