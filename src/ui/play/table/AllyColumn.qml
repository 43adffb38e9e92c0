// The ally bar: the buttons of the other characters down the table's left side. Four single
// buttons serve games of one, three, four and five players; the two double buttons serve
// two-player games. The table shows the ones it assigns.
import QtQuick
import Zelk.Widgets
import Zelk.Play

AllyBar {
    id: bar
    property real buttonSize: 124
    width: column.width
    height: column.height

    Column {
        id: column
        spacing: 14
        Repeater {
            model: 4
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
