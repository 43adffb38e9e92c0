/*
 * Gives the table's parts one place to reach the running session, localized text, sounds and
 * portraits. Most calls fetch a singleton afresh and check it, so nothing here holds on to a
 * session or an app that may go away.
 */
#include "parts_util.h"

#include "parts_host.h"

#include "app/app_manager.h"
#include "model/static_data.h"
#include "session/bridge.h"
#include "session/session.h"
#include "text/localization.h"
#include "view/cards/card_view.h"

namespace zelk {

TablePartsHost::~TablePartsHost() {
    // Only the installed host clears the pointer: when a new host is installed before the old one
    // dies, the new one stays.
    if (_instance == this)
        _instance = nullptr;
}

namespace parts {

Session* CurrentSession() {
    return Session::Instance();
}

GameState* Game() {
    Session* session = Session::Instance();
    return session ? &session->GameState() : nullptr;
}

static QString Lookup(StringDomain domain, std::string_view key) {
    // Until localization is initialized the key itself is the text. The view need not end in a
    // null, so its size is passed along.
    if (!LocalizationManager::Initialized())
        return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    return QString::fromStdString(LocalizationManager::GetString(domain, key));
}

QString UiString(std::string_view key) {
    return Lookup(StringDomain::UI, key);
}
QString CharacterString(std::string_view key) {
    return Lookup(StringDomain::CharDeck, key);
}
QString BookString(std::string_view key) {
    return Lookup(StringDomain::BookDeck, key);
}

void PlayFx(FxSound sound) {
    if (SoundLibrary* library = SoundLibrary::Instance())
        library->PlayFxSound(sound);
}

double AnimationScale() {
    return CardViewSettings::AnimationScale();
}

static std::vector<int> Variants(CharacterId id) {
    if (const GameState* game = Game())
        if (const std::vector<int>* v = game->GetCharacterVariants(id))
            return *v;
    return {};
}

// Portraits are resource paths; QML images take them as URLs.
static QString AsUrl(const QString& path) {
    // ":/a.png" becomes "qrc:/a.png"; other paths pass unchanged.
    return path.startsWith(QLatin1Char(':')) ? QStringLiteral("qrc") + path : path;
}

QString CirclePortrait(CharacterId id) {
    AppManager* app = AppManager::Instance();
    return app && id != CharacterId::Undefined ? AsUrl(app->GetCirclePortrait(id, Variants(id))) : QString();
}

QString SquarePortrait(CharacterId id) {
    AppManager* app = AppManager::Instance();
    return app && id != CharacterId::Undefined ? AsUrl(app->GetSquarePortrait(id, Variants(id))) : QString();
}

static QString DeckString(CharacterId id, const char* suffix) {
    int index = ToInt(id);
    const auto& decks = StaticData::Get().CharacterDecks;
    // The id's number is the index into the decks, so an id outside them, negative ones included,
    // gives an empty string instead of a bad read.
    if (index < 0 || index >= static_cast<int>(decks.size()))
        return {};
    return CharacterString(decks[static_cast<std::size_t>(index)].StringKey + suffix);
}

QString CharacterName(CharacterId id) {
    return DeckString(id, "-Name");
}

QString CharacterNickname(CharacterId id) {
    return DeckString(id, "-Nickname");
}

void Broadcast(std::shared_ptr<IPayload> payload) {
    Session* session = Session::Instance();
    if (session && session->Bridge())
        session->Bridge()->BroadcastMessage(std::move(payload));
}

const Options& DeviceOptions() {
    // Static because a reference is returned, which must outlive the call.
    static const Options defaults;
    Session* session = Session::Instance();
    return session && session->DeviceOptions() ? *session->DeviceOptions() : defaults;
}

} // namespace parts
} // namespace zelk
