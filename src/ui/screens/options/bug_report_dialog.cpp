/*
 * Holds the state of the report form and sends one report at a time through the replaceable Send.
 * Open shows the form, OnConfirmBugReport sends it, OnBugReportTransmitted takes the answer, and a
 * second OnConfirmBugReport, now on the result, closes the dialog. _ticket ties the pending answer
 * to this dialog and is dropped on every close.
 */
#include "bug_report_dialog.h"

#include "app/app_manager.h"
#include "app/bug_reporter.h"
#include "base/log.h"
#include "menu_text.h"
#include "net/online_services.h"

#include <QtCore/QTimer>

namespace zelk {

BugReportDialog::Sender BugReportDialog::Send =
    [](const std::string& whatHappened, const std::string& contact, std::function<void(bool, int)> done) {
        BugReporter* reporter = BugReporter::Instance();
        if (!reporter) {
            // Answered later, as a service would, so the form moves on the same way.
            auto callback = std::make_shared<std::function<void(bool, int)>>(std::move(done));
            std::weak_ptr<std::function<void(bool, int)>> weak = callback;
            QTimer::singleShot(0, [weak] {
                // The locked pointer keeps the function in existence during the call:
                // OnBugReportTransmitted disconnects the ticket while it runs, which can drop the
                // other owner.
                if (auto live = weak.lock())
                    (*live)(false, -1);
            });
            return Connection([callback]() mutable { callback.reset(); });
        }
        return BugReportUpload::Transmit(reporter->GenerateReport(whatHappened, contact), std::move(done));
    };

BugReportDialog::BugReportDialog(QObject* parent) : QObject(parent) {}

BugReportDialog::~BugReportDialog() {
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
}

void BugReportDialog::Open() {
    _shown = true;
    _transmitting = false;
    _spinnerShown = true;
    _confirmShown = false;
    _resultText.clear();
    _suppressEvents = true;
    _submitUsable = _description.size() >= MinDescriptionLength;
    _suppressEvents = false;
    // Opening again while already open keeps the one handler.
    if (AppManager* app = AppManager::Instance(); app && !_backToken)
        _backToken = app->AddBackButtonHandler([this] { BackButtonHandler(); });
    emit Changed();
}

void BugReportDialog::OnBugReportTextChanged(const QString& text) {
    if (_suppressEvents)
        return;
    _description = text;
    _submitUsable = text.size() >= MinDescriptionLength;
    emit Changed();
}

void BugReportDialog::OnContactChanged(const QString& text) {
    _contact = text;
    emit Changed();
}

void BugReportDialog::OnConfirmBugReport() {
    if (!_shown)
        return;
    if (_transmitting) {
        // The result has been read: back to the form for the next time, and away.
        if (!_confirmShown)
            return;
        _resultText.clear();
        _spinnerShown = true;
        _confirmShown = false;
        _transmitting = false;
        // True means that a result was read, whether the report went through or not.
        Close(true);
        return;
    }
    if (!_submitUsable)
        return;
    // Set before Send, so a second press lands in the branch above and returns until _confirmShown
    // tells that a result is there.
    _transmitting = true;
    _spinnerShown = true;
    _confirmShown = false;
    _resultText.clear();
    emit Changed();
    _ticket = Send(_description.toStdString(), _contact.toStdString(),
                   [this](bool ok, int issueId) { OnBugReportTransmitted(ok, issueId); });
}

void BugReportDialog::OnBugReportTransmitted(bool isOk, int reportId) {
    _ticket.Disconnect();
    if (isOk) {
        _resultText = MenuLookup::Ui("Opt-Dialog-Report-Bug-Success")
                          .replace(QStringLiteral("{0}"), QString::number(reportId));
        Log::Info("Submitted bug report {0}", reportId);
        _description.clear();
        _submitUsable = false;
    } else {
        // The description and _submitUsable stay as they were, so after a failure the same text
        // can be sent from the reopened form.
        _resultText = MenuLookup::Ui("Opt-Dialog-Report-Bug-Error");
        Log::Info("Failed to submit bug report");
    }
    _spinnerShown = false;
    _confirmShown = true;
    emit Changed();
}

void BugReportDialog::OnCancelBugReport() {
    if (!_shown)
        return;
    _transmitting = false;
    Close(false);
}

void BugReportDialog::Close(bool submitted) {
    // A transmission still under way is abandoned with the dialog: its answer goes nowhere.
    _ticket.Disconnect();
    _shown = false;
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
    // Zero lets the next Open register again and keeps the destructor from removing the handler a
    // second time.
    _backToken = 0;
    emit Changed();
    // Comes last, so a listener finds the dialog hidden and the back key given up.
    OnClose(submitted);
}

} // namespace zelk
