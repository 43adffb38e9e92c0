/*
 * Loads numbered title and body texts once and pages through them, scaling one section out and the
 * next in. Four parallel lists share the section number as index, and the paging calls all pass
 * through ShowSection, which refuses a request while a change runs. Each animation step emits
 * Changed, on which bindings read the flags and scales again.
 */
#include "credits_screen.h"

#include <QtCore/QVariantMap>

#include "app/app_manager.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "menu_text.h"
#include "platform/tween.h"
#include "ui/widgets/link_text.h"

namespace zelk {

CreditsScreen::CreditsScreen(QObject* parent) : QObject(parent) {}

CreditsScreen::~CreditsScreen() {
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
}

void CreditsScreen::componentComplete() {
    bool ok = false;
    // A count that is no number or lies below 1 becomes 0: the lists stay empty and ShowSection(0)
    // below returns at its range check.
    int count = MenuLookup::Ui("Credits-Count").toInt(&ok);
    if (!ok || count < 1) {
        Log::Error("The credits say nothing of how many sections they have");
        count = 0;
    }
    for (int i = 0; i < count; ++i) {
        std::string prefix = "Credits-" + std::to_string(i);
        _titles << MenuLookup::Ui(prefix + "-Title");
        _bodies << MenuLookup::Ui(prefix + "-Body");
        _active << false;
        _scales << 1.0;
    }
    if (AppManager* app = AppManager::Instance())
        _backToken = app->AddBackButtonHandler([this] { BackButton(); });
    emit Loaded();
    // _currentSection starts at 0, so this first call takes the branch without animation and just
    // marks section 0 as the active one.
    ShowSection(0);
}

QVariantList CreditsScreen::Actives() const {
    QVariantList list;
    for (bool active : _active)
        list << active;
    return list;
}

QVariantList CreditsScreen::Scales() const {
    QVariantList list;
    for (double scale : _scales)
        list << scale;
    return list;
}

void CreditsScreen::ShowSection(int section) {
    if (_inTransition || section < 0 || section >= Count())
        return;
    int old = _currentSection;
    _currentSection = section;
    if (old == section) {
        for (int i = 0; i < Count(); ++i)
            _active[i] = i == section;
        _scales[section] = 1;
        emit Changed();
        return;
    }
    // Stays set until the second tween ends, so two changes never write the same scales at once.
    // Going from 0 to 1 runs _scales[0] from 1 to 0, then _scales[1] from 0 to 1.
    _inTransition = true;
    _active[section] = true;
    _scales[section] = 0;
    emit Changed();
    // The old one shrinks away, then the new one grows in; the old one stays, at nothing.
    auto* shrink = Tween::Value(this, _scales[old], 0, HalfChange, [this, old](double v) {
        _scales[old] = v;
        emit Changed();
    });
    Tween::OnFinished(shrink, [this, section] {
        auto* grow = Tween::Value(this, 0, 1, HalfChange, [this, section](double v) {
            _scales[section] = v;
            emit Changed();
        });
        Tween::OnFinished(grow, [this] {
            _inTransition = false;
            emit Changed();
        });
    });
}

void CreditsScreen::OnClickLink(const QString& link) {
    // Only web addresses open; the link checker refuses and logs anything else.
    LinkText opener;
    opener.OpenLink(link);
}

void CreditsScreen::BackButton() {
    ScreenWrangler* wrangler = ScreenWrangler::Instance();
    // A press while this screen still fades in is refused, and leaves the screen as it was.
    if (_leaving || !wrangler || !wrangler->FadeToScreen(GameScreen::Id::StartMenu))
        return;
    _leaving = true;
}

} // namespace zelk
