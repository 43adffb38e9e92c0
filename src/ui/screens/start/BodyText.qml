// Running text of the menus: the body face and size, wrapped to its width.
import QtQuick
import Zelk.Widgets

Text {
    width: parent ? parent.width : implicitWidth
    color: Theme.text
    font.family: Theme.titleFamily
    font.pixelSize: Theme.bodySize
    wrapMode: Text.WordWrap
    lineHeight: 1.1
}
