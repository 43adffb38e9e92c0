// `LinkText`: the rich text of a news item or the credits with clickable links, coloured normal,
// hover and pressed.
//
// Where the text comes from decides what it may carry: our own texts (credits) and the service's
// news use only our own markup tags, translated in one place with everything else escaped; text
// from peers (names, chat) is shown exactly as written, with no markup and no links at all. A
// link opens only when it is an http or https address with a host; anything else (file:, custom
// schemes, javascript:, bare paths) is refused and logged, whatever the text asked for.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

namespace zelk {

class LinkText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ Source WRITE SetSource NOTIFY Changed)
    Q_PROPERTY(Origin origin READ TextOrigin WRITE SetOrigin NOTIFY Changed)
    Q_PROPERTY(QString richText READ RichText NOTIFY Changed)
    Q_PROPERTY(QString hoveredLink READ HoveredLink WRITE SetHoveredLink NOTIFY Changed)
    Q_PROPERTY(bool pressed READ Pressed WRITE SetPressed NOTIFY Changed)
    Q_PROPERTY(QColor normalColor MEMBER _normalColor NOTIFY Changed)
    Q_PROPERTY(QColor hoverColor MEMBER _hoverColor NOTIFY Changed)
    Q_PROPERTY(QColor pressedColor MEMBER _pressedColor NOTIFY Changed)

public:
    enum class Origin { Ours = 0, Service = 1, Peer = 2 };
    Q_ENUM(Origin)

    explicit LinkText(QObject* parent = nullptr) : QObject(parent) {}

    QString Source() const { return _source; }
    void SetSource(QString source);
    Origin TextOrigin() const { return _origin; }
    void SetOrigin(Origin origin);
    // The text for a Text item in rich-text format, links coloured by their state.
    QString RichText() const;
    QString HoveredLink() const { return _hoveredLink; }
    void SetHoveredLink(QString link);
    bool Pressed() const { return _pressed; }
    void SetPressed(bool pressed);

    // A click on the text: raises `Clicked` with the link under the pointer, if any.
    Q_INVOKABLE void Click();
    // Opens the link in the browser when it is safe; false (and a log line) when refused.
    Q_INVOKABLE bool OpenLink(const QString& link) const;
    static bool IsSafeLink(const QString& link);

signals:
    void Changed();
    void Clicked(const QString& link);

private:
    QString _source;
    Origin _origin = Origin::Peer;
    QString _hoveredLink;
    bool _pressed = false;
    QColor _normalColor = QColor::fromRgbF(0, 0.537F, 0.812F);
    QColor _hoverColor = QColor::fromRgbF(0.961F, 0.51F, 0.125F);
    QColor _pressedColor = QColor::fromRgbF(0.486F, 0.247F, 0);
};

} // namespace zelk
