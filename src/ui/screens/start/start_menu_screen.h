// The start menu: the hub of the app. It leads to a new game (every kind opens the set-up screen,
// where the kind is chosen), to the join screens, to resuming or discarding the saved game, to the
// options, rules, cards, credits, strategy guide and tutorial, to the statistics, and offers to
// quit. It plays the title music and shows a small button when the saved online sign-in has run
// out, which leads to the sign-in.
//
// The menu's levels are four plain values the scene animates between: the multiplayer sub-menu
// (depth 1, and 2 for its network level), the guide sub-menu, and the resume-or-discard choice,
// which is modal: while a saved game waits, the rest of the menu and the back key wait with it.
//
// Choices:
// - A resume that failed is told here, over the resume choice (the file is kept).
// - The strategy guide's address is the setting `StrategyGuideKey`; its button shows only when
//   the setting holds an address.
// - The tutorial starts through `TutorialStarter`, which the tutorial installs; its button shows
//   only when one is installed.
// - The guide level's entries, {name, key}, come from here, without those two buttons while they
//   cannot show; the other levels never change and stand in the scene.
// - Every level's buttons only say their entry's name; `Choose` knows what each name does.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <string>

namespace zelk {

class StartMenuScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool showMultiplayerMenu READ ShowMultiplayerMenu NOTIFY Changed)
    Q_PROPERTY(int menuDepth READ MenuDepth NOTIFY Changed)
    Q_PROPERTY(bool showGuideMenu READ GuideMenuShown NOTIFY Changed)
    Q_PROPERTY(bool showLoadMenu READ ShowLoadMenu NOTIFY Changed)
    Q_PROPERTY(bool exitDialogShown READ ExitDialogShown NOTIFY Changed)
    Q_PROPERTY(bool statsShown READ StatsShown NOTIFY Changed)
    Q_PROPERTY(bool resumeFailedShown READ ResumeFailedShown NOTIFY Changed)
    Q_PROPERTY(bool networkButtonShown READ NetworkButtonShown NOTIFY Changed)
    Q_PROPERTY(QVariantList guideEntries READ GuideEntries NOTIFY Changed)

public:
    // The settings key of the strategy guide's web address (empty: no guide button).
    static constexpr const char* StrategyGuideKey = "strategyGuideUrl";
    // Starts the tutorial; set by the tutorial when it is part of the build.
    static std::function<void()> TutorialStarter;
    // Opens a URL in the platform's browser (tests replace it).
    static std::function<bool(const QString&)> OpenUrl;

    explicit StartMenuScreen(QObject* parent = nullptr);
    ~StartMenuScreen() override;

    // A menu entry pressed, by its name; a name that no entry has only logs a warning.
    Q_INVOKABLE void Choose(const QString& name);
    Q_INVOKABLE void ViewStatistics();
    Q_INVOKABLE void HideStatistics();
    Q_INVOKABLE void ResumeGame();
    Q_INVOKABLE void DiscardSave();
    Q_INVOKABLE void DismissResumeFailed();
    Q_INVOKABLE void ExitGame();
    Q_INVOKABLE void CancelExit();
    Q_INVOKABLE void ReallyExitGame();
    Q_INVOKABLE void OnNetworkIconPressed();
    void BackButtonHandler();

    bool ShowMultiplayerMenu() const { return _showMultiplayerMenu; }
    int MenuDepth() const { return _menuDepth; }
    bool GuideMenuShown() const { return _showGuideMenu; }
    bool ShowLoadMenu() const { return _showLoadMenu; }
    bool ExitDialogShown() const { return _exitDialogShown; }
    bool StatsShown() const { return _statsShown; }
    bool ResumeFailedShown() const { return _resumeFailedShown; }
    bool NetworkButtonShown() const { return _networkButtonShown; }
    bool StrategyGuideAvailable() const;
    bool TutorialAvailable() const { return static_cast<bool>(TutorialStarter); }
    QVariantList GuideEntries() const;

    // The sign-in events of the game-service client (connected when one runs).
    void OnLoggedIn(const std::string& user);
    void OnRefreshFailed(const std::string& reason);
    void OnLoggedOut();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void Changed();

private:
    // What the menu's entries do.
    void StartSinglePlayerGame();
    void PickMultiplayerGame();
    void PickRealTimeMultiplayer();
    void StartHotseatMultiplayer();
    void CreateRealtimeLanGame();
    void CreateRealtimeInternetGame();
    void JoinInternetGame();
    void JoinDirectGame();
    void BackFromJoin();
    void ShowGuideMenu();
    void BackFromGuide();
    void ViewManual();
    void ViewCardBrowser();
    void ViewCredits();
    void ViewStrategyGuide();
    void ViewOptions();
    void StartTutorial();

    void SetFlag(bool& flag, bool value);
    void OnResumeFailedChanged();

    bool _showMultiplayerMenu = false;
    int _menuDepth = 0;
    bool _showGuideMenu = false;
    bool _showLoadMenu = false;
    bool _exitDialogShown = false;
    bool _statsShown = false;
    bool _resumeFailedShown = false;
    bool _networkButtonShown = false;
    int _backToken = 0;
    struct Listeners;
    std::unique_ptr<Listeners> _listeners;
};

} // namespace zelk
