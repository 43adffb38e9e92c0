// Two talent cards side by side; tapping one chooses it.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

PickTalentOverlay {
    id: dialog
    anchors.fill: parent
    leftCardHolder: left
    rightCardHolder: right

    DialogFrame {
        title: dialog.ui("Dialogs-Pick-Talent")
        hue: Theme.talent
        contentWidth: 1040
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 96
            ColumnLayout {
                spacing: 12
                Item { id: left; Layout.preferredWidth: 340; Layout.preferredHeight: 462 }
                Text { Layout.alignment: Qt.AlignHCenter; text: dialog.leftName; textFormat: Text.RichText; color: Theme.text; font.family: Theme.titleFamily; font.pixelSize: Theme.bodySize }
            }
            ColumnLayout {
                spacing: 12
                Item { id: right; Layout.preferredWidth: 340; Layout.preferredHeight: 462 }
                Text { Layout.alignment: Qt.AlignHCenter; text: dialog.rightName; textFormat: Text.RichText; color: Theme.text; font.family: Theme.titleFamily; font.pixelSize: Theme.bodySize }
            }
        }
    }
}
