// The builders of the showdown's dialogs. Their panels are the showdown controls' own items; each is
// hosted in an overlay of the manager, which shows, holds and hides it like every other dialog, and
// the panel's close ends its overlay.
#include "base/log.h"
#include "model/game_state.h"
#include "rules/util.h"
#include "ui/play/dialogs/dialog_support.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/table/showdown_controls.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

namespace zelk {

// Builds the panel from its template and puts it inside a plain Overlay that the manager can
// queue. On failure it returns null and leaves *panel null, with nothing left to free. On success
// the caller holds a host that is not yet queued, and must either pass it to Enqueue or delete it.
Overlay* OverlayManager::HostPanel(QQmlComponent* component, const char* name, QQuickItem** panel) {
    *panel = nullptr;
    if (!component || !_overlayContainer) {
        Log::Error("No template for the dialog {0}", name);
        return nullptr;
    }
    // A component without a creation context of its own falls back to the manager's context.
    QQmlContext* context = component->creationContext() ? component->creationContext() : qmlContext(this);
    QObject* object = component->create(context);
    auto* item = qobject_cast<QQuickItem*>(object);
    // The cast also gives null when create() returned null, so a failed creation and a root object
    // of another type both end here. Deleting a null pointer does nothing.
    if (!item) {
        delete object;
        Log::Error("The template of {0} is no item", name);
        return nullptr;
    }
    auto* host = new Overlay();
    host->setObjectName(QString::fromLatin1(name));
    // The QObject parent decides when the host is destroyed, the item parent decides where it is
    // drawn; setting one does not set the other.
    host->setParent(_overlayContainer);
    host->setParentItem(_overlayContainer);
    host->setSize(_overlayContainer->size());
    // setSize copied the container's size once, so later resizes must be passed on. Using the host
    // as context object drops these connections when it is destroyed.
    connect(_overlayContainer, &QQuickItem::widthChanged, host,
            [host, this] { host->setWidth(_overlayContainer->width()); });
    connect(_overlayContainer, &QQuickItem::heightChanged, host,
            [host, this] { host->setHeight(_overlayContainer->height()); });
    // Keeps the QML engine's garbage collector from taking the panel; its lifetime is then tied to
    // the host, its QObject parent.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(host);
    item->setParentItem(host);
    if (auto* dialog = qobject_cast<ShowdownDialogBase*>(item)) {
        QPointer<Overlay> guard(host);
        connect(dialog, &ShowdownDialogBase::Closed, host, [guard] {
            if (guard)
                guard->Cleanup();
        });
    }
    *panel = item;
    return host;
}

void OverlayManager::ShowShowdownOverlay(Action onClose) {
    Log::Info("ShowShowdownOverlay");
    QQuickItem* panel = nullptr;
    Overlay* host = HostPanel(_showdownOverlayTemplate, "ShowdownOverlay", &panel);
    auto* overlay = qobject_cast<ShowdownOverlay*>(panel);
    // The panel is null both when hosting failed and when the template's root has another type. In
    // the second case deleting the host also destroys the panel, its child; in the first the host
    // is null and the delete does nothing.
    if (!overlay) {
        delete host;
        return;
    }
    overlay->SetCanStartShowdown(_canStartShowdown);
    overlay->Initialize();
    overlay->CloseAction = std::move(onClose);
    Enqueue(host);
}

void OverlayManager::ShowShowdownPoll(const std::string& title, const std::string& body, int askingPlayer,
                                      Action done) {
    QQuickItem* panel = nullptr;
    Overlay* host = HostPanel(_showdownPollTemplate, "ShowdownPollDialog", &panel);
    auto* poll = qobject_cast<ShowdownPollDialog*>(panel);
    if (!poll) {
        delete host;
        return;
    }
    poll->Initialize(DialogText::Rich(title), DialogText::Rich(body), askingPlayer, std::move(done));
    Enqueue(host);
}

void OverlayManager::SetShowdownPollResponse(int playerIdx, bool response) {
    // A queued host is a plain Overlay, so a poll can be recognised only by looking for the panel
    // among its child items. Gives null for an empty pointer or another dialog.
    auto pollOf = [](Overlay* host) -> ShowdownPollDialog* {
        if (!host)
            return nullptr;
        for (QQuickItem* child : host->childItems())
            if (auto* poll = qobject_cast<ShowdownPollDialog*>(child))
                return poll;
        return nullptr;
    };
    // A poll on screen takes the response alone. Only when the current overlay is no poll do the
    // waiting ones get it, so an answer that comes before the poll is shown is kept.
    if (ShowdownPollDialog* current = pollOf(_currentOverlay)) {
        current->SetPlayerResponse(playerIdx, response);
        return;
    }
    for (const QPointer<Overlay>& queued : _overlayQueue)
        if (ShowdownPollDialog* poll = pollOf(queued))
            poll->SetPlayerResponse(playerIdx, response);
}

void OverlayManager::ShowShowdownRollDialog(const ShowdownOption& option, const std::vector<int>& roll,
                                            int targetId, int damage, Action callback) {
    GameState* game = DialogText::Game();
    bool foe = false;
    // The target id indexes the book's deck, so it is checked against both ends first. Without a
    // game, a book or a valid id, foe stays false and the damage is worded as clues.
    if (game && game->BookId != BookId::Undefined && targetId >= 0 &&
        targetId < static_cast<int>(game->BookDeck().Cards.size()))
        foe = game->BookDeck().Cards[static_cast<std::size_t>(targetId)].Type == TargetType::Foe;
    std::string dice =
        std::to_string(option.BaseVal) + " " + QString(QChar(Util::GetDieChar(option.Dice))).toStdString();
    // The order must match the numbered places in the announcement text. With a damage of 2, a foe
    // gives Hits(2) as third argument and another target gives Clues(2).
    std::string arguments[] = {Fate(option.FPs), dice, foe ? Hits(damage) : Clues(damage),
                               TargetCardTitle(targetId)};
    std::string text = FormatNumbered(UiText("Showdown-Announcement"), arguments);
    QQuickItem* panel = nullptr;
    Overlay* host = HostPanel(_showdownRollTemplate, "ShowdownRollDialog", &panel);
    auto* dialog = qobject_cast<ShowdownRollDialog*>(panel);
    if (!dialog) {
        delete host;
        return;
    }
    dialog->Initialize(roll, targetId, DialogText::Rich(UiText("Showdown-Announcement-Title")),
                       DialogText::Rich(text), std::move(callback));
    Enqueue(host);
}

} // namespace zelk
