// The set-up screen: the game type across the top; on the left how the game is played (difficulty,
// seats, table talk, the online game's privacy; for solitaire the extra card and the protagonist);
// on the right the book and, for solitaire, the two companions; Back and Onward at the foot.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens

Item {
    id: screen

    SetupGameScreen { id: manager }
    readonly property bool solitaire: manager.gameType === 0

    ScreenBackdrop {}

    Text {
        id: title
        objectName: "setupTitle"
        x: 80; y: 28
        text: manager.title
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: 64
        font.weight: Font.DemiBold
    }

    SegmentChoice {
        id: gameTypes
        namePrefix: "gameType"
        anchors { left: parent.left; leftMargin: 80; top: title.bottom; topMargin: 20 }
        buttonWidth: Math.min(340, (screen.width - 160 - 4 * spacing) / 5)
        labels: manager.gameTypeNames
        current: manager.gameType
        onPicked: (index) => manager.SetGameType(index)
    }
    Text {
        id: typeInfo
        anchors { left: parent.left; leftMargin: 80; right: parent.right; rightMargin: 80; top: gameTypes.bottom; topMargin: 16 }
        text: manager.gameTypeInfo
        color: Theme.text
        font.family: Theme.titleFamily
        font.pixelSize: Theme.bodySize
        font.italic: true
        elide: Text.ElideRight
    }

    // ---- left: how the game is played ----
    Column {
        id: left
        anchors { left: parent.left; leftMargin: 80; top: typeInfo.bottom; topMargin: 28 }
        width: 880
        spacing: 10

        SectionLabel { text: MenuText.textByKey("Setup-Difficulty") }
        SegmentChoice {
            namePrefix: "difficulty"
            buttonWidth: 280
            labels: manager.difficultyNames
            current: manager.difficulty
            onPicked: (index) => manager.SetDifficulty(index)
        }
        Text {
            width: parent.width
            text: manager.difficultyInfo
            color: Theme.muted
            font.family: Theme.titleFamily
            font.pixelSize: Theme.readSize
            wrapMode: Text.WordWrap
        }

        SectionLabel { visible: !screen.solitaire; text: MenuText.textByKey("Setup-Players") }
        SegmentChoice {
            visible: !screen.solitaire
            namePrefix: "players"
            buttonWidth: 150
            labels: ["2", "3", "4", "5"]
            current: manager.numberOfPlayers - 2
            onPicked: (index) => manager.SetNumberOfPlayers(index + 2)
        }
        SectionLabel { visible: !screen.solitaire; text: MenuText.textByKey("Setup-Table-Talk") }
        SegmentChoice {
            visible: !screen.solitaire
            namePrefix: "tableTalk"
            buttonWidth: 280
            labels: manager.tableTalkNames
            current: manager.tableTalkMode
            onPicked: (index) => manager.SetTableTalk(index)
        }
        // Beside its check, as the extra card's: below it the words ran on behind the Back button.
        Row {
            visible: manager.privateGameShown
            spacing: 24
            CheckButton {
                objectName: "privateGame"
                width: 420
                text: MenuText.textByKey("Setup-Private-Game")
                on: manager.privateGame
                onToggledByUser: (on) => manager.SetPrivateGame(on)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: 436
                text: MenuText.textByKey("Setup-Private-Game-Info")
                color: Theme.muted
                font.family: Theme.titleFamily
                font.pixelSize: Theme.readSize
                wrapMode: Text.WordWrap
            }
        }

        Row {
            visible: screen.solitaire
            spacing: 24
            CheckButton {
                objectName: "extraCard"
                width: 420
                text: MenuText.textByKey("Setup-Extra-Card")
                on: manager.extraCard
                onToggledByUser: (on) => manager.SetExtraCard(on)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: 436
                text: MenuText.textByKey("Setup-Extra-Card-Info")
                color: Theme.muted
                font.family: Theme.titleFamily
                font.pixelSize: Theme.readSize
                wrapMode: Text.WordWrap
            }
        }
        SectionLabel { visible: screen.solitaire; text: MenuText.textByKey("Setup-Protagonist") }
        Row {
            visible: screen.solitaire
            spacing: 12
            Repeater {
                model: manager.protagonists
                ActionButton {
                    required property int index
                    required property var modelData
                    objectName: "protagonist" + index
                    width: 420
                    leftPadding: 16
                    rightPadding: 16
                    text: modelData.name
                    primary: index === manager.protagonistIndex
                    onClicked: manager.SetProtagonist(index)
                }
            }
        }
        Flow {
            visible: screen.solitaire && manager.protagonistVariants.length > 0
            width: parent.width
            spacing: 12
            Repeater {
                model: manager.protagonistVariants
                CheckButton {
                    required property int index
                    required property var modelData
                    objectName: "protagonistVariant" + index
                    width: 424
                    text: modelData.title
                    on: modelData.on
                    onToggledByUser: (on) => manager.OnProtagonistVariantToggled(index, on)
                }
            }
        }
    }

    // ---- right: what is played ----
    Column {
        id: right
        anchors { right: parent.right; rightMargin: 80; top: typeInfo.bottom; topMargin: 28 }
        width: 860
        spacing: 10

        SectionLabel { text: MenuText.textByKey("Setup-Book") }
        Item {
            width: parent.width
            height: screen.solitaire ? 300 : 420
            BookTile {
                id: bookTile
                objectName: "bookDisplay"
                height: parent.height
                width: height * 0.7
                art: manager.bookArt
                title: manager.bookTitle
                random: manager.bookId < 0
                opacity: manager.bookArtInitialized ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 250 } }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: manager.ShowBookPicker()
                }
            }
            Column {
                anchors { left: bookTile.right; leftMargin: 28; right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 8
                Text {
                    width: parent.width
                    text: manager.bookTitle
                    color: Theme.text
                    font.family: Theme.titleFamily
                    font.pixelSize: Theme.headingSize
                    font.weight: Font.DemiBold
                    wrapMode: Text.WordWrap
                }
                Text {
                    width: parent.width
                    text: manager.bookCounts
                    color: Theme.muted
                    font.family: Theme.controlFamily
                    font.pixelSize: Theme.readSize
                    wrapMode: Text.WordWrap
                }
                ActionButton {
                    objectName: "changeBook"
                    text: MenuText.textByKey("Setup-Book-Change")
                    onClicked: manager.ShowBookPicker()
                }
            }
        }

        SectionLabel { visible: screen.solitaire; text: MenuText.textByKey("Setup-Companions") }
        Row {
            visible: screen.solitaire
            spacing: 20
            Repeater {
                model: manager.companions
                CharacterSlotButton {
                    required property int index
                    required property var modelData
                    objectName: "companion" + index
                    width: 420
                    height: 130
                    playerIndex: index
                    characterId: modelData.id
                    characterName: modelData.name
                    portrait: modelData.portrait
                    variantLine: modelData.variantLine
                    onSelected: (player, slot) => manager.OnCharacterButton(player)
                }
            }
        }
    }

    ActionButton {
        objectName: "back"
        clickSound: AppSounds.Back
        anchors { left: parent.left; leftMargin: 80; bottom: parent.bottom; bottomMargin: 28 }
        width: 320
        text: MenuText.textByKey("Button-Back")
        onClicked: manager.OnBackButton()
    }
    ActionButton {
        objectName: "onward"
        anchors { right: parent.right; rightMargin: 80; bottom: parent.bottom; bottomMargin: 28 }
        width: 360
        primary: true
        enabled: manager.startEnabled
        text: MenuText.textByKey("Button-Onward")
        onClicked: manager.OnOnwardButton()
    }

    BookPicker {
        picker: manager.bookPicker
        onConfirmed: manager.HideBookPicker()
    }
    CharacterPicker {
        picker: manager.characterPicker
    }
}
