// The data folder, the settings store and the secrets kept in memory.
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "platform/secrets.h"
#include "platform/settings.h"

namespace zelk {
namespace {

// Checks where the data folder lies, that settings outlive the store that wrote them, and that
// secrets kept without a keyring leave no trace on disk. The secrets test ends by searching the
// same data folder that the first test locates. Calls on Secrets answer later through callbacks,
// so each one is followed by a wait before its result is read.
TEST(DataFolder, FollowsXdgDataHome) {
    QByteArray before = qgetenv("XDG_DATA_HOME");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QString folder = DataFolder();
    // The environment belongs to the whole process, so the old value goes back before anything
    // else asks for the folder.
    qputenv("XDG_DATA_HOME", before);
    EXPECT_EQ(folder.toStdString(), QDir(home.path()).filePath("zelk-tests").toStdString());
    EXPECT_TRUE(QDir(folder).exists());
}

TEST(Settings, KeepsValuesAcrossStoresAndTellsOfChanges) {
    QTemporaryDir folder;
    QString path = folder.filePath("settings.ini");
    {
        Settings settings(path);
        QSignalSpy changed(&settings, &Settings::Changed);
        settings.SetValue("audio/musicVolume", 0.4);
        settings.SetValue("audio/musicVolume", 0.4); // the same value: no news
        settings.SetValue("player/name", "Idrelle");
        // Three calls, two signals, since the repeated 0.4 is silent. It is an ASSERT because the
        // next line indexes into the list.
        ASSERT_EQ(changed.size(), 2);
        EXPECT_EQ(changed[0][0].toString().toStdString(), "audio/musicVolume");
        EXPECT_TRUE(settings.Sync());
    }
    Settings settings(path);
    EXPECT_DOUBLE_EQ(settings.Get("audio/musicVolume", 1.0), 0.4);
    // The type is spelled out because a string literal would not deduce as QString.
    EXPECT_EQ(settings.Get<QString>("player/name", "").toStdString(), "Idrelle");
    EXPECT_EQ(settings.Get("missing", 7), 7);
    settings.Remove("player/name");
    EXPECT_FALSE(settings.Contains("player/name"));
}

TEST(Settings, UnwritableFileIsReportedNotHidden) {
    // The kernel lets nobody create folders under /proc, root included, so the write fails for any
    // user.
    Settings settings("/proc/zelk-no-such-place/settings.ini");
    settings.SetValue("a", 1);
    EXPECT_FALSE(settings.Sync());
}

TEST(Secrets, WithoutAKeyringLiveInMemoryOnly) {
    QTemporaryDir folder;
    Secrets secrets("zelk-tests", false);
    std::optional<bool> persistent;
    // The flag tells whether the secret will persist, not whether it was stored: it is false here,
    // yet the read below finds the value.
    secrets.Write("account/token", "s3cr3t-t0ken", [&](bool kept) { persistent = kept; });
    EXPECT_FALSE(persistent.has_value()); // answers come later, as the keyring's would
    ASSERT_TRUE(QTest::qWaitFor([&] { return persistent.has_value(); }));
    EXPECT_FALSE(*persistent);

    // The outer optional says whether the callback has run, the inner one whether the secret
    // exists.
    std::optional<std::optional<QString>> read;
    secrets.Read("account/token", [&](const std::optional<QString>& value) { read = value; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return read.has_value(); }));
    ASSERT_TRUE(read->has_value());
    EXPECT_EQ((*read)->toStdString(), "s3cr3t-t0ken");

    bool removed = false;
    secrets.Remove("account/token", [&] { removed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return removed; }));
    // Without the reset the next wait would end at once on the earlier answer.
    read.reset();
    secrets.Read("account/token", [&](const std::optional<QString>& value) { read = value; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return read.has_value(); }));
    EXPECT_FALSE(read->has_value());

    // Nothing of it reached the data folder.
    QDirIterator files(DataFolder(), QDir::Files, QDirIterator::Subdirectories);
    // Searches the raw bytes of each file, so the token would be found whatever the file's format.
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("s3cr3t-t0ken")) << file.fileName().toStdString();
    }
}

} // namespace
} // namespace zelk
