// An on/off switch whose handle slides in 0.1 s; the words "on" and "off" are not needed because
// the handle's side and the fill say it twice. The rules are `SlideToggle`'s.
import QtQuick
import Zelk.App
import Zelk.Widgets

Item {
    id: view
    property alias model: toggle
    property real transitionTime: 0.1
    implicitWidth: 150
    implicitHeight: Theme.buttonHeight
    SlideToggle { id: toggle }
    property real position: toggle.position
    Behavior on position { NumberAnimation { duration: view.transitionTime * 1000; easing.type: Easing.InOutQuad } }

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 56
        radius: height / 2
        color: Theme.panel
        border.color: Theme.line
        border.width: 2
        Rectangle { // the fill
            height: parent.height
            width: parent.height + (parent.width - parent.height) * view.position
            radius: height / 2
            color: Qt.rgba(Theme.fate.r, Theme.fate.g, Theme.fate.b, 0.85)
            opacity: view.position
        }
        Rectangle { // the handle
            width: 48; height: 48
            radius: 24
            y: 4
            x: 4 + (track.width - 56) * view.position
            color: Theme.text
            opacity: toggle.interactable ? 1 : 0.5
        }
    }
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: { AppSounds.PlayUi(AppSounds.Click); toggle.Toggle() }
        onEntered: AppSounds.PlayUi(AppSounds.Hover)
    }
    Keys.onSpacePressed: { AppSounds.PlayUi(AppSounds.Click); toggle.Toggle() }
}
