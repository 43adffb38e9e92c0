// The target board as the table shows it: a framed panel behind two rows of six card slots, the
// range of each column under the lower row. The slots themselves are the board's own items.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Play

TargetBoard {
    id: board
    width: 1464
    height: 700
    slotWidth: 214
    slotHeight: 269
    columnSpacing: 26
    topPadding: 22
    spacing: 22
    boardArtLeft: frameGlowLeft
    boardArtRight: frameGlowRight
    // The height of the ground that the board stands on, in the units of the board's parent.
    property real groundHeight: 1080
    // The frame's tint over the ground, and the colour it makes there (the board stands about the
    // middle of the window): the frame and the slots are drawn opaque, in the colours their tints
    // make over it.
    readonly property color frameTint: Qt.rgba(0.133, 0.165, 0.239, 0.55)
    readonly property color frameFace: Theme.Over(frameTint, Theme.groundMiddle)

    Rectangle {
        id: frame
        z: -2
        anchors { left: parent.left; right: parent.right; top: parent.top }
        // In the showdown the rows stand apart, each card with its roll panel (8 under it, 116
        // high) below: the frame reaches past the lower row's panels.
        height: board.inShowdown ? board.topPadding + 2 * board.slotHeight + board.spacing + 8 + 116 + 14
                                 : parent.height
        radius: 22
        // The ground under the frame runs from `groundTop` to `groundBottom` of its height and bends
        // at its middle tone: the frame's gradient is its tint over that stretch of it.
        readonly property real groundTop: board.y / board.groundHeight
        readonly property real groundBottom: (board.y + height * board.scale) / board.groundHeight
        readonly property real bend: Math.max(0, Math.min(1, (Theme.groundMiddleAt - groundTop)
                                                              / (groundBottom - groundTop)))
        readonly property real groundBend: groundTop + bend * (groundBottom - groundTop)
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.Over(board.frameTint, Theme.GroundAt(frame.groundTop)) }
            GradientStop {
                position: frame.bend
                color: Theme.Over(board.frameTint, Theme.GroundAt(frame.groundBend))
            }
            GradientStop { position: 1; color: Theme.Over(board.frameTint, Theme.GroundAt(frame.groundBottom)) }
        }
        border.color: Theme.Over(Qt.rgba(0.278, 0.325, 0.431, 0.9), Theme.groundMiddle)
        border.width: 2
    }
    // Lanterns of light at the frame's ends: the board's decoration, gone in the showdown.
    Rectangle {
        id: frameGlowLeft
        z: -1
        width: 10; radius: 5
        height: parent.height * 0.5
        anchors.verticalCenter: parent.verticalCenter
        x: 10
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: Qt.rgba(0.94, 0.75, 0.38, 0.35) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Rectangle {
        id: frameGlowRight
        z: -1
        width: 10; radius: 5
        height: parent.height * 0.5
        anchors.verticalCenter: parent.verticalCenter
        x: parent.width - 20
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: Qt.rgba(0.94, 0.75, 0.38, 0.35) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    // Empty places stay visible as quiet outlines, as on a real table.
    Repeater {
        model: 12
        Rectangle {
            required property int index
            z: -1
            readonly property var place: index < 6 ? board.upperSlot(index) : board.lowerSlot(index - 6)
            x: place ? place.x : 0
            y: place ? place.y : 0
            width: board.slotWidth
            height: board.slotHeight
            radius: 12
            color: Theme.Over(Qt.rgba(0.043, 0.055, 0.09, 0.35), board.frameFace)
            border.color: Theme.Over(Qt.rgba(0.278, 0.325, 0.431, 0.55), board.frameFace)
            border.width: 2
        }
    }
    Repeater {
        model: 6
        Text {
            required property int index
            readonly property var place: board.lowerSlot(index)
            visible: !board.inShowdown
            x: place ? place.x : 0
            width: board.slotWidth
            y: (place ? place.y + place.height : 0) + 12
            horizontalAlignment: Text.AlignHCenter
            text: PartStrings.format("Table-Range", index + 1)
            font.family: Theme.controlFamily
            font.pixelSize: 26
            font.letterSpacing: 3
            font.weight: Font.Medium
            color: Theme.muted
        }
    }
}
