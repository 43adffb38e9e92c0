// `PartStrings`: the UI strings of the table's QML files, by key. A singleton so that a QML file
// writes `PartStrings.ui("Table-Range")` for a label and `PartStrings.format(...)` to fill {0}.
#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace zelk {

class PartStrings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString ui(const QString& key) const;
    Q_INVOKABLE QString format(const QString& key, const QString& value) const;
};

} // namespace zelk
