// Card-art bundles: a load answers with its list and decoded pictures, a second request joins the
// load in flight, holds are counted, a failed load still answers (plainly), and batches complete.
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/asset_bundle_wrangler.h"
#include "base/log.h"
#include "model/static_data.h"

namespace zelk {
namespace {

// Exercises the reference-counted loading of card art, both against the built bundles and against
// an empty folder. Requests return while the files are still being read, so a test starts its
// loads, calls Settle and then checks counters that its callbacks raised. Each request takes a
// hold on a named bundle and each matching unload gives one back; the pictures and the resource go
// with the last hold. The fixture skips its tests when the art has not been built, while the
// failure and list tests need none.
constexpr auto Azurak = CharacterId::Azurak;

// The order matters: once the pool is idle, finished loads have queued their answers, and
// processEvents then delivers them on this thread. The other way round, a load finishing late
// would leave its answer queued and the counters unchanged.
void Settle() {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

class Bundles : public testing::Test {
protected:
    void SetUp() override {
        // One bundle file is taken as the sign that the whole set was built. A skip in SetUp also
        // keeps the test body from running.
        if (!QFile::exists(QStringLiteral(ZELK_TEST_ASSET_BUNDLES "/book-backs.rcc")))
            GTEST_SKIP() << "the card art has not been built";
    }
    // GoogleTest builds a new fixture for each test, so holds do not carry over from one to the
    // next.
    AssetBundleWrangler Wrangler{QStringLiteral(ZELK_TEST_ASSET_BUNDLES)};
};

// Returns Undefined when no deck names the bundle. The caller must check that, because the id is
// later used as an index into CharacterDecks.
CharacterId DeckWithBundle(std::string_view bundle) {
    for (const CharacterDeck& deck : StaticData::Get().CharacterDecks)
        if (deck.AssetBundle == bundle)
            return deck.Id;
    return CharacterId::Undefined;
}

TEST_F(Bundles, ASecondRequestJoinsTheLoadAndTheLastReleaseUnloads) {
    CharacterId id = DeckWithBundle("azurak");
    ASSERT_NE(id, CharacterId::Undefined);
    // Loading and Holds are keyed by the path prefix followed by the bundle name, not by the
    // character id.
    QString name = QString(AssetBundleWrangler::CharacterPath) + "azurak";
    int answers = 0;
    CharacterDeckAssets got;
    Wrangler.LoadCharacterDeck(id, [&](const CharacterDeckAssets& assets) {
        ++answers;
        got = assets;
    });
    Wrangler.LoadCharacterDeck(id, [&](const CharacterDeckAssets&) { ++answers; });
    EXPECT_TRUE(Wrangler.Loading(name));
    // Nothing has run the event loop yet, so no answer can have arrived however fast the load was.
    EXPECT_EQ(answers, 0);
    Settle();
    EXPECT_EQ(answers, 2);
    // Holds count requests, not loads: one load served both calls, yet two unloads are now owed.
    EXPECT_EQ(Wrangler.Holds(name), 2);
    EXPECT_FALSE(got.Plain);
    ASSERT_EQ(got.CardArt.size(), StaticData::Get().CharacterDecks[ToInt(id)].Cards.size());
    EXPECT_FALSE(Wrangler.Picture(got.CardArt[0]).isNull());
    EXPECT_FALSE(Wrangler.Picture(got.TalentFront).isNull());
    BundleImageProvider provider;
    QSize size;
    // The picture's path begins with the two characters of a resource prefix, which the provider's
    // id leaves out.
    QImage served = provider.requestImage(got.CardArt[0].mid(2), &size, QSize());
    EXPECT_EQ(served, Wrangler.Picture(got.CardArt[0]));
    EXPECT_EQ(size, served.size());

    // Loaded: the answer comes before the call returns.
    Wrangler.LoadCharacterDeck(id, [&](const CharacterDeckAssets&) { ++answers; });
    EXPECT_EQ(answers, 3);
    // The third request made three holds. These two releases bring them to one, so the assets and
    // the resource must still be there; the release further down takes the last.
    Wrangler.UnloadCharacterDeck(id);
    Wrangler.UnloadCharacterDeck(id);
    EXPECT_TRUE(Wrangler.CharacterAssets.contains(id));
    EXPECT_TRUE(QFile::exists(got.CardArt[0]));
    // A picture that a loader thread opened as the bundle goes still reads to its end.
    QFile opened(got.CardArt[0]);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    Wrangler.UnloadCharacterDeck(id);
    EXPECT_EQ(QImage::fromData(opened.readAll()), served);
    EXPECT_FALSE(Wrangler.CharacterAssets.contains(id));
    EXPECT_TRUE(Wrangler.Picture(got.CardArt[0]).isNull());
    EXPECT_FALSE(QFile::exists(got.CardArt[0])); // the resource is gone with the bundle
    Wrangler.UnloadCharacterDeck(id);            // unmatched: ignored
    Wrangler.UnloadBookBacks();
    // The count must stop at zero and not go negative, or the next load would start with a hold
    // missing.
    EXPECT_EQ(Wrangler.Holds(name), 0);
}

TEST_F(Bundles, SharedBacksStayUntilTheirLastHolderLetsGo) {
    int answers = 0;
    Wrangler.LoadBookBacks([&](const BookBackAssets& backs) {
        ++answers;
        EXPECT_EQ(backs.CardBacks.size(), static_cast<std::size_t>(CountOf<BookId>()));
    });
    Settle();
    // The backs are loaded by now, so this callback runs inside the call and the count is two
    // without another Settle. It also takes the second hold.
    Wrangler.LoadBookBacks([&](const BookBackAssets&) { ++answers; });
    EXPECT_EQ(answers, 2);
    std::vector<std::string> lines;
    // Listening starts after the loads, so the lines collected come from the two releases alone.
    // Exactly one is expected, which shows that the first release unloads nothing.
    int listener = Log::AddListener([&](LogLevel, const std::string& line) { lines.push_back(line); });
    Wrangler.UnloadBookBacks();
    EXPECT_TRUE(Wrangler.BookBackAssets().has_value());
    Wrangler.UnloadBookBacks();
    Log::RemoveListener(listener);
    EXPECT_FALSE(Wrangler.BookBackAssets().has_value());
    EXPECT_EQ(lines, std::vector<std::string>{"Unloading Book Backs"});
}

TEST_F(Bundles, ABatchAnswersOnceAfterEveryListAndAnEmptyOneAtOnce) {
    int batches = 0;
    // With nothing to wait for, the callback runs before the call returns.
    Wrangler.BatchLoad({}, {}, false, [&] { ++batches; });
    EXPECT_EQ(batches, 1);
    std::vector<CharacterId> characters{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, Azurak};
    // Five lists are awaited here, three characters, one book and the stunts, yet the callback may
    // run only once, after the last of them.
    Wrangler.BatchLoad(characters, {BookId::Amberfall}, true, [&] { ++batches; });
    EXPECT_EQ(batches, 1);
    Settle();
    EXPECT_EQ(batches, 2);
    EXPECT_EQ(Wrangler.CharacterAssets.size(), 3U);
    EXPECT_TRUE(Wrangler.StuntAssets().has_value());
    ASSERT_TRUE(Wrangler.BookAssets.contains(BookId::Amberfall));
    EXPECT_EQ(Wrangler.BookAssets[BookId::Amberfall].CardArt.size(), 12U);
    Wrangler.BatchUnload(characters, {BookId::Amberfall}, true);
    EXPECT_TRUE(Wrangler.CharacterAssets.empty());
    EXPECT_TRUE(Wrangler.BookAssets.empty());
    EXPECT_FALSE(Wrangler.StuntAssets().has_value());
}

TEST_F(Bundles, AReleaseWhileLoadingUnloadsOnArrivalWithoutAnswering) {
    int answers = 0;
    Wrangler.LoadBookDeck(BookId::Glassmire, [&](const BookDeckAssets&) { ++answers; });
    // The only hold goes while the load is still running. When the bundle arrives it finds no
    // holder, so it is dropped and the callback is never run.
    Wrangler.UnloadBookDeck(BookId::Glassmire);
    Settle();
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(Wrangler.BookAssets.contains(BookId::Glassmire));
    EXPECT_EQ(Wrangler.Holds(QString(AssetBundleWrangler::BookPath) + "glassmire"), 0);
}

// Uses no fixture, so it runs even where the card art has not been built.
TEST(BundleFailure, AMissingBundleStillAnswersWithPlainPictures) {
    QTemporaryDir empty;
    AssetBundleWrangler wrangler(empty.path());
    std::vector<std::string> errors;
    int listener = Log::AddListener([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error)
            errors.push_back(line);
    });
    bool started = false;
    wrangler.BatchLoad({CharacterId::TobrinOstrevan}, {BookId::Amberfall}, true, [&] { started = true; });
    Settle();
    Log::RemoveListener(listener);
    EXPECT_TRUE(started);
    // One error for each bundle asked for: the character, the book and the stunts. The rfind from
    // position 0 below tests only how the first line starts.
    ASSERT_EQ(errors.size(), 3U);
    EXPECT_EQ(errors[0].rfind("Failed to load AssetBundle at " + empty.path().toStdString(), 0), 0U);
    const CharacterDeckAssets& deck = wrangler.CharacterAssets[CharacterId::TobrinOstrevan];
    EXPECT_TRUE(deck.Plain);
    // A plain list keeps its full length, so code that indexes pictures by card works without the
    // art.
    EXPECT_EQ(deck.CardArt.size(), StaticData::Get().CharacterDecks[0].Cards.size());
    EXPECT_TRUE(wrangler.BookAssets[BookId::Amberfall].Plain);
    EXPECT_EQ(wrangler.BookAssets[BookId::Amberfall].CardArt.size(), 12U);
    wrangler.BatchUnload({CharacterId::TobrinOstrevan}, {BookId::Amberfall}, true);
    EXPECT_TRUE(wrangler.CharacterAssets.empty());

    // A context that has gone is not called back.
    auto context = std::make_unique<QObject>();
    bool called = false;
    wrangler.LoadStunts([&](const StuntAssets&) { called = true; }, context.get());
    // The context is destroyed before Settle, while the answer is still to be delivered.
    context.reset();
    Settle();
    EXPECT_FALSE(called);
}

TEST(AssetLists, ReadOnlyTheirOwnKind) {
    CharacterDeckAssets deck;
    EXPECT_TRUE(ReadAssetList(
        R"({"Kind":"CharacterDeckAssets","TalentFront":":/a.png","CardArt":[":/b.png"]})", deck));
    EXPECT_EQ(deck.CardArt, std::vector<QString>{":/b.png"});
    BookDeckAssets book;
    // This is valid JSON, refused because its Kind names another list type.
    EXPECT_FALSE(ReadAssetList(R"({"Kind":"CharacterDeckAssets"})", book));
    EXPECT_FALSE(ReadAssetList("not json", book));
}

} // namespace
} // namespace zelk
