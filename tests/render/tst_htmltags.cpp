// SPDX-License-Identifier: GPL-3.0-or-later
// Memos that allow HTML tags: the simple tags format the text and are not
// printed; memos that do not allow them print them as text.

#include "MemoTextLayout_p.h"
#include "RenderFixture.h"
#include "TextLayoutCache_p.h"

#include <QtTest>

using namespace rpt;

namespace {

// Each character's formatting as a letter: b bold, i italic, u underline,
// s struck out, r red, ^ above, _ below, . plain; several in brackets.
QString formatting(const MarkedText &marked)
{
    QString out;
    for (qsizetype at = 0; at < marked.text.size(); ++at) {
        QString letters;
        for (const QTextLayout::FormatRange &range : marked.formats) {
            if (at < range.start || at >= range.start + range.length)
                continue;
            const QTextCharFormat &f = range.format;
            if (f.fontWeight() == QFont::Bold)
                letters += u'b';
            if (f.fontItalic())
                letters += u'i';
            if (f.fontUnderline())
                letters += u'u';
            if (f.fontStrikeOut())
                letters += u's';
            if (f.foreground().color() == Qt::red)
                letters += u'r';
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                letters += u'^';
            if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
                letters += u'_';
        }
        out += letters.isEmpty() ? QStringLiteral(".") : letters.size() == 1 ? letters : u'[' + letters + u']';
    }
    return out;
}

} // namespace

class TestHtmlTags : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void marked_data();
    void marked();
    void drawnFormattedWithoutTags_data();
    void drawnFormattedWithoutTags();
};

void TestHtmlTags::marked_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatting");

    QTest::newRow("no tags") << "plain"
                             << "plain"
                             << ".....";
    QTest::newRow("bold, italic, underline, struck out") << "a<b>b</b><i>i</i><u>u</u><s>s</s><strike>t</strike>"
                                                         << "abiust"
                                                         << ".biuss";
    QTest::newRow("nested, closed in any case") << "<B>x<I>y</i>z</B>w"
                                                << "xyzw"
                                                << "b[bi]b.";
    QTest::newRow("font colour, quoted or not, named or #RRGGBB")
        << "<font color=\"#FF0000\">r</font><font color=red>r</font><font color='blue'>x</font>."
        << "rrx."
        << "rr..";
    QTest::newRow("sub and sup") << "m<sup>2</sup> H<sub>2</sub>O"
                                 << "m2 H2O"
                                 << ".^.._.";
    QTest::newRow("br ends a line") << "one<br>two<br/>three<BR />"
                                    << "one\ntwo\nthree\n"
                                    << "..............";
    QTest::newRow("unknown tags are left out") << "<p>a</p><center>b</center><span x=\"1\">c</span>"
                                               << "abc"
                                               << "...";
    QTest::newRow("a < that starts no tag is text") << "a < b, c<5, d <"
                                                    << "a < b, c<5, d <"
                                                    << "...............";
    QTest::newRow("a closing tag not opened is left out") << "x</b>y"
                                                          << "xy"
                                                          << "..";
    QTest::newRow("unclosed tag runs to the end") << "<b>bold"
                                                  << "bold"
                                                  << "bbbb";
    QTest::newRow("character references") << "&lt;b&gt; &amp; &quot;&apos;&nbsp;&#1046;&#x416;&bogus; &amp"
                                          << QStringLiteral("<b> & \"'\u00A0ЖЖ&bogus; &amp") << QString(23, u'.');
    QTest::newRow("a tag not ended is text") << "a <b"
                                             << "a <b"
                                             << "....";
    QTest::newRow("strong and em") << "<strong>a</strong><em>b</em>"
                                   << "ab"
                                   << "bi";
    QTest::newRow("a formatting tag closed at once formats nothing") << "<b/>x<i />y"
                                                                     << "xy"
                                                                     << "..";
    QTest::newRow("closing an outer tag closes the ones inside it") << "<b>a<i>b</b>c</i>d"
                                                                    << "abcd"
                                                                    << "b[bi]..";
    QTest::newRow("a closing tag closes the latest of its name") << "<b>a<i>b<b>c</b>d</i>e</b>f"
                                                                 << "abcdef"
                                                                 << "b[bi][bi][bi]b.";
    QTest::newRow("a tag's name ends at its attributes") << "<i class=\"a\">x</i><b2>y</b2>"
                                                         << "xy"
                                                         << "i.";
    QTest::newRow("a colour not known leaves the colour") << "<font color=nonesuch>x</font><font>y</font>"
                                                          << "xy"
                                                          << "..";
    const QString notCharacters = QStringLiteral("&#0; &#xD800; &#x110000; &#12a; &verylongname;");
    QTest::newRow("references to no character, or too long, are text")
        << notCharacters << notCharacters << QString(notCharacters.size(), u'.');
}

void TestHtmlTags::marked()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QFETCH(QString, formatting);
    const MarkedText marked = markedText(html);
    QCOMPARE(marked.text, text);
    QCOMPARE(::formatting(marked), formatting);
}

void TestHtmlTags::drawnFormattedWithoutTags_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("kept"); // drawn through a layout kept for later copies
    QTest::newRow("tags allowed") << true << false;
    QTest::newRow("tags allowed, kept layout") << true << true;
    QTest::newRow("tags not allowed") << false << false;
}

// Drawn with tags allowed, "<b>Total</b> <font color=red>due</font>" is
// "Total due" with a bold first word and red second, and as wide as that
// text; without, the tags are printed as they are.
void TestHtmlTags::drawnFormattedWithoutTags()
{
    QFETCH(bool, allowed);
    QFETCH(bool, kept);
    clearTextLayouts();
    View html = fixture::memo(0, 0, 300, 30, QStringLiteral("<b>Total</b> <font color=\"#FF0000\">due</font>"));
    html.allowHtmlTags = allowed;
    html.allowExpressions = !kept;
    if (!kept)
        html.text += QStringLiteral("[Line#]"); // a text that changes between copies is laid out each time
    View plain = fixture::memo(0, 0, 300, 30, QStringLiteral("Total due") + (kept ? "" : "1"));
    View bold = plain;
    bold.font.style = int(FontStyle::Bold);

    const auto width = [](const View &view) {
        return fixture::inkBounds(fixture::render(fixture::singleBand({view}, 40, -1, 100, 20), 2)).width();
    };
    const QImage image = fixture::render(fixture::singleBand({html}, 40, -1, 100, 20), 2);
    QCOMPARE(keptTextLayouts(), kept ? 1 : 0);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    const int drawn = fixture::inkBounds(image).width();
    if (allowed) {
        QVERIFY2(drawn > width(plain) && drawn < width(bold) + 4,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(drawn).arg(width(plain)).arg(width(bold))));
        QVERIFY(red > 20);
    } else {
        QVERIFY(drawn > 2 * width(plain));
        QCOMPARE(red, 0);
    }
}

QTEST_MAIN(TestHtmlTags)
#include "tst_htmltags.moc"
