// A talent that can be fired now: its ready side and how to use it.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

FireTalentOverlay {
    id: dialog
    anchors.fill: parent
    cardHolder: holder

    DialogFrame {
        hue: Theme.talent
        contentWidth: 1200
        RowLayout {
            Layout.fillWidth: true
            spacing: 48
            Item { id: holder; Layout.preferredWidth: 360; Layout.preferredHeight: 490 }
            DialogText {
                Layout.alignment: Qt.AlignVCenter
                text: dialog.instructions !== "" ? dialog.instructions : dialog.ui("Dialogs-Fire-Talent")
            }
        }
        footer: [
            ActionButton { text: dialog.ui("Dialogs-OK"); primary: true; onClicked: dialog.OnDismiss(); TutorialElement { registryKey: "Ok-Button" } }
        ]
    }
}
