// A section's small heading in the options.
import QtQuick
import Zelk.Widgets

Text {
    color: Theme.fate
    font.family: Theme.controlFamily
    font.pixelSize: Theme.bodySize
    font.weight: Font.DemiBold
}
