// The one look of the game: palette, type and sizes, for QML as the `Theme` singleton.
//
// Screens are laid out in units of a 1920 x 1080 stage that `Stage` scales to the window, so every
// size here is in those units. The names follow QML's rule that properties start in lower case.
// Fonts are the system's Vollkorn (titles, rule text) and Inter (numbers, controls); where one is
// missing the theme falls back to DejaVu, which has every glyph the game prints, and says so once.
#pragma once

#include <QtCore/QObject>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include <algorithm>

class QQmlEngine;
class QJSEngine;

namespace zelk {

class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Ground from its deepest to its highest tone (and the tone between, which the ground passes a
    // little below the middle of the window), panels and their lines, text.
    Q_PROPERTY(QColor groundDeep READ GroundDeep CONSTANT)
    Q_PROPERTY(QColor groundMiddle READ GroundMiddle CONSTANT)
    Q_PROPERTY(QColor groundHigh READ GroundHigh CONSTANT)
    Q_PROPERTY(double groundMiddleAt READ GroundMiddleAt CONSTANT)
    Q_PROPERTY(QColor panel READ Panel CONSTANT)
    Q_PROPERTY(QColor line READ Line CONSTANT)
    Q_PROPERTY(QColor text READ Text CONSTANT)
    Q_PROPERTY(QColor muted READ Muted CONSTANT)
    // Hues of the game's kinds; each pair names one hue from both sides of the table.
    Q_PROPERTY(QColor fate READ Fate CONSTANT)
    Q_PROPERTY(QColor primary READ Fate CONSTANT)
    Q_PROPERTY(QColor foe READ Foe CONSTANT)
    Q_PROPERTY(QColor attack READ Foe CONSTANT)
    Q_PROPERTY(QColor caseHue READ Case CONSTANT)
    Q_PROPERTY(QColor investigate READ Case CONSTANT)
    Q_PROPERTY(QColor obstacle READ Obstacle CONSTANT)
    Q_PROPERTY(QColor overcome READ Obstacle CONSTANT)
    Q_PROPERTY(QColor advantage READ Advantage CONSTANT)
    Q_PROPERTY(QColor talent READ Talent CONSTANT)
    Q_PROPERTY(QColor stunt READ Talent CONSTANT)

    Q_PROPERTY(QString titleFamily READ TitleFamily CONSTANT)
    Q_PROPERTY(QString controlFamily READ ControlFamily CONSTANT)

    Q_PROPERTY(int buttonHeight READ ButtonHeight CONSTANT)
    Q_PROPERTY(int readSize READ ReadSize CONSTANT)
    Q_PROPERTY(int bodySize READ BodySize CONSTANT)
    Q_PROPERTY(int controlSize READ ControlSize CONSTANT)
    Q_PROPERTY(int headingSize READ HeadingSize CONSTANT)
    Q_PROPERTY(int radius READ Radius CONSTANT)
    Q_PROPERTY(int spacing READ Spacing CONSTANT)

public:
    static Theme* create(QQmlEngine*, QJSEngine*);

    // Finds the fonts; call once after the application object exists and before any QML loads.
    static void LoadFonts();

    static QColor GroundDeep() { return QColor(0x0b, 0x0e, 0x17); }
    static QColor GroundHigh() { return QColor(0x1b, 0x22, 0x33); }
    static QColor GroundMiddle() { return GroundHigh().darker(135); }
    // Where down the window the ground passes its middle tone, as a share of the window's height.
    static double GroundMiddleAt() { return 0.55; }
    // The ground's colour at `share` of the way down the window: a tint that spans some height of
    // it makes, over it, a gradient through the tints of the colours at its ends and at the bend.
    Q_INVOKABLE static QColor GroundAt(double share);
    static QColor Panel() { return QColor(0x22, 0x2a, 0x3d); }
    static QColor Line() { return QColor(0x47, 0x53, 0x6e); }
    static QColor Text() { return QColor(0xf3, 0xea, 0xd7); }
    static QColor Muted() { return QColor(0xa7, 0xaf, 0xc4); }
    static QColor Fate() { return QColor(0xf0, 0xc0, 0x60); }
    static QColor Foe() { return QColor(0xd1, 0x48, 0x3f); }
    static QColor Case() { return QColor(0x2f, 0xa3, 0x7c); }
    static QColor Obstacle() { return QColor(0xd9, 0x9a, 0x2b); }
    static QColor Advantage() { return QColor(0x94, 0x68, 0xd6); }
    static QColor Talent() { return QColor(0x4f, 0x8f, 0xcf); }

    static QString TitleFamily();
    static QString ControlFamily();

    static int StageWidth() { return 1920; }
    static int StageHeight() { return 1080; }
    // The scale at which the stage is shown in a window of this size (it fills the window's
    // shorter way and grows the other).
    Q_INVOKABLE static double StageUnit(double width, double height) {
        return std::min(width / StageWidth(), height / StageHeight());
    }
    // The opaque colour that the translucent `top` makes over the opaque `under`. The software
    // renderer fills an opaque rectangle as a plain copy and leaves out what it hides, where it blends
    // a translucent one row by row through its worker threads: tinted places that lie still on one
    // colour are drawn in the colour they make, which every frame of a fade over them redraws.
    Q_INVOKABLE static QColor Over(const QColor& top, const QColor& under);
    static int ButtonHeight() { return 96; }
    static int ReadSize() { return 26; } // the least size of text that must be read
    static int BodySize() { return 30; }
    static int ControlSize() { return 34; }
    static int HeadingSize() { return 44; }
    static int Radius() { return 14; }
    static int Spacing() { return 24; }

private:
    explicit Theme(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace zelk
