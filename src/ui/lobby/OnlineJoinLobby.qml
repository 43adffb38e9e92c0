// The guest lobby of online games: the connecting dialog while joining, then the seats beside the
// game's code and facts; Back (or Leave) at the foot; the lobby dialogs and the character picker
// above.
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens
import Zelk.Lobby

Item {
    id: screen

    JoinOnlineGameScreen { id: manager }

    ScreenBackdrop {}

    Text {
        id: title
        x: 80; y: 36
        text: MenuText.textByKey("Lobby-Join-Online-Title")
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: 64
        font.weight: Font.DemiBold
    }

    Column {
        id: facts
        visible: manager.inLobby
        anchors { left: parent.left; leftMargin: 80; top: title.bottom; topMargin: 40 }
        width: 300
        spacing: 28
        Column {
            width: parent.width
            spacing: 6
            visible: manager.gameId !== ""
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
