/*
 * Turns marked-up source text into rich text whose links are coloured by pointer state, and opens
 * links that pass a check. The scene reports the hovered link and the press, and each change makes
 * it read the rich text again. A click only emits a signal; opening the link is a separate call.
 */
#include "ui/widgets/link_text.h"

#include "base/log.h"
#include "platform/rich_text.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace zelk {

void LinkText::SetSource(QString source) {
    _source = std::move(source);
    _hoveredLink.clear(); // a new text's links all start normal
    _pressed = false;
    emit Changed();
}

void LinkText::SetOrigin(Origin origin) {
    _origin = origin;
    emit Changed();
}

void LinkText::SetHoveredLink(QString link) {
    if (_origin == Origin::Peer)
        link.clear();
    if (link == _hoveredLink)
        return;
    _hoveredLink = std::move(link);
    // A press belongs to the link it began on, so moving to another link drops it.
    _pressed = false;
    emit Changed();
}

void LinkText::SetPressed(bool pressed) {
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    emit Changed();
}

QString LinkText::RichText() const {
    if (_origin == Origin::Peer)
        return EscapeRichText(_source);
    QString rich = ToRichText(_source);
    // Colour each link by its state; the href values were escaped by the translation.
    static const QRegularExpression anchor(QStringLiteral("<a href=\"([^\"]*)\">"));
    QString out;
    qsizetype last = 0;
    auto matches = anchor.globalMatch(rich);
    while (matches.hasNext()) {
        auto match = matches.next();
        out += rich.mid(last, match.capturedStart() - last);
        QString id = match.captured(1);
        // The captured id is in escaped form, so the hovered link is escaped as well: "a&b" has to
        // match "a&amp;b".
        bool hovered = !_hoveredLink.isEmpty() && id == _hoveredLink.toHtmlEscaped();
        QColor colour = hovered ? (_pressed ? _pressedColor : _hoverColor) : _normalColor;
        // Both values go in with a single call, so a sequence such as %20 inside the link is not
        // taken for a placeholder.
        out +=
            QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">").arg(id, colour.name());
        last = match.capturedEnd();
    }
    out += rich.mid(last);
    return out;
}

void LinkText::Click() {
    if (!_hoveredLink.isEmpty())
        emit Clicked(_hoveredLink);
}

bool LinkText::IsSafeLink(const QString& link) {
    QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https";
}

bool LinkText::OpenLink(const QString& link) const {
    if (!IsSafeLink(link)) {
        Log::Warning("Refused to open link {0}", link.toStdString());
        return false;
    }
    // Parsed in the same strict mode as the check, so the address opened is the one that was
    // judged. The result is also false when the desktop could not open it.
    return QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode));
}

} // namespace zelk
