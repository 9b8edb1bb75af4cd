// Templates written by other designers come back from open + save as they
// were, but for what was edited; reading tells what it could not use.
#include "TemplateFormat.h"

#include <QStringEncoder>
#include <QTest>

using namespace rpt;

namespace {

ReportTemplate load(const QByteArray &bytes, Notices *notices = nullptr)
{
    ReportTemplate report;
    LoadProblem problem;
    if (!readTemplate(bytes, QStringLiteral("t.fr3"), &report, &problem, notices))
        qWarning("%s", qPrintable(problem.toString()));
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

QByteArray cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

} // namespace

class TestTemplateRoundTrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void spellingsKept_data();
    void spellingsKept();
    void editedValueCanonicalBesideKeptOnes_data();
    void editedValueCanonicalBesideKeptOnes();
    void mixedEncodingFile();
    void windows1251FileStaysWindows1251();
    void layoutOfOtherDesigners_data();
    void layoutOfOtherDesigners();
    void notices();
    void badXmlStaysRefused();
};

void TestTemplateRoundTrip::spellingsKept_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::newRow("decimal comma, many digits") << QByteArray("Left=\"41,57482911\" Width=\"75,5905511811\"");
    QTest::newRow("decimal point, many digits") << QByteArray("Left=\"41.574829110000000000\"");
    QTest::newRow("exponent") << QByteArray("Top=\"6,6E-7\" Height=\"1.5e1\"");
    QTest::newRow("leading zeros and plus") << QByteArray("Left=\"007\" Top=\"+3\"");
    QTest::newRow("negative position") << QByteArray("Left=\"-3,77953\"");
    QTest::newRow("fractional font height") << QByteArray("Font.Height=\"-13,5\"");
    QTest::newRow("integer written with a fraction") << QByteArray("Frame.Typ=\"15.0\" Rotation=\"90,0\"");
    QTest::newRow("booleans in other cases") << QByteArray("WordWrap=\"false\" AllowExpressions=\"TRUE\"");
    QTest::newRow("enumerations in other cases") << QByteArray("HAlign=\"HACENTER\" VAlign=\"vacenter\"");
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
void TestTemplateRoundTrip::mixedEncodingFile()
{
    const QByteArray original =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<TfrxReport PrintOptions.Printer=\"" +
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
}

void TestTemplateRoundTrip::layoutOfOtherDesigners()
{
    QFETCH(QByteArray, file);
    QCOMPARE(writeTemplate(load(file)), file);
}

void TestTemplateRoundTrip::notices()
{
    const QByteArray file = "<TfrxReport>\n"
                            "  <TfrxReportPage Name=\"Page1\">\n"
                            "    <TfrxMasterData Name=\"MasterData1\" Height=\"tall\">\n"
                            "      <TfrxMemoView Name=\"Memo1\" Left=\"1\" HAlign=\"haMiddle\"/>\n"
                            "      <TfrxGaugeView Name=\"Gauge1\"/>\n"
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
    QCOMPARE(report.pages.value(0).bands.value(0).views.size(), 2);
    QCOMPARE(writeTemplate(report), file);
}

void TestTemplateRoundTrip::badXmlStaysRefused()
{
    ReportTemplate report;
    LoadProblem problem;
    Notices notices{{NoticeKind::PageBlank, {}, {}, 0, 0, {}}};
    QVERIFY(!readTemplate("<TfrxReport>\n  <TfrxReportPage Name=\"a & b\"/>\n</TfrxReport>\n",
                          QStringLiteral("bad.fr3"), &report, &problem, &notices));
    QCOMPARE(problem.fileName, QStringLiteral("bad.fr3"));
    QCOMPARE(problem.line, 2);
    QVERIFY(problem.column > 0);
    QVERIFY(notices.isEmpty());
    QVERIFY(report.pages.isEmpty());
}

QTEST_GUILESS_MAIN(TestTemplateRoundTrip)
#include "tst_templateroundtrip.moc"
