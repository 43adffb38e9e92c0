// The play screen: the table on the 1920 x 1080 stage, the flying-card layer with its zoom target
// over it, the turn covers, the showdown intro, the lost-seat and cancel notices, and the options
// button. `PlayScreenManager` is the scene's component and drives the game.
import QtQuick
import Zelk.Widgets
import Zelk.Cards
import Zelk.Play

PlayScreenManager {
    id: screen
    anchors.fill: parent

    turnCover: localCover
    networkTurnCover: networkCover
    showdownIntro: intro
    disconnectedOverlay: disconnectedNotice
    resignedOverlay: resignedNotice
    gameCanceledOverlay: canceledNotice
    optionsButton: options

    Ground { anchors.fill: parent }

    Stage {
        id: stage
        anchors.fill: parent

        FlyingCardSpace {
            id: space
            width: stage.width / stage.unit
            height: stage.height / stage.unit
            flyingCardLayer: flying
            zoomTarget: zoom
            zoomShade: zoomShade

            PlayTable {
                id: table
                width: parent.width
                height: parent.height
            }
            // The play screen's dialogs: over the table, under a zoomed card and the turn covers.
            OverlayLayer { anchors.fill: parent; z: 70 }
            Rectangle {
                id: zoomShade
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, 0.6)
                visible: false
                z: 80
            }
            Item {
                id: flying
                anchors.fill: parent
                z: 90
                Item {
                    id: zoom
                    width: 700
                    height: 952
                    x: (parent.width - width) / 2
                    y: 64
                }
            }

            LocalTurnCover { id: localCover; anchors.fill: parent; z: 100 }
            NetworkTurnCover { id: networkCover; anchors.fill: parent; z: 100 }
            ShowdownIntroBanner { id: intro; anchors.centerIn: parent; z: 100; visible: false }

            // The options button, top right; on very wide windows its pivot moves to its right edge.
            ActionButton {
                id: options
                z: 95
                width: 120
                height: 96
                x: parent.width - width - 24
                transformOrigin: screen.optionsButtonPivotX === 1 ? Item.Right : Item.Center
                y: 2
                text: "\u2699"
                font.pixelSize: 52
                Accessible.name: table.Text("Play-Table-Options")
                onClicked: screen.OnOptionsButton()
                TutorialElement { registryKey: "Options-Overlay" }
            }

            PlayNotice { id: disconnectedNotice; z: 110 }
            PlayNotice { id: resignedNotice; z: 110 }
            PlayNotice { id: canceledNotice; z: 110 }
        }
    }
}
