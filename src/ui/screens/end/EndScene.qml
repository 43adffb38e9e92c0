// The end of a game, won or lost: the word in fate gold or foe red over the night town, the
// book's back, the companions who played, the foes remaining and the cases solved, the game log
// and the way back to the menu.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens

Item {
    id: screen

    property alias victory: manager.victory
    readonly property color hue: victory ? Theme.fate : Theme.foe

    EndScreen { id: manager }

    ScreenBackdrop {}

    // A slow breath of light behind the word (its picture breathes: the light is drawn once).
    Snapshot {
        anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: word.verticalCenter }
        width: 1500; height: 560
        SequentialAnimation on opacity {
            running: !AppFrame.paused
            loops: Animation.Infinite
            NumberAnimation { from: 0.55; to: 1; duration: 2600; easing.type: Easing.InOutSine }
            NumberAnimation { from: 1; to: 0.55; duration: 2600; easing.type: Easing.InOutSine }
        }
        Image {
            anchors.fill: parent
            source: "image://glow/" + screen.hue.toString().slice(1) + "/34"
            sourceSize { width: 256; height: 256 }
            smooth: true
        }
    }

    Snapshot {
        id: word
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 40 }
        // The word settles in as the screen opens.
        opacity: 0
        scale: 1.12
        Component.onCompleted: { opacity = 1; scale = 1 }
        Behavior on opacity { NumberAnimation { duration: 900; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 1400; easing.type: Easing.OutCubic } }
        Text {
            objectName: "endTitle"
            text: MenuText.textByKey(screen.victory ? "Victory-Title" : "Defeat-Title")
            color: screen.hue
            font.family: Theme.titleFamily
            font.pixelSize: 170
            font.weight: Font.DemiBold
        }
    }
    Text {
        id: subtitle
        anchors { horizontalCenter: parent.horizontalCenter; top: word.bottom; topMargin: -6 }
        width: Math.min(1500, parent.width - 160)
        text: MenuText.textByKey(screen.victory ? "Victory-Subtitle" : "Defeat-Subtitle")
        color: Theme.text
        font.family: Theme.titleFamily
        font.pixelSize: Theme.headingSize
        font.italic: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    Row {
        id: middle
        anchors { horizontalCenter: parent.horizontalCenter; top: subtitle.bottom; topMargin: 44 }
        spacing: 64

        BookTile {
            objectName: "endBook"
            width: 260; height: 372
            art: manager.bookArt
            title: manager.bookTitle
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 30
            Row {
                spacing: 40
                Repeater {
                    model: [
                        { key: "End-Foes-Remaining", value: manager.foesRemaining, hue: Theme.foe, name: "foesRemaining" },
                        { key: "End-Cases-Solved", value: manager.casesSolved, hue: Theme.caseHue, name: "casesSolved" }
                    ]
                    Rectangle {
                        id: entry
                        required property var modelData
                        width: 340; height: 190
                        radius: Theme.radius * 2
                        color: Theme.panel
                        border.color: modelData.hue
                        border.width: 3
                        Snapshot {
                            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 10 }
                            Text {
                                objectName: entry.modelData.name
                                text: String(entry.modelData.value)
                                color: entry.modelData.hue
                                font.family: Theme.controlFamily
                                font.pixelSize: 100
                                font.weight: Font.Bold
                            }
                        }
                        Text {
                            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 }
                            text: MenuText.textByKey(entry.modelData.key)
                            color: Theme.text
                            font.family: Theme.controlFamily
                            font.pixelSize: Theme.readSize
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
            Row {
                spacing: 20
                Repeater {
                    model: manager.portraits
                    Column {
                        id: hero
                        required property var modelData
                        spacing: 6
                        Portrait {
                            width: 180; height: 180
                            source: hero.modelData.portrait
                            name: hero.modelData.name
                        }
                        Text {
                            width: 180
                            text: hero.modelData.name
                            color: Theme.muted
                            font.family: Theme.controlFamily
                            font.pixelSize: Theme.readSize
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }

    ActionButton {
        objectName: "gameLog"
        anchors { left: parent.left; leftMargin: 80; bottom: parent.bottom; bottomMargin: 40 }
        width: 360
        text: MenuText.textByKey("End-Game-Log")
        onClicked: manager.OnGameLogButton()
    }
    ActionButton {
        objectName: "menu"
        anchors { right: parent.right; rightMargin: 80; bottom: parent.bottom; bottomMargin: 40 }
        width: 420
        primary: true
        text: MenuText.textByKey("End-Menu")
        onClicked: manager.OnMenu()
    }

    MenuPanel {
        objectName: "gameLogPanel"
        shown: manager.gameLogShown
        title: MenuText.textByKey("End-Game-Log")
        panelWidth: 1500
        ListView {
            id: log
            width: parent.width
            height: Math.min(contentHeight, screen.height - 460)
            clip: true
            spacing: 10
            model: manager.gameLogShown ? manager.gameLog : []
            boundsBehavior: Flickable.StopAtBounds
            delegate: Text {
                required property var modelData
                width: log.width
                text: modelData
                textFormat: Text.RichText
                color: Theme.text
                font.family: Theme.titleFamily
                font.pixelSize: 28
                wrapMode: Text.WordWrap
            }
            Component.onCompleted: positionViewAtEnd()
            onCountChanged: positionViewAtEnd()
        }
        BodyText {
            visible: log.count === 0
            text: MenuText.textByKey("End-Game-Log-Empty")
            color: Theme.muted
            horizontalAlignment: Text.AlignHCenter
        }
        ActionButton {
            objectName: "closeGameLog"
            clickSound: AppSounds.Back
            anchors.horizontalCenter: parent.horizontalCenter
            width: 360
            text: MenuText.textByKey("Button-Back")
            onClicked: manager.HideGameLog()
        }
    }
}
