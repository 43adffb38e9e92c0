/*
 * Translates the game's markup from left to right in one pass. Translator::Run finds candidate
 * tags in the raw text, ParseTag takes one apart, and Apply writes its HTML or refuses it, in
 * which case its characters stay in the text. Plain text goes through DecodeEntities and then
 * EscapeRichText before it joins the output. A stack of open elements, each with its opening and
 * closing HTML, keeps the output nested even when closers come in the wrong order.
 */
#include "platform/rich_text.h"

#include <QtGui/QColor>

#include <optional>
#include <vector>

namespace zelk {

namespace {

// Layout tags that a line of Qt rich text cannot follow; they vanish instead of showing.
const QStringList DroppedTags = {"align",       "alpha",  "cspace",    "font",     "indent", "line-height",
                                 "line-indent", "margin", "mspace",    "pos",      "space",  "voffset",
                                 "width",       "rotate", "smallcaps", "gradient", "style",  "material"};

struct Tag {
    QString Name; // lower case, without the slash
    bool Closing = false;
    QString Value;      // after "=", unquoted
    QString SpriteName; // the name="..." attribute of a sprite
};

// Takes off one pair of matching quotes; the size check keeps a lone quote character from counting
// as both ends.
QString Unquote(QString text) {
    text = text.trimmed();
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.mid(1, text.size() - 2);
    return text;
}

// Reads the inside of "<...>"; none when it is not a tag at all.
std::optional<Tag> ParseTag(QStringView body) {
    Tag tag;
    if (body.startsWith('/')) {
        tag.Closing = true;
        body = body.mid(1);
    }
    qsizetype end = 0;
    while (end < body.size() && (body[end].isLetter() || body[end] == '-'))
        ++end;
    if (end == 0)
        return std::nullopt;
    tag.Name = body.left(end).toString().toLower();
    QStringView rest = body.mid(end);
    if (tag.Closing)
        return rest.trimmed().isEmpty() ? std::optional(tag) : std::nullopt;
    if (rest.startsWith('=')) {
        // The value runs to the first space outside quotes.
        qsizetype valueEnd = 1;
        QChar quote;
        for (; valueEnd < rest.size(); ++valueEnd) {
            QChar c = rest[valueEnd];
            // Inside quotes a blank or the other kind of quote belongs to the value: for link="a
            // b" the scan runs to the end, and Unquote leaves a b.
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c.isSpace()) {
                break;
            }
        }
        tag.Value = Unquote(rest.mid(1, valueEnd - 1).toString());
        rest = rest.mid(valueEnd);
    }
    rest = rest.trimmed();
    // Leftover text refuses a tag, so b followed by a stray word stays visible. A sprite passes
    // here and is judged in Apply by whether it names a picture.
    if (rest.startsWith(QStringLiteral("name="), Qt::CaseInsensitive))
        tag.SpriteName = Unquote(rest.mid(5).toString());
    else if (!rest.isEmpty() && tag.Name != "sprite")
        return std::nullopt;
    return tag;
}

// "#RGB", "#RRGGBB" or "#RRGGBBAA" (alpha last), or a colour name.
std::optional<QColor> ParseColor(const QString& text) {
    // A text with a hash is settled in this branch: bad digits or another length give none without
    // trying the colour names.
    if (text.startsWith('#')) {
        QString digits = text.mid(1);
        bool ok = false;
        uint value = digits.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        auto channel = [value](int shift, uint mask = 0xff) {
            return static_cast<int>((value >> shift) & mask);
        };
        switch (digits.size()) {
        // Times 17 repeats a hex digit, as 0xF * 17 is 0xFF: #F80 gives 255, 136, 0.
        case 3: return QColor(channel(8, 0xf) * 17, channel(4, 0xf) * 17, channel(0, 0xf) * 17);
        case 6: return QColor(channel(16), channel(8), channel(0));
        case 8: return QColor(channel(24), channel(16), channel(8), channel(0));
        default: return std::nullopt;
        }
    }
    if (QColor::isValidColorName(text))
        return QColor::fromString(text);
    return std::nullopt;
}

// Opaque colours are written as #rrggbb; others take the rgba form with alpha from 0 to 255, so
// #FF000080 becomes rgba(255,0,0,128).
QString CssColor(const QColor& color) {
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// Gives a size in pixels, where base is what 100% and 1em stand for. With a base of 26, 50% gives
// 13, 2em gives 52, and both 20 and 20px give 20. Zero, negative sizes and text that is no number
// give none.
std::optional<double> ParseSize(const QString& text, double base) {
    QString number = text;
    double scale = 1;
    if (number.endsWith('%')) {
        number.chop(1);
        scale = base / 100.0;
    } else if (number.endsWith(QStringLiteral("em"))) {
        number.chop(2);
        scale = base;
    } else if (number.endsWith(QStringLiteral("px"))) {
        number.chop(2);
    }
    bool ok = false;
    double value = number.toDouble(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return value * scale;
}

// Undoes the entities an escaping writer may have put into a text, so that it can be escaped once.
QString DecodeEntities(QStringView text) {
    QString out;
    out.reserve(text.size());
    // What is decoded is not read again: &amp;lt; becomes the text &lt; and not a bare <, so one
    // call undoes one layer of escaping.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            qsizetype semi = text.indexOf(';', i);
            // The limit keeps an ordinary ampersand from pairing with a semicolon far along the
            // text. The longest code point, as in &#x10FFFF;, puts the semicolon 9 places on and
            // fits.
            if (semi > i && semi - i <= 10) {
                QStringView name = text.mid(i + 1, semi - i - 1);
                std::optional<char32_t> code;
                if (name == u"lt")
                    code = '<';
                else if (name == u"gt")
                    code = '>';
                else if (name == u"amp")
                    code = '&';
                else if (name == u"quot")
                    code = '"';
                else if (name == u"apos")
                    code = '\'';
                else if (name.startsWith('#')) {
                    bool ok = false;
                    uint value = name.startsWith(u"#x") || name.startsWith(u"#X")
                                     ? name.mid(2).toUInt(&ok, 16)
                                     : name.mid(1).toUInt(&ok, 10);
                    // Zero and numbers past the last Unicode code point are not decoded; the
                    // reference stays in the text as typed.
                    if (ok && value > 0 && value <= 0x10FFFF)
                        code = value;
                }
                if (code) {
                    out += QString::fromUcs4(&*code, 1);
                    i = semi;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

// An element still open in the output. Closers are matched by Name, since several tags share the
// same closing span; Open and Close keep the exact HTML, so that the element can be taken back or
// opened again.
struct OpenElement {
    QString Name;
    QString Open;
    QString Close;
};

// Holds the state of one translation, so a Translator serves a single Run. It keeps a reference to
// the style, which must outlive it.
class Translator {
public:
    explicit Translator(const RichTextStyle& style) : _style(style) {}

    QString Run(const QString& markup) {
        qsizetype i = 0;
        // What lies between textStart and i is text read but not yet written; a branch that writes
        // output must flush it first and then move textStart on.
        qsizetype textStart = 0;
        while (i < markup.size()) {
            QChar c = markup[i];
            // This test comes before the one on _noParse, so line breaks are translated inside
            // noparse too.
            if (c == '\n') {
                Text(QStringView(markup).mid(textStart, i - textStart));
                _out += QStringLiteral("<br/>");
                textStart = ++i;
                continue;
            }
            if (c != '<') {
                ++i;
                continue;
            }
            // A < is a candidate when a > follows before the next <. In "a < b" followed by a real
            // tag, the first < meets another < and stays text.
            qsizetype close = markup.indexOf('>', i + 1);
            qsizetype nextOpen = markup.indexOf('<', i + 1);
            if (close < 0 || (nextOpen >= 0 && nextOpen < close)) {
                ++i;
                continue;
            }
            QStringView body = QStringView(markup).mid(i + 1, close - i - 1);
            if (_noParse && body.trimmed().compare(u"/noparse", Qt::CaseInsensitive) != 0) {
                ++i;
                continue;
            }
            std::optional<Tag> tag = ParseTag(body);
            // Text before a tag belongs outside it; an unknown tag then stays part of the text.
            Text(QStringView(markup).mid(textStart, i - textStart));
            textStart = i;
            // After a refusal textStart stays at the <, so the next flush writes the tag's
            // characters as text. Going on by one character, not past the >, lets a line break
            // among them still be translated.
            if (!tag || !Apply(*tag)) {
                ++i;
                continue;
            }
            i = close + 1;
            textStart = i;
        }
        Text(QStringView(markup).mid(textStart));
        while (!_open.empty()) {
            End(_open.back());
            _open.pop_back();
        }
        return _out;
    }

private:
    // Decoding first leaves one layer of escaping whether or not the writer had escaped the text.
    // Tags are looked for in the raw markup, so a decoded < shows as a character and opens
    // nothing.
    void Text(QStringView text) {
        if (!text.isEmpty())
            _out += EscapeRichText(DecodeEntities(text));
    }

    void Emit(const QString& html) { _out += html; }

    // Closes an element; one that holds nothing is taken back instead.
    void End(const OpenElement& element) {
        // Text has its < escaped, so this suffix can match only HTML written by this class.
        if (_out.endsWith(element.Open))
            _out.chop(element.Open.size());
        else
            _out += element.Close;
    }

    void Push(const QString& name, const QString& open, const QString& close) {
        Emit(open);
        _open.push_back({name, open, close});
    }

    // Writes what a tag means; false when the tag is not one of ours.
    bool Apply(const Tag& tag) {
        const QString& name = tag.Name;
        // Handled ahead of the closing branch because noparse opens no element: Close would refuse
        // its closer, and _noParse would stay set.
        if (name == "noparse") {
            _noParse = !tag.Closing;
            return true;
        }
        if (tag.Closing)
            return Close(name);
        // These leave no entry on the stack, so Close has to accept their closers by name.
        if (DroppedTags.contains(name))
            return true;
        static const QStringList simple = {"b", "i", "u", "s", "sup", "sub"};
        if (simple.contains(name)) {
            Push(name, "<" + name + ">", "</" + name + ">");
            return true;
        }
        if (name == "color" || name == "mark") {
            auto color = ParseColor(tag.Value);
            if (!color)
                return false;
            QString property = name == "color" ? QStringLiteral("color") : QStringLiteral("background-color");
            Push(name, QStringLiteral("<span style=\"%1:%2\">").arg(property, CssColor(*color)),
                 QStringLiteral("</span>"));
            return true;
        }
        if (name == "size") {
            auto size = ParseSize(tag.Value, _style.PixelSize);
            if (!size)
                return false;
            Push(name, QStringLiteral("<span style=\"font-size:%1px\">").arg(qRound(*size)),
                 QStringLiteral("</span>"));
            return true;
        }
        if (name == "nobr") {
            Push(name, QStringLiteral("<span style=\"white-space:nowrap\">"), QStringLiteral("</span>"));
            return true;
        }
        if (name == "uppercase" || name == "allcaps" || name == "lowercase") {
            QString transform =
                name == "lowercase" ? QStringLiteral("lowercase") : QStringLiteral("uppercase");
            Push(name, QStringLiteral("<span style=\"text-transform:%1\">").arg(transform),
                 QStringLiteral("</span>"));
            return true;
        }
        if (name == "link") {
            // The id lands in a quoted attribute, where an unescaped double quote would end it
            // early.
            Push(name, QStringLiteral("<a href=\"%1\">").arg(EscapeRichText(tag.Value)),
                 QStringLiteral("</a>"));
            return true;
        }
        if (name == "br") {
            Emit(QStringLiteral("<br/>"));
            return true;
        }
        if (name == "sprite") {
            QString sprite = tag.SpriteName.isEmpty() ? tag.Value : tag.SpriteName;
            if (sprite.isEmpty())
                return false;
            QString source = _style.SpriteSource ? _style.SpriteSource(sprite) : "image://sprite/" + sprite;
            int side = qRound(_style.PixelSize);
            // %2 fills both width and height, so the picture is a square with the text's rounded
            // pixel size as its side.
            Emit(QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\"/>")
                     .arg(EscapeRichText(source))
                     .arg(side));
            return true;
        }
        return false;
    }

    // Closes the innermost open element of that name; elements opened inside it are closed with
    // it and opened again after, so that overlapping tags still nest.
    bool Close(const QString& name) {
        if (DroppedTags.contains(name))
            return true;
        auto found =
            std::find_if(_open.rbegin(), _open.rend(), [&](const OpenElement& e) { return e.Name == name; });
        if (found == _open.rend())
            return _knownClosers.contains(name); // a stray closer of ours vanishes
        // The elements opened after the match, innermost first. Say b is opened, then i, then x is
        // written and b is closed: i and b are closed and i is opened again. If i is closed next,
        // End takes the empty i back.
        std::vector<OpenElement> inner(_open.rbegin(), found);
        for (const auto& element : inner)
            End(element);
        End(*found);
        // The base of a reverse iterator lies one past its element, so the extra step makes the
        // erase start at the match itself.
        _open.erase(std::next(found).base(), _open.end());
        for (auto it = inner.rbegin(); it != inner.rend(); ++it)
            Push(it->Name, it->Open, it->Close);
        return true;
    }

    const RichTextStyle& _style;
    QString _out;
    std::vector<OpenElement> _open;
    bool _noParse = false;
    // Closers of these names vanish when no such element is open; other unknown closers stay in
    // the text. A new enclosing tag in Apply needs its name here as well.
    const QStringList _knownClosers = {"b",    "i",    "u",    "s",         "sup",     "sub",       "color",
                                       "mark", "size", "nobr", "uppercase", "allcaps", "lowercase", "link"};
};

} // namespace

// toHtmlEscaped replaces the double quote too, which is why Apply can also use this for attribute
// values.
QString EscapeRichText(const QString& plain) {
    return plain.toHtmlEscaped();
}

QString ToRichText(const QString& markup, const RichTextStyle& style) {
    return Translator(style).Run(markup);
}

} // namespace zelk
