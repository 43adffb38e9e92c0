// The panel every play-screen dialog sits on: centred on the stage, a raised edge in the dialog's
// hue, an optional portrait beside its title. Content goes below the title; `footer` holds the
// buttons, right-aligned.
import QtQuick
import QtQuick.Layouts
import Zelk.Widgets

Rectangle {
    id: frame

    property string title
    property string portrait
    property color hue: Theme.line
    property real contentWidth: 1100
    default property alias content: body.data
    property alias footer: footerRow.data
    // An optional control at the top right (a close cross).
    property alias corner: cornerSlot.data

    // Set by a frame too tall to pass under the options button (top right, 96 high): it keeps
    // clear of the button's column instead, on both sides so that it stays centred.
    property bool clearOptionsButton: false

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - (clearOptionsButton ? 2 * 168 : 96) : contentWidth + 112,
                    contentWidth + 112)
    height: Math.min(parent ? parent.height - 64 : implicitHeight, column.implicitHeight + 96)
    implicitHeight: column.implicitHeight + 96
    radius: Theme.radius + 6
    color: Theme.panel
    border.color: Qt.lighter(frame.hue, 1.25)
    border.width: 3

    // Swallows taps on the panel itself so they do not reach the cover.
    MouseArea { anchors.fill: parent }

    Rectangle { // the lit upper edge
        x: frame.radius; y: 3
        width: frame.width - 2 * frame.radius; height: 2
        color: Qt.rgba(1, 1, 1, 0.10)
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 48
        spacing: Theme.spacing

        RowLayout {
            spacing: Theme.spacing
            Layout.fillWidth: true
            visible: frame.title !== "" || frame.portrait !== ""
            PortraitBadge {
                source: frame.portrait
                visible: frame.portrait !== ""
                hue: frame.hue
                Layout.preferredWidth: 120
                Layout.preferredHeight: 120
            }
            Text {
                Layout.fillWidth: true
                Layout.fillHeight: true
                verticalAlignment: Text.AlignVCenter
                text: frame.title
                textFormat: Text.RichText
                wrapMode: Text.WordWrap
                color: Theme.text
                font.family: Theme.titleFamily
                font.pixelSize: Theme.headingSize + 4
                font.weight: Font.DemiBold
            }
            Item { id: cornerSlot; Layout.preferredWidth: childrenRect.width; Layout.preferredHeight: childrenRect.height }
        }

        Rectangle { // a rule under the title
            Layout.fillWidth: true
            Layout.preferredHeight: 2
            color: Theme.line
            visible: frame.title !== ""
        }

        ColumnLayout {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.spacing
        }

        RowLayout {
            id: footerRow
            Layout.alignment: Qt.AlignRight
            spacing: Theme.spacing
        }
    }
}
