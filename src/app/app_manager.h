// The application hub: the player's options and their file, the one running game session, the
// autosave and resuming it, the back-key handler stack, portraits and the rich-text report
// templates. Every other part reaches it through `AppManager::Instance()`.
//
// Choices:
// - "options.json" is read once at start onto the defaults. A missing file is created; a damaged
//   one is set aside as "options.json.bad" rather than overwritten (see `LoadUserFile`). Every
//   write is atomic, so a crash leaves the old file or the new one.
// - The seven passwords of the options are `UnsavedText`: the file always holds "", and their
//   values live in the platform's protected storage (`Secrets`), one entry per field. A value an
//   older file still holds in the clear stays in use and moves to protected storage at the next
//   save.
// - Making a session cleans up the one it replaces first, so a dropped game never stays bound to
//   the transports or the current-session switch.
// - A resume that cannot read its game drops the new session, keeps the file, and leaves the
//   player on the start menu with `ResumeFailed` set for it to tell them.
// - Back-key handlers are removed by the token their registration returned; only the top one runs.
#pragma once

#include "app/save_games.h"
#include "model/options.h"
#include "platform/cursor.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

#include <array>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QJSEngine;
class QQmlEngine;

namespace zelk {

class LocalizationManager;
class PlainRandom;
class Secrets;
class Session;
class TextResources;

// The non-screen scenes.
namespace GameModule {
enum class Id { None = 0, Core = 1, Tutorial = 2 };
QString GetName(Id id);
} // namespace GameModule

// The character portraits, as resource paths (":/portraits/..."); from the portraits bundle.
struct PortraitSet {
    std::vector<QString> Square; // by CharacterId
    std::vector<QString> Circle;
    QString RandomSquare, RandomCircle;
    QString EmptySquare, EmptyCircle;
    // Per CharacterId, per variant number: that variant's own portraits (empty: none).
    std::vector<std::vector<std::pair<QString, QString>>> Variants;

    // Reads the portraits bundle's "AssetList.json"; false when it is not a portrait list.
    bool FromAssetList(std::string_view json);
};

// The folder of the built assets (sounds, card-art bundles): $ZELK_ASSETS when set, else "assets"
// beside the executable, "share/zelk" one folder up (an installed game), or "assets" one folder up
// (the build tree keeps the executable in bin/).
QString AssetsFolder();

class AppManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool resumeFailed READ ResumeFailed NOTIFY ResumeFailedChanged)
    Q_PROPERTY(bool saveExists READ SaveExists NOTIFY SaveExistsChanged)

public:
    // Files go to `dataFolder`; passwords to `secrets`. The save-game text comes from `format`
    // (none: the session layer's). Becomes the instance (a second one takes the place).
    AppManager(const QString& dataFolder, Secrets& secrets, std::unique_ptr<SaveGameFormat> format = nullptr,
               QObject* parent = nullptr);
    ~AppManager() override;

    static AppManager* Instance();
    // For QML: the instance that `main` made, owned by C++.
    static AppManager* create(QQmlEngine*, QJSEngine*);

    // Start-up, in order: loads the options file, then initialises localization over `texts`.
    void Wake(const TextResources& texts, const std::string& systemLanguage = "English");
    // The late step, once: copies the sound options into the audio mixer when there is one.
    void Start();

    // ---- options ----
    Options& GetOptions() { return _options; }
    const Options& GetOptions() const { return _options; }
    // Writes the whole record to the options file; false (logged) when it cannot.
    bool SaveOptions();
    // 1 while the tutorial runs, otherwise the option.
    float AnimationScale() const;
    // Tells the manager whether the tutorial runs (the tutorial sets it).
    void SetTutorialRunning(std::function<bool()> running) { _tutorialRunning = std::move(running); }
    // One flag per character deck: the deck is enabled.
    std::vector<bool> LocalCharacterPermissions() const;

    // ---- the session ----
    Session* CurrentSession() const { return _session.get(); }
    // The LAN game picked in the game browser for the direct join screen; none for a typed address.
    std::optional<GameHostInformation> LanHostSelection;
    // A new session, made current; one already held is cleaned up first. It draws from the device's
    // plain generator.
    Session* CreateSession();
    // The device's plain generator: the choices this device makes alone (a new game's seed, a random
    // book, the host's assignments). The platform seeds it; a tool that repeats a run hands in its own.
    zelk::PlainRandom& DeviceRandom() { return *_plainRandom; }
    void SetDeviceRandom(std::shared_ptr<zelk::PlainRandom> random);
    void DestroySession();

    // ---- the autosave ----
    bool SaveExists() const;
    bool SaveGame();
    // Reads the autosave (the tutorial showdown) into the current session; false (logged) when it
    // cannot.
    bool LoadGame();
    bool LoadTutorialShowdown();
    void DeleteGame();
    // Rebuilds a session from the saved game and fades to the play screen; see the header note.
    void ResumeGame(GameToLoad game);
    // The last resume failed; the start menu tells the player and clears it.
    bool ResumeFailed() const { return _resumeFailed; }
    Q_INVOKABLE void ClearResumeFailed();
    // For the start menu.
    Q_INVOKABLE void ResumeAutosave() { ResumeGame(GameToLoad::Autosave); }
    Q_INVOKABLE void DeleteAutosave() { DeleteGame(); }
    // The localization key of what the start menu shows after a failed resume.
    static constexpr const char* ResumeFailedKey = "Menu-Resume-Failed";

    // ---- the back key ----
    // Puts `handler` on top; the token removes it again.
    int AddBackButtonHandler(std::function<void()> handler);
    void RemoveBackButtonHandler(int token);
    // Runs the top handler, when there is one (the frame calls it on Escape or the back key).
    void HandleBackKey();
    std::size_t BackButtonHandlerCount() const { return _backButtonHandlers.size(); }

    // ---- portraits and templates ----
    void SetPortraits(PortraitSet portraits) { _portraits = std::move(portraits); }
    // Registers the portraits bundle (kept while this manager lives) and reads its list; false
    // (logged) when it cannot, and the portraits stay empty.
    bool LoadPortraits(const QString& bundleFile);
    // The portrait of a character, or of the first listed variant that has its own; Random (-2)
    // and Undefined (-1) have pictures of their own. Empty when the portraits are not loaded.
    QString GetSquarePortrait(CharacterId id, const std::vector<int>& variants = {}) const;
    QString GetCirclePortrait(CharacterId id, const std::vector<int>& variants = {}) const;

    // Rich-text wrappers with the one placeholder {0}: a card name, hits, clues and fate points.
    std::string CardNameReportTemplate = "<b><color=#B61D22FF>{0}</color></b>";
    std::string HitsReportTemplate = "<nobr>{0} <sprite name=\"Hits\"></nobr>";
    std::string CluesReportTemplate = "<nobr>{0} <sprite name=\"Clues\"></nobr>";
    std::string FateReportTemplate = "<nobr>{0} <sprite name=\"FP\"></nobr>";

    QString OptionsPath() const { return _optionsPath; }
    QString SavePath() const { return _savePath; }
    SaveGameFormat& Format() { return *_format; }

    // The protected-storage key of each password field, in the options' order.
    static const QStringList& PasswordKeys();

signals:
    void ResumeFailedChanged();
    void SaveExistsChanged();
    // The stored passwords have been applied to the options (after `Wake`).
    void PasswordsLoaded();

private:
    void LoadOptions();
    void LoadPasswords();
    void StorePasswords();
    void ContinueResume(GameToLoad game);
    void FailResume(bool screenUnloaded);
    QString Portrait(CharacterId id, const std::vector<int>& variants, bool square) const;
    // Unregisters the portraits bundle, if one is registered.
    void ReleasePortraitsBundle();

    struct BackHandler {
        int Token;
        std::function<void()> Handler;
    };

    Secrets& _secrets;
    std::unique_ptr<SaveGameFormat> _format;
    Options _options;
    // The app's pointer cursor: the system's own, which the game draws over with nothing.
    Cursor _cursor;
    std::unique_ptr<Session> _session;
    std::shared_ptr<zelk::PlainRandom> _plainRandom;
    QString _optionsPath;
    QString _savePath;
    QString _tutShowdownSavePath = QStringLiteral(":/Games/tutshowdown");
    bool _setupFinished = false;
    bool _resumeFailed = false;
    bool _resuming = false;
    std::unique_ptr<LocalizationManager> _localizationManager;
    std::function<bool()> _tutorialRunning;
    std::vector<BackHandler> _backButtonHandlers; // index 0 is the top
    int _nextToken = 1;
    PortraitSet _portraits;
    QString _portraitsBundle; // the registered bundle file, or empty
    // What protected storage holds for each password, as far as known: saves skip unchanged ones.
    std::array<std::optional<std::string>, 7> _storedPasswords;
};

} // namespace zelk
