// The talent counter of a hero button: the hit or clue sign and the count, bouncing on a change.
import QtQuick
import Zelk.Widgets
import Zelk.Play

Rectangle {
    id: badge
    property HeroButtonTalentCounter counter
    property real size: 44
    // Action types: 0 attack (hits), 1 investigate (clues).
    readonly property bool clues: counter && counter.counterType === 1
    visible: counter ? counter.contentVisible : false
    width: row.implicitWidth + size * 0.5
    height: size
    radius: size / 2
    color: Theme.groundDeep
    border.color: clues ? Theme.caseHue : Theme.foe
    border.width: 3
    scale: counter ? counter.contentScale : 1
    transform: Translate { x: badge.counter ? badge.counter.shakeX : 0; y: badge.counter ? badge.counter.shakeY : 0 }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 3
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: badge.clues ? "\u2315" : "\u2694"
            font.family: "DejaVu Sans"
            font.pixelSize: badge.size * 0.5
            color: badge.clues ? Theme.caseHue : Theme.foe
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: badge.counter ? badge.counter.count : ""
            font.family: Theme.controlFamily
            font.pixelSize: Math.max(26, badge.size * 0.55)
            font.weight: Font.Bold
            color: Theme.text
        }
    }
}
