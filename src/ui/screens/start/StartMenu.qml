// The start menu: the night town, the game's name lit in fate gold, and the menu beneath it,
// whose levels slide one over the next. A saved game's choice, the notice of a failed resume,
// the quit question and the statistics open over it.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens

Item {
    id: screen

    StartMenuScreen { id: manager }

    StartBackdrop { anchors.fill: parent }

    // ---- the title ----
    Item {
        id: titleBlock
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40 + Math.max(0, screen.height - 1080) * 0.3
        width: title.implicitWidth
        height: title.implicitHeight

        // It rises out of the dark as the menu opens, then its light breathes.
        opacity: 0
        Component.onCompleted: opacity = 1
        Behavior on opacity { NumberAnimation { duration: 1600; easing.type: Easing.OutCubic } }
        transform: Translate {
            id: rise
            y: 40
            Component.onCompleted: y = 0
            Behavior on y { NumberAnimation { duration: 1800; easing.type: Easing.OutCubic } }
        }

        // The picture of the halo breathes, not the halo: its light is drawn once.
        Snapshot {
            anchors.centerIn: parent
            width: parent.width * 1.8
            height: parent.height * 0.95
            SequentialAnimation on opacity {
                running: !AppFrame.paused
                loops: Animation.Infinite
                NumberAnimation { from: 0.7; to: 1; duration: 3200; easing.type: Easing.InOutSine }
                NumberAnimation { from: 1; to: 0.7; duration: 3200; easing.type: Easing.InOutSine }
            }
            Image {
                anchors.fill: parent
                source: "image://glow/" + Theme.fate.toString().slice(1) + "/30"
                sourceSize { width: 256; height: 256 }
                smooth: true
            }
        }
        Snapshot {
            anchors.centerIn: parent
            // Room for the ring's copies, which reach 8 units past the word.
            width: title.implicitWidth + 16
            height: title.implicitHeight + 16
            // A ring of faint copies of the letters: the glow of the word itself, no shader needed.
            Repeater {
                model: 16
                Text {
                    required property int index
                    readonly property real angle: index * Math.PI / 4 + (index >= 8 ? Math.PI / 8 : 0)
                    readonly property real reach: index >= 8 ? 8 : 4
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: Math.cos(angle) * reach
                    anchors.verticalCenterOffset: Math.sin(angle) * reach
                    text: title.text
                    font: title.font
                    color: Qt.lighter(Theme.fate, 1.1)
                    opacity: index >= 8 ? 0.05 : 0.09
                }
            }
            Text {
                id: title
                objectName: "gameTitle"
                anchors.centerIn: parent
                text: "Zelk"
                font.family: Theme.titleFamily
                font.pixelSize: 230
                font.weight: Font.DemiBold
                color: Theme.fate
            }
        }
    }
    Row {
        id: rule
        anchors { horizontalCenter: parent.horizontalCenter; top: titleBlock.bottom; topMargin: -28 }
        spacing: 22
        opacity: titleBlock.opacity
        Rectangle { width: 180; height: 2; anchors.verticalCenter: parent.verticalCenter; color: Theme.line }
        Rectangle {
            width: 20; height: 20; rotation: 45
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.fate
        }
        Rectangle { width: 180; height: 2; anchors.verticalCenter: parent.verticalCenter; color: Theme.line }
    }
    Text {
        id: subtitle
        anchors { horizontalCenter: parent.horizontalCenter; top: rule.bottom; topMargin: 16 }
        text: MenuText.textByKey("Menu-Subtitle")
        font.family: Theme.titleFamily
        font.pixelSize: 36
        font.italic: true
        color: Theme.text
        opacity: titleBlock.opacity * 0.9
    }

    // ---- the menu ----
    Item {
        id: menu
        anchors { horizontalCenter: parent.horizontalCenter; top: subtitle.bottom; topMargin: 40 }
        width: 620
        height: 560

        MenuPage {
            objectName: "mainMenu"
            shown: !manager.showMultiplayerMenu && !manager.showGuideMenu
            leaveSide: -1
            entries: [
                { name: "playAlone", key: "Menu-Play-Alone", primary: true },
                { name: "playTogether", key: "Menu-Play-Together" },
                { name: "learn", key: "Menu-Guide" },
                { name: "options", key: "Menu-Options" }
            ]
            onChosen: (name) => manager.Choose(name)
        }
        MenuPage {
            objectName: "multiplayerMenu"
            shown: manager.showMultiplayerMenu && manager.menuDepth === 1
            leaveSide: manager.menuDepth > 1 ? -1 : 1
            entries: [
                { name: "hotseat", key: "Menu-Hotseat" },
                { name: "realTime", key: "Menu-Real-Time" },
                { name: "backFromJoin", key: "Button-Back" }
            ]
            onChosen: (name) => manager.Choose(name)
        }
        MenuPage {
            objectName: "realTimeMenu"
            shown: manager.showMultiplayerMenu && manager.menuDepth === 2
            leaveSide: 1
            entries: [
                { name: "hostLan", key: "Menu-Host-Lan" },
                { name: "hostOnline", key: "Menu-Host-Online" },
                { name: "joinOnline", key: "Menu-Join-Online" },
                { name: "joinDirect", key: "Menu-Join-Direct" },
                { name: "backFromJoin", key: "Button-Back" }
            ]
            onChosen: (name) => manager.Choose(name)
        }
        MenuPage {
            objectName: "guideMenu"
            shown: manager.showGuideMenu && !manager.showMultiplayerMenu
            leaveSide: 1
            entries: manager.guideEntries
            onChosen: (name) => manager.Choose(name)
        }
    }

    ActionButton {
        objectName: "statistics"
        anchors { left: parent.left; leftMargin: 60; bottom: parent.bottom; bottomMargin: 40 }
        width: 340
        text: MenuText.textByKey("Menu-Statistics")
        onClicked: manager.ViewStatistics()
    }
    ActionButton {
        objectName: "quit"
        anchors { right: parent.right; rightMargin: 60; bottom: parent.bottom; bottomMargin: 40 }
        width: 300
        text: MenuText.textByKey("Menu-Quit")
        onClicked: manager.ExitGame()
    }
    Text {
        anchors { right: parent.right; rightMargin: 64; bottom: parent.bottom; bottomMargin: 150 }
        text: Qt.application.version
        font.family: Theme.controlFamily
        font.pixelSize: Theme.readSize
        color: Theme.muted
    }

    // The saved online sign-in has run out: a small notice that leads to signing in again.
    ActionButton {
        id: networkButton
        objectName: "networkButton"
        anchors { right: parent.right; rightMargin: 60; top: parent.top; topMargin: 40 }
        width: 560
        hue: Theme.talent
        visible: xScale.xScale > 0.01
        text: MenuText.textByKey("Menu-Login-Expired")
        font.pixelSize: Theme.readSize
        contentItem: Text {
            text: networkButton.text
            font: networkButton.font
            color: Theme.text
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        transform: Scale {
            id: xScale
            origin.x: networkButton.width
            xScale: manager.networkButtonShown ? 1 : 0
            Behavior on xScale { NumberAnimation { duration: 100 } }
        }
        onClicked: manager.OnNetworkIconPressed()
    }

    NewsPanel {
        objectName: "newsPanel"
    }

    StatsPanel {
        objectName: "statsPanel"
        shown: manager.statsShown
        onClosed: manager.HideStatistics()
    }

    MenuPanel {
        objectName: "loadMenu"
        shown: manager.showLoadMenu
        title: MenuText.textByKey("Menu-Resume-Title")
        panelWidth: 1040
        BodyText {
            text: MenuText.textByKey("Menu-Resume-Body")
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 32
            ActionButton {
                objectName: "discardSave"
                width: 380
                hue: Theme.foe
                text: MenuText.textByKey("Menu-Discard-Save")
                onClicked: manager.DiscardSave()
            }
            ActionButton {
                objectName: "resume"
                width: 380
                primary: true
                text: MenuText.textByKey("Menu-Resume")
                onClicked: manager.ResumeGame()
            }
        }
    }

    MenuPanel {
        objectName: "resumeFailed"
        z: 110
        shown: manager.resumeFailedShown
        edge: Theme.foe
        title: MenuText.textByKey("Menu-Resume-Failed-Title")
        panelWidth: 1000
        BodyText {
            text: MenuText.textByKey("Menu-Resume-Failed")
            horizontalAlignment: Text.AlignHCenter
        }
        ActionButton {
            objectName: "resumeFailedOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 320
            primary: true
            text: MenuText.textByKey("Menu-Notice-Ok")
            onClicked: manager.DismissResumeFailed()
        }
    }

    MenuPanel {
        objectName: "exitDialog"
        z: 120
        shown: manager.exitDialogShown
        title: MenuText.textByKey("Menu-Quit-Confirm-Title")
        panelWidth: 900
        BodyText {
            text: MenuText.textByKey("Menu-Quit-Confirm-Body")
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 32
            ActionButton {
                objectName: "stay"
                width: 300
                primary: true
                text: MenuText.textByKey("Menu-Quit-Confirm-No")
                onClicked: manager.CancelExit()
            }
            ActionButton {
                objectName: "reallyQuit"
                width: 300
                hue: Theme.foe
                text: MenuText.textByKey("Menu-Quit-Confirm-Yes")
                onClicked: manager.ReallyExitGame()
            }
        }
    }
}
