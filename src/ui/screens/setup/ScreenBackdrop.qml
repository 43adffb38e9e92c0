// The ground of the menu screens away from the title: the table's ground with a low warm glow,
// a faint roofline and a vignette, so every screen stands in the same night town.
import QtQuick
import Zelk.App
import Zelk.Widgets

Item {
    anchors.fill: parent

    Ground { anchors.fill: parent }
    Image {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: -parent.height * 0.35 }
        width: parent.width * 1.2
        height: parent.height
        source: "image://glow/" + Theme.fate.toString().slice(1) + "/10"
        sourceSize { width: 256; height: 256 }
        smooth: true
    }
    Rooftops {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 300
        tone: "#111624"
        windowLight: 0.25
        seed: 4
        running: !AppFrame.paused
        opacity: 0.8
    }
    Image {
        anchors.fill: parent
        source: "image://glow/vignette/" + Theme.groundDeep.toString().slice(1) + "/70"
        sourceSize { width: 512; height: 512 }
        smooth: true
    }
}
