/*
 * Puts the image on Qt's override cursor stack, as one entry shared by all cursors through
 * `_overridden`.
 */
#include "platform/cursor.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>

namespace zelk {

void Cursor::Activate() const {
    if (_texture.isNull()) {
        if (_overridden)
            QGuiApplication::restoreOverrideCursor();
        _overridden = false;
        return;
    }
    QCursor cursor(QPixmap::fromImage(_texture), _hotspot.x(), _hotspot.y());
    // Setting again would push a second entry, which the single restore would not remove.
    if (_overridden) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
        _overridden = true;
    }
}

} // namespace zelk
