// `TutorialMessageBox`: the box that shows a tutorial step's message at one of the anchors, with
// or without the continue button, framed by a white highlight of its own. The box sizes itself to
// its text within the anchor's width and height and stands centred in the anchor; the scene lays
// it out from `socket`.
#pragma once

#include "box_highlight.h"

#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

namespace zelk {

class TutorialMessageBox : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelk::BoxHighlight* highlight MEMBER _highlight NOTIFY Changed)
    Q_PROPERTY(QString text READ Text NOTIFY Changed)
    Q_PROPERTY(bool showContinue READ ShowContinue NOTIFY Changed)
    // The anchor the box stands in (the scene lays the box out from it, so that it follows a
    // window that changes size).
    Q_PROPERTY(QQuickItem* socket READ Socket NOTIFY Changed)
    Q_PROPERTY(bool shown READ Shown NOTIFY Changed)

public:
    explicit TutorialMessageBox(QQuickItem* parent = nullptr);

    // The UI text of "Tutorial-Step-" + `messageKey`.
    void ShowKey(const std::string& messageKey, QQuickItem* socket, bool showContinue);
    // `message` is markup (the string tables' tags); it is turned into rich text here.
    void ShowMessage(const QString& message, QQuickItem* socket, bool showContinue);
    void Hide();

    QString Text() const { return _text; }
    QString Markup() const { return _markup; }
    bool ShowContinue() const { return _showContinue; }
    QQuickItem* Socket() const { return _socket; }
    bool Shown() const { return _show; }

signals:
    void Changed();

protected:
    void componentComplete() override;

private:
    QPointer<BoxHighlight> _highlight;
    QString _text, _markup;
    bool _showContinue = false;
    bool _show = false;
    QPointer<QQuickItem> _socket;
    int _showing = 0;
};

} // namespace zelk
