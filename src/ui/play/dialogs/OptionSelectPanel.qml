// A list of options, one button each, in a character's voice.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets
import Zelk.Play

OptionSelectDialog {
    id: dialog
    anchors.fill: parent

    DialogFrame {
        title: dialog.title
        portrait: dialog.portrait
        hue: Theme.talent
        contentWidth: 1100
        DialogText { text: dialog.body; visible: dialog.body !== "" }
        GridLayout {
            Layout.fillWidth: true
            columns: dialog.options.length > 3 ? 2 : 1
            columnSpacing: Theme.spacing
            rowSpacing: 16
            Repeater {
                model: dialog.options
                ActionButton {
                    required property int index
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    hue: Theme.talent
                    onClicked: dialog.OnOptionButton(index)
                }
            }
        }
    }
}
