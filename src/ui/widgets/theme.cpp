/*
 * Settles the two font families and computes the palette's mixed colours. LoadFonts replaces the
 * fallback names held in this file, and the family getters return whatever name stands there when
 * asked. QML reads those families as constant properties, so a binding made before LoadFonts would
 * keep the fallback. Over and GroundAt both rest on one linear mix.
 */
#include "ui/widgets/theme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QFontDatabase>
#include <QtQml/QQmlEngine>

#include "base/log.h"

#include <algorithm>

namespace zelk {

namespace {

QString TitleFont = QStringLiteral("DejaVu Serif");
QString ControlFont = QStringLiteral("DejaVu Sans");

// The family when the font database knows it or the files load; empty otherwise.
QString Find(const QString& family, const QString& folder, const QStringList& files) {
    if (QFontDatabase::hasFamily(family))
        return family;
    // A missing file is skipped; only the database check after the loop decides whether the family
    // counts as found.
    for (const QString& file : files) {
        QString path = QDir(folder).filePath(file);
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
    return QFontDatabase::hasFamily(family) ? family : QString();
}

// The opaque colour `share` of the way from `from` to `to`.
QColor Mix(const QColor& from, const QColor& to, double share) {
    auto mix = [share](double a, double b) { return static_cast<float>(a + (b - a) * share); };
    // Leaving out the alpha argument makes the result opaque, whatever the inputs' alpha.
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

} // namespace

QColor Theme::Over(const QColor& top, const QColor& under) {
    // The alpha of `top` is the share: white at alpha 0.25 over black gives a grey of 0.25.
    return Mix(under, top, top.alphaF());
}

QColor Theme::GroundAt(double share) {
    // With the bend at 0.55, a share of 0.775 gives (0.775 - 0.55) / 0.45 = 0.5, halfway from
    // middle to deep.
    const double at = std::clamp(share, 0.0, 1.0), bend = GroundMiddleAt();
    return at <= bend ? Mix(GroundHigh(), GroundMiddle(), at / bend)
                      : Mix(GroundMiddle(), GroundDeep(), (at - bend) / (1 - bend));
}

Theme* Theme::create(QQmlEngine*, QJSEngine*) {
    return new Theme();
}

void Theme::LoadFonts() {
    QString vollkorn = Find("Vollkorn", "/usr/share/fonts/truetype/vollkorn",
                            {"Vollkorn-Regular.ttf", "Vollkorn-Medium.ttf", "Vollkorn-SemiBold.ttf",
                             "Vollkorn-Bold.ttf", "Vollkorn-Italic.ttf"});
    QString inter = Find("Inter", "/usr/share/fonts/opentype/inter",
                         {"Inter-Regular.otf", "Inter-Medium.otf", "Inter-SemiBold.otf", "Inter-Bold.otf"});
    if (vollkorn.isEmpty())
        Log::Warning("The Vollkorn font is not installed; titles use {0}", TitleFont.toStdString());
    else
        TitleFont = vollkorn;
    if (inter.isEmpty())
        Log::Warning("The Inter font is not installed; controls use {0}", ControlFont.toStdString());
    else
        ControlFont = inter;
}

QString Theme::TitleFamily() {
    return TitleFont;
}
QString Theme::ControlFamily() {
    return ControlFont;
}

} // namespace zelk
