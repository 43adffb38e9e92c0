/*
 * Forwards QML string requests to the shared UI lookup and fills every `{0}` with the value.
 */
#include "part_strings.h"

#include "parts_util.h"

namespace zelk {

QString PartStrings::ui(const QString& key) const {
    return parts::UiString(key.toStdString());
}

QString PartStrings::format(const QString& key, const QString& value) const {
    return ui(key).replace(QStringLiteral("{0}"), value);
}

} // namespace zelk
