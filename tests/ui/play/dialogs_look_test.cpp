// Pictures of every play-screen dialog at the stage size and at a small phone's, for looking at.
// Runs when ZELK_DIALOG_SHOTS names a folder; each picture is also checked to show its dialog.
#include "dialogs_fixture.h"

#include "picture_samples.h"

#include <QtCore/QDir>
#include <QtGui/QImage>

namespace zelk::testing {
namespace {

using DialogLook = DialogScene;

TEST_F(DialogLook, EveryDialogAtBothSizes) {
    QString folder = qEnvironmentVariable("ZELK_DIALOG_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set ZELK_DIALOG_SHOTS to a folder to take the pictures";
    // The folder is created if needed, because QImage::save does not create directories.
    QDir().mkpath(folder);
    GameState& game =
        StartGame(GameType::Hotseat, {{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk},
                                      {CharacterId::CaedmarDunmoral, CharacterId::PerrisaValcazar}});
    game.TableTalkMode = TableTalkMode::Normal;
    Manager->SetCanUseStunt(true);
    std::vector<samples::DialogSample> shots = samples::EveryDialog(*Manager, game);
    const QSize sizes[] = {{1920, 1080}, {844, 390}};
    for (auto& [name, show] : shots) {
        for (QSize size : sizes) {
            // The size is set before the dialog is shown, so that it opens at the size being
            // pictured. The half second that follows takes it past its 0.3 s pop-in, as the
            // opacity check requires.
            Resize(size.width(), size.height());
            show();
            Driver.Run(0.5);
            Window.show();
            QImage image = samples::Picture(Window);
            ASSERT_FALSE(image.isNull());
            // Some samples show a plain message and not an overlay, so the message item is checked
            // when no overlay is current.
            QQuickItem* shown = Manager->CurrentOverlay()
                                    ? static_cast<QQuickItem*>(Manager->CurrentOverlay())
                                    : Manager->SimpleMessage();
            ASSERT_TRUE(shown && shown->isVisible() && shown->opacity() > 0.99) << name.toStdString();
            // The width tells the two pictures of a dialog apart: a sample called "x" gives
            // x-1920.png and x-844.png.
            image.save(QString("%1/%2-%3.png").arg(folder, name).arg(size.width()));
            if (Manager->CurrentOverlay())
                Manager->HideOverlay(Manager->CurrentOverlay());
            // Both kinds of display are dismissed and given half a second to leave, so the next
            // picture does not catch the previous dialog on its way out.
            Manager->UnsplashMessage();
            Driver.Run(0.5);
        }
    }
}

} // namespace
} // namespace zelk::testing
