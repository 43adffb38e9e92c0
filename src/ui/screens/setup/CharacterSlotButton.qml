// One character slot of a seat, pressable: the seat's number, the character's portrait and name
// (the Random face for an empty slot) and the titles of the variant sets chosen for it.
import QtQuick
import QtQuick.Templates as T
import Zelk.Widgets

T.AbstractButton {
    id: control

    property int playerIndex: 0
    property int slotIndex: 0
    property int characterId: -1
    property string characterName: ""
    property url portrait
    property string variantLine
    property string playerLabel: ""
    property bool interactive: true
    signal selected(int playerIndex, int slotIndex)

    implicitWidth: 560
    implicitHeight: 150
    focusPolicy: Qt.StrongFocus
    onClicked: if (control.interactive) control.selected(control.playerIndex, control.slotIndex)
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    scale: down ? 0.98 : 1
    Behavior on scale { NumberAnimation { duration: 90 } }

    background: Rectangle {
        radius: Theme.radius
        color: control.down ? Qt.darker(Theme.panel, 1.2) : control.hovered ? Qt.lighter(Theme.panel, 1.2) : Theme.panel
        border.width: control.visualFocus ? 4 : 2
        border.color: control.visualFocus ? Theme.fate : Qt.lighter(Theme.line, control.hovered ? 1.5 : 1.2)
    }
    Item {
        anchors.fill: parent
        Portrait {
            id: face
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: control.height - 28
            height: width
            source: control.portrait
            name: control.characterName
            random: control.characterId < 0
        }
        Column {
            anchors { left: face.right; leftMargin: 20; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 4
            Text {
                width: parent.width
                visible: control.playerLabel !== ""
                text: control.playerLabel
                color: Theme.fate
                font.family: Theme.controlFamily
                font.pixelSize: Theme.readSize
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            TextMetrics {
                id: leastName
                font.family: Theme.titleFamily
                font.pixelSize: Theme.readSize
                font.weight: Font.DemiBold
                text: control.characterName
            }
            Text {
                // The name shrinks to fit the slot; one too long even at the least readable size
                // takes two lines of that size.
                readonly property bool twoLines: leastName.advanceWidth > width
                width: parent.width
                text: control.characterName
                color: Theme.text
                font.family: Theme.titleFamily
                font.pixelSize: twoLines ? Theme.readSize : Theme.controlSize
                font.weight: Font.DemiBold
                fontSizeMode: twoLines ? Text.FixedSize : Text.HorizontalFit
                minimumPixelSize: Theme.readSize
                wrapMode: twoLines ? Text.WordWrap : Text.NoWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                visible: control.variantLine.length > 0
                text: control.variantLine
                color: Theme.muted
                font.family: Theme.controlFamily
                font.pixelSize: Theme.readSize
                elide: Text.ElideRight
            }
        }
    }
}
