/*
 * Holds the state behind four small table widgets. The setters write their fields first and emit
 * `Changed` last, so QML bindings read finished values. The warning and the ring also drive their
 * own animations, each held in a QPointer that reads null once the animation is destroyed.
 */
#include "fate_display.h"

#include "parts_util.h"

#include "model/enums.h"
#include "platform/tween.h"

namespace zelk {

FateDisplay::FateDisplay(QQuickItem* parent) : QQuickItem(parent) {}

int FateDisplay::Total() const {
    return Constants::TotalFate;
}

int FateDisplay::Spent() const {
    return Total() - _available;
}

// There is no early return for an equal value: a first call with 0 matches the initial
// `_available` yet must still set `_known` and the labels. With the total of 13, 5 available gives
// the labels "5" and "8".
void FateDisplay::SetAvailable(int available) {
    _available = available;
    _known = true;
    _availableLabel = QString::number(available);
    _spentLabel = QString::number(Total() - available);
    emit Changed();
}

FateWarning::FateWarning(QQuickItem* parent) : QQuickItem(parent) {
    setVisible(false);
    setOpacity(0);
}

void FateWarning::Show(const QString& message, double time) {
    // The text first: whoever watches the warning come sees it at the size of what it says.
    _text = parts::UiString(message.toStdString());
    emit Changed();
    setVisible(true);
    if (_fade)
        _fade->stop();
    _fade = Tween::Property(this, "opacity", 1.0, time, QEasingCurve::Linear);
}

void FateWarning::Hide(double time) {
    if (!isVisible())
        return;
    if (_fade)
        _fade->stop();
    _fade = Tween::Property(this, "opacity", 0.0, time, QEasingCurve::Linear);
    // Made invisible only once the fade ends, or the warning would vanish at once.
    Tween::OnFinished(_fade, [this] { setVisible(false); });
}

FireTalentButton::FireTalentButton(QQuickItem* parent) : QQuickItem(parent) {}

void FireTalentButton::SetHighlight(bool on) {
    if (_glow == on)
        return;
    _glow = on;
    emit Changed();
}

void FireTalentButton::SetCharacterIdValue(int id) {
    _characterid = static_cast<zelk::CharacterId>(id);
    emit Changed();
}

PortraitHighlight::PortraitHighlight(QQuickItem* parent) : QQuickItem(parent) {
    setTransformOrigin(QQuickItem::Center);
}

void PortraitHighlight::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        Update();
}

void PortraitHighlight::Update() {
    bool turning = isVisible() && window();
    if (turning && !_turn) {
        // A steady turn: -360 degrees every 4 s, without end.
        auto* turn = Tween::Value(
            this, 0, -360, TurnTime, [this](double angle) { setRotation(angle); }, QEasingCurve::Linear);
        // -360 looks the same as 0, so the endless loop shows no seam; it runs until stopped
        // below.
        turn->setLoopCount(-1);
        _turn = turn;
    } else if (!turning && _turn) {
        _turn->stop();
        _turn = nullptr;
    }
}

} // namespace zelk
