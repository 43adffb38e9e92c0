// The dialogs of every lobby, one open at a time as the screen says: connecting (with the host
// being reached and a cancel), a failure, a lost connection, no network, the protagonist notice and
// plain notices. Every one offers a way back through the screen's `OnConfirmDialog`; the texts
// arrive localized, and the host and reasons are shown as plain text.
import QtQuick
import Zelk.Widgets
import Zelk.Screens
import Zelk.Lobby

Item {
    id: dialogs

    property var manager
    // What the connecting dialog's button and the others' say.
    property string cancelText: MenuText.textByKey("Lobby-Cancel")
    property string confirmText: MenuText.textByKey("Lobby-Dialog-Ok")

    anchors.fill: parent
    z: 100

    MenuPanel {
        objectName: "connectingDialog"
        grows: true
        shown: dialogs.manager.dialog === LobbyScreen.Connecting
        title: dialogs.manager.dialogTitle
        panelWidth: 1000
        edge: Theme.line
        Rectangle { // the turning ring
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64; height: 64; radius: 32
            color: "transparent"
            border.color: Theme.fate
            border.width: 6
            Rectangle { width: 16; height: 16; radius: 8; color: Theme.panel; x: 24; y: -5 }
            RotationAnimation on rotation {
                from: 0; to: 360; duration: 1200; loops: Animation.Infinite
                running: dialogs.manager.dialog === LobbyScreen.Connecting
            }
        }
        BodyText {
            text: dialogs.manager.connectingHost
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: Theme.muted
        }
        ActionButton {
            objectName: "connectingCancel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 420
            text: dialogs.cancelText
            onClicked: dialogs.manager.OnConfirmDialog()
        }
    }

    MenuPanel {
        objectName: "messageDialog"
        grows: true
        shown: dialogs.manager.dialog > LobbyScreen.Connecting
        title: dialogs.manager.dialogTitle
        panelWidth: 1100
        edge: dialogs.manager.dialog === LobbyScreen.Tobrin || dialogs.manager.dialog === LobbyScreen.Notice
              ? Theme.fate : Theme.foe
        BodyText {
            objectName: "dialogText"
            text: dialogs.manager.dialogText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
        }
        ActionButton {
            objectName: "dialogConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 480
            primary: true
            text: dialogs.confirmText
            onClicked: dialogs.manager.OnConfirmDialog()
        }
    }
}
