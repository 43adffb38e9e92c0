// Characters as buttons pressed once a pick; it answers by itself at the last pick.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

CharacterMultiSelectDialog {
    id: dialog
    anchors.fill: parent

    DialogFrame {
        title: dialog.title
        hue: Theme.fate
        contentWidth: 1400
        DialogText { text: dialog.body; visible: dialog.body !== "" }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 36
            Repeater {
                // By count, so that a choice updates the tiles in place: a new list of the same
                // length would build them anew, each at the row's start until the next layout pass,
                // where a tap meant for another tile lands on it.
                model: dialog.characters.length
                CharacterTile {
                    required property int index
                    readonly property var modelData: dialog.characters[index] || ({})
                    portrait: modelData.portrait
                    name: modelData.name
                    count: modelData.count
                    onClicked: dialog.OnCharacterButton(index)
                }
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: dialog.ui("Dialogs-Picks-Left").replace("{0}", dialog.picksLeft)
            color: Theme.muted
            font.family: Theme.controlFamily
            font.pixelSize: Theme.bodySize
        }
    }
}
