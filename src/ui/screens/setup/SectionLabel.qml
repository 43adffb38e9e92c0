// The small caption over a group of set-up controls.
import QtQuick
import Zelk.Widgets

Text {
    color: Theme.muted
    font.family: Theme.controlFamily
    font.pixelSize: Theme.readSize
    font.weight: Font.DemiBold
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 2
}
