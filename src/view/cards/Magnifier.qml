import QtQuick

// The clue sign: a lens and its handle, drawn, since no card font has a clear magnifier.
Item {
    id: glass
    property color color: "white"
    property real size: 24
    width: size; height: size
    Rectangle {
        x: glass.size * 0.04; y: glass.size * 0.04
        width: glass.size * 0.64; height: width
        radius: width / 2
        color: "transparent"
        border.color: glass.color
        border.width: Math.max(2, glass.size * 0.13)
    }
    Rectangle {
        x: glass.size * 0.56; y: glass.size * 0.66
        width: glass.size * 0.42; height: Math.max(3, glass.size * 0.16)
        radius: height / 2
        rotation: 45
        transformOrigin: Item.Left
        color: glass.color
    }
}
