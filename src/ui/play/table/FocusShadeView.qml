// The dimming shade under the focus layer; a click on it picks the selected hand card again.
import QtQuick
import Zelk.Widgets
import Zelk.Play

FocusShade {
    Rectangle {
        anchors.fill: parent
        color: Theme.groundDeep
    }
}
