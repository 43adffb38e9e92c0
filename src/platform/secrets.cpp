/*
 * Keeps secrets by key in memory and, when a keyring is in use, also there through QtKeychain
 * jobs. Write and Remove change the memory copy at once and leave the keyring to a job; Read asks
 * memory first and the keyring on a miss. Answers come through callbacks, from the job's finished
 * signal or by way of Later when no job is needed.
 */
#include "platform/secrets.h"

#include <QtCore/QCoreApplication>

#include <qt6keychain/keychain.h>

#include "base/log.h"
#include "platform/later.h"

namespace zelk {

Secrets::Secrets(const QString& service, bool useKeyring, QObject* parent)
    : QObject(parent), _service(service), _useKeyring(useKeyring) {}

// The first call settles whether the keyring is used. The application object owns the instance, so
// it must exist before that call, and the reference must not be used after it is gone.
Secrets& Secrets::Instance() {
    // Without a session bus the keyring's client would only wait for a timeout.
    static Secrets* secrets =
        new Secrets(QStringLiteral("zelk"), !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"),
                    QCoreApplication::instance());
    return *secrets;
}

void Secrets::Write(const QString& key, const QString& value, std::function<void(bool)> done) {
    _memory.insert(key, value);
    if (!_useKeyring) {
        // False means that the keyring does not hold the value; it is already in memory, where
        // Read finds it.
        if (done)
            Later(this, [done = std::move(done)] { done(false); });
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(_service, this);
    // With the fallback off, the job fails when no keyring is available instead of storing the
    // value unencrypted.
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job* finished) {
        bool stored = finished->error() == QKeychain::NoError;
        if (!stored)
            Log::Warning("The keyring did not keep a secret ({0}); it stays in memory only",
                         finished->errorString().toStdString());
        if (done)
            done(stored);
    });
    job->start();
}

void Secrets::Read(const QString& key, std::function<void(std::optional<QString>)> done) {
    auto held = _memory.constFind(key);
    if (held != _memory.constEnd() || !_useKeyring) {
        std::optional<QString> value;
        if (held != _memory.constEnd())
            value = *held;
        Later(this, [done = std::move(done), value] { done(value); });
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(_service, this);
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(
        job, &QKeychain::Job::finished, this, [this, key, done = std::move(done)](QKeychain::Job* finished) {
            auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
            if (read->error() != QKeychain::NoError) {
                // A missing entry is an ordinary answer and is not logged. Either way the caller
                // gets none and nothing is cached, so the next Read asks the keyring again.
                if (read->error() != QKeychain::EntryNotFound)
                    Log::Warning("The keyring could not be read ({0})", read->errorString().toStdString());
                done(std::nullopt);
                return;
            }
            _memory.insert(key, read->textData());
            done(read->textData());
        });
    job->start();
}

void Secrets::Remove(const QString& key, std::function<void()> done) {
    _memory.remove(key);
    if (!_useKeyring) {
        if (done)
            Later(this, std::move(done));
        return;
    }
    auto* job = new QKeychain::DeletePasswordJob(_service, this);
    job->setInsecureFallback(false);
    job->setKey(key);
    // The job's result is not looked at: done tells that the attempt has ended.
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)](QKeychain::Job*) {
        if (done)
            done();
    });
    job->start();
}

} // namespace zelk
