/*
 * Holds the state that outlives a single screen and carries out the operations on it. `Wake` must
 * come before `Start`, because the audio levels are copied from the options that `Wake` reads.
 * Passwords take a separate path: the file is read first, then protected storage answers through
 * callbacks that fill the same `_options`. A resume runs from `ResumeGame` to `ContinueResume`,
 * which creates a session, reads the save into it and then picks the next screen. Callbacks that
 * may arrive late hold a guarded pointer and do nothing once the manager is gone.
 */
#include "app/app_manager.h"

#include "app/audio_manager.h"
#include "app/save_games.h"
#include "app/screen_wrangler.h"
#include "app/user_files.h"
#include "base/file.h"
#include "base/json.h"
#include "base/log.h"
#include "base/record.h"
#include "model/static_data.h"
#include "platform/cursor.h"
#include "platform/secrets.h"
#include "session/plain_random.h"
#include "session/session.h"
#include "text/localization.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QResource>
#include <QtQml/QQmlEngine>

#include <array>
#include <exception>
#include <filesystem>
#include <utility>

namespace zelk {

namespace {

AppManager* TheInstance = nullptr;

std::filesystem::path PathOf(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

// The seven password fields, in the order of `AppManager::PasswordKeys`.
std::array<UnsavedText*, 7> PasswordFields(Options& options) {
    // Index i means the same password here, in `PasswordKeys` and in `_storedPasswords`.
    // Reordering just one of them would store a password under another field's key.
    return {&options.SetupOptions.Password,
            &options.NetworkHostOptions.Password,
            &options.NetworkHostOptions.SpectatorPassword,
            &options.NetworkGuestOptions.Password,
            &options.NetworkGuestOptions.SpectatorPassword,
            &options.OnlineGameOptions.Password,
            &options.OnlineGameOptions.SpectatorPassword};
}

// A node that is not a string gives a null QString. `ReadStrings` still appends it, so later
// entries keep their positions, which serve as character indexes.
QString ReadString(JsonNode node) {
    auto text = node.AsString();
    return text ? QString::fromStdString(*text) : QString();
}

std::vector<QString> ReadStrings(JsonNode node) {
    std::vector<QString> list;
    for (std::size_t i = 0; i < node.Size(); ++i)
        list.push_back(ReadString(node[i]));
    return list;
}

} // namespace

QString GameModule::GetName(Id id) {
    switch (id) {
    case Id::Core: return QStringLiteral("Core");
    case Id::Tutorial: return QStringLiteral("Tutorial");
    case Id::None: break;
    }
    return {};
}

bool PortraitSet::FromAssetList(std::string_view json) {
    JsonDocument document(json);
    // `AsString` yields an optional, so a missing "Kind" simply compares unequal. The test comes
    // before the first assignment, which leaves the set untouched when the text is rejected.
    if (!document.IsValid() ||
        document.Root()["Kind"].AsString() != std::optional<std::string>("PortraitAssets"))
        return false;
    JsonNode root = document.Root();
    Square = ReadStrings(root["Square"]);
    Circle = ReadStrings(root["Circle"]);
    RandomSquare = ReadString(root["Random"]["Square"]);
    RandomCircle = ReadString(root["Random"]["Circle"]);
    EmptySquare = ReadString(root["Empty"]["Square"]);
    EmptyCircle = ReadString(root["Empty"]["Circle"]);
    // The other lists are assigned whole, but this one grows by `push_back`, so reading into a
    // used set would otherwise append to the old characters.
    Variants.clear();
    JsonNode variants = root["Variants"];
    for (std::size_t c = 0; c < variants.Size(); ++c) {
        // Pairs hold the square picture first and the circle second; `Portrait` relies on that
        // order. A character without variants still gets an empty list, to keep the outer index
        // aligned.
        std::vector<std::pair<QString, QString>> ofCharacter;
        for (std::size_t v = 0; v < variants[c].Size(); ++v)
            ofCharacter.emplace_back(ReadString(variants[c][v]["Square"]),
                                     ReadString(variants[c][v]["Circle"]));
        Variants.push_back(std::move(ofCharacter));
    }
    return true;
}

QString AssetsFolder() {
    // The override is returned without checking that the folder exists.
    QString chosen = qEnvironmentVariable("ZELK_ASSETS");
    if (!chosen.isEmpty())
        return chosen;
    QDir beside(QCoreApplication::applicationDirPath());
    if (beside.exists("assets"))
        return beside.filePath("assets");
    // An installed game: <prefix>/bin/zelk and <prefix>/share/zelk, wherever the prefix is.
    if (beside.exists("../share/zelk/AssetBundles"))
        return QDir::cleanPath(beside.filePath("../share/zelk"));
    // The last resort, also returned unchecked: an executable in /build/bin gives /build/assets.
    return QDir::cleanPath(beside.filePath("../assets"));
}

bool AppManager::LoadPortraits(const QString& bundleFile) {
    // Each registration maps the file anew: a bundle loaded before is let go first.
    ReleasePortraitsBundle();
    if (!QResource::registerResource(bundleFile)) {
        Log::Error("Failed to load AssetBundle at {0}!", bundleFile.toStdString());
        return false;
    }
    // Recorded before the list is read, so a bundle that registers but has no usable list is still
    // unregistered later.
    _portraitsBundle = bundleFile;
    QFile list(QStringLiteral(":/portraits/AssetList.json"));
    // Parsed into a local set, so `_portraits` changes only once the whole list has been accepted.
    PortraitSet portraits;
    if (!list.open(QIODevice::ReadOnly) || !portraits.FromAssetList(list.readAll().toStdString())) {
        Log::Error("The portraits bundle {0} has no portrait list", bundleFile.toStdString());
        return false;
    }
    _portraits = std::move(portraits);
    return true;
}

// The exchange empties the member as it passes the name on, which makes a second call do nothing.
// Both `LoadPortraits` and the destructor can therefore call this freely.
void AppManager::ReleasePortraitsBundle() {
    if (!_portraitsBundle.isEmpty())
        QResource::unregisterResource(std::exchange(_portraitsBundle, {}));
}

// `secrets` is kept by reference, so the caller must keep it alive as long as the manager. A null
// `format` is replaced here, which is why later code dereferences `_format` without a test.
AppManager::AppManager(const QString& dataFolder, Secrets& secrets, std::unique_ptr<SaveGameFormat> format,
                       QObject* parent)
    : QObject(parent),
      _secrets(secrets),
      _format(format ? std::move(format) : MakeGameSerializerFormat()),
      _plainRandom(std::make_shared<SystemRandom>()),
      _optionsPath(dataFolder + "/options.json"),
      _savePath(dataFolder + "/game.json") {
    Log::Info("Application manager starting");
    TheInstance = this;
}

AppManager::~AppManager() {
    if (_session)
        _session->Cleanup();
    // A later manager in this process (a restart) maps the bundle again.
    ReleasePortraitsBundle();
    // A newer manager may already have taken the place; its registration must survive the end of
    // this one.
    if (TheInstance == this)
        TheInstance = nullptr;
}

AppManager* AppManager::Instance() {
    return TheInstance;
}

// Returns null while no manager exists. C++ ownership stops the QML engine from deleting an object
// it did not make.
AppManager* AppManager::create(QQmlEngine*, QJSEngine*) {
    if (TheInstance)
        QQmlEngine::setObjectOwnership(TheInstance, QQmlEngine::CppOwnership);
    return TheInstance;
}

const QStringList& AppManager::PasswordKeys() {
    // These strings are the lookup names in protected storage. Changing one means a password saved
    // under the old name is no longer found.
    static const QStringList keys = {"options/SetupOptions.Password",
                                     "options/NetworkHostOptions.Password",
                                     "options/NetworkHostOptions.SpectatorPassword",
                                     "options/NetworkGuestOptions.Password",
                                     "options/NetworkGuestOptions.SpectatorPassword",
                                     "options/OnlineGameOptions.Password",
                                     "options/OnlineGameOptions.SpectatorPassword"};
    return keys;
}

void AppManager::Wake(const TextResources& texts, const std::string& systemLanguage) {
    _cursor.Activate();
    // Precedes the localisation set-up, whose callback reads the language from `_options`. The
    // callback looks at the live options at each call, not at a copy taken here.
    LoadOptions();
    _localizationManager = std::make_unique<LocalizationManager>(texts);
    _localizationManager->Initialize(
        [this] {
            return LocaleOptions{_options.AutodetectLanguage, _options.Locale};
        },
        systemLanguage);
}

void AppManager::Start() {
    if (_setupFinished)
        return;
    // Set even when there is no audio manager, so a later call does not try again.
    _setupFinished = true;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetMute(!_options.SoundOn);
        audio->SetMasterVolume(_options.MasterVolume);
        audio->SetSfxVolume(_options.EffectVolume);
        audio->SetMusicVolume(_options.MusicVolume);
        audio->SetAmbienceVolume(_options.AmbienceVolume);
    }
}

// ---- options ----

void AppManager::LoadOptions() {
    // A separate record of defaults supplies the text for a new file, independent of what has been
    // read into `_options`.
    Options defaults;
    LoadUserFile(
        PathOf(_optionsPath), "options file",
        [this](std::string_view text) {
            JsonDocument document(text);
            // Only text that is not a JSON object counts as a damaged file. Single values that
            // cannot be used are logged below and the file is still accepted.
            if (!document.IsValid() || !document.Root().IsObject())
                return false;
            ReadErrors problems = ReadOptions(text, _options);
            if (!problems.Empty())
                Log::Warning("Options file: kept the defaults of what it could not use: {0}",
                             problems.Text());
            return true;
        },
        [&defaults] { return ToJson(defaults); });
    // Must follow the file read, since each field's value from the file is the baseline for
    // noticing an edit.
    LoadPasswords();
}

void AppManager::LoadPasswords() {
    auto fields = PasswordFields(_options);
    // Shared by the callbacks, which can outlive this function. It starts at the full 7 before the
    // first request, so even immediate answers reach 0 only at the last one, and the signal is
    // emitted once.
    auto remaining = std::make_shared<int>(static_cast<int>(fields.size()));
    QPointer<AppManager> self(this);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string fromFile = fields[i]->Value;
        _secrets.Read(PasswordKeys()[static_cast<qsizetype>(i)],
                      [self, i, fromFile, remaining](std::optional<QString> stored) {
                          if (!self)
                              return;
                          // Looked up again through `self` rather than captured, so no pointer
                          // into the options is held while the store answers.
                          UnsavedText* field = PasswordFields(self->_options)[i];
                          if (stored)
                              self->_storedPasswords[i] = stored->toStdString();
                          // An edit made while the store answered wins over the stored value.
                          if (stored && field->Value == fromFile)
                              field->Value = stored->toStdString();
                          if (--*remaining == 0)
                              emit self->PasswordsLoaded();
                      });
    }
}

void AppManager::StorePasswords() {
    auto fields = PasswordFields(_options);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& value = fields[i]->Value;
        bool known = _storedPasswords[i].has_value();
        // With "abc" known to be stored, "abc" is skipped, while "xyz" or a cleared field is
        // written. When nothing is known to be stored, only a non-empty value is written, which is
        // how a password from an older file gets moved.
        if ((known && *_storedPasswords[i] == value) || (!known && value.empty()))
            continue; // nothing new to keep
        _secrets.Write(PasswordKeys()[static_cast<qsizetype>(i)], QString::fromStdString(value));
        _storedPasswords[i] = value;
    }
}

bool AppManager::SaveOptions() {
    // Runs before the file is replaced, so a password that only an older file held is handed to
    // protected storage first.
    StorePasswords();
    std::string reason;
    if (!WriteWholeFile(PathOf(_optionsPath), ToJson(_options), &reason)) {
        Log::Error("Failed to save options file: {0}", reason);
        return false;
    }
    return true;
}

float AppManager::AnimationScale() const {
    // The first test guards against an unset function, which would throw when called.
    if (_tutorialRunning && _tutorialRunning())
        return 1.0F;
    return _options.AnimationScale;
}

std::vector<bool> AppManager::LocalCharacterPermissions() const {
    std::vector<bool> permissions;
    for (const CharacterDeck& deck : StaticData::Get().CharacterDecks)
        permissions.push_back(deck.Enabled);
    return permissions;
}

// ---- the session ----

Session* AppManager::CreateSession() {
    if (_session) {
        Log::Info("Cleaning up session.");
        // The old session is cleaned up and destroyed before the new one is constructed. Assigning
        // straight to `_session` would construct the second while the first still existed.
        _session->Cleanup();
        _session.reset();
    }
    _session = std::make_unique<Session>();
    // The session gets the address of the live options. `_options` is declared ahead of
    // `_session`, so it is destroyed after it.
    _session->SetDeviceOptions(&_options);
    _session->SetPlainRandom(_plainRandom);
    // The manager keeps ownership; the pointer is valid until the next `CreateSession` or
    // `DestroySession`.
    return _session.get();
}

// Null is ignored, so `DeviceRandom` can dereference the member without a test. Sessions created
// from now on receive the new generator.
void AppManager::SetDeviceRandom(std::shared_ptr<zelk::PlainRandom> random) {
    if (random)
        _plainRandom = std::move(random);
}

void AppManager::DestroySession() {
    if (!_session) {
        Log::Info("No session to destroy!");
        return;
    }
    Log::Info("Cleaning up session.");
    _session->Cleanup();
    _session.reset();
}

// ---- the autosave ----

bool AppManager::SaveExists() const {
    return QFile::exists(_savePath);
}

bool AppManager::SaveGame() {
    try {
        if (!_format->WriteFile(PathOf(_savePath)))
            return false; // nothing to save: the old file stays
    } catch (const std::exception& error) {
        Log::Error("Failed to save game: {0}", error.what());
        return false;
    }
    // Emitted on each successful save, including one that overwrites an existing file.
    emit SaveExistsChanged();
    return true;
}

// Takes no session argument and creates none: `ContinueResume` makes the session current before
// calling this.
bool AppManager::LoadGame() {
    std::optional<std::string> text = ReadWholeFile(PathOf(_savePath));
    if (!text) {
        Log::Error("Failed to load game: cannot read {0}", _savePath.toStdString());
        return false;
    }
    // A throw may come after part of the game has been read, so after false the caller should
    // discard the session, as `ContinueResume` does.
    try {
        _format->Read(*text);
    } catch (const std::exception& error) {
        Log::Error("Failed to load game: {0}", error.what());
        return false;
    }
    return true;
}

bool AppManager::LoadTutorialShowdown() {
    QFile file(_tutShowdownSavePath);
    if (!file.open(QIODevice::ReadOnly)) {
        Log::Error("Failed to load showdown save game: no resource {0}", _tutShowdownSavePath.toStdString());
        return false;
    }
    // The array must stay alive through `Read`, because the view passed there points into it
    // without copying.
    QByteArray bytes = file.readAll();
    try {
        _format->Read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::exception& error) {
        Log::Error("Failed to load showdown save game: {0}", error.what());
        return false;
    }
    return true;
}

void AppManager::DeleteGame() {
    if (!SaveExists())
        return;
    QFile file(_savePath);
    if (!file.remove())
        Log::Error("Failed to delete game save: {0}", file.errorString().toStdString());
    emit SaveExistsChanged();
}

void AppManager::ResumeGame(GameToLoad game) {
    if (_resuming)
        return; // one resume at a time: a second request would tear down the first one's session
    ScreenWrangler* wrangler = ScreenWrangler::Instance();
    if (wrangler && wrangler->ActiveScreen() == GameScreen::Id::Play) {
        // Set before the unload begins, so a request arriving while the screen goes away is turned
        // back by the check at the top.
        _resuming = true;
        wrangler->UnloadScreen();
        QPointer<AppManager> self(this);
        // The old session is destroyed only after the screens have settled, not while the play
        // screen is still being unloaded.
        wrangler->WhenSettled([self, game] {
            if (!self)
                return;
            self->DestroySession();
            self->ContinueResume(game);
        });
        return;
    }
    _resuming = true;
    ContinueResume(game);
}

void AppManager::ContinueResume(GameToLoad game) {
    // Cleared first, so both the failing and the successful path leave the manager ready for
    // another resume.
    _resuming = false;
    Session* session = CreateSession();
    // The order matters: the state is initialised from the set-up options, the save is read over
    // it, and `ResumeInitialize` runs only after a successful read.
    session->InitializeGameState(_options.SetupOptions);
    bool loaded = game == GameToLoad::TutShowdown ? LoadTutorialShowdown() : LoadGame();
    ScreenWrangler* wrangler = ScreenWrangler::Instance();
    if (!loaded) {
        // Whatever the reader left in the record is not a game to play: drop it, keep the file
        // (it may load in a later build), and let the start menu say so.
        DestroySession();
        _resumeFailed = true;
        emit ResumeFailedChanged();
        // When the start menu is already active there is no fade, and the signal above is what
        // tells it.
        if (wrangler && wrangler->ActiveScreen() != GameScreen::Id::StartMenu)
            wrangler->FadeToScreen(GameScreen::Id::StartMenu);
        return;
    }
    session->ResumeInitialize();
    if (wrangler)
        wrangler->FadeToScreen(GameScreen::Id::Play);
}

void AppManager::ClearResumeFailed() {
    if (!_resumeFailed)
        return;
    _resumeFailed = false;
    emit ResumeFailedChanged();
}

// ---- the back key ----

int AppManager::AddBackButtonHandler(std::function<void()> handler) {
    // Tokens count up from 1 and are not handed out again after removal, so a stale token cannot
    // remove someone else's handler. Adding A (1) and then B (2) puts B on top; removing 2
    // uncovers A.
    int token = _nextToken++;
    _backButtonHandlers.insert(_backButtonHandlers.begin(), BackHandler{token, std::move(handler)});
    return token;
}

void AppManager::RemoveBackButtonHandler(int token) {
    std::erase_if(_backButtonHandlers, [token](const BackHandler& entry) { return entry.Token == token; });
}

void AppManager::HandleBackKey() {
    if (_backButtonHandlers.empty())
        return;
    // A copy: the handler usually removes itself while it runs.
    std::function<void()> handler = _backButtonHandlers.front().Handler;
    // An empty function on top is not called, yet it still keeps the handlers below it from
    // running.
    if (handler)
        handler();
}

// ---- portraits ----

QString AppManager::Portrait(CharacterId id, const std::vector<int>& variants, bool square) const {
    // Random and Undefined are negative, so they are dealt with before the cast, which would turn
    // them into huge indexes and yield no picture.
    if (id == CharacterId::Random)
        return square ? _portraits.RandomSquare : _portraits.RandomCircle;
    if (id == CharacterId::Undefined)
        return square ? _portraits.EmptySquare : _portraits.EmptyCircle;
    auto index = static_cast<std::size_t>(ToInt(id));
    if (index < _portraits.Variants.size()) {
        const auto& own = _portraits.Variants[index];
        // The order of `variants` is the order of preference. With {3, 1} and two known variants,
        // 3 is out of range and skipped, then 1 is used if its picture is not empty; otherwise the
        // base portrait below serves.
        for (int variant : variants) {
            if (variant < 0 || static_cast<std::size_t>(variant) >= own.size())
                continue;
            const QString& picture = square ? own[static_cast<std::size_t>(variant)].first
                                            : own[static_cast<std::size_t>(variant)].second;
            if (!picture.isEmpty())
                return picture;
        }
    }
    const std::vector<QString>& pictures = square ? _portraits.Square : _portraits.Circle;
    return index < pictures.size() ? pictures[index] : QString();
}

QString AppManager::GetSquarePortrait(CharacterId id, const std::vector<int>& variants) const {
    return Portrait(id, variants, true);
}

QString AppManager::GetCirclePortrait(CharacterId id, const std::vector<int>& variants) const {
    return Portrait(id, variants, false);
}

} // namespace zelk
