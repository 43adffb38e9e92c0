// The app's pointer cursor: an image and its hot spot, set for the whole application. Activating
// one with no image gives back the system's default cursor.
#pragma once

#include <QtCore/QPoint>
#include <QtGui/QImage>

namespace zelk {

class Cursor {
public:
    Cursor() = default;
    Cursor(QImage texture, QPoint hotspot) : _texture(std::move(texture)), _hotspot(hotspot) {}

    void Activate() const;

private:
    QImage _texture;
    QPoint _hotspot;
    // Whether the app's cursor is on the application's override stack, so that activating the
    // system cursor removes only what we put there.
    static inline bool _overridden = false;
};

} // namespace zelk
