// The game browser: the tabs across the top; the LAN tab lists the games found on the local network
// on the left and, on the right, the picked game's addresses with the name, password and spectator
// choice to join with; Back and Join at the foot; the no-network notice over everything. On a
// window as wide and low as a phone held sideways, the fields a player types into stand in one row
// under the tabs, above the on-screen keyboard, and the lists come after them.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens
import Zelk.Lobby

Item {
    id: screen

    // A phone held sideways: the keyboard covers the lower half.
    readonly property bool compact: width > 2 * height

    JoinInternetGameScreen { id: manager; lanPanel: lan; publicPanel: publicGames; privatePanel: privateGame; onlineTabs: true }
    LANGamesPanel { id: lan }
    PublicGamesPanel { id: publicGames }
    PrivateGamePanel { id: privateGame }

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
            y: screen.compact ? lanFields.height + 32 : 0
            height: parent.height - y
            width: parent.width - lanHost.width - 60
            clip: true
            spacing: 14
            model: lan.games
            delegate: LanGameRow {
                required property int index
                required property var modelData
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
            id: lanHost
            anchors.right: parent.right
            y: screen.compact ? lanFields.height + 32 : 0
            width: 620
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
                    required property var modelData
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
        Grid {
            id: lanFields
            readonly property real fieldWidth: screen.compact ? (parent.width - 2 * columnSpacing) / 3 : 620
            columns: screen.compact ? 3 : 1
            columnSpacing: 28
            rowSpacing: 22
            verticalItemAlignment: Grid.AlignBottom
            x: screen.compact ? 0 : parent.width - width
            y: screen.compact || !lanHost.visible ? 0 : lanHost.height + 22
            LobbyTextField {
                objectName: "lanPlayerName"
                width: lanFields.fieldWidth
                label: MenuText.textByKey("Lobby-Player-Name")
                value: lan.playerName
                maximumLength: 32
                onEdited: (text) => lan.OnPlayerNameChange(text)
            }
            LobbyTextField {
                objectName: "lanPassword"
                width: lanFields.fieldWidth
                label: MenuText.textByKey("Lobby-Password")
                value: lan.password
                secret: true
                onEdited: (text) => lan.OnPasswordChange(text)
            }
            CheckButton {
                objectName: "lanSpectator"
                width: lanFields.fieldWidth
                text: MenuText.textByKey("Lobby-Join-As-Spectator")
                on: lan.spectator
                onToggledByUser: (on) => lan.OnSpectatorToggle(on)
            }
        }
    }

    // ---- the public tab ----
    Item {
        id: publicTab
        visible: manager.tab === JoinInternetGameScreen.Public
        anchors { left: parent.left; leftMargin: 80; right: parent.right; rightMargin: 80
                  top: tabs.bottom; topMargin: 32; bottom: parent.bottom; bottomMargin: 170 }

        ListView {
            id: publicList
            objectName: "publicGames"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: parent.width - publicDetails.width - 60
            clip: true
            spacing: 14
            model: publicGames.games
            delegate: LanGameRow {
                required property int index
                required property var modelData
                objectName: "publicGame" + index
                width: publicList.width
                game: modelData
                onClicked: publicGames.OnSelectedServerChanged(modelData.id)
            }
            BodyText {
                visible: publicList.count === 0
                width: publicList.width
                text: MenuText.textByKey("Lobby-No-Online-Games")
                color: Theme.muted
                font.italic: true
            }
        }
        Flickable {
            id: publicDetails
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 620
            contentHeight: publicColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: publicColumn
                width: parent.width
                spacing: 22
                SectionLabel { text: MenuText.textByKey("Lobby-Filter-Seats") }
                Column {
                    spacing: 12
                    Repeater {
                        model: [{ label: "Lobby-Filter-Min", value: publicGames.minPlayers, min: true },
                                { label: "Lobby-Filter-Max", value: publicGames.maxPlayers, min: false }]
                        Row {
                            id: filter
                            required property var modelData
                            spacing: 12
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 120
                                text: MenuText.textByKey(filter.modelData.label)
                                color: Theme.text
                                font.family: Theme.controlFamily
                                font.pixelSize: Theme.readSize
                            }
                            ActionButton {
                                objectName: (filter.modelData.min ? "min" : "max") + "Down"
                                width: 110
                                text: "\u2212"
                                enabled: filter.modelData.value > 0
                                onClicked: filter.modelData.min ? publicGames.OnMinPlayersChanged(filter.modelData.value - 1)
                                                         : publicGames.OnMaxPlayersChanged(filter.modelData.value - 1)
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 64
                                horizontalAlignment: Text.AlignHCenter
                                text: filter.modelData.value === 0 ? "" : filter.modelData.value
                                color: Theme.fate
                                font.family: Theme.controlFamily
                                font.pixelSize: Theme.controlSize
                                font.weight: Font.DemiBold
                            }
                            ActionButton {
                                objectName: (filter.modelData.min ? "min" : "max") + "Up"
                                width: 110
                                text: "+"
                                enabled: filter.modelData.value < 5
                                onClicked: filter.modelData.min ? publicGames.OnMinPlayersChanged(filter.modelData.value + 1)
                                                         : publicGames.OnMaxPlayersChanged(filter.modelData.value + 1)
                            }
                        }
                    }
                }
                SectionLabel { text: MenuText.textByKey("Lobby-Filter-Books") }
                Flow {
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: publicGames.books
                        CheckButton {
                            required property var modelData
                            objectName: "bookFilter" + modelData.id
                            width: 300
                            text: modelData.title
                            on: modelData.on
                            onToggledByUser: (on) => publicGames.OnBookSelectionToggled(modelData.id, on)
                        }
                    }
                }
                Column {
                    width: parent.width
                    spacing: 6
                    visible: publicGames.selectedGame !== ""
                    SectionLabel { text: MenuText.textByKey("Lobby-Game-Id") + " " + publicGames.selectedGame }
                    Repeater {
                        model: publicGames.hostAddresses
                        Text {
                            required property var modelData
                            text: modelData
                            textFormat: Text.PlainText
                            color: Theme.muted
                            font.family: Theme.controlFamily
                            font.pixelSize: Theme.readSize
                        }
                    }
                }
                CheckButton {
                    objectName: "publicSpectator"
                    width: parent.width
                    text: MenuText.textByKey("Lobby-Join-As-Spectator")
                    on: publicGames.spectator
                    onToggledByUser: (on) => publicGames.OnSpectatorToggle(on)
                }
            }
        }
    }

    // ---- the private tab ----
    Item {
        id: privateTab
        visible: manager.tab === JoinInternetGameScreen.Private
        anchors { left: parent.left; leftMargin: 80; right: parent.right; rightMargin: 80
                  top: tabs.bottom; topMargin: 32; bottom: parent.bottom; bottomMargin: 170 }
        Keys.onReleased: (event) => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) { privateGame.OnReturnKey(); event.accepted = true }
        }

        Column {
            id: privateSearch
            anchors { left: parent.left; top: parent.top }
            width: screen.compact ? parent.width : parent.width - privateFields.width - 60
            spacing: 28
            Row {
                spacing: 28
                LobbyTextField {
                    objectName: "gameIdField"
                    width: 420
                    label: MenuText.textByKey("Lobby-Game-Id")
                    value: privateGame.gameIdText
                    maximumLength: 12
                    editable: !privateGame.searching
                    onEdited: (text) => privateGame.OnSearchValueChange(text)
                    input.font.capitalization: Font.AllUppercase
                    input.font.letterSpacing: 4
                    Keys.onReleased: (event) => {
                        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) { privateGame.OnReturnKey(); event.accepted = true }
                    }
                }
                ActionButton {
                    objectName: "searchButton"
                    anchors.bottom: parent.bottom
                    width: 300
                    primary: !privateGame.searching
                    enabled: privateGame.searching || privateGame.searchEnabled
                    text: MenuText.textByKey(privateGame.searching ? "Dialog-Cancel" : "Button-Search")
                    onClicked: privateGame.OnSearch()
                }
                Rectangle { // the turning ring
                    anchors.verticalCenter: parent.bottom
                    anchors.verticalCenterOffset: -Theme.buttonHeight / 2
                    visible: privateGame.searching
                    width: 56; height: 56; radius: 28
                    color: "transparent"
                    border.color: Theme.fate
                    border.width: 5
                    Rectangle { width: 14; height: 14; radius: 7; color: Theme.groundDeep; x: 21; y: -4 }
                    RotationAnimation on rotation { running: privateGame.searching; from: 0; to: 360; duration: 1200; loops: Animation.Infinite }
                }
            }
            LanGameRow {
                objectName: "privateGameRow"
                visible: privateGame.gameShown
                width: parent.width
                game: privateGame.game
            }
            BodyText {
                visible: privateGame.searching && !privateGame.gameShown
                width: parent.width
                text: MenuText.textByKey("Lobby-Private-Searching")
                color: Theme.muted
                font.italic: true
            }
            Repeater {
                model: privateGame.hostAddresses
                Text {
                    required property var modelData
                    text: modelData
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.family: Theme.controlFamily
                    font.pixelSize: Theme.readSize
                }
            }
        }
        // Beside the game code on a phone, clear of its search button and turning ring.
        Grid {
            id: privateFields
            readonly property real codeRowWidth: 420 + 28 + 300 + 28 + 56 + 60
            readonly property real fieldWidth: screen.compact ? (parent.width - codeRowWidth - 2 * columnSpacing) / 3 : 620
            columns: screen.compact ? 3 : 1
            columnSpacing: 28
            rowSpacing: 22
            verticalItemAlignment: Grid.AlignBottom
            x: screen.compact ? codeRowWidth : parent.width - width
            LobbyTextField {
                objectName: "privatePlayerName"
                width: privateFields.fieldWidth
                label: MenuText.textByKey("Lobby-Player-Name")
                value: privateGame.playerName
                maximumLength: 32
                onEdited: (text) => privateGame.OnPlayerNameChange(text)
            }
            LobbyTextField {
                objectName: "privatePassword"
                width: privateFields.fieldWidth
                label: MenuText.textByKey("Lobby-Password")
                value: privateGame.password
                secret: true
                onEdited: (text) => privateGame.OnPasswordChange(text)
            }
            CheckButton {
                objectName: "privateSpectator"
                width: privateFields.fieldWidth
                text: MenuText.textByKey("Lobby-Join-As-Spectator")
                on: privateGame.spectator
                onToggledByUser: (on) => privateGame.OnSpectatorToggle(on)
            }
        }
    }

    ActionButton {
        objectName: "back"
        clickSound: AppSounds.Back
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
    ActionButton {
        objectName: "onlineConnect"
        visible: manager.tab !== JoinInternetGameScreen.Lan
        anchors { right: parent.right; rightMargin: 80; bottom: parent.bottom; bottomMargin: 40 }
        width: 440
        primary: true
        enabled: manager.tab === JoinInternetGameScreen.Public ? publicGames.connectEnabled : privateGame.connectEnabled
        text: MenuText.textByKey("Lobby-Connect")
        onClicked: manager.tab === JoinInternetGameScreen.Public ? publicGames.OnConnectButton() : privateGame.OnConnectButton()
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
