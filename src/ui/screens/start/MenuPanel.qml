// A modal panel over a screen: a dim cover that takes every touch, wheel and click, and a framed
// panel that pops in over 0.2 s. Its content stacks under the title. A panel that `grows` (the
// lobbies' dialogs) keeps its frame opaque: the cover fades in while the frame grows from nothing,
// and the reverse when it hides.
import QtQuick
import Zelk.Widgets

Item {
    id: panel

    property bool shown: false
    property string title: ""
    property real panelWidth: 1100
    property color edge: Theme.fate
    property bool grows: false
    default property alias content: column.data

    anchors.fill: parent
    z: 100
    visible: grows ? cover.opacity > 0.001 || frame.scale > 0.001 : opacity > 0.001
    opacity: shown || grows ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

    Rectangle {
        id: cover
        anchors.fill: parent
        color: Theme.groundDeep
        opacity: !panel.grows ? 0.88 : panel.shown ? 0.87843 : 0
        Behavior on opacity { enabled: panel.grows; NumberAnimation { duration: 200 } }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: (wheel) => { wheel.accepted = true }
    }

    Rectangle {
        id: frame
        anchors.centerIn: parent
        width: Math.min(panel.panelWidth, panel.width - 80)
        height: Math.min(column.implicitHeight + 112, panel.height - 60)
        radius: Theme.radius * 2
        color: Theme.panel
        border.color: panel.edge
        border.width: 3
        scale: panel.shown ? 1 : panel.grows ? 0 : 0.7
        Behavior on scale {
            NumberAnimation { duration: 200; easing.type: panel.grows ? Easing.OutQuad : Easing.OutBack }
        }

        // The lit upper edge, as on the buttons.
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 3 }
            height: 120
            radius: parent.radius
            opacity: 0.08
            gradient: Gradient {
                GradientStop { position: 0; color: "white" }
                GradientStop { position: 1; color: "transparent" }
            }
        }

        Column {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 56 }
            spacing: 32

            Text {
                width: parent.width
                visible: panel.title !== ""
                text: panel.title
                color: Theme.fate
                font.family: Theme.titleFamily
                font.pixelSize: 60
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }
    }
}
