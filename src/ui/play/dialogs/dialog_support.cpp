#include "ui/play/dialogs/dialog_support.h"

#include "app/app_manager.h"
#include "model/game_state.h"
#include "platform/rich_text.h"
#include "session/session.h"

namespace zelk::DialogText {

QString Rich(const std::string& markup) {
    return ToRichText(QString::fromStdString(markup));
}

QString SquarePortrait(CharacterId id) {
    if (!AppManager::Instance())
        return {};
    std::vector<int> variants;
    if (GameState* game = Game())
        if (const std::vector<int>* chosen = game->GetCharacterVariants(id))
            variants = *chosen;
    QString path = AppManager::Instance()->GetSquarePortrait(id, variants);
    return path.startsWith(':') ? QStringLiteral("qrc") + path : path;
}

GameState* Game() {
    return Session::Instance() ? &Session::Instance()->GameState() : nullptr;
}

} // namespace zelk::DialogText
