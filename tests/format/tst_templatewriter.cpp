// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObjectKinds.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"
#include "XmlCompare.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace rpt;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

ReportTemplate load(const QByteArray &bytes)
{
    ReportTemplate report;
    LoadProblem problem;
    if (!readTemplate(bytes, QStringLiteral("t.fr3"), &report, &problem))
        qWarning("%s", qPrintable(rpt::loadProblemText(problem)));
    return report;
}

View memoWith(void (*edit)(View &))
{
    View view;
    view.kind = ViewKind::Memo;
    view.name = QStringLiteral("Memo1");
    edit(view);
    return view;
}

ReportTemplate reportWith(const View &view)
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    Band band;
    band.name = QStringLiteral("MasterData1");
    band.views.append(view);
    page.bands.append(band);
    report.pages.append(page);
    return report;
}

// The written <TfrxMemoView .../> line, without indentation.
QString memoLine(const QByteArray &xml)
{
    for (const QByteArray &line : xml.split('\n'))
        if (line.trimmed().startsWith("<TfrxMemoView"))
            return QString::fromUtf8(line.trimmed());
    return {};
}

} // namespace

class TestTemplateWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void recodedFileKeepsItsBytes();
    void layoutOfTheFile();
    void numbers_data();
    void numbers();
    void editedValues_data();
    void editedValues();
    void statedDefaultsStay();
    void textEscaping();
    void keptContentPlacement();
    void paperSizeAlwaysStated();
    void unreadablePaperSizeWrittenOnce_data();
    void unreadablePaperSizeWrittenOnce();
    void instructionLikeDeclarationWritesBack();
    void barCodeKindsKeepTheirNames_data();
    void barCodeKindsKeepTheirNames();
};

void TestTemplateWriter::barCodeKindsKeepTheirNames_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"bcCode_2_5_interleaved",
                             "bcCode_2_5_industrial",
                             "bcCode_2_5_matrix",
                             "bcCode39",
                             "bcCode39Extended",
                             "bcCode128A",
                             "bcCode128B",
                             "bcCode128C",
                             "bcCode93",
                             "bcCode93Extended",
                             "bcCodeMSI",
                             "bcCodeCodabar",
                             "bcCodeEAN8",
                             "bcCodeEAN13",
                             "bcCodeUPC_A",
                             "bcCodeUPC_E0",
                             "bcCodeUPC_E1",
                             "bcCodeUPC_Supp2",
                             "bcCodeUPC_Supp5",
                             "bcCodeEAN128A",
                             "bcCodeEAN128B",
                             "bcCodeEAN128C",
                             "bcCodeQR",
                             "bcCodeDataMatrix",
                             "bcCodePDF417"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A bar code's kind is read without a notice, and a code given that kind in
// the designer is written under the same name (Code 128, the default, is
// left out of the file).
void TestTemplateWriter::barCodeKindsKeepTheirNames()
{
    QFETCH(QString, name);
    const QByteArray xml = QStringLiteral("<TfrxReport><TfrxReportPage><TfrxMasterData>"
                                          "<TfrxBarCodeView Name=\"BarCode1\" BarType=\"%1\"/>"
                                          "</TfrxMasterData></TfrxReportPage></TfrxReport>")
                               .arg(name)
                               .toUtf8();
    ReportTemplate report;
    LoadProblem problem;
    Notices notices;
    QVERIFY2(readTemplate(xml, QStringLiteral("t.fr3"), &report, &problem, &notices),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(notices, Notices());
    View code = makeView(ViewKind::BarCode);
    code.name = QStringLiteral("BarCode1");
    QVERIFY(describeKind(ViewKind::BarCode)
                ->attribute(u"BarType")
                ->assign(code, attributeValue(report.pages[0].bands[0].views[0], u"BarType")));
    QVERIFY2(writeTemplate(reportWith(code)).contains(QStringLiteral("BarType=\"%1\"").arg(name).toUtf8()),
             writeTemplate(reportWith(code)).constData());
}

void TestTemplateWriter::paperSizeAlwaysStated()
{
    // A3 named, but the sheet is A4's size: reading it back must not turn it into A3.
    ReportTemplate report = builtInTemplate();
    report.pages[0].paperSize = 8;
    ReportTemplate back;
    LoadProblem problem;
    QVERIFY2(readTemplate(writeTemplate(report), QStringLiteral("t.fr3"), &back, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(back.pages[0].paperWidth, 210.0);
    QCOMPARE(back.pages[0].paperHeight, 297.0);
}

void TestTemplateWriter::unreadablePaperSizeWrittenOnce_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("height with a letter")
        << QByteArray("PaperHeight=\"297x\" PaperSize=\"8\"") << QByteArray("PaperHeight") << 297.0 << 420.0;
    QTest::newRow("width with a unit") << QByteArray("PaperWidth=\"210mm\" PaperSize=\"11\"")
                                       << QByteArray("PaperWidth") << 148.0 << 210.0;
    QTest::newRow("both, landscape") << QByteArray("Orientation=\"poLandscape\" PaperWidth=\"a\" PaperHeight=\"b\" "
                                                   "PaperSize=\"9\"")
                                     << QByteArray("PaperWidth") << 297.0 << 210.0;
}

// A size the reader cannot understand is kept as written, but the writer
// also writes the page's own size: the name must appear once, or the saved
// file would never read again.
void TestTemplateWriter::unreadablePaperSizeWrittenOnce()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QByteArray, name);
    QFETCH(double, width);
    QFETCH(double, height);
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate("<TfrxReport><TfrxReportPage Name=\"Page1\" " + attributes + "/></TfrxReport>",
                          QStringLiteral("t.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    const QByteArray xml = writeTemplate(report);
    QCOMPARE(xml.count(QByteArray(" " + name + "=\"")), 1);
    ReportTemplate back;
    QVERIFY2(readTemplate(xml, QStringLiteral("t.fr3"), &back, &problem), qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(back.pages.value(0).paperWidth, width);
    QCOMPARE(back.pages.value(0).paperHeight, height);
    QCOMPARE(writeTemplate(back), xml);
}

// "<?xmlfoo ... encoding=..." is a processing instruction, not the XML
// declaration: its "encoding" must not decide how the file is read, or the
// file written back (in UTF-8) would name an encoding no reader knows.
void TestTemplateWriter::instructionLikeDeclarationWritesBack()
{
    const QByteArray bytes = readBytes(QStringLiteral(LEDGERLEAF_TEST_DATA "/instruction_like_declaration.fr3"));
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(bytes, QStringLiteral("t.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    const QByteArray written = writeTemplate(report);
    ReportTemplate back;
    QVERIFY2(readTemplate(written, QStringLiteral("t.fr3"), &back, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(writeTemplate(back), written);
}

void TestTemplateWriter::roundTrip_data()
{
    QTest::addColumn<QString>("path");
    const QString data = QStringLiteral(LEDGERLEAF_TEST_DATA "/");
    for (const char *name :
         {"example.fr3", "unknown.fr3", "utf8_bom.fr3", "utf16.fr3", "cp1251_declared.fr3", "bandkinds.fr3"})
        QTest::newRow(name) << data + QLatin1String(name);
    // The forms the program ships.
    const QDir rep(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep"));
    for (const QString &name : rep.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(QLatin1String("rep/") + name)) << rep.filePath(name);
}

// Opening and saving without edits gives the same document, element by
// element and attribute by attribute; a second save gives the same bytes.
void TestTemplateWriter::roundTrip()
{
    QFETCH(QString, path);
    const QByteArray original = readBytes(path);
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(original, path, &report, &problem), qPrintable(rpt::loadProblemText(problem)));

    const QByteArray written = writeTemplate(report);
    const QString difference = xmlcompare::difference(original, written);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    ReportTemplate again;
    QVERIFY2(readTemplate(written, path, &again, &problem), qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(again, report);
    QCOMPARE(writeTemplate(again), written);
}

// A Windows-1251 file (declared so, or mislabelled UTF-8) is saved in the
// bytes it came in; an edited text is written so that it reads back right.
void TestTemplateWriter::recodedFileKeepsItsBytes()
{
    for (const char *name : {"cp1251_declared.fr3", "cp1251_declared_utf8.fr3"}) {
        const QByteArray original = readBytes(QStringLiteral(LEDGERLEAF_TEST_DATA "/") + QLatin1String(name));
        ReportTemplate report = load(original);
        QCOMPARE(writeTemplate(report), original);
        View &memo = report.pages[0].bands[0].views[0];
        QCOMPARE(memo.text, QStringLiteral("ПРИБУТКОВИЙ ІЄї"));
        memo.text = QStringLiteral("ВИДАТКОВИЙ ІЄї €");
        const QByteArray written = writeTemplate(report);
        QCOMPARE(load(written), report);
    }
}

void TestTemplateWriter::layoutOfTheFile()
{
    const QByteArray xml = writeTemplate(builtInTemplate());
    const QList<QByteArray> lines = xml.split('\n');
    QCOMPARE(lines.value(0), QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    QCOMPARE(lines.value(1), QByteArray("<TfrxReport>"));
    QCOMPARE(lines.value(2), QByteArray("  <TfrxReportPage Name=\"Page1\">"));
    QCOMPARE(lines.value(3), QByteArray("    <TfrxReportTitle Name=\"ReportTitle1\" Top=\"18.89765\" "
                                        "Width=\"718.11024\" Height=\"22.67717\"/>"));
    QVERIFY(xml.contains("      <TfrxMemoView Name=\"Memo1\" Left=\"642.51964\" Width=\"75.5906\" Height=\"18.89765\" "
                         "HAlign=\"haRight\" Text=\"[Page#]\"/>\n"));
    QVERIFY(xml.endsWith("</TfrxReport>\n"));
    // defaults are left out
    for (const char *absent : {"WordWrap", "Font.Name", "GapX", "Color", "PaperSize", "LeftMargin", "Version"})
        QVERIFY2(!xml.contains(absent), absent);
    QCOMPARE(writeTemplate(load(xml)), xml);
}

void TestTemplateWriter::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 300.0 << "300";
    QTest::newRow("trailing zeros dropped") << 718.11070 << "718.1107";
    QTest::newRow("five places") << 1.0 / 3.0 << "0.33333";
    QTest::newRow("rounded up") << 2.999996 << "3";
    QTest::newRow("negative") << -3.78 << "-3.78";
    QTest::newRow("tiny negative is zero") << -0.000001 << "0";
    QTest::newRow("large") << 123456.5 << "123456.5";
}

void TestTemplateWriter::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    View view;
    view.name = QStringLiteral("Memo1");
    view.left = value;
    view.statedAttributes = {QStringLiteral("Left")};
    QCOMPARE(memoLine(writeTemplate(reportWith(view))),
             QStringLiteral("<TfrxMemoView Name=\"Memo1\" Left=\"%1\"/>").arg(text));
}

void TestTemplateWriter::editedValues_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<QString>("line");

    QTest::newRow("untouched") << memoWith([](View &) {}) << "<TfrxMemoView Name=\"Memo1\"/>";
    QTest::newRow("word wrap off") << memoWith([](View &v) { v.wordWrap = false; })
                                   << "<TfrxMemoView Name=\"Memo1\" WordWrap=\"False\"/>";
    QTest::newRow("enumerations by name") << memoWith([](View &v) {
        v.hAlign = HAlign::Block;
        v.vAlign = VAlign::Bottom;
        v.frame.style = FrameStyle::DashDotDot;
    }) << "<TfrxMemoView Name=\"Memo1\" Frame.Style=\"fsDashDotDot\" HAlign=\"haBlock\" VAlign=\"vaBottom\"/>";
    QTest::newRow("colours signed") << memoWith([](View &v) {
        v.color = 0xFF00000F;
        v.font.color = 0xFF;
    }) << "<TfrxMemoView Name=\"Memo1\" Color=\"-16777201\" Font.Color=\"255\"/>";
    QTest::newRow("fixed order") << memoWith([](View &v) {
        v.text = QStringLiteral("x");
        v.font.style = 1;
        v.height = 20;
        v.extraAttributes = {{QStringLiteral("Aaa"), QStringLiteral("1")}};
    }) << "<TfrxMemoView Name=\"Memo1\" Height=\"20\" Font.Style=\"1\" Text=\"x\" Aaa=\"1\"/>";
    QTest::newRow("text under the name it was read from") << memoWith([](View &v) {
        v.text = QStringLiteral("y");
        v.statedAttributes = {QStringLiteral("Memo.UTF8")};
    }) << "<TfrxMemoView Name=\"Memo1\" Memo.UTF8=\"y\"/>";
    QTest::newRow("picture as hex") << [] {
        View v;
        v.kind = ViewKind::Picture;
        v.name = QStringLiteral("Picture1");
        v.picture = QByteArray("\x89PNG", 4);
        v.stretched = false;
        return v;
    }() << "<TfrxPictureView Name=\"Picture1\" Stretched=\"False\" Picture.PropData=\"89504E47\"/>";
}

void TestTemplateWriter::editedValues()
{
    QFETCH(View, view);
    QFETCH(QString, line);
    const QByteArray xml = writeTemplate(reportWith(view));
    QVERIFY2(xml.contains(line.toUtf8()), xml.constData());
    QCOMPARE(load(xml).pages.value(0).bands.value(0).views.value(0), [&] {
        View expected = view;
        // reading records which attributes the file stated
        expected.statedAttributes = load(xml).pages[0].bands[0].views[0].statedAttributes;
        return expected;
    }());
}

// An attribute the file stated stays, in its place, even when edited back to its default.
void TestTemplateWriter::statedDefaultsStay()
{
    ReportTemplate report = load("<TfrxReport><TfrxReportPage><TfrxMasterData>"
                                 "<TfrxMemoView Name=\"M\" WordWrap=\"False\" GapX=\"2\"/>"
                                 "</TfrxMasterData></TfrxReportPage></TfrxReport>");
    View &view = report.pages[0].bands[0].views[0];
    QCOMPARE(view.wordWrap, false);
    view.wordWrap = true;
    QCOMPARE(memoLine(writeTemplate(report)),
             QStringLiteral("<TfrxMemoView Name=\"M\" WordWrap=\"True\" GapX=\"2\"/>"));
}

void TestTemplateWriter::textEscaping()
{
    View view;
    view.name = QStringLiteral("Memo1");
    view.text = QStringLiteral("a & b < c > \"d\" 'e'\r\nsecond\tline\x01 \U0001F600");
    const QByteArray xml = writeTemplate(reportWith(view));
    QVERIFY2(xml.contains("Text=\"a &amp; b &lt; c &gt; &quot;d&quot; 'e'&#13;&#10;second&#9;line \xF0\x9F\x98\x80\""),
             xml.constData());
    view.text.remove(QChar(0x01)); // cannot be written in XML
    QCOMPARE(load(xml).pages[0].bands[0].views[0].text, view.text);
}

void TestTemplateWriter::keptContentPlacement()
{
    ReportTemplate report = builtInTemplate();
    RawElement first;
    first.tag = QStringLiteral("First");
    first.position = 0;
    RawElement middle;
    middle.tag = QStringLiteral("Middle");
    middle.text = QStringLiteral("a < b");
    middle.position = 2;
    RawElement beyond;
    beyond.tag = QStringLiteral("Beyond");
    beyond.position = 99; // more than there are bands: written last
    report.pages[0].extraElements = {first, middle, beyond};

    const QByteArray xml = writeTemplate(report);
    const qsizetype a = xml.indexOf("<First/>"), title = xml.indexOf("<TfrxReportTitle"),
                    master = xml.indexOf("<TfrxMasterData"), b = xml.indexOf("<Middle>a &lt; b</Middle>"),
                    footer = xml.indexOf("<TfrxPageFooter"), c = xml.indexOf("<Beyond/>");
    QVERIFY2(a >= 0 && a < title && title < master && master < b && b < footer && footer < c, xml.constData());
    QCOMPARE(load(xml).pages[0].extraElements.value(2).position, 3);
}

QTEST_GUILESS_MAIN(TestTemplateWriter)
#include "tst_templatewriter.moc"
