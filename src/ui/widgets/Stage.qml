// The 1920 x 1080 stage, scaled to fit the window and grown in the other direction so that the
// window is filled: at 16:9 it is exactly the stage, on a phone it is wider, on a tablet taller.
import QtQuick
import Zelk.Widgets

Item {
    id: stage

    default property alias content: board.data
    readonly property real unit: Theme.StageUnit(width, height)

    Item {
        id: board
        width: stage.width / stage.unit
        height: stage.height / stage.unit
        scale: stage.unit
        transformOrigin: Item.TopLeft
    }
}
