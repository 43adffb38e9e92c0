// The night town of the title: a deep sky with a low moon and a scatter of slow-twinkling stars,
// two rows of roofs with fog drifting between them, a hanging lantern and sparks rising from the
// chimneys. Every motion is slow and cheap: the software renderer draws all of it.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Widgets

Item {
    id: scene

    readonly property bool running: !AppFrame.paused

    Ground { anchors.fill: parent }

    // Stars: fixed places from a small table so every run shows the same sky.
    Repeater {
        model: 34
        Rectangle {
            id: star
            required property int index
            readonly property real seedX: (index * 7919 % 1000) / 1000
            readonly property real seedY: (index * 104729 % 1000) / 1000
            x: seedX * scene.width
            y: 20 + seedY * scene.height * 0.42
            width: index % 5 === 0 ? 5 : 3
            height: width
            radius: width / 2
            color: index % 7 === 0 ? Theme.fate : Theme.text
            opacity: 0.5
            // A plain animation rather than a value source: the resting opacity above stays a binding.
            SequentialAnimation {
                running: scene.running && star.index % 3 === 0
                loops: Animation.Infinite
                PauseAnimation { duration: (star.index * 373) % 2400 }
                NumberAnimation {
                    target: star; property: "opacity"; to: 0.15
                    duration: 1800 + (star.index * 97) % 1400; easing.type: Easing.InOutSine
                }
                NumberAnimation {
                    target: star; property: "opacity"; to: 0.6
                    duration: 1800 + (star.index * 61) % 1400; easing.type: Easing.InOutSine
                }
            }
        }
    }

    // The moon, low over the roofs on the right, in its own halo.
    Item {
        x: scene.width * 0.78
        y: 110 + Math.max(0, scene.height - 1080) * 0.3
        Image {
            anchors.centerIn: moon
            width: 520; height: 520
            source: "image://glow/" + Theme.text.toString().slice(1) + "/16"
            sourceSize { width: 256; height: 256 }
            smooth: true
        }
        Rectangle {
            id: moon
            width: 150; height: 150
            radius: 75
            color: "#e9e1cc"
            // The dark limb: a ground-coloured disc over most of it makes a crescent.
            Rectangle {
                x: 38; y: -14
                width: 150; height: 150
                radius: 75
                color: Qt.darker(Theme.groundHigh, 1.05)
            }
        }
    }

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

    // Sparks from the near chimneys: each rises, drifts and fades, then starts again.
    Repeater {
        model: 9
        Image {
            required property int index
            id: spark
            readonly property real startX: scene.width * ((index * 0.137 + 0.06) % 1)
            width: 22; height: 22
            source: "image://glow/" + Theme.fate.toString().slice(1) + "/80"
            sourceSize { width: 64; height: 64 }
            x: startX
            y: scene.height - 260
            opacity: 0
            SequentialAnimation {
                running: scene.running
                loops: Animation.Infinite
                PauseAnimation { duration: (spark.index * 1310) % 6000 }
                ParallelAnimation {
                    NumberAnimation { target: spark; property: "y"; from: scene.height - 250; to: scene.height - 700; duration: 7000; easing.type: Easing.OutSine }
                    NumberAnimation { target: spark; property: "x"; from: spark.startX; to: spark.startX + (spark.index % 2 ? 90 : -70); duration: 7000; easing.type: Easing.InOutSine }
                    SequentialAnimation {
                        NumberAnimation { target: spark; property: "opacity"; from: 0; to: 0.9; duration: 900 }
                        NumberAnimation { target: spark; property: "opacity"; to: 0; duration: 6100; easing.type: Easing.InQuad }
                    }
                }
            }
        }
    }

    FogBank {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: -60 }
        height: 300
        density: 0.15
        seconds: 120
        seed: 7
        running: scene.running
    }

    Image {
        anchors.fill: parent
        source: "image://glow/vignette/" + Theme.groundDeep.toString().slice(1) + "/70"
        sourceSize { width: 512; height: 512 }
        smooth: true
    }

    Lantern {
        x: Math.max(40, parent.width * 0.5 - 820)
        y: 0
        running: scene.running
    }
}
