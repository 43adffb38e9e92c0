// The game's button: a panel with a lit edge, at least 96 units high, its label in Inter. A
// primary button (the one action the screen expects) is filled with the fate gold; `hue` tints the
// edge of a button that stands for a kind of play. It clicks when pressed (a back button sets
// `clickSound` to AppSounds.Back) and ticks when the pointer comes onto it.
import QtQuick
import QtQuick.Templates as T
import Zelk.App
import Zelk.Widgets

T.Button {
    id: control

    property bool primary: false
    property color hue: Theme.line
    property int clickSound: AppSounds.Click

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 44
    rightPadding: 44
    topPadding: 18
    bottomPadding: 18
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    // Space presses a focused button already; Enter does too, as players expect.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    onClicked: AppSounds.PlayUi(control.clickSound)
    onHoveredChanged: AppSounds.PlayHover(control.hovered)

    // A pressed button sinks a little.
    scale: down ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 90; easing.type: Easing.OutQuad } }

    font.family: Theme.controlFamily
    font.pixelSize: Theme.controlSize
    font.weight: Font.DemiBold

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.primary ? Theme.groundDeep : (control.enabled ? Theme.text : Theme.muted)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        implicitWidth: 240
        implicitHeight: Theme.buttonHeight
        radius: Theme.radius
        opacity: control.enabled ? 1 : 0.5
        color: {
            const base = control.primary ? Theme.fate : Theme.panel
            if (control.down)
                return Qt.darker(base, 1.25)
            return control.hovered ? Qt.lighter(base, control.primary ? 1.08 : 1.3) : base
        }
        border.width: control.visualFocus ? 4 : 2
        border.color: control.visualFocus ? Theme.fate
                                          : control.primary ? Qt.lighter(Theme.fate, 1.2)
                                                            : Qt.lighter(control.hue, control.hovered ? 1.6 : 1.3)

        // The lit upper edge that makes the panel read as raised.
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: parent.border.width }
            height: parent.height * 0.45
            radius: parent.radius - parent.border.width
            opacity: control.down ? 0 : 0.10
            gradient: Gradient {
                GradientStop { position: 0; color: "white" }
                GradientStop { position: 1; color: "transparent" }
            }
        }

        Behavior on color { ColorAnimation { duration: 120 } }
    }
}
