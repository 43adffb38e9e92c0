// The host lobby of LAN and direct games: the hosting form, then the seats under the game's facts;
// Back and the one expected action at the foot; the lobby dialogs and the character picker above.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens
import Zelk.Lobby

Item {
    id: screen

    StagingOnlineDirectScreen { id: manager }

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
        visible: !manager.inLobby
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 48 }
        spacing: 80
        Column {
            spacing: 28
            LobbyTextField {
                objectName: "gameNameField"
                label: MenuText.textByKey("Lobby-Game-Name")
                value: manager.gameName
                onEdited: (text) => manager.OnGameNameChange(text)
            }
            LobbyTextField {
                objectName: "playerNameField"
                label: MenuText.textByKey("Lobby-Player-Name")
                value: manager.playerName
                maximumLength: 32
                onEdited: (text) => manager.OnPlayerNameChange(text)
            }
            LobbyTextField {
                objectName: "portField"
                width: 300
                label: MenuText.textByKey("Lobby-Port")
                value: manager.portText
                digitsOnly: true
                onEdited: (text) => manager.OnHostedPortChange(text)
            }
        }
        Column {
            spacing: 28
            width: 720
            LobbyTextField {
                objectName: "passwordField"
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
            LobbyTextField {
                objectName: "spectatorPasswordField"
                width: parent.width
                label: MenuText.textByKey("Lobby-Spectator-Password")
                value: manager.spectatorPassword
                secret: true
                editable: manager.allowSpectators
                onEdited: (text) => manager.OnSpectatorPasswordChange(text)
            }
            CheckButton {
                objectName: "passiveHostToggle"
                width: parent.width
                text: MenuText.textByKey("Lobby-Passive-Host")
                on: manager.passiveHost
                onToggledByUser: (on) => manager.OnPassiveHostToggle(on)
            }
            BodyText {
                text: manager.passiveHostDescription
                color: Theme.muted
                font.pixelSize: Theme.readSize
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
        GameFacts { manager: manager }
        Column {
            visible: manager.directGame && manager.hostAddresses.length > 0
            width: parent.width
            spacing: 6
            SectionLabel { width: parent.width; wrapMode: Text.WordWrap; text: MenuText.textByKey("Lobby-Host-Address") }
            Repeater {
                model: manager.hostAddresses
                Text {
                    required property var modelData
                    text: modelData + " : " + manager.portText
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.family: Theme.controlFamily
                    font.pixelSize: Theme.readSize
                }
            }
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
