// One slider line of the options: its words, then a track from `from` to `to` with a gold fill.
// `moved` comes only from the player's drag or press; `value` follows the section.
import QtQuick
import QtQuick.Templates as T
import Zelk.Widgets

Item {
    id: row
    property string label
    property string leftLabel
    property string rightLabel
    property real value
    property real from: 0
    property real to: 1
    property bool usable: true
    signal moved(real value)
    implicitHeight: Theme.buttonHeight
    opacity: usable ? 1 : 0.55

    Text {
        id: caption
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        width: parent.width * 0.36
        text: row.label
        color: Theme.text
        font.family: Theme.controlFamily
        font.pixelSize: Theme.bodySize
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Text {
        id: leftWord
        anchors { left: caption.right; verticalCenter: parent.verticalCenter }
        visible: text !== ""
        text: row.leftLabel
        color: Theme.muted
        font.family: Theme.controlFamily
        font.pixelSize: Theme.readSize
    }
    Text {
        id: rightWord
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        visible: text !== ""
        text: row.rightLabel
        color: Theme.muted
        font.family: Theme.controlFamily
        font.pixelSize: Theme.readSize
    }
    T.Slider {
        id: slider
        objectName: row.objectName + "Slider"
        anchors {
            left: leftWord.visible ? leftWord.right : caption.right; leftMargin: leftWord.visible ? 20 : 0
            right: rightWord.visible ? rightWord.left : parent.right; rightMargin: rightWord.visible ? 20 : 0
            verticalCenter: parent.verticalCenter
        }
        height: Theme.buttonHeight
        from: row.from
        to: row.to
        value: row.value
        enabled: row.usable
        onMoved: row.moved(slider.value)
        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 14
            radius: 7
            color: Theme.groundDeep
            border.color: Theme.line
            border.width: 2
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 7
                color: Theme.fate
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 52
            height: 52
            radius: 26
            color: slider.pressed ? Qt.darker(Theme.text, 1.15) : Theme.text
            border.color: Theme.fate
            border.width: slider.visualFocus ? 5 : 3
        }
    }
}
