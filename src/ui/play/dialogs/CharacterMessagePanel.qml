// A message in a character's voice: portrait, name, the lines of the message and a close button.
import QtQuick
import Zelk.Widgets
import Zelk.Play

CharacterMessageDialog {
    id: dialog
    anchors.fill: parent

    DialogFrame {
        title: dialog.title
        portrait: dialog.portrait
        hue: Theme.talent
        contentWidth: 1040
        Repeater {
            model: dialog.lines
            DialogText { required property string modelData; text: modelData }
        }
        footer: [
            ActionButton {
                visible: dialog.showClose
                text: dialog.ui("Dialog-Close")
                primary: true
                onClicked: dialog.OnClose()
            }
        ]
    }
}
