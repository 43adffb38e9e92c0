// The tutorial scene: over the screens, on the stage. The message anchors, the message box with its
// continue button, the highlight frame, the pointer and the pause panel with its problem report
// form. Everything here takes input while the play screen is isolated for the tutorial.
import QtQuick
import Zelk.Widgets
import Zelk.Screens

TutorialManager {
    id: tutorial
    anchors.fill: parent
    // The play screen lets through only what bears this tag.
    property string isolationTag: "Tutorial"

    seed: 459098875
    messageBox: box
    boxHighlight: frame
    messagePositions: [centerAnchor, bottomAnchor, rightAnchor]
    overlayLayer: cover
    monkeyMenu: panel
    pointer: arrow

    // ---- the anchors: where a message may stand, and how large it may grow ----
    Item { id: centerAnchor; width: 1040; height: 560; x: (parent.width - width) / 2; y: 250 }
    // Over the hand, clear of the lower row of targets; three lines and the button fit. It spans the
    // hand only, between the local portrait and the talent and stunt cards that the messages speak
    // of, and the box sits at its foot, as low as it goes over a dialog or a panel.
    Item {
        id: bottomAnchor
        x: 210
        // No wider than the hand of a 1920-wide table: on a wide screen a panel's buttons stay clear.
        width: Math.min(1280, parent.width - x - 430)
        height: 300
        y: parent.height - height - 24
    }
    // Beside a zoomed card, clear of it.
    Item { id: rightAnchor; width: 540; height: 760; x: parent.width - width - 24; y: 150 }

    // ---- the frame around the step's element ----
    BoxHighlight {
        id: frame
        visible: false
        z: 10
        bands: [band0, band1, band2]
        Rectangle { id: band0; x: -width / 2; y: -height / 2; color: "transparent"; radius: 18; border.width: 6; border.color: frame.color; opacity: 0 }
        Rectangle { id: band1; x: -width / 2; y: -height / 2; color: "transparent"; radius: 18; border.width: 6; border.color: frame.color; opacity: 0 }
        Rectangle { id: band2; x: -width / 2; y: -height / 2; color: "transparent"; radius: 18; border.width: 6; border.color: frame.color; opacity: 0 }
        // A steady outline, so the element stays marked between the bands.
        Rectangle {
            x: -width / 2; y: -height / 2
            width: frame.startSize.width; height: frame.startSize.height
            color: "transparent"; radius: 14
            border.width: 5; border.color: frame.color
        }
    }

    // ---- the message ----
    TutorialMessageBox {
        id: box
        z: 20
        highlight: boxFrame
        // The anchors are the box's siblings: their coordinates are the box's.
        readonly property real maxWidth: socket ? socket.width : 1040
        readonly property real maxHeight: socket ? socket.height : 560
        width: Math.min(maxWidth, Math.max(natural.implicitWidth + 80, 560))
        height: Math.min(maxHeight, content.implicitHeight + 56)
        x: socket ? socket.x + (socket.width - width) / 2 : 0
        y: (socket ? socket.y + (socket === bottomAnchor ? socket.height - height : (socket.height - height) / 2) : 0) + shift
        opacity: placed ? 1 : 0

        // The text's width on one line, measured apart: the shown text wraps to the box, so its own
        // implicit width follows the box and cannot size it.
        Text {
            id: natural
            visible: false
            text: box.text
            textFormat: Text.RichText
            font: message.font
        }
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: Qt.rgba(0.133, 0.165, 0.239, 0.97)
            border.color: Theme.line
            border.width: 2
        }
        Column {
            id: content
            x: 40
            y: 28
            width: box.width - 80
            spacing: 20
            Text {
                id: message
                width: parent.width
                text: box.text
                textFormat: Text.RichText
                wrapMode: Text.WordWrap
                font.family: Theme.titleFamily
                font.pixelSize: 34
                lineHeight: 1.1
                color: Theme.text
            }
            ActionButton {
                id: continueButton
                objectName: "tutorialContinue"
                visible: box.showContinue
                anchors.right: parent.right
                primary: true
                text: tutorial.ui("Tutorial-Continue")
                onClicked: tutorial.OnContinueButton()
                // Two quick taps on two messages come as a double click: the second counts too.
                onDoubleClicked: tutorial.OnContinueButton()
            }
        }
    }
    BoxHighlight {
        id: boxFrame
        visible: false
        z: 19
        bands: [boxBand0, boxBand1]
        Rectangle { id: boxBand0; x: -width / 2; y: -height / 2; color: "transparent"; radius: 24; border.width: 4; border.color: boxFrame.color; opacity: 0 }
        Rectangle { id: boxBand1; x: -width / 2; y: -height / 2; color: "transparent"; radius: 24; border.width: 4; border.color: boxFrame.color; opacity: 0 }
    }

    // ---- the pointer ----
    Text {
        id: arrow
        property bool mirrored: false
        visible: false
        z: 21
        text: "\u279C"
        font.pixelSize: 96
        color: Theme.fate
        transform: Scale { origin.x: arrow.width / 2; xScale: arrow.mirrored ? 1 : -1 }
    }

    // ---- the pause panel ----
    Rectangle {
        id: cover
        anchors.fill: parent
        z: 30
        visible: false
        color: Qt.rgba(0.043, 0.055, 0.09, 0.82)
        // The panel is modal: nothing under it takes a tap.
        MouseArea { anchors.fill: parent; hoverEnabled: true; onWheel: (wheel) => wheel.accepted = true }

        Rectangle {
            id: panel
            visible: false
            anchors.centerIn: parent
            width: 860
            height: panelColumn.implicitHeight + 80
            radius: 24
            color: Theme.panel
            border.color: Theme.line
            border.width: 2
            Column {
                id: panelColumn
                anchors.centerIn: parent
                width: parent.width - 120
                spacing: 22
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tutorial.ui("Tutorial-Pause-Title")
                    font.family: Theme.titleFamily
                    font.pixelSize: Theme.headingSize
                    color: Theme.text
                }
                ActionButton { objectName: "tutorialReturn"; width: parent.width; primary: true; text: tutorial.ui("Tutorial-Pause-Return"); onClicked: tutorial.MonkeyReturn() }
                ActionButton { objectName: "tutorialSkip"; width: parent.width; text: tutorial.ui("Tutorial-Pause-Skip"); onClicked: tutorial.MonkeySkip() }
                ActionButton { objectName: "tutorialReport"; width: parent.width; text: tutorial.ui("Tutorial-Pause-Report-Bug"); onClicked: tutorial.MonkeyReportBug() }
                ActionButton { objectName: "tutorialQuit"; width: parent.width; hue: Theme.foe; text: tutorial.ui("Tutorial-Pause-Quit"); onClicked: tutorial.MonkeyQuit() }
            }
        }

        // ---- the panel's problem report ----
        BugReportForm {
            anchors.fill: parent
            dialog: tutorial.bugReport
        }
    }
}
