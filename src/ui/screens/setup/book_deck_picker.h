// The book chooser of the set-up screen: one entry per enabled book, in book order, plus a Random
// entry (always last), each with the counts of the book's cases, foes, obstacles and advantages.
// Exactly one entry is on; the screen reads `CurrentSelection` when the player confirms.
#pragma once

#include "model/enums.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QVariantAnimation;

namespace zelk {

class BookDeckPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ Active NOTIFY ActiveChanged)
    Q_PROPERTY(double opacity READ Opacity NOTIFY OpacityChanged)
    Q_PROPERTY(int currentSelection READ CurrentSelectionValue NOTIFY Changed)
    Q_PROPERTY(QVariantList items READ Items NOTIFY Changed)
    Q_PROPERTY(QVariant chosen READ Chosen NOTIFY Changed)

public:
    static constexpr double RevealTime = 0.25;

    explicit BookDeckPicker(QObject* parent = nullptr);

    BookId CurrentSelection() const { return _currentSelection; }
    void SetCurrentSelection(BookId id);
    int CurrentSelectionValue() const { return ToInt(_currentSelection); }

    void Show();
    void Hide();
    Q_INVOKABLE void OnSelect(int entryIndex);

    bool Active() const { return _active; }
    double Opacity() const { return _opacity; }
    QVariantList Items() const;
    // The chosen entry as `Items` has it, or none before the first opening.
    QVariant Chosen() const;
    // The four count labels of a book: cases, foes, obstacles, advantages ("?" for Random and for
    // the book of short scenarios, whose cards are drawn at set-up).
    static QStringList CountLabels(BookId id);

signals:
    void ActiveChanged();
    void OpacityChanged();
    void Changed();

private:
    void FadeTo(double to, bool deactivate);
    QVariantMap Item(std::size_t index) const;

    std::vector<BookId> _entries;
    bool _assembled = false;
    bool _active = false;
    double _opacity = 0;
    BookId _currentSelection = BookId::Undefined;
    QPointer<QVariantAnimation> _fade;
};

} // namespace zelk
