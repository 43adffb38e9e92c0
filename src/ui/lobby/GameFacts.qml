// The game as the host set it up, read-only: its book as a card back, the difficulty and the
// table talk.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Screens

Column {
    id: facts

    property var manager

    spacing: 22
    BookTile {
        width: 260; height: 372
        art: facts.manager.bookArt
        title: facts.manager.bookTitle
    }
    Repeater {
        model: [
            [MenuText.textByKey("Hotseat-Difficulty"), facts.manager.difficultyText],
            [MenuText.textByKey("Hotseat-Table-Talk"), facts.manager.tableTalkText]
        ]
        Column {
            id: fact
            required property var modelData
            spacing: 4
            SectionLabel { text: fact.modelData[0] }
            Text {
                text: fact.modelData[1]
                color: Theme.text
                font.family: Theme.titleFamily
                font.pixelSize: Theme.bodySize + 4
                font.weight: Font.DemiBold
            }
        }
    }
}
