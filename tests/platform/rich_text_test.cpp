// The markup translation: what each tag becomes, and that outside text cannot add markup.
#include <gtest/gtest.h>

#include "platform/rich_text.h"

namespace zelk {
namespace {

// Holds markup next to the exact rich text that ToRichText must return for it. The tests walk
// their tables and compare whole strings, so attribute order, letter case and escaping all count.
// The tables cover the known tags, then text that has to come out escaped, then tags that are left
// open or cross each other. The last test swaps in its own style to steer sprite size and address.
struct Case {
    const char* Markup;
    const char* Rich;
};

TEST(RichText, TranslatesTheTags) {
    // The default text size is 26 pixels, which a sprite takes as width and height, and 150% of it
    // is 39. An alpha of FF drops out and leaves a plain hex colour, while 80 (128 in decimal)
    // needs the rgba form. The align tags vanish and their text stays.
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> and <i>slanted</i>", "<b>bold</b> and <i>slanted</i>"},
        {"<color=#B61D22FF>Knife</color>", "<span style=\"color:#b61d22\">Knife</span>"},
        {"<color=#ff000080>half</color>", "<span style=\"color:rgba(255,0,0,128)\">half</span>"},
        {"<color=\"#0f0\">g</color>", "<span style=\"color:#00ff00\">g</span>"},
        {"<b><color=#B61D22FF>{0}</color></b>", "<b><span style=\"color:#b61d22\">{0}</span></b>"},
        {"<nobr>3 <sprite name=\"Hits\"></nobr>",
         "<span style=\"white-space:nowrap\">3 <img src=\"image://sprite/Hits\" width=\"26\" "
         "height=\"26\"/></span>"},
        {"<size=150%>big</size>", "<span style=\"font-size:39px\">big</span>"},
        {"<link=\"rules\">Rules</link>", "<a href=\"rules\">Rules</a>"},
        {"one\ntwo<br>three", "one<br/>two<br/>three"},
        {"<align=center>middle</align>", "middle"},
        {"<uppercase>loud</uppercase>", "<span style=\"text-transform:uppercase\">loud</span>"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ToRichText(QString::fromUtf8(test.Markup)).toStdString(), test.Rich) << test.Markup;
}

TEST(RichText, OutsideTextStaysText) {
    // An entity that is already escaped passes through once, while a bare & becomes &amp;. In the
    // link row the address ends at its closing quote, so the later quote and bracket are text, and
    // closing the link closes the open b first. A colour that cannot be read turns its opening tag
    // into text, and the closing tag, with nothing to close, is dropped.
    const Case cases[] = {
        // A name that tries to smuggle markup in, raw or already escaped by the lobby.
        {"<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
        {"&lt;b&gt;Mallory&lt;/b&gt;", "&lt;b&gt;Mallory&lt;/b&gt;"},
        {"<img src=x onerror=y>", "&lt;img src=x onerror=y&gt;"},
        {"<a href=\"http://x\">here</a>", "&lt;a href=&quot;http://x&quot;&gt;here&lt;/a&gt;"},
        {"1 < 2 > 0 & \"q\"", "1 &lt; 2 &gt; 0 &amp; &quot;q&quot;"},
        {"<link=\"a\"><b>\">x</link>", "<a href=\"a\"><b>&quot;&gt;x</b></a>"},
        {"<noparse><b>raw</b></noparse>", "&lt;b&gt;raw&lt;/b&gt;"},
        {"<color=#zz0000>odd</color>", "&lt;color=#zz0000&gt;odd"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ToRichText(QString::fromUtf8(test.Markup)).toStdString(), test.Rich) << test.Markup;
}

TEST(RichText, ResultIsAlwaysBalanced) {
    // In the crossed row, closing b first closes the i inside it, then opens i again, so that c
    // stays slanted.
    const Case cases[] = {
        {"<b>never closed", "<b>never closed</b>"},
        {"closed </b>never opened", "closed never opened"},
        {"<b>a<i>b</b>c</i>", "<b>a<i>b</i></b><i>c</i>"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ToRichText(QString::fromUtf8(test.Markup)).toStdString(), test.Rich) << test.Markup;
}

TEST(RichText, SpritesComeFromTheGivenSource) {
    // PixelSize sets both sides of the image. SpriteSource receives the name as written, FP, and
    // its result is the whole address; the lower case comes from this lambda.
    RichTextStyle style;
    style.PixelSize = 40;
    style.SpriteSource = [](const QString& name) { return "qrc:/dice/" + name.toLower() + ".svg"; };
    EXPECT_EQ(ToRichText("<sprite=\"FP\">", style).toStdString(),
              "<img src=\"qrc:/dice/fp.svg\" width=\"40\" height=\"40\"/>");
}

} // namespace
} // namespace zelk
