// The card browser: the deck lists on the left (characters and books, each folding open and shut),
// the deck's stack in the middle with its counter, the discard area on the right and the four
// navigation buttons beneath. Forward and back repeat while held.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Cards
import Zelk.Widgets
import Zelk.Screens

Item {
    id: screen

    CardBrowserScreen {
        id: manager
        cardStack: stack
        discard: discardArea
    }

    ScreenBackdrop {}

    // Cards in the air fly over everything on the screen.
    FlyingCardSpace {
        anchors.fill: parent
        z: 10
        flyingCardLayer: flying
        Item { id: flying; anchors.fill: parent }
    }

    Text {
        id: heading
        anchors { left: parent.left; leftMargin: 60; top: parent.top; topMargin: 30 }
        text: MenuText.textByKey("Browser-Title")
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: Theme.headingSize + 8
    }
    ActionButton {
        objectName: "browserBack"
        clickSound: AppSounds.Back
        anchors { right: parent.right; rightMargin: 60; top: parent.top; topMargin: 24 }
        width: 280
        text: MenuText.textByKey("Button-Back")
        onClicked: manager.BackButton()
    }

    // ---- the deck lists ----
    Flickable {
        id: lists
        anchors { left: parent.left; leftMargin: 60; top: heading.bottom; topMargin: 30; bottom: parent.bottom; bottomMargin: 40 }
        width: 520
        contentHeight: listColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: listColumn
            width: lists.width
            spacing: 10
            Repeater {
                model: [
                    { key: "Browser-Characters", decks: manager.characterDecks, name: "Characters" },
                    { key: "Browser-Books", decks: manager.bookDecks, name: "Books" }
                ]
                Column {
                    required property int index
                    required property var modelData
                    id: group
                    width: listColumn.width
                    spacing: 8
                    property bool open: index === 0
                    property real cellHeight: open ? Theme.buttonHeight : 0
                    Behavior on cellHeight { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
                    ActionButton {
                        objectName: "browserList" + group.modelData.name
                        width: group.width
                        text: MenuText.textByKey(group.modelData.key) + (group.open ? "  \u25B4" : "  \u25BE")
                        onClicked: group.open = !group.open
                    }
                    Repeater {
                        model: group.modelData.decks
                        ActionButton {
                            required property var modelData
                            objectName: "browserDeck" + modelData.type + "_" + modelData.index
                            width: group.width
                            height: group.cellHeight
                            visible: height > 1
                            clip: true
                            leftPadding: 20
                            rightPadding: 20
                            text: modelData.name
                            primary: manager.deckType === modelData.type && manager.deckIndex === modelData.index
                            onClicked: manager.OnButtonSelected(modelData.type, modelData.index)
                        }
                    }
                }
            }
        }
    }

    // ---- the stack and the discard ----
    Item {
        id: table
        anchors { left: lists.right; leftMargin: 40; right: parent.right; rightMargin: 60; top: heading.bottom; topMargin: 30; bottom: nav.top; bottomMargin: 30 }
        readonly property real cardHeight: Math.min(height - 70, (width - 80) / 2 * 1.4)
        CardStackView {
            id: stack
            objectName: "browserStack"
            width: table.cardHeight / 1.4
            height: table.cardHeight
            x: table.width / 4 - width / 2
            y: 0
            // Dragging the top card off: a click stays the card's, a drag takes the pointer from it.
            DragHandler {
                target: null
                onActiveChanged: active ? manager.OnSlideStart(centroid.scenePosition) : manager.OnSlideEnd()
                onCentroidChanged: if (active) manager.OnSlideMove(centroid.scenePosition)
            }
        }
        Item {
            id: discardArea
            objectName: "browserDiscard"
            width: stack.width
            height: stack.height
            x: table.width * 3 / 4 - width / 2
            y: 0
            Rectangle {
                anchors.fill: parent
                radius: Theme.radius * 2
                color: "transparent"
                border.color: Theme.line
                border.width: 3
                opacity: 0.6
            }
            // Until the first card is put aside the frame says what it is for.
            Text {
                objectName: "browserDiscardHint"
                visible: manager.cardCount > 0 && manager.currentCard <= 1
                anchors { fill: parent; margins: 30 }
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                text: MenuText.textByKey("Browser-Discard-Empty")
                color: Theme.muted
                font.family: Theme.controlFamily
                font.pixelSize: Theme.bodySize
            }
        }
        Text {
            objectName: "browserCounter"
            anchors { horizontalCenter: stack.horizontalCenter; top: stack.bottom; topMargin: 16 }
            text: manager.cardCount > 0 ? manager.currentCard + " / " + manager.cardCount : ""
            color: Theme.text
            font.family: Theme.controlFamily
            font.pixelSize: Theme.bodySize
        }
    }

    Row {
        id: nav
        anchors { horizontalCenter: table.horizontalCenter; bottom: parent.bottom; bottomMargin: 40 }
        spacing: 20
        ActionButton {
            objectName: "browserFirst"
            width: 240
            enabled: manager.startUsable
            text: MenuText.textByKey("Browser-First")
            onClicked: manager.OnRewindToStart()
        }
        ActionButton {
            objectName: "browserPrevious"
            width: 240
            enabled: manager.backUsable
            text: MenuText.textByKey("Browser-Previous")
            onPressed: manager.OnPrevCardDown()
            onReleased: manager.OnPrevCardUp()
            onCanceled: manager.OnPrevCardUp()
        }
        ActionButton {
            objectName: "browserNext"
            width: 240
            primary: true
            enabled: manager.forwardUsable
            text: MenuText.textByKey("Browser-Next")
            onPressed: manager.OnNextCardDown()
            onReleased: manager.OnNextCardUp()
            onCanceled: manager.OnNextCardUp()
        }
        ActionButton {
            objectName: "browserLast"
            width: 240
            enabled: manager.endUsable
            text: MenuText.textByKey("Browser-Last")
            onClicked: manager.OnAdvanceToEnd()
        }
    }
}
