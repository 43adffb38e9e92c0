// A talent or stunt card turning over, large.
import QtQuick
import Zelk.Play

FlipCardOverlay {
    id: dialog
    anchors.fill: parent
    cardHolder: holder

    Item {
        id: holder
        anchors.centerIn: parent
        width: height * 500 / 680
        height: Math.min(parent.height - 160, 760)
    }
}
