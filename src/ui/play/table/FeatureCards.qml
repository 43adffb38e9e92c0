// The local character's talent and stunt cards beside the hand, with the swap button of
// two-player games.
import QtQuick
import Zelk.Widgets
import Zelk.Play

TableFeatureCardsDisplay {
    id: display
    property bool canSwap: false
    width: 380
    height: 228

    ActionButton {
        visible: display.canSwap
        anchors.bottom: parent.top
        anchors.bottomMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        height: 96
        text: "\u21c4"
        onClicked: display.OnSwapCharacter()
    }
}
