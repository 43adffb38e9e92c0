// The start menu's news panel: the game service's news items one at a time, as a short summary
// with previous and next and an "n/m" counter, and on request an item's full text in a scrolling
// box over the menu. A toggle opens and closes it. Links open in the browser (web addresses only).
//
// Every change of what shows is a 0.1 s scale animation, and each step starts when the one before
// it has finished: the panel is closed, or shows the summary, or the details, and a change from
// one box to the other always folds the one away before the other grows. The boxes' scales are
// properties the scene binds to.
//
// Choices:
// - The news texts come from the service: they carry our own markup only (the scene shows them
//   through `LinkText` with the service's origin), never markup of their own.
// - The panel hears the news cache while it exists, and shows the first item of every answer that
//   has items; an empty answer changes nothing.
#pragma once

#include "base/signal.h"
#include "net/service_records.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace zelk {

class NewsDisplay : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool panelActive READ PanelActive NOTIFY Changed)
    Q_PROPERTY(bool toggleShown READ ToggleShown NOTIFY Changed)
    Q_PROPERTY(bool summaryActive READ SummaryActive NOTIFY Changed)
    Q_PROPERTY(bool detailsActive READ DetailsActive NOTIFY Changed)
    Q_PROPERTY(double summaryScaleX READ SummaryScaleX NOTIFY Changed)
    Q_PROPERTY(double summaryScaleY READ SummaryScaleY NOTIFY Changed)
    Q_PROPERTY(double summaryTextScaleX READ SummaryTextScaleX NOTIFY Changed)
    Q_PROPERTY(double detailsScale READ DetailsScale NOTIFY Changed)
    Q_PROPERTY(QString summaryText READ SummaryText NOTIFY Changed)
    Q_PROPERTY(QString detailsText READ DetailsText NOTIFY Changed)
    Q_PROPERTY(bool previousShown READ PreviousShown NOTIFY Changed)
    Q_PROPERTY(bool nextShown READ NextShown NOTIFY Changed)
    Q_PROPERTY(bool countShown READ CountShown NOTIFY Changed)
    Q_PROPERTY(QString countText READ CountText NOTIFY Changed)
    // Rises each time the details open, so the scene scrolls them to the top.
    Q_PROPERTY(int detailsOpened READ DetailsOpened NOTIFY Changed)
    Q_PROPERTY(int itemCount READ ItemCount NOTIFY Changed)

public:
    using Done = std::function<void()>;
    static constexpr double StepSeconds = 0.1;

    explicit NewsDisplay(QObject* parent = nullptr);
    ~NewsDisplay() override;

    void Show(std::vector<NewsItem> items, Done ready = {});
    void ShowItem(int newsIndex, Done ready = {});
    void ShowSummary(Done done = {});
    void HideSummary(Done done = {});
    void ShowDetails(Done done = {});
    void HideDetails(Done done = {});
    void Hide(Done done = {});

    Q_INVOKABLE void OnToggleNewsDisplay(bool isOn);
    Q_INVOKABLE void OnNextItem();
    Q_INVOKABLE void OnPreviousItem();
    Q_INVOKABLE void OnExpandDetails() { ShowDetails(); }
    Q_INVOKABLE void OnCollapseDetails() { ShowSummary(); }
    Q_INVOKABLE void OnClickLink(const QString& link);

    // The panel was opened or closed by its toggle.
    Signal<bool> DisplayToggled;

    int CurrentIndex() const { return _currentNewsIndex; }
    int ItemCount() const { return static_cast<int>(_newsItems.size()); }
    bool PanelActive() const { return _panelActive; }
    bool ToggleShown() const { return _toggleShown; }
    bool SummaryActive() const { return _summaryActive; }
    bool DetailsActive() const { return _detailsActive; }
    double SummaryScaleX() const { return _summaryScaleX; }
    double SummaryScaleY() const { return _summaryScaleY; }
    double SummaryTextScaleX() const { return _summaryTextScaleX; }
    double DetailsScale() const { return _detailsScale; }
    QString SummaryText() const { return _summaryText; }
    QString DetailsText() const { return _detailsText; }
    bool PreviousShown() const { return _previousShown; }
    bool NextShown() const { return _nextShown; }
    bool CountShown() const { return _countShown; }
    QString CountText() const { return _countText; }
    int DetailsOpened() const { return _detailsOpened; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void Changed();

private:
    // Eases `value` to `to` over one step, then runs `done`.
    void Step(double& value, double to, Done done);
    void RefreshNavigation();
    void PutTexts(int index);

    std::vector<NewsItem> _newsItems;
    int _currentNewsIndex = 0;
    bool _panelActive = true;
    bool _toggleShown = true;
    bool _summaryActive = false;
    bool _detailsActive = false;
    double _summaryScaleX = 1, _summaryScaleY = 1, _summaryTextScaleX = 1, _detailsScale = 1;
    QString _summaryText, _detailsText;
    bool _previousShown = false, _nextShown = false, _countShown = false;
    QString _countText;
    int _detailsOpened = 0;
    Connection _listening;
};

} // namespace zelk
