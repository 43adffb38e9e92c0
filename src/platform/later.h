// Answers on a later turn of the event loop.
//
// The services of this folder that answer from memory (the local game service, secrets without a
// keyring) still answer late, as their networked or keyring-backed counterparts would, so callers
// cannot come to rely on an answer arriving before the call returns.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>

namespace zelk {

// Calls `call` on a later turn of the event loop, unless `context` has gone by then.
inline void Later(QObject* context, std::function<void()> call) {
    QTimer::singleShot(0, context, std::move(call));
}

} // namespace zelk
