// The covers that announce whose turn begins: `TurnCover` in local games, where the device is
// handed on and the cover stays until the next touch, and `NetworkTurnChangeCover` in network
// games, which also dismisses itself after a short hold. Both show the character's portrait and
// name over the whole screen and call the dismiss callback as the fade-out starts, so the view flow
// goes on while the cover fades.
//
// A request that arrives while a cover fades out is queued and shown when the fade ends; one that
// arrives while a cover is fully shown also queues (it is shown after the current cover is
// dismissed), so no announcement and no callback is ever lost.
#pragma once

#include "model/enums.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <deque>
#include <functional>

class QAbstractAnimation;

namespace zelk {

class TurnCover : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double fadeTime READ FadeTime WRITE SetFadeTime NOTIFY Changed)
    Q_PROPERTY(QString label READ Label NOTIFY Changed)
    Q_PROPERTY(QString portrait READ Portrait NOTIFY Changed)
    Q_PROPERTY(int characterId READ CharacterIdValue NOTIFY Changed)
    Q_PROPERTY(bool isDismissing READ IsDismissing NOTIFY Changed)

public:
    struct QueueEntry {
        zelk::CharacterId CharacterId;
        std::function<void()> DismissAction;
    };

    explicit TurnCover(QQuickItem* parent = nullptr);
    ~TurnCover() override;

    void Show(zelk::CharacterId characterId, std::function<void()> dismissCallback);
    Q_INVOKABLE void Dismiss();

    zelk::CharacterId CharacterId() const { return _characterId; }
    void SetCharacterId(zelk::CharacterId id) { _characterId = id; }
    const std::function<void()>& OnDismiss() const { return _onDismiss; }
    void SetOnDismiss(std::function<void()> call) { _onDismiss = std::move(call); }
    double FadeTime() const { return _fadeTime; }
    void SetFadeTime(double t);
    QString Label() const { return _label; }
    QString Portrait() const { return _portrait; }
    int CharacterIdValue() const { return static_cast<int>(_characterId); }
    bool IsDismissing() const { return _isDismissing; }
    bool Shown() const { return isVisible(); }
    int QueuedCount() const { return static_cast<int>(_turnChangeQueue.size()); }

signals:
    void Changed();

protected:
    // The network cover starts its hold here.
    virtual void OnShowing() {}
    void StartShowing();
    QPointer<QAbstractAnimation> _hold;

private:
    void FadeTo(double alpha, std::function<void()> done);

    double _fadeTime = 0.25;
    QString _portrait;
    QString _label;
    bool _isDismissing = false;
    std::function<void()> _onDismiss;
    zelk::CharacterId _characterId = zelk::CharacterId::Undefined;
    std::deque<QueueEntry> _turnChangeQueue;
    QPointer<QAbstractAnimation> _fade;
    int _inputListener = 0;
};

class NetworkTurnChangeCover : public zelk::TurnCover {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double holdTime READ HoldTime WRITE SetHoldTime NOTIFY Changed)

public:
    using QueueEntry = TurnCover::QueueEntry;
    explicit NetworkTurnChangeCover(QQuickItem* parent = nullptr);
    double HoldTime() const { return _holdTime; }
    void SetHoldTime(double t);

protected:
    void OnShowing() override;

private:
    double _holdTime = 2;
};

} // namespace zelk
