#include "tutorial_message_box.h"

#include "box_highlight.h"

#include "platform/rich_text.h"
#include "platform/tween.h"
#include "text/localization.h"

namespace zelk {

TutorialMessageBox::TutorialMessageBox(QQuickItem* parent) : QQuickItem(parent) {}

void TutorialMessageBox::componentComplete() {
    QQuickItem::componentComplete();
    if (!_show)
        setVisible(false);
}

void TutorialMessageBox::ShowKey(const std::string& messageKey, QQuickItem* socket, bool showContinue) {
    ShowMessage(QString::fromStdString(
                    LocalizationManager::GetString(StringDomain::UI, "Tutorial-Step-" + messageKey)),
                socket, showContinue);
}

void TutorialMessageBox::ShowMessage(const QString& message, QQuickItem* socket, bool showContinue) {
    _show = true;
    _markup = message;
    _text = ToRichText(message);
    if (socket)
        _socket = socket;
    _showContinue = showContinue;
    setVisible(true);
    emit Changed();
    // The frame goes on once the box has its final size, a frame later.
    int showing = ++_showing;
    if (_highlight) {
        _highlight->ClearAnyTarget();
        Tween::After(this, 0, [this, showing] {
            if (showing == _showing && _show && _highlight)
                _highlight->SetTarget(this, Qt::white);
        });
    }
}

void TutorialMessageBox::Hide() {
    _show = false;
    ++_showing;
    if (_highlight)
        _highlight->ClearAnyTarget();
    setVisible(false);
    emit Changed();
}

} // namespace zelk
