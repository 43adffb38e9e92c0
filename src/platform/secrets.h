// Protected storage for tokens and passwords.
//
// The system keyring (through QtKeychain) keeps a secret beyond the process where a keyring
// answers. Where none does, as on a machine without a desktop session, secrets live in this
// process's memory only and are gone at exit: a secret is never written to a file of ours, in the
// clear or otherwise, and never logged. The insecure file fallback of QtKeychain stays off.
// Answers come asynchronously, as the keyring's do.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace zelk {

class Secrets : public QObject {
    Q_OBJECT

public:
    // `service` names the game's entries in the keyring; `useKeyring` false keeps to memory.
    explicit Secrets(const QString& service, bool useKeyring, QObject* parent = nullptr);

    // The store of the process; it uses the keyring when a desktop session bus is there.
    static Secrets& Instance();

    // Keeps `value` under `key`. `done` (optional) learns whether it outlives the process.
    void Write(const QString& key, const QString& value, std::function<void(bool persistent)> done = {});
    // The secret under `key`, or none.
    void Read(const QString& key, std::function<void(std::optional<QString>)> done);
    void Remove(const QString& key, std::function<void()> done = {});

    bool UsesKeyring() const { return _useKeyring; }

private:
    QString _service;
    bool _useKeyring;
    QHash<QString, QString> _memory;
};

} // namespace zelk
