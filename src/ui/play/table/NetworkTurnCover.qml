// The turn cover of network games: it also goes by itself after a short hold.
import QtQuick
import Zelk.Play

NetworkTurnChangeCover {
    id: cover
    anchors.fill: parent
    z: 100
    TurnCoverFace {
        anchors.fill: parent
        portrait: cover.portrait
        name: cover.label
        hint: PartStrings.ui("Table-Turn-Cover-Network")
    }
}
