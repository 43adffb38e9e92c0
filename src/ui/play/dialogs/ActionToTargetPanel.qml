// An action card played on one target.
import QtQuick
import QtQuick.Layouts
import Zelk.Play

ActionToTargetOverlay {
    id: dialog
    anchors.fill: parent
    actionCardArea: actionStrip
    targetCardArea: targetStrip

    ReportFrame {
        title: dialog.title
        message: dialog.message
        showOk: dialog.showOk
        okText: dialog.ui("Dialogs-OK")
        contentWidth: 1240
        onOk: dialog.OnOK()
        cards: [
            CardStrip { id: actionStrip; slotHeight: 460; slotWidth: 366; Layout.preferredWidth: 366; Layout.preferredHeight: 460 },
            ReportArrow {},
            CardStrip { id: targetStrip; slotHeight: 460; slotWidth: 366; Layout.preferredWidth: 366; Layout.preferredHeight: 460 }
        ]
    }
}
