// Characters as toggles between a lower and an upper bound of choices, OK and an optional cancel.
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
                model: dialog.characters
                CharacterTile {
                    required property int index
                    required property var modelData
                    portrait: modelData.portrait
                    name: modelData.name
                    chosen: modelData.on
                    interactive: modelData.interactive
                    onClicked: dialog.OnCharacterToggle(index, !modelData.on)
                    TutorialElement { registryKey: "Char-Select-" + index }
                }
            }
        }
        footer: [
            ActionButton { visible: dialog.canCancel; text: dialog.ui("Dialogs-Cancel"); onClicked: dialog.OnCancel() },
            ActionButton { text: dialog.ui("Dialogs-OK"); primary: true; enabled: dialog.okEnabled; onClicked: dialog.OnOK(); TutorialElement { registryKey: "Ok-Button" } }
        ]
    }
}
