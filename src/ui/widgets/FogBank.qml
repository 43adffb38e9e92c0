// A bank of low fog: soft pale clouds drifting slowly sideways, wrapping round the width.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets

Item {
    id: bank

    property bool running: true
    property color tint: Theme.muted
    property real density: 0.10
    property int seconds: 90
    property int seed: 1

    clip: true

    // How far the drift has gone, 0 to 1 of the width. The fog moves in steps of three units, too
    // soft to see, so that a slow drift redraws a few times a second rather than every frame: in
    // software every move repaints the whole bank and all that lies over it. Each copy of the
    // bank is drawn from a picture of its clouds.
    property real phase

    NumberAnimation on phase {
        running: bank.running
        loops: Animation.Infinite
        from: 0
        to: 1
        duration: bank.seconds * 1000
    }

    Row {
        id: drift
        height: bank.height
        x: -3 * Math.round(bank.width * bank.phase / 3)

        // Two copies side by side, so the drift wraps without a seam.
        Repeater {
            model: 2
            Snapshot {
                width: bank.width
                height: bank.height
                Repeater {
                    model: 7
                    Image {
                        required property int index
                        readonly property real r: 0.5 + 0.5 * Math.abs(Math.sin((index + 1) * 12.9898 * bank.seed))
                        width: bank.width * (0.22 + 0.12 * r)
                        height: bank.height * (0.55 + 0.4 * r)
                        x: bank.width * index / 7 - width * 0.2
                        y: (bank.height - height) * (0.3 + 0.5 * Math.abs(Math.cos(index * 7.31 * bank.seed)))
                        source: "image://glow/" + bank.tint.toString().slice(1) + "/" + Math.round(bank.density * 100)
                        sourceSize { width: 256; height: 256 }
                        smooth: true
                    }
                }
            }
        }
    }
}
