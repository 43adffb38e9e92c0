/*
 * Looks up a text by name among Qt resources. `Read` splits a localization name into domain and
 * locale, gathers the matching files of `_stringFolder` and passes their texts to
 * `JoinStringTableParts`; other names go straight to `ReadResource` under `_root`. One unreadable
 * part fails the whole table, so a table is not served with rows missing.
 */
#include "app/text_resources.h"

#include "base/log.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <vector>

namespace zelk {

namespace {

std::optional<std::string> ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

std::optional<std::string> QtTextResources::Read(std::string_view name) const {
    constexpr std::string_view prefix = "Localization/";
    std::size_t dash = name.find(" - ");
    if (!name.starts_with(prefix) || dash == std::string_view::npos)
        return ReadResource(_root + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));

    // The prefix has no " - " in it, so `dash` is at least 13 here and the length cannot wrap.
    // "Localization/UI - en_US" has it at 15: "UI" is taken from 13 and "en_US" from 18.
    QString domain = QString::fromUtf8(name.substr(prefix.size(), dash - prefix.size())).toLower();
    QString locale = QString::fromUtf8(name.substr(dash + 3));
    QString whole = domain + "." + locale + ".csv";
    QString partPrefix = domain + "-";
    QString partSuffix = "." + locale + ".csv";
    QStringList files;
    for (const QString& file : QDir(_stringFolder).entryList(QDir::Files, QDir::Name))
        if (file == whole || (file.startsWith(partPrefix) && file.endsWith(partSuffix)))
            files << file;
    if (files.isEmpty())
        return std::nullopt;
    std::vector<std::string> parts;
    for (const QString& file : files) {
        auto text = ReadResource(_stringFolder + "/" + file);
        if (!text) {
            Log::Error("Unable to read string table {0}", file.toStdString());
            return std::nullopt;
        }
        parts.push_back(std::move(*text));
    }
    return JoinStringTableParts(parts);
}

} // namespace zelk
