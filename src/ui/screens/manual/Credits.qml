// The credits: one section at a time on a lit page, paged with previous and next; the page shrinks
// away and the next grows in. Back (or the back key) returns to the start menu.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens

Item {
    id: screen

    CreditsScreen { id: manager }

    ScreenBackdrop {}

    Text {
        id: heading
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 40 }
        text: MenuText.textByKey("Menu-Credits")
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: Theme.headingSize + 12
    }

    Item {
        id: page
        anchors {
            left: parent.left; right: parent.right; leftMargin: 160; rightMargin: 160
            top: heading.bottom; topMargin: 30; bottom: buttons.top; bottomMargin: 30
        }
        Repeater {
            model: manager.count
            Rectangle {
                id: entry
                required property int index
                objectName: "creditsSection" + index
                anchors.fill: parent
                readonly property real size: manager.scales[index] ?? 0
                visible: (manager.actives[index] ?? false) && size > 0.001
                scale: size
                radius: Theme.radius * 2
                color: Qt.rgba(Theme.panel.r, Theme.panel.g, Theme.panel.b, 0.94)
                border.color: Theme.line
                border.width: 3

                Text {
                    id: title
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 48 }
                    text: manager.titles[entry.index]
                    color: Theme.fate
                    font.family: Theme.titleFamily
                    font.pixelSize: Theme.headingSize
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                Flickable {
                    anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom; margins: 48; topMargin: 28 }
                    contentHeight: body.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    LinkText { id: link; source: manager.bodies[entry.index]; origin: LinkText.Ours }
                    Text {
                        id: body
                        width: parent.width
                        text: link.richText
                        textFormat: Text.RichText
                        wrapMode: Text.WordWrap
                        color: Theme.text
                        font.family: Theme.controlFamily
                        font.pixelSize: Theme.bodySize
                        horizontalAlignment: Text.AlignHCenter
                        lineHeight: 1.15
                        onLinkActivated: (url) => manager.OnClickLink(url)
                        onLinkHovered: (url) => link.hoveredLink = url
                        HoverHandler { cursorShape: body.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
                    }
                }
            }
        }
    }

    Item {
        id: buttons
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 40 }
        height: Theme.buttonHeight
        ActionButton {
            objectName: "creditsBack"
            clickSound: AppSounds.Back
            anchors.left: parent.left
            width: 300
            text: MenuText.textByKey("Button-Back")
            onClicked: manager.BackButton()
        }
        Row {
            anchors.right: parent.right
            spacing: 24
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: (manager.currentSection + 1) + " / " + manager.count
                color: Theme.muted
                font.family: Theme.controlFamily
                font.pixelSize: Theme.bodySize
            }
            ActionButton {
                objectName: "creditsPrev"
                width: 300
                enabled: manager.prevUsable
                text: MenuText.textByKey("Credits-Button-Previous")
                onClicked: manager.OnPreviousSection()
            }
            ActionButton {
                objectName: "creditsNext"
                width: 300
                primary: true
                enabled: manager.nextUsable
                text: MenuText.textByKey("Credits-Button-Next")
                onClicked: manager.OnNextSection()
            }
        }
    }
}
