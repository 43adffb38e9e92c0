/*
 * Edits the remembered setup options in place and turns them into a session when the player goes
 * on. On completion it loads the card backs, repairs options that no longer fit the static data,
 * and registers the back button. Setters called from QML write to the options in memory and emit
 * Changed, which makes the scene read the getters again; a counter silences most of them while
 * code makes the changes. The start button waits until the book art has arrived or is known not to
 * come. Going on saves the options, creates the session's game from them and fades to the screen
 * that fits the game type.
 */
#include "setup_game_screen.h"

#include <QtCore/QVariantMap>

#include <algorithm>

#include "app/app_manager.h"
#include "app/asset_bundle_wrangler.h"
#include "app/screen_wrangler.h"
#include "base/log.h"
#include "base/record.h"
#include "book_deck_picker.h"
#include "character_deck_picker.h"
#include "menu_text.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "session/plain_random.h"
#include "session/session.h"
#include "text/localization.h"

namespace zelk {

namespace {

// Raises the screen's counter for a scope: changes made by code trigger no handler.
struct Suppress {
    // A counter rather than a flag lets scopes nest: two guards take it from 0 to 2, and the end
    // of the inner one leaves 1, so handlers stay silent until the outer one ends too.
    explicit Suppress(int& counter) : Counter(counter) { ++Counter; }
    ~Suppress() { --Counter; }
    int& Counter;
};

// Returns a reference, so what the screen writes lands directly in the application's options.
Options& TheOptions() {
    static Options fallback; // only when no application manager runs (never in the game)
    AppManager* app = AppManager::Instance();
    return app ? app->GetOptions() : fallback;
}

// Setters change only the options in memory. They reach the file from here, called after the
// repair of variants and when the screen is left in either direction.
void SaveOptions() {
    if (AppManager* app = AppManager::Instance())
        app->SaveOptions();
}

void FadeTo(GameScreen::Id screen) {
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        wrangler->FadeToScreen(screen);
}

} // namespace

SetupGameScreen::SetupGameScreen(QObject* parent)
    : QObject(parent),
      _characterPicker(new CharacterDeckPicker(this)),
      _bookPicker(new BookDeckPicker(this)) {}

SetupGameScreen::~SetupGameScreen() {
    // The registered handler captures this and must not outlive the screen; token 0 means there is
    // none.
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
    if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance()) {
        // Unloads match the loads requested in componentComplete, whether or not their callbacks
        // have run.
        if (_holdsBookBacks)
            wrangler->UnloadBookBacks();
        if (_holdsCharacterBacks)
            wrangler->UnloadCharacterBacks();
    }
}

SetupOptions& SetupGameScreen::Setup() const {
    return TheOptions().SetupOptions;
}

void SetupGameScreen::componentComplete() {
    {
        // Covers the loading and the repair of options, so that setters and the start button do
        // not react to half-prepared values. It ends before the refresh below.
        Suppress guard(_suppressChangeEvents);
        if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance()) {
            _holdsBookBacks = _holdsCharacterBacks = true;
            wrangler->LoadCharacterBacks(
                [this](const CharacterBackAssets&) { emit _characterPicker->Changed(); }, this);
            wrangler->LoadBookBacks([this](const BookBackAssets&) { InitializeBookBacks(); }, this);
        }
        Initialize();
    }
    if (AppManager* app = AppManager::Instance())
        _backToken = app->AddBackButtonHandler([this] { BackButtonHandler(); });
    // Without a loader no callback will ever come, so the book art is marked as settled here.
    // Otherwise the start button would stay disabled for good.
    if (!AssetBundleWrangler::Instance()) {
        Log::Warning("No card art loader: the book display shows no backs");
        InitializeBookBacks();
    }
    // Refreshes made under the guard returned at once, so the button's state has to be worked out
    // again now that the counter is down.
    RefreshStartButtonState();
    emit Changed();
}

// Runs when the book backs arrive, or directly when there is no loader. It opens the gate that
// RefreshStartButtonState and OnOnwardButton check. The inner block ends the guard before the
// refresh, which would otherwise do nothing.
void SetupGameScreen::InitializeBookBacks() {
    {
        Suppress guard(_suppressChangeEvents);
        _bookArtInitialized = true;
        UpdateBookDisplay();
    }
    RefreshStartButtonState();
    emit Changed();
}

void SetupGameScreen::Initialize() {
    // The name lists below are appended to, so a second run would double them.
    if (_isInitialized)
        return;
    _isInitialized = true;
    // Entries are added in the order of the enum values, which lets the getters use the value
    // itself as the index.
    for (int n = 0; n < CountOf<Difficulty>(); ++n) {
        _difficultyNames << MenuLookup::Ui("Setup-Difficulty-Option-" + std::to_string(n));
        _difficultyInfo << MenuLookup::Ui("Setup-Difficulty-Option-Info-" + std::to_string(n));
    }
    for (int t = 0; t < CountOf<GameType>(); ++t) {
        std::string name = EnumName(static_cast<GameType>(t));
        _gameTypeNames << MenuLookup::Ui("Setup-Game-Type-" + name);
        _gameTypeInfo << MenuLookup::Ui("Setup-Game-Type-" + name + "-Info");
    }
    for (TableTalkMode mode : {TableTalkMode::None, TableTalkMode::Normal, TableTalkMode::OpenHands})
        _tableTalkNames << MenuLookup::Ui("TableTalkMode-" + EnumName(mode));

    Log::Info("Game type is currently {0}", ToInt(Setup().GameType));
    // The order matters. SetGameType ignores an unknown type, so the type is repaired first, and
    // the variants can only be checked once the protagonist they belong to is settled. For
    // solitaire SetGameType already cleans the variants; for the other types the call after it
    // does.
    SanitizeOptions();
    SetGameType(ToInt(Setup().GameType));
    SanitizeVariants();
    UpdateBookDisplay();
}

// Replaces remembered values that are out of range instead of refusing them, so the screen opens
// with any options file. The player count is only held between 1 and the maximum here; SetGameType
// then fits it to the type, so a remembered 0 in a hotseat game becomes 1 and then 2.
void SetupGameScreen::SanitizeOptions() {
    SetupOptions& setup = Setup();
    if (!IsReal(setup.GameType)) {
        Log::Warning("Remembered game type {0} is unknown; set-up starts at solitaire",
                     ToInt(setup.GameType));
        setup.GameType = GameType::Solitaire;
    }
    if (!IsReal(setup.Difficulty)) {
        Log::Warning("Remembered difficulty {0} is unknown; set-up starts at the usual one",
                     ToInt(setup.Difficulty));
        setup.Difficulty = Difficulty::Wizard;
    }
    if (ToInt(setup.TableTalkMode) < 0 || ToInt(setup.TableTalkMode) > ToInt(TableTalkMode::OpenHands))
        setup.TableTalkMode = TableTalkMode::Normal;
    setup.NumberOfPlayers = std::clamp(setup.NumberOfPlayers, 1, Constants::MaxPlayers);
    std::vector<CharacterId> protagonists = ProtagonistChoices();
    if (std::find(protagonists.begin(), protagonists.end(), setup.TobrinCharacter) == protagonists.end()) {
        Log::Warning("Remembered protagonist {0} cannot be played; set-up takes Tobrin",
                     ToInt(setup.TobrinCharacter));
        setup.TobrinCharacter = CharacterId::TobrinOstrevan;
        // The old numbers pointed into the other protagonist's deck and would pick unrelated sets
        // of this one.
        setup.TobrinVariants.clear();
    }
}

void SetupGameScreen::SanitizeVariants() {
    SetupOptions& setup = Setup();
    const StaticData& data = StaticData::Get();
    int protagonistVariants = MenuLookup::VariantCount(setup.TobrinCharacter);
    // With two variant sets, a remembered {0, 2, -1} shrinks to {0}.
    std::erase_if(setup.TobrinVariants, [&](int v) { return v < 0 || v >= protagonistVariants; });
    for (std::size_t i = 0; i < setup.Characters.size(); ++i) {
        CharacterId& id = setup.Characters[i];
        std::vector<int>& variants = setup.Variants[i].Variants;
        // A companion slot is emptied when its id is negative, lies past the deck list, has no
        // enabled deck or is a protagonist, who has a setting of his own. Its variants go with it,
        // because Characters and Variants are parallel lists.
        if (ToInt(id) < 0 || ToInt(id) >= static_cast<int>(data.CharacterDecks.size()) ||
            !MenuLookup::CharacterEnabled(id) || IsProtagonist(id)) {
            id = CharacterId::Undefined;
            variants.clear();
            continue;
        }
        int count = MenuLookup::VariantCount(id);
        std::erase_if(variants, [&](int v) {
            bool invalid = v < 0 || v >= count;
            if (invalid)
                Log::Info("Remove invalid variant {0} from {1}", v, ToInt(id));
            return invalid;
        });
    }
    // Two companions that are one person (a character and its other form) cannot both come.
    if (ToInt(setup.Characters[0]) >= 0 &&
        GameState::IsCharacterOrVariant(setup.Characters[0], setup.Characters[1])) {
        // The first slot wins; the second is emptied together with its variants.
        setup.Characters[1] = CharacterId::Undefined;
        setup.Variants[1].Variants.clear();
    }
    SaveOptions();
}

// The base character comes first and is offered without a check; his other forms follow if their
// decks are enabled. The scene's option indexes refer to this order, so SetProtagonist and
// ProtagonistIndex have to build the list the same way.
std::vector<CharacterId> SetupGameScreen::ProtagonistChoices() const {
    std::vector<CharacterId> choices{CharacterId::TobrinOstrevan};
    const CharacterDeck* deck = StaticData::Get().FindDeck(CharacterId::TobrinOstrevan);
    if (deck)
        for (CharacterId variant : deck->VariantCharacters)
            if (MenuLookup::CharacterEnabled(variant))
                choices.push_back(variant);
    return choices;
}

// ---- choices ----

void SetupGameScreen::SetGameType(int type) {
    // This setter does not look at the suppression counter, because Initialize calls it under the
    // guard and needs its effect on the player count.
    if (type < 0 || type >= CountOf<GameType>())
        return;
    SetupOptions& setup = Setup();
    setup.GameType = static_cast<GameType>(type);
    // Solitaire forces one player and the other types need at least two. Going from four players
    // to solitaire and back therefore gives two, not four.
    if (setup.GameType == GameType::Solitaire)
        setup.NumberOfPlayers = 1;
    else if (setup.NumberOfPlayers < 2)
        setup.NumberOfPlayers = 2;
    if (setup.GameType == GameType::Solitaire)
        SanitizeVariants();
    RefreshStartButtonState();
    emit Changed();
}

void SetupGameScreen::SetDifficulty(int difficulty) {
    if (_suppressChangeEvents > 0 || difficulty < 0 || difficulty >= CountOf<Difficulty>())
        return;
    Setup().Difficulty = static_cast<Difficulty>(difficulty);
    emit Changed();
}

void SetupGameScreen::SetNumberOfPlayers(int players) {
    // The count is fixed in solitaire. In the other types it is clamped, so a request for 1 gives
    // 2.
    if (_suppressChangeEvents > 0 || Setup().GameType == GameType::Solitaire)
        return;
    Setup().NumberOfPlayers = std::clamp(players, 2, Constants::MaxPlayers);
    emit Changed();
}

void SetupGameScreen::SetTableTalk(int mode) {
    if (_suppressChangeEvents > 0 || mode < 0 || mode > ToInt(TableTalkMode::OpenHands))
        return;
    Setup().TableTalkMode = static_cast<TableTalkMode>(mode);
    emit Changed();
}

void SetupGameScreen::SetExtraCard(bool on) {
    if (_suppressChangeEvents > 0)
        return;
    Setup().SolitaireExtraCard = on;
    emit Changed();
}

void SetupGameScreen::SetPrivateGame(bool on) {
    if (_suppressChangeEvents > 0)
        return;
    // This setting lives with the online options, not with the setup options that the neighbouring
    // setters change.
    TheOptions().OnlineGameOptions.PrivateGame = on;
    emit Changed();
}

void SetupGameScreen::SetProtagonist(int optionIndex) {
    std::vector<CharacterId> choices = ProtagonistChoices();
    if (_suppressChangeEvents > 0 || optionIndex < 0 || optionIndex >= static_cast<int>(choices.size()))
        return;
    // Picking the current protagonist again leaves early, which keeps his chosen variants.
    if (Setup().TobrinCharacter == choices[optionIndex])
        return;
    Setup().TobrinCharacter = choices[optionIndex];
    Setup().TobrinVariants.clear();
    RefreshStartButtonState();
    emit Changed();
}

// Keeps each variant in the list at most once: turning on one that is present, or off one that is
// absent, changes nothing. The list holds them in the order they were switched on.
void SetupGameScreen::OnProtagonistVariantToggled(int variant, bool on) {
    if (_suppressChangeEvents > 0 || variant < 0 ||
        variant >= MenuLookup::VariantCount(Setup().TobrinCharacter))
        return;
    std::vector<int>& variants = Setup().TobrinVariants;
    auto found = std::find(variants.begin(), variants.end(), variant);
    if (on && found == variants.end())
        variants.push_back(variant);
    else if (!on && found != variants.end())
        variants.erase(found);
    emit Changed();
}

// ---- companions ----

bool SetupGameScreen::FilterSelectableCharacters(CharacterId id) const {
    // Random may be chosen for both companions. A real character must not be a protagonist, nor
    // the same person as the companion in the other slot.
    if (ToInt(id) < 0)
        return true;
    if (IsProtagonist(id))
        return false;
    // With two slots, 1 minus the current one is the other: 0 gives 1 and 1 gives 0.
    // OnCharacterButton admits no other slot numbers.
    CharacterId other = Setup().Characters[1 - _characterSelectionSlot];
    return ToInt(other) < 0 || !GameState::IsCharacterOrVariant(id, other);
}

// Keeps protagonists out of the picker's display, whereas the filter above only decides what can
// be chosen among those displayed.
bool SetupGameScreen::FilterPresentableCharacters(CharacterId id) const {
    return !IsProtagonist(id);
}

// The id has to match as well, since the same variant number means a different set in another
// character's deck.
bool SetupGameScreen::FilterSelectedVariants(CharacterId id, int variant) const {
    const SetupOptions& setup = Setup();
    const std::vector<int>& variants = setup.Variants[_characterSelectionSlot].Variants;
    return id == setup.Characters[_characterSelectionSlot] &&
           std::find(variants.begin(), variants.end(), variant) != variants.end();
}

void SetupGameScreen::OnCharacterButton(int slot) {
    if (slot < 0 || slot > 1)
        return;
    // Stored before the picker opens, because the filters and the answer all refer to this slot.
    _characterSelectionSlot = slot;
    _characterPicker->SetCurrentSelection(Setup().Characters[slot]);
    // Replaces the connection of an earlier opening that got no answer, so that one Done is
    // handled once.
    disconnect(_pickerDone);
    _pickerDone = connect(_characterPicker, &CharacterDeckPicker::Done, this,
                          [this](int id, const QList<int>& variants) { OnCharacterSelected(id, variants); });
    _characterPicker->Show([this](CharacterId id) { return FilterSelectableCharacters(id); },
                           [this](CharacterId id) { return FilterPresentableCharacters(id); },
                           [this](CharacterId id, int v) { return FilterSelectedVariants(id, v); });
}

void SetupGameScreen::OnCharacterSelected(int characterId, const QList<int>& variants) {
    disconnect(_pickerDone);
    _characterPicker->Hide();
    // The picker is closed and disconnected even when the choice itself is ignored.
    if (_suppressChangeEvents > 0)
        return;
    SetupOptions& setup = Setup();
    // The picker's Random is an empty slot, which the host role fills.
    setup.Characters[_characterSelectionSlot] =
        characterId < 0 ? CharacterId::Undefined : static_cast<CharacterId>(characterId);
    setup.Variants[_characterSelectionSlot].Variants.assign(variants.begin(), variants.end());
    // Variants mean nothing without a character, so whatever the picker sent along with Random is
    // dropped.
    if (characterId < 0)
        setup.Variants[_characterSelectionSlot].Variants.clear();
    RefreshStartButtonState();
    emit Changed();
}

// ---- the book ----

void SetupGameScreen::ShowBookPicker() {
    // The picker works on its own selection, which starts from the remembered book and is copied
    // back only by HideBookPicker.
    _bookPicker->SetCurrentSelection(Setup().BookId);
    _bookPicker->Show();
}

// Closing this way accepts the picker's selection. It is checked like a remembered one, so a book
// that is not enabled turns into Random.
void SetupGameScreen::HideBookPicker() {
    Setup().BookId = _bookPicker->CurrentSelection();
    _bookPicker->Hide();
    UpdateBookDisplay();
    RefreshStartButtonState();
    emit Changed();
}

void SetupGameScreen::UpdateBookDisplay() {
    // A reference, so the replacement below changes the option itself and not just what is
    // displayed.
    BookId& id = Setup().BookId;
    if (ToInt(id) != -1 && !MenuLookup::BookEnabled(id)) {
        Log::Info("Remembered book {0} is not there; set-up shows a random one", ToInt(id));
        id = BookId::Undefined;
    }
}

// Does nothing under a guard, so code that holds one calls this again after its scope. The signal
// goes out only when the state flips.
void SetupGameScreen::RefreshStartButtonState() {
    if (_suppressChangeEvents > 0)
        return;
    BookId id = Setup().BookId;
    // Random needs no enabled book of its own here; the actual book is drawn in OnOnwardButton.
    bool enabled = _bookArtInitialized && (id == BookId::Undefined || MenuLookup::BookEnabled(id));
    if (enabled != _startEnabled) {
        _startEnabled = enabled;
        emit Changed();
    }
}

// ---- leaving ----

void SetupGameScreen::OnOnwardButton() {
    // The press is checked here too, so a call that arrives before the book art is settled starts
    // nothing.
    if (!_bookArtInitialized)
        return;
    Options& options = TheOptions();
    SetupOptions& setup = options.SetupOptions;
    SaveOptions(); // the file keeps a Random book as Random
    // The draw below writes into the options for a moment, because InitializeGameState reads the
    // book from there. This copy is what puts the player's own choice back.
    BookId remembered = setup.BookId;
    AppManager* app = AppManager::Instance();
    if (!app)
        return;
    if (setup.BookId == BookId::Undefined) {
        const auto& books = StaticData::Get().BookDecks;
        bool any = std::any_of(books.begin(), books.end(), [](const BookDeck& book) { return book.Enabled; });
        // Draws until an enabled book comes up: if book 1 is disabled, a draw of 1 is thrown away
        // and the loop goes round again. With no enabled book at all the loop would never end, so
        // any keeps it from starting.
        while (any) {
            auto drawn = static_cast<BookId>(app->DeviceRandom().Range(0, static_cast<int>(books.size())));
            if (MenuLookup::BookEnabled(drawn)) {
                setup.BookId = drawn;
                break;
            }
        }
    }
    Session* session = app->CreateSession();
    session->InitializeGameState(setup);
    // The session now has its concrete book, while the options go back to Random, so the next
    // visit to the screen offers a new draw.
    setup.BookId = remembered;

    GameState& game = session->GameState();
    if (game.BookId == BookId::Oddments) {
        const BookDeck* book = StaticData::Get().FindBook(BookId::Oddments);
        // Starts this book with its full set: cards are listed by id, showdowns by their position
        // in the book. Both lists are cleared first so that nothing is entered twice.
        game.OddmentsOptions.Cards.clear();
        game.OddmentsOptions.Showdowns.clear();
        for (const TargetCard& card : book->Cards)
            game.OddmentsOptions.Cards.push_back(card.Id);
        for (std::size_t i = 0; i < book->Showdowns.size(); ++i)
            game.OddmentsOptions.Showdowns.push_back(static_cast<int>(i));
    }

    // What the host screens start from; their own fields (names, port, passwords) are theirs.
    auto saveNetworkOptions = [&] {
        OnlineGameOptions& online = options.OnlineGameOptions;
        // Passes on the player's choice and not the drawn book, so Random stays Random for the
        // host screens.
        online.BookDeck = remembered;
        online.NumberOfPlayers = setup.NumberOfPlayers;
        online.Difficulty = setup.Difficulty;
        online.TableTalk = setup.TableTalkMode;
    };
    switch (setup.GameType) {
    case GameType::Solitaire:
        // Solitaire has no staging screen, so its host is set up here before the play screen
        // opens.
        session->InitializeSolitaireHost();
        FadeTo(GameScreen::Id::Play);
        break;
    // The hotseat host is not started yet; HotseatScreen does that once the seats are filled.
    case GameType::Hotseat: FadeTo(GameScreen::Id::StagingHotseat); break;
    case GameType::Lan:
    case GameType::Direct:
        saveNetworkOptions();
        FadeTo(GameScreen::Id::StagingOnlineDirect);
        break;
    case GameType::Online:
        options.NetworkHostOptions.PrivateGame = true;
        saveNetworkOptions();
        FadeTo(GameScreen::Id::StagingOnline);
        break;
    default: break;
    }
}

// Going back keeps the choices, which have so far only been changed in memory.
void SetupGameScreen::OnBackButton() {
    SaveOptions();
    FadeTo(GameScreen::Id::StartMenu);
}

void SetupGameScreen::BackButtonHandler() {
    // Back on an open book picker cancels it: the picker is hidden without copying its selection,
    // so the remembered book stays.
    if (_bookPicker->Active()) {
        _bookPicker->Hide();
        return;
    }
    OnBackButton();
}

// ---- what the scene shows ----

int SetupGameScreen::GameTypeValue() const {
    return ToInt(Setup().GameType);
}
int SetupGameScreen::DifficultyValue() const {
    return ToInt(Setup().Difficulty);
}
int SetupGameScreen::NumberOfPlayers() const {
    return Setup().NumberOfPlayers;
}
int SetupGameScreen::TableTalkValue() const {
    return ToInt(Setup().TableTalkMode);
}
bool SetupGameScreen::ExtraCard() const {
    return Setup().SolitaireExtraCard;
}
bool SetupGameScreen::PrivateGame() const {
    return TheOptions().OnlineGameOptions.PrivateGame;
}
bool SetupGameScreen::PrivateGameShown() const {
    return Setup().GameType == GameType::Online;
}

QString SetupGameScreen::Title() const {
    // The name lists are empty until Initialize has run, and QML may read the title before that;
    // the range check then leaves the part after the colon blank.
    int type = GameTypeValue();
    return MenuLookup::Ui("Setup-Title") + QStringLiteral(": ") +
           (type >= 0 && type < _gameTypeNames.size() ? _gameTypeNames[type] : QString());
}

QString SetupGameScreen::GameTypeInfo() const {
    int type = GameTypeValue();
    return type >= 0 && type < _gameTypeInfo.size() ? _gameTypeInfo[type] : QString();
}

QString SetupGameScreen::DifficultyInfo() const {
    int difficulty = DifficultyValue();
    return difficulty >= 0 && difficulty < _difficultyInfo.size() ? _difficultyInfo[difficulty] : QString();
}

int SetupGameScreen::BookIdValue() const {
    return ToInt(Setup().BookId);
}

QString SetupGameScreen::BookTitle() const {
    // Asks for the card back wording, while the hotseat screen uses the plain title.
    return MenuLookup::BookTitle(Setup().BookId, true);
}

QUrl SetupGameScreen::BookArt() const {
    return MenuLookup::BookBack(static_cast<BookId>(BookIdValue()));
}

QString SetupGameScreen::BookCounts() const {
    return BookDeckPicker::CountLabels(Setup().BookId).join(QStringLiteral("  \u00b7  "));
}

// One entry per companion slot, in slot order, so an entry's position is the number
// OnCharacterButton takes.
QVariantList SetupGameScreen::Companions() const {
    QVariantList companions;
    const SetupOptions& setup = Setup();
    for (std::size_t i = 0; i < setup.Characters.size(); ++i) {
        QVariantMap slot;
        CharacterId id = setup.Characters[i];
        slot["id"] = ToInt(id);
        slot["name"] = MenuLookup::CharacterName(id);
        slot["portrait"] = MenuLookup::SquarePortrait(id, setup.Variants[i].Variants);
        slot["variantLine"] = MenuLookup::VariantLine(id, setup.Variants[i].Variants);
        companions << slot;
    }
    return companions;
}

// Positions follow ProtagonistChoices, so the index of an entry can be handed to SetProtagonist
// unchanged.
QVariantList SetupGameScreen::Protagonists() const {
    QVariantList options;
    for (CharacterId id : ProtagonistChoices()) {
        QVariantMap option;
        option["id"] = ToInt(id);
        option["name"] = MenuLookup::CharacterName(id);
        option["portrait"] = MenuLookup::SquarePortrait(id);
        options << option;
    }
    return options;
}

int SetupGameScreen::ProtagonistIndex() const {
    std::vector<CharacterId> choices = ProtagonistChoices();
    auto found = std::find(choices.begin(), choices.end(), Setup().TobrinCharacter);
    // A protagonist who is not among the choices shows as entry 0, the base character.
    return found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
}

QVariantList SetupGameScreen::ProtagonistVariants() const {
    QVariantList toggles;
    const SetupOptions& setup = Setup();
    int count = MenuLookup::VariantCount(setup.TobrinCharacter);
    // One toggle per variant set, on or off, so the position in the list is the variant number
    // that OnProtagonistVariantToggled expects. With variants {1} out of two sets, the first
    // toggle is off and the second on.
    for (int v = 0; v < count; ++v) {
        QVariantMap toggle;
        toggle["title"] = MenuLookup::VariantTitle(setup.TobrinCharacter, v);
        toggle["on"] = std::find(setup.TobrinVariants.begin(), setup.TobrinVariants.end(), v) !=
                       setup.TobrinVariants.end();
        toggles << toggle;
    }
    return toggles;
}

} // namespace zelk
