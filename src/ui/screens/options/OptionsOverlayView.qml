// The options overlay's scene: a cover (clear over a game, opaque over the menus), the panel with
// its tabs down the left, the shown section on the right, and the version, resign and close along
// the bottom. All behaviour is the overlay object's; this file lays it out.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Screens

Item {
    id: root
    required property OptionsOverlay overlay
    readonly property int rev: overlay.textRevision
    function t(key) { return overlay.text(key, rev) }

    anchors.fill: parent
    visible: overlay.showing
    enabled: overlay.showing
    objectName: "optionsOverlay"

    // Nothing under the overlay takes a press or the wheel while it shows.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: (wheel) => wheel.accepted = true
    }
    Rectangle {
        anchors.fill: parent
        color: root.overlay.opaque ? Theme.groundDeep : Qt.rgba(0.02, 0.03, 0.06, 0.78)
    }

    // Laid out on the 1920 x 1080 stage, scaled to the window like the screens beneath.
    readonly property real unit: Math.max(0.1, Theme.StageUnit(width, height))
    Item {
        anchors.fill: parent

        Item {
            id: board
            width: root.width / root.unit
            height: root.height / root.unit
            scale: root.unit
            transformOrigin: Item.TopLeft

            Rectangle {
                id: panel
                anchors.centerIn: parent
                width: Math.min(1760, board.width - 80)
                height: Math.min(980, board.height - 60)
                radius: Theme.radius * 2
                color: Theme.groundHigh
                border.color: Theme.line
                border.width: 3

                Text {
                    id: title
                    anchors { left: parent.left; leftMargin: 56; top: parent.top; topMargin: 28 }
                    text: root.t("Opt-Title")
                    color: Theme.fate
                    font.family: Theme.titleFamily
                    font.pixelSize: Theme.headingSize
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; top: title.bottom; topMargin: 20 }
                    height: 2
                    color: Theme.line
                }

                // ---- the tabs ----
                Column {
                    id: tabs
                    anchors { left: parent.left; leftMargin: 40; top: title.bottom; topMargin: 52 }
                    width: 380
                    spacing: 16
                    Repeater {
                        model: root.overlay.tabs
                        ActionButton {
                            required property var modelData
                            objectName: "optionsTab" + modelData.section
                            width: tabs.width
                            height: Theme.buttonHeight
                            text: root.t(modelData.key)
                            primary: root.overlay.section === modelData.section
                            onClicked: root.overlay.SelectSection(modelData.section)
                        }
                    }
                }

                // ---- the shown section ----
                Item {
                    id: content
                    objectName: "optionsContent"
                    anchors {
                        left: tabs.right; leftMargin: 56; right: parent.right; rightMargin: 56
                        top: title.bottom; topMargin: 52; bottom: footer.top; bottomMargin: 24
                    }
                    clip: true

                    GraphicsSection { anchors.fill: parent; visible: overlay.section === OptionsOverlay.Graphics; section: overlay.graphics; overlay: root.overlay }
                    SoundSection { anchors.fill: parent; visible: overlay.section === OptionsOverlay.Sound; section: overlay.sound; overlay: root.overlay }
                    NetworkSection { anchors.fill: parent; visible: overlay.section === OptionsOverlay.Network; section: overlay.network; overlay: root.overlay; focus: visible }
                    OtherSection { anchors.fill: parent; visible: overlay.section === OptionsOverlay.Other; section: overlay.other; overlay: root.overlay }
                    GameServiceSection { anchors.fill: parent; visible: overlay.section === OptionsOverlay.GameServices; section: overlay.gameService; overlay: root.overlay }
                    GameLogSection { anchors.fill: parent; visible: root.overlay.section === OptionsOverlay.GameLog; section: root.overlay.gameLog }
                }

                // ---- version, resign, close ----
                Item {
                    id: footer
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 40 }
                    height: Theme.buttonHeight
                    Text {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        width: 380
                        text: root.overlay.version
                        color: Theme.muted
                        font.family: Theme.controlFamily
                        font.pixelSize: Theme.readSize
                        elide: Text.ElideRight
                    }
                    Row {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: 24
                        ActionButton {
                            objectName: "optionsReportBug"
                            visible: root.overlay.reportBugShown
                            width: 380
                            text: root.t("Opt-Report-Bug")
                            onClicked: root.overlay.OnReportBug()
                        }
                        ActionButton {
                            objectName: "optionsResign"
                            visible: root.overlay.resignShown
                            width: 320
                            text: root.t("Opt-Resign")
                            hue: Theme.foe
                            onClicked: root.overlay.OnResignGame()
                        }
                        ActionButton {
                            objectName: "optionsClose"
                            width: 320
                            primary: true
                            text: root.t("Opt-Button-Close")
                            onClicked: root.overlay.OnCloseButton()
                        }
                    }
                }
            }

            // ---- the bug report ----
            BugReportForm {
                anchors.fill: parent
                dialog: overlay.bugReport
                overlay: root.overlay
            }

            // ---- the resign question ----
            Item {
                anchors.fill: parent
                visible: root.overlay.confirmResignShown
                MouseArea { anchors.fill: parent }
                Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.55) }
                Rectangle {
                    anchors.centerIn: parent
                    width: 1000
                    height: question.implicitHeight + 100
                    radius: Theme.radius * 2
                    color: Theme.panel
                    border.color: Theme.foe
                    border.width: 3
                    Column {
                        id: question
                        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 50 }
                        spacing: 28
                        Text {
                            width: parent.width
                            text: root.t("Opt-Resign-Confirm-Title")
                            color: Theme.text
                            font.family: Theme.titleFamily
                            font.pixelSize: Theme.headingSize
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                        }
                        Text {
                            width: parent.width
                            text: root.t("Opt-Resign-Confirm-Body")
                            color: Theme.muted
                            font.family: Theme.controlFamily
                            font.pixelSize: Theme.bodySize
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                        }
                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 32
                            ActionButton {
                                objectName: "optionsResignNo"
                                width: 360
                                text: root.t("Opt-Resign-Confirm-No")
                                onClicked: root.overlay.OnCancelResignGame()
                            }
                            ActionButton {
                                objectName: "optionsResignYes"
                                width: 360
                                primary: true
                                text: root.t("Opt-Resign-Confirm-Yes")
                                onClicked: root.overlay.OnConfirmResignGame()
                            }
                        }
                    }
                }
            }
        }
    }
}
