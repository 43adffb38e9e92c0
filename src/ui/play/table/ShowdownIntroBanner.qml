// The showdown's announcement: a word that swells, shakes and fades; the item removes itself.
import QtQuick
import Zelk.Widgets
import Zelk.Play

ShowdownIntro {
    id: intro
    anchors.fill: parent
    z: 95
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0.043, 0.055, 0.09, 0.6)
    }
    Item {
        anchors.centerIn: parent
        width: label.implicitWidth
        height: label.implicitHeight
        scale: intro.contentScale
        rotation: intro.tilt
        transform: Translate { x: intro.shakeX; y: intro.shakeY }
        Snapshot {
            Text {
                id: label
                text: PartStrings.ui("Table-Showdown-Intro")
                font.family: Theme.titleFamily
                font.pixelSize: 160
                font.weight: Font.Black
                font.letterSpacing: 12
                color: Theme.fate
                style: Text.Outline
                styleColor: Theme.groundDeep
            }
        }
    }
}
