// Where the game keeps its files, and the player's settings store.
//
// Everything the game writes lives in one data folder, Qt's AppDataLocation (so XDG_DATA_HOME moves
// it). Settings are kept by QSettings as an INI file in that folder rather than in the system's
// configuration store, so that one folder holds all of a player's state and a test can move it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

namespace zelk {

// The data folder, made if missing (after the application object has its name).
QString DataFolder();

class Settings : public QObject {
    Q_OBJECT

public:
    // A store over the INI file at `path`.
    explicit Settings(const QString& path, QObject* parent = nullptr);
    ~Settings() override;

    // The store of the process: "settings.ini" in the data folder, made on first use.
    static Settings& Instance();

    QVariant Value(const QString& key, const QVariant& fallback = {}) const;
    template <class T>
    T Get(const QString& key, const T& fallback) const {
        QVariant value = Value(key);
        return value.isValid() && value.canConvert<T>() ? value.value<T>() : fallback;
    }
    bool Contains(const QString& key) const;

    // Stores a value; `Changed` follows when it differs from the stored one.
    void SetValue(const QString& key, const QVariant& value);
    void Remove(const QString& key);

    // Writes pending changes to the file now; false (with the reason logged) when it cannot.
    bool Sync();

    QString Path() const;

Q_SIGNALS: // spelled out so that code built with QT_NO_KEYWORDS can include this
    void Changed(const QString& key);

private:
    std::unique_ptr<QSettings> _settings;
};

} // namespace zelk
