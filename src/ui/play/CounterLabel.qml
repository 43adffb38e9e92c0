// A table counter: a glyph and a number in the hue of what it counts, its caption beside it.
import QtQuick
import Zelk.Widgets

Row {
    id: counter
    property string value: "0"
    property string caption: ""
    property string glyph: ""
    property color hue: Theme.text
    spacing: 12
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: counter.glyph
        color: counter.hue
        font.family: "DejaVu Sans"
        font.pixelSize: 44
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: counter.value
        color: counter.hue
        font.family: Theme.controlFamily
        font.pixelSize: 52
        font.weight: Font.DemiBold
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: 130
        text: counter.caption
        color: Theme.muted
        font.family: Theme.controlFamily
        font.pixelSize: Theme.readSize
        wrapMode: Text.WordWrap
        lineHeight: 0.9
    }
}
