// Pictures of every play-screen dialog at the stage size and at a small phone's, for looking at.
// Runs when ZELK_DIALOG_SHOTS names a folder; each picture is also checked to show its dialog.
#include "dialogs_fixture.h"

#include "ui/play/dialogs/character_detail.h"
#include "ui/play/dialogs/text_dialogs.h"

#include <QtCore/QDir>
#include <QtGui/QImage>

namespace zelk::testing {
namespace {

using DialogLook = DialogScene;

TEST_F(DialogLook, EveryDialogAtBothSizes) {
    QString folder = qEnvironmentVariable("ZELK_DIALOG_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set ZELK_DIALOG_SHOTS to a folder to take the pictures";
    QDir().mkpath(folder);
    GameState& game =
        StartGame(GameType::Hotseat, {{CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk},
                                      {CharacterId::CaedmarDunmoral, CharacterId::PerrisaValcazar}});
    game.TableTalkMode = TableTalkMode::Normal;
    Manager->SetCanUseStunt(true);
    auto sayNothing = [] {};
    std::vector<std::pair<QString, std::function<void()>>> shots = {
        {"text",
         [&] {
             Manager->ShowTextDialog("Start the showdown?",
                                     "Every player gets one last roll against the cards that remain. <b>This "
                                     "cannot be undone.</b>",
                                     "Not yet", {}, "We are ready", sayNothing, {}, {}, true, [](bool) {});
         }},
        {"confirm",
         [&] {
             Manager->ShowConfirmStuntDialog(CharacterId::TobrinOstrevan, CharacterId::TobrinOstrevan,
                                             sayNothing);
         }},
        {"option",
         [&] {
             Manager->ShowSelectOptionDialog(
                 CharacterId::IdrelleVantosk, "Choose a blessing",
                 "The lantern flares. What do you ask of it?",
                 {"Draw two cards", "Regain one fate", "Heal a wound", "Look at the top of the pile"},
                 [](int) {});
         }},
        {"message",
         [&] {
             Manager->ShowCharacterMessageDialog(
                 CharacterId::CaedmarDunmoral, "Keep your wits about you; the fog is thicker than it looks.",
                 false, "Dialog-Close", sayNothing);
         }},
        {"select",
         [&] {
             Manager->ShowCharacterSelectDialog(
                 "Who goes first?", "Choose the character who takes the first turn.", true, false, 1, 1,
                 [](std::vector<Turn>) {}, true, sayNothing);
         }},
        {"multiselect",
         [&] {
             Manager->ShowCharacterMultiSelectDialog("Share out three cards",
                                                     "Each tap gives one card to that character.", true, 3,
                                                     [](std::vector<Turn>) {});
         }},
        {"deck",
         [&] {
             Manager->ShowSelectFromDeckDialog(
                 CharacterId::TobrinOstrevan, "Choose two cards to keep.", game.Players[0].Characters[0].Hand,
                 {}, 2, [](std::vector<PlayerCardId>) {}, true, sayNothing);
         }},
        {"stunt",
         [&] {
             Manager->ShowStuntSelectDialog(
                 "Whose stunt?", "Choose the stunt to use now.",
                 [](CharacterId id) {
                     return id == CharacterId::TobrinOstrevan || id == CharacterId::CaedmarDunmoral ||
                            id == CharacterId::PerrisaValcazar;
                 },
                 true, [](CharacterId) {}, sayNothing);
         }},
        {"talent", [&] { Manager->ShowPickTalentOverlay(0, [](CharacterId) {}); }},
        {"pass", [&] { Manager->ShowPassConfirmDialog(); }},
        {"roll",
         [&] {
             Manager->ShowModifyRollOverlay(
                 CharacterId::TobrinOstrevan, CharacterId::TobrinOstrevan, 1, {1, 0, -1, 0}, 2,
                 "Bend the odds", "Turn one die to another face.", [](std::optional<std::vector<int>>) {});
         }},
        {"target",
         [&] { Manager->ShowActionToTargetDialog(CharacterId::TobrinOstrevan, 0, 0, 3, sayNothing, false); }},
        {"row",
         [&] {
             Manager->ShowActionToMultipleTargetsDialog(CharacterId::TobrinOstrevan, 0, {0, 1, 2}, 2,
                                                        sayNothing, false);
         }},
        {"draw",
         [&] {
             Manager->ShowDrawFromDiscardOverlay(CharacterId::TobrinOstrevan, CharacterId::TobrinOstrevan,
                                                 CharacterId::TobrinOstrevan, 2, sayNothing, false);
         }},
        {"discard",
         [&] {
             Manager->ShowDiscardDialog(CharacterId::TobrinOstrevan, CharacterId::TobrinOstrevan, 1, 2,
                                        {1, -1}, false, sayNothing);
         }},
        {"showcard", [&] { Manager->ShowStuntCardOverlay(CharacterId::IdrelleVantosk, true, sayNothing); }},
        {"firetalent", [&] { Manager->ShowFireTalentOverlay(CharacterId::LunessaDunmoral, true); }},
        {"detail", [&] { Manager->ShowCharacterDetailDialog(CharacterId::TobrinOstrevan); }},
        {"detail-talk",
         [&] {
             Manager->ShowCharacterDetailDialog(CharacterId::CaedmarDunmoral);
             if (auto* detail = qobject_cast<CharacterDetailDialog*>(Manager->CurrentOverlay()))
                 detail->OnTabChange(CharacterDetailDialog::TalkTab, true);
         }},
        {"detail-discards",
         [&] {
             Manager->ShowCharacterDetailDialog(CharacterId::TobrinOstrevan);
             if (auto* detail = qobject_cast<CharacterDetailDialog*>(Manager->CurrentOverlay()))
                 detail->OnTabChange(CharacterDetailDialog::DiscardsTab, true);
         }},
        {"splash", [&] { Manager->SplashStringMessage("Idrelle passes."); }},
        {"showdown-poll",
         [&] {
             Manager->ShowShowdownPoll("Enter the showdown?", "Caedmar asks to begin the showdown now.",
                                       sayNothing);
         }},
        {"showdown-roll",
         [&] {
             Manager->ShowShowdownRollDialog(ShowdownOption(2, 3, 1), {1, -1}, 0, 4, sayNothing);
         }},
    };
    const QSize sizes[] = {{1920, 1080}, {844, 390}};
    for (auto& [name, show] : shots) {
        for (QSize size : sizes) {
            Resize(size.width(), size.height());
            show();
            Driver.Run(0.5);
            Window.show();
            QImage image = Window.grabWindow();
            ASSERT_FALSE(image.isNull());
            QQuickItem* shown = Manager->CurrentOverlay()
                                    ? static_cast<QQuickItem*>(Manager->CurrentOverlay())
                                    : Manager->SimpleMessage();
            ASSERT_TRUE(shown && shown->isVisible() && shown->opacity() > 0.99) << name.toStdString();
            image.save(QString("%1/%2-%3.png").arg(folder, name).arg(size.width()));
            if (Manager->CurrentOverlay())
                Manager->HideOverlay(Manager->CurrentOverlay());
            Manager->UnsplashMessage();
            Driver.Run(0.5);
        }
    }
}

} // namespace
} // namespace zelk::testing
