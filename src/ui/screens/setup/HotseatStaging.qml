// Hotseat staging: the seats of the players sharing this device, each with its character slot
// buttons, under the game's book, difficulty and table talk; the protagonist notice when no seat
// can take him; Back and Start at the foot.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens

Item {
    id: screen

    HotseatScreen { id: manager }

    ScreenBackdrop {}

    Text {
        id: title
        x: 80; y: 36
        text: MenuText.textByKey("Hotseat-Title")
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: 64
        font.weight: Font.DemiBold
    }

    // The game as set up, read-only.
    Row {
        id: facts
        anchors { left: parent.left; leftMargin: 80; top: title.bottom; topMargin: 28 }
        spacing: 36
        BookTile {
            width: 150; height: 214
            art: manager.bookArt
            title: manager.bookTitle
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 18
            Repeater {
                model: [
                    [MenuText.textByKey("Hotseat-Book"), manager.bookTitle],
                    [MenuText.textByKey("Hotseat-Difficulty"), manager.difficultyText],
                    [MenuText.textByKey("Hotseat-Table-Talk"), manager.tableTalkText]
                ]
                Row {
                    id: entry
                    required property var modelData
                    spacing: 20
                    SectionLabel { width: 260; anchors.baseline: value.baseline; text: entry.modelData[0] }
                    Text {
                        id: value
                        text: entry.modelData[1]
                        color: Theme.text
                        font.family: Theme.titleFamily
                        font.pixelSize: Theme.bodySize + 4
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    Grid {
        id: seats
        objectName: "seats"
        anchors { horizontalCenter: parent.horizontalCenter; top: facts.bottom; topMargin: 40 }
        columns: manager.columns
        columnSpacing: 28
        rowSpacing: 24
        Repeater {
            model: manager.seats
            CharacterSlotButton {
                required property var modelData
                objectName: "seat" + modelData.player + "_" + modelData.slot
                width: manager.columns === 3 ? 560 : 640
                height: 150
                playerIndex: modelData.player
                slotIndex: modelData.slot
                characterId: modelData.id
                characterName: modelData.name
                portrait: modelData.portrait
                variantLine: modelData.variantLine
                playerLabel: MenuText.formatByKey("Hotseat-Player", String(modelData.player + 1))
                onSelected: (player, slot) => manager.OnCharacterSlotSelected(player, slot)
            }
        }
    }

    ActionButton {
        objectName: "back"
        clickSound: AppSounds.Back
        anchors { left: parent.left; leftMargin: 80; bottom: parent.bottom; bottomMargin: 40 }
        width: 320
        text: MenuText.textByKey("Button-Back")
        onClicked: manager.OnBack()
    }
    ActionButton {
        objectName: "forward"
        anchors { right: parent.right; rightMargin: 80; bottom: parent.bottom; bottomMargin: 40 }
        width: 400
        primary: true
        enabled: manager.forwardEnabled
        text: MenuText.textByKey("Hotseat-Start")
        onClicked: manager.OnForward()
    }

    MenuPanel {
        objectName: "tobrinDialog"
        shown: manager.dialogShown
        title: MenuText.textByKey("Hotseat-Tobrin-Title")
        panelWidth: 1000
        BodyText {
            text: MenuText.textByKey("Hotseat-Tobrin-Body")
            horizontalAlignment: Text.AlignHCenter
        }
        ActionButton {
            objectName: "tobrinOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 480
            primary: true
            text: MenuText.textByKey("Hotseat-Tobrin-Ok")
            onClicked: manager.HideTobrinDialog()
        }
    }

    CharacterPicker {
        picker: manager.characterPicker
    }
}
