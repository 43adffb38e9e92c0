// The showdown card in an overlay: the book's showdown with its roll options against foes and
// cases, the close button and, when the player may ask for it, the start-showdown button.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Play

ShowdownOverlay {
    id: overlay
    anchors.fill: parent
    z: 90
    Keys.onEscapePressed: overlay.OnClose()

    ShowdownDialogFrame {
        panelWidth: 1240
        panelHeight: 700
        Column {
            id: text
            width: parent.width
            spacing: 10
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: overlay.card.bookTitle
                font.family: Theme.titleFamily
                font.pixelSize: 30
                color: Theme.muted
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: overlay.card.showdownTitle
                font.family: Theme.titleFamily
                font.pixelSize: 52
                font.weight: Font.Bold
                color: Theme.fate
            }
            Text {
                visible: overlay.card.foeSpecialVisible
                width: parent.width
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                text: overlay.card.foeSpecialText
                font.family: Theme.titleFamily
                font.pixelSize: 28
                color: Theme.text
            }
        }
        Row {
            anchors.top: text.bottom
            anchors.topMargin: 30
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40
            Repeater {
                model: [
                    { key: "Table-Showdown-Foes", hue: Theme.foe, none: overlay.card.foesNone, options: overlay.card.foeOptions },
                    { key: "Table-Showdown-Cases", hue: Theme.caseHue, none: overlay.card.casesNone, options: overlay.card.caseOptions }
                ]
                Rectangle {
                    id: entry
                    required property var modelData
                    width: 500
                    height: optionColumn.implicitHeight + 48
                    radius: 20
                    color: Theme.groundDeep
                    border.color: modelData.hue
                    border.width: 3
                    Column {
                        id: optionColumn
                        x: 24
                        y: 24
                        width: parent.width - 48
                        spacing: 14
                        Text {
                            text: PartStrings.ui(entry.modelData.key)
                            font.family: Theme.titleFamily
                            font.pixelSize: 34
                            font.weight: Font.Bold
                            color: entry.modelData.hue
                        }
                        Text {
                            visible: entry.modelData.none
                            text: PartStrings.ui("Cards-None")
                            font.family: Theme.controlFamily
                            font.pixelSize: 28
                            color: Theme.muted
                        }
                        Repeater {
                            model: entry.modelData.options
                            Row {
                                id: option
                                required property var modelData
                                spacing: 14
                                Text {
                                    text: "\u2726 " + option.modelData.fpsText + " " + PartStrings.ui("Table-Showdown-Fate")
                                    font.family: Theme.controlFamily
                                    font.pixelSize: 30
                                    font.weight: Font.DemiBold
                                    color: Theme.fate
                                    width: 170
                                }
                                Text {
                                    text: "= " + option.modelData.baseText
                                    font.family: Theme.controlFamily
                                    font.pixelSize: 30
                                    color: Theme.text
                                }
                                Text {
                                    visible: option.modelData.diceVisible
                                    text: "+ " + option.modelData.diceText
                                    font.family: "DejaVu Sans"
                                    font.pixelSize: 34
                                    color: Theme.text
                                }
                            }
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
                height: 110
                text: PartStrings.ui("Table-Close")
                onClicked: overlay.OnClose()
            }
            ActionButton {
                visible: overlay.canStartShowdown
                height: 110
                primary: true
                text: PartStrings.ui("Table-Start-Showdown")
                onClicked: overlay.OnStartShowdown()
                TutorialElement { registryKey: "Start-Showdown" }
            }
        }
    }
}
