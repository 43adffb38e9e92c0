// The ground every screen stands on: the deep tone at the edges rising to the high one behind the
// middle of the table.
import QtQuick
import Zelk.Widgets

Rectangle {
    gradient: Gradient {
        GradientStop { position: 0.0; color: Theme.groundHigh }
        GradientStop { position: Theme.groundMiddleAt; color: Theme.groundMiddle }
        GradientStop { position: 1.0; color: Theme.groundDeep }
    }
}
