// SPDX-License-Identifier: GPL-3.0-or-later
// Templates written by other designers come back from open + save as they
// were, but for what was edited; reading tells what it could not use.
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace rpt;

namespace {

ReportTemplate load(const QByteArray &bytes, Notices *notices = nullptr)
{
    ReportTemplate report;
    LoadProblem problem;
    if (!readTemplate(bytes, QStringLiteral("t.fr3"), &report, &problem, notices))
        qWarning("%s", qPrintable(rpt::loadProblemText(problem)));
    return report;
}

// A file as another designer writes it: CRLF, its own attribute order.
QByteArray fileWithMemo(const QByteArray &memoAttributes)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
           "<TfrxReport Version=\"6.9.14\" ScriptLanguage=\"PascalScript\">\r\n"
           "  <TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\" PaperSize=\"9\">\r\n"
           "    <TfrxMasterData Name=\"MasterData1\" Height=\"18,89765\" Left=\"0\" Top=\"40\" Width=\"718,1107\">\r\n"
           "      <TfrxMemoView Name=\"Memo1\" " +
           memoAttributes +
           "/>\r\n"
           "    </TfrxMasterData>\r\n"
           "  </TfrxReportPage>\r\n"
           "</TfrxReport>\r\n";
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kBase =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<TfrxReport Version=\"6.7.4\" PrintOptions.Printer=\"Default\">\n"
    "  <TfrxReportPage Name=\"Page1\" LeftMargin=\"10\">\n"
    "    <TfrxReportTitle Name=\"ReportTitle1\" Height=\"40\" Width=\"718,1107\">\n"
    "      <TfrxMemoView Name=\"Title\" Left=\"0\" Width=\"300\" Height=\"20\" Text=\"Company\"/>\n"
    "      <TfrxMemoView Name=\"Date\" Left=\"400\" Width=\"100\" Height=\"20\" Text=\"[Date]\"/>\n"
    "    </TfrxReportTitle>\n"
    "    <TfrxMasterData Name=\"MasterData1\" Top=\"100\" Height=\"20\" RowCount=\"1\"/>\n"
    "  </TfrxReportPage>\n"
    "</TfrxReport>\n";

const QByteArray kChild =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<inherited ParentReport=\"Forms\\BASE.fr3\" ReportOptions.Name=\"Invoice\">\n"
    "  <inherited Name=\"Page1\" LeftMargin=\"15,5\">\n"
    "    <inherited Name=\"ReportTitle1\">\n"
    "      <inherited Name=\"Title\" Text=\"Invoice\"/>\n"
    "      <inherited Name=\"Date\"/>\n"
    "    </inherited>\n"
    "    <inherited Name=\"MasterData1\">\n"
    "      <TfrxMemoView Name=\"Amount\" Left=\"10\" Width=\"80\" Height=\"18,9\" Text=\"Сума\"/>\n"
    "    </inherited>\n"
    "  </inherited>\n"
    "</inherited>\n";

QByteArray cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

} // namespace

class TestTemplateRoundTrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pipeInATemplatesPlaceRefused();
    void spellingsKept_data();
    void valuesInApostrophes_data();
    void valuesInApostrophes();
    void spellingsKept();
    void editedValueCanonicalBesideKeptOnes_data();
    void editedValueCanonicalBesideKeptOnes();
    void mixedEncodingFile_data();
    void mixedEncodingFile();
    void windows1251FileStaysWindows1251();
    void byteOrderMarkInsideMixedFile();
    void eightBitMarkupDeclaredAsWritten_data();
    void eightBitMarkupDeclaredAsWritten();
    void faultsTheFuzzerFoundSaveTheSameTwice_data();
    void faultsTheFuzzerFoundSaveTheSameTwice();
    void layoutOfOtherDesigners_data();
    void layoutOfOtherDesigners();
    void notices();
    void hiddenObjectsAreNoLoss_data();
    void hiddenObjectsAreNoLoss();
    void badXmlStaysRefused();
    void inheritedTemplate();
    void inheritedProblems_data();
    void inheritedProblems();
};

void TestTemplateRoundTrip::spellingsKept_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::newRow("decimal comma, many digits") << QByteArray("Left=\"41,57482911\" Width=\"75,5905511811\"");
    QTest::newRow("decimal point, many digits") << QByteArray("Left=\"41.574829110000000000\"");
    QTest::newRow("exponent") << QByteArray("Top=\"6,6E-7\" Height=\"1.5e1\"");
    QTest::newRow("decimal slash") << QByteArray("Left=\"593/38621\" Top=\"6/6E-7\"");
    QTest::newRow("leading zeros and plus") << QByteArray("Left=\"007\" Top=\"+3\"");
    QTest::newRow("negative position") << QByteArray("Left=\"-3,77953\"");
    QTest::newRow("fractional font height") << QByteArray("Font.Height=\"-13,5\"");
    QTest::newRow("integer written with a fraction") << QByteArray("Frame.Typ=\"15.0\" Rotation=\"90,0\"");
    QTest::newRow("booleans in other cases") << QByteArray("WordWrap=\"false\" AllowExpressions=\"TRUE\"");
    QTest::newRow("enumerations in other cases") << QByteArray("HAlign=\"HACENTER\" VAlign=\"vacenter\"");
    QTest::newRow("enumerations as numbers") << QByteArray("HAlign=\"2\" VAlign=\"0\" Frame.Style=\"0\"");
    QTest::newRow("colours by name and hex") << QByteArray("Color=\"clWhite\" Font.Color=\"$0000FF\"");
    QTest::newRow("font style as a set") << QByteArray("Font.Style=\"[fsBold,fsItalic]\"");
    QTest::newRow("numeric references") << QByteArray(
        "Text=\"[frxDBDataset1.&#34;NAME&#34;] &#60;a&#62; &#38;&#13;&#10;\"");
    QTest::newRow("named references") << QByteArray("Text=\"&quot;q&quot; &amp; &lt;&gt; &apos;\"");
    QTest::newRow("literal > and apostrophe") << QByteArray("Text=\"a > b, it's\"");
    QTest::newRow("defaults stated") << QByteArray("GapX=\"2\" GapY=\"1\" Frame.Width=\"1\" Visible=\"True\"");
    QTest::newRow("unknown attributes between known ones") << QByteArray(
        "Left=\"0\" ShowHint=\"False\" Top=\"0\" ParentFont=\"False\" Text=\"x\" StretchMode=\"smMaxHeight\"");
    QTest::newRow("memo text under Memo.Text") << QByteArray("Memo.Text=\"Каса&#13;&#10;\"");
    QTest::newRow("picture bytes in lower case") << QByteArray("Picture.PropData=\"0a0b0c\"");
    // Places in the text counted past characters of two UTF-16 units and of
    // two and three UTF-8 bytes.
    QTest::newRow("after letters beyond the first plane")
        << QByteArray("Text=\"\xF0\x9F\x98\x80 Каса \xF0\x9D\x84\x9E\" Left=\"41,57482911\" Top=\"+3\"");
    QTest::newRow("the same short value again and again") << QByteArray("Left=\"10,50\" Top=\"10,50\" Width=\"10,50\"");
    // White space the reader turns into spaces, with no reference in the tag.
    QTest::newRow("tab and line breaks written in a value") << QByteArray("Text=\"a\tb\r\nc\nd\" Left=\"1\"");
}

// A value nobody edited is written exactly as it was read.
void TestTemplateRoundTrip::spellingsKept()
{
    QFETCH(QByteArray, attributes);
    const QByteArray original = fileWithMemo(attributes);
    const ReportTemplate report = load(original);
    QCOMPARE(report.pages.value(0).bands.value(0).views.size(), 1);
    QCOMPARE(writeTemplate(report), original);
}

void TestTemplateRoundTrip::valuesInApostrophes_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("text");
    QTest::newRow("quotation marks inside") << QByteArray("Text='say \"a\"' Left='2'") << QStringLiteral("say \"a\"");
    QTest::newRow("a reference inside") << QByteArray("Text='it&apos;s' Left='2'") << QStringLiteral("it's");
    QTest::newRow("nothing to escape") << QByteArray("Text='plain' Left='2'") << QStringLiteral("plain");
}

// Written with quotation marks around them, values that stood in apostrophes
// read back the same.
void TestTemplateRoundTrip::valuesInApostrophes()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, text);
    const ReportTemplate report = load(fileWithMemo(attributes));
    QCOMPARE(report.pages.value(0).bands.value(0).views.value(0).text, text);
    const QByteArray written = writeTemplate(report);
    ReportTemplate again;
    LoadProblem problem;
    QVERIFY2(readTemplate(written, QStringLiteral("t.fr3"), &again, &problem), written.constData());
    QCOMPARE(again.pages.value(0).bands.value(0).views.value(0).text, text);
    QCOMPARE(writeTemplate(again), written);
}

void TestTemplateRoundTrip::editedValueCanonicalBesideKeptOnes_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<std::function<void(View &)>>("edit");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("number") << QByteArray("Left=\"41,57482911\" Top=\"10,5\" Width=\"75,5905511811\"")
                            << std::function<void(View &)>([](View &v) { v.top = 12.25; })
                            << QByteArray("Left=\"41,57482911\" Top=\"12.25\" Width=\"75,5905511811\"");
    QTest::newRow("boolean") << QByteArray("WordWrap=\"false\" AllowExpressions=\"false\"")
                             << std::function<void(View &)>([](View &v) { v.allowExpressions = true; })
                             << QByteArray("WordWrap=\"false\" AllowExpressions=\"True\"");
    QTest::newRow("enumeration") << QByteArray("HAlign=\"HACENTER\" VAlign=\"vacenter\"")
                                 << std::function<void(View &)>([](View &v) { v.vAlign = VAlign::Bottom; })
                                 << QByteArray("HAlign=\"HACENTER\" VAlign=\"vaBottom\"");
    QTest::newRow("text with references")
        << QByteArray("Font.Name=\"Arial\" Text=\"&#34;a&#34;\"")
        << std::function<void(View &)>([](View &v) { v.text = QStringLiteral("\"b\""); })
        << QByteArray("Font.Name=\"Arial\" Text=\"&quot;b&quot;\"");
    QTest::newRow("value added keeps the file's order")
        << QByteArray("Left=\"1,5\" ShowHint=\"False\" Width=\"3,25\"")
        << std::function<void(View &)>([](View &v) { v.height = 20; })
        << QByteArray("Left=\"1,5\" ShowHint=\"False\" Width=\"3,25\" Height=\"20\"");
    QTest::newRow("edited back to what the file had")
        << QByteArray("Left=\"41,57482911\"") << std::function<void(View &)>([](View &v) {
               const double was = v.left;
               v.left = 1;
               v.left = was;
           })
        << QByteArray("Left=\"41,57482911\"");
}

// Only an edited value takes the canonical form; its neighbours stay as read.
void TestTemplateRoundTrip::editedValueCanonicalBesideKeptOnes()
{
    QFETCH(QByteArray, attributes);
    QFETCH(std::function<void(View &)>, edit);
    QFETCH(QByteArray, expected);
    ReportTemplate report = load(fileWithMemo(attributes));
    edit(report.pages[0].bands[0].views[0]);
    const QByteArray written = writeTemplate(report);
    QCOMPARE(written, fileWithMemo(expected));
    const ReportTemplate again = load(written);
    QCOMPARE(again.pages[0].bands[0].views[0].left, report.pages[0].bands[0].views[0].left);
    QCOMPARE(writeTemplate(again), written);
}

// Declared UTF-8, memo texts in UTF-8, but the printer name and a script in
// Windows-1251 bytes, as many files are.
void TestTemplateRoundTrip::mixedEncodingFile_data()
{
    QTest::addColumn<QByteArray>("beforeRoot");
    QTest::newRow("nothing") << QByteArray();
    // A quote in them is text: taken for the start of a value, it put every
    // value after it out of step (8-bit values read as markup).
    QTest::newRow("a comment with a quote") << QByteArray("<!-- 5\" floppy -->\r\n");
    QTest::newRow("an instruction with an apostrophe") << QByteArray("<?editor it's mine?>\r\n");
}

void TestTemplateRoundTrip::mixedEncodingFile()
{
    QFETCH(QByteArray, beforeRoot);
    const QByteArray original =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n" + beforeRoot + "<TfrxReport PrintOptions.Printer=\"" +
        cp1251(QStringLiteral("Каса №2")) + "\" ScriptText.Text=\"begin // " + cp1251(QStringLiteral("Ціна")) +
        "&#13;&#10;end.\">\r\n"
        "  <TfrxReportPage Name=\"Page1\">\r\n"
        "    <TfrxMasterData Name=\"MasterData1\">\r\n"
        "      <TfrxMemoView Name=\"Memo1\" Text=\"" +
        QStringLiteral("Прибутковий ордер").toUtf8() + "\" Hint=\"" + cp1251(QStringLiteral("Підказка")) +
        "\"/>\r\n"
        "    </TfrxMasterData>\r\n"
        "  </TfrxReportPage>\r\n"
        "</TfrxReport>\r\n";
    ReportTemplate report = load(original);
    QCOMPARE(report.printer, QStringLiteral("Каса №2"));
    QCOMPARE(report.scriptText, QStringLiteral("begin // Ціна\r\nend."));
    const View &memo = report.pages.value(0).bands.value(0).views.value(0);
    QCOMPARE(memo.text, QStringLiteral("Прибутковий ордер"));
    QCOMPARE(memo.extraAttributes.value(0).value, QStringLiteral("Підказка"));
    QCOMPARE(writeTemplate(report), original);

    // An edited value is written as the declaration says; the others keep their bytes.
    report.printer = QStringLiteral("Друк");
    const QByteArray written = writeTemplate(report);
    QVERIFY(written.contains(QByteArray("PrintOptions.Printer=\"" + QStringLiteral("Друк").toUtf8() + "\"")));
    QVERIFY(written.contains(QByteArray("Hint=\"" + cp1251(QStringLiteral("Підказка")) + "\"")));
    QCOMPARE(load(written), report);
}

// A file declared Windows-1251 is written in it; a character it lacks
// becomes a reference, and Memo.UTF8 keeps UTF-8 bytes.
void TestTemplateRoundTrip::windows1251FileStaysWindows1251()
{
    const QByteArray original = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                                "<TfrxReport>\n"
                                "  <TfrxReportPage Name=\"Page1\">\n"
                                "    <TfrxMasterData Name=\"MasterData1\">\n"
                                "      <TfrxMemoView Name=\"Memo1\" Text=\"" +
                                cp1251(QStringLiteral("Каса")) +
                                "\"/>\n"
                                "      <TfrxMemoView Name=\"Memo2\" Memo.UTF8=\"" +
                                QStringLiteral("Сума").toUtf8() +
                                "\"/>\n"
                                "    </TfrxMasterData>\n"
                                "  </TfrxReportPage>\n"
                                "</TfrxReport>\n";
    ReportTemplate report = load(original);
    QList<View> &views = report.pages[0].bands[0].views;
    QCOMPARE(views.value(0).text, QStringLiteral("Каса"));
    QCOMPARE(views.value(1).text, QStringLiteral("Сума"));
    QCOMPARE(writeTemplate(report), original);

    views[0].text = QStringLiteral("Каса 中");
    views[1].text = QStringLiteral("Сума 中");
    const QByteArray written = writeTemplate(report);
    QVERIFY(written.contains(QByteArray("Text=\"" + cp1251(QStringLiteral("Каса ")) + "&#20013;\"")));
    QVERIFY(written.contains(QByteArray("Memo.UTF8=\"" + QStringLiteral("Сума 中").toUtf8() + "\"")));
    QCOMPARE(load(written), report);
}

// U+FEFF inside a mixed file is a character of its text, wherever the piece
// that holds it starts; a second open + save gives the same bytes.
void TestTemplateRoundTrip::byteOrderMarkInsideMixedFile()
{
    const QByteArray original = "<TfrxReport PrintOptions.Printer=\"" + cp1251(QStringLiteral("Каса")) +
                                "\">\n  <Variables>\xEF\xBB\xBF<item Name=\"a\"/></Variables>\n</TfrxReport>\n";
    const ReportTemplate report = load(original);
    QCOMPARE(report.extraElements.value(0).text, QString(QChar::ByteOrderMark));
    const QByteArray written = writeTemplate(report);
    QCOMPARE(load(written).extraElements.value(0).text, QString(QChar::ByteOrderMark));
    QCOMPARE(writeTemplate(load(written)), written);
}

void TestTemplateRoundTrip::eightBitMarkupDeclaredAsWritten_data()
{
    QTest::addColumn<QByteArray>("prolog");
    QTest::newRow("declared UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    QTest::newRow("byte order mark, declared UTF-8")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding='UTF-8' standalone=\"no\"?>\n");
    // The mark decides how such a file reads, so the name was never looked at.
    QTest::newRow("byte order mark, an encoding no reader knows")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windgws-1251\"?>\n");
}

// Text between the elements in 8-bit bytes: the file is read and written as
// Windows-1251, and the declaration written says so (it kept the old name:
// a file "in UTF-8" that is not, or one that never read again).
void TestTemplateRoundTrip::eightBitMarkupDeclaredAsWritten()
{
    QFETCH(QByteArray, prolog);
    const QByteArray original =
        prolog + "<TfrxReport>\n  <Variables>" + cp1251(QStringLiteral("Каса")) + "</Variables>\n</TfrxReport>\n";
    const QByteArray written = writeTemplate(load(original));
    QVERIFY2(written.startsWith("<?xml version=\"1.0\" encoding="), written.constData());
    QVERIFY2(written.contains("encoding=\"windows-1251\"") || written.contains("encoding='windows-1251'"),
             written.constData());
    ReportTemplate again;
    LoadProblem problem;
    QVERIFY2(readTemplate(written, QStringLiteral("t.fr3"), &again, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(written.mid(written.indexOf("<TfrxReport>")), original.mid(original.indexOf("<TfrxReport>")));
    QCOMPARE(writeTemplate(again), written);
}

void TestTemplateRoundTrip::layoutOfOtherDesigners_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("no indentation, CRLF") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                                        "<TfrxReport Name=\"\">\r\n"
                                                        "<TfrxReportPage Name=\"Page1\">\r\n"
                                                        "<TfrxMasterData Name=\"MasterData1\"/>\r\n"
                                                        "</TfrxReportPage>\r\n"
                                                        "</TfrxReport>\r\n");
    QTest::newRow("byte order mark, no line break at the end")
        << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<TfrxReport>\n"
                      "  <TfrxReportPage Name=\"Page1\"/>\n"
                      "</TfrxReport>");
    QTest::newRow("no declaration, comment after the root") << QByteArray("<TfrxReport Version=\"4.0\">\n"
                                                                          "    <TfrxReportPage Name=\"Page1\"/>\n"
                                                                          "</TfrxReport>\n"
                                                                          "<!-- saved -->\n");
    QTest::newRow("kept elements with references")
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<TfrxReport>\n"
                      "  <Variables>\n"
                      "    <item Name=\" Group\"/>\n"
                      "    <item Name=\"Total\" Value=\"SUM(&#60;DS.&#34;SUM&#34;&#62;)\"/>\n"
                      "  </Variables>\n"
                      "  <TfrxReportPage Name=\"Page1\"/>\n"
                      "</TfrxReport>\n");
    // 8-bit bytes in a name (not only in values) beside a UTF-8 value: the
    // whole file is one single-byte text, given back as it came.
    QTest::newRow("8-bit bytes in an attribute name")
        << QByteArray("<TfrxReport>\n"
                      "  <TfrxReportPage Name=\"Page1\" Wi\xb3\xe4th=\"2\xf8\"/>\n"
                      "</TfrxReport>\n");
}

void TestTemplateRoundTrip::faultsTheFuzzerFoundSaveTheSameTwice_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("refused");
    const QDir folder(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/fuzz/format/regressions"));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    QVERIFY2(!names.isEmpty(), qPrintable(folder.path() + QStringLiteral(" holds no inputs")));
    for (const QString &name : names) {
        // The name says what the reader must make of the input.
        const bool refused = name.startsWith(QLatin1String("refused-"));
        QVERIFY2(refused || name.startsWith(QLatin1String("read-")),
                 qPrintable(name + QStringLiteral(": neither read- nor refused-")));
        QTest::newRow(qPrintable(name)) << folder.filePath(name) << refused;
    }
}

// Inputs the fuzzer once broke: a refused one stays refused; whatever the
// first save makes of a read one, a second save of that gives the same bytes.
void TestTemplateRoundTrip::faultsTheFuzzerFoundSaveTheSameTwice()
{
    QFETCH(QString, path);
    QFETCH(bool, refused);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    ReportTemplate first;
    QCOMPARE(readTemplate(file.readAll(), path, &first, nullptr), !refused);
    if (refused)
        return;
    const QByteArray once = writeTemplate(first);
    ReportTemplate again;
    QVERIFY(readTemplate(once, path, &again, nullptr));
    QCOMPARE(writeTemplate(again), once);
}

void TestTemplateRoundTrip::layoutOfOtherDesigners()
{
    QFETCH(QByteArray, file);
    const QByteArray written = writeTemplate(load(file));
    QCOMPARE(written, file);
    QCOMPARE(writeTemplate(load(written)), file); // and again, unchanged
}

void TestTemplateRoundTrip::notices()
{
    const QByteArray file = "<TfrxReport>\n"
                            "  <TfrxReportPage Name=\"Page1\">\n"
                            "    <TfrxMasterData Name=\"MasterData1\" Height=\"tall\">\n"
                            "      <TfrxMemoView Name=\"Memo1\" Left=\"1\" HAlign=\"haMiddle\"/>\n"
                            "      <TfrxGaugeView Name=\"Gauge1\"/>\n"
                            "      <TfrxSubreport Name=\"Subreport1\" Page=\"Page2\"/>\n"
                            "    </TfrxMasterData>\n"
                            "  </TfrxReportPage>\n"
                            "</TfrxReport>\n";
    Notices notices;
    const ReportTemplate report = load(file, &notices);
    const Notices expected = {
        {NoticeKind::ValueNotRead,
         {QStringLiteral("Height"), QStringLiteral("tall")},
         QStringLiteral("t.fr3"),
         3,
         48,
         QStringLiteral("MasterData1")},
        {NoticeKind::ValueNotRead,
         {QStringLiteral("HAlign"), QStringLiteral("haMiddle")},
         QStringLiteral("t.fr3"),
         4,
         51,
         QStringLiteral("Memo1")},
        {NoticeKind::ElementNotUnderstood,
         {QStringLiteral("TfrxGaugeView")},
         QStringLiteral("t.fr3"),
         5,
         7,
         QStringLiteral("Gauge1")},
    };
    QCOMPARE(notices, expected);
    // Notices never stop loading; what was not understood is written back.
    // A sub-report is kept whole too but laid out, so it is no notice.
    QCOMPARE(report.pages.value(0).bands.value(0).views.size(), 3);
    QCOMPARE(writeTemplate(report), file);
}

void TestTemplateRoundTrip::hiddenObjectsAreNoLoss_data()
{
    QTest::addColumn<QByteArray>("page"); // the page's children
    QTest::addColumn<QStringList>("notDrawn");

    QTest::newRow("hidden sub-report on the page")
        << QByteArray("    <TfrxSubreport Name=\"Subreport2\" Top=\"86\" Visible=\"False\" Page=\"Page2\"/>\n")
        << QStringList();
    QTest::newRow("shown sub-report on the page")
        << QByteArray("    <TfrxSubreport Name=\"Subreport2\" Top=\"86\" Page=\"Page2\"/>\n")
        << QStringList{"Subreport2"};
    QTest::newRow("hidden object of an unknown kind on the page")
        << QByteArray("    <TfrxGaugeView Name=\"Gauge1\" Visible=\"false\"/>\n") << QStringList();
    QTest::newRow("hidden object of an unknown kind in a band")
        << QByteArray("    <TfrxMasterData Name=\"MasterData1\">\n"
                      "      <TfrxGaugeView Name=\"Gauge1\" Visible=\"False\"/>\n"
                      "      <TfrxGaugeView Name=\"Gauge2\" Visible=\"True\"/>\n"
                      "    </TfrxMasterData>\n")
        << QStringList{"Gauge2"};
}

// An object that is hidden draws nothing, so a kind the reader does not
// understand is no loss there: no notice. It is still written back whole.
void TestTemplateRoundTrip::hiddenObjectsAreNoLoss()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, notDrawn);
    const QByteArray file = "<TfrxReport>\n  <TfrxReportPage Name=\"Page1\">\n" + page +
                            "  </TfrxReportPage>\n  <TfrxReportPage Name=\"Page2\"/>\n</TfrxReport>\n";
    Notices notices;
    const ReportTemplate report = load(file, &notices);
    QStringList named;
    for (const Notice &notice : notices) {
        QCOMPARE(notice.kind, NoticeKind::ElementNotUnderstood);
        named.append(notice.objectName);
    }
    QCOMPARE(named, notDrawn);
    QCOMPARE(writeTemplate(report), file);
}

void TestTemplateRoundTrip::badXmlStaysRefused()
{
    ReportTemplate report;
    LoadProblem problem;
    Notices notices{{NoticeKind::PageBlank, {}, {}, 0, 0, {}}};
    QVERIFY(!readTemplate("<TfrxReport>\n  <TfrxReportPage Name=\"a\" Name=\"b\"/>\n</TfrxReport>\n",
                          QStringLiteral("bad.fr3"), &report, &problem, &notices));
    QCOMPARE(problem.fileName, QStringLiteral("bad.fr3"));
    QCOMPARE(problem.line, 2);
    QVERIFY(problem.column > 0);
    QVERIFY(notices.isEmpty());
    QVERIFY(report.pages.isEmpty());
}

// A child template holds what differs from its parent; it loads as the two
// together and saves as a child again.
void TestTemplateRoundTrip::inheritedTemplate()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("forms/base.fr3")), kBase);
    const QString childPath = dir.filePath(QStringLiteral("invoice.fr3"));
    writeFile(childPath, kChild);

    ReportTemplate report;
    LoadProblem problem;
    Notices notices;
    QVERIFY2(readTemplateFile(childPath, &report, &problem, &notices), qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().kind, NoticeKind::ParentTemplateUsed);
    QCOMPARE(notices.first().args, QStringList{QStringLiteral("base.fr3")});
    QCOMPARE(notices.first().line, 2);
    const Page &page = report.pages.value(0);
    QCOMPARE(page.leftMargin, 15.5);
    QCOMPARE(page.bands.size(), 2);
    QCOMPARE(page.bands[0].views.size(), 2);
    QCOMPARE(page.bands[0].views[0].text, QStringLiteral("Invoice"));
    QCOMPARE(page.bands[0].views[0].width, 300.0); // from the parent
    QCOMPARE(page.bands[0].views[1].text, QStringLiteral("[Date]"));
    QCOMPARE(page.bands[1].rowCount, 1);
    QCOMPARE(page.bands[1].views.value(0).text, QStringLiteral("Сума"));
    QCOMPARE(writeTemplate(report), kChild);

    // One inherited object edited: the child gains that one attribute; the
    // parent stays as it was.
    report.pages[0].bands[0].views[1].left = 420;
    rpt::SaveProblem error;
    QVERIFY2(saveTemplateFile(report, childPath, &error), qPrintable(rpt::saveProblemText(error)));
    QByteArray expected = kChild;
    expected.replace("<inherited Name=\"Date\"/>", "<inherited Name=\"Date\" Left=\"420\"/>");
    QCOMPARE(readFile(childPath), expected);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("forms/base.fr3"))), kBase);

    ReportTemplate again;
    QVERIFY2(readTemplateFile(childPath, &again, &problem), qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(again.pages[0].bands[0].views[1].left, 420.0);
    QCOMPARE(again.pages[0].bands[0].views[0].text, QStringLiteral("Invoice"));
    QCOMPARE(again, report);
}

void TestTemplateRoundTrip::inheritedProblems_data()
{
    QTest::addColumn<QByteArrayList>("files"); // name, content, name, content...
    QTest::addColumn<QStringList>("chain");    // FILE:LINE:COLUMN of each file down to the one that failed
    QTest::addColumn<LoadError>("error");
    QTest::addColumn<QStringList>("args");
    auto child = [](const char *parent) -> QByteArray {
        return QByteArray("<?xml version=\"1.0\"?>\n<inherited ParentReport=\"") + parent +
               "\">\n  <inherited Name=\"Page1\"/>\n</inherited>\n";
    };
    QTest::newRow("missing parent") << QByteArrayList{"a.fr3", child("base.fr3")} << QStringList{"a.fr3:2:1"}
                                    << LoadError::ParentNotFound << QStringList{"base.fr3"};
    QTest::newRow("parent names itself") << QByteArrayList{"a.fr3", child("A.FR3")} << QStringList{"a.fr3:2:1"}
                                         << LoadError::ParentLoop << QStringList{"a.fr3", "a.fr3"};
    QTest::newRow("loop of parents") << QByteArrayList{"a.fr3",        child("b.fr3"), "b.fr3",
                                                       child("c.fr3"), "c.fr3",        child("a.fr3")}
                                     << QStringList{"a.fr3:2:1", "b.fr3:2:1", "c.fr3:2:1"} << LoadError::ParentLoop
                                     << QStringList{"a.fr3", "b.fr3", "c.fr3", "a.fr3"};
    QTest::newRow("parent outside the folder")
        << QByteArrayList{"a.fr3", child("..\\base.fr3"), "../base.fr3", kBase} << QStringList{"a.fr3:2:1"}
        << LoadError::ParentOutside << QStringList{"../base.fr3"};
    QTest::newRow("unreadable parent") << QByteArrayList{"a.fr3", child("b.fr3"), "b.fr3", "<TfrxReport>"}
                                       << QStringList{"a.fr3:2:1", "b.fr3:1:12"} << LoadError::NotWellFormed
                                       << QStringList{"Premature end of document."};
    QTest::newRow("no parent named") << QByteArrayList{"a.fr3", "<inherited>\n</inherited>\n"}
                                     << QStringList{"a.fr3:1:1"} << LoadError::NoParentName << QStringList();
    // "->" makes a symbolic link: one inside the folder that leads out of it.
    QTest::newRow("parent through a linked folder")
        << QByteArrayList{"lnk", "->..", "../base.fr3", kBase, "a.fr3", child("lnk/base.fr3")}
        << QStringList{"a.fr3:2:1"} << LoadError::ParentOutside << QStringList{"lnk/base.fr3"};
    QTest::newRow("parent is a link out")
        << QByteArrayList{"../base.fr3", kBase, "b.fr3", "->../base.fr3", "a.fr3", child("b.fr3")}
        << QStringList{"a.fr3:2:1"} << LoadError::ParentOutside << QStringList{"b.fr3"};
    // A long chain that ends is not a loop.
    QByteArrayList deep{"a.fr3", child("p1.fr3")};
    QStringList places{"a.fr3:2:1"};
    QStringList names{"16", "a.fr3"};
    for (int i = 1; i <= 17; ++i) {
        deep << QStringLiteral("p%1.fr3").arg(i).toUtf8()
             << child(QStringLiteral("p%1.fr3").arg(i + 1).toUtf8().constData());
        if (i <= 15)
            places << QStringLiteral("p%1.fr3:2:1").arg(i);
        if (i <= 16)
            names << QStringLiteral("p%1.fr3").arg(i);
    }
    QTest::newRow("parents nested too deep") << deep << places << LoadError::ParentTooDeep << names;
}

// A parent that is missing, outside the folder or part of a loop is a
// loading problem naming the file; one that cannot be read is the child's
// problem with the parent's own inside.
void TestTemplateRoundTrip::inheritedProblems()
{
    QFETCH(QByteArrayList, files);
    QFETCH(QStringList, chain);
    QFETCH(LoadError, error);
    QFETCH(QStringList, args);
    QTemporaryDir root;
    QDir(root.path()).mkdir(QStringLiteral("forms"));
    const QString dir = root.filePath(QStringLiteral("forms"));
    for (qsizetype i = 0; i + 1 < files.size(); i += 2) {
        const QString name = dir + QLatin1Char('/') + QString::fromUtf8(files.at(i));
        if (files.at(i + 1).startsWith("->"))
            QVERIFY(QFile::link(QString::fromUtf8(files.at(i + 1).mid(2)), name));
        else
            writeFile(name, files.at(i + 1));
    }
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY(!readTemplateFile(dir + QStringLiteral("/a.fr3"), &report, &problem));
    QVERIFY(report.pages.isEmpty());
    const LoadProblem *link = &problem;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        QVERIFY2(link, qPrintable(chain.at(i)));
        const QString place =
            QStringLiteral("%1:%2:%3").arg(QFileInfo(link->fileName).fileName()).arg(link->line).arg(link->column);
        QCOMPARE(place, chain.at(i));
        QCOMPARE(QFileInfo(link->fileName).absolutePath(), QFileInfo(dir).absoluteFilePath());
        if (i + 1 < chain.size()) {
            QCOMPARE(link->error, LoadError::ParentUnreadable);
            link = link->cause.get();
        }
    }
    QCOMPARE(link->error, error);
    QCOMPARE(link->args, args);
    QVERIFY(!link->cause);
}

void TestTemplateRoundTrip::pipeInATemplatesPlaceRefused()
{
    // Opened without waiting for a writer that never comes.
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("form.fr3"));
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY(!readTemplateFile(pipe, &report, &problem));
    QCOMPARE(problem.error, LoadError::NotRegular);
}

QTEST_GUILESS_MAIN(TestTemplateRoundTrip)
#include "tst_templateroundtrip.moc"
