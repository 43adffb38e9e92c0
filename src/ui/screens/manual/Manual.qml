// The rules manual: the sections' tabs down the left, the chosen section's text in the middle and
// the real cards it speaks of on the right, each with its caption. Back returns to the start menu.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens

Item {
    id: screen

    ManualScreen { id: manager; cardHolder: cards }

    ScreenBackdrop {}

    Text {
        id: heading
        anchors { left: parent.left; leftMargin: 60; top: parent.top; topMargin: 30 }
        text: MenuText.textByKey("Menu-Manual")
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: Theme.headingSize + 8
    }
    ActionButton {
        objectName: "manualBack"
        clickSound: AppSounds.Back
        anchors { right: parent.right; rightMargin: 60; top: parent.top; topMargin: 24 }
        width: 280
        text: MenuText.textByKey("Button-Back")
        onClicked: manager.BackButton()
    }

    // ---- the tabs: two columns, all fourteen in view ----
    Grid {
        id: tabs
        anchors { left: parent.left; leftMargin: 60; top: heading.bottom; topMargin: 40 }
        columns: 2
        spacing: 12
        Repeater {
            model: manager.sections
            ActionButton {
                required property var modelData
                objectName: "manualTab" + modelData.id
                width: 250
                leftPadding: 14
                rightPadding: 14
                visible: modelData.active
                text: modelData.tab
                primary: manager.currentSection === modelData.id
                onClicked: manager.SelectSection(modelData.id)
            }
        }
    }

    // ---- the section ----
    Rectangle {
        id: page
        anchors {
            left: tabs.right; leftMargin: 40; right: parent.right; rightMargin: 60
            top: heading.bottom; topMargin: 40; bottom: parent.bottom; bottomMargin: 40
        }
        radius: Theme.radius * 2
        color: Qt.rgba(Theme.panel.r, Theme.panel.g, Theme.panel.b, 0.94)
        border.color: Theme.line
        border.width: 3
        readonly property var section: manager.currentSection >= 0 ? manager.sections[manager.currentSection] : null
        readonly property bool hasCards: manager.captions.length > 0

        Repeater {
            model: manager.sections
            Item {
                id: entry
                required property var modelData
                objectName: "manualSection" + modelData.id
                anchors.fill: parent
                visible: manager.currentSection === modelData.id && modelData.active
                Text {
                    id: title
                    anchors { left: parent.left; top: parent.top; margins: 40 }
                    width: (page.hasCards ? parent.width - cardArea.width - 40 : parent.width) - 80
                    text: entry.modelData.title
                    color: Theme.fate
                    font.family: Theme.titleFamily
                    font.pixelSize: Theme.headingSize
                    wrapMode: Text.WordWrap
                }
                Flickable {
                    anchors { left: parent.left; top: title.bottom; bottom: parent.bottom; margins: 40; topMargin: 20 }
                    width: title.width
                    contentHeight: body.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Text {
                        id: body
                        width: parent.width
                        text: entry.modelData.body
                        textFormat: Text.RichText
                        wrapMode: Text.WordWrap
                        color: Theme.text
                        font.family: Theme.controlFamily
                        font.pixelSize: Theme.bodySize
                        lineHeight: 1.15
                    }
                }
            }
        }

        // The cards, in a grid of cells the screen fills; each cell's caption beneath it.
        Flickable {
            id: cardArea
            visible: page.hasCards
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom; margins: 30 }
            width: Math.min(parent.width * 0.48, 2 * cards.cellWidth + cards.columnSpacing)
            contentHeight: cards.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Grid {
                id: cards
                objectName: "manualCards"
                property real cellWidth: 260
                property real cellHeight: 364
                columns: Math.max(1, Math.floor((cardArea.width + columnSpacing) / (cellWidth + columnSpacing)))
                columnSpacing: 24
                rowSpacing: 24 + 90
            }
            Grid {
                columns: cards.columns
                columnSpacing: cards.columnSpacing
                rowSpacing: 24
                Repeater {
                    model: manager.captions
                    Item {
                        id: captionCell
                        required property var modelData
                        width: cards.cellWidth
                        height: cards.cellHeight + 90
                        Text {
                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                            height: 84
                            text: captionCell.modelData
                            color: Theme.muted
                            font.family: Theme.controlFamily
                            font.pixelSize: Theme.readSize
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
