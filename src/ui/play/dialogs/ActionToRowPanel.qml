// An action card played on a row or on several targets: the targets in a row, spacers between them.
import QtQuick
import QtQuick.Layouts
import Zelk.Play

ActionToRowOverlay {
    id: dialog
    anchors.fill: parent
    actionCardArea: actionStrip
    targetCardArea: targetStrip

    ReportFrame {
        title: dialog.title
        message: dialog.message
        showOk: dialog.showOk
        okText: dialog.ui("Dialogs-OK")
        contentWidth: 1720
        onOk: dialog.OnOK()
        cards: [
            CardStrip { id: actionStrip; slotHeight: 380; slotWidth: 302; Layout.preferredWidth: 302; Layout.preferredHeight: 380 },
            ReportArrow {},
            CardStrip {
                id: targetStrip
                count: 6
                slotHeight: 300
                slotWidth: 238
                gap: 16
                Layout.preferredWidth: Math.max(238, implicitWidth)
                Layout.preferredHeight: 300
            }
        ]
    }
}
