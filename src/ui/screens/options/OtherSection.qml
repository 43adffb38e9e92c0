// The general section: the language and the questions the game asks.
pragma ComponentBehavior: Bound
import QtQuick
import Zelk.Widgets
import Zelk.Screens

Flickable {
    id: view
    property OptionsSectionOther section
    property OptionsOverlay overlay
    function t(key: string): string { return overlay.text(key, overlay.textRevision) }
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        width: view.width
        spacing: 14

        OptionSwitch {
            objectName: "optAutoLanguage"
            width: column.width
            label: view.t("Opt-Auto-Language")
            checked: view.section.autoLanguage
            usable: view.section.autoLanguageUsable
            onToggled: (on) => view.section.OnAutoLanguageChange(on)
        }
        Item {
            width: column.width
            height: Theme.buttonHeight
            opacity: view.section.languageUsable ? 1 : 0.55
            Text {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                text: view.t("Opt-Language")
                color: Theme.text
                font.family: Theme.controlFamily
                font.pixelSize: Theme.bodySize
            }
            Row {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 12
                Repeater {
                    model: view.section.languages
                    ActionButton {
                        required property int index
                        required property var modelData
                        objectName: "optLanguage" + index
                        text: modelData
                        enabled: view.section.languageUsable
                        primary: index === view.section.languageIndex
                        onClicked: view.section.OnLanguageChange(index)
                    }
                }
            }
        }
        Repeater {
            model: view.section.switches
            OptionSwitch {
                required property int index
                required property var modelData
                objectName: "optSwitch" + index
                width: column.width
                label: view.t(modelData.key)
                checked: modelData.on
                onToggled: (on) => view.section.OnSwitchChange(index, on)
            }
        }
    }
}
