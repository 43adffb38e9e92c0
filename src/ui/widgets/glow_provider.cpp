/*
 * Paints a soft round glow or its inverse, a vignette, from a slash-separated id that carries a
 * colour and a percentage. Missing or unreadable parts fall back to white and full strength, so a
 * malformed id still gives a picture.
 */
#include "ui/widgets/glow_provider.h"

#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>

#include <algorithm>

namespace zelk {

QImage GlowProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QStringList parts = id.split('/');
    bool vignette = !parts.isEmpty() && parts.front() == "vignette";
    if (vignette)
        parts.removeFirst();
    // Splitting an empty id still yields one empty part; the lone "#" is then no valid colour and
    // white takes over.
    QColor colour = !parts.isEmpty() ? QColor::fromString("#" + parts[0]) : QColor();
    bool ok = false;
    double strength = parts.size() >= 2 ? parts[1].toDouble(&ok) / 100.0 : 1.0;
    if (!colour.isValid())
        colour = Qt::white;
    if (!ok)
        strength = 1.0;
    strength = std::clamp(strength, 0.0, 1.0);

    // The picture is smooth, so a modest size scales up well; a request asks for its own.
    QSize side(256, 256);
    // Both sides must be positive for a request to count; otherwise the default applies. Each side
    // is capped at 2048 separately, so 4096 by 1024 becomes 2048 by 1024.
    if (requestedSize.width() > 0 && requestedSize.height() > 0)
        side = requestedSize.boundedTo(QSize(2048, 2048));
    QImage image(side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gradient(QPointF(side.width() / 2.0, side.height() / 2.0), 0.5);
    // Coordinates now run from 0 to 1 across the painted shape, so the centre and focal point
    // given in pixels must be set again; a non-square picture gets an oval glow.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setCenter(0.5, 0.5);
    gradient.setFocalPoint(0.5, 0.5);
    auto at = [&](double alpha) {
        QColor stop = colour;
        stop.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
        return stop;
    };
    if (vignette) {
        gradient.setColorAt(0.0, at(0));
        gradient.setColorAt(0.55, at(0));
        gradient.setColorAt(1.0, at(strength));
        // The corners lie beyond the gradient's radius and keep the last stop's colour, so they
        // are as dark as the middle of each edge.
        painter.fillRect(image.rect(), gradient);
    } else {
        gradient.setColorAt(0.0, at(strength));
        // At 50 percent the four stops have alpha 0.5, 0.3, 0.09 and 0.
        gradient.setColorAt(0.35, at(strength * 0.6));
        gradient.setColorAt(0.7, at(strength * 0.18));
        gradient.setColorAt(1.0, at(0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(image.rect());
    }
    painter.end();
    if (size)
        *size = side;
    return image;
}

} // namespace zelk
