// A street lantern hung from a chain: iron frame, warm panes and a flickering flame, swinging a
// little. Drawn with shapes in a 240 x 440 box; its light spills well beyond that box.
import QtQuick
import QtQuick.Shapes
import Zelk.Widgets

Item {
    id: lantern

    property bool running: true
    property real glow: 1
    readonly property color iron: "#151a26"
    readonly property color ironEdge: "#3a4459"

    implicitWidth: 240
    implicitHeight: 440

    // The light thrown around the lantern. It stays still while the lantern swings: the swing is
    // too small to move it visibly, and a still glow is drawn once rather than every frame.
    Image {
        x: lantern.width / 2 - 420
        y: 270 - 420
        width: 840
        height: 840
        opacity: lantern.glow
        source: "image://glow/" + Theme.fate.toString().slice(1) + "/26"
        sourceSize { width: 256; height: 256 }
        smooth: true
    }

    // The lantern itself, swinging a little from the top of its chain.
    Item {
        id: body
        objectName: "lanternBody"
        anchors.fill: parent
        transformOrigin: Item.Top

        SequentialAnimation on rotation {
            running: lantern.running
            loops: Animation.Infinite
            NumberAnimation { from: -2.2; to: 2.2; duration: 3600; easing.type: Easing.InOutSine }
            NumberAnimation { from: 2.2; to: -2.2; duration: 3600; easing.type: Easing.InOutSine }
        }

        Shape {
            anchors.fill: parent

            // Chain and ring.
            ShapePath {
                strokeColor: lantern.ironEdge
                strokeWidth: 4
                fillColor: "transparent"
                startX: 120; startY: 0
                PathLine { x: 120; y: 64 }
            }
            ShapePath {
                strokeColor: lantern.ironEdge
                strokeWidth: 6
                fillColor: "transparent"
                PathAngleArc { centerX: 120; centerY: 80; radiusX: 16; radiusY: 16; startAngle: 0; sweepAngle: 360 }
            }
            // Roof.
            ShapePath {
                strokeColor: lantern.ironEdge
                strokeWidth: 3
                fillColor: lantern.iron
                startX: 120; startY: 96
                PathLine { x: 196; y: 152 }
                PathLine { x: 44; y: 152 }
                PathLine { x: 120; y: 96 }
            }
            // The panes: warm light, brightest round the flame.
            ShapePath {
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: 120; centerY: 260; centerRadius: 120; focalX: 120; focalY: 270
                    GradientStop { position: 0.0; color: Qt.lighter(Theme.fate, 1.35) }
                    GradientStop { position: 0.45; color: Theme.fate }
                    GradientStop { position: 1.0; color: Qt.darker(Theme.obstacle, 1.8) }
                }
                startX: 60; startY: 160
                PathLine { x: 180; y: 160 }
                PathLine { x: 196; y: 330 }
                PathLine { x: 44; y: 330 }
                PathLine { x: 60; y: 160 }
            }
            // Frame bars over the panes.
            ShapePath {
                strokeColor: lantern.iron
                strokeWidth: 9
                fillColor: "transparent"
                joinStyle: ShapePath.MiterJoin
                startX: 60; startY: 158
                PathLine { x: 180; y: 158 }
                PathLine { x: 196; y: 332 }
                PathLine { x: 44; y: 332 }
                PathLine { x: 60; y: 158 }
                PathMove { x: 100; y: 158 }
                PathLine { x: 94; y: 332 }
                PathMove { x: 140; y: 158 }
                PathLine { x: 146; y: 332 }
            }
            // Base and drip.
            ShapePath {
                strokeColor: lantern.ironEdge
                strokeWidth: 3
                fillColor: lantern.iron
                startX: 30; startY: 332
                PathLine { x: 210; y: 332 }
                PathLine { x: 178; y: 372 }
                PathLine { x: 62; y: 372 }
                PathLine { x: 30; y: 332 }
            }
            ShapePath {
                strokeColor: lantern.ironEdge
                strokeWidth: 3
                fillColor: lantern.iron
                startX: 104; startY: 372
                PathLine { x: 136; y: 372 }
                PathLine { x: 120; y: 404 }
                PathLine { x: 104; y: 372 }
            }
        }

        // The flame, behind the middle pane: an orange tongue round a white-hot core.
        Shape {
            id: flame
            x: 120 - 26
            y: 196
            width: 52
            height: 112
            transformOrigin: Item.Bottom
            ShapePath {
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: 26; centerY: 84; centerRadius: 52; focalX: 26; focalY: 90
                    GradientStop { position: 0.0; color: "#fffdf2" }
                    GradientStop { position: 0.35; color: "#ffe39a" }
                    GradientStop { position: 0.7; color: "#f59a3a" }
                    GradientStop { position: 1.0; color: Qt.rgba(0.9, 0.45, 0.15, 0.0) }
                }
                startX: 26; startY: 0
                PathCubic { x: 52; y: 82; control1X: 34; control1Y: 30; control2X: 52; control2Y: 56 }
                PathArc { x: 0; y: 82; radiusX: 26; radiusY: 26 }
                PathCubic { x: 26; y: 0; control1X: 0; control1Y: 56; control2X: 18; control2Y: 30 }
            }
            SequentialAnimation on scale {
                running: lantern.running
                loops: Animation.Infinite
                NumberAnimation { to: 1.08; duration: 180; easing.type: Easing.InOutQuad }
                NumberAnimation { to: 0.94; duration: 260; easing.type: Easing.InOutQuad }
                NumberAnimation { to: 1.03; duration: 140; easing.type: Easing.InOutQuad }
                NumberAnimation { to: 0.97; duration: 320; easing.type: Easing.InOutQuad }
            }
        }
    }
}
