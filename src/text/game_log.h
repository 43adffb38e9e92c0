// The game log: the player-visible account of a game, one localized rich-text line per event.
//
// The rule steps call one `Log...` operation per event with ids and amounts; the log looks up the
// template and the names in the language of that moment and keeps the finished lines, so a later
// change of language leaves earlier lines as they were. The lines are saved with the game as text and
// restored with `Restore`. Names are styled with the renderer's style tags
// (<style="ActorName">...</style>); the one place that turns them into Qt rich text lives above the
// core.
//
// The log reads the content tables through `GameLogContent`: which string key a deck or book has, how
// many persons a deck stands for, what type a card is, what a talent counts, and which book the
// running game plays. By default that is `StaticDataLogContent` without a current book; the session
// installs one that reads the book from its game record (`SetContent`). A name the tables do not
// have shows as the missing-text marker.
//
// `NetworkLog` is the developer-log sink of the transports; it never touches the game log.
#pragma once

#include "base/log.h"
#include "base/signal.h"
#include "base/text_format.h"
#include "model/enums.h"
#include "model/game_log_sink.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelk {

// What the game log needs of the content tables and the running game.
class GameLogContent {
public:
    virtual ~GameLogContent() = default;

    // The stem of a character deck's string keys ("TO"); empty for an id without a deck.
    virtual std::string DeckStringKey(CharacterId deck) const = 0;
    // The persons a deck stands for: 2 for the pair deck, else 1.
    virtual int DeckPersons(CharacterId deck) const = 0;
    // The action type of a card of a deck; none for a card the deck does not have.
    virtual std::optional<ActionType> CardType(CharacterId deck, int card) const = 0;
    // The action type the deck's talent counts (`ActionType::None` for a talent that counts nothing).
    virtual ActionType TalentCounterType(CharacterId deck) const = 0;
    // The book of the game being played.
    virtual BookId CurrentBook() const = 0;
    // The stem of a book's string keys ("AM"); empty for an id without a book.
    virtual std::string BookStringKey(BookId book) const = 0;
    // The target type of a card of a book; none for a card the book does not have.
    virtual std::optional<TargetType> TargetCardType(BookId book, int card) const = 0;
};

// The content tables of `StaticData`, and the book that `currentBook` names (the session hands in
// one reading its game record; without it no book is current).
class StaticDataLogContent : public GameLogContent {
public:
    explicit StaticDataLogContent(std::function<BookId()> currentBook = nullptr)
        : _currentBook(std::move(currentBook)) {}

    std::string DeckStringKey(CharacterId deck) const override;
    int DeckPersons(CharacterId deck) const override;
    std::optional<ActionType> CardType(CharacterId deck, int card) const override;
    ActionType TalentCounterType(CharacterId deck) const override;
    BookId CurrentBook() const override { return _currentBook ? _currentBook() : BookId::Undefined; }
    std::string BookStringKey(BookId book) const override;
    std::optional<TargetType> TargetCardType(BookId book, int card) const override;

private:
    std::function<BookId()> _currentBook;
};

// Also the sink of the lines that the game record's own operations write: the process's log installs
// itself there when it is made.
class GameLog : public GameLogSink {
public:
    // Rich-text styles: an action card takes the colour of the target type it acts on.
    static constexpr std::array<std::string_view, 4> ActionStyles{
        "<style=\"FoeText\">", "<style=\"CaseText\">", "<style=\"ObstacleText\">",
        "<style=\"AdvantageText\">"};
    static constexpr std::array<std::string_view, 4> TargetStyles{
        "<style=\"AdvantageText\">", "<style=\"CaseText\">", "<style=\"FoeText\">",
        "<style=\"ObstacleText\">"};
    // The glyph tags for a number of dice, 0 to 6.
    static constexpr std::array<std::string_view, 7> DiceRollStrings{
        "{BlankDie}", "{OneDie}", "{TwoDice}", "{ThreeDice}", "{FourDice}", "{FiveDice}", "{SixDice}"};
    static constexpr std::string_view GameLoadedLine = "--- Game Loaded ---";

    // Reads the content tables through `StaticDataLogContent` until `SetContent` says otherwise.
    GameLog();
    ~GameLog() override;
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

    // The one log of the process, made on first use.
    static GameLog& Instance();

    void SetContent(std::shared_ptr<const GameLogContent> content);

    const std::vector<std::string>& Messages() const { return _log; }
    // Empties the log; only the set-up of a new game does.
    void Clear() { _log.clear(); }
    // Appends `message` with its numbered placeholders filled (none given: taken unchanged) and
    // raises `OnLogMessage` with the line. A placeholder without an argument stays as written.
    void Log(std::string_view message, std::span<const std::string> arguments = {});
    // Appends saved lines as they were, then the line "--- Game Loaded ---".
    void Restore(std::span<const std::string> lines);

    // Raised with every new line, exactly as appended.
    Signal<const std::string&> OnLogMessage;

    // ---- events ----
    void LogStartGame(int numPlayers, BookId bookId, GameType gameType);
    void LogPassTurn(CharacterId actorId);
    void LogAttemptToPlayCard(CharacterId actorId, CharacterId deckId, int cardId);
    void LogPlayCardCost(CharacterId actorId, CharacterId deckId, int cardId, int fateCost);
    void LogPlayCard(CharacterId actorId, CharacterId deckId, int cardId, int targetId, int hits);
    void LogDiscardForFate(CharacterId actorId, CharacterId deckId, int cardId, int fps);
    void LogUseStunt(CharacterId actorId, CharacterId deckId);
    void LogActivateTalent(CharacterId actorId, CharacterId deckId);
    void LogFireTalent(CharacterId actorId, CharacterId deckId);
    void LogIncrementTalent(CharacterId actorId, CharacterId deckId);
    void LogConsumeTalent(CharacterId actorId, CharacterId deckId);
    void LogDiceRoll(CharacterId actorId, const std::vector<int>& dice);
    void LogDiscardCard(CharacterId actorId, CharacterId deckId, int cardId) override;
    void LogDrawCards(CharacterId actorId, int count);
    void LogDrawFromDiscards(CharacterId actorId, CharacterId deckId, int cardId);
    void LogDrawFromOtherDiscards(CharacterId actorId, CharacterId discardOwnerId, CharacterId deckId,
                                  int cardId);
    void LogModifyDiceRoll(CharacterId actorId, const std::vector<int>& originalDice,
                           const std::vector<int>& dice);
    void LogDefeatTarget(CharacterId actorId, int targetCardId);
    void LogDamageTarget(CharacterId actorId, int targetCardId, int damage);
    void LogHealTarget(CharacterId actorId, int targetCardId, int damage);
    void LogMoveDamage(CharacterId actorId, int sourceCardId, int targetCardId, int damage);
    void LogMoveCard(CharacterId actorId, int targetCardId, int rangeStart, int rangeEnd);
    void LogSwapCards(CharacterId actorId, int firstCardId, TargetRow firstCardRow, int firstCardSlot,
                      int secondCardId, TargetRow secondCardRow, int secondCardSlot);
    void LogSwapCardRows(CharacterId actorId, int slot);
    void LogShowdownRoll(CharacterId actorId, int targetCardId, int fateSpend, int baseAmount,
                         int damageTotal, const std::vector<int>& diceRoll);
    void LogFateGain(CharacterId actorId, int fateAmount);
    // These two write no line.
    void LogTargetsUnreachable(CharacterId actorId, CharacterId deckId, int cardId, int fateCost);
    void LogSelectPlayerDrawsCards(CharacterId actorId, CharacterId drawCharacterId, int numCards);

    // The pieces of a line, as the events use them; each stays valid until the next line is written.
    const std::string& Actor(CharacterId deckId) const;
    const std::string& ActionCardName(CharacterId deckId, int cardId) const;
    const std::string& StuntName(CharacterId deckId) const;
    const std::string& TalentName(CharacterId deckId) const;
    const std::string& TargetName(int targetCardId) const;
    // Die glyphs separated by single blanks.
    static std::string DiceText(const std::vector<int>& dice);

    // Writes a transport's line to the developer log: as an error when it begins with "ERROR" or
    // "EXCEPTION", as a warning when it begins with "WARNING", else as a plain line.
    template <class... Args>
    static void NetworkLog(std::string_view message, const Args&... arguments) {
        WriteNetworkLine(Format(message, arguments...));
    }
    static void WriteNetworkLine(const std::string& line);

private:
    // The highest card number whose name is kept.
    static constexpr int KeptCards = 256;

    // The names and templates found so far: every line names its actor and most lines a card, and
    // each lookup builds a key and searches a string table. What is found is kept until the language,
    // the content or the tables change (`Refresh`); a text the tables lack is looked up (and
    // reported) again every time, and its piece waits in `_loose` until its line is written. The
    // pieces lie in deques, so that a piece already taken for a line stays where it is.
    struct DeckNames {
        int Persons = 0;                  // 0: not asked yet
        std::string Actor, Stunt, Talent; // empty: not found yet
        std::deque<std::string> Cards;
    };

    // A stunt's or talent's title (`name` is where the deck keeps it once found), in its style.
    const std::string& FeatureName(CharacterId deckId, std::string DeckNames::*name, std::string_view suffix,
                                   std::string_view style) const;
    // The UI template of an event, in its plural form when the actor's deck stands for several.
    const std::string& Template(std::string_view key, CharacterId actorId) const;
    void LogEvent(std::string_view key, CharacterId actorId,
                  std::initializer_list<std::string_view> arguments);
    void Append(std::string line);
    std::string DeckKey(CharacterId deckId) const;
    std::optional<TargetType> TargetTypeOf(int targetCardId) const;
    // Forgets what was found when the texts or the tables have changed since.
    void Refresh() const;
    void Forget() const;
    DeckNames* Deck(CharacterId deckId) const;
    // The styled text under `key`, kept in `slot`; a text the tables lack is not kept.
    const std::string& Named(std::string& slot, StringDomain domain, const std::string& key,
                             std::string_view style) const;
    const std::string& Loose(std::string piece) const;

    std::vector<std::string> _log;
    std::shared_ptr<const GameLogContent> _content;
    mutable std::uint64_t _textsGeneration = 0;
    mutable std::uint64_t _tablesGeneration = 0;
    mutable std::array<DeckNames, CountOf<CharacterId>()> _decks;
    mutable std::array<std::deque<std::string>, CountOf<BookId>()> _targets; // by book, then card
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Templates = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;
    mutable std::array<Templates, 2> _templates; // singular, plural
    mutable std::deque<std::string> _loose;
};

} // namespace zelk
