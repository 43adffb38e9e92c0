// `CardZoomTarget`: turns and enlarges the zoom target when the device is held upright, so that a
// zoomed card reads well in portrait, and turns it back when the device lies landscape again. The
// device's orientation comes from the screen's orientation signal (Qt's form of polling it); the
// tutorial keeps the target as the scene placed it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <functional>

namespace zelk {

class CardZoomTarget : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double landscapeScale MEMBER LandscapeScale NOTIFY Changed)
    Q_PROPERTY(double portraitScale MEMBER PortraitScale NOTIFY Changed)

public:
    static constexpr double AnimTime = 0.2;
    // While set and true, the target keeps its scene orientation (the tutorial).
    static inline std::function<bool()> Frozen;

    explicit CardZoomTarget(QQuickItem* parent = nullptr);

    static bool LandscapeOrientation(Qt::ScreenOrientation orientation);
    // The app's own screen orientation decides which way a portrait device turns the target.
    void OrientationChanged(Qt::ScreenOrientation device,
                            Qt::ScreenOrientation app = Qt::LandscapeOrientation);
    Qt::ScreenOrientation Applied() const { return _orientation; }

    double LandscapeScale = 1;
    double PortraitScale = 1.4;

signals:
    void Changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void Turn(double angle, double scale);
    Qt::ScreenOrientation _orientation = Qt::PrimaryOrientation; // none applied yet
};

} // namespace zelk
