// Words and pictures that the menu scenes look up: UI texts by key, the names and variant titles of
// characters, book titles, portraits and the card backs of loaded bundles, as QML can use them.
#pragma once

#include "model/enums.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace zelk {

// The lookups, for C++ and QML alike.
namespace MenuLookup {
QString Ui(const std::string& key);
// The character's name; "Random Character" for -1 and -2.
QString CharacterName(CharacterId id);
// The title of variant set `variant` of the character's deck; empty when the deck has no such set.
QString VariantTitle(CharacterId id, int variant);
// The titles of the character's chosen variant sets on one line, "First · Second"; empty for none
// and for -1 and -2.
QString VariantLine(CharacterId id, const std::vector<int>& variants);
int VariantCount(CharacterId id);
QString BookTitle(BookId id, bool cardBack);
// Portraits as URLs; the random face for -1 and -2.
QUrl SquarePortrait(CharacterId id, const std::vector<int>& variants = {});
// A resource path of a bundle (":/...") as a URL QML can draw; empty stays empty.
QUrl ResourceUrl(const QString& path);
// The card back of a book from the loaded book backs; a missing one is logged (once a book) and
// book 0's shows instead. Empty for Random and while the backs are not loaded.
QUrl BookBack(BookId id);
bool CharacterEnabled(CharacterId id);
bool BookEnabled(BookId id);
} // namespace MenuLookup

class MenuText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static MenuText* create(QQmlEngine*, QJSEngine*);

    // A UI text by key; the "ByKey" names let the string checker find the keys of the scenes.
    Q_INVOKABLE QString textByKey(const QString& key) const;
    Q_INVOKABLE QString formatByKey(const QString& key, const QString& value) const;
    Q_INVOKABLE QString characterName(int id) const;
    Q_INVOKABLE QUrl portrait(int id, const QVariantList& variants = {}) const;
    Q_INVOKABLE QString bookTitle(int id) const;

private:
    explicit MenuText(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace zelk
