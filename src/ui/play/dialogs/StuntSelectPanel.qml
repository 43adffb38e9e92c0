// Choose one stunt card among those offered; a second tap on the chosen card lets it go.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

StuntCardSelectDialog {
    id: dialog
    anchors.fill: parent
    cardSlots: strip

    DialogFrame {
        title: dialog.title
        hue: Theme.talent
        contentWidth: 1640
        DialogText { text: dialog.body; visible: dialog.body !== "" }
        CardStrip {
            id: strip
            count: 17
            slotHeight: 420
            Layout.fillWidth: true
            Layout.preferredHeight: slotHeight
        }
        footer: [
            ActionButton { visible: dialog.canCancel; text: dialog.ui("Dialogs-Cancel"); onClicked: dialog.OnCancel() },
            ActionButton { text: dialog.ui("Dialogs-OK"); primary: true; enabled: dialog.okEnabled; onClicked: dialog.OnOK(); TutorialElement { registryKey: "Ok-Button" } }
        ]
    }
}
