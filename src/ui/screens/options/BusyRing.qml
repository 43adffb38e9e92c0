// A turning ring: the options' sign of work under way (signing in, sending a report).
import QtQuick
import Zelk.Widgets

Rectangle {
    id: ring
    property bool running: visible
    width: 72; height: 72; radius: 36
    color: "transparent"
    border.color: Theme.fate
    border.width: 6
    Rectangle { width: 18; height: 18; radius: 9; color: Theme.groundHigh; x: 27; y: -6 }
    RotationAnimation on rotation {
        running: ring.running
        from: 0; to: 360; duration: 1200; loops: Animation.Infinite
    }
}
