#include "ui/play/dialogs/dialog_support.h"

#include "app/app_manager.h"
#include "model/game_state.h"
#include "platform/rich_text.h"
#include "session/session.h"

#include <QtCore/QRegularExpression>

namespace zelk::DialogText {

QString Rich(const std::string& markup) {
    // The reports' hit, clue and fate pictures are the cards' own glyphs, each in its hue.
    static const QRegularExpression sprite(QStringLiteral(R"re(<sprite\s+name\s*=\s*"?(\w+)"?\s*/?>)re"));
    QString text = QString::fromStdString(markup);
    QString out;
    qsizetype last = 0;
    for (auto it = sprite.globalMatch(text); it.hasNext();) {
        QRegularExpressionMatch match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        QString name = match.captured(1);
        if (name == "Hits")
            out += QStringLiteral("<color=#d1483f>\u2694</color>");
        else if (name == "Clues")
            out += QStringLiteral("<color=#2fa37c>\u2315</color>");
        else if (name == "FP")
            out += QStringLiteral("<color=#f0c060>\u2736</color>");
        else
            out += match.captured(0);
        last = match.capturedEnd();
    }
    out += text.mid(last);
    // Card names are marked in a deep red made for light paper; on the dialogs' dark panels the
    // same mark takes the fate gold, so the names stay the brightest words of a report.
    out.replace(QStringLiteral("<color=#B61D22FF>"), QStringLiteral("<color=#F0C060>"), Qt::CaseInsensitive);
    return ToRichText(out);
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
