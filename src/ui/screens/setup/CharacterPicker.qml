// The character chooser: a grid of characters (Random last) beside the chosen one's details, its
// counts of card kinds and the toggles of its variant sets, and the Done button. The picker's
// controller decides what may be chosen; this draws it and passes the taps on.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Screens

Item {
    id: view

    property CharacterDeckPicker picker
    readonly property var items: picker ? picker.items : []
    readonly property var chosen: picker ? picker.chosen : null
    readonly property int chosenIndex: chosen ? chosen.index : -1

    anchors.fill: parent
    z: 90
    visible: picker && picker.active
    opacity: picker ? picker.opacity : 0

    Rectangle { anchors.fill: parent; color: Theme.groundDeep }
    MouseArea { anchors.fill: parent; hoverEnabled: true; onWheel: (wheel) => { wheel.accepted = true } }

    Text {
        id: heading
        x: 80; y: 40
        text: MenuText.textByKey("Setup-Pick-Character")
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: 60
        font.weight: Font.DemiBold
    }

    GridView {
        id: grid
        objectName: "characterGrid"
        anchors { left: parent.left; leftMargin: 80; top: heading.bottom; topMargin: 24; bottom: parent.bottom; bottomMargin: 40
                  right: details.left; rightMargin: 40 }
        clip: true
        // As many columns as it takes for every character to show without scrolling, tiles no
        // wider than 230.
        readonly property int columns: {
            for (let c = Math.max(1, Math.ceil(width / 230)); c < 12; ++c)
                if (Math.ceil(count / c) * (width / c + 64) <= height)
                    return c
            return 12
        }
        cellWidth: Math.floor(width / columns)
        cellHeight: cellWidth + 64
        boundsBehavior: Flickable.StopAtBounds
        model: view.items
        delegate: Item {
            id: entry
            required property var modelData
            width: grid.cellWidth
            height: grid.cellHeight
            Rectangle {
                id: tile
                objectName: "character" + entry.modelData.id
                anchors { fill: parent; margins: 8 }
                radius: Theme.radius
                color: entry.modelData.selected ? Qt.rgba(Theme.fate.r, Theme.fate.g, Theme.fate.b, 0.22) : Theme.panel
                border.width: entry.modelData.selected ? 4 : 2
                border.color: entry.modelData.selected ? Theme.fate : Theme.line
                opacity: entry.modelData.interactable ? 1 : 0.35
                Portrait {
                    id: face
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 12 }
                    width: parent.width - 48
                    height: width
                    source: entry.modelData.portrait
                    name: entry.modelData.name
                    random: entry.modelData.id < 0
                }
                Text {
                    anchors { left: parent.left; right: parent.right; top: face.bottom; bottom: parent.bottom; margins: 6 }
                    text: entry.modelData.name
                    color: Theme.text
                    font.family: Theme.controlFamily
                    font.pixelSize: Theme.readSize
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 20
                    lineHeight: 0.9
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: entry.modelData.interactable
                    onClicked: view.picker.OnSelect(entry.modelData.index)
                }
            }
        }
    }

    Rectangle {
        id: details
        anchors { right: parent.right; rightMargin: 80; top: parent.top; topMargin: 40; bottom: parent.bottom; bottomMargin: 40 }
        width: 600
        radius: Theme.radius * 2
        color: Theme.panel
        border.color: Theme.line
        border.width: 2

        Column {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 32 }
            spacing: 18
            Row {
                spacing: 24
                Portrait {
                    width: 160; height: 160
                    source: view.chosen ? view.chosen.portrait : ""
                    name: view.chosen ? view.chosen.name : ""
                    random: !view.chosen || view.chosen.id < 0
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 350
                    text: view.chosen ? view.chosen.name : ""
                    color: Theme.fate
                    font.family: Theme.titleFamily
                    font.pixelSize: Theme.headingSize
                    font.weight: Font.DemiBold
                    wrapMode: Text.WordWrap
                }
            }
            Grid {
                columns: 2
                columnSpacing: 24
                rowSpacing: 6
                Repeater {
                    model: view.chosen ? view.chosen.counts : []
                    Text {
                        required property int index
                        required property var modelData
                        width: 250
                        text: modelData
                        color: [Theme.attack, Theme.investigate, Theme.overcome, Theme.advantage][index]
                        font.family: Theme.controlFamily
                        font.pixelSize: Theme.readSize
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                }
            }
            Text {
                visible: variantList.count > 0
                text: MenuText.textByKey("Setup-Variants")
                color: Theme.muted
                font.family: Theme.controlFamily
                font.pixelSize: Theme.readSize
            }
            Column {
                width: parent.width
                spacing: 12
                Repeater {
                    id: variantList
                    model: view.chosen ? view.chosen.variants : []
                    CheckButton {
                        required property int index
                        required property var modelData
                        objectName: "variant" + index
                        width: parent.width
                        text: modelData.title
                        on: modelData.on
                        onToggledByUser: (on) => view.picker.OnVariantToggled(view.chosenIndex, index, on)
                    }
                }
            }
        }
        ActionButton {
            objectName: "pickerDone"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 32 }
            primary: true
            text: MenuText.textByKey("Setup-Picker-Done")
            onClicked: view.picker.OnDone()
        }
    }
}
