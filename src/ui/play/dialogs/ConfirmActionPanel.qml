// A yes/no question in a character's voice, with a do-not-ask-again box.
import QtQuick
import Zelk.Widgets
import Zelk.Play

ConfirmActionDialog {
    id: dialog
    anchors.fill: parent

    DialogFrame {
        title: dialog.title
        portrait: dialog.portrait
        hue: Theme.talent
        contentWidth: 1040
        DialogText { text: dialog.body }
        DialogCheck {
            checked: dialog.confirmChecked
            text: dialog.ui("Dialogs-Do-Not-Ask")
            onToggled: (checked) => dialog.OnToggleConfirm(checked)
        }
        footer: [
            ActionButton { text: dialog.ui("Dialogs-Cancel"); onClicked: dialog.OnCancelButton() },
            ActionButton { text: dialog.ui("Dialogs-Confirm"); primary: true; onClicked: dialog.OnOkButton(); TutorialElement { registryKey: "Ok-Button" } }
        ]
    }
}
