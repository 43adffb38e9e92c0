// The display section: animation speed and how cards are drawn.
import QtQuick
import Zelk.Screens

Column {
    id: view
    property OptionsSectionGraphics section
    property OptionsOverlay overlay
    function t(key: string): string { return overlay.text(key, overlay.textRevision) }
    spacing: 28

    OptionSlider {
        objectName: "optAnimation"
        width: view.width
        label: view.t("Opt-Animation-Speed")
        leftLabel: view.t("Opt-Animation-Slower")
        rightLabel: view.t("Opt-Animation-Faster")
        from: view.section.sliderMin
        to: view.section.sliderMax
        value: view.section.animationSpeed
        onMoved: (v) => view.section.OnAnimationSpeedSliderChange(v)
    }
    OptionSwitch {
        objectName: "optDetailCards"
        width: view.width
        label: view.t("Opt-Detailed-Cards")
        checked: view.section.detailCards
        usable: view.section.detailCardsUsable
        onToggled: (on) => view.section.OnDetailCardsChange(on)
    }
    OptionSwitch {
        objectName: "optFeatureCards"
        width: view.width
        label: view.t("Opt-Feature-Cards")
        checked: view.section.featureCards
        onToggled: (on) => view.section.OnShowFeatureCardsChange(on)
    }
}
