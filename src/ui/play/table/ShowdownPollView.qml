// The vote on entering the showdown: a row per seat with its portrait and answer, the vote buttons
// for a seat at this device that has not answered, and Continue once every seat has.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Play

ShowdownPollDialog {
    id: dialog
    anchors.fill: parent
    z: 90

    ShowdownDialogFrame {
        panelWidth: 1180
        // Without buttons (the vote waits on other devices) the panel ends under the seats.
        panelHeight: dialog.voteButtonsVisible || dialog.okVisible ? 660 : 500
        Column {
            anchors.fill: parent
            spacing: 22
            Text {
                width: parent.width
                text: dialog.title
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.titleFamily
                font.pixelSize: 48
                font.weight: Font.Bold
                color: Theme.text
            }
            Text {
                width: parent.width
                text: dialog.body
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.titleFamily
                font.pixelSize: 30
                color: Theme.muted
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 40
                Repeater {
                    model: dialog.seats
                    Column {
                        id: entry
                        required property var modelData
                        spacing: 8
                        readonly property color mark: modelData.result === "accepted" ? Theme.caseHue
                                                    : modelData.result === "rejected" ? Theme.foe : Theme.line
                        Rectangle {
                            width: 180; height: 180
                            radius: 22
                            color: "#1b2a44"
                            border.color: parent.mark
                            border.width: 4
                            anchors.horizontalCenter: parent.horizontalCenter
                            Image {
                                anchors.fill: parent
                                anchors.margins: 8
                                source: entry.modelData.portrait
                                fillMode: Image.PreserveAspectCrop
                            }
                            Rectangle {
                                width: 60; height: 60; radius: 30
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                anchors.margins: -12
                                color: Theme.groundDeep
                                border.color: parent.border.color
                                border.width: 4
                                Text {
                                    anchors.centerIn: parent
                                    text: entry.modelData.result === "accepted" ? "\u2713"
                                        : entry.modelData.result === "rejected" ? "\u2717" : "\u2026"
                                    font.family: "DejaVu Sans"
                                    font.pixelSize: 32
                                    font.bold: true
                                    color: parent.border.color
                                }
                            }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: entry.modelData.name
                            font.family: Theme.titleFamily
                            font.pixelSize: 26
                            color: Theme.text
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: PartStrings.ui(entry.modelData.result === "accepted" ? "Table-Vote-Accepted"
                                               : entry.modelData.result === "rejected" ? "Table-Vote-Rejected"
                                               : "Table-Vote-Pending")
                            font.family: Theme.controlFamily
                            font.pixelSize: 26
                            color: parent.mark
                        }
                    }
                }
            }
        }
        Row {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 28
            ActionButton {
                visible: dialog.voteButtonsVisible
                height: 110
                primary: true
                text: PartStrings.ui("Table-Vote-Yes")
                onClicked: dialog.OnYesButton()
            }
            ActionButton {
                visible: dialog.voteButtonsVisible
                height: 110
                text: PartStrings.ui("Table-Vote-No")
                onClicked: dialog.OnNoButton()
            }
            ActionButton {
                visible: dialog.okVisible
                height: 110
                primary: true
                text: PartStrings.ui("Table-OK")
                onClicked: dialog.OnOK()
            }
        }
    }
}
