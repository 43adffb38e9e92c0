// A character's round portrait button: the portrait in its ring, the hand size at the lower right,
// the talent counter at the upper right, the name below (on two lines when long); a turning gold ring while it is that
// character's turn.
import QtQuick
import Zelk.Widgets
import Zelk.Play

HeroButton {
    id: hero
    property real size: 150
    width: size + 24
    height: size + nameText.implicitHeight + 18
    // The lines the name takes under the disc: one, or two for a long name.
    nameLines: Math.max(1, nameText.lineCount)

    Item {
        id: disc
        width: hero.size
        height: hero.size
        anchors.horizontalCenter: parent.horizontalCenter

        HeroPortraitDisc {
            anchors.fill: parent
            portrait: hero.portrait
            active: hero.overlayActive
            spinnerRotation: hero.spinnerRotation
        }
        HeroCounterBadge {
            visible: hero.counterVisible
            text: hero.counter
            size: hero.size * 0.3
            x: parent.width - width * 0.78
            y: parent.height - height * 0.95
        }
        HeroTalentBadge {
            counter: hero.talentCounter
            size: hero.size * 0.3
            x: parent.width - width * 0.8
            y: -height * 0.05
        }
        MouseArea {
            anchors.fill: parent
            onClicked: hero.OnClick()
        }
    }
    Text {
        id: nameText
        anchors.top: disc.bottom
        anchors.topMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        width: hero.width + 30
        horizontalAlignment: Text.AlignHCenter
        // A long name ("Joral and Orsolva") takes a second line rather than losing its end.
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        lineHeight: 0.9
        text: hero.name
        font.family: Theme.titleFamily
        // The least size text is read at, as under the paired portraits.
        font.pixelSize: 26
        font.weight: Font.DemiBold
        color: Theme.text
    }
}
