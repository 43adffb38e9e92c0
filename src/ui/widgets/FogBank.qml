// A bank of low fog: soft pale clouds drifting slowly sideways, wrapping round the width.
import QtQuick
import QtQuick.Shapes
import Zelk.Widgets

Item {
    id: bank

    property bool running: true
    property color tint: Theme.muted
    property real density: 0.10
    property int seconds: 90
    property int seed: 1

    clip: true

    Row {
        id: drift
        height: bank.height

        NumberAnimation on x {
            running: bank.running
            loops: Animation.Infinite
            from: 0
            to: -bank.width
            duration: bank.seconds * 1000
        }

        // Two copies side by side, so the drift wraps without a seam.
        Repeater {
            model: 2
            Item {
                width: bank.width
                height: bank.height
                Repeater {
                    model: 7
                    Shape {
                        // A circle squashed into an oval, so that its soft edge fades all round.
                        readonly property real r: 0.5 + 0.5 * Math.abs(Math.sin((index + 1) * 12.9898 * bank.seed))
                        readonly property real ovalHeight: bank.height * (0.55 + 0.4 * r)
                        width: bank.width * (0.22 + 0.12 * r)
                        height: width
                        x: bank.width * index / 7 - width * 0.2
                        y: (bank.height - ovalHeight) * (0.3 + 0.5 * Math.abs(Math.cos(index * 7.31 * bank.seed)))
                        transform: Scale { yScale: ovalHeight / width }
                        ShapePath {
                            strokeColor: "transparent"
                            fillGradient: RadialGradient {
                                centerX: width / 2; centerY: width / 2; focalX: width / 2; focalY: width / 2
                                centerRadius: width / 2
                                GradientStop { position: 0; color: Qt.rgba(bank.tint.r, bank.tint.g, bank.tint.b, bank.density) }
                                GradientStop { position: 0.6; color: Qt.rgba(bank.tint.r, bank.tint.g, bank.tint.b, bank.density * 0.45) }
                                GradientStop { position: 1; color: "transparent" }
                            }
                            PathAngleArc {
                                centerX: width / 2; centerY: width / 2
                                radiusX: width / 2; radiusY: width / 2
                                startAngle: 0; sweepAngle: 360
                            }
                        }
                    }
                }
            }
        }
    }
}
