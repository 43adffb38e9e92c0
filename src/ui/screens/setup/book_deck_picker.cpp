/*
 * Keeps a list of books and the one selected, and offers them as maps for QML to draw, with a fade
 * for opening and closing. The list is built at the first opening and reused, so a position in it
 * stays a valid way to name an entry. A selection can be set before that, but it yields no chosen
 * entry until the list exists.
 */
#include "book_deck_picker.h"

#include <QtCore/QVariantAnimation>
#include <QtCore/QVariantMap>

#include <algorithm>
#include <cmath>

#include "app/asset_bundle_wrangler.h"
#include "base/text_format.h"
#include "menu_text.h"
#include "model/static_data.h"
#include "platform/tween.h"
#include "text/localization.h"

namespace zelk {

BookDeckPicker::BookDeckPicker(QObject* parent) : QObject(parent) {}

void BookDeckPicker::SetCurrentSelection(BookId id) {
    // A disabled book falls back to Undefined, the id of the Random entry.
    _currentSelection = MenuLookup::BookEnabled(id) ? id : BookId::Undefined;
    emit Changed();
}

void BookDeckPicker::Show() {
    if (!_assembled) {
        for (const BookDeck& book : StaticData::Get().BookDecks)
            if (book.Enabled)
                _entries.push_back(book.Id);
        _entries.push_back(BookId::Undefined);
        _assembled = true;
    }
    // During a fade-out the picker is still active, so reopening it then only turns the fade
    // round.
    if (!_active) {
        _active = true;
        emit ActiveChanged();
    }
    emit Changed();
    FadeTo(1, false);
}

void BookDeckPicker::Hide() {
    FadeTo(0, true);
}

void BookDeckPicker::FadeTo(double to, bool deactivate) {
    if (_fade)
        _fade->stop();
    // The time shrinks with the distance left: from opacity 0.4 to 1 it is 0.25 * 0.6 + 0.001 =
    // 0.151. The small addend keeps it above zero when the opacity is already there.
    _fade = Tween::Value(
        this, _opacity, to, RevealTime * std::abs(to - _opacity) + 0.001,
        [this](double value) {
            _opacity = value;
            emit OpacityChanged();
        },
        QEasingCurve::OutCubic);
    if (deactivate)
        Tween::OnFinished(_fade, [this] {
            _active = false;
            emit ActiveChanged();
        });
}

void BookDeckPicker::OnSelect(int entryIndex) {
    if (entryIndex < 0 || entryIndex >= static_cast<int>(_entries.size()) ||
        _entries[entryIndex] == _currentSelection)
        return;
    _currentSelection = _entries[entryIndex];
    emit Changed();
}

QStringList BookDeckPicker::CountLabels(BookId id) {
    const BookDeck* book = StaticData::Get().FindBook(id);
    if (!book || id == BookId::Oddments || ToInt(id) < 0)
        return {QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    // Counted in enum order but returned in display order: card types 2, 2, 1, 0 give {1, 1, 2,
    // 0}, shown as 1 case, 2 foes, 0 obstacles, 1 advantage.
    int counts[4] = {0, 0, 0, 0}; // by TargetType: advantage, case, foe, obstacle
    for (const TargetCard& card : book->Cards) {
        int type = ToInt(card.Type);
        if (type >= 0 && type < 4)
            ++counts[type];
    }
    auto label = [](const char* key, int count) {
        return QString::fromStdString(Format(LocalizationManager::GetString(StringDomain::UI, key), count));
    };
    return {label("Play-Oddments-Setup-Cases", counts[1]), label("Play-Oddments-Setup-Foes", counts[2]),
            label("Play-Oddments-Setup-Obstacles", counts[3]),
            label("Play-Oddments-Setup-Advantages", counts[0])};
}

QVariantMap BookDeckPicker::Item(std::size_t index) const {
    BookId id = _entries[index];
    QVariantMap item;
    item["index"] = static_cast<int>(index);
    item["id"] = ToInt(id);
    item["title"] = MenuLookup::BookTitle(id, true);
    item["selected"] = id == _currentSelection;
    item["counts"] = CountLabels(id);
    item["art"] = MenuLookup::BookBack(id);
    return item;
}

QVariantList BookDeckPicker::Items() const {
    QVariantList items;
    for (std::size_t index = 0; index < _entries.size(); ++index)
        items << Item(index);
    return items;
}

QVariant BookDeckPicker::Chosen() const {
    auto chosen = std::find(_entries.begin(), _entries.end(), _currentSelection);
    if (chosen == _entries.end())
        return {};
    return Item(static_cast<std::size_t>(chosen - _entries.begin()));
}

} // namespace zelk
