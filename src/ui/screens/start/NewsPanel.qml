// The start menu's news: a toggle at the top left, the summary box under it with its paging, and
// the details over the whole menu behind a blocker. The scales come from the display object.
import QtQuick
import Zelk.Widgets
import Zelk.Screens

Item {
    id: view
    function t(key: string): string { return MenuText.textByKey(key) }
    readonly property alias display: news
    anchors.fill: parent
    visible: news.panelActive && news.itemCount > 0

    NewsDisplay { id: news }

    // ---- the toggle and the summary ----
    ActionButton {
        id: toggle
        objectName: "newsToggle"
        anchors { left: parent.left; leftMargin: 60; top: parent.top; topMargin: 40 }
        width: 260
        visible: news.toggleShown
        primary: news.summaryActive
        text: view.t("News-Toggle")
        onClicked: news.OnToggleNewsDisplay(!news.summaryActive)
    }
    Rectangle {
        id: summary
        objectName: "newsSummary"
        anchors { left: toggle.left; top: toggle.bottom; topMargin: 20 }
        width: Math.max(500, Math.min(540, view.width * 0.3))
        height: summaryColumn.implicitHeight + 56
        visible: news.summaryActive
        radius: Theme.radius * 2
        color: Qt.rgba(Theme.panel.r, Theme.panel.g, Theme.panel.b, 0.94)
        border.color: Theme.line
        border.width: 2
        transform: Scale { xScale: news.summaryScaleX; yScale: news.summaryScaleY }

        Column {
            id: summaryColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 28 }
            spacing: 20
            Text {
                text: view.t("News-Title")
                color: Theme.fate
                font.family: Theme.titleFamily
                font.pixelSize: Theme.bodySize + 6
            }
            Item {
                width: parent.width
                height: summaryText.implicitHeight
                LinkText { id: summaryLink; source: news.summaryText; origin: LinkText.Service }
                Text {
                    id: summaryText
                    objectName: "newsSummaryText"
                    width: parent.width
                    text: summaryLink.richText
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 6
                    elide: Text.ElideRight
                    color: Theme.text
                    font.family: Theme.controlFamily
                    font.pixelSize: Theme.readSize
                    onLinkActivated: (url) => news.OnClickLink(url)
                    onLinkHovered: (url) => summaryLink.hoveredLink = url
                    transform: Scale { origin.x: summaryText.width / 2; xScale: news.summaryTextScaleX }
                }
            }
            Item {
                width: parent.width
                height: Theme.buttonHeight
                Text {
                    objectName: "newsCount"
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    visible: news.countShown
                    text: news.countText
                    color: Theme.muted
                    font.family: Theme.controlFamily
                    font.pixelSize: Theme.readSize
                }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 12
                    ActionButton {
                        objectName: "newsPrevious"
                        width: 110
                        visible: news.previousShown
                        text: "\u2039"
                        onClicked: news.OnPreviousItem()
                    }
                    ActionButton {
                        objectName: "newsNext"
                        width: 110
                        visible: news.nextShown
                        text: "\u203a"
                        onClicked: news.OnNextItem()
                    }
                    ActionButton {
                        objectName: "newsMore"
                        visible: news.detailsText !== ""
                        width: implicitWidth
                        text: view.t("News-More")
                        onClicked: news.OnExpandDetails()
                    }
                }
            }
        }
    }

    // ---- the details over the menu ----
    MouseArea {
        objectName: "newsBlocker"
        anchors.fill: parent
        visible: news.detailsActive
        hoverEnabled: true
        onWheel: (wheel) => wheel.accepted = true
        onClicked: news.OnCollapseDetails()
        Rectangle { anchors.fill: parent; color: Qt.rgba(0.02, 0.03, 0.06, 0.72) }
    }
    Rectangle {
        id: details
        objectName: "newsDetails"
        anchors.centerIn: parent
        width: Math.min(1300, view.width - 120)
        height: Math.min(view.height - 120, detailsText.implicitHeight + 240)
        visible: news.detailsActive
        radius: Theme.radius * 2
        color: Theme.panel
        border.color: Theme.line
        border.width: 3
        scale: news.detailsScale
        MouseArea { anchors.fill: parent } // a press inside stays inside

        Flickable {
            id: scroller
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: close.top; margins: 48 }
            contentHeight: detailsText.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // Each opening starts at the top.
            readonly property int opened: news.detailsOpened
            onOpenedChanged: contentY = 0
            LinkText { id: detailsLink; source: news.detailsText; origin: LinkText.Service }
            Text {
                id: detailsText
                objectName: "newsDetailsText"
                width: scroller.width
                text: detailsLink.richText
                textFormat: Text.RichText
                wrapMode: Text.WordWrap
                color: Theme.text
                font.family: Theme.controlFamily
                font.pixelSize: Theme.bodySize
                lineHeight: 1.15
                onLinkActivated: (url) => news.OnClickLink(url)
                onLinkHovered: (url) => detailsLink.hoveredLink = url
                HoverHandler { cursorShape: detailsText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
            }
        }
        ActionButton {
            id: close
            objectName: "newsClose"
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 36 }
            width: 300
            text: view.t("News-Close")
            onClicked: news.OnCollapseDetails()
        }
    }
}
