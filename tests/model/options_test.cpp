/*
 * Checks that options are read field by field: an unusable value is reported and keeps its
 * default, while the rest of the file is taken. Text that is no JSON object changes nothing at
 * all. Writing is checked for key order, array lengths and blanked passwords, and reading such a
 * text back shows what that does to a password already in memory. The last test covers how an
 * entry in a join list takes in repeated reports.
 */
#include "model/options.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

TEST(OptionsFile, AFileWithOneKeyYieldsTheDefaultsAndThatKey) {
    Options options;
    ReadErrors errors = ReadOptions(R"({"SoundOn":false,"RecentNames":["a","b"]})", options);
    EXPECT_TRUE(errors.Empty()) << errors.Text();
    // Starts from the defaults and changes one field, so comparing the whole object also catches a
    // field that the read should have left alone.
    Options expected;
    expected.SoundOn = false;
    EXPECT_EQ(options, expected);
    // The unknown key is dropped at the next save.
    EXPECT_EQ(ToJson(options).find("RecentNames"), std::string::npos);
}

TEST(OptionsFile, WrittenInOrderWithTwoEntryArraysAndNoPasswords) {
    Options options;
    // Four different words in four sections, so that a failure below tells which section let its
    // password out.
    options.SetupOptions.Password = "table-secret";
    options.NetworkGuestOptions.SpectatorPassword = "watch";
    options.NetworkHostOptions.Password = "host";
    options.OnlineGameOptions.SpectatorPassword = "online";
    std::string text = ToJson(options);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text.
    EXPECT_EQ(text.rfind(R"({"FirstPlay":true,"SoundOn":true,"MasterVolume":0.5,)", 0), 0u) << text;
    // Both arrays are written with two entries even when nothing has been chosen.
    EXPECT_NE(text.find(R"("Characters":[-1,-1],"Variants":[{"Variants":[]},{"Variants":[]}],)"),
              std::string::npos);
    EXPECT_NE(text.find(R"("LastServerPort":5728,"Password":"",)"), std::string::npos);
    EXPECT_NE(text.find(R"("BookDeck":-1,"Difficulty":1,"TableTalk":1})"), std::string::npos);
    EXPECT_NE(text.find(R"("UseAlternateRNG":false})"), std::string::npos);
    for (const char* secret : {"table-secret", "watch", "host", "online"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;

    Options read;
    // The file holds an empty password, and reading it overwrites this one. A password kept
    // elsewhere must be put in after ReadOptions, not before.
    read.SetupOptions.Password = "from protected storage";
    ASSERT_TRUE(ReadOptions(text, read).Empty());
    EXPECT_EQ(read.SetupOptions.Password.Value, "");
    EXPECT_EQ(read.SetupOptions, Options().SetupOptions);
}

// One bad entry costs its whole array: Characters [1,-3] stays at [-1,-1] and does not take the
// usable 1, and [3] fails for being one entry short. Ports 0 and 70000 lie on either side of the
// valid range from 1 to 65535.
TEST(OptionsFile, UnusableFieldsKeepTheirDefaultsAndTheRestIsTaken) {
    struct Case {
        const char* json;
        const char* field; // named in the report
    } cases[] = {
        {R"({"SetupOptions":{"Characters":[3],"BookId":2}})", "Characters"},
        {R"({"SetupOptions":{"Difficulty":3,"BookId":2}})", "Difficulty"},
        {R"({"SetupOptions":{"GameType":5,"BookId":2}})", "GameType"},
        {R"({"SetupOptions":{"BookId":15},"SoundOn":false})", "BookId"},
        {R"({"SetupOptions":{"BookId":2,"NumberOfPlayers":9}})", "NumberOfPlayers"},
        {R"({"SetupOptions":{"BookId":2,"TobrinCharacter":4}})", "TobrinCharacter"},
        {R"({"SetupOptions":{"BookId":2,"Characters":[1,-3]}})", "Characters"},
        {R"({"SetupOptions":{"BookId":2,"Variants":[{"Variants":[-1]},{"Variants":[]}]}})", "Variants"},
        {R"({"SetupOptions":{"BookId":2,"TobrinVariants":[0,-2]}})", "TobrinVariants"},
        {R"({"SetupOptions":{"BookId":2},"MasterVolume":2.5})", "MasterVolume"},
        {R"({"SetupOptions":{"BookId":2},"AnimationScale":0})", "AnimationScale"},
        {R"({"SetupOptions":{"BookId":2},"SoundOn":"no"})", "SoundOn"},
        {R"({"SetupOptions":{"BookId":2},"NetworkGuestOptions":{"LastServerPort":0}})", "LastServerPort"},
        {R"({"SetupOptions":{"BookId":2},"NetworkHostOptions":{"HostedGamePort":70000}})", "HostedGamePort"},
        {R"({"SetupOptions":{"BookId":2},"OnlineGameOptions":{"BookDeck":16}})", "BookDeck"},
        {R"({"SetupOptions":{"BookId":2},"OnlineGameOptions":{"NumberOfPlayers":0}})", "NumberOfPlayers"},
    };
    for (const Case& c : cases) {
        Options options;
        ReadErrors errors = ReadOptions(c.json, options);
        ASSERT_FALSE(errors.Empty()) << c.json;
        EXPECT_NE(errors.Text().find(c.field), std::string::npos) << c.json << ": " << errors.Text();
        Options expected;
        // Whatever else the file holds is taken.
        if (std::string(c.json).find("\"BookId\":2") != std::string::npos)
            expected.SetupOptions.BookId = BookId::Thornveil;
        // Matches the row with the reserved book 15. Its BookId is the bad field, so SoundOn is
        // what shows that the rest was still read.
        if (std::string(c.json).find("\"SoundOn\":false") != std::string::npos)
            expected.SoundOn = false;
        EXPECT_EQ(options, expected) << c.json;
    }
}

TEST(OptionsFile, SentinelsThatSetUpCanUse) {
    Options options;
    // These are the legal neighbours of rows refused above: -2 and -1 are fine as characters where
    // -3 is not, and TobrinCharacter takes 15, one of his forms, but not 4.
    ReadErrors errors =
        ReadOptions(R"({"SetupOptions":{"TobrinCharacter":15,"Characters":[-2,-1],"BookId":-1},)"
                    R"("OnlineGameOptions":{"BookDeck":-1}})",
                    options);
    EXPECT_TRUE(errors.Empty()) << errors.Text();
    EXPECT_EQ(options.SetupOptions.BookId, BookId::Undefined); // the set-up's Random book
    EXPECT_EQ(options.SetupOptions.TobrinCharacter, CharacterId::WinterKnightTobrin);
    EXPECT_EQ(options.SetupOptions.Characters[0], CharacterId::Random);
}

TEST(OptionsFile, TextThatIsNoObjectChangesNothing) {
    Options options;
    // Not the default, so its survival shows that a failed read does not reset the options either.
    options.Locale = "de_DE";
    // Nothing, an object cut short, an array and a bare number. The cut one already names SoundOn,
    // which must still keep its value.
    for (const char* text : {"", "{\"SoundOn\":", "[1,2]", "17"}) {
        EXPECT_FALSE(ReadOptions(text, options).Empty()) << text;
        EXPECT_EQ(options.Locale, "de_DE");
        EXPECT_TRUE(options.SoundOn);
    }
}

TEST(JoinLists, AReportUpdatesTheGameAndAddsNewAddresses) {
    GameHostInformation game;
    game.Id = "g1";
    game.Name = "Evening table";
    // The entry serves as its own report, so both sides are the same object and just the address
    // and the time are new.
    game.AbsorbReport(game, {"10.0.0.2", 5728}, 1.0);
    GameHostInformation report;
    report.CurrentPlayers = 3;
    report.Characters = {CharacterId::Azurak};
    report.Book = BookId::Glassmire;
    report.Difficulty = Difficulty::Thaumarch;
    // A name arriving in a report must not replace the one the entry already has.
    report.Name = "ignored";
    game.AbsorbReport(report, {"fe80::1", 5728}, 2.5);
    // This address is known from the first report, so it is not added again, but the receive time
    // still moves on to 3.0.
    game.AbsorbReport(report, {"10.0.0.2", 5728}, 3.0);
    EXPECT_EQ(game.CurrentPlayers, 3);
    EXPECT_EQ(game.Book, BookId::Glassmire);
    EXPECT_EQ(game.Difficulty, Difficulty::Thaumarch);
    EXPECT_EQ(game.Name, "Evening table");
    EXPECT_EQ(game.ReceiveTime, 3.0);
    EXPECT_EQ(game.Endpoints, (std::vector<Endpoint>{{"10.0.0.2", 5728}, {"fe80::1", 5728}}));
}

} // namespace
} // namespace zelk
