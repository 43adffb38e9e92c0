// Soft light as pictures: "image://glow/<rrggbb>/<percent>" is a disc of that colour fading from
// its centre to nothing, "image://glow/vignette/<rrggbb>/<percent>" the reverse, clear in the
// middle and darkening to the edges. Scaled to any oval they give fog, halos, back-lights and
// vignettes that the software renderer draws as cheap pictures instead of repainting gradients.
#pragma once

#include <QtQuick/QQuickImageProvider>

namespace zelk {

class GlowProvider : public QQuickImageProvider {
public:
    GlowProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace zelk
