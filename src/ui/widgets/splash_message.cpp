/*
 * Shows a notice that pops in and shrinks away, either until told to hide or after a set time, and
 * separately lets input cut a sequence short by fading to the next screen. The timed calls show
 * the notice first and then start a wait that ends in Hide; CancelWait ends that wait early.
 */
#include "ui/widgets/splash_message.h"

#include "platform/tween.h"
#include "text/localization.h"
#include "view/any_input_catcher.h"

#include <QtCore/QAbstractAnimation>

namespace zelk {

SplashMessage::SplashMessage(QQuickItem* parent) : QQuickItem(parent) {
    setVisible(false);
}

void SplashMessage::StopTweens() {
    for (QAbstractAnimation* animation : findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
        if (animation != _holdWait)
            animation->stop();
}

// The key is looked up once, at the call; the notice keeps that wording until it is shown again.
void SplashMessage::ShowByKey(const QString& messageKey) {
    ShowMessage(
        QString::fromStdString(LocalizationManager::GetString(StringDomain::UI, messageKey.toStdString())));
}

void SplashMessage::ShowMessage(const QString& message) {
    // The text first: whoever watches the notice come sees it at the size of what it says.
    _text = message;
    emit TextChanged();
    setVisible(true);
    setScale(StartScale);
    StopTweens();
    Tween::Property(this, "opacity", 1.0, AppearTime);
    Tween::Property(this, "scale", 1.0, AppearTime, QEasingCurve::OutBack);
}

void SplashMessage::ShowByKeyForTime(const QString& messageKey, double duration) {
    ShowByKey(messageKey);
    _holdWait = Tween::After(this, duration, [this] { Hide(); });
}

void SplashMessage::ShowMessageForTime(const QString& message, double duration) {
    ShowMessage(message);
    _holdWait = Tween::After(this, duration, [this] { Hide(); });
}

void SplashMessage::Hide() {
    StopTweens();
    Tween::Property(this, "opacity", 1.0, AppearTime);
    auto* shrink = Tween::Property(this, "scale", StartScale, AppearTime, QEasingCurve::InBack);
    // The item stays visible until the shrinking ends, or the animation would not be seen.
    Tween::OnFinished(shrink, [this] { setVisible(false); });
}

void SplashMessage::CancelWait() {
    if (auto* wait = qobject_cast<QAbstractAnimation*>(_holdWait.data())) {
        // Let go before stopping, so StopTweens inside Hide no longer treats it as the current
        // wait. With no wait pending, the whole call does nothing.
        _holdWait.clear();
        wait->stop();
        Hide();
    }
}

SkippableSequence::SkippableSequence(QQuickItem* parent) : QQuickItem(parent) {
    if (AnyInputCatcher* catcher = AnyInputCatcher::Instance())
        _listener = catcher->RegisterListener([this] { OnSequenceComplete(); }, this);
}

SkippableSequence::~SkippableSequence() {
    // The listener captures this object, so it must be taken off before the object goes; the
    // catcher itself may already be gone.
    if (_listener && AnyInputCatcher::Instance())
        AnyInputCatcher::Instance()->UnregisterListener(_listener);
}

void SkippableSequence::OnSequenceComplete() {
    if (_sceneChangeInitiated)
        return;
    // Set before the fade starts, so further input cannot ask for a second one.
    _sceneChangeInitiated = true;
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(_nextScreen);
}

} // namespace zelk
