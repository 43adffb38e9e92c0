// The local hand: the row of action cards under the board. Cards beyond what fits overlap.
import QtQuick
import Zelk.Play

HandView {
    id: hand
    width: 1200
    height: 290
    cardWidth: 214
    cardHeight: 269
    cardSpacing: 26
}
