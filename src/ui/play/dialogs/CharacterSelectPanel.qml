// Characters as toggles between a lower and an upper bound of choices, OK and an optional cancel.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

CharacterSelectDialog {
    id: dialog
    anchors.fill: parent

    DialogFrame {
        title: dialog.title
        hue: Theme.fate
        contentWidth: 1400
        DialogText { text: dialog.body; visible: dialog.body !== "" }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 36
            Repeater {
                // By count, so that a choice updates the tiles in place: a new list of the same
                // length would build them anew, each at the row's start until the next layout pass,
                // where a tap meant for another tile lands on it.
                model: dialog.characters.length
                CharacterTile {
                    id: entry
                    required property int index
                    readonly property var modelData: dialog.characters[index] || ({})
                    portrait: modelData.portrait
                    name: modelData.name
                    chosen: modelData.on
                    interactive: modelData.interactive
                    onClicked: dialog.OnCharacterToggle(index, !modelData.on)
                    TutorialElement { registryKey: "Char-Select-" + entry.index }
                }
            }
        }
        footer: [
            ActionButton { visible: dialog.canCancel; text: dialog.ui("Dialogs-Cancel"); onClicked: dialog.OnCancel() },
            ActionButton { text: dialog.ui("Dialogs-OK"); primary: true; enabled: dialog.okEnabled; onClicked: dialog.OnOK(); TutorialElement { registryKey: "Ok-Button" } }
        ]
    }
}
