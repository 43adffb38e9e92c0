// One level of the start menu: a column of buttons that slides in from the side and fades as the
// player goes deeper or back. `entries` are {name, key, primary}; a press says its name.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Screens

Item {
    id: page

    property bool shown: false
    property var entries: []
    // Which way the page leaves: -1 to the left (a deeper page came), +1 to the right (back).
    property int leaveSide: -1
    signal chosen(string name)

    // More than five entries take two columns, so the page never runs under the screen's foot.
    readonly property int columns: entries.length > 5 ? 2 : 1

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    width: columns * 620 + (columns - 1) * 24
    height: column.implicitHeight
    enabled: shown
    visible: opacity > 0.001
    opacity: shown ? 1 : 0
    transform: Translate { x: page.shown ? 0 : page.leaveSide * 160; Behavior on x { NumberAnimation { duration: 320; easing.type: Easing.OutCubic } } }
    Behavior on opacity { NumberAnimation { duration: 260; easing.type: Easing.OutQuad } }

    Grid {
        id: column
        width: parent.width
        columns: page.columns
        columnSpacing: 24
        rowSpacing: 20
        Repeater {
            model: page.entries
            ActionButton {
                required property var modelData
                objectName: modelData.name
                width: 620
                primary: modelData.primary === true
                text: MenuText.textByKey(modelData.key)
                onClicked: page.chosen(modelData.name)
            }
        }
    }
}
