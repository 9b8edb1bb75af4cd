// SPDX-License-Identifier: GPL-3.0-or-later
// Rich text: its document read (text, character formatting, paragraph
// alignment), kept through the memo layout, drawn within its box; its
// expressions emptied on a blank form.

#include "BlankForm.h"
#include "ObjectKinds.h"
#include "RenderFixture.h"
#include "RichTextDocument.h"
#include "RichTextLayout_p.h"
#include "TemplateFormat.h"

#include <QtEndian>
#include <QtTest>

using namespace rpt;

namespace {

const char *alignmentName(const std::optional<HAlign> &alignment)
{
    if (!alignment)
        return "-";
    switch (*alignment) {
    case HAlign::Left:
        return "L";
    case HAlign::Center:
        return "C";
    case HAlign::Right:
        return "R";
    case HAlign::Block:
        return "J";
    }
    return "?";
}

// Each run as "text:b,i,u,fsN,#rrggbb,family" (only what it has), joined by '|'.
QString runsOf(const RichTextDocument &document)
{
    QStringList runs;
    for (const RichTextRun &run : document.runs) {
        QStringList parts;
        if (run.bold)
            parts << QStringLiteral("b");
        if (run.italic)
            parts << QStringLiteral("i");
        if (run.underline)
            parts << QStringLiteral("u");
        if (run.strikeOut)
            parts << QStringLiteral("s");
        if (run.script != RichTextRun::Script::Normal)
            parts << QLatin1String(run.script == RichTextRun::Script::Super ? "sup" : "sub");
        if (run.halfPoints > 0)
            parts << QStringLiteral("fs%1").arg(run.halfPoints);
        if (run.color.isValid())
            parts << run.color.name();
        if (!run.family.isEmpty())
            parts << run.family;
        runs << document.text.mid(run.start, run.length) + QLatin1Char(':') + parts.join(QLatin1Char(','));
    }
    return runs.join(QLatin1Char('|'));
}

QString alignmentsOf(const RichTextDocument &document)
{
    QString out;
    const qsizetype paragraphs = memoParagraphs(document.text).size();
    for (qsizetype i = 0; i < paragraphs; ++i)
        out += QLatin1String(i < document.alignments.size() ? alignmentName(document.alignments.at(i)) : "?");
    return out;
}

} // namespace

class TestRichText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainText_data();
    void plainText();
    void formatting_data();
    void formatting();
    void hostileInput_data();
    void hostileInput();
    void expressionsTakenOut_data();
    void expressionsTakenOut();
    void builtInsExpanded_data();
    void builtInsExpanded();
    void formattingLaidOut_data();
    void formattingLaidOut();
    void drawnInItsBox();
};

void TestRichText::plainText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("words and paragraphs") << QByteArray("{\\rtf1\\ansi\\deff0 Hello\\par World\\line again\\par}")
                                          << QStringLiteral("Hello\nWorld\nagain");
    QTest::newRow("tables of fonts, colours, styles and information go")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}\\f0\\cf1 Text\\par}")
        << QStringLiteral("Text");
    QTest::newRow("a picture goes") << QByteArray("{\\rtf1 Before {\\pict\\pngblip\\picw10 89504e470d0a}after}")
                                    << QStringLiteral("Before after");
    QTest::newRow("ignorable destinations go, known groups stay")
        << QByteArray("{\\rtf1{\\*\\generator Riched20 10.0;}{\\*\\unknownthing x}{\\b bold} plain}")
        << QStringLiteral("bold plain");
    QTest::newRow("\\'xx in the document's code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c7\\'e2\\'b3\\'f2}") << QStringLiteral("Звіт");
    QTest::newRow("\\'xx without a code page: Windows-1251")
        << QByteArray("{\\rtf1\\ansi \\'d1\\'f3\\'ec\\'e0}") << QStringLiteral("Сума");
    QTest::newRow("\\'xx in its font's character set")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial CYR;}}"
                      "\\f0 caf\\'e9 \\f1 \\'e4\\'e0}")
        << QStringLiteral("café да");
    QTest::newRow("double-byte code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                      "\\f0 \\'d6\\'d0\\'ce\\'c4}")
        << QStringLiteral("中文");
    QTest::newRow("\\u with its fallback dropped")
        << QByteArray("{\\rtf1 A\\u1046?B\\uc2\\u1078\\'3f\\'3fC\\uc0\\u-3913 D}")
        << (QStringLiteral("AЖBжC") + QChar(char16_t(61623)) + QStringLiteral("D"));
    QTest::newRow("escaped characters and symbols")
        << QByteArray("{\\rtf1 a\\\\b \\{c\\} d\\~e f\\-g h\\_i\\tab j\\emdash k\\ldblquote q\\rdblquote}")
        << (QStringLiteral("a\\b {c} d") + QChar(0xA0) + QStringLiteral("e fg h-i\tj") + QChar(0x2014) +
            QStringLiteral("k") + QChar(0x201C) + QStringLiteral("q") + QChar(0x201D));
    QTest::newRow("field instruction goes, its result stays")
        << QByteArray("{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt here}}.}")
        << QStringLiteral("see here.");
    QTest::newRow("line ends of the source are not text")
        << QByteArray("{\\rtf1 one\r\ntwo\\par\r\n}") << QStringLiteral("onetwo");
    QTest::newRow("table cells and rows")
        << QByteArray("{\\rtf1\\trowd\\cellx100\\cellx200 a\\cell b\\cell\\row c\\cell}")
        << QStringLiteral("a\tb\t\nc");
    QTest::newRow("control bytes are not text") << QByteArray("{\\rtf1 a\tb\\par}\0", 16) << QStringLiteral("ab");
    QTest::newRow("unbalanced and cut short") << QByteArray("{\\rtf1 text}} more {\\b") << QStringLiteral("text more");
    QTest::newRow("not rich text at all") << QByteArray("plain") << QStringLiteral("plain");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestRichText::plainText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(rtfPlainText(rtf), text);
}

void TestRichText::formatting_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("alignments");

    QTest::newRow("bold on and off") << QByteArray("{\\rtf1 a\\b bold\\b0  c}") << QStringLiteral("a:|bold:b| c:")
                                     << QStringLiteral("-");
    QTest::newRow("a group's formatting ends with it")
        << QByteArray("{\\rtf1 {\\b\\i x{\\ul y}}z}") << QStringLiteral("x:b,i|y:b,i,u|z:") << QStringLiteral("-");
    QTest::newRow("underline kinds and their end") << QByteArray("{\\rtf1 \\ul a\\ulnone b\\uldb c\\ul0 d}")
                                                   << QStringLiteral("a:u|b:|c:u|d:") << QStringLiteral("-");
    QTest::newRow("struck through, raised and lowered")
        << QByteArray("{\\rtf1 \\strike a\\strike0 b\\super 2\\nosupersub c\\sub x\\sub0 d}")
        << QStringLiteral("a:s|b:|2:sup|c:|x:sub|d:") << QStringLiteral("-");
    QTest::newRow("sizes in half points") << QByteArray("{\\rtf1 \\fs28 big\\fs16 small}")
                                          << QStringLiteral("big:fs28|small:fs16") << QStringLiteral("-");
    QTest::newRow("colours of the table; the first is the automatic one")
        << QByteArray(
               "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\\cf1 r\\cf2 n\\cf0 a\\cf9 x}")
        << QStringLiteral("r:#ff0000|n:#000080|a:|x:") << QStringLiteral("-");
    QTest::newRow("fonts of the table, the default one where none is named")
        << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fcharset204 Times New Roman;}}"
                      "d\\f0 a\\f1 t}")
        << QStringLiteral("d:Times New Roman|a:Arial|t:Times New Roman") << QStringLiteral("-");
    QTest::newRow("a font's name in its own code page, its alternative name not")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5{\\*\\falt SimSun};}}\\f0 x}")
        << QStringLiteral("x:宋体") << QStringLiteral("-");
    QTest::newRow("\\plain goes back to the default")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f1\\b\\i\\fs30 a\\plain b}")
        << QStringLiteral("a:b,i,fs30,Courier New|b:Arial") << QStringLiteral("-");
    QTest::newRow("paragraphs take the alignment at their end")
        << QByteArray("{\\rtf1\\pard\\qc a\\par\\pard b\\par\\qr c\\line d\\par\\qj e\\par\\ql f}")
        << QStringLiteral("a\nb\nc\nd\ne\nf:") << QStringLiteral("CLRRJL");
    QTest::newRow("paragraph properties end with their group")
        << QByteArray("{\\rtf1{\\qc a\\par}b}") << QStringLiteral("a\nb:") << QStringLiteral("C-");
    // As the designers the templates come from save it.
    QTest::newRow("a saved document: code page, generator, \\lang")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg936\\deff0\\nouicompat\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil"
               "\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n{\\*\\generator Riched20 10.0.17763}\\viewkind4\\uc1 \r\n"
               "\\pard\\b\\f0\\fs22\\lang2052\\'d2\\'bb\\b0\\par\r\n\\'d2\\'bb\\par\r\n}\r\n")
        << QStringLiteral("一:b,fs22,宋体|\n一:fs22,宋体") << QStringLiteral("LL");
    QTest::newRow("Cyrillic of the document's code page, bold and sized")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}"
               "{\\colortbl ;\\red0\\green0\\blue255;}\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs28 \\'c7\\'c2\\'b2\\'d2"
               "\\cf0\\b0\\fs20\\par}")
        << QStringLiteral("ЗВІТ:b,fs28,#0000ff,Arial") << QStringLiteral("C");
}

void TestRichText::formatting()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, runs);
    QFETCH(QString, alignments);
    const RichTextDocument document = readRichText(rtf);
    QCOMPARE(runsOf(document), runs);
    QCOMPARE(alignmentsOf(document), alignments);
}

// Whatever the bytes, reading ends, and its runs lie in order within the text.
void TestRichText::hostileInput_data()
{
    QTest::addColumn<QByteArray>("rtf");

    QTest::newRow("groups nested past any document") << QByteArray(200000, '{') + "x" + QByteArray(200000, '}');
    QTest::newRow("closing more groups than open") << QByteArray("}}}}{\\b a}}}}b\\b0 c");
    QTest::newRow("binary data longer than the document") << QByteArray("{\\rtf1 a\\bin99999999 bc}");
    QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 bc}");
    QTest::newRow("a fallback count larger than the document")
        << QByteArray("{\\rtf1\\uc2147483647\\u1046 abc\\par d}");
    QTest::newRow("numbers past any integer")
        << QByteArray("{\\rtf1\\fs99999999999999999999 a\\u-99999999999 b\\cf-7 c\\f-2147483648 d}");
    QTest::newRow("sizes past any font") << QByteArray("{\\rtf1\\fs2147483647 a\\fs-40 b}");
    QTest::newRow("cut inside a character") << QByteArray("{\\rtf1\\ansicpg936 \\'d2");
    QTest::newRow("cut inside a hex pair") << QByteArray("{\\rtf1 a\\'");
    QTest::newRow("not hex") << QByteArray("{\\rtf1 a\\'zz b}");
    QTest::newRow("a lone backslash at the end") << QByteArray("{\\rtf1 a\\");
    QTest::newRow("unknown code page") << QByteArray("{\\rtf1\\ansicpg99999 \\'e9\\'80}");
    QTest::newRow("colour components out of range")
        << QByteArray("{\\rtf1{\\colortbl\\red-9\\green999\\blue12345678901;}\\cf0 a\\cf1 b}");
    QTest::newRow("many paragraphs") << QByteArray("{\\rtf1 ") + QByteArray("\\qc a\\par ").repeated(20000) + "}";
    QTest::newRow("bytes of every value") << []() -> QByteArray {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i)).append("\\'").append(QByteArray::number(i, 16).rightJustified(2, '0'));
        return "{\\rtf1\\ansicpg936 " + all + "}";
    }();
}

void TestRichText::hostileInput()
{
    QFETCH(QByteArray, rtf);
    const RichTextDocument document = readRichText(rtf);
    qsizetype end = 0;
    for (const RichTextRun &run : document.runs) {
        QVERIFY2(run.start >= end && run.length > 0, qPrintable(runsOf(document)));
        end = run.start + run.length;
        QVERIFY(run.halfPoints >= 0 && run.halfPoints <= 2 * 720);
    }
    QVERIFY(end <= document.text.size());
    QCOMPARE(rtfPlainText(rtf), document.text);
    // Taking out all of its text leaves a document with none.
    QCOMPARE(readRichText(rtfWithoutText(rtf, {{0, document.text.size()}})).text, QString());
}

void TestRichText::expressionsTakenOut_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QByteArray>("blank");
    QTest::addColumn<QString>("runs");

    QTest::newRow("a field, its bold around it kept")
        << QByteArray("{\\rtf1 Name: \\b [ds.\"F\"]\\b0  end}") << QByteArray("{\\rtf1 Name: \\b \\b0  end}")
        << QStringLiteral("Name:  end:");
    QTest::newRow("a control word right before it still ends")
        << QByteArray("{\\rtf1 a\\b[x]c}") << QByteArray("{\\rtf1 a\\b c}") << QStringLiteral("a:|c:b");
    QTest::newRow("a number's end still ends")
        << QByteArray("{\\rtf1 \\fs22[x]5}") << QByteArray("{\\rtf1 \\fs22 5}") << QStringLiteral("5:fs22");
    QTest::newRow("formatting inside it stays")
        << QByteArray("{\\rtf1 [ds.\\b \"F\"\\b0 ] x}") << QByteArray("{\\rtf1 \\b \\b0  x}") << QStringLiteral(" x:");
    QTest::newRow("characters of the code page") << QByteArray("{\\rtf1\\ansicpg1251 [\\'c4\\'e0\\'f2\\'e0] \\'c4}")
                                                 << QByteArray("{\\rtf1\\ansicpg1251  \\'c4}") << QStringLiteral(" Д:");
    QTest::newRow("double-byte characters") << QByteArray("{\\rtf1\\ansicpg936 [\\'d2\\'bb]x}")
                                            << QByteArray("{\\rtf1\\ansicpg936 x}") << QStringLiteral("x:");
    QTest::newRow("a unicode character with its fallback")
        << QByteArray("{\\rtf1 [\\u1046?] z}") << QByteArray("{\\rtf1  z}") << QStringLiteral(" z:");
    QTest::newRow("built-ins stay, a field goes")
        << QByteArray("{\\rtf1 [Page#] of [TotalPages#] [ds.\"N\"]}")
        << QByteArray("{\\rtf1 [Page#] of [TotalPages#] }") << QStringLiteral("[Page#] of [TotalPages#]:");
    QTest::newRow("never closed: to the end")
        << QByteArray("{\\rtf1 a [SUM(<x>\\par b}") << QByteArray("{\\rtf1 a }") << QStringLiteral("a:");
    QTest::newRow("no expression: unchanged")
        << QByteArray("{\\rtf1 \\b a\\b0}") << QByteArray("{\\rtf1 \\b a\\b0}") << QStringLiteral("a:b");
}

void TestRichText::expressionsTakenOut()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QByteArray, blank);
    QFETCH(QString, runs);
    const QByteArray out = rtfWithoutText(rtf, blankExpressionSpans(readRichText(rtf).text));
    QCOMPARE(out, blank);
    QCOMPARE(runsOf(readRichText(out)), runs);
}

// Built-ins print their values in the formatting of the expression.
void TestRichText::builtInsExpanded_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("runs");

    QTest::newRow("page numbers, bold kept")
        << QByteArray("{\\rtf1 Page \\b [Page#]\\b0  of [TotalPages#]}") << QStringLiteral("Page :|3:b| of 7:");
    QTest::newRow("a value longer than its expression")
        << QByteArray("{\\rtf1 \\i [Line#]\\i0 x\\par [Page#]}") << QStringLiteral("12:i|x\n3:");
    QTest::newRow("an expression split by formatting takes its first character's")
        << QByteArray("{\\rtf1 a[Pa\\b ge#]\\b0 z}") << QStringLiteral("a3:|z:");
    QTest::newRow("never closed: as written")
        << QByteArray("{\\rtf1 \\ul [Page#\\ul0  x}") << QStringLiteral("[Page#:u| x:");
}

void TestRichText::builtInsExpanded()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, runs);
    ExpressionContext context;
    context.page = 3;
    context.totalPages = 7;
    context.line = 12;
    QCOMPARE(runsOf(expandedRichText(readRichText(rtf), context)), runs);
}

// The document's formatting reaches the lines drawn: sizes make lines taller,
// bold and size make words wider (so they wrap), paragraphs align on their own.
void TestRichText::formattingLaidOut_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("placed"); // per line: L, C or R in the box
    QTest::addColumn<double>("minHeight");
    QTest::addColumn<double>("maxHeight"); // of the tallest line

    const QByteArray fonts = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0";
    QTest::newRow("plain fits one line") << fonts + "\\fs20 Total amount due}" << 200.0
                                         << QStringList{"Total amount due"} << "L" << 12.0 << 18.0;
    QTest::newRow("14 pt is taller") << fonts + "\\fs28 Total}" << 200.0 << QStringList{"Total"} << "L" << 19.0 << 26.0;
    QTest::newRow("big and bold wraps where plain fits") << fonts + "\\b\\fs40 Total amount due}" << 200.0
                                                         << QStringList{"Total amount ", "due"} << "LL" << 26.0 << 36.0;
    QTest::newRow("each paragraph its own alignment")
        << fonts + "\\fs20\\pard\\qc Title\\par\\pard\\qr Right\\par\\pard Left\\par}" << 200.0
        << QStringList{"Title", "Right", "Left"} << "CRL" << 12.0 << 18.0;
    QTest::newRow("a size change within a line raises the whole line")
        << fonts + "\\fs20 small \\fs48 BIG}" << 300.0 << QStringList{"small BIG"} << "L" << 30.0 << 42.0;
}

void TestRichText::formattingLaidOut()
{
    QFETCH(QByteArray, rtf);
    QFETCH(double, width);
    QFETCH(QStringList, lines);
    QFETCH(QString, placed);
    QFETCH(double, minHeight);
    QFETCH(double, maxHeight);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    const MarkedText marked = richMarkedText(
        readRichText(rtf), [](const QString &) { return QStringList{QStringLiteral("Liberation Sans")}; });
    const MemoTextLayout layout(marked, font, QSizeF(width, 400), HAlign::Left, VAlign::Top, true);
    QCOMPARE(layout.lineTexts(), lines);
    const QList<QRectF> rects = layout.lineRects();
    double tallest = 0;
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const QRectF rect = rects.at(i);
        tallest = std::max(tallest, rect.height());
        const char where = std::abs(rect.center().x() - width / 2) < 1.5 ? 'C'
                           : std::abs(rect.right() - width) < 1.5        ? 'R'
                           : std::abs(rect.left()) < 1.5                 ? 'L'
                                                                         : '?';
        QCOMPARE(QChar::fromLatin1(where), placed.at(i));
    }
    QVERIFY2(tallest >= minHeight && tallest <= maxHeight, qPrintable(QString::number(tallest)));
}

// A rich-text object as read from a template: its text is drawn inside its
// box (a big font fills a small box's top-left), nothing is drawn outside.
void TestRichText::drawnInItsBox()
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\'d1\\'f3\\'ec\\'e0 "
                           "\\'e4\\'ee \\'f1\\'ef\\'eb\\'e0\\'f2\\'e8\\par}";
    QByteArray stream = "\x08RichEdit\x0A";
    char length[4];
    qToLittleEndian<quint32>(quint32(rtf.size()), length);
    stream.append(length, 4);
    stream += rtf;
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport><TfrxReportPage Name=\"Page1\" "
                            "LeftMargin=\"0\" TopMargin=\"0\"><TfrxMasterData Name=\"MasterData1\" Height=\"200\">"
                            "<TfrxRichView Name=\"Rich1\" Left=\"20\" Top=\"30\" Width=\"150\" Height=\"40\" "
                            "Font.Height=\"-16\" Frame.Typ=\"15\" PropData=\"" +
                            stream.toHex().toUpper() + "\"/></TfrxMasterData></TfrxReportPage></TfrxReport>";
    ReportTemplate report;
    Notices notices;
    QVERIFY(readTemplate(file, QString(), &report, nullptr, &notices));
    QVERIFY(notices.isEmpty());
    const View view = report.pages.at(0).bands.at(0).views.at(0);
    QCOMPARE(view.kind, ViewKind::RichText);
    QCOMPARE(view.font.height, -16);

    const QImage image = fixture::render(fixture::singleBand({view}, 200, -1, 60, 40), 2);
    const QRect box(40, 60, 300, 80);
    QVERIFY(box.adjusted(-2, -2, 2, 2).contains(fixture::inkBounds(image)));
    // Text inside the frame, on one line near the top, about a 16 px font tall.
    const QRect text = fixture::inkBounds(image, box.adjusted(3, 3, -3, -3));
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.height() > 2 * 10 && text.height() < 2 * 20, qPrintable(QString::number(text.height())));
    QVERIFY(text.top() < box.top() + 2 * 8);
}

QTEST_MAIN(TestRichText)
#include "tst_richtext.moc"
