// The title: the town at night under a hanging lantern, fog drifting between the roofs, and the
// game's name lit in fate gold. It stands for the start screen until that screen exists.
import QtQuick
import QtQuick.Layouts
import Zelk.App
import Zelk.Widgets

Item {
    id: scene

    readonly property bool running: !AppFrame.paused

    Ground { anchors.fill: parent }

    // A faint sky glow over the far roofs.
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: parent.height * 0.55
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(Theme.talent.r, Theme.talent.g, Theme.talent.b, 0.10) }
        }
    }

    Rooftops {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 70 }
        height: 460
        tone: "#151b2b"
        windowLight: 0.35
        seed: 2
        running: scene.running
    }
    FogBank {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 90 }
        height: 360
        density: 0.13
        seconds: 180
        seed: 3
        running: scene.running
    }
    Rooftops {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 400
        tone: "#0d111c"
        windowLight: 0.8
        seed: 5
        running: scene.running
    }
    FogBank {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: -60 }
        height: 300
        density: 0.15
        seconds: 120
        seed: 7
        running: scene.running
    }

    // A vignette: the edges of the night fall away into the deepest ground.
    Image {
        anchors.fill: parent
        source: "image://glow/vignette/" + Theme.groundDeep.toString().slice(1) + "/70"
        sourceSize: Qt.size(512, 512)
        smooth: true
    }

    Lantern {
        x: Math.max(60, parent.width * 0.5 - 760)
        y: 0
        running: scene.running
    }

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        // A fifth of the way down at 16:9; taller stages (4:3) move it towards the middle of the sky.
        y: 216 + Math.max(0, parent.height - 1080) * 0.45
        spacing: 0

        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: title.implicitWidth
            implicitHeight: title.implicitHeight

            // The glow: a soft gold halo behind the word, and a ring of faint copies of its
            // letters round it (no shader effects: the software renderer draws all of this).
            Image {
                anchors.centerIn: parent
                width: parent.width * 1.7
                height: parent.height * 0.9
                source: "image://glow/" + Theme.fate.toString().slice(1) + "/30"
                sourceSize: Qt.size(256, 256)
                smooth: true
            }
            Repeater {
                model: 16
                Text {
                    readonly property real angle: index * Math.PI / 4 + (index >= 8 ? Math.PI / 8 : 0)
                    readonly property real reach: index >= 8 ? 9 : 4.5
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
                anchors.centerIn: parent
                text: "Zelk"
                font.family: Theme.titleFamily
                font.pixelSize: 300
                font.weight: Font.DemiBold
                color: Theme.fate
            }
        }

        // A small rule with a fate diamond, as on the fate track.
        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: -20
            spacing: 22
            Rectangle { width: 180; height: 2; anchors.verticalCenter: parent.verticalCenter; color: Theme.line }
            Rectangle {
                width: 22; height: 22; rotation: 45
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.fate
            }
            Rectangle { width: 180; height: 2; anchors.verticalCenter: parent.verticalCenter; color: Theme.line }
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 28
            text: "Cases to solve, foes to face, and fate to spend together"
            font.family: Theme.titleFamily
            font.pixelSize: Theme.headingSize
            font.italic: true
            color: Theme.text
            opacity: 0.9
        }
    }

    ActionButton {
        objectName: "quit"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 120 }
        width: 320
        text: "Quit"
        onClicked: AppFrame.Quit()
    }

    Text {
        anchors { right: parent.right; bottom: parent.bottom; margins: 32 }
        text: "Version " + Qt.application.version
        font.family: Theme.controlFamily
        font.pixelSize: Theme.readSize
        color: Theme.muted
    }
}
