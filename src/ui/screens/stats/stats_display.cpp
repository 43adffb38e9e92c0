/*
 * Fills the rows of the statistics panel and holds the book-back art while the panel needs it.
 * Opening a completed panel builds the character rows, asks the wrangler for the backs and builds
 * the book rows from the answer; closing empties both lists. `_initializing` is true from opening
 * to closing, and `_bookArtInitialized` tells that the answer has been used. Together they settle
 * whether `Close` or `InitializeBookBacks` gives the hold back.
 */
#include "stats_display.h"

#include <QtCore/QVariantMap>

#include "app/achievement_tracker.h"
#include "app/asset_bundle_wrangler.h"
#include "base/log.h"
#include "menu_text.h"
#include "model/static_data.h"

namespace zelk {

StatsDisplay::StatsDisplay(QObject* parent) : QObject(parent) {}

StatsDisplay::~StatsDisplay() {
    if (_open && _complete)
        Close();
    // An answer still on its way would be dropped with this panel: its hold goes now.
    if (_waitingForBacks)
        if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance())
            wrangler->UnloadBookBacks();
}

void StatsDisplay::componentComplete() {
    _complete = true;
    if (_open)
        Initialize();
}

// Before the component is complete only the flag is stored, and `componentComplete` acts on its
// final value. A scene that sets `open: false` therefore loads nothing, although the flag starts
// as true.
void StatsDisplay::SetOpen(bool open) {
    if (open == _open)
        return;
    _open = open;
    if (_complete) {
        if (open)
            Initialize();
        else
            Close();
    }
    emit OpenChanged();
}

void StatsDisplay::Initialize() {
    _initializing = true;
    _bookArtInitialized = false;
    SetupCharacterStats();
    if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance()) {
        // Each opening holds the backs once; an answer after closing lets them go again.
        _waitingForBacks = true;
        wrangler->LoadBookBacks(
            [this](const BookBackAssets&) {
                _waitingForBacks = false;
                InitializeBookBacks();
            },
            this);
    } else {
        // Without a wrangler the book rows are built at once, with empty art URLs.
        InitializeBookBacks();
    }
    emit Changed();
}

void StatsDisplay::InitializeBookBacks() {
    if (!_initializing) {
        if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance())
            wrangler->UnloadBookBacks();
        return;
    }
    _bookArtInitialized = true;
    SetupBookStats();
    emit Changed();
}

void StatsDisplay::Close() {
    _bookRows.clear();
    _characterRows.clear();
    _initializing = false;
    // While the answer is still due this stays false and the hold is left alone;
    // `InitializeBookBacks` then finds `_initializing` false and gives it back.
    if (_bookArtInitialized) {
        _bookArtInitialized = false;
        if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance())
            wrangler->UnloadBookBacks();
    }
    emit Changed();
}

void StatsDisplay::SetupBookStats() {
    _bookRows.clear();
    const Achievements& record = Achievements::Instance();
    const auto* wrangler = AssetBundleWrangler::Instance();
    const std::vector<QString>* backs =
        wrangler && wrangler->BookBackAssets() ? &wrangler->BookBackAssets()->CardBacks : nullptr;
    for (const BookDeck& book : StaticData::Get().BookDecks) {
        if (!book.Enabled)
            continue;
        int id = ToInt(book.Id);
        QVariantMap row;
        row["id"] = id;
        row["title"] = MenuLookup::BookTitle(book.Id, false);
        // The id is the index into the backs: with five backs, id 4 gets its art and id 5 an empty
        // URL, but the row stays.
        row["art"] =
            backs && id < static_cast<int>(backs->size()) ? MenuLookup::ResourceUrl((*backs)[id]) : QUrl();
        row["wins"] = record.BookVictories(book.Id);
        row["total"] = record.BookTotal(book.Id);
        _bookRows << row;
    }
}

void StatsDisplay::SetupCharacterStats() {
    _characterRows.clear();
    const Achievements& record = Achievements::Instance();
    for (const CharacterDeck& deck : StaticData::Get().CharacterDecks) {
        if (!deck.Enabled)
            continue;
        QVariantMap row;
        row["id"] = ToInt(deck.Id);
        row["name"] = MenuLookup::CharacterName(deck.Id);
        row["portrait"] = MenuLookup::SquarePortrait(deck.Id);
        row["wins"] = record.CharacterWins(deck.Id);
        row["total"] = record.CharacterTotal(deck.Id);
        _characterRows << row;
    }
}

void StatsDisplay::OnToggleBookStats(bool isOn) {
    if (isOn == _showBooks)
        return;
    _showBooks = isOn;
    emit Changed();
}

// One flag serves both lists, so characters on means books off. When both toggles report the same
// switch, the second finds the flag already set and emits nothing.
void StatsDisplay::OnToggleCharacterStats(bool isOn) {
    OnToggleBookStats(!isOn);
}

} // namespace zelk
