// The turn cover of local games: it stays until the next player touches the screen.
import QtQuick
import Zelk.Play

TurnCover {
    id: cover
    anchors.fill: parent
    z: 100
    TurnCoverFace {
        anchors.fill: parent
        portrait: cover.portrait
        name: cover.label
        hint: PartStrings.ui("Table-Turn-Cover-Hint")
    }
}
