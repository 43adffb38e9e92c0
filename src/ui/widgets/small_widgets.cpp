/*
 * Holds the state behind a lobby row and two connection dialogs, announcing changes to the bound
 * scene.
 */
#include "ui/widgets/small_widgets.h"

#include "ui/widgets/localized_text.h"

#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>

namespace zelk {

void InetPlayerRow::SetPlayerName(QString name) {
    _playerNameField = std::move(name);
    emit Changed();
}

void InetPlayerRow::SetReadyToStart(bool ready) {
    _readyToggle = ready;
    emit Changed();
}

QString ConnectFailedDialog::Key() const {
    return Content ? Content->Key() : QString();
}

void ConnectFailedDialog::SetKey(QString key) {
    if (!Content)
        return;
    Content->SetEnabled(false); // one localization, after both are set
    Content->SetKey(std::move(key));
    Content->SetEnabled(true);
    // Enabling does not localize an empty key, so this call is what clears the old message then.
    Content->Localize();
    emit Changed();
}

// Reads the item itself, so it also returns a message that came from a key.
QString ConnectFailedDialog::Text() const {
    return _textField ? _textField->property("text").toString() : QString();
}

void ConnectFailedDialog::SetText(const QString& text) {
    // Disabled first, so that a later Localize cannot overwrite the free text.
    if (Content)
        Content->SetEnabled(false);
    if (_textField)
        _textField->setProperty("text", text);
    emit Changed();
}

void ConnectingDialog::SetHost(QString host) {
    _hostField = std::move(host);
    emit Changed();
}

} // namespace zelk
