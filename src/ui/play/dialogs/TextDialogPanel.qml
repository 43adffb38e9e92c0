// A title, a body and up to three buttons, with an optional do-not-show-again box.
import QtQuick
import Zelk.Widgets
import Zelk.Play

TextDialog {
    id: dialog
    anchors.fill: parent

    DialogFrame {
        title: dialog.title
        hue: Theme.fate
        contentWidth: 1040
        DialogText { text: dialog.body }
        DialogCheck {
            visible: dialog.showOptOut
            checked: dialog.optOutChecked
            text: dialog.ui("Dialogs-Do-Not-Show")
            onToggled: (checked) => dialog.OnOptOutToggled(checked)
        }
        footer: [
            ActionButton {
                visible: dialog.buttonTexts[0] !== ""
                text: dialog.buttonTexts[0]
                primary: dialog.buttonTexts[1] === "" && dialog.buttonTexts[2] === ""
                onClicked: dialog.OnButton0()
                TutorialElement { registryKey: "Button-0" }
            },
            ActionButton {
                visible: dialog.buttonTexts[1] !== ""
                text: dialog.buttonTexts[1]
                primary: dialog.buttonTexts[2] === ""
                onClicked: dialog.OnButton1()
                TutorialElement { registryKey: "Button-1" }
            },
            ActionButton {
                visible: dialog.buttonTexts[2] !== ""
                text: dialog.buttonTexts[2]
                primary: true
                onClicked: dialog.OnButton2()
                TutorialElement { registryKey: "Button-2" }
            }
        ]
    }
}
