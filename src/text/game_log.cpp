/*
 * Turns game events into localised, styled lines, stores them and announces each to listeners. An
 * event method collects its pieces (actor, card, target, dice), LogEvent puts them into the
 * template for its key, and Append stores the result. Pieces whose text was found are kept by deck
 * or book, and templates by key, until the texts, the static tables or the content change. Other
 * pieces live in a scratch list that Append empties, so a reference to a piece is meant for the
 * line being built and no longer.
 */
#include "text/game_log.h"

#include "model/abilities.h"
#include "model/static_data.h"
#include "text/localization.h"

namespace zelk {

namespace {

constexpr std::string_view StyleEnd = "</style>";

// The style is the complete opening tag. The result is never empty, even for an empty text, which
// lets an empty string in the kept names mean "not looked up yet".
std::string Styled(std::string_view style, const std::string& text) {
    std::string out;
    out.reserve(style.size() + text.size() + StyleEnd.size());
    out += style;
    out += text;
    out += StyleEnd;
    return out;
}

std::string CharDeckText(const std::string& key) {
    return LocalizationManager::GetString(StringDomain::CharDeck, key);
}

} // namespace

// ---- content ----

std::string StaticDataLogContent::DeckStringKey(CharacterId deck) const {
    // An unknown deck gives an empty key. The text keys built from it then start at their suffix,
    // such as -Nickname.
    const CharacterDeck* found = StaticData::Get().FindDeck(deck);
    return found ? found->StringKey : std::string();
}

int StaticDataLogContent::DeckPersons(CharacterId deck) const {
    const CharacterDeck* found = StaticData::Get().FindDeck(deck);
    // One person for an unknown deck selects the singular template.
    return found ? found->Number : 1;
}

std::optional<ActionType> StaticDataLogContent::CardType(CharacterId deck, int card) const {
    const CharacterDeck* found = StaticData::Get().FindDeck(deck);
    if (!found || card < 0 || card >= static_cast<int>(found->Cards.size()))
        return std::nullopt;
    return found->Cards[static_cast<std::size_t>(card)].Type;
}

ActionType StaticDataLogContent::TalentCounterType(CharacterId deck) const {
    const CharacterDeck* found = StaticData::Get().FindDeck(deck);
    // Covers both a missing deck and a deck without a talent, so the talent is never read through
    // a null pointer.
    return found && found->Talent ? found->Talent->CounterType() : ActionType::None;
}

std::string StaticDataLogContent::BookStringKey(BookId book) const {
    const BookDeck* found = StaticData::Get().FindBook(book);
    return found ? found->StringKey : std::string();
}

std::optional<TargetType> StaticDataLogContent::TargetCardType(BookId book, int card) const {
    const BookDeck* found = StaticData::Get().FindBook(book);
    // The card number is tested before the cast to an unsigned index, where a negative one would
    // become huge.
    if (!found || card < 0 || card >= static_cast<int>(found->Cards.size()))
        return std::nullopt;
    return found->Cards[static_cast<std::size_t>(card)].Type;
}

// ---- the log ----

GameLog::GameLog() : _content(std::make_shared<StaticDataLogContent>()) {
    // Room for the first lines without reallocation; a starting size, not a limit.
    _log.reserve(1000);
}

// Uninstalls the sink only if it is still this log, so one installed since is left in place.
GameLog::~GameLog() {
    if (GameLogSink::Current() == this)
        GameLogSink::Install(nullptr);
}

GameLog& GameLog::Instance() {
    // The initialiser of a function-local static runs once, on the first call, so the log is made
    // and installed together. Later calls do not install it again and so do not displace another
    // sink.
    static GameLog& log = []() -> GameLog& {
        static GameLog made;
        GameLogSink::Install(&made);
        return made;
    }();
    return log;
}

void GameLog::SetContent(std::shared_ptr<const GameLogContent> content) {
    if (content == _content)
        return;
    // Kept names came from the old content and have to go with it. The pointer may be null: the
    // lookups test it and fall back to empty keys, one person or no type.
    _content = std::move(content);
    Forget();
}

void GameLog::Log(std::string_view message, std::span<const std::string> arguments) {
    // Without arguments the message is taken as it stands. A finished line, such as a restored
    // one, may contain braces and must not be read as a template.
    Append(arguments.empty() ? std::string(message) : FormatNumbered(message, arguments));
}

void GameLog::Append(std::string line) {
    _log.push_back(std::move(line));
    // The line is a complete string by now, so the scratch pieces it was built from can go.
    // Clearing them any earlier would leave the views that LogEvent formats dangling.
    _loose.clear();
    OnLogMessage(_log.back());
}

// Adds to the lines already there instead of replacing them, and listeners hear each restored line
// just like a new one.
void GameLog::Restore(std::span<const std::string> lines) {
    for (const std::string& line : lines)
        Log(line);
    Log(GameLoadedLine);
}

// ---- what was found ----

void GameLog::Refresh() const {
    // Either counter moving on means that a kept name or template may be out of date. The check is
    // made on lookup, so nobody has to tell the log about a change.
    if (_textsGeneration != LocalizationManager::Generation() ||
        _tablesGeneration != StaticData::Generation())
        Forget();
}

void GameLog::Forget() const {
    // A fresh entry also sets the number of persons back to 0, which Template reads as "not asked
    // yet".
    for (DeckNames& deck : _decks)
        deck = DeckNames();
    for (auto& book : _targets)
        book.clear();
    for (auto& templates : _templates)
        templates.clear();
    // Records what the emptied stores now belong to; without this, Refresh would empty them again
    // on every lookup.
    _textsGeneration = LocalizationManager::Generation();
    _tablesGeneration = StaticData::Generation();
}

// None for an id that is not real, which callers take as "build the piece but do not keep it".
GameLog::DeckNames* GameLog::Deck(CharacterId deckId) const {
    Refresh();
    return IsReal(deckId) ? &_decks[static_cast<std::size_t>(ToInt(deckId))] : nullptr;
}

const std::string& GameLog::Named(std::string& slot, StringDomain domain, const std::string& key,
                                  std::string_view style) const {
    const LocalizationManager* texts = LocalizationManager::Instance();
    // Only a text that was found is kept. Otherwise the result of GetString is styled for this
    // line alone, and the next line looks the text up again.
    if (const std::string* found = texts ? texts->Find(domain, key) : nullptr) {
        slot = Styled(style, *found);
        return slot;
    }
    return Loose(Styled(style, LocalizationManager::GetString(domain, key)));
}

const std::string& GameLog::Loose(std::string piece) const {
    // One line can hold references to several loose pieces at once, so the container must not move
    // its elements when it grows.
    return _loose.emplace_back(std::move(piece));
}

// ---- pieces ----

std::string GameLog::DeckKey(CharacterId deckId) const {
    return _content ? _content->DeckStringKey(deckId) : std::string();
}

const std::string& GameLog::Template(std::string_view key, CharacterId actorId) const {
    // Called for its refresh as well: the templates below must be current even when the actor has
    // no entry of its own.
    DeckNames* deck = Deck(actorId);
    int persons = deck ? deck->Persons : 0;
    if (persons == 0) {
        persons = _content ? _content->DeckPersons(actorId) : 1;
        if (deck)
            deck->Persons = persons;
    }
    // The two forms are kept in separate maps under the same plain key. For a deck of two persons,
    // GameLog-PassTurn is looked up as GameLog-PassTurn-Plural but kept in map 1 as
    // GameLog-PassTurn, so a hit needs no new string.
    bool plural = _content && persons > 1;
    auto& kept = _templates[plural ? 1 : 0];
    if (auto it = kept.find(key); it != kept.end())
        return it->second;
    std::string full(key);
    if (plural)
        full += "-Plural";
    const LocalizationManager* texts = LocalizationManager::Instance();
    if (const std::string* found = texts ? texts->Find(StringDomain::UI, full) : nullptr)
        return kept.emplace(std::string(key), *found).first->second;
    return Loose(LocalizationManager::GetString(StringDomain::UI, full));
}

void GameLog::LogEvent(std::string_view key, CharacterId actorId,
                       std::initializer_list<std::string_view> arguments) {
    // The arguments are views of kept names, loose pieces or the caller's temporaries. All of them
    // last until this call returns, and the line is formatted before Append clears the loose ones.
    Append(FormatNumbered(Template(key, actorId), std::span<const std::string_view>(arguments)));
}

const std::string& GameLog::Actor(CharacterId deckId) const {
    constexpr std::string_view style = "<style=\"ActorName\">";
    DeckNames* deck = Deck(deckId);
    if (deck && !deck->Actor.empty())
        return deck->Actor;
    // A deck whose key is Abc gives the entry Abc-Nickname.
    std::string entry = DeckKey(deckId) + "-Nickname";
    return deck ? Named(deck->Actor, StringDomain::CharDeck, entry, style)
                : Loose(Styled(style, CharDeckText(entry)));
}

const std::string& GameLog::ActionCardName(CharacterId deckId, int cardId) const {
    // Numbers outside the kept range get no slot, so a stray card number cannot make the list grow
    // without bound.
    DeckNames* deck = cardId >= 0 && cardId < KeptCards ? Deck(deckId) : nullptr;
    std::string* slot = nullptr;
    if (deck) {
        // Grows just far enough: card 7 in a list of 3 makes it 8 long, and the new entries stay
        // empty until they are asked for.
        if (deck->Cards.size() <= static_cast<std::size_t>(cardId))
            deck->Cards.resize(static_cast<std::size_t>(cardId) + 1);
        slot = &deck->Cards[static_cast<std::size_t>(cardId)];
        if (!slot->empty())
            return *slot;
    }
    std::string entry = DeckKey(deckId) + "-Card-" + std::to_string(cardId) + "-Title";
    std::optional<ActionType> type = _content ? _content->CardType(deckId, cardId) : std::nullopt;
    // The type becomes an index into the styles, so one outside that table is handled like a
    // missing card: an unstyled title, not kept, and a warning each time.
    if (!type || ToInt(*type) < 0 || ToInt(*type) >= static_cast<int>(ActionStyles.size())) {
        std::string title = CharDeckText(entry);
        zelk::Log::Warning("Game log: deck {0} has no action card {1}", ToInt(deckId), cardId);
        return Loose(std::move(title));
    }
    std::string_view style = ActionStyles[static_cast<std::size_t>(ToInt(*type))];
    return slot ? Named(*slot, StringDomain::CharDeck, entry, style)
                : Loose(Styled(style, CharDeckText(entry)));
}

const std::string& GameLog::StuntName(CharacterId deckId) const {
    return FeatureName(deckId, &DeckNames::Stunt, "-Stunt-Title", "<style=\"LogStuntText\">");
}

const std::string& GameLog::TalentName(CharacterId deckId) const {
    return FeatureName(deckId, &DeckNames::Talent, "-Talent-Title", "<style=\"LogTalentText\">");
}

// The pointer to member picks which name of the deck is read and filled, so stunts and talents
// share one lookup and differ only in suffix and style.
const std::string& GameLog::FeatureName(CharacterId deckId, std::string DeckNames::*name,
                                        std::string_view suffix, std::string_view style) const {
    DeckNames* deck = Deck(deckId);
    if (deck && !(deck->*name).empty())
        return deck->*name;
    std::string entry = DeckKey(deckId) + std::string(suffix);
    return deck ? Named(deck->*name, StringDomain::CharDeck, entry, style)
                : Loose(Styled(style, CharDeckText(entry)));
}

std::optional<TargetType> GameLog::TargetTypeOf(int targetCardId) const {
    if (!_content)
        return std::nullopt;
    std::optional<TargetType> type = _content->TargetCardType(_content->CurrentBook(), targetCardId);
    // A type without a style counts as no type, which lets TargetName use the result as an index
    // without a further test.
    if (type && (ToInt(*type) < 0 || ToInt(*type) >= static_cast<int>(TargetStyles.size())))
        return std::nullopt;
    return type;
}

const std::string& GameLog::TargetName(int targetCardId) const {
    // Needed here because this lookup does not go through Deck, which refreshes for the others.
    Refresh();
    BookId current = _content ? _content->CurrentBook() : BookId::Undefined;
    std::string* slot = nullptr;
    if (IsReal(current) && targetCardId >= 0 && targetCardId < KeptCards) {
        // Names are kept per book, because the same card number means a different target once the
        // current book changes.
        auto& names = _targets[static_cast<std::size_t>(ToInt(current))];
        if (names.size() <= static_cast<std::size_t>(targetCardId))
            names.resize(static_cast<std::size_t>(targetCardId) + 1);
        slot = &names[static_cast<std::size_t>(targetCardId)];
        if (!slot->empty())
            return *slot;
    }
    std::string book = _content ? _content->BookStringKey(current) : std::string();
    std::string entry = book + "-Card-" + std::to_string(targetCardId) + "-Title";
    std::optional<TargetType> type = TargetTypeOf(targetCardId);
    if (!type) {
        std::string title = LocalizationManager::GetString(StringDomain::BookDeck, entry);
        zelk::Log::Warning("Game log: the book has no target card {0}", targetCardId);
        return Loose(std::move(title));
    }
    std::string_view style = TargetStyles[static_cast<std::size_t>(ToInt(*type))];
    return slot ? Named(*slot, StringDomain::BookDeck, entry, style)
                : Loose(Styled(style, LocalizationManager::GetString(StringDomain::BookDeck, entry)));
}

// One glyph per die with a single blank between: three dice give three glyphs and two blanks, no
// dice an empty text.
std::string GameLog::DiceText(const std::vector<int>& dice) {
    std::string text;
    for (std::size_t i = 0; i < dice.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += DiceChar::LookupRoll(dice[i]);
    }
    return text;
}

// ---- events ----

void GameLog::LogStartGame(int numPlayers, BookId bookId, GameType /*gameType: not shown*/) {
    std::string book = _content ? _content->BookStringKey(bookId) : std::string();
    // There is no actor and so no plural form, which is why this goes through Log and not
    // LogEvent. Argument 0 is the book's title, argument 1 the number of players.
    Log(LocalizationManager::GetString(StringDomain::UI, "GameLog-StartGame"),
        std::vector<std::string>{LocalizationManager::GetString(StringDomain::BookDeck, book + "-Title"),
                                 std::to_string(numPlayers)});
}

void GameLog::LogPassTurn(CharacterId actorId) {
    LogEvent("GameLog-PassTurn", actorId, {Actor(actorId)});
}

void GameLog::LogAttemptToPlayCard(CharacterId actorId, CharacterId deckId, int cardId) {
    // The actor decides the name and the singular or plural template; the deck only decides whose
    // card is named. The two ids may differ.
    LogEvent("GameLog-PlayCard", actorId, {Actor(actorId), ActionCardName(deckId, cardId)});
}

void GameLog::LogPlayCardCost(CharacterId actorId, CharacterId deckId, int cardId, int fateCost) {
    LogEvent("GameLog-PlayCardWithCost", actorId,
             {Actor(actorId), ActionCardName(deckId, cardId), std::to_string(fateCost)});
}

void GameLog::LogPlayCard(CharacterId actorId, CharacterId deckId, int cardId, int targetId, int hits) {
    std::optional<ActionType> type = _content ? _content->CardType(deckId, cardId) : std::nullopt;
    // Each card type has its own template. A card without a type asks for the key ending in a
    // question mark, so a line is still written.
    std::string key = "GameLog-PlayCard-" + (type ? EnumName(*type) : std::string("?"));
    LogEvent(key, actorId,
             {Actor(actorId), ActionCardName(deckId, cardId), TargetName(targetId), std::to_string(hits)});
}

void GameLog::LogDiscardForFate(CharacterId actorId, CharacterId deckId, int cardId, int fps) {
    LogEvent("GameLog-DiscardForFate", actorId,
             {Actor(actorId), ActionCardName(deckId, cardId), std::to_string(fps)});
}

void GameLog::LogUseStunt(CharacterId actorId, CharacterId deckId) {
    LogEvent("GameLog-UseStunt", actorId, {Actor(actorId), StuntName(deckId)});
}

void GameLog::LogActivateTalent(CharacterId actorId, CharacterId deckId) {
    LogEvent("GameLog-UseTalent", actorId, {Actor(actorId), TalentName(deckId)});
}

void GameLog::LogFireTalent(CharacterId actorId, CharacterId deckId) {
    // Firing and consuming a talent write the same line as activating it, so the log does not tell
    // the three apart.
    LogActivateTalent(actorId, deckId);
}

void GameLog::LogConsumeTalent(CharacterId actorId, CharacterId deckId) {
    LogActivateTalent(actorId, deckId);
}

void GameLog::LogIncrementTalent(CharacterId actorId, CharacterId deckId) {
    // The key ends in the name of the type that the talent counts; without content that is the
    // name of ActionType::None.
    ActionType counted = _content ? _content->TalentCounterType(deckId) : ActionType::None;
    LogEvent("GameLog-IncrementTalent-" + EnumName(counted), actorId, {Actor(actorId), TalentName(deckId)});
}

void GameLog::LogDiceRoll(CharacterId actorId, const std::vector<int>& dice) {
    LogEvent("GameLog-RollDice", actorId, {Actor(actorId), DiceText(dice)});
}

void GameLog::LogDiscardCard(CharacterId actorId, CharacterId deckId, int cardId) {
    LogEvent("GameLog-DiscardNoFate", actorId, {Actor(actorId), ActionCardName(deckId, cardId)});
}

void GameLog::LogDrawCards(CharacterId actorId, int count) {
    // Only a count of 1 takes the singular key; 0 takes the other. This is separate from the
    // actor's plural: three cards drawn by a deck of two persons use GameLog-DrawCards-Plural.
    LogEvent(count == 1 ? "GameLog-DrawCard" : "GameLog-DrawCards", actorId,
             {Actor(actorId), std::to_string(count)});
}

void GameLog::LogDrawFromDiscards(CharacterId actorId, CharacterId deckId, int cardId) {
    LogEvent("GameLog-DrawFromDiscard", actorId, {Actor(actorId), ActionCardName(deckId, cardId)});
}

void GameLog::LogDrawFromOtherDiscards(CharacterId actorId, CharacterId discardOwnerId, CharacterId deckId,
                                       int cardId) {
    // The owner of the discards comes last, as argument 2, although the method receives it second.
    LogEvent("GameLog-DrawFromOtherDiscard", actorId,
             {Actor(actorId), ActionCardName(deckId, cardId), Actor(discardOwnerId)});
}

void GameLog::LogModifyDiceRoll(CharacterId actorId, const std::vector<int>& originalDice,
                                const std::vector<int>& dice) {
    LogEvent("GameLog-ModifyDiceRoll", actorId, {Actor(actorId), DiceText(originalDice), DiceText(dice)});
}

void GameLog::LogDefeatTarget(CharacterId actorId, int targetCardId) {
    std::optional<TargetType> type = TargetTypeOf(targetCardId);
    LogEvent("GameLog-DefeatTarget-" + (type ? EnumName(*type) : std::string("?")), actorId,
             {Actor(actorId), TargetName(targetCardId)});
}

void GameLog::LogDamageTarget(CharacterId actorId, int targetCardId, int damage) {
    std::optional<TargetType> type = TargetTypeOf(targetCardId);
    LogEvent("GameLog-DamageTarget-" + (type ? EnumName(*type) : std::string("?")), actorId,
             {Actor(actorId), TargetName(targetCardId), std::to_string(damage)});
}

void GameLog::LogHealTarget(CharacterId actorId, int targetCardId, int damage) {
    std::optional<TargetType> type = TargetTypeOf(targetCardId);
    LogEvent("GameLog-HealTarget-" + (type ? EnumName(*type) : std::string("?")), actorId,
             {Actor(actorId), TargetName(targetCardId), std::to_string(damage)});
}

void GameLog::LogMoveDamage(CharacterId actorId, int sourceCardId, int targetCardId, int damage) {
    // The source card's type chooses the template; the type of the card that receives the damage
    // plays no part.
    std::optional<TargetType> type = TargetTypeOf(sourceCardId);
    LogEvent("GameLog-MoveDamage-" + (type ? EnumName(*type) : std::string("?")), actorId,
             {Actor(actorId), TargetName(sourceCardId), TargetName(targetCardId), std::to_string(damage)});
}

void GameLog::LogMoveCard(CharacterId actorId, int targetCardId, int rangeStart, int rangeEnd) {
    // Positions count from 0 in the game and from 1 in the log: a range of 0 to 2 is shown as 1
    // and 3.
    LogEvent("GameLog-MoveTarget", actorId,
             {Actor(actorId), TargetName(targetCardId), std::to_string(rangeStart + 1),
              std::to_string(rangeEnd + 1)});
}

void GameLog::LogSwapCards(CharacterId actorId, int firstCardId, TargetRow /*firstCardRow*/,
                           int /*firstCardSlot*/, int secondCardId, TargetRow /*secondCardRow*/,
                           int /*secondCardSlot*/) {
    LogEvent("GameLog-SwapCards", actorId,
             {Actor(actorId), TargetName(firstCardId), TargetName(secondCardId)});
}

void GameLog::LogSwapCardRows(CharacterId actorId, int slot) {
    LogEvent("GameLog-SwapTargetRow", actorId, {Actor(actorId), std::to_string(slot + 1)});
}

void GameLog::LogShowdownRoll(CharacterId actorId, int targetCardId, int fateSpend, int baseAmount,
                              int /*damageTotal: not shown*/, const std::vector<int>& diceRoll) {
    // The base amount, a blank and the glyph of the number of dice; beyond six there is no glyph.
    std::string amount = std::to_string(baseAmount) + " ";
    // The number of dice is itself the index, so the test must be strictly below the table's size.
    // A base of 2 with three dice gives "2 " followed by entry 3, whose tags are processed first.
    if (diceRoll.size() < DiceRollStrings.size())
        amount += LocalizationManager::ProcessTags(DiceRollStrings[diceRoll.size()]);
    LogEvent(
        "GameLog-ShowdownRoll", actorId,
        {Actor(actorId), std::to_string(fateSpend), amount, TargetName(targetCardId), DiceText(diceRoll)});
}

void GameLog::LogFateGain(CharacterId actorId, int fateAmount) {
    LogEvent("GameLog-FateGain", actorId, {Actor(actorId), std::to_string(fateAmount)});
}

// This event and the next write no line and raise no signal.
void GameLog::LogTargetsUnreachable(CharacterId, CharacterId, int, int) {}

void GameLog::LogSelectPlayerDrawsCards(CharacterId, CharacterId, int) {}

// Goes to the program's log, not to the lines of the game. Only a prefix in capitals at the very
// start sets the level: "WARNING: late" is a warning, while "Late WARNING" is logged as
// information.
void GameLog::WriteNetworkLine(const std::string& line) {
    std::string_view text = line;
    if (text.starts_with("ERROR") || text.starts_with("EXCEPTION"))
        zelk::Log::Write(LogLevel::Error, line);
    else if (text.starts_with("WARNING"))
        zelk::Log::Write(LogLevel::Warning, line);
    else
        zelk::Log::Write(LogLevel::Info, line);
}

} // namespace zelk
