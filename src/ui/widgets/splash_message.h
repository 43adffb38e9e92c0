// Notices: `SplashMessage`, a short message that pops in over the screen and hides on request or
// after a time (the table's prompt instructions, timed notices), and `SkippableSequence`, which moves
// to the next screen when its sequence ends or at the first key or touch, once.
#pragma once

#include "app/screen_wrangler.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace zelk {

class SplashMessage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ Text NOTIFY TextChanged)

public:
    static constexpr double AppearTime = 0.2;
    static constexpr double StartScale = 0.5;

    explicit SplashMessage(QQuickItem* parent = nullptr);

    QString Text() const { return _text; }
    Q_INVOKABLE void ShowByKey(const QString& messageKey);
    Q_INVOKABLE void ShowMessage(const QString& message);
    Q_INVOKABLE void ShowByKeyForTime(const QString& messageKey, double duration);
    Q_INVOKABLE void ShowMessageForTime(const QString& message, double duration);
    // Shrinks the message away (it stays opaque while it shrinks) and then hides it.
    Q_INVOKABLE void Hide();
    // Hides now when a timed hide is pending; nothing otherwise.
    Q_INVOKABLE void CancelWait();
    bool WaitPending() const { return !_holdWait.isNull(); }

signals:
    void TextChanged();

private:
    void StopTweens();

    QString _text;
    QPointer<QObject> _holdWait;
};

class SkippableSequence : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelk::GameScreen::Id nextScreen READ NextScreen WRITE SetNextScreen NOTIFY Changed)

public:
    explicit SkippableSequence(QQuickItem* parent = nullptr);
    ~SkippableSequence() override;

    GameScreen::Id NextScreen() const { return _nextScreen; }
    void SetNextScreen(GameScreen::Id id) {
        _nextScreen = id;
        emit Changed();
    }
    // The sequence's end, or a skip: the first call fades to the next screen.
    Q_INVOKABLE void OnSequenceComplete();
    bool SceneChangeInitiated() const { return _sceneChangeInitiated; }

signals:
    void Changed();

private:
    GameScreen::Id _nextScreen = GameScreen::Id::StartMenu;
    bool _sceneChangeInitiated = false;
    int _listener = 0;
};

} // namespace zelk
