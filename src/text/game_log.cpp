#include "text/game_log.h"

#include "model/abilities.h"
#include "model/static_data.h"
#include "text/localization.h"

namespace zelk {

namespace {

constexpr std::string_view StyleEnd = "</style>";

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
    const CharacterDeck* found = StaticData::Get().FindDeck(deck);
    return found ? found->StringKey : std::string();
}

int StaticDataLogContent::DeckPersons(CharacterId deck) const {
    const CharacterDeck* found = StaticData::Get().FindDeck(deck);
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
    return found && found->Talent ? found->Talent->CounterType() : ActionType::None;
}

std::string StaticDataLogContent::BookStringKey(BookId book) const {
    const BookDeck* found = StaticData::Get().FindBook(book);
    return found ? found->StringKey : std::string();
}

std::optional<TargetType> StaticDataLogContent::TargetCardType(BookId book, int card) const {
    const BookDeck* found = StaticData::Get().FindBook(book);
    if (!found || card < 0 || card >= static_cast<int>(found->Cards.size()))
        return std::nullopt;
    return found->Cards[static_cast<std::size_t>(card)].Type;
}

// ---- the log ----

GameLog::GameLog() : _content(std::make_shared<StaticDataLogContent>()) {
    _log.reserve(1000);
}

GameLog::~GameLog() {
    if (GameLogSink::Current() == this)
        GameLogSink::Install(nullptr);
}

GameLog& GameLog::Instance() {
    static GameLog& log = []() -> GameLog& {
        static GameLog made;
        GameLogSink::Install(&made);
        return made;
    }();
    return log;
}

void GameLog::Log(std::string_view message, std::span<const std::string> arguments) {
    _log.push_back(arguments.empty() ? std::string(message) : FormatNumbered(message, arguments));
    OnLogMessage(_log.back());
}

void GameLog::Restore(std::span<const std::string> lines) {
    for (const std::string& line : lines)
        Log(line);
    Log(GameLoadedLine);
}

// ---- pieces ----

std::string GameLog::DeckKey(CharacterId deckId) const {
    return _content ? _content->DeckStringKey(deckId) : std::string();
}

std::string GameLog::Template(std::string_view key, CharacterId actorId) const {
    std::string full(key);
    if (_content && _content->DeckPersons(actorId) > 1)
        full += "-Plural";
    return LocalizationManager::GetString(StringDomain::UI, full);
}

void GameLog::LogEvent(std::string_view key, CharacterId actorId, std::vector<std::string> arguments) {
    Log(Template(key, actorId), arguments);
}

std::string GameLog::Actor(CharacterId deckId) const {
    return Styled("<style=\"ActorName\">", CharDeckText(DeckKey(deckId) + "-Nickname"));
}

std::string GameLog::ActionCardName(CharacterId deckId, int cardId) const {
    std::string title = CharDeckText(DeckKey(deckId) + "-Card-" + std::to_string(cardId) + "-Title");
    std::optional<ActionType> type = _content ? _content->CardType(deckId, cardId) : std::nullopt;
    if (!type || ToInt(*type) < 0 || ToInt(*type) >= static_cast<int>(ActionStyles.size())) {
        zelk::Log::Warning("Game log: deck {0} has no action card {1}", ToInt(deckId), cardId);
        return title;
    }
    return Styled(ActionStyles[static_cast<std::size_t>(ToInt(*type))], title);
}

std::string GameLog::StuntName(CharacterId deckId) const {
    return Styled("<style=\"LogStuntText\">", CharDeckText(DeckKey(deckId) + "-Stunt-Title"));
}

std::string GameLog::TalentName(CharacterId deckId) const {
    return Styled("<style=\"LogTalentText\">", CharDeckText(DeckKey(deckId) + "-Talent-Title"));
}

std::optional<TargetType> GameLog::TargetTypeOf(int targetCardId) const {
    if (!_content)
        return std::nullopt;
    std::optional<TargetType> type = _content->TargetCardType(_content->CurrentBook(), targetCardId);
    if (type && (ToInt(*type) < 0 || ToInt(*type) >= static_cast<int>(TargetStyles.size())))
        return std::nullopt;
    return type;
}

std::string GameLog::TargetName(int targetCardId) const {
    std::string book = _content ? _content->BookStringKey(_content->CurrentBook()) : std::string();
    std::string title = LocalizationManager::GetString(
        StringDomain::BookDeck, book + "-Card-" + std::to_string(targetCardId) + "-Title");
    std::optional<TargetType> type = TargetTypeOf(targetCardId);
    if (!type) {
        zelk::Log::Warning("Game log: the book has no target card {0}", targetCardId);
        return title;
    }
    return Styled(TargetStyles[static_cast<std::size_t>(ToInt(*type))], title);
}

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
    Log(LocalizationManager::GetString(StringDomain::UI, "GameLog-StartGame"),
        std::vector<std::string>{LocalizationManager::GetString(StringDomain::BookDeck, book + "-Title"),
                                 std::to_string(numPlayers)});
}

void GameLog::LogPassTurn(CharacterId actorId) {
    LogEvent("GameLog-PassTurn", actorId, {Actor(actorId)});
}

void GameLog::LogAttemptToPlayCard(CharacterId actorId, CharacterId deckId, int cardId) {
    LogEvent("GameLog-PlayCard", actorId, {Actor(actorId), ActionCardName(deckId, cardId)});
}

void GameLog::LogPlayCardCost(CharacterId actorId, CharacterId deckId, int cardId, int fateCost) {
    LogEvent("GameLog-PlayCardWithCost", actorId,
             {Actor(actorId), ActionCardName(deckId, cardId), std::to_string(fateCost)});
}

void GameLog::LogPlayCard(CharacterId actorId, CharacterId deckId, int cardId, int targetId, int hits) {
    std::optional<ActionType> type = _content ? _content->CardType(deckId, cardId) : std::nullopt;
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
    LogActivateTalent(actorId, deckId);
}

void GameLog::LogConsumeTalent(CharacterId actorId, CharacterId deckId) {
    LogActivateTalent(actorId, deckId);
}

void GameLog::LogIncrementTalent(CharacterId actorId, CharacterId deckId) {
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
    LogEvent(count == 1 ? "GameLog-DrawCard" : "GameLog-DrawCards", actorId,
             {Actor(actorId), std::to_string(count)});
}

void GameLog::LogDrawFromDiscards(CharacterId actorId, CharacterId deckId, int cardId) {
    LogEvent("GameLog-DrawFromDiscard", actorId, {Actor(actorId), ActionCardName(deckId, cardId)});
}

void GameLog::LogDrawFromOtherDiscards(CharacterId actorId, CharacterId discardOwnerId, CharacterId deckId,
                                       int cardId) {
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
    std::optional<TargetType> type = TargetTypeOf(sourceCardId);
    LogEvent("GameLog-MoveDamage-" + (type ? EnumName(*type) : std::string("?")), actorId,
             {Actor(actorId), TargetName(sourceCardId), TargetName(targetCardId), std::to_string(damage)});
}

void GameLog::LogMoveCard(CharacterId actorId, int targetCardId, int rangeStart, int rangeEnd) {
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
    if (diceRoll.size() < DiceRollStrings.size())
        amount += LocalizationManager::ProcessTags(DiceRollStrings[diceRoll.size()]);
    LogEvent(
        "GameLog-ShowdownRoll", actorId,
        {Actor(actorId), std::to_string(fateSpend), amount, TargetName(targetCardId), DiceText(diceRoll)});
}

void GameLog::LogFateGain(CharacterId actorId, int fateAmount) {
    LogEvent("GameLog-FateGain", actorId, {Actor(actorId), std::to_string(fateAmount)});
}

void GameLog::LogTargetsUnreachable(CharacterId, CharacterId, int, int) {}

void GameLog::LogSelectPlayerDrawsCards(CharacterId, CharacterId, int) {}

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
