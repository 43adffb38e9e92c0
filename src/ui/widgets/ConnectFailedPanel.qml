// The dialog shown when a connection fails: a localized title and a message that is a string key or
// the network's own words, shown as plain text.
import QtQuick
import Zelk.Widgets

Rectangle {
    id: view
    property alias model: dialog
    property alias titleKey: titleText.key
    signal closed()
    implicitWidth: 900
    implicitHeight: column.implicitHeight + 2 * Theme.spacing * 2
    radius: Theme.radius
    color: Theme.panel
    border.color: Theme.foe
    border.width: 2
    ConnectFailedDialog { id: dialog; title: titleText; content: contentText; textField: message }
    Column {
        id: column
        anchors { fill: parent; margins: Theme.spacing * 2 }
        spacing: Theme.spacing
        Text {
            id: heading
            width: parent.width
            font.family: Theme.titleFamily
            font.pixelSize: Theme.headingSize
            color: Theme.text
            LocalizedText { id: titleText; target: heading }
        }
        Text {
            id: message
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.titleFamily
            font.pixelSize: Theme.readSize
            color: Theme.muted
            LocalizedText { id: contentText; target: message }
        }
        ActionButton {
            id: close
            anchors.right: parent.right
            primary: true
            onClicked: view.closed()
            LocalizedText { target: close; key: "Dialog-Done" }
        }
    }
}
