// The statistics panel: wins and games played by book and by character, one list at a time.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens

MenuPanel {
    id: panel

    signal closed()

    title: MenuText.textByKey("Stats-Title")
    panelWidth: 1300

    StatsDisplay {
        id: stats
        open: panel.shown
    }

    SegmentChoice {
        anchors.horizontalCenter: parent.horizontalCenter
        namePrefix: "statsTab"
        buttonWidth: 340
        labels: [MenuText.textByKey("Stats-Books"), MenuText.textByKey("Stats-Characters")]
        current: stats.showBooks ? 0 : 1
        onPicked: (index) => stats.OnToggleBookStats(index === 0)
    }

    Row {
        width: parent.width
        Item { width: parent.width - 360; height: 1 }
        SectionLabel { width: 180; horizontalAlignment: Text.AlignHCenter; text: MenuText.textByKey("Stats-Wins") }
        SectionLabel { width: 180; horizontalAlignment: Text.AlignHCenter; text: MenuText.textByKey("Stats-Played") }
    }

    ListView {
        id: list
        objectName: "statsList"
        width: parent.width
        height: Math.max(200, Math.min(contentHeight, panel.height - 640))
        clip: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        model: stats.showBooks ? stats.bookRows : stats.characterRows
        delegate: Rectangle {
            id: entry
            required property var modelData
            objectName: (stats.showBooks ? "bookRow" : "characterRow") + modelData.id
            property int wins: modelData.wins
            property int total: modelData.total
            width: list.width
            height: 110
            radius: Theme.radius
            color: Qt.lighter(Theme.panel, 1.15)
            // The book's cover or the character's portrait, whichever the tab lists.
            Item {
                id: picture
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: stats.showBooks ? 64 : 86
                height: 86
                BookTile {
                    anchors.fill: parent
                    visible: stats.showBooks
                    art: stats.showBooks ? entry.modelData.art : ""
                    title: ""
                    random: false
                }
                Portrait {
                    anchors.fill: parent
                    visible: !stats.showBooks
                    source: stats.showBooks ? "" : entry.modelData.portrait
                    name: stats.showBooks ? "" : entry.modelData.name
                }
            }
            Text {
                anchors { left: picture.right; leftMargin: 24; right: winsText.left; rightMargin: 20; verticalCenter: parent.verticalCenter }
                text: stats.showBooks ? entry.modelData.title : entry.modelData.name
                color: Theme.text
                font.family: Theme.titleFamily
                font.pixelSize: Theme.bodySize + 2
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Text {
                id: winsText
                anchors { right: totalText.left; verticalCenter: parent.verticalCenter }
                width: 180
                text: String(entry.modelData.wins)
                color: Theme.fate
                font.family: Theme.controlFamily
                font.pixelSize: Theme.headingSize
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                id: totalText
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 180
                text: String(entry.modelData.total)
                color: Theme.text
                font.family: Theme.controlFamily
                font.pixelSize: Theme.headingSize
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }


    ActionButton {
        objectName: "closeStats"
        clickSound: AppSounds.Back
        anchors.horizontalCenter: parent.horizontalCenter
        width: 360
        text: MenuText.textByKey("Button-Back")
        onClicked: panel.closed()
    }
}
