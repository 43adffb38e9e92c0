// The book chooser: every book as its card back, Random last, beside the chosen book's counts of
// cases, foes, obstacles and advantages, and the Done button.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Screens

Item {
    id: view

    property BookDeckPicker picker
    signal confirmed()
    readonly property var items: picker ? picker.items : []
    readonly property var chosen: picker ? picker.chosen : null

    anchors.fill: parent
    z: 90
    visible: picker && picker.active
    opacity: picker ? picker.opacity : 0

    Rectangle { anchors.fill: parent; color: Theme.groundDeep }
    MouseArea { anchors.fill: parent; hoverEnabled: true; onWheel: (wheel) => { wheel.accepted = true } }

    Text {
        id: heading
        x: 80; y: 40
        text: MenuText.textByKey("Setup-Pick-Book")
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: 60
        font.weight: Font.DemiBold
    }

    GridView {
        id: grid
        objectName: "bookGrid"
        anchors { left: parent.left; leftMargin: 80; top: heading.bottom; topMargin: 24; bottom: parent.bottom; bottomMargin: 40
                  right: details.left; rightMargin: 40 }
        clip: true
        // As many columns as it takes for every book to show without scrolling, tiles no wider
        // than 260.
        readonly property int columns: {
            for (let c = Math.max(1, Math.ceil(width / 260)); c < 12; ++c)
                if (Math.ceil(count / c) * (width / c) * 1.4 <= height)
                    return c
            return 12
        }
        cellWidth: Math.floor(width / columns)
        cellHeight: cellWidth * 1.4
        boundsBehavior: Flickable.StopAtBounds
        model: view.items
        delegate: Item {
            id: entry
            required property var modelData
            width: grid.cellWidth
            height: grid.cellHeight
            BookTile {
                objectName: "book" + entry.modelData.id
                anchors { fill: parent; margins: 10 }
                art: entry.modelData.art
                title: entry.modelData.title
                random: entry.modelData.id < 0
                selected: entry.modelData.selected
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.picker.OnSelect(entry.modelData.index)
                    onDoubleClicked: view.confirmed()
                }
            }
        }
    }

    Rectangle {
        id: details
        anchors { right: parent.right; rightMargin: 80; top: parent.top; topMargin: 40; bottom: parent.bottom; bottomMargin: 40 }
        width: 520
        radius: Theme.radius * 2
        color: Theme.panel
        border.color: Theme.line
        border.width: 2
        Column {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 32 }
            spacing: 16
            Text {
                width: parent.width
                text: view.chosen ? view.chosen.title : ""
                color: Theme.fate
                font.family: Theme.titleFamily
                font.pixelSize: Theme.headingSize
                font.weight: Font.DemiBold
                wrapMode: Text.WordWrap
            }
            Repeater {
                model: view.chosen ? view.chosen.counts : []
                Text {
                    required property int index
                    required property var modelData
                    text: modelData
                    color: [Theme.caseHue, Theme.foe, Theme.obstacle, Theme.advantage][index]
                    font.family: Theme.controlFamily
                    font.pixelSize: Theme.bodySize
                    font.weight: Font.DemiBold
                }
            }
        }
        ActionButton {
            objectName: "bookPickerDone"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 32 }
            primary: true
            text: MenuText.textByKey("Setup-Picker-Done")
            onClicked: view.confirmed()
        }
    }
}
