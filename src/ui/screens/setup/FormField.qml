// One field of a form (the lobbies, the account sign-in, the bug report): its caption above a
// framed line of text. What the player types is plain text; `digitsOnly` keeps a port field to
// digits, `secret` hides a password. `value` is what the form holds: the field shows it when the
// form changes it, but not while the form is taking in the field's own edit, since a form may keep a
// trimmed copy and writing that back would eat a space as it is typed.
import QtQuick
import Zelk.Widgets

Column {
    id: field

    property alias text: input.text
    property string value: ""
    property string label: ""
    property bool secret: false
    property bool digitsOnly: false
    property bool editable: true
    property int maximumLength: 64
    property alias input: input
    signal edited(string text)

    property bool _echoing: false
    onValueChanged: if (!_echoing) input.text = value
    Component.onCompleted: input.text = value

    spacing: 8
    width: 600

    SectionLabel { text: field.label }
    Rectangle {
        width: field.width
        height: Theme.buttonHeight
        radius: Theme.radius
        color: field.editable ? Theme.groundHigh : Qt.darker(Theme.panel, 1.15)
        border.width: input.activeFocus ? 4 : 2
        border.color: input.activeFocus ? Theme.fate : Theme.line
        TextInput {
            id: input
            anchors { fill: parent; leftMargin: 24; rightMargin: 24 }
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            readOnly: !field.editable
            enabled: field.editable
            maximumLength: field.maximumLength
            echoMode: field.secret ? TextInput.Password : TextInput.Normal
            inputMethodHints: field.digitsOnly ? Qt.ImhDigitsOnly : Qt.ImhNoPredictiveText
            validator: field.digitsOnly ? digits : null
            color: field.editable ? Theme.text : Theme.muted
            selectionColor: Theme.fate
            selectedTextColor: Theme.groundDeep
            font.family: Theme.controlFamily
            font.pixelSize: Theme.controlSize
            onTextEdited: {
                field._echoing = true
                field.edited(text)
                field._echoing = false
            }
        }
        RegularExpressionValidator { id: digits; regularExpression: /[0-9]{0,5}/ }
        MouseArea {
            anchors.fill: parent
            enabled: field.editable
            cursorShape: Qt.IBeamCursor
            onPressed: (mouse) => { input.forceActiveFocus(); mouse.accepted = false }
        }
    }
}
