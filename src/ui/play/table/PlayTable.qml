// The play table at 1920 x 1080 units (wider on phones): fate and the instruction banner along the
// top, the other characters down the left, the two target rows in the middle with Showdown and Pass
// at their right, and the local hero, the hand and the feature cards along the bottom. The focus
// layer lies over all of it: lifting an element moves it above the shade.
import QtQuick
import Zelk.Widgets
import Zelk.Play

Table {
    id: table
    width: 1920
    height: 1080
    // Height beyond the 1080 units of the layout (on a tablet): the bottom row keeps to the foot,
    // the board and its buttons stand halfway.
    readonly property real spare: Math.max(0, height - 1080)

    fateDisplay: fate
    allyBar: allies
    defeatedFoeCounter: foesLabel
    solvedCaseCounter: casesLabel
    targetBoard: board
    localHeroButton: localHero
    doubleLocalHeroButton: doubleLocalHero
    localHeroFeatureCards: featureCards
    localHeroSwapFeatureCardsButton: swapFeatures
    upperTargetStart: upperStart
    lowerTargetStart: lowerStart
    drawCardStart: drawStart
    miscDiscardSlot: discardSlot
    focusLayer: focus
    bottomSplashText: bottomSplash
    middleSplashText: middleSplash
    topInstructionSplash: instructions
    fateWarning: warning
    handView: hand
    startPlayButton: startPlay
    passButton: pass
    middleButton: middlePrompt
    showdownButton: showdown
    middleBottomButton: bottomPrompt
    topButton: topPrompt
    lowerPlacementBar: placementBar
    actionCardOptions: cardOptions
    caedmarTalentHolder: caedmarHolder
    caedmarTalentButton: caedmarButton
    lunessaTalentHolder: lunessaHolder
    lunessaTalentButton: lunessaButton
    fateMarkerPrefab: fateMarker
    numberSpinnerPrefab: Component { TargetPointSpinner {} }

    // ---- top bar ----
    Rectangle {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 100
        color: Qt.rgba(Theme.groundDeep.r, Theme.groundDeep.g, Theme.groundDeep.b, 0.9)
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 2; color: Theme.line }
    }
    FateCounter {
        id: fate
        x: 30
        y: 12
    }
    // Above Showdown and Pass, where the table is bare: clear of the portraits, the board and the
    // instructions along the top.
    FateWarningBanner {
        id: warning
        anchors { right: parent.right; rightMargin: 34 }
        maxWidth: rightColumn.width
        y: rightColumn.y - height - 24
        // Over the focus shade: it speaks of the focused card.
        z: 55
    }
    Row {
        id: counters
        anchors { right: parent.right; rightMargin: 170; top: parent.top; topMargin: 22 }
        spacing: 40
        CounterLabel { id: casesLabel; value: table.solvedCaseText; hue: Theme.caseHue; glyph: "\u25CE"; caption: table.Text("Play-Table-Cases-Solved") }
        CounterLabel { id: foesLabel; value: table.defeatedFoeText; hue: Theme.foe; glyph: "\u2620"; caption: table.Text("Play-Table-Foes-Left") }
    }

    // ---- the left column ----
    AllyColumn {
        id: allies
        x: 34
        y: 128 + table.spare / 2
        // Down to the local hero, clear of it.
        availableHeight: localHero.y - 16 - y
    }

    // ---- the board ----
    TargetBoardView {
        id: board
        // The showdown's rows stand further apart, each with its roll panel under it: smaller, the
        // board keeps both rows and their panels above the hand.
        scale: table.inShowdownLayout ? 0.68 : 0.92
        transformOrigin: Item.Top
        groundHeight: table.height
        // Centred between the ally column and the right-hand buttons, however wide the window.
        x: 210 + (table.width - 210 - 360) / 2 - width / 2
        y: 112 + table.spare / 2
    }
    Item { id: upperStart; x: board.x + board.width / 2; y: -300; width: 214; height: 269 }
    Item { id: lowerStart; x: board.x + board.width / 2; y: -300; width: 214; height: 269 }
    Rectangle {
        id: placementBar
        x: board.x + board.width * 0.04
        y: board.y + board.height * board.scale - 6
        width: board.width * 0.92
        height: 4
        radius: 2
        color: Qt.rgba(Theme.line.r, Theme.line.g, Theme.line.b, 0.6)
    }

    // ---- the right column ----
    Column {
        id: rightColumn
        anchors { right: parent.right; rightMargin: 34 }
        y: 420 + table.spare / 2
        spacing: 24
        width: 300
        ActionButton {
            id: startPlay
            width: parent.width
            visible: false
            primary: true
            text: table.Text("Play-Table-Start-Play")
            onClicked: table.OnStartPlay()
        }
        ActionButton {
            id: showdown
            width: parent.width
            visible: !table.inShowdownLayout
            text: table.Text("Play-Table-Showdown")
            hue: Theme.fate
            onClicked: table.OnShowdownButton()
        }
        ActionButton {
            id: pass
            width: parent.width
            visible: false
            text: table.Text("Play-Table-Pass")
            onClicked: table.OnPassButton()
        }
    }
    Text {
        anchors { horizontalCenter: board.horizontalCenter; top: parent.top; topMargin: 118 + table.spare / 2 }
        visible: table.inShowdownLayout
        text: table.showdownTitle
        color: Theme.fate
        font.family: Theme.titleFamily
        font.pixelSize: Theme.headingSize
    }

    // ---- the bottom row ----
    HeroPortraitButton {
        id: localHero
        x: 30
        y: 806 + table.spare
    }
    DoubleHeroPortraitButton {
        id: doubleLocalHero
        x: 24
        y: 820 + table.spare
        visible: false
    }
    Item { id: drawStart; x: -260; y: 820 + table.spare; width: 214; height: 269 }
    Item { id: discardSlot; x: table.width + 40; y: 820 + table.spare; width: 214; height: 269 }
    HandRow {
        id: hand
        x: 230
        y: 790 + table.spare
        width: table.width - 230 - (featureCards.visible ? featureCards.width + 60 : 40)
        height: 282
    }
    FeatureCards {
        id: featureCards
        anchors { right: parent.right; rightMargin: 24 }
        y: 820 + table.spare
    }
    ActionButton {
        id: swapFeatures
        visible: false
        // Above the feature cards it swaps, clear of the hand.
        anchors { horizontalCenter: featureCards.horizontalCenter; bottom: featureCards.top; bottomMargin: 12 }
        text: "\u21C4"
        onClicked: featureCards.OnSwapCharacter()
    }
    // Fire-talent controls sit beside the hand, above the hero button.
    Item {
        id: caedmarHolder
        visible: false
        x: 40
        y: 690 + table.spare
        width: 150
        height: 100
        FireTalentButton {
            id: caedmarButton
            // Sized by its holder's id, not by `parent`: the focus layer lifts the button out of the
            // holder, and a fill of its parent would then cover the whole table.
            width: caedmarHolder.width
            height: caedmarHolder.height
            characterId: 2
            // Lit while the talent is ready: what the tutorial frames when it speaks of that.
            TutorialElement { registryKey: "Holy-Knight" }
            FireTalentFace {
                anchors.fill: parent
                lit: caedmarButton.highlight
                label: table.Text("Play-Table-Fire-Talent")
                MouseArea { anchors.fill: parent; onClicked: table.OnCaedmarTalentButtonClick() }
            }
        }
    }
    Item {
        id: lunessaHolder
        visible: false
        x: 40
        y: 690 + table.spare
        width: 150
        height: 100
        FireTalentButton {
            id: lunessaButton
            width: lunessaHolder.width
            height: lunessaHolder.height
            characterId: 8
            FireTalentFace {
                anchors.fill: parent
                lit: lunessaButton.highlight
                label: table.Text("Play-Table-Fire-Talent")
                MouseArea { anchors.fill: parent; onClicked: table.OnLunessaTalentButtonClick() }
            }
        }
    }
    Component {
        id: fateMarker
        Rectangle {
            width: 44; height: 44
            rotation: 45
            color: Theme.fate
            border.color: Qt.lighter(Theme.fate, 1.3)
            border.width: 2
        }
    }

    // ---- the focus layer: lifted elements come here, above the shade ----
    FocusLayer {
        id: focus
        anchors.fill: parent
        z: 50
        visible: false
        focusShade: shade
        FocusShadeView { id: shade; anchors.fill: parent; z: -1 }
    }
    CardOptionsView { id: cardOptions; z: 60; visible: false }

    // ---- banners and prompt buttons, above the shade ----
    // The instructions keep between the fate counter and the counters on the right; a long one wraps.
    Splash {
        id: instructions
        z: 70
        readonly property real gapLeft: fate.x + fate.width + 24
        readonly property real gapRight: counters.x - 24
        maxWidth: gapRight - gapLeft
        x: gapLeft + (gapRight - gapLeft - width) / 2
        y: 8
    }
    Splash { id: middleSplash; z: 70; anchors.horizontalCenter: board.horizontalCenter; y: 420 + table.spare / 2 }
    Splash { id: bottomSplash; z: 70; anchors.horizontalCenter: board.horizontalCenter; y: 700 + table.spare }
    ActionButton {
        id: topPrompt
        z: 70
        visible: false
        anchors { horizontalCenter: board.horizontalCenter }
        y: 118 + table.spare / 2
        text: table.topButtonText
        primary: true
        onClicked: table.OnDeclineButton()
    }
    ActionButton {
        id: middlePrompt
        z: 70
        visible: false
        anchors { horizontalCenter: board.horizontalCenter }
        y: 440 + table.spare / 2
        text: table.middleButtonText
        onClicked: table.OnDeclineButton()
    }
    ActionButton {
        id: bottomPrompt
        z: 70
        visible: false
        anchors { right: parent.right; rightMargin: 34 }
        y: 660 + table.spare
        width: 300
        text: table.middleBottomButtonText
        onClicked: table.OnDeclineButton()
    }
}
