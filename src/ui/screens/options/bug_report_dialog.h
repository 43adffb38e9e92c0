// The form on which a player describes a problem and sends it, with an optional contact
// address, to the game service; the report adds the game's state and the developer log.
//
// Two panels: the form (description, contact, send, cancel) and the transmission (a turning
// ring, then the result and a confirm button). The description is kept across closing and
// reopening until a report has gone through; the contact is never emptied.
//
// Choices:
// - One transmission at a time, held by its ticket: closing the dialog drops the ticket, so the
//   late answer to a report the player walked away from is never shown as the next one's.
// - The report is made and posted here from the bug reporter's text and the service client's
//   upload, which lie in layers that do not know each other.
#pragma once

#include "base/signal.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string>

namespace zelk {

class BugReportDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the options overlay and the tutorial's pause panel")
    Q_PROPERTY(bool shown READ Shown NOTIFY Changed)
    Q_PROPERTY(bool transmitting READ Transmitting NOTIFY Changed)
    Q_PROPERTY(bool spinnerShown READ SpinnerShown NOTIFY Changed)
    Q_PROPERTY(bool confirmShown READ ConfirmShown NOTIFY Changed)
    Q_PROPERTY(QString resultText READ ResultText NOTIFY Changed)
    Q_PROPERTY(bool submitUsable READ SubmitUsable NOTIFY Changed)
    Q_PROPERTY(QString description READ Description NOTIFY Changed)
    Q_PROPERTY(QString contact READ Contact NOTIFY Changed)

public:
    static constexpr int MinDescriptionLength = 30;
    using Sender = std::function<Connection(const std::string& whatHappened, const std::string& contact,
                                            std::function<void(bool ok, int issueId)> done)>;
    // Makes the report and posts it; tests replace it.
    static Sender Send;

    explicit BugReportDialog(QObject* parent = nullptr);
    ~BugReportDialog() override;

    // Shows the form and takes the back key.
    void Open();
    Signal<bool /*submitted*/> OnClose;

    Q_INVOKABLE void OnBugReportTextChanged(const QString& text);
    Q_INVOKABLE void OnContactChanged(const QString& text);
    Q_INVOKABLE void OnConfirmBugReport();
    Q_INVOKABLE void OnCancelBugReport();
    void BackButtonHandler() { OnCancelBugReport(); }
    void OnBugReportTransmitted(bool isOk, int reportId);

    bool Shown() const { return _shown; }
    bool Transmitting() const { return _transmitting; }
    bool SpinnerShown() const { return _spinnerShown; }
    bool ConfirmShown() const { return _confirmShown; }
    QString ResultText() const { return _resultText; }
    bool SubmitUsable() const { return _submitUsable; }
    QString Description() const { return _description; }
    QString Contact() const { return _contact; }

signals:
    void Changed();

private:
    void Close(bool submitted);

    bool _shown = false;
    bool _transmitting = false;
    bool _spinnerShown = true;
    bool _confirmShown = false;
    QString _resultText;
    bool _submitUsable = false;
    QString _description;
    QString _contact;
    bool _suppressEvents = false;
    int _backToken = 0;
    Connection _ticket;
};

} // namespace zelk
