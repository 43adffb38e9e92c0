// `TutorialMessageBox`: the box that shows a tutorial step's message at one of the anchors, with
// or without the continue button, framed by a white highlight of its own. The box sizes itself to
// its text within the anchor's width and height and stands centred in the anchor; the scene lays
// it out from `socket`. Where that place would cover a notice the table shows (the items handed to
// `ShowMessage` as `keepClear`), the box moves up or down, the shorter way that stays on screen,
// until it clears them; the shift is taken once the box has its size, with the frame.
#pragma once

#include "box_highlight.h"

#include <QtCore/QList>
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
    // Added to the box's place in its anchor, to clear the notices it must not cover.
    Q_PROPERTY(double shift READ Shift NOTIFY Changed)
    // The shift has been taken: until then the box is laid out but not drawn, so that it never
    // shows for a frame over what it then moves off.
    Q_PROPERTY(bool placed READ Placed NOTIFY Changed)

public:
    explicit TutorialMessageBox(QQuickItem* parent = nullptr);

    // The UI text of "Tutorial-Step-" + `messageKey`.
    void ShowKey(const std::string& messageKey, QQuickItem* socket, bool showContinue);
    // `message` is markup (the string tables' tags); it is turned into rich text here.
    void ShowMessage(const QString& message, QQuickItem* socket, bool showContinue,
                     const QList<QQuickItem*>& keepClear = {});
    void Hide();

    QString Text() const { return _text; }
    QString Markup() const { return _markup; }
    bool ShowContinue() const { return _showContinue; }
    QQuickItem* Socket() const { return _socket; }
    bool Shown() const { return _show; }
    double Shift() const { return _shift; }
    bool Placed() const { return _placed; }
    // The shift that takes `box` clear of every rectangle of `avoid` (one coordinate space) by a
    // gap, staying within `top`..`bottom` where it can: each rectangle it meets or comes within the
    // gap of sends it above or below, whichever is the shorter move that fits; 0 when none is near.
    static double ClearShift(QRectF box, const QList<QRectF>& avoid, double top, double bottom);

signals:
    void Changed();

protected:
    void componentComplete() override;

private:
    void Place();
    void DropKeepClear();

    QPointer<BoxHighlight> _highlight;
    QString _text, _markup;
    bool _showContinue = false;
    bool _show = false;
    QPointer<QQuickItem> _socket;
    int _showing = 0;
    double _shift = 0;
    bool _placed = false;
    QList<QPointer<QQuickItem>> _keepClear;
    QList<QMetaObject::Connection> _keepClearWatch;
};

} // namespace zelk
