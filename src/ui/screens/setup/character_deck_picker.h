// The character chooser of the set-up, staging and lobby screens: one entry per enabled character
// deck plus a Random entry (always last), the counts of each deck's card kinds, and under the
// chosen entry the toggles of its variant sets.
//
// The screen that opens the picker hands it three filters: which characters may be chosen, which
// are shown at all, and which variants start ticked. All three are applied at every opening, so
// a picker opened for another slot shows that slot's own remembered variants. The picker never
// hides itself: the screen hears `Done` and calls `Hide`.
//
// Exactly one entry is always on: the grid has no "nothing chosen" state, so the selection is
// the chosen character or -1 for Random.
#pragma once

#include "model/enums.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace zelk {

class CharacterDeckPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ Active NOTIFY ActiveChanged)
    Q_PROPERTY(double opacity READ Opacity NOTIFY OpacityChanged)
    Q_PROPERTY(int currentSelection READ CurrentSelectionValue NOTIFY Changed)
    Q_PROPERTY(QVariantList items READ Items NOTIFY Changed)
    Q_PROPERTY(QVariant chosen READ Chosen NOTIFY Changed)

public:
    static constexpr double RevealTime = 0.25;
    using CharacterFilterFunc = std::function<bool(CharacterId)>;
    using VariantFilterFunc = std::function<bool(CharacterId, int)>;

    explicit CharacterDeckPicker(QObject* parent = nullptr);
    ~CharacterDeckPicker() override;

    CharacterId CurrentSelection() const { return _currentSelection; }
    void SetCurrentSelection(CharacterId id);
    int CurrentSelectionValue() const { return ToInt(_currentSelection); }

    void Show(CharacterFilterFunc characterFilter, VariantFilterFunc variantEnabled);
    void Show(CharacterFilterFunc characterFilter, CharacterFilterFunc presentableFilter,
              VariantFilterFunc variantEnabled);
    Q_INVOKABLE void Hide();

    // From the scene: an entry tapped, a variant toggled, the done control.
    Q_INVOKABLE void OnSelect(int entryIndex);
    Q_INVOKABLE void OnVariantToggled(int entryIndex, int variant, bool on);
    Q_INVOKABLE void OnDone();

    bool Active() const { return _active; }
    double Opacity() const { return _opacity; }
    // The shown entries, as the grid draws them; each keeps its `index` among all the entries,
    // which the taps name.
    QVariantList Items() const;
    // The chosen entry as `Items` has it, or none while it is not shown.
    QVariant Chosen() const;

signals:
    void Done(int characterId, QList<int> variants);
    void ActiveChanged();
    void OpacityChanged();
    void Changed();

private:
    struct Entry {
        CharacterId Id = CharacterId::Undefined;
        bool Visible = true;
        bool Interactable = true;
        std::vector<bool> Variants;
        QString Counts[4];
    };

    void Show();
    void Assemble();
    void ApplyFilters();
    void FadeTo(double to, std::function<void()> then);
    int IndexOf(CharacterId id) const;
    QVariantMap Item(std::size_t index) const;
    // The ticked variants of an entry, in order.
    std::vector<int> TickedVariants(CharacterId id) const;

    CharacterFilterFunc _characterFilter;
    CharacterFilterFunc _presentableFilter;
    VariantFilterFunc _variantEnabled;
    std::vector<Entry> _entries;
    bool _assembled = false;
    bool _active = false;
    double _opacity = 0;
    CharacterId _currentSelection = CharacterId::Undefined;
    QPointer<QVariantAnimation> _fade;
};

} // namespace zelk
