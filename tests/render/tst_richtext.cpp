// SPDX-License-Identifier: GPL-3.0-or-later
// Rich text on a blank form: the plain text of its document, drawn in the
// object's font within its box.

#include "ObjectKinds.h"
#include "RenderFixture.h"
#include "RichText_p.h"
#include "TemplateFormat.h"

#include <QtEndian>
#include <QtTest>

using namespace rpt;

class TestRichText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainText_data();
    void plainText();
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
