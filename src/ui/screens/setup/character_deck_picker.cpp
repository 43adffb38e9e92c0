/*
 * Builds one entry per enabled character deck once, then marks those entries anew from the
 * caller's filters at each opening. Taps and toggles change the selection and the ticks held in
 * the entries, and the done control sends both out in one signal. The QML side sees maps made on
 * demand, so a change has to be followed by the Changed signal to be drawn. Positions refer to the
 * full entry list, hidden entries included.
 */
#include "character_deck_picker.h"

#include <QtCore/QVariantAnimation>
#include <QtCore/QVariantMap>

#include <algorithm>

#include "menu_text.h"
#include "model/static_data.h"
#include "platform/tween.h"
#include "text/localization.h"

namespace zelk {

namespace {
bool AcceptAll(CharacterId) {
    return true;
}
bool RefuseAll(CharacterId, int) {
    return false;
}
} // namespace

CharacterDeckPicker::CharacterDeckPicker(QObject* parent)
    : QObject(parent),
      _characterFilter(AcceptAll),
      _presentableFilter(AcceptAll),
      _variantEnabled(RefuseAll) {}

CharacterDeckPicker::~CharacterDeckPicker() = default;

// The id is not checked against the filters here; the next opening does that and may replace it.
void CharacterDeckPicker::SetCurrentSelection(CharacterId id) {
    // Random is never stored: the grid's Random entry stands for -1.
    _currentSelection = ToInt(id) < 0 ? CharacterId::Undefined : id;
    emit Changed();
}

void CharacterDeckPicker::Show(CharacterFilterFunc characterFilter, VariantFilterFunc variantEnabled) {
    // Without a filter for what is shown, all the entries are visible and the first filter only
    // decides which can be chosen.
    Show(std::move(characterFilter), AcceptAll, std::move(variantEnabled));
}

void CharacterDeckPicker::Show(CharacterFilterFunc characterFilter, CharacterFilterFunc presentableFilter,
                               VariantFilterFunc variantEnabled) {
    // An empty std::function throws when called, so a missing filter is replaced by a default: all
    // characters accepted, no variant ticked.
    _characterFilter = characterFilter ? std::move(characterFilter) : CharacterFilterFunc(AcceptAll);
    _presentableFilter = presentableFilter ? std::move(presentableFilter) : CharacterFilterFunc(AcceptAll);
    _variantEnabled = variantEnabled ? std::move(variantEnabled) : VariantFilterFunc(RefuseAll);
    Show();
}

void CharacterDeckPicker::Show() {
    if (!_assembled)
        Assemble();
    // Must come before the selection check below, which reads the flags set here.
    ApplyFilters();
    // The selection must name an entry that is there and may be chosen; else Random is chosen
    // (or, where Random may not be, the first entry that may be).
    int index = IndexOf(_currentSelection);
    if (index < 0 || !_entries[index].Visible || !_entries[index].Interactable) {
        // Random is always found, since Assemble appends it. If neither it nor another visible
        // entry may be chosen, the index stays on Random, so there is still a selection.
        index = IndexOf(CharacterId::Undefined);
        if (!_entries[index].Interactable)
            for (std::size_t i = 0; i < _entries.size(); ++i)
                if (_entries[i].Visible && _entries[i].Interactable) {
                    index = static_cast<int>(i);
                    break;
                }
        if (index >= 0)
            _currentSelection = _entries[index].Id;
    }
    if (!_active) {
        _active = true;
        emit ActiveChanged();
    }
    emit Changed();
    FadeTo(1, nullptr);
}

void CharacterDeckPicker::Hide() {
    // The reset waits for the end of the fade. Reopening stops the running fade first, so that
    // this step does not wipe the filters just handed in. The entries keep the flags they have
    // until the next opening.
    FadeTo(0, [this] {
        _characterFilter = AcceptAll;
        _presentableFilter = AcceptAll;
        _active = false;
        emit ActiveChanged();
    });
}

void CharacterDeckPicker::FadeTo(double to, std::function<void()> then) {
    if (_fade)
        _fade->stop();
    // A fade cut short continues from the current opacity and takes a matching share of the time:
    // closing from 0.2 takes 0.25 * 0.2 + 0.001 = 0.051.
    _fade = Tween::Value(
        this, _opacity, to, RevealTime * std::abs(to - _opacity) + 0.001,
        [this](double value) {
            _opacity = value;
            emit OpacityChanged();
        },
        QEasingCurve::OutCubic);
    if (then)
        Tween::OnFinished(_fade, std::move(then));
}

void CharacterDeckPicker::Assemble() {
    // The order has to match the integer values of the card type, which index both this table and
    // the counts.
    static const char* const kinds[4] = {"Cards-Attack", "Cards-Investigate", "Cards-Overcome",
                                         "Cards-Take-Advantage"};
    const StaticData& data = StaticData::Get();
    for (const CharacterDeck& deck : data.CharacterDecks) {
        if (!deck.Enabled)
            continue;
        Entry entry;
        entry.Id = deck.Id;
        int counts[4] = {0, 0, 0, 0};
        // Only the base cards count: the variant cards come after them and take their places.
        std::size_t variantCards = 0;
        for (const VariantActionCardSet& set : deck.Variants)
            variantCards += set.Cards.size();
        // With 19 cards and two variant sets of 2 each, the first 15 are counted. The sizes are
        // unsigned, so the comparison keeps the subtraction from wrapping round to a huge number;
        // it gives 0 instead.
        std::size_t base = deck.Cards.size() > variantCards ? deck.Cards.size() - variantCards : 0;
        for (std::size_t i = 0; i < base; ++i) {
            int type = ToInt(deck.Cards[i].Type);
            if (type >= 0 && type < 4)
                ++counts[type];
        }
        for (int k = 0; k < 4; ++k)
            entry.Counts[k] = QString::number(counts[k]) + QLatin1Char(' ') + MenuLookup::Ui(kinds[k]);
        // One tick per variant set, all off until ApplyFilters fills them in. Random keeps an
        // empty list.
        entry.Variants.assign(deck.Variants.size(), false);
        _entries.push_back(std::move(entry));
    }
    Entry random;
    for (int k = 0; k < 4; ++k)
        random.Counts[k] = QStringLiteral("? ") + MenuLookup::Ui(kinds[k]);
    _entries.push_back(std::move(random));
    _assembled = true;
}

// Overwrites the ticks as well, so toggles made in an earlier opening last only if the caller's
// variant filter returns them.
void CharacterDeckPicker::ApplyFilters() {
    for (Entry& entry : _entries) {
        bool random = ToInt(entry.Id) < 0;
        entry.Visible = random || _presentableFilter(entry.Id);
        // Random is never hidden, but it can be barred: the character filter is asked about
        // Undefined and must accept it for Random to be selectable.
        entry.Interactable = _characterFilter(random ? CharacterId::Undefined : entry.Id);
        for (std::size_t v = 0; v < entry.Variants.size(); ++v)
            entry.Variants[v] = _variantEnabled(entry.Id, static_cast<int>(v));
    }
}

int CharacterDeckPicker::IndexOf(CharacterId id) const {
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].Id == id)
            return static_cast<int>(i);
    return -1;
}

// Hidden and barred entries are refused here too, so the scene cannot select one by its index.
// Tapping the current entry emits nothing.
void CharacterDeckPicker::OnSelect(int entryIndex) {
    if (entryIndex < 0 || entryIndex >= static_cast<int>(_entries.size()))
        return;
    const Entry& entry = _entries[entryIndex];
    if (!entry.Visible || !entry.Interactable || entry.Id == _currentSelection)
        return;
    _currentSelection = entry.Id;
    emit Changed();
}

// Works on the entry named, chosen or not, and leaves the selection alone. The tick stays in the
// entry until OnDone reads it.
void CharacterDeckPicker::OnVariantToggled(int entryIndex, int variant, bool on) {
    if (entryIndex < 0 || entryIndex >= static_cast<int>(_entries.size()))
        return;
    Entry& entry = _entries[entryIndex];
    if (variant < 0 || variant >= static_cast<int>(entry.Variants.size()) || entry.Variants[variant] == on)
        return;
    entry.Variants[variant] = on;
    emit Changed();
}

void CharacterDeckPicker::OnDone() {
    std::vector<int> ticked = TickedVariants(_currentSelection);
    // For Random this sends the negative id with an empty list.
    emit Done(ToInt(_currentSelection), QList<int>(ticked.begin(), ticked.end()));
}

// Turns the ticks into set numbers: {true, false, true} becomes {0, 2}. An unknown id gives an
// empty list.
std::vector<int> CharacterDeckPicker::TickedVariants(CharacterId id) const {
    std::vector<int> ticked;
    int index = IndexOf(id);
    if (index < 0 || ToInt(id) < 0)
        return ticked;
    const Entry& entry = _entries[index];
    for (std::size_t v = 0; v < entry.Variants.size(); ++v)
        if (entry.Variants[v])
            ticked.push_back(static_cast<int>(v));
    return ticked;
}

QVariantMap CharacterDeckPicker::Item(std::size_t index) const {
    const Entry& entry = _entries[index];
    QVariantMap item;
    item["index"] = static_cast<int>(index);
    item["id"] = ToInt(entry.Id);
    item["name"] = MenuLookup::CharacterName(entry.Id);
    item["portrait"] = MenuLookup::SquarePortrait(entry.Id);
    item["interactable"] = entry.Interactable;
    item["selected"] = entry.Id == _currentSelection;
    QStringList counts;
    for (const QString& count : entry.Counts)
        counts << count;
    item["counts"] = counts;
    QVariantList variants;
    for (std::size_t v = 0; v < entry.Variants.size(); ++v) {
        QVariantMap variant;
        variant["title"] = MenuLookup::VariantTitle(entry.Id, static_cast<int>(v));
        // Indexing a std::vector<bool> may yield a proxy object, so the cast makes sure the map
        // receives a plain bool.
        variant["on"] = static_cast<bool>(entry.Variants[v]);
        variants << variant;
    }
    item["variants"] = variants;
    return item;
}

QVariantList CharacterDeckPicker::Items() const {
    QVariantList items;
    // With entry 1 of four hidden, the list holds three items whose index values are 0, 2 and 3,
    // so a position in this list must not be passed to OnSelect in place of the item's index.
    for (std::size_t index = 0; index < _entries.size(); ++index)
        if (_entries[index].Visible)
            items << Item(index);
    return items;
}

QVariant CharacterDeckPicker::Chosen() const {
    int index = IndexOf(_currentSelection);
    if (index < 0 || !_entries[index].Visible)
        return {};
    return Item(static_cast<std::size_t>(index));
}

} // namespace zelk
