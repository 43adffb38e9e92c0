// The sound section: sound on or off, four volumes and the town sounds' three states.
import QtQuick
import Zelk.Widgets
import Zelk.Screens

Column {
    id: view
    property OptionsSectionSound section
    property OptionsOverlay overlay
    function t(key: string): string { return overlay.text(key, overlay.textRevision) }
    spacing: 16
    readonly property var ambientKeys: ["Opt-Ambient-Off", "Opt-Ambient-Book", "Opt-Ambient-Shuffle"]

    OptionSwitch {
        objectName: "optSound"
        width: view.width
        label: view.t("Opt-Sound")
        checked: view.section.soundOn
        onToggled: (on) => view.section.OnSoundToggleChange(on)
    }
    OptionSlider {
        objectName: "optMaster"
        width: view.width
        label: view.t("Opt-Master-Volume")
        value: view.section.masterVolume
        usable: view.section.masterUsable
        onMoved: (v) => view.section.OnMasterVolumeChange(v)
    }
    OptionSlider {
        objectName: "optMusic"
        width: view.width
        label: view.t("Opt-Music")
        value: view.section.musicVolume
        usable: view.section.musicUsable
        onMoved: (v) => view.section.OnMusicVolumeChange(v)
    }
    OptionSlider {
        objectName: "optAmbience"
        width: view.width
        label: view.t("Opt-Ambience")
        value: view.section.ambienceVolume
        usable: view.section.masterUsable
        onMoved: (v) => view.section.OnAmbienceVolumeChange(v)
    }
    OptionSlider {
        objectName: "optEffects"
        width: view.width
        label: view.t("Opt-Effects")
        value: view.section.effectsVolume
        usable: view.section.effectsUsable
        onMoved: (v) => view.section.OnEffectsVolumeChange(v)
    }
    ActionButton {
        objectName: "optAmbientCycle"
        width: Math.min(view.width, 620)
        text: view.t(view.ambientKeys[ambientCycle.currentState])
        // The cycle steps on; the section takes the state it lands on.
        onClicked: {
            ambientCycle.OnButtonClick()
            view.section.OnAmbientAudioChanged(ambientCycle.currentState)
        }
        CycleButton {
            id: ambientCycle
            states: view.ambientKeys
            currentState: view.section.ambientState
        }
    }
}
