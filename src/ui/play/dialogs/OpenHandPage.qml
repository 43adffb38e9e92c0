// A character's cards (hand or discards) as a strip that scrolls sideways when it is long, with a
// note when there are none.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

CharacterOpenHand {
    id: page
    property real cardHeight: 380
    property string noCardsText
    cardSlots: strip
    implicitHeight: cardHeight + 24
    Layout.fillWidth: true
    Layout.preferredHeight: implicitHeight

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: Math.max(width, strip.implicitWidth)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        OverlayCardSlots {
            id: strip
            x: Math.max(0, (scroller.width - row.implicitWidth) / 2)
            y: 12
            width: row.implicitWidth
            height: page.cardHeight
            implicitWidth: row.implicitWidth
            slotParent: row
            Row {
                id: row
                spacing: 20
                Repeater {
                    model: 40
                    Item { width: page.cardHeight * 500 / 680; height: page.cardHeight; visible: false }
                }
            }
        }
    }
    Text {
        anchors.centerIn: parent
        visible: page.noCards
        text: page.noCardsText
        textFormat: Text.RichText
        color: Theme.muted
        font.family: Theme.titleFamily
        font.italic: true
        font.pixelSize: Theme.bodySize + 2
    }
}
