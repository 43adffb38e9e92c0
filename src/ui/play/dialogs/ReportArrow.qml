// The arrow from the played card to its targets.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets

Text {
    Layout.alignment: Qt.AlignVCenter
    text: "\u279C"
    color: Theme.fate
    font.family: "DejaVu Sans"
    font.pixelSize: 96
}
