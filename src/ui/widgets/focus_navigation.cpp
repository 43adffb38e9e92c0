#include "ui/widgets/focus_navigation.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QStyleHints>

namespace zelk {

int DragThreshold::Pixels(double centimetres, double dotsPerInch) {
    return static_cast<int>(centimetres * dotsPerInch / InchToCm);
}

void DragThreshold::Apply(double centimetres) {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, or one that gives no density, the toolkit's default stays.
    if (!screen || screen->physicalDotsPerInch() <= 0)
        return;
    QGuiApplication::styleHints()->setStartDragDistance(Pixels(centimetres, screen->physicalDotsPerInch()));
}

} // namespace zelk
