// The bug report's scene over the options: the form, then the transmission with its result. All
// behaviour is the dialog object's.
import QtQuick
import Zelk.Widgets
import Zelk.Screens

Item {
    id: view
    property BugReportDialog dialog
    property OptionsOverlay overlay
    // Over the options the texts follow the overlay's language; elsewhere (the tutorial's pause
    // panel) they are the menus' own.
    function t(key: string): string {
        return overlay ? overlay.text(key, overlay.textRevision) : MenuText.textByKey(key)
    }
    visible: dialog.shown
    objectName: "bugReport"

    MouseArea { anchors.fill: parent; hoverEnabled: true; onWheel: (wheel) => wheel.accepted = true }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.6) }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 1300)
        height: Math.min(parent.height - 60, form.visible ? form.implicitHeight + 100 : 520)
        radius: Theme.radius * 2
        color: Theme.panel
        border.color: Theme.line
        border.width: 3

        // ---- the form ----
        Column {
            id: form
            visible: !view.dialog.transmitting
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 50 }
            spacing: 26
            Text {
                text: view.t("Opt-Dialog-Report-Bug-Title")
                color: Theme.fate
                font.family: Theme.titleFamily
                font.pixelSize: Theme.headingSize
            }
            SectionLabel { text: view.t("Opt-Dialog-Report-Bug-Description") }
            Rectangle {
                width: parent.width
                height: 300
                radius: Theme.radius
                color: Theme.groundHigh
                border.width: description.activeFocus ? 4 : 2
                border.color: description.activeFocus ? Theme.fate : Theme.line
                Flickable {
                    id: scroller
                    anchors { fill: parent; margins: 20 }
                    contentHeight: description.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    TextEdit {
                        id: description
                        objectName: "bugReportText"
                        width: scroller.width
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        color: Theme.text
                        selectionColor: Theme.fate
                        selectedTextColor: Theme.groundDeep
                        font.family: Theme.controlFamily
                        font.pixelSize: Theme.controlSize
                        text: view.dialog.description
                        onTextChanged: if (text !== view.dialog.description) view.dialog.OnBugReportTextChanged(text)
                        onCursorRectangleChanged: {
                            if (cursorRectangle.y + cursorRectangle.height > scroller.contentY + scroller.height)
                                scroller.contentY = cursorRectangle.y + cursorRectangle.height - scroller.height
                            else if (cursorRectangle.y < scroller.contentY)
                                scroller.contentY = cursorRectangle.y
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.IBeamCursor
                    onPressed: (mouse) => { description.forceActiveFocus(); mouse.accepted = false }
                }
            }
            FormField {
                id: contact
                objectName: "bugReportContact"
                width: parent.width
                label: view.t("Opt-Dialog-Report-Bug-Contact")
                maximumLength: 200
                value: view.dialog.contact
                onEdited: (value) => view.dialog.OnContactChanged(value)
            }
            Row {
                anchors.right: parent.right
                spacing: 24
                ActionButton {
                    objectName: "bugReportCancel"
                    width: 300
                    text: view.t("Dialog-Cancel")
                    onClicked: view.dialog.OnCancelBugReport()
                }
                ActionButton {
                    objectName: "bugReportSubmit"
                    width: 300
                    primary: true
                    enabled: view.dialog.submitUsable
                    text: view.t("Opt-Dialog-Report-Bug-Submit")
                    onClicked: view.dialog.OnConfirmBugReport()
                }
            }
        }

        // ---- sending, and the answer ----
        Column {
            visible: view.dialog.transmitting
            anchors.centerIn: parent
            width: parent.width - 100
            spacing: 36
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: view.dialog.spinnerShown
                text: view.t("Opt-Dialog-Report-Bug-Sending")
                color: Theme.text
                font.family: Theme.controlFamily
                font.pixelSize: Theme.bodySize
            }
            BusyRing {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: view.dialog.spinnerShown
            }
            Text {
                objectName: "bugReportResult"
                width: parent.width
                visible: view.dialog.confirmShown
                text: view.dialog.resultText
                textFormat: Text.PlainText
                color: Theme.text
                font.family: Theme.controlFamily
                font.pixelSize: Theme.bodySize
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            ActionButton {
                objectName: "bugReportConfirm"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: view.dialog.confirmShown
                width: 300
                primary: true
                text: view.t("Dialog-OK")
                onClicked: view.dialog.OnConfirmBugReport()
            }
        }
    }
}
