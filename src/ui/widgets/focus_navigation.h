// Layout and pointer helpers of the screens.
//
// `DragThreshold` makes the distance a pointer must move before a drag starts the same physical
// length on every screen (0.5 cm); the app applies it at start-up. Sizes that fit their content are
// Qt Quick's implicit sizes (capped with Math.min in the scene), so there is no separate fitter
// component. Keyboard focus moves with Qt Quick's own tab chain (`activeFocusOnTab`), so there is
// no separate navigator; a tapped control shows no focus frame, for the controls draw one only
// for keyboard focus (`visualFocus`).
#pragma once

namespace zelk {

struct DragThreshold {
    static constexpr double InchToCm = 2.54;
    // Pixels for `centimetres` at `dotsPerInch`, truncated (0.5 cm at 320 dpi: 62).
    static int Pixels(double centimetres, double dotsPerInch);
    // Sets the application's drag distance from the primary screen's density.
    static void Apply(double centimetres = 0.5);
};

} // namespace zelk
