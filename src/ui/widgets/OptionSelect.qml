// A left/right selector of localized options on a strip that slides 0.25 s a step. The rules are
// `HorizontalSelect`'s; `labels` are the options' texts, already looked up.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets

Row {
    id: view
    property alias model: select
    property var labels: []
    property real transitionTime: 0.25
    spacing: 12
    HorizontalSelect { id: select }
    ActionButton {
        text: "\u2039"
        enabled: select.canGoLeft
        onClicked: select.GoLeft()
    }
    Item {
        id: window
        width: 360
        height: Theme.buttonHeight
        clip: true
        Row {
            x: -select.selectedIndex * window.width
            Behavior on x { NumberAnimation { duration: view.transitionTime * 1000; easing.type: Easing.OutCubic } }
            Repeater {
                model: view.labels
                Text {
                    required property var modelData
                    width: window.width
                    height: window.height
                    text: modelData
                    color: Theme.text
                    font.family: Theme.controlFamily
                    font.pixelSize: Theme.controlSize
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 18
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
    ActionButton {
        text: "\u203A"
        enabled: select.canGoRight
        onClicked: select.GoRight()
    }
}
