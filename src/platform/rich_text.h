// The one translation from the game's text markup to Qt rich text.
//
// The string tables, card texts and reports mark up their texts with angle-bracket tags: <b>,
// <i>, <u>, <s>, <sup>, <sub>, <color=#RRGGBB[AA]>, <mark=#RRGGBB[AA]>, <size=N|N%|Npx>, <nobr>,
// <uppercase>, <link="id">, <sprite name="X"> and <br>, each closed by </name> where it encloses.
// Everything else is text: it is escaped here, so a player's name or a news item can never
// inject markup of its own, and a stray "<" shows as itself. Tags of layout that a text line
// cannot honour (alignment, spacing, fonts) are dropped. The result is always balanced: closing
// tags that were never opened are ignored and open ones are closed at the end.
#pragma once

#include <QtCore/QString>

#include <functional>

namespace zelk {

struct RichTextStyle {
    // The text's own size, for <size=N%> and for sizing inline sprites.
    double PixelSize = 26;
    // The picture shown for <sprite name="X">; the default asks the "sprite" image provider.
    std::function<QString(const QString& name)> SpriteSource;
};

// Qt rich text for a marked-up text.
QString ToRichText(const QString& markup, const RichTextStyle& style = {});

// Qt rich text that shows `plain` exactly as it is written.
QString EscapeRichText(const QString& plain);

} // namespace zelk
