// The achievements section: who is signed in to the device's game service, signing in and out,
// and the list of all the game's achievements with their state and progress.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.App
import Zelk.Widgets
import Zelk.Screens

Item {
    id: view
    property OptionsGameService section
    property OptionsOverlay overlay
    function t(key: string): string { return overlay.text(key, overlay.textRevision) }

    Column {
        anchors.fill: parent
        visible: !view.section.achievementsShown
        spacing: 28

        Text {
            width: parent.width
            text: view.section.signedIn
                  ? view.t("Opt-GameService-SignedIn").replace("{0}", view.section.userName)
                  : view.t("Opt-GameService-SignedOut")
            color: Theme.text
            font.family: Theme.controlFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.WordWrap
        }
        Row {
            spacing: 24
            ActionButton {
                objectName: "optServiceSignInOut"
                width: 360
                enabled: !view.section.signingIn
                text: view.t(view.section.signInOutKey)
                onClicked: view.section.OnSignInOut()
            }
            ActionButton {
                objectName: "optServiceAchievements"
                width: 420
                visible: view.section.achievementsUsable
                primary: true
                text: view.t("Opt-View-Achievements")
                onClicked: view.section.OnViewAchievements()
            }
        }
    }

    // ---- the list ----
    Item {
        anchors.fill: parent
        visible: view.section.achievementsShown
        objectName: "optAchievementList"

        Text {
            id: heading
            anchors { left: parent.left; top: parent.top }
            text: view.t("Opt-GameService-Achievements-Title")
            color: Theme.fate
            font.family: Theme.titleFamily
            font.pixelSize: Theme.bodySize + 8
        }
        ActionButton {
            id: back
            objectName: "optAchievementsBack"
            clickSound: AppSounds.Back
            anchors { right: parent.right; top: parent.top }
            width: 260
            text: view.t("Button-Back")
            onClicked: view.section.CloseAchievements()
        }
        ListView {
            id: list
            anchors { left: parent.left; right: parent.right; top: back.bottom; topMargin: 20; bottom: parent.bottom }
            clip: true
            spacing: 12
            boundsBehavior: Flickable.StopAtBounds
            model: view.section.achievements
            delegate: Rectangle {
                id: achievement
                required property var modelData
                width: list.width
                height: entry.implicitHeight + 32
                radius: Theme.radius
                color: modelData.completed ? Qt.rgba(Theme.fate.r, Theme.fate.g, Theme.fate.b, 0.16) : Theme.panel
                border.color: modelData.completed ? Theme.fate : Theme.line
                border.width: 2
                Column {
                    id: entry
                    anchors { left: parent.left; right: state.left; leftMargin: 24; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    spacing: 4
                    Text {
                        width: parent.width
                        text: achievement.modelData.title
                        color: achievement.modelData.completed ? Theme.fate : Theme.text
                        font.family: Theme.controlFamily
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: achievement.modelData.description
                        color: Theme.muted
                        font.family: Theme.controlFamily
                        font.pixelSize: Theme.readSize
                        wrapMode: Text.WordWrap
                    }
                }
                Column {
                    id: state
                    anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
                    width: 260
                    spacing: 8
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        text: achievement.modelData.completed
                              ? view.t("Opt-GameService-Earned").replace("{0}", achievement.modelData.completedAt)
                              : view.t("Opt-GameService-Progress").replace("{0}", Math.floor(achievement.modelData.progress))
                        color: achievement.modelData.completed ? Theme.fate : Theme.text
                        font.family: Theme.controlFamily
                        font.pixelSize: Theme.readSize
                    }
                    Rectangle {
                        width: parent.width
                        height: 12
                        radius: 6
                        color: Theme.groundDeep
                        border.color: Theme.line
                        Rectangle {
                            width: parent.width * Math.min(1, achievement.modelData.progress / 100)
                            height: parent.height
                            radius: 6
                            color: Theme.fate
                        }
                    }
                }
            }
        }
    }
}
