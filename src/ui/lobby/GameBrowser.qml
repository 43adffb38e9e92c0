// The game browser: the tabs across the top; the LAN tab lists the games found on the local network
// on the left and, on the right, the picked game's addresses with the name, password and spectator
// choice to join with; Back and Join at the foot; the no-network notice over everything.
import QtQuick
import Zelk.Widgets
import Zelk.Screens
import Zelk.Lobby

Item {
    id: screen

    JoinInternetGameScreen { id: manager; lanPanel: lan }
    LANGamesPanel { id: lan }

    ScreenBackdrop {}

    Text {
        id: title
        x: 80; y: 36
        text: MenuText.textByKey("Lobby-Browser-Title")
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: 64
        font.weight: Font.DemiBold
    }

    SegmentChoice {
        id: tabs
        namePrefix: "tab"
        visible: manager.onlineTabs
        anchors { left: parent.left; leftMargin: 80; top: title.bottom; topMargin: 20 }
        buttonWidth: 380
        labels: [MenuText.textByKey("Lobby-Tab-Lan"), MenuText.textByKey("Lobby-Tab-Public"),
                 MenuText.textByKey("Lobby-Tab-Private")]
        current: manager.tab
        onPicked: (index) => index === 0 ? manager.OnTabLANServers(true)
                                         : index === 1 ? manager.OnTabPublicServers(true)
                                                       : manager.OnTabPrivateServers(true)
    }

    // ---- the LAN tab ----
    Item {
        id: lanTab
        visible: manager.tab === JoinInternetGameScreen.Lan
        anchors { left: parent.left; leftMargin: 80; right: parent.right; rightMargin: 80
                  top: manager.onlineTabs ? tabs.bottom : title.bottom; topMargin: 32; bottom: parent.bottom; bottomMargin: 170 }

        ListView {
            id: list
            objectName: "lanGames"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: parent.width - details.width - 60
            clip: true
            spacing: 14
            model: lan.games
            delegate: LanGameRow {
                objectName: "lanGame" + index
                width: list.width
                game: modelData
                onClicked: lan.OnServerToggle(modelData.id)
            }
            BodyText {
                visible: list.count === 0
                width: list.width
                text: MenuText.textByKey("Lobby-No-Games")
                color: Theme.muted
                font.italic: true
            }
        }

        Column {
            id: details
            anchors { right: parent.right; top: parent.top }
            width: 620
            spacing: 22
            Column {
                width: parent.width
                spacing: 6
                visible: lan.selectedGame !== ""
                Text {
                    width: parent.width
                    text: lan.hostInfoName
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.family: Theme.titleFamily
                    font.pixelSize: Theme.headingSize
                    elide: Text.ElideRight
                }
                Repeater {
                    model: lan.hostAddresses
                    Text {
                        text: modelData
                        textFormat: Text.PlainText
                        color: Theme.muted
                        font.family: Theme.controlFamily
                        font.pixelSize: Theme.readSize
                    }
                }
                Text {
                    text: MenuText.textByKey("Lobby-Host-Version") + " " + lan.hostVersion
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.family: Theme.controlFamily
                    font.pixelSize: Theme.readSize
                }
            }
            LobbyTextField {
                objectName: "lanPlayerName"
                width: parent.width
                label: MenuText.textByKey("Lobby-Player-Name")
                text: lan.playerName
                maximumLength: 32
                onEdited: (text) => lan.OnPlayerNameChange(text)
            }
            LobbyTextField {
                objectName: "lanPassword"
                width: parent.width
                label: MenuText.textByKey("Lobby-Password")
                text: lan.password
                secret: true
                onEdited: (text) => lan.OnPasswordChange(text)
            }
            CheckButton {
                objectName: "lanSpectator"
                width: parent.width
                text: MenuText.textByKey("Lobby-Join-As-Spectator")
                on: lan.spectator
                onToggledByUser: (on) => lan.OnSpectatorToggle(on)
            }
        }
    }

    ActionButton {
        objectName: "back"
        anchors { left: parent.left; leftMargin: 80; bottom: parent.bottom; bottomMargin: 40 }
        width: 320
        text: MenuText.textByKey("Button-Back")
        onClicked: manager.OnBackButton()
    }
    ActionButton {
        objectName: "lanConnect"
        visible: manager.tab === JoinInternetGameScreen.Lan
        anchors { right: parent.right; rightMargin: 80; bottom: parent.bottom; bottomMargin: 40 }
        width: 440
        primary: true
        enabled: lan.connectEnabled
        text: MenuText.textByKey("Lobby-Connect")
        onClicked: lan.OnConnectButton()
    }

    MenuPanel {
        objectName: "networkUnavailable"
        shown: manager.networkUnavailable
        title: MenuText.textByKey("Lobby-Network-Unavailable-Title")
        edge: Theme.foe
        BodyText {
            text: MenuText.textByKey("Lobby-Network-Unavailable-Body")
            horizontalAlignment: Text.AlignHCenter
        }
        ActionButton {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 480
            primary: true
            text: MenuText.textByKey("Menu")
            onClicked: manager.OnBackButton()
        }
    }
}
