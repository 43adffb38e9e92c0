/*
 * Sends each record type in PayloadTypes through JSON and back, and pins exact texts, constructor
 * results, refusals and the packing of permission flags. SampleState supplies a game record with a
 * password set, and Filler moves a record's fields off their initial values, so a field lost by
 * the writer or reader breaks the comparison. The tests share no fixture, but one of them changes
 * the process-wide log settings while it counts warnings.
 */
#include "flow/messages.h"

#include "base/json.h"

#include "base/log.h"
#include "flow/net_utils.h"

#include <gtest/gtest.h>

#include <boost/mp11/algorithm.hpp>

#include <set>

namespace zelk {
namespace {

// The indices agree with each other: TurnIdx 1 picks the turn {1, 0}, which is also
// ActivePlayerIdx 1 and ActiveCharacterIdx 0. Keep them in step when changing a value.
GameState SampleState() {
    GameState state;
    state.Seed = 1234567;
    state.RndIdx = 9;
    state.GameType = GameType::Lan;
    state.BookId = BookId::Glassmire;
    state.NumberOfPlayers = 2;
    state.Password = "never sent";
    Player first;
    Character tobrin(CharacterId::TobrinOstrevan);
    tobrin.Hand = {{CharacterId::TobrinOstrevan, 2}, {CharacterId::TobrinOstrevan, 5}};
    first.Characters = {tobrin};
    Player second;
    second.Characters = {Character(CharacterId::Grumbold)};
    state.Players = {first, second};
    state.TobrinPlayer = 0;
    state.InProgress = true;
    state.AvailableFate = 4;
    state.TurnOrder = {{0, 0}, {1, 0}};
    state.TurnIdx = 1;
    state.ActivePlayerIdx = 1;
    state.ActiveCharacterIdx = 0;
    state.LockedActionCardFateRoll = {1, -1, 0};
    return state;
}

// Gives every field a value unlike its initial one: numbers count up, flags flip, texts and lists
// fill, enumerations take another of their values, nested records fill field by field.
class Filler {
public:
    // The order of the branches matters. bool is an integral type and std::string has push_back,
    // so both must be caught before the general branches. GameState takes the sample because
    // counted-up numbers could leave the range its reader accepts; 9 players are refused further
    // down.
    template <class T>
    void Fill(T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            value = !value;
        } else if constexpr (DescribedEnum<T>) {
            T other = value;
            // Takes the first enumerator that differs from the current value: of A, B, C, a field
            // at A becomes B and one at B becomes A. An enumeration with a single enumerator would
            // stay as it is.
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto e) {
                if (other == value && e.value != value)
                    other = e.value;
            });
            value = other;
        } else if constexpr (std::is_integral_v<T>) {
            // At least 3 is added, so a small initial value such as 0 or -1 is left behind. With
            // _next at 0 a field at -1 becomes 2, and the next field at -1 becomes 3.
            value = static_cast<T>(value + 3 + _next++);
        } else if constexpr (std::is_same_v<T, std::string>) {
            value += "text \"" + std::to_string(_next++) + "\", with a comma";
        } else if constexpr (std::is_same_v<T, GameState>) {
            value = SampleState();
        } else if constexpr (requires { value.push_back(typename T::value_type{}); }) {
            for (int i = 0; i < 2; ++i) {
                typename T::value_type element{};
                Fill(element);
                value.push_back(element);
            }
        } else if constexpr (DescribedRecord<T>) {
            boost::mp11::mp_for_each<decltype(record_detail::Members<T>())>(
                [&](auto member) { Fill(value.*member.pointer); });
        } else {
            static_assert(sizeof(T) == 0, "no filler for this field type");
        }
    }

private:
    // Shared by nested records and list elements, so numeric fields with equal initial values end
    // up different and a swap of two would show.
    int _next = 0;
};

TEST(Messages, EveryRecordIsWrittenAndReadBackEqualByItsId) {
    std::set<int> ids;
    // mp_for_each passes a value of each listed type and the lambda takes the type from it. An
    // ASSERT that fails returns from the lambda alone, so the remaining records are still checked.
    boost::mp11::mp_for_each<PayloadTypes>([&](auto type) {
        using Record = decltype(type);
        SCOPED_TRACE(std::string(Record::StaticName));
        Record record;
        EXPECT_EQ(record.PlayerIdx(), -1);
        Record initial = record;
        Filler().Fill(record);
        // Every field took a value of its own, so a field lost on the way would show.
        boost::mp11::mp_for_each<decltype(record_detail::Members<Record>())>([&](auto member) {
            EXPECT_FALSE(record.*member.pointer == initial.*member.pointer) << member.name;
        });

        std::string text = record.ToJson();
        std::vector<std::string> keys;
        boost::mp11::mp_for_each<decltype(record_detail::Members<Record>())>(
            [&](auto member) { keys.push_back(member.name); });
        EXPECT_EQ(JsonDocument(text).Root().Keys(), keys);
        if (record.Id() == MessageId::GameAdvertisement)
            EXPECT_EQ(keys.back(), "AllowsSpectators");
        else
            EXPECT_EQ(keys.back(), "playerIdx");

        ids.insert(static_cast<int>(record.Id()));
        EXPECT_EQ(MessageIdFromName(MessageIdName(record.Id())), record.Id());
        std::unique_ptr<IPayload> read = NetMessageFactory::UnpackMessage(record.Id(), text);
        ASSERT_NE(read, nullptr);
        // The cast proves that the id selects this very type. It also exposes two records sharing
        // an id, which the set of ids would merge without notice.
        auto* same = dynamic_cast<Record*>(read.get());
        ASSERT_NE(same, nullptr);
        Record expected = record;
        if constexpr (requires { expected.GameState.Password; })
            expected.GameState.Password = ""; // kept in memory, never sent
        EXPECT_TRUE(FieldsEqual(*same, expected));
        EXPECT_EQ(same->ToJson(), text);
        EXPECT_EQ(same->PlayerIdx(), record.PlayerIdx());
    });
    std::set<int> expected;
    for (int id = 1; id <= 52; ++id)
        expected.insert(id);
    for (int id = 100; id <= 104; ++id)
        expected.insert(id);
    EXPECT_EQ(ids, expected);
}

// A renamed or reordered field can pass the round trip, since writer and reader change together.
// These literal texts catch it. Enumerations travel as numbers, here Ilvaro as 7.
TEST(Messages, TextFormsAreExact) {
    PlayHandCard play(CharacterId::Ilvaro, 4, std::vector<int>{2, 9});
    play.SetPlayerIdx(1);
    EXPECT_EQ(play.ToJson(), R"({"CharacterId":7,"ActionId":4,"TargetIds":[2,9],"playerIdx":1})");
    EXPECT_EQ(CardMoved().ToJson(), R"({"Skip":true,"Row0":0,"Slot0":0,"Row1":0,"Slot1":0,"playerIdx":-1})");
    EXPECT_EQ(StuntUsed(3).ToJson(),
              R"({"Turn":{"PlayerIdx":-1,"CharacterIdx":-1},"Target":3,"playerIdx":-1})");
    EXPECT_EQ(StartShowdown().ToJson(), R"({"playerIdx":-1})");
    EXPECT_EQ(Error(5, ErrorCode::CharacterUnavailable).ToJson(),
              R"({"Serial":5,"ErrorCode":3,"playerIdx":-1})");

    GameAdvertisement advertisement;
    advertisement.Book = BookId::Oddments;
    advertisement.CharacterIds = {CharacterId::Random, CharacterId::Azurak};
    advertisement.SetPlayerIdx(3);
    // The seat set above is ignored by this record: it reads back as -1 and has no key in the
    // text.
    EXPECT_EQ(advertisement.PlayerIdx(), -1);
    EXPECT_EQ(advertisement.ToJson(),
              R"({"Book":17,"NumberOfPlayers":0,"CurrentPlayers":0,"CharacterIds":[-2,12],)"
              R"("Difficulty":0,"TableTalkMode":0,"AllowsSpectators":false})");

    // The game record inside a message never carries its password.
    StartGame start(SampleState());
    EXPECT_EQ(start.ToJson().find("never sent"), std::string::npos);
    EXPECT_NE(start.ToJson().find(R"("Password":"")"), std::string::npos);
}

TEST(Messages, ConstructorsMakeTheDocumentedRecords) {
    std::vector<int> targets{1, 2};
    PlayHandCard fromList(CharacterId::Azurak, 3, targets);
    targets.push_back(8);
    EXPECT_EQ(fromList.TargetIds, (std::vector<int>{1, 2}));
    EXPECT_EQ(PlayHandCard(CharacterId::Azurak, 3, 6).TargetIds, (std::vector<int>{6}));

    CardMoved withinRow(TargetRow::Lower, 1, 4);
    EXPECT_FALSE(withinRow.Skip);
    EXPECT_EQ(withinRow.Row0, TargetRow::Lower);
    EXPECT_EQ(withinRow.Row1, TargetRow::Lower);

    PlayHandCardOnTargetAndAdjacent single(CharacterId::Grumbold, 2, 5);
    EXPECT_EQ(single.SecondaryTarget, -1);
    EXPECT_EQ(single.SecondaryDamage, 0);

    EXPECT_EQ(StuntUsed(4).Turn, Turn(-1, -1));
    EXPECT_EQ(StuntUsed(Turn(1, 0)).Target, -1);
    EXPECT_TRUE(MoveDamagePlayed(CharacterId::Ilvaro).Skip);
    EXPECT_FALSE(MoveDamagePlayed(CharacterId::Ilvaro, 1, 2).Skip);
    EXPECT_TRUE(WizardPiPlayed().Skip);
    EXPECT_FALSE(WizardPiPlayed(TargetRow::Upper, 0, 1).Skip);
    EXPECT_EQ(PlayerSelectedCharacter(CharacterId::Azurak, 1, 3).PlayerIdx(), 3);
    EXPECT_EQ(LunessaTalentFired().RollType, DiceRollType::All);
    EXPECT_EQ(ClientVersion().Version, ZELK_VERSION);
}

TEST(Messages, UnpackingRefusesUnknownIdsAndBadTexts) {
    std::vector<std::string> warnings;
    // Quiets the console for the expected warnings; the listener still receives them.
    Log::SetConsoleLevel(LogLevel::Error);
    int listener = Log::AddListener([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning)
            warnings.push_back(line);
    });
    for (int id : {-1, 0, 53, 99, 105})
        EXPECT_EQ(NetMessageFactory::UnpackMessage(id, "{}"), nullptr) << id;
    EXPECT_TRUE(warnings.empty()); // unknown ids are not read at all

    auto full = NetMessageFactory::UnpackMessage(16, FullGameState(SampleState()).ToJson());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->TypeName(), "FullGameState");
    GameState expected = SampleState();
    expected.Password = "";
    EXPECT_EQ(dynamic_cast<FullGameState&>(*full).GameState, expected);

    struct Case {
        int Id;
        std::string Text;
    };
    // A cut-off text, a string for a list, a refused number, an array for an object and a refused
    // value in a nested record. Each must give null and one warning, hence the count of 5 below.
    for (const Case& bad :
         {Case{20, "{\"CharacterId\":7,"}, Case{20, R"({"TargetIds":"two"})"}, Case{19, R"({"DeckId":99})"},
          Case{28, "[]"}, Case{15, R"({"GameState":{"NumberOfPlayers":9}})"}})
        EXPECT_EQ(NetMessageFactory::UnpackMessage(bad.Id, bad.Text), nullptr) << bad.Text;
    Log::RemoveListener(listener);
    Log::SetConsoleLevel(LogLevel::Info);
    ASSERT_EQ(warnings.size(), 5U);
    EXPECT_NE(warnings[1].find("PlayHandCard"), std::string::npos) << warnings[1];

    // A key missing from a received text keeps its initial value.
    auto partial = NetMessageFactory::UnpackMessage(MessageId::TargetSelected, R"({"playerIdx":2})");
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(dynamic_cast<TargetSelected&>(*partial).TargetId, 0);
    EXPECT_EQ(partial->PlayerIdx(), 2);
}

// Flag i goes to bit i % 8 of byte i / 8, and the bytes are written as base64. Flags 0 and 3 of 9
// give the bytes 0x09 0x00 and the text CQA=; flag 16 of 17 gives 0x00 0x00 0x01 and AAAB.
TEST(Messages, PermissionFlagsPackEightToAByte) {
    auto flags = [](std::size_t count, const std::vector<std::size_t>& set) {
        std::vector<bool> out(count);
        for (std::size_t i : set)
            out[i] = true;
        return out;
    };
    std::vector<bool> all(17, true);
    struct Case {
        std::vector<bool> Flags;
        std::string Text;
    };
    for (const Case& c :
         {Case{{}, ""}, Case{all, "//8B"}, Case{flags(17, {16}), "AAAB"}, Case{flags(9, {0, 3}), "CQA="}}) {
        EXPECT_EQ(NetUtils::Serialize(c.Flags), c.Text);
        auto back = NetUtils::UnSerialize(c.Text);
        ASSERT_TRUE(back.has_value()) << c.Text;
        // The text does not carry the flag count, so reading rounds up to whole bytes: 17 flags
        // come back as 24, and the extra ones must be false.
        EXPECT_EQ(back->size(), (c.Flags.size() + 7) / 8 * 8);
        for (std::size_t i = 0; i < back->size(); ++i)
            EXPECT_EQ((*back)[i], i < c.Flags.size() && c.Flags[i]) << c.Text << " flag " << i;
    }
    EXPECT_EQ(*NetUtils::DecodeBase64("//8B"), (std::vector<std::uint8_t>{0xFF, 0xFF, 0x01}));
    // Refused are lengths that are not a multiple of 4, padding before the end, foreign characters
    // and nonzero leftover bits. In QR== the R is 17, whose low four bits are 0001 and belong to
    // no byte; QQ== is the canonical form.
    for (std::string_view bad : {"A", "AB=C", "A=AB", "////=", "QQ=\n", "QR=="})
        EXPECT_FALSE(NetUtils::UnSerialize(bad).has_value()) << bad;

    Join join;
    join.SetCharacterPermissions(all);
    EXPECT_EQ(join.SerializedPermissions, "//8B");
    EXPECT_EQ(join.CharacterPermissions()->size(), 24U);
    join.SerializedPermissions = "not base64!";
    EXPECT_FALSE(join.CharacterPermissions().has_value());
}

} // namespace
} // namespace zelk
