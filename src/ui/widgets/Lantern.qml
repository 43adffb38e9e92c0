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
    transformOrigin: Item.Top

    SequentialAnimation on rotation {
        running: lantern.running
        loops: Animation.Infinite
        NumberAnimation { from: -2.2; to: 2.2; duration: 3600; easing.type: Easing.InOutSine }
        NumberAnimation { from: 2.2; to: -2.2; duration: 3600; easing.type: Easing.InOutSine }
    }

    // The light thrown around the lantern.
    Shape {
        x: lantern.width / 2 - 420
        y: 300 - 420
        width: 840
        height: 840
        opacity: 0.55 * lantern.glow
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: 420; centerY: 420; centerRadius: 420; focalX: 420; focalY: 420
                GradientStop { position: 0.0; color: Qt.rgba(Theme.fate.r, Theme.fate.g, Theme.fate.b, 0.55) }
                GradientStop { position: 0.25; color: Qt.rgba(Theme.fate.r, Theme.fate.g, Theme.fate.b, 0.16) }
                GradientStop { position: 1.0; color: "transparent" }
            }
            PathAngleArc { centerX: 420; centerY: 420; radiusX: 420; radiusY: 420; startAngle: 0; sweepAngle: 360 }
        }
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

    // The flame, behind the middle pane.
    Shape {
        id: flame
        x: 120 - 22
        y: 220
        width: 44
        height: 84
        transformOrigin: Item.Bottom
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: 22; centerY: 62; centerRadius: 40; focalX: 22; focalY: 66
                GradientStop { position: 0.0; color: "#fffdf2" }
                GradientStop { position: 0.5; color: "#ffe7a8" }
                GradientStop { position: 1.0; color: Qt.rgba(1, 0.75, 0.35, 0.0) }
            }
            startX: 22; startY: 0
            PathCubic { x: 44; y: 60; control1X: 30; control1Y: 24; control2X: 44; control2Y: 40 }
            PathArc { x: 0; y: 60; radiusX: 22; radiusY: 22 }
            PathCubic { x: 22; y: 0; control1X: 0; control1Y: 40; control2X: 14; control2Y: 24 }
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
