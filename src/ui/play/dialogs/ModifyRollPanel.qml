// Turn one die of a roll to another face: the card the roll belongs to, one button a die.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

ModifyRollOverlay {
    id: dialog
    anchors.fill: parent
    cardArea: strip

    DialogFrame {
        title: dialog.title
        portrait: dialog.portrait
        hue: Theme.talent
        contentWidth: 1300
        RowLayout {
            Layout.fillWidth: true
            spacing: 48
            CardStrip {
                id: strip
                count: 1
                slotHeight: 400
                slotWidth: 320
                Layout.preferredWidth: 320
                Layout.preferredHeight: 400
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing
                DialogText { text: dialog.message }
                Flow {
                    Layout.fillWidth: true
                    spacing: 16
                    Repeater {
                        model: dialog.dieFaces
                        Rectangle {
                            id: die
                            required property int index
                            required property string modelData
                            readonly property bool changing: dialog.lockedDieIndex === index
                            width: 112; height: 112
                            radius: Theme.radius
                            opacity: dialog.lockedDieIndex < 0 || changing ? 1 : 0.45
                            color: changing ? Qt.rgba(Theme.fate.r, Theme.fate.g, Theme.fate.b, 0.22) : Theme.groundHigh
                            border.color: changing ? Theme.fate : Theme.line
                            border.width: changing ? 5 : 3
                            scale: dieMouse.pressed ? 0.95 : 1
                            Snapshot {
                                anchors.centerIn: parent
                                Text {
                                    text: die.modelData
                                    color: Theme.text
                                    font.family: "DejaVu Sans"
                                    font.pixelSize: 72
                                }
                            }
                            MouseArea { id: dieMouse; anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: dialog.ToggleDiceRoll(die.index) }
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: dialog.ui("Dialogs-Roll-Hint")
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                    color: Theme.muted
                    font.family: Theme.controlFamily
                    font.pixelSize: Theme.readSize + 2
                }
            }
        }
        footer: [
            ActionButton { text: dialog.ui("Dialogs-Cancel"); onClicked: dialog.OnCancel() },
            ActionButton { text: dialog.ui("Dialogs-OK"); primary: true; onClicked: dialog.OnOK(); TutorialElement { registryKey: "Ok-Button" } }
        ]
    }
}
