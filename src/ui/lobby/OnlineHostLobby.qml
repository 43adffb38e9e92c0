// The host lobby of online games: the hosting form, then the game's code and facts beside the
// seats; Back and the one expected action at the foot; the lobby dialogs and the character picker
// above.
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens
import Zelk.Lobby

Item {
    id: screen

    StagingOnlineScreen { id: manager }

    ScreenBackdrop {}

    Text {
        id: title
        x: 80; y: 36
        text: MenuText.textByKey("Lobby-Host-Title")
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: 64
        font.weight: Font.DemiBold
    }

    // ---- the form ----
    Row {
        id: form
        objectName: "hostForm"
        visible: manager.formShown
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 48 }
        spacing: 80
        Column {
            spacing: 28
            FormField {
                objectName: "gameNameField"
                label: MenuText.textByKey("Lobby-Game-Name")
                value: manager.gameName
                onEdited: (text) => manager.OnGameNameChange(text)
            }
            FormField {
                objectName: "playerNameField"
                label: MenuText.textByKey("Lobby-Player-Name")
                value: manager.playerName
                maximumLength: 32
                onEdited: (text) => manager.OnPlayerNameChange(text)
            }
        }
        Column {
            spacing: 28
            width: 720
            FormField {
                objectName: "passwordField"
                visible: manager.privateGame
                width: parent.width
                label: MenuText.textByKey("Lobby-Password")
                value: manager.password
                secret: true
                onEdited: (text) => manager.OnPasswordChange(text)
            }
            CheckButton {
                objectName: "spectatorToggle"
                width: parent.width
                text: MenuText.textByKey("Lobby-Allow-Spectators")
                on: manager.allowSpectators
                onToggledByUser: (on) => manager.OnSpectatorToggle(on)
            }
            FormField {
                objectName: "spectatorPasswordField"
                width: parent.width
                label: MenuText.textByKey("Lobby-Spectator-Password")
                value: manager.spectatorPassword
                secret: true
                editable: manager.allowSpectators
                onEdited: (text) => manager.OnSpectatorPasswordChange(text)
            }
        }
    }

    // ---- the lobby ----
    Column {
        id: facts
        visible: manager.inLobby
        anchors { left: parent.left; leftMargin: 80; top: title.bottom; topMargin: 40 }
        width: 300
        spacing: 28
        Column {
            width: parent.width
            spacing: 6
            SectionLabel { text: MenuText.textByKey("Lobby-Game-Id") }
            Text {
                objectName: "gameId"
                text: manager.gameId
                textFormat: Text.PlainText
                color: Theme.fate
                font.family: Theme.controlFamily
                font.pixelSize: Theme.headingSize
                font.letterSpacing: 6
                font.weight: Font.DemiBold
            }
        }
        GameFacts { manager: manager }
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
        text: MenuText.textByKey("Button-Back")
        onClicked: manager.OnBackButton()
    }
    Text {
        visible: manager.inLobby && !manager.onwardEnabled
        anchors { right: onward.left; rightMargin: 40; verticalCenter: onward.verticalCenter }
        text: MenuText.textByKey("Lobby-Waiting-For-Players")
        color: Theme.muted
        font.family: Theme.titleFamily
        font.pixelSize: Theme.readSize
        font.italic: true
    }
    ActionButton {
        id: onward
        objectName: manager.inLobby ? "startGame" : "startHosting"
        visible: manager.inLobby || manager.formShown
        anchors { right: parent.right; rightMargin: 80; bottom: parent.bottom; bottomMargin: 40 }
        width: 440
        primary: true
        enabled: manager.inLobby ? manager.onwardEnabled : manager.startHostingEnabled
        text: MenuText.textByKey(manager.inLobby ? "Lobby-Start-Game" : "Lobby-Start-Hosting")
        onClicked: manager.inLobby ? manager.OnOnwardButton() : manager.StartHosting()
    }

    CharacterPicker { picker: manager.characterPicker }
    LobbyDialogs { manager: manager }
}
