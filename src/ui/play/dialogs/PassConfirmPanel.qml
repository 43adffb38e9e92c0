// Before a pass: what is still unused, the pass itself when fate allows it, and ways to the
// character's sheet and to the showdown.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

PassConfirmDialog {
    id: dialog
    anchors.fill: parent

    DialogFrame {
        title: dialog.ui("Dialogs-Pass-Title")
        hue: Theme.fate
        contentWidth: 1100

        DialogText { visible: dialog.noPass; text: dialog.ui("Dialogs-Pass-No-Fate"); color: Theme.fate }
        RowLayout { // the unused stunt, with a way to look at it
            visible: dialog.stuntNotUsed
            Layout.fillWidth: true
            spacing: Theme.spacing
            PortraitBadge { source: dialog.stuntPortrait; hue: Theme.talent; Layout.preferredWidth: 96; Layout.preferredHeight: 96 }
            DialogText { text: dialog.ui("Dialogs-Pass-Stunt-Unused") }
            ActionButton { text: dialog.ui("Dialogs-View"); hue: Theme.talent; onClicked: dialog.OnViewUnusedStunt() }
        }
        RowLayout {
            visible: dialog.cardsRemaining
            Layout.fillWidth: true
            spacing: Theme.spacing
            Rectangle { // a small stack of cards with their number
                Layout.preferredWidth: 96; Layout.preferredHeight: 96
                radius: Theme.radius
                color: Theme.groundHigh
                border.color: Theme.line
                border.width: 3
                Text { anchors.centerIn: parent; text: dialog.cardCount; color: Theme.text; font.family: Theme.controlFamily; font.pixelSize: 44; font.weight: Font.Bold }
            }
            DialogText { text: dialog.ui("Dialogs-Pass-Cards-Left").replace("{0}", dialog.cardCount) }
        }
        DialogText { visible: !dialog.noPass; text: dialog.ui("Dialogs-Pass-Sure") }

        footer: [
            ActionButton { text: dialog.ui("Dialogs-Showdown"); hue: Theme.foe; onClicked: dialog.OnShowdown() },
            ActionButton { text: dialog.ui("Dialogs-Cancel"); onClicked: dialog.OnCancel() },
            ActionButton { visible: !dialog.noPass; text: dialog.ui("Dialogs-Pass"); primary: true; onClicked: dialog.OnConfirm() }
        ]
    }
}
