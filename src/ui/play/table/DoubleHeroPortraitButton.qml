// Both characters of one player in two-player games: two overlapping portraits, one hand counter.
import QtQuick
import Zelk.Widgets
import Zelk.Play

DoubleHeroButton {
    id: hero
    property real size: 124
    width: size * 1.62
    height: size + names.implicitHeight + 16

    Item {
        id: discs
        width: hero.size * 1.62
        height: hero.size
        HeroPortraitDisc {
            width: hero.size; height: hero.size
            portrait: hero.portrait
            active: hero.overlayActive
            spinnerRotation: hero.spinnerRotation
        }
        HeroPortraitDisc {
            x: hero.size * 0.62
            width: hero.size; height: hero.size
            portrait: hero.portrait2
            active: hero.overlay2Active
            spinnerRotation: -hero.spinnerRotation
        }
        HeroTalentBadge {
            counter: hero.talentCounter
            size: hero.size * 0.32
            x: -width * 0.1
            y: -height * 0.1
        }
        HeroTalentBadge {
            counter: hero.talentCounter2
            size: hero.size * 0.32
            x: parent.width - width * 0.9
            y: -height * 0.1
        }
        HeroCounterBadge {
            visible: hero.counterVisible
            text: hero.counter
            size: hero.size * 0.34
            x: parent.width - width * 0.85
            y: parent.height - height * 0.9
        }
        MouseArea {
            anchors.fill: parent
            onClicked: hero.OnClick()
        }
    }
    Text {
        id: names
        anchors.top: discs.bottom
        anchors.topMargin: 6
        anchors.horizontalCenter: discs.horizontalCenter
        width: discs.width + 20
        horizontalAlignment: Text.AlignHCenter
        lineHeight: 0.9
        // Two short lines fit under the pair where one long one would run off the table's edge; a
        // name too long even so is set smaller.
        text: hero.name2 === "" ? hero.name : hero.name + "\n& " + hero.name2
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 18
        font.family: Theme.titleFamily
        font.pixelSize: 26
        font.weight: Font.DemiBold
        color: Theme.text
    }
}
