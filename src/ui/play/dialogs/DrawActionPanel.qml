// A card taken back from a discard pile.
import QtQuick
import QtQuick.Layouts
import Zelk.Play

DrawActionOverlay {
    id: dialog
    anchors.fill: parent
    actionCardArea: actionStrip

    ReportFrame {
        title: dialog.title
        message: dialog.message
        showOk: dialog.showOk
        okText: dialog.ui("Dialogs-OK")
        contentWidth: 1040
        onOk: dialog.OnOK()
        cards: [
            CardStrip { id: actionStrip; slotHeight: 460; slotWidth: 366; Layout.preferredWidth: 366; Layout.preferredHeight: 460 }
        ]
    }
}
