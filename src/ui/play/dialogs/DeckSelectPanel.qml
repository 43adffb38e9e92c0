// Choose exactly the asked number of cards from a hand or a discard pile, on a character's page.
// The corner's close control cancels, and shows only where cancelling is allowed.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

DeckCardSelectionDialog {
    id: dialog
    anchors.fill: parent
    handPage: page

    DialogFrame {
        title: dialog.title
        portrait: dialog.portrait
        hue: Theme.fate
        contentWidth: 1640
        corner: [
            CloseCross { visible: dialog.canCancel; onClicked: dialog.OnClose() }
        ]
        DialogText { text: dialog.prompt }
        OpenHandPage {
            id: page
            cardHeight: 400
            noCardsText: dialog.ui("Dialogs-No-Cards")
        }
        footer: [
            Text {
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: 24
                text: dialog.ui("Dialogs-Chosen").replace("{0}", dialog.chosen).replace("{1}", dialog.wanted)
                color: Theme.muted
                font.family: Theme.controlFamily
                font.pixelSize: Theme.bodySize
            },
            ActionButton {
                visible: dialog.canSwitchCharacters
                text: dialog.ui("Dialogs-Switch")
                onClicked: dialog.OnSwitchCharacters()
            },
            ActionButton { visible: dialog.canCancel; text: dialog.ui("Dialogs-Cancel"); onClicked: dialog.OnCancel() },
            ActionButton { text: dialog.ui("Dialogs-OK"); primary: true; enabled: dialog.okEnabled; onClicked: dialog.OnOK(); TutorialElement { registryKey: "Ok-Button" } }
        ]
    }
}
