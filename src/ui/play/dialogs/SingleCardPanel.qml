// One card with a text (a discard), and the fate roll when there was one.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

SingleCardOverlay {
    id: dialog
    anchors.fill: parent
    actionCardArea: strip

    ReportFrame {
        title: dialog.title
        message: dialog.message
        showOk: dialog.showOk
        okText: dialog.ui("Dialogs-OK")
        contentWidth: 1040
        onOk: dialog.OnOK()
        cards: [
            CardStrip { id: strip; slotHeight: 460; slotWidth: 366; Layout.preferredWidth: 366; Layout.preferredHeight: 460 },
            ColumnLayout {
                visible: dialog.showRoll
                Layout.alignment: Qt.AlignVCenter
                spacing: 8
                Text { text: dialog.ui("Dialogs-Fate-Roll"); color: Theme.muted; font.family: Theme.controlFamily; font.pixelSize: Theme.bodySize }
                Snapshot { Text { text: dialog.diceRoll; color: Theme.fate; font.family: "DejaVu Sans"; font.pixelSize: 72 } }
            }
        ]
    }
}
