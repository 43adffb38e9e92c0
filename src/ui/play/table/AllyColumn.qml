// The ally bar: the buttons of the other characters down the table's left side. Five single
// buttons serve games of one, three, four and five players (a spectator of a five-player game sees
// all five seats here, a player the four others); the two double buttons serve two-player games.
// The table shows the ones it assigns; five shown are drawn smaller, so the column keeps its height.
import QtQuick
import Zelk.Widgets
import Zelk.Play

AllyBar {
    id: bar
    property real buttonSize: shownSingles > 4 ? 92 : 124
    property int shownSingles: {
        let shown = 0
        for (let i = 0; i < singles.count; ++i) {
            const button = singles.itemAt(i)
            if (button && button.visible)
                ++shown
        }
        return shown
    }
    width: column.width
    height: column.height

    Column {
        id: column
        spacing: bar.shownSingles > 4 ? 6 : 14
        Repeater {
            id: singles
            model: 5
            HeroPortraitButton {
                required property int index
                size: bar.buttonSize
                visible: characterId >= 0
                TutorialElement { registryKey: "Ally" + (index + 1) }
            }
        }
        Repeater {
            model: 2
            DoubleHeroPortraitButton {
                size: bar.buttonSize * 0.8
                visible: characterId >= 0
            }
        }
    }
}
