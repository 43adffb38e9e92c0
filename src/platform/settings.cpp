#include "platform/settings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

#include "base/log.h"

namespace zelk {

QString DataFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir().mkpath(folder))
        Log::Error("Cannot make the data folder {0}", folder.toStdString());
    return folder;
}

Settings::Settings(const QString& path, QObject* parent)
    : QObject(parent), _settings(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

Settings::~Settings() {
    Sync();
}

Settings& Settings::Instance() {
    static Settings* settings = new Settings(DataFolder() + "/settings.ini", QCoreApplication::instance());
    return *settings;
}

QVariant Settings::Value(const QString& key, const QVariant& fallback) const {
    return _settings->value(key, fallback);
}

bool Settings::Contains(const QString& key) const {
    return _settings->contains(key);
}

void Settings::SetValue(const QString& key, const QVariant& value) {
    if (_settings->contains(key) && _settings->value(key) == value)
        return;
    _settings->setValue(key, value);
    emit Changed(key);
}

void Settings::Remove(const QString& key) {
    if (!_settings->contains(key))
        return;
    _settings->remove(key);
    emit Changed(key);
}

bool Settings::Sync() {
    _settings->sync();
    switch (_settings->status()) {
    case QSettings::NoError: return true;
    case QSettings::AccessError:
        Log::Error("Cannot write the settings file {0}", Path().toStdString());
        break;
    case QSettings::FormatError: Log::Error("The settings file {0} is damaged", Path().toStdString()); break;
    }
    return false;
}

QString Settings::Path() const {
    return _settings->fileName();
}

} // namespace zelk
