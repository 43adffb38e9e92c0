// The join screen of LAN and direct games: the connect form until joined, then the seats under the
// game's facts; Back (or Leave) at the foot; the lobby dialogs and the character picker above.
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens
import Zelk.Lobby

Item {
    id: screen

    JoinInternetDirectGame { id: manager }

    ScreenBackdrop {}

    Text {
        id: title
        objectName: "screenTitle"
        x: 80; y: 36
        text: manager.title
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: 64
        font.weight: Font.DemiBold
    }

    // ---- the form ----
    Column {
        id: form
        objectName: "connectForm"
        visible: !manager.inLobby
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 48 }
        spacing: 28
        Row {
            spacing: 40
            LobbyTextField {
                objectName: "addressField"
                width: 760
                label: MenuText.textByKey("Lobby-Address")
                value: manager.hostAddress
                editable: manager.fieldsEditable
                maximumLength: 253
                onEdited: (text) => manager.OnAddressChange(text)
            }
            LobbyTextField {
                objectName: "portField"
                width: 300
                label: MenuText.textByKey("Lobby-Port")
                value: manager.portText
                digitsOnly: true
                editable: manager.fieldsEditable
                onEdited: (text) => manager.OnPortChange(text)
            }
        }
        LobbyTextField {
            objectName: "playerNameField"
            width: 1100
            label: MenuText.textByKey("Lobby-Player-Name")
            value: manager.playerName
            maximumLength: 32
            editable: manager.fieldsEditable
            onEdited: (text) => manager.OnPlayerNameChange(text)
        }
        LobbyTextField {
            objectName: "passwordField"
            width: 1100
            label: MenuText.textByKey("Lobby-Password")
            value: manager.password
            secret: true
            editable: manager.fieldsEditable
            onEdited: (text) => manager.OnPasswordChange(text)
        }
    }

    // ---- the lobby ----
    Column {
        id: facts
        visible: manager.inLobby
        anchors { left: parent.left; leftMargin: 80; top: title.bottom; topMargin: 40 }
        width: 300
        spacing: 28
        GameFacts { manager: manager }
        BodyText {
            visible: manager.spectating
            text: MenuText.textByKey("Lobby-Spectating")
            color: Theme.muted
            font.italic: true
        }
    }
    SeatList {
        objectName: "seatList"
        visible: manager.inLobby
        manager: manager
        anchors { left: facts.right; leftMargin: 60; right: parent.right; rightMargin: 80; top: title.bottom; topMargin: 40 }
    }

    ActionButton {
        objectName: "back"
        clickSound: AppSounds.Back
        anchors { left: parent.left; leftMargin: 80; bottom: parent.bottom; bottomMargin: 40 }
        width: 320
        enabled: !manager.handedOver
        text: manager.inLobby ? manager.backLabel : MenuText.textByKey("Button-Back")
        onClicked: manager.OnBackButton()
    }
    ActionButton {
        objectName: "connect"
        visible: !manager.inLobby
        anchors { right: parent.right; rightMargin: 80; bottom: parent.bottom; bottomMargin: 40 }
        width: 440
        primary: true
        enabled: manager.connectEnabled
        text: MenuText.textByKey("Lobby-Connect")
        onClicked: manager.ConnectDisconnect()
    }
    Text {
        visible: manager.inLobby
        anchors { right: parent.right; rightMargin: 80; verticalCenter: parent.bottom; verticalCenterOffset: -88 }
        text: MenuText.textByKey("Lobby-Waiting-For-Players")
        color: Theme.muted
        font.family: Theme.titleFamily
        font.pixelSize: Theme.readSize
        font.italic: true
    }

    CharacterPicker { picker: manager.characterPicker }
    LobbyDialogs { manager: manager }
}
