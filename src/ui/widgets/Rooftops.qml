// A row of town roofs against the sky, gables, chimneys and a steeple, with a few lit windows.
// The outline repeats every 960 units; `seed` shifts it so that two rows do not match.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Zelk.Widgets

Item {
    id: roofs

    property color tone: "#121726"
    property color lit: Theme.fate
    property real windowLight: 0.7
    property int seed: 0
    property bool running: true

    // One span of roofline, as x, height-from-bottom pairs over 960 units.
    readonly property var span: [
        0, 150, 40, 150, 40, 210, 70, 250, 100, 210, 100, 170, 150, 170, 150, 230, 162, 230, 162, 260,
        176, 260, 176, 230, 200, 230, 250, 290, 300, 230, 300, 160, 350, 160, 350, 200, 420, 200, 420, 150,
        470, 150, 470, 240, 520, 300, 540, 300, 540, 340, 552, 440, 564, 340, 564, 300, 590, 300, 590, 190,
        640, 190, 640, 250, 690, 250, 690, 175, 740, 175, 740, 230, 752, 230, 752, 262, 766, 262, 766, 230,
        800, 230, 850, 280, 900, 230, 900, 160, 960, 160
    ]
    readonly property int spans: Math.ceil(width / 960) + 1

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "transparent"
            fillColor: roofs.tone
            PathPolyline {
                path: {
                    const points = [Qt.point(0, roofs.height)]
                    const shift = (roofs.seed * 317) % 960
                    for (let s = 0; s < roofs.spans; ++s)
                        for (let i = 0; i < roofs.span.length; i += 2)
                            points.push(Qt.point(s * 960 + roofs.span[i] - shift, roofs.height - roofs.span[i + 1]))
                    points.push(Qt.point(roofs.spans * 960 - shift, roofs.height))
                    return points
                }
            }
        }
    }

    // Lit windows: small warm squares, a few of them flickering now and then.
    Repeater {
        model: Math.round(roofs.width / 120)
        Rectangle {
            id: pane
            required property int index
            readonly property real r: Math.abs(Math.sin((index + 3) * 78.233 + roofs.seed * 3.1))
            x: index * 120 + 30 + 50 * r
            y: roofs.height - 70 - 60 * Math.abs(Math.cos(index * 1.7 + roofs.seed))
            width: 12
            height: 16
            radius: 2
            color: roofs.lit
            opacity: r > 0.35 ? roofs.windowLight * (0.5 + 0.5 * r) : 0

            SequentialAnimation on opacity {
                running: roofs.running && pane.index % 5 === 2
                loops: Animation.Infinite
                PauseAnimation { duration: 2500 + 900 * pane.index % 4000 }
                NumberAnimation { to: 0.15; duration: 600 }
                NumberAnimation { to: roofs.windowLight; duration: 900 }
            }
        }
    }
}
