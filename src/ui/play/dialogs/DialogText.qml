// Body text of a dialog: Vollkorn, wrapped, the game's markup already turned into rich text.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets

Text {
    Layout.fillWidth: true
    textFormat: Text.RichText
    wrapMode: Text.WordWrap
    color: Theme.text
    font.family: Theme.titleFamily
    font.pixelSize: Theme.bodySize + 2
    lineHeight: 1.15
}
