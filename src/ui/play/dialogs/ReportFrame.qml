// The frame of a card report: title, the cards (action card, an arrow, the targets) and the text,
// with OK unless the report closes by itself.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets

DialogFrame {
    id: frame
    property string message
    property bool showOk: true
    property string okText
    property bool showArrow: true
    property alias cards: cardRow.data
    signal ok()
    hue: Theme.fate
    contentWidth: 1640

    RowLayout {
        id: cardRow
        Layout.alignment: Qt.AlignHCenter
        spacing: 36
    }
    DialogText { text: frame.message; horizontalAlignment: Text.AlignHCenter }
    footer: [
        ActionButton { visible: frame.showOk; text: frame.okText; primary: true; onClicked: frame.ok(); TutorialElement { registryKey: "Ok-Button" } }
    ]
}
