// The character sheet: name and portrait, three tabs (feature cards, hand or table talk, discards),
// the use-stunt button when the stunt may be used now and, in two-player games, the partner.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

CharacterDetailDialog {
    id: dialog
    anchors.fill: parent
    featurePage: features
    talkPage: talk
    openHandPage: hand

    DialogFrame {
        title: dialog.title
        portrait: dialog.portrait
        hue: Theme.talent
        contentWidth: 1680
        clearOptionsButton: true
        corner: [ CloseCross { onClicked: dialog.OnClose(); TutorialElement { registryKey: "Close-Button" } } ]

        RowLayout { // the tabs: the current one is filled and underlined
            Layout.fillWidth: true
            spacing: 16
            Repeater {
                model: [dialog.ui("Dialogs-Tab-Features"),
                        dialog.showTalk ? dialog.ui("Dialogs-Tab-Talk") : dialog.ui("Dialogs-Tab-Hand"),
                        dialog.ui("Dialogs-Tab-Discards")]
                ActionButton {
                    id: entry
                    required property int index
                    required property string modelData
                    text: modelData
                    primary: dialog.currentTab === index
                    onClicked: dialog.OnTabChange(index, true)
                    TutorialElement { registryKey: entry.index === 1 ? "Table-Talk" : "" } // the hand or the table talk
                    Rectangle {
                        visible: dialog.currentTab === entry.index
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - 40; height: 6; radius: 3
                        color: Theme.groundDeep
                        anchors.bottomMargin: 10
                    }
                }
            }
            Item { Layout.fillWidth: true }
            ActionButton {
                visible: dialog.showSwitch && dialog.otherName !== ""
                text: dialog.otherName
                onClicked: dialog.OnSwitchCharacters()
                leftPadding: 120
                PortraitBadge {
                    x: 16; anchors.verticalCenter: parent.verticalCenter
                    width: 72; height: 72
                    source: dialog.otherPortrait
                    hue: Theme.talent
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 500
            CharacterFeatureCardsDisplay {
                id: features
                anchors.fill: parent
                cardSlots: featureStrip
                CardStrip { id: featureStrip; anchors.centerIn: parent; count: 2; slotHeight: 480; gap: 64; width: implicitWidth }
            }
            CharacterTalk {
                id: talk
                anchors.fill: parent
                ColumnLayout {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, 1200)
                    spacing: 20
                    Repeater {
                        model: talk.lines
                        RowLayout {
                            id: talkLine
                            required property int index
                            required property string modelData
                            Layout.fillWidth: true
                            spacing: 20
                            Rectangle { // the type's hue with its initial, so colour is not the only sign
                                Layout.preferredWidth: 64; Layout.preferredHeight: 64; radius: 32
                                color: [Theme.attack, Theme.investigate, Theme.overcome, Theme.advantage][talkLine.index]
                                Text { anchors.centerIn: parent; text: ["A", "I", "O", "T"][talkLine.index]; color: Theme.groundDeep; font.family: Theme.controlFamily; font.pixelSize: 34; font.weight: Font.Bold }
                            }
                            DialogText { text: talkLine.modelData }
                        }
                    }
                }
            }
            OpenHandPage {
                id: hand
                anchors.fill: parent
                cardHeight: 460
                noCardsText: dialog.ui("Dialogs-No-Cards")
            }
        }

        footer: [
            ActionButton { visible: dialog.showUseStunt; text: dialog.ui("Dialogs-Use-Stunt"); hue: Theme.stunt; primary: true; onClicked: dialog.OnUseStunt(); TutorialElement { registryKey: "Stunt-Button" } }
        ]
    }
}
