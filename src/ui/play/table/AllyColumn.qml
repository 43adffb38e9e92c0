// The ally bar: the buttons of the other characters down the table's left side. Five single
// buttons serve games of one, three, four and five players (a spectator of a five-player game sees
// all five seats here, a player the four others); the two double buttons serve two-player games.
// The table shows the ones it assigns; five shown are drawn smaller, so the column keeps its height.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Play

AllyBar {
    id: bar
    // The height the column may fill: with more allies than fit at full size the buttons shrink.
    property real availableHeight: 100000
    // A button's name under its disc and the gap to the next: what a button takes besides its disc,
    // one line more for each ally whose long name wraps (the bar counts both).
    readonly property real buttonExtra: 68 + wrappedNames * 34 / Math.max(1, shown)
    // Five buttons (a spectator's of a five-player game) are drawn smaller and closer, in no more
    // height than four.
    property real buttonSize: Math.max(64, Math.min(shown > 4 ? 92 : 124,
                                                    availableHeight / Math.max(1, shown) - buttonExtra))
    width: column.width
    height: column.height

    Column {
        id: column
        spacing: bar.shown > 4 ? 6 : 14
        Repeater {
            id: singles
            model: 5
            onItemAdded: bar.OnButtonAdded()
            HeroPortraitButton {
                id: entry
                required property int index
                size: bar.buttonSize
                visible: characterId >= 0
                TutorialElement { registryKey: "Ally" + (entry.index + 1) }
            }
        }
        Repeater {
            id: doubles
            objectName: "doubleAllies"
            model: 2
            onItemAdded: bar.OnButtonAdded()
            DoubleHeroPortraitButton {
                size: bar.buttonSize * 0.8
                visible: characterId >= 0
            }
        }
    }
}
