/*
 * Moves the news panel between closed, summary and details by chains of small scale animations.
 * Everything rests on `Step`, which eases one member and then runs a callback; the larger changes
 * nest these callbacks, so a box's active flag falls only after the box has folded. Items come in
 * through the news signal or `Show`, and both lead to `ShowItem`, which picks the chain that fits
 * what is open. The buttons and counter are worked out once the summary has settled.
 */
#include "news_display.h"

#include "net/online_services.h"
#include "platform/tween.h"
#include "text/localization.h"
#include "ui/widgets/link_text.h"

#include <QtCore/QVariantAnimation>

namespace zelk {

NewsDisplay::NewsDisplay(QObject* parent) : QObject(parent) {}

NewsDisplay::~NewsDisplay() = default;

void NewsDisplay::componentComplete() {
    // An answer without items leaves what shows: the list under the summary stays the one it came from.
    _listening = News::NewsReceived().Connect([this](const std::vector<NewsItem>& items) {
        if (!items.empty())
            Show(items);
    });
}

// The address of `value` is kept after the call returns, so it must be a member of this object,
// never a local. The finished handler writes `to` itself, so `done` finds the exact end value when
// it starts the next step.
void NewsDisplay::Step(double& value, double to, Done done) {
    const double from = value;
    double* target = &value;
    QVariantAnimation* animation = Tween::Value(this, from, to, StepSeconds, [this, target](double v) {
        *target = v;
        emit Changed();
    });
    connect(animation, &QAbstractAnimation::finished, this, [this, target, to, done = std::move(done)] {
        *target = to;
        emit Changed();
        if (done)
            done();
    });
}

void NewsDisplay::Show(std::vector<NewsItem> items, Done ready) {
    _newsItems = std::move(items);
    _currentNewsIndex = 0;
    if (!_newsItems.empty())
        ShowItem(0, std::move(ready));
}

void NewsDisplay::PutTexts(int index) {
    const NewsItem& item = _newsItems[static_cast<std::size_t>(index)];
    _summaryText = QString::fromStdString(LocalizationManager::ProcessTags(item.Summary));
    _detailsText = QString::fromStdString(LocalizationManager::ProcessTags(item.Details));
    emit Changed();
}

void NewsDisplay::ShowItem(int newsIndex, Done ready) {
    // An index outside the list, such as 3 when there are 3 items, turns the whole panel off.
    if (newsIndex < 0 || newsIndex >= ItemCount()) {
        _panelActive = false;
        emit Changed();
        return;
    }
    _panelActive = true;
    if (_summaryActive) {
        Step(_summaryTextScaleX, 0, [this, newsIndex, ready = std::move(ready)]() mutable {
            // The text has no width at this moment, so the swap is not seen; the box around it
            // stays open.
            PutTexts(newsIndex);
            Step(_summaryTextScaleX, 1, [this, ready = std::move(ready)] {
                RefreshNavigation();
                if (ready)
                    ready();
            });
        });
    } else if (_detailsActive) {
        // The details flag is down by the time `ShowItem` runs again, so the second pass does not
        // come back to this branch.
        HideDetails(
            [this, newsIndex, ready = std::move(ready)]() mutable { ShowItem(newsIndex, std::move(ready)); });
    } else {
        PutTexts(newsIndex);
        ShowSummary(std::move(ready));
    }
}

void NewsDisplay::HideDetails(Done done) {
    Step(_detailsScale, 0, [this, done = std::move(done)] {
        _detailsActive = false;
        emit Changed();
        if (done)
            done();
    });
}

void NewsDisplay::HideSummary(Done done) {
    _summaryScaleX = 1;
    Step(_summaryScaleY, 0, [this, done = std::move(done)] {
        _summaryActive = false;
        emit Changed();
        if (done)
            done();
    });
}

void NewsDisplay::ShowSummary(Done done) {
    // Runs even when no details are open; the step then merely delays the summary.
    HideDetails([this, done = std::move(done)]() mutable {
        _summaryActive = true;
        _summaryScaleX = 1;
        _summaryScaleY = 0;
        _summaryTextScaleX = 1;
        emit Changed();
        Step(_summaryScaleY, 1, [this, done = std::move(done)] {
            RefreshNavigation();
            if (done)
                done();
        });
    });
}

void NewsDisplay::ShowDetails(Done done) {
    HideSummary([this, done = std::move(done)]() mutable {
        _detailsActive = true;
        ++_detailsOpened;
        // The toggle stays hidden while the details are open; `RefreshNavigation` shows it again
        // with the summary.
        _toggleShown = false;
        _detailsScale = 0;
        emit Changed();
        Step(_detailsScale, 1, std::move(done));
    });
}

void NewsDisplay::Hide(Done done) {
    if (_summaryActive)
        HideSummary(std::move(done));
    else if (_detailsActive)
        HideDetails(std::move(done));
    else if (done)
        done();
}

void NewsDisplay::OnToggleNewsDisplay(bool isOn) {
    if (isOn) {
        // The signal is raised when the last animation has ended, not at the click.
        ShowSummary([this] { DisplayToggled(true); });
    } else if (_detailsActive) {
        HideDetails([this] { DisplayToggled(false); });
    } else if (_summaryActive) {
        HideSummary([this] { DisplayToggled(false); });
    }
}

void NewsDisplay::OnNextItem() {
    if (_newsItems.empty())
        return;
    // Wraps round: with 3 items, index 2 goes on to 0.
    _currentNewsIndex = _currentNewsIndex + 1 >= ItemCount() ? 0 : _currentNewsIndex + 1;
    ShowItem(_currentNewsIndex);
}

void NewsDisplay::OnPreviousItem() {
    if (_newsItems.empty())
        return;
    // Wraps the other way: with 3 items, index 0 goes to 2.
    _currentNewsIndex = _currentNewsIndex - 1 < 0 ? ItemCount() - 1 : _currentNewsIndex - 1;
    ShowItem(_currentNewsIndex);
}

void NewsDisplay::OnClickLink(const QString& link) {
    LinkText opener;
    opener.OpenLink(link);
}

void NewsDisplay::RefreshNavigation() {
    _toggleShown = true;
    // With 3 items, index 0 shows only next, 1 shows both and 2 only previous. A single item shows
    // neither button and no counter.
    _previousShown = _currentNewsIndex > 0;
    _nextShown = ItemCount() >= 2 && _currentNewsIndex < ItemCount() - 1;
    _countShown = ItemCount() > 1;
    _countText = QStringLiteral("%1/%2").arg(_currentNewsIndex + 1).arg(ItemCount());
    emit Changed();
}

} // namespace zelk
