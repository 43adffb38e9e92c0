// The game's built-in texts, served from Qt resources: the string tables and the tutorial's saved
// showdown.
//
// The string tables are packaged from assets/strings under ":/strings"; a table kept in several
// files there ("ui-menus.en_US.csv", "ui-gamelog.en_US.csv") is served as the join of its parts
// in file-name order, the way the localization expects ("Localization/UI - en_US"). Any other
// name is the resource of that name under ":/" ("Games/tutshowdown").
#pragma once

#include "text/localization.h"

#include <QtCore/QString>

namespace zelk {

class QtTextResources : public TextResources {
public:
    explicit QtTextResources(QString stringFolder = QStringLiteral(":/strings"),
                             QString root = QStringLiteral(":/"))
        : _stringFolder(std::move(stringFolder)), _root(std::move(root)) {}

    std::optional<std::string> Read(std::string_view name) const override;

private:
    QString _stringFolder;
    QString _root;
};

} // namespace zelk
