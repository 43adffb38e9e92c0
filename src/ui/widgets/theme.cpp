#include "ui/widgets/theme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QFontDatabase>
#include <QtQml/QQmlEngine>

#include "base/log.h"

namespace zelk {

namespace {

QString TitleFont = QStringLiteral("DejaVu Serif");
QString ControlFont = QStringLiteral("DejaVu Sans");

// The family when the font database knows it or the files load; empty otherwise.
QString Find(const QString& family, const QString& folder, const QStringList& files) {
    if (QFontDatabase::hasFamily(family))
        return family;
    for (const QString& file : files) {
        QString path = QDir(folder).filePath(file);
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
    return QFontDatabase::hasFamily(family) ? family : QString();
}

} // namespace

QColor Theme::Over(const QColor& top, const QColor& under) {
    const double a = top.alphaF();
    auto mix = [a](double over, double below) { return over * a + below * (1 - a); };
    return QColor::fromRgbF(static_cast<float>(mix(top.redF(), under.redF())),
                            static_cast<float>(mix(top.greenF(), under.greenF())),
                            static_cast<float>(mix(top.blueF(), under.blueF())));
}

QColor Theme::GroundAt(double share) {
    const double at = std::clamp(share, 0.0, 1.0), bend = GroundMiddleAt();
    const bool above = at <= bend;
    const QColor from = above ? GroundHigh() : GroundMiddle(), to = above ? GroundMiddle() : GroundDeep();
    const double t = above ? at / bend : (at - bend) / (1 - bend);
    auto mix = [t](double a, double b) { return static_cast<float>(a + (b - a) * t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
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
