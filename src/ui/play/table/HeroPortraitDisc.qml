// The round portrait with its ring: line-coloured at rest, a turning gold ring on a turn.
import QtQuick
import QtQuick.Shapes
import Zelk.Widgets

Item {
    id: disc
    property string portrait
    property bool active: false
    property real spinnerRotation: 0

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "#1b2a44"
        border.color: disc.active ? Theme.fate : Theme.line
        border.width: disc.active ? 7 : 4
    }
    Image {
        anchors.fill: parent
        anchors.margins: 8
        source: disc.portrait
        fillMode: Image.PreserveAspectCrop
        smooth: true
        asynchronous: false
        visible: disc.portrait !== ""
    }
    // A ring of light that turns while it is this character's turn.
    Shape {
        anchors.fill: parent
        anchors.margins: -7
        visible: disc.active
        rotation: disc.spinnerRotation
        ShapePath {
            strokeColor: Qt.rgba(0.94, 0.75, 0.38, 0.95)
            strokeWidth: 5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: (disc.width + 14) / 2
                centerY: (disc.height + 14) / 2
                radiusX: (disc.width + 8) / 2
                radiusY: (disc.height + 8) / 2
                startAngle: 0
                sweepAngle: 110
            }
        }
        ShapePath {
            strokeColor: Qt.rgba(0.94, 0.75, 0.38, 0.6)
            strokeWidth: 5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: (disc.width + 14) / 2
                centerY: (disc.height + 14) / 2
                radiusX: (disc.width + 8) / 2
                radiusY: (disc.height + 8) / 2
                startAngle: 180
                sweepAngle: 110
            }
        }
    }
}
