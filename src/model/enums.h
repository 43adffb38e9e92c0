// The game's vocabulary: who plays, which book, what kind of card, roll, row and die face.
//
// Every enumeration is a 32-bit signed number with exactly the listed values; the numbers are part
// of the save files, the options file and the messages between peers, and the names are part of
// string-table and statistics keys, so neither is ever changed. `Undefined` (-1) means none chosen;
// `Count` gives the number of real values and the length of every table indexed by the enumeration.
// Only the real values and the sentinels are described: reading a record rejects any other number.
#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace zelk {

enum class CharacterId : std::int32_t {
    Random = -2,
    Undefined = -1,
    TobrinOstrevan = 0,
    IdrelleVantosk = 1,
    CaedmarDunmoral = 2,
    PerrisaValcazar = 3,
    JoralAndOrsolva = 4,
    KesrielVornay = 5,
    PellamDrummet = 6,
    Ilvaro = 7,
    LunessaDunmoral = 8,
    TesmirOquendal = 9,
    SeralindBenvarra = 10,
    Grumbold = 11,
    Azurak = 12,
    HaldisStalbrand = 13,
    UlbrechtHarrowfen = 14,
    WinterKnightTobrin = 15,
    WinterLadyLunessa = 16,
    Count = 17,
};
BOOST_DESCRIBE_ENUM(CharacterId, Random, Undefined, TobrinOstrevan, IdrelleVantosk, CaedmarDunmoral,
                    PerrisaValcazar, JoralAndOrsolva, KesrielVornay, PellamDrummet, Ilvaro, LunessaDunmoral,
                    TesmirOquendal, SeralindBenvarra, Grumbold, Azurak, HaldisStalbrand, UlbrechtHarrowfen,
                    WinterKnightTobrin, WinterLadyLunessa)

enum class BookId : std::int32_t {
    Undefined = -1,
    Amberfall = 0,
    Glassmire = 1,
    Thornveil = 2,
    Sunhollow = 3,
    Ashvessel = 4,
    Redmarrow = 5,
    Coldlantern = 6,
    Grimlatch = 7,
    Palewatch = 8,
    Quietdebt = 9,
    Doublecloak = 10,
    Shiftwater = 11,
    Mistrecall = 12,
    Frosthold = 13,
    Vaultbreak = 14,
    Reserved0 = 15, // no book: its deck is empty
    Reserved1 = 16, // no book: its deck is empty
    Oddments = 17,  // played as a set of short scenarios
    Count = 18,
};
BOOST_DESCRIBE_ENUM(BookId, Undefined, Amberfall, Glassmire, Thornveil, Sunhollow, Ashvessel, Redmarrow,
                    Coldlantern, Grimlatch, Palewatch, Quietdebt, Doublecloak, Shiftwater, Mistrecall,
                    Frosthold, Vaultbreak, Reserved0, Reserved1, Oddments)

enum class ActionType : std::int32_t {
    None = -4, // matches only itself
    OvercomeOrTakeAdvantage = -3,
    AttackOrInvestigate = -2,
    Any = -1,
    Attack = 0,
    Investigate = 1,
    Overcome = 2,
    TakeAdvantage = 3,
};
BOOST_DESCRIBE_ENUM(ActionType, None, OvercomeOrTakeAdvantage, AttackOrInvestigate, Any, Attack, Investigate,
                    Overcome, TakeAdvantage)

enum class TargetType : std::int32_t {
    AdvantageOrObstacle = -3,
    CaseOrFoe = -2,
    Any = -1,
    Advantage = 0,
    Case = 1,
    Foe = 2,
    Obstacle = 3,
};
BOOST_DESCRIBE_ENUM(TargetType, AdvantageOrObstacle, CaseOrFoe, Any, Advantage, Case, Foe, Obstacle)

enum class TargetRow : std::int32_t { Undefined = -1, Upper = 0, Lower = 1 };
BOOST_DESCRIBE_ENUM(TargetRow, Undefined, Upper, Lower)

// There is no value 3.
enum class DiceRollType : std::int32_t {
    None = -2,
    All = -1,
    Fate = 0,
    Hits = 1,
    Clues = 2,
    Range = 4,
    Targets = 5
};
BOOST_DESCRIBE_ENUM(DiceRollType, None, All, Fate, Hits, Clues, Range, Targets)

enum class DieSide : std::int32_t { Minus = -1, Blank = 0, Plus = 1 };
BOOST_DESCRIBE_ENUM(DieSide, Minus, Blank, Plus)

enum class Difficulty : std::int32_t { Apprentice = 0, Wizard = 1, Thaumarch = 2, Count = 3 };
BOOST_DESCRIBE_ENUM(Difficulty, Apprentice, Wizard, Thaumarch)

enum class GameType : std::int32_t { Solitaire = 0, Hotseat = 1, Lan = 2, Direct = 3, Online = 4, Count = 5 };
BOOST_DESCRIBE_ENUM(GameType, Solitaire, Hotseat, Lan, Direct, Online)

enum class TableTalkMode : std::int32_t { None = 0, Normal = 1, OpenHands = 2 };
BOOST_DESCRIBE_ENUM(TableTalkMode, None, Normal, OpenHands)

enum class Gender : std::int32_t { Female = 0, Male = 1, Irrelevant = 2 };
BOOST_DESCRIBE_ENUM(Gender, Female, Male, Irrelevant)

enum class SpecialSlot : std::int32_t { None = -1, Fate = 0, Damage = 1, Range = 2 };
BOOST_DESCRIBE_ENUM(SpecialSlot, None, Fate, Damage, Range)

enum class SpecialAction : std::int32_t { AddHits = 0, AddClues = 1, DrawCards = 2, CollectFPs = 3 };
BOOST_DESCRIBE_ENUM(SpecialAction, AddHits, AddClues, DrawCards, CollectFPs)

enum class TargetValidity : std::int32_t { Invalid = 0, Guaranteed = 1, Provisional = 2 };
BOOST_DESCRIBE_ENUM(TargetValidity, Invalid, Guaranteed, Provisional)

enum class RollableStatus : std::int32_t {
    Rollable = 0,
    NoRolls = 1,
    Blocked = 2,
    NoHits = 3,
    Impossible = 4,
    Failed = 5
};
BOOST_DESCRIBE_ENUM(RollableStatus, Rollable, NoRolls, Blocked, NoHits, Impossible, Failed)

enum class CardRollOutcome : std::int32_t { Good = 0, NoTargets = 1, FateDebt = 2 };
BOOST_DESCRIBE_ENUM(CardRollOutcome, Good, NoTargets, FateDebt)

enum class DeckType : std::int32_t { Character = 0, Book = 1 };
BOOST_DESCRIBE_ENUM(DeckType, Character, Book)

enum class CardSide : std::int32_t { Front = 0, Back = 1 };
BOOST_DESCRIBE_ENUM(CardSide, Front, Back)

enum class StringDomain : std::int32_t { UI = 0, CharDeck = 1, BookDeck = 2, Count = 3 };
BOOST_DESCRIBE_ENUM(StringDomain, UI, CharDeck, BookDeck)

enum class TutorialTrigger : std::int32_t {
    None = -1,
    Zoom = 0,
    Unzoom = 1,
    Select = 2,
    Deselect = 3,
    Click = 4,
    TurnChange = 5,
    Showdown = 6,
    ElapsedTime = 7,
};
BOOST_DESCRIBE_ENUM(TutorialTrigger, None, Zoom, Unzoom, Select, Deselect, Click, TurnChange, Showdown,
                    ElapsedTime)

enum class TutorialMessagePos : std::int32_t { Center = 0, Bottom = 1, Right = 2 };
BOOST_DESCRIBE_ENUM(TutorialMessagePos, Center, Bottom, Right)

enum class PromptButtonPosition : std::int32_t { Undefined = 0, Top = 1, Middle = 2, Bottom = 3 };
BOOST_DESCRIBE_ENUM(PromptButtonPosition, Undefined, Top, Middle, Bottom)

enum class GameToLoad : std::int32_t { Autosave = 0, TutShowdown = 1 };
BOOST_DESCRIBE_ENUM(GameToLoad, Autosave, TutShowdown)

// From Oddments on the numbers differ from BookId: a book's track is found through the track
// records, never by equal numbers.
enum class AmbientAudioId : std::int32_t {
    Undefined = -1,
    Amberfall = 0,
    Glassmire = 1,
    Thornveil = 2,
    Sunhollow = 3,
    Ashvessel = 4,
    Redmarrow = 5,
    Coldlantern = 6,
    Grimlatch = 7,
    Palewatch = 8,
    Quietdebt = 9,
    Doublecloak = 10,
    Oddments = 11,
    Shiftwater = 12,
    Mistrecall = 13,
    Frosthold = 14,
    Vaultbreak = 15,
    Count = 16,
};
BOOST_DESCRIBE_ENUM(AmbientAudioId, Undefined, Amberfall, Glassmire, Thornveil, Sunhollow, Ashvessel,
                    Redmarrow, Coldlantern, Grimlatch, Palewatch, Quietdebt, Doublecloak, Oddments,
                    Shiftwater, Mistrecall, Frosthold, Vaultbreak)

enum class MusicId : std::int32_t { Undefined = -1, TrailerMusic = 0, Count = 1 };
BOOST_DESCRIBE_ENUM(MusicId, Undefined, TrailerMusic)

enum class AchievementId : std::int32_t {
    Undefined = -1,
    BeginnersMind = 0,
    HalvornePrize = 1,
    JoinThePack = 2,
    ItsAMiracle = 3,
    OneHonestCop = 4,
    JustTheTwoOfUs = 5,
    YouDontKnowTheThingsIHaveSeen = 6,
    SmilesOfASunhollow = 7,
    WeShallOvercome = 8,
    ToTheDeath = 9,
    TheGangIsAllHere = 10,
    WellThatWasRandom = 11,
    IWantToBeAlone = 12,
    BloodIsThickerThanWater = 13,
    YouveHadEveryAdvantageInLife = 14,
    Overachiever = 15,
    HowFetching = 16,
    MutualRespect = 17,
    PsychicLink = 18,
    CrossedSwords = 19,
    TheSorcerersApprentice = 20,
    NewFallLineup = 21,
    TheOnlyWayToBeSure = 22,
    YouAreReadyForWhatsToCome = 23,
    Count = 24,
};
BOOST_DESCRIBE_ENUM(AchievementId, Undefined, BeginnersMind, HalvornePrize, JoinThePack, ItsAMiracle,
                    OneHonestCop, JustTheTwoOfUs, YouDontKnowTheThingsIHaveSeen, SmilesOfASunhollow,
                    WeShallOvercome, ToTheDeath, TheGangIsAllHere, WellThatWasRandom, IWantToBeAlone,
                    BloodIsThickerThanWater, YouveHadEveryAdvantageInLife, Overachiever, HowFetching,
                    MutualRespect, PsychicLink, CrossedSwords, TheSorcerersApprentice, NewFallLineup,
                    TheOnlyWayToBeSure, YouAreReadyForWhatsToCome)

// The number of an enumerator, for indexing tables and for arithmetic on slots and ids.
template <class E>
constexpr std::int32_t ToInt(E value) {
    return static_cast<std::int32_t>(value);
}

// The count of real values of an enumeration that has a `Count`.
template <class E>
constexpr std::int32_t CountOf() {
    return static_cast<std::int32_t>(E::Count);
}

// A real value, 0 to Count - 1 (no sentinel).
template <class E>
constexpr bool IsReal(E value) {
    return ToInt(value) >= 0 && ToInt(value) < CountOf<E>();
}

// The protagonist of solitaire: Tobrin himself or his winter form.
constexpr bool IsProtagonist(CharacterId id) {
    return id == CharacterId::TobrinOstrevan || id == CharacterId::WinterKnightTobrin;
}

struct Constants {
    static constexpr int TotalFate = 13;
    static constexpr int TargetRows = 2;
    static constexpr int TargetColumns = 6;
    static constexpr int MaxPlayers = 5;
    static constexpr int MaxDice = 8;
    static constexpr int DuoCharacterPlayers = 2;
    static constexpr int AllOtherPlayers = -1;
    // In real (unscaled) seconds.
    static constexpr double HoldInterval = 0.3;
    static constexpr double ZoomDelay = 0.5;
    static constexpr double ScrollDelay = 0.2;
    static constexpr double MinScrollThreshold = 2.5;
};

} // namespace zelk
