// The play screen's dialog layer: the dimming cover, the container the dialogs are made in, the
// splash message label and one template per dialog. It fills the stage above the table.
import QtQuick
import Zelk.Widgets
import Zelk.Play

OverlayManager {
    id: manager
    overlayContainer: container
    cover: coverItem
    simpleMessage: messageItem

    textDialogTemplate: Component { TextDialogPanel {} }
    confirmActionTemplate: Component { ConfirmActionPanel {} }
    optionSelectTemplate: Component { OptionSelectPanel {} }
    characterMessageTemplate: Component { CharacterMessagePanel {} }
    characterSelectTemplate: Component { CharacterSelectPanel {} }
    characterMultiSelectTemplate: Component { CharacterMultiSelectPanel {} }
    selectFromDeckTemplate: Component { DeckSelectPanel {} }
    stuntCardSelectTemplate: Component { StuntSelectPanel {} }
    pickTalentTemplate: Component { PickTalentPanel {} }
    passConfirmTemplate: Component { PassConfirmPanel {} }
    modifyRollTemplate: Component { ModifyRollPanel {} }
    singleCardTemplate: Component { SingleCardPanel {} }
    actionToTargetTemplate: Component { ActionToTargetPanel {} }
    actionToRowTemplate: Component { ActionToRowPanel {} }
    drawActionTemplate: Component { DrawActionPanel {} }
    flipCardTemplate: Component { FlipCardPanel {} }
    showCardTemplate: Component { ShowCardPanel {} }
    fireTalentTemplate: Component { FireTalentPanel {} }
    characterDetailTemplate: Component { CharacterDetailPanel {} }
    showdownOverlayTemplate: Component { ShowdownOverlayView {} }
    showdownPollTemplate: Component { ShowdownPollView {} }
    showdownRollTemplate: Component { ShowdownRollView {} }

    // The cover dims the table and keeps taps from reaching it.
    Rectangle {
        id: coverItem
        anchors.fill: parent
        color: Theme.groundDeep
        opacity: 0
        visible: false
        MouseArea { anchors.fill: parent; hoverEnabled: true; onWheel: (wheel) => wheel.accepted = true }
    }

    Item {
        id: container
        anchors.fill: parent
    }

    // The one-line splash message.
    Item {
        id: messageItem
        anchors.centerIn: parent
        width: Math.min(parent.width - 160, messageText.implicitWidth + 128)
        height: messageText.implicitHeight + 72
        opacity: 0
        visible: false
        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            color: Theme.panel
            border.color: Theme.fate
            border.width: 2
        }
        Text {
            id: messageText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, manager.width - 288)
            text: manager.simpleMessageText
            textFormat: Text.RichText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.text
            font.family: Theme.titleFamily
            font.pixelSize: Theme.headingSize
        }
    }
}
