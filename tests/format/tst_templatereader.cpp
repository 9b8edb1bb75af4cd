// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace rpt;

namespace rpt {
// What QCOMPARE shows of a problem that differs.
char *toString(const LoadProblem &problem)
{
    return QTest::toString(QStringLiteral("%1 [error %2]").arg(loadProblemText(problem)).arg(int(problem.error)));
}
} // namespace rpt

Q_DECLARE_METATYPE(rpt::ViewKind)

namespace {

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(LEDGERLEAF_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

QByteArray document(const QString &pageAttributes, const QString &bandXml)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport>\n"
                          "<TfrxReportPage Name=\"Page1\" %1>\n%2\n</TfrxReportPage>\n</TfrxReport>\n")
        .arg(pageAttributes, bandXml)
        .toUtf8();
}

QByteArray viewDocument(const QString &tag, const QString &attributes)
{
    return document({}, QStringLiteral("<TfrxMasterData Name=\"MasterData1\"><%1 Name=\"V\" %2/></TfrxMasterData>")
                            .arg(tag, attributes));
}

// Little-endian UTF-16 with its mark.
QByteArray utf16(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes;
}

QString rawValue(const QList<RawAttribute> &attributes, const QString &name)
{
    for (const RawAttribute &attribute : attributes)
        if (attribute.name == name)
            return attribute.value;
    return QStringLiteral("<absent>");
}

// The view's value named as in the file, for comparing in tables.
QVariant viewField(const View &v, const QString &field)
{
    if (field == QLatin1String("Left"))
        return v.left;
    if (field == QLatin1String("Top"))
        return v.top;
    if (field == QLatin1String("Width"))
        return v.width;
    if (field == QLatin1String("Height"))
        return v.height;
    if (field == QLatin1String("Text"))
        return v.text;
    if (field == QLatin1String("Font.Name"))
        return v.font.name;
    if (field == QLatin1String("Font.Height"))
        return v.font.height;
    if (field == QLatin1String("Font.Style"))
        return v.font.style;
    if (field == QLatin1String("Font.Color"))
        return v.font.color;
    if (field == QLatin1String("Color"))
        return v.color;
    if (field == QLatin1String("Frame.Typ"))
        return v.frame.typ;
    if (field == QLatin1String("Frame.Width"))
        return v.frame.width;
    if (field == QLatin1String("Frame.Color"))
        return v.frame.color;
    if (field == QLatin1String("Frame.Style"))
        return int(v.frame.style);
    if (field == QLatin1String("HAlign"))
        return int(v.hAlign);
    if (field == QLatin1String("VAlign"))
        return int(v.vAlign);
    if (field == QLatin1String("WordWrap"))
        return v.wordWrap;
    if (field == QLatin1String("GapX"))
        return v.gapX;
    if (field == QLatin1String("GapY"))
        return v.gapY;
    if (field == QLatin1String("Rotation"))
        return v.rotation;
    if (field == QLatin1String("AllowExpressions"))
        return v.allowExpressions;
    if (field == QLatin1String("Diagonal"))
        return v.diagonal;
    if (field == QLatin1String("Shape"))
        return int(v.shape);
    if (field == QLatin1String("Picture"))
        return v.picture;
    if (field == QLatin1String("Stretched"))
        return v.stretched;
    if (field == QLatin1String("KeepAspectRatio"))
        return v.keepAspectRatio;
    if (field == QLatin1String("Center"))
        return v.center;
    if (field == QLatin1String("Printable"))
        return v.printable;
    if (field == QLatin1String("StretchMode"))
        return int(v.stretchMode);
    if (field == QLatin1String("ShiftMode"))
        return int(v.shiftMode);
    qFatal("unknown field %s", qPrintable(field));
}

QVariant bandField(const Band &b, const QString &field)
{
    if (field == QLatin1String("Top"))
        return b.top;
    if (field == QLatin1String("Height"))
        return b.height;
    if (field == QLatin1String("DataSetName"))
        return b.dataSetName;
    if (field == QLatin1String("RowCount"))
        return b.rowCount;
    if (field == QLatin1String("StartNewPage"))
        return b.startNewPage;
    if (field == QLatin1String("Child"))
        return b.child;
    if (field == QLatin1String("PrintOnFirstPage"))
        return b.printOnFirstPage;
    if (field == QLatin1String("PrintOnLastPage"))
        return b.printOnLastPage;
    if (field == QLatin1String("ReprintOnNewPage"))
        return b.reprintOnNewPage;
    if (field == QLatin1String("KeepChild"))
        return b.keepChild;
    if (field == QLatin1String("Kind"))
        return int(b.kind);
    qFatal("unknown field %s", qPrintable(field));
}

QVariant pageField(const Page &p, const QString &field)
{
    if (field == QLatin1String("PaperWidth"))
        return p.paperWidth;
    if (field == QLatin1String("PaperHeight"))
        return p.paperHeight;
    if (field == QLatin1String("PaperSize"))
        return p.paperSize;
    if (field == QLatin1String("LeftMargin"))
        return p.leftMargin;
    if (field == QLatin1String("BottomMargin"))
        return p.bottomMargin;
    if (field == QLatin1String("Orientation"))
        return int(p.orientation);
    qFatal("unknown field %s", qPrintable(field));
}

void compareValue(const QVariant &actual, const QVariant &expected)
{
    if (expected.typeId() == QMetaType::Double)
        QVERIFY2(qAbs(actual.toDouble() - expected.toDouble()) < 1e-9,
                 qPrintable(QStringLiteral("%1 != %2").arg(actual.toDouble()).arg(expected.toDouble())));
    else if (expected.typeId() == QMetaType::Int && actual.typeId() == QMetaType::UInt)
        QCOMPARE(actual.toUInt(), quint32(expected.toInt()));
    else
        QCOMPARE(actual, expected);
}

} // namespace

class TestTemplateReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void viewAttributes_data();
    void viewAttributes();
    void unreadableValuesAreKept_data();
    void unreadableValuesAreKept();
    void bandAttributes_data();
    void bandAttributes();
    void pageAttributes_data();
    void pageAttributes();
    void reportAttributes();
    void encodings_data();
    void encodings();
    void structure();
    void unknownContentIsKept();
    void bandKindsAndPageObjects();
    void problems_data();
    void problems();
    void nestingLimit_data();
    void nestingLimit();
    void missingFile();
    void tooLargeFile();
    void systemTextMemo();
    void bareAmpersands_data();
    void bareAmpersands();
    void hostileTemplates_data();
    void hostileTemplates();
};

void TestTemplateReader::viewAttributes_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    const QString memo = QStringLiteral("TfrxMemoView");
    // numbers
    QTest::newRow("decimal point") << memo << "Left=\"12.5\""
                                   << "Left" << QVariant(12.5);
    QTest::newRow("decimal comma") << memo << "Left=\"12,5\""
                                   << "Left" << QVariant(12.5);
    QTest::newRow("exponent with comma") << memo << "Top=\"6,6E-7\""
                                         << "Top" << QVariant(6.6e-7);
    // Persian desktops write '/', Arabic ones U+066B.
    QTest::newRow("decimal slash") << memo << "Left=\"593/38621\""
                                   << "Left" << QVariant(593.38621);
    QTest::newRow("exponent with slash") << memo << "Top=\"6/6E-7\""
                                         << "Top" << QVariant(6.6e-7);
    QTest::newRow("arabic decimal separator")
        << memo << QStringLiteral("Width=\"22\u066B5\"") << "Width" << QVariant(22.5);
    QTest::newRow("two separators take default") << memo << "Width=\"1/2,5\""
                                                 << "Width" << QVariant(0.0);
    QTest::newRow("exponent with point") << memo << "Width=\"1.5e2\""
                                         << "Width" << QVariant(150.0);
    QTest::newRow("negative position") << memo << "Left=\"-3,78\""
                                       << "Left" << QVariant(-3.78);
    QTest::newRow("blanks around") << memo << "Height=\" 18.9 \""
                                   << "Height" << QVariant(18.9);
    QTest::newRow("huge is clamped") << memo << "Width=\"1e300\""
                                     << "Width" << QVariant(1e6);
    QTest::newRow("huge negative is clamped") << memo << "Left=\"-1e300\""
                                              << "Left" << QVariant(-1e6);
    QTest::newRow("overflow takes default") << memo << "Width=\"1e999\""
                                            << "Width" << QVariant(0.0);
    QTest::newRow("nan takes default") << memo << "GapX=\"nan\""
                                       << "GapX" << QVariant(2.0);
    QTest::newRow("inf takes default") << memo << "GapY=\"inf\""
                                       << "GapY" << QVariant(1.0);
    QTest::newRow("integer with fraction rounds") << memo << "Font.Height=\"-13,4\""
                                                  << "Font.Height" << QVariant(-13);
    QTest::newRow("comma beside a point takes default") << memo << "Left=\"1,2.5\""
                                                        << "Left" << QVariant(0.0);
    QTest::newRow("integer with plus sign") << memo << "Font.Height=\"+16\""
                                            << "Font.Height" << QVariant(16);
    QTest::newRow("integer with blanks around") << memo << "Font.Height=\" -16 \""
                                                << "Font.Height" << QVariant(-16);
    QTest::newRow("integer minus zero") << memo << "Font.Height=\"-0\""
                                        << "Font.Height" << QVariant(0);
    QTest::newRow("integer sign alone takes default") << memo << "Font.Height=\"-\""
                                                      << "Font.Height" << QVariant(-13);
    QTest::newRow("integer of eighteen digits is clamped") << memo << "Font.Height=\"123456789012345678\""
                                                           << "Font.Height" << QVariant(10000);
    QTest::newRow("integer beyond 64 bits is clamped") << memo << "Font.Height=\"-99999999999999999999\""
                                                       << "Font.Height" << QVariant(-10000);
    // absent attributes
    QTest::newRow("absent left") << memo << ""
                                 << "Left" << QVariant(0.0);
    QTest::newRow("absent font name") << memo << ""
                                      << "Font.Name" << QVariant(QStringLiteral("Arial"));
    QTest::newRow("absent font height") << memo << ""
                                        << "Font.Height" << QVariant(-13);
    QTest::newRow("absent colour is none") << memo << ""
                                           << "Color" << QVariant(kColorNone);
    QTest::newRow("absent word wrap") << memo << ""
                                      << "WordWrap" << QVariant(true);
    QTest::newRow("absent gap x") << memo << ""
                                  << "GapX" << QVariant(2.0);
    QTest::newRow("absent frame width") << memo << ""
                                        << "Frame.Width" << QVariant(1.0);
    QTest::newRow("absent text") << memo << ""
                                 << "Text" << QVariant(QString());
    // memo text
    QTest::newRow("Text") << memo << "Text=\"abc\""
                          << "Text" << QVariant(QStringLiteral("abc"));
    QTest::newRow("Memo.UTF8") << memo << "Memo.UTF8=\"Сума\""
                               << "Text" << QVariant(QStringLiteral("Сума"));
    QTest::newRow("Memo.Text") << memo << "Memo.Text=\"old\""
                               << "Text" << QVariant(QStringLiteral("old"));
    QTest::newRow("Text before Memo.UTF8") << memo << "Memo.UTF8=\"b\" Text=\"a\""
                                           << "Text" << QVariant(QStringLiteral("a"));
    QTest::newRow("Memo.UTF8 before Memo.Text") << memo << "Memo.Text=\"c\" Memo.UTF8=\"b\""
                                                << "Text" << QVariant(QStringLiteral("b"));
    QTest::newRow("line separators kept") << memo << "Text=\"one&#13;&#10;two\""
                                          << "Text" << QVariant(QStringLiteral("one\r\ntwo"));
    QTest::newRow("entities") << memo << "Text=\"a &amp; &lt;b&gt; &quot;c&quot;\""
                              << "Text" << QVariant(QStringLiteral("a & <b> \"c\""));
    // booleans
    QTest::newRow("False") << memo << "WordWrap=\"False\""
                           << "WordWrap" << QVariant(false);
    QTest::newRow("false") << memo << "WordWrap=\"false\""
                           << "WordWrap" << QVariant(false);
    QTest::newRow("FALSE") << memo << "AllowExpressions=\"FALSE\""
                           << "AllowExpressions" << QVariant(false);
    QTest::newRow("tRuE") << QStringLiteral("TfrxLineView") << "Diagonal=\"tRuE\""
                          << "Diagonal" << QVariant(true);
    // enumerations
    QTest::newRow("haCenter") << memo << "HAlign=\"haCenter\""
                              << "HAlign" << QVariant(int(HAlign::Center));
    QTest::newRow("haRight") << memo << "HAlign=\"haRight\""
                             << "HAlign" << QVariant(int(HAlign::Right));
    QTest::newRow("haBlock") << memo << "HAlign=\"haBlock\""
                             << "HAlign" << QVariant(int(HAlign::Block));
    QTest::newRow("vaBottom") << memo << "VAlign=\"vaBottom\""
                              << "VAlign" << QVariant(int(VAlign::Bottom));
    QTest::newRow("vacenter any case") << memo << "VAlign=\"vacenter\""
                                       << "VAlign" << QVariant(int(VAlign::Center));
    QTest::newRow("fsDash") << memo << "Frame.Style=\"fsDash\""
                            << "Frame.Style" << QVariant(int(FrameStyle::Dash));
    QTest::newRow("fsDouble") << memo << "Frame.Style=\"fsDouble\""
                              << "Frame.Style" << QVariant(int(FrameStyle::Double));
    // Some generators write an alignment or frame style as its number, counted in declaration order.
    QTest::newRow("HAlign 0") << memo << "HAlign=\"0\""
                              << "HAlign" << QVariant(int(HAlign::Left));
    QTest::newRow("HAlign 1") << memo << "HAlign=\"1\""
                              << "HAlign" << QVariant(int(HAlign::Right));
    QTest::newRow("HAlign 2") << memo << "HAlign=\"2\""
                              << "HAlign" << QVariant(int(HAlign::Center));
    QTest::newRow("HAlign 3") << memo << "HAlign=\"3\""
                              << "HAlign" << QVariant(int(HAlign::Block));
    QTest::newRow("VAlign 1") << memo << "VAlign=\"1\""
                              << "VAlign" << QVariant(int(VAlign::Bottom));
    QTest::newRow("VAlign 2") << memo << "VAlign=\"2\""
                              << "VAlign" << QVariant(int(VAlign::Center));
    QTest::newRow("Frame.Style 5") << memo << "Frame.Style=\"5\""
                                   << "Frame.Style" << QVariant(int(FrameStyle::Double));
    const QString shape = QStringLiteral("TfrxShapeView");
    QTest::newRow("skEllipse") << shape << "Shape=\"skEllipse\""
                               << "Shape" << QVariant(int(ShapeKind::Ellipse));
    QTest::newRow("skDiagonal2") << shape << "Shape=\"skDiagonal2\""
                                 << "Shape" << QVariant(int(ShapeKind::Diagonal2));
    QTest::newRow("absent shape") << shape << ""
                                  << "Shape" << QVariant(int(ShapeKind::Rectangle));
    // frame, fonts, colours
    QTest::newRow("Frame.Typ all sides") << memo << "Frame.Typ=\"15\""
                                         << "Frame.Typ" << QVariant(15);
    QTest::newRow("Frame.Typ top and bottom") << memo << "Frame.Typ=\"12\""
                                              << "Frame.Typ" << QVariant(12);
    QTest::newRow("Frame.Width comma") << memo << "Frame.Width=\"0,5\""
                                       << "Frame.Width" << QVariant(0.5);
    QTest::newRow("Font.Style bold italic") << memo << "Font.Style=\"3\""
                                            << "Font.Style" << QVariant(3);
    QTest::newRow("Font.Style as a set") << memo << "Font.Style=\"[fsBold, fsUnderline]\""
                                         << "Font.Style" << QVariant(5);
    QTest::newRow("Font.Style empty set") << memo << "Font.Style=\"[]\""
                                          << "Font.Style" << QVariant(0);
    QTest::newRow("colour decimal") << memo << "Color=\"16777215\""
                                    << "Color" << QVariant(quint32(0xFFFFFF));
    QTest::newRow("colour by name") << memo << "Color=\"clRed\""
                                    << "Color" << QVariant(quint32(0x0000FF));
    QTest::newRow("no colour by name") << memo << "Color=\"clNone\""
                                       << "Color" << QVariant(kColorNone);
    QTest::newRow("negative colour keeps bits") << memo << "Font.Color=\"-16777208\""
                                                << "Font.Color" << QVariant(quint32(0xFF000008));
    QTest::newRow("colour -1") << memo << "Frame.Color=\"-1\""
                               << "Frame.Color" << QVariant(quint32(0xFFFFFFFF));
    QTest::newRow("colour hex") << memo << "Color=\"$0000FF\""
                                << "Color" << QVariant(quint32(0xFF));
    QTest::newRow("line frame") << QStringLiteral("TfrxLineView") << "Frame.Typ=\"4\" Frame.Width=\"2\""
                                << "Frame.Width" << QVariant(2.0);
    // picture
    const QString picture = QStringLiteral("TfrxPictureView");
    QTest::newRow("picture hex") << picture << "Picture.PropData=\"89504E470D0A1A0A\""
                                 << "Picture" << QVariant(QByteArray("\x89PNG\r\n\x1a\n"));
    QTest::newRow("picture hex lower case, line breaks") << picture << "Picture.PropData=\"ffd8&#13;&#10;ffe0\""
                                                         << "Picture" << QVariant(QByteArray("\xff\xd8\xff\xe0"));
    QTest::newRow("picture Stretched") << picture << "Stretched=\"False\""
                                       << "Stretched" << QVariant(false);
    QTest::newRow("picture Center") << picture << "Center=\"True\""
                                    << "Center" << QVariant(true);
    QTest::newRow("picture absent aspect") << picture << ""
                                           << "KeepAspectRatio" << QVariant(true);
    // on screen only, stretching with the band, moving with what is above
    QTest::newRow("Printable False") << memo << "Printable=\"False\""
                                     << "Printable" << QVariant(false);
    QTest::newRow("absent Printable") << shape << ""
                                      << "Printable" << QVariant(true);
    QTest::newRow("smActualHeight") << memo << "StretchMode=\"smActualHeight\""
                                    << "StretchMode" << QVariant(int(StretchMode::ActualHeight));
    QTest::newRow("line smMaxHeight") << QStringLiteral("TfrxLineView") << "StretchMode=\"smMaxHeight\""
                                      << "StretchMode" << QVariant(int(StretchMode::MaxHeight));
    QTest::newRow("absent StretchMode") << memo << ""
                                        << "StretchMode" << QVariant(int(StretchMode::DontStretch));
    QTest::newRow("smWhenOverlapped") << memo << "ShiftMode=\"smWhenOverlapped\""
                                      << "ShiftMode" << QVariant(int(ShiftMode::WhenOverlapped));
    QTest::newRow("smDontShift") << picture << "ShiftMode=\"smDontShift\""
                                 << "ShiftMode" << QVariant(int(ShiftMode::DontShift));
}

void TestTemplateReader::viewAttributes()
{
    QFETCH(QString, tag);
    QFETCH(QString, attributes);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(viewDocument(tag, attributes), QStringLiteral("t.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(report.pages.size(), 1);
    QCOMPARE(report.pages[0].bands.size(), 1);
    QCOMPARE(report.pages[0].bands[0].views.size(), 1);
    const View &view = report.pages[0].bands[0].views[0];
    QCOMPARE(viewKindTag(view.kind), tag);
    compareValue(viewField(view, field), expected);
}

void TestTemplateReader::unreadableValuesAreKept_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("number") << "Left"
                            << "ten"
                            << "Left" << QVariant(0.0);
    QTest::newRow("number with two commas") << "Width"
                                            << "1,2,3"
                                            << "Width" << QVariant(0.0);
    QTest::newRow("boolean") << "WordWrap"
                             << "Yes"
                             << "WordWrap" << QVariant(true);
    QTest::newRow("enumeration") << "HAlign"
                                 << "haJustify"
                                 << "HAlign" << QVariant(int(HAlign::Left));
    QTest::newRow("enumeration number out of range") << "HAlign"
                                                     << "4"
                                                     << "HAlign" << QVariant(int(HAlign::Left));
    QTest::newRow("negative enumeration number") << "VAlign"
                                                 << "-1"
                                                 << "VAlign" << QVariant(int(VAlign::Top));
    QTest::newRow("colour") << "Color"
                            << "clSomeOther"
                            << "Color" << QVariant(kColorNone);
    QTest::newRow("integer") << "Frame.Typ"
                             << "[ftLeft,ftTop]"
                             << "Frame.Typ" << QVariant(0);
}

// A value the reader cannot understand leaves the default in the model and
// stays in the file as it was.
void TestTemplateReader::unreadableValuesAreKept()
{
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    ReportTemplate report;
    LoadProblem problem;
    const QByteArray bytes =
        viewDocument(QStringLiteral("TfrxMemoView"), QStringLiteral("%1=\"%2\"").arg(attribute, value));
    QVERIFY2(readTemplate(bytes, QStringLiteral("t.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    const View &view = report.pages[0].bands[0].views[0];
    compareValue(viewField(view, field), expected);
    QCOMPARE(rawValue(view.extraAttributes, attribute), value);
    QVERIFY(!view.statedAttributes.contains(attribute));
    QVERIFY(writeTemplate(report).contains(QStringLiteral("%1=\"%2\"").arg(attribute, value).toUtf8()));
}

void TestTemplateReader::bandAttributes_data()
{
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("report title") << "<TfrxReportTitle Name=\"B\"/>"
                                  << "Kind" << QVariant(int(BandKind::ReportTitle));
    QTest::newRow("page header") << "<TfrxPageHeader Name=\"B\"/>"
                                 << "Kind" << QVariant(int(BandKind::PageHeader));
    QTest::newRow("header") << "<TfrxHeader Name=\"B\"/>"
                            << "Kind" << QVariant(int(BandKind::Header));
    QTest::newRow("master data") << "<TfrxMasterData Name=\"B\"/>"
                                 << "Kind" << QVariant(int(BandKind::MasterData));
    QTest::newRow("footer") << "<TfrxFooter Name=\"B\"/>"
                            << "Kind" << QVariant(int(BandKind::Footer));
    QTest::newRow("summary") << "<TfrxReportSummary Name=\"B\"/>"
                             << "Kind" << QVariant(int(BandKind::ReportSummary));
    QTest::newRow("page footer") << "<TfrxPageFooter Name=\"B\"/>"
                                 << "Kind" << QVariant(int(BandKind::PageFooter));
    QTest::newRow("child") << "<TfrxChild Name=\"B\"/>"
                           << "Kind" << QVariant(int(BandKind::Child));
    QTest::newRow("unknown band") << "<TfrxDataBand4 Name=\"B\"/>"
                                  << "Kind" << QVariant(int(BandKind::Unknown));
    QTest::newRow("data set") << "<TfrxMasterData Name=\"B\" DataSetName=\"DataSet\"/>"
                              << "DataSetName" << QVariant(QStringLiteral("DataSet"));
    QTest::newRow("data set component only") << "<TfrxMasterData Name=\"B\" DataSet=\"DataSet\"/>"
                                             << "DataSetName" << QVariant(QStringLiteral("DataSet"));
    QTest::newRow("data set name wins") << "<TfrxMasterData Name=\"B\" DataSet=\"frxDataSet1\" DataSetName=\"Orders\"/>"
                                        << "DataSetName" << QVariant(QStringLiteral("Orders"));
    QTest::newRow("row count") << "<TfrxMasterData Name=\"B\" RowCount=\"3\"/>"
                               << "RowCount" << QVariant(3);
    QTest::newRow("absent row count") << "<TfrxMasterData Name=\"B\"/>"
                                      << "RowCount" << QVariant(0);
    QTest::newRow("top comma") << "<TfrxMasterData Name=\"B\" Top=\"102,04731\"/>"
                               << "Top" << QVariant(102.04731);
    QTest::newRow("negative top") << "<TfrxMasterData Name=\"B\" Top=\"-5\"/>"
                                  << "Top" << QVariant(-5.0);
    QTest::newRow("start new page") << "<TfrxMasterData Name=\"B\" StartNewPage=\"true\"/>"
                                    << "StartNewPage" << QVariant(true);
    QTest::newRow("child name") << "<TfrxMasterData Name=\"B\" Child=\"Child1\"/>"
                                << "Child" << QVariant(QStringLiteral("Child1"));
    QTest::newRow("print on first page") << "<TfrxPageHeader Name=\"B\" PrintOnFirstPage=\"False\"/>"
                                         << "PrintOnFirstPage" << QVariant(false);
    QTest::newRow("absent print on first page") << "<TfrxPageHeader Name=\"B\"/>"
                                                << "PrintOnFirstPage" << QVariant(true);
    QTest::newRow("print on last page") << "<TfrxPageFooter Name=\"B\" PrintOnLastPage=\"false\"/>"
                                        << "PrintOnLastPage" << QVariant(false);
    QTest::newRow("reprint on new page") << "<TfrxHeader Name=\"B\" ReprintOnNewPage=\"True\"/>"
                                         << "ReprintOnNewPage" << QVariant(true);
    QTest::newRow("keep child") << "<TfrxMasterData Name=\"B\" KeepChild=\"True\" Child=\"Child1\"/>"
                                << "KeepChild" << QVariant(true);
    QTest::newRow("height of unknown band read for display") << "<TfrxDataBand4 Name=\"B\" Height=\"20,5\"/>"
                                                             << "Height" << QVariant(20.5);
}

void TestTemplateReader::bandAttributes()
{
    QFETCH(QString, band);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(document({}, band), QStringLiteral("t.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(report.pages[0].bands.size(), 1);
    QCOMPARE(report.pages[0].bands[0].name, QStringLiteral("B"));
    compareValue(bandField(report.pages[0].bands[0], field), expected);
}

void TestTemplateReader::pageAttributes_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("absent width is A4") << ""
                                        << "PaperWidth" << QVariant(210.0);
    QTest::newRow("absent size is A4") << ""
                                       << "PaperSize" << QVariant(9);
    QTest::newRow("absent margin") << ""
                                   << "LeftMargin" << QVariant(10.0);
    QTest::newRow("absent orientation") << ""
                                        << "Orientation" << QVariant(int(Orientation::Portrait));
    QTest::newRow("landscape") << "Orientation=\"poLandscape\""
                               << "Orientation" << QVariant(int(Orientation::Landscape));
    QTest::newRow("width as printed") << "Orientation=\"poLandscape\" PaperWidth=\"297\""
                                      << "PaperWidth" << QVariant(297.0);
    QTest::newRow("A5") << "PaperSize=\"11\""
                        << "PaperSize" << QVariant(11);
    QTest::newRow("margin comma") << "BottomMargin=\"7,5\""
                                  << "BottomMargin" << QVariant(7.5);
    QTest::newRow("custom height") << "PaperSize=\"256\" PaperHeight=\"99,1\""
                                   << "PaperHeight" << QVariant(99.1);
    QTest::newRow("size alone gives its paper") << "PaperSize=\"8\""
                                                << "PaperHeight" << QVariant(420.0);
    QTest::newRow("size alone, landscape") << "PaperSize=\"11\" Orientation=\"poLandscape\""
                                           << "PaperWidth" << QVariant(210.0);
    QTest::newRow("stated width wins") << "PaperSize=\"8\" PaperWidth=\"250\""
                                       << "PaperHeight" << QVariant(297.0);
}

void TestTemplateReader::pageAttributes()
{
    QFETCH(QString, attributes);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(document(attributes, {}), QStringLiteral("t.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    compareValue(pageField(report.pages[0], field), expected);
}

void TestTemplateReader::reportAttributes()
{
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(fixture("example.fr3"), QStringLiteral("example.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(report.version, QStringLiteral("3.20"));
    QCOMPARE(report.scriptText, QStringLiteral("begin\r\n\r\nend."));
    QCOMPARE(report.iniFile, QStringLiteral("\\Software\\Fast Reports"));
    QCOMPARE(report.previewButtons, 4095);
    QVERIFY(report.extraAttributes.isEmpty());

    const QByteArray custom = "<TfrxReport Version=\"4.0\" PreviewOptions.Zoom=\"1,5\" DotMatrixReport=\"true\" "
                              "ScriptText.Text=\"begin&#13;&#10;  x := 1;&#13;&#10;end.\"/>";
    QVERIFY2(readTemplate(custom, QStringLiteral("c.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(report.version, QStringLiteral("4.0"));
    QCOMPARE(report.previewZoom, 1.5);
    QCOMPARE(report.dotMatrixReport, true);
    QCOMPARE(report.scriptText, QStringLiteral("begin\r\n  x := 1;\r\nend."));
    QCOMPARE(report.printer, QStringLiteral("Default"));
    QVERIFY(report.pages.isEmpty());
}

void TestTemplateReader::systemTextMemo()
{
    ReportTemplate report;
    LoadProblem problem;
    const QByteArray file =
        viewDocument(QStringLiteral("TfrxSysMemoView"), QStringLiteral("Text=\"[Page#] з [TotalPages#]\""));
    QVERIFY2(readTemplate(file, QStringLiteral("t.fr3"), &report, &problem), qPrintable(rpt::loadProblemText(problem)));
    const View &view = report.pages[0].bands[0].views[0];
    QCOMPARE(view.kind, ViewKind::Memo); // drawn and laid out as a memo
    QVERIFY(view.systemText);
    QCOMPARE(view.text, QStringLiteral("[Page#] з [TotalPages#]"));
    QVERIFY(writeTemplate(report).contains("<TfrxSysMemoView Name=\"V\""));
}

void TestTemplateReader::encodings_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("utf-8 declared") << "utf8_bom.fr3";
    QTest::newRow("utf-8 without declaration") << "utf8_no_declaration.fr3";
    QTest::newRow("utf-16 with mark") << "utf16.fr3";
    QTest::newRow("windows-1251 declared") << "cp1251_declared.fr3";
    QTest::newRow("windows-1251 bytes declared utf-8") << "cp1251_declared_utf8.fr3";
    QTest::newRow("Memo.UTF8 in a utf-8 file") << "memo_utf8.fr3";
    QTest::newRow("Memo.UTF8 in a windows-1251 file") << "memo_utf8_in_cp1251.fr3";
    QTest::newRow("Memo.UTF8 in windows-1251 bytes declared utf-8") << "memo_utf8_in_cp1251_declared_utf8.fr3";
}

void TestTemplateReader::encodings()
{
    QFETCH(QString, file);
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(QStringLiteral(LEDGERLEAF_TEST_DATA "/") + file, &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(report.pages.value(0).bands.value(0).views.value(0).text, QStringLiteral("ПРИБУТКОВИЙ ІЄї"));
}

void TestTemplateReader::structure()
{
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(fixture("example.fr3"), QStringLiteral("example.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(report.pages.size(), 1);
    const Page &page = report.pages[0];
    QCOMPARE(page.name, QStringLiteral("Page1"));
    QCOMPARE(page.bands.size(), 2);
    QCOMPARE(page.bands[0].kind, BandKind::MasterData);
    QCOMPARE(page.bands[0].dataSetName, QStringLiteral("DataSet"));
    QCOMPARE(page.bands[0].width, 718.1107);
    QCOMPARE(page.bands[0].views.size(), 2);
    const View &title = page.bands[0].views[0];
    QCOMPARE(title.kind, ViewKind::Memo);
    QCOMPARE(title.text, QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР"));
    QCOMPARE(title.font.style, int(FontStyle::Bold));
    QCOMPARE(title.frame.typ, int(FrameAll));
    QCOMPARE(title.hAlign, HAlign::Center);
    QCOMPARE(title.vAlign, VAlign::Center);
    QCOMPARE(page.bands[0].views[1].kind, ViewKind::Line);
    QCOMPARE(page.bands[0].views[1].frame.typ, int(FrameTop));
    QCOMPARE(page.bands[1].kind, BandKind::PageFooter);
    QCOMPARE(page.bands[1].views[0].text, QStringLiteral("[Page#]"));
    QCOMPARE(report.extraElements.size(), 1);
    QCOMPARE(report.extraElements[0].tag, QStringLiteral("Datasets"));
    QCOMPARE(report.extraElements[0].children.value(0).attributes.value(0).value, QStringLiteral("DataSet"));
}

void TestTemplateReader::bandKindsAndPageObjects()
{
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(fixture("bandkinds.fr3"), QStringLiteral("bandkinds.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    const Page &page = report.pages.at(0);
    QCOMPARE(page.columns, 2);
    QCOMPARE(page.columnWidth, 95.0);
    QList<BandKind> kinds;
    for (const Band &band : page.bands)
        kinds << band.kind;
    QCOMPARE(kinds, (QList<BandKind>{BandKind::Overlay, BandKind::ColumnHeader, BandKind::GroupHeader,
                                     BandKind::MasterData, BandKind::DetailData, BandKind::SubdetailData,
                                     BandKind::GroupFooter, BandKind::ColumnFooter}));
    QVERIFY(page.bands.at(2).keepTogether);
    const Band &master = page.bands.at(3);
    QCOMPARE(master.columns, 3);
    QCOMPARE(master.columnWidth, 113.38583);
    QCOMPARE(master.columnGap, 5.0);
    QVERIFY(master.stretched);
    // Objects outside bands, with the number of bands before each.
    QCOMPARE(page.views.size(), 3);
    QCOMPARE(page.views.at(0).name, QStringLiteral("PageMemo"));
    QCOMPARE(page.views.at(0).position, 0);
    QCOMPARE(page.views.at(1).kind, ViewKind::Line);
    QCOMPARE(page.views.at(1).position, 4);
    QCOMPARE(page.views.at(2).kind, ViewKind::Unknown);
    QCOMPARE(page.views.at(2).name, QStringLiteral("BarCode1"));
    QCOMPARE(page.views.at(2).unknown.tag, QStringLiteral("TfrxGaugeView"));
}

void TestTemplateReader::unknownContentIsKept()
{
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(fixture("unknown.fr3"), QStringLiteral("unknown.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));

    // report level: Datasets and Variables before the page, the data page after it
    QCOMPARE(report.extraElements.size(), 3);
    QCOMPARE(report.extraElements[0].tag, QStringLiteral("Datasets"));
    QCOMPARE(report.extraElements[0].position, 0);
    QCOMPARE(report.extraElements[1].tag, QStringLiteral("Variables"));
    QCOMPARE(report.extraElements[1].position, 0);
    QCOMPARE(report.extraElements[2].tag, QStringLiteral("TfrxDataPage"));
    QCOMPARE(report.extraElements[2].position, 1);
    QCOMPARE(rawValue(report.extraAttributes, QStringLiteral("ReportOptions.Author")), QStringLiteral("Бухгалтерія"));
    QCOMPARE(report.extraElements[1].children[1].attributes[1].value, QStringLiteral("'0'"));

    const Page &page = report.pages[0];
    QCOMPARE(page.orientation, Orientation::Landscape);
    QCOMPARE(rawValue(page.extraAttributes, QStringLiteral("MirrorMode")), QStringLiteral("[]"));
    QCOMPARE(page.bands.size(), 4);
    QCOMPARE(page.bands[1].kind, BandKind::Unknown);
    QCOMPARE(page.bands[1].name, QStringLiteral("DataBand41"));
    QCOMPARE(page.bands[1].unknown.tag, QStringLiteral("TfrxDataBand4"));
    QCOMPARE(page.bands[1].unknown.children.size(), 1);
    QCOMPARE(page.extraElements.size(), 2);
    QCOMPARE(page.extraElements[0].tag, QStringLiteral("Notes"));
    QCOMPARE(page.extraElements[0].position, 2);
    QCOMPARE(page.extraElements[0].text, QStringLiteral("first line\r\nsecond & last"));
    QCOMPARE(page.extraElements[1].tag, QStringLiteral("Trailer"));
    QCOMPARE(page.extraElements[1].position, 4);

    const Band &master = page.bands[2];
    QVERIFY(master.stretched);
    QCOMPARE(master.views.size(), 3);
    QCOMPARE(master.extraElements.size(), 2);
    QCOMPARE(master.extraElements[0].tag, QStringLiteral("Formats"));
    QCOMPARE(master.extraElements[0].position, 0);
    QCOMPARE(master.extraElements[1].tag, QStringLiteral("Script"));
    QCOMPARE(master.extraElements[1].position, 3);
    QCOMPARE(master.extraElements[1].text, QStringLiteral("if a < b then c := 1;"));

    const View &memo = master.views[0];
    QCOMPARE(memo.left, -3.5);
    QCOMPARE(memo.text, QStringLiteral("Сума: [DataSet.\"Sum\"]"));
    QCOMPARE(memo.extraAttributes.size(), 2);
    QCOMPARE(memo.extraAttributes[0].name, QStringLiteral("DisplayFormat.DecimalSeparator"));
    QCOMPARE(memo.extraElements.size(), 1);
    QCOMPARE(memo.extraElements[0].tag, QStringLiteral("TfrxHighlight"));

    const View &barcode = master.views[1];
    QCOMPARE(barcode.kind, ViewKind::Unknown);
    QCOMPARE(barcode.name, QStringLiteral("BarCode1"));
    QCOMPARE(barcode.width, 79.0);
    QCOMPARE(barcode.unknown.tag, QStringLiteral("TfrxGaugeView"));
    QCOMPARE(rawValue(barcode.unknown.attributes, QStringLiteral("Expression")), QStringLiteral("<DataSet.\"Code\">"));
    QCOMPARE(barcode.unknown.children[0].attributes[0].name, QStringLiteral("x:flag"));
    QCOMPARE(barcode.unknown.children[0].children[0].text, QStringLiteral("bold"));

    QCOMPARE(master.views[2].kind, ViewKind::Shape);
    QCOMPARE(master.views[2].shape, ShapeKind::Ellipse);
    QCOMPARE(rawValue(master.views[2].extraAttributes, QStringLiteral("Curve")), QStringLiteral("3"));
    QCOMPARE(page.bands[3].printOnLastPage, false);
}

void TestTemplateReader::problems_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<qint64>("column");
    QTest::addColumn<LoadError>("error");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("objectName"); // what was being read

    QTest::newRow("not XML") << fixture("not_xml.fr3") << qint64(1) << qint64(1) << LoadError::NotWellFormed
                             << QStringList{"Start tag expected."} << QString();
    QTest::newRow("wrong root") << fixture("wrong_root.fr3") << qint64(2) << qint64(23) << LoadError::WrongRoot
                                << QStringList{"Report"} << QString();
    QTest::newRow("truncated") << fixture("truncated.fr3") << qint64(10) << qint64(68) << LoadError::NotWellFormed
                               << QStringList{"Premature end of document."} << "MasterData1";
    QTest::newRow("mismatched tags") << fixture("mismatched.fr3") << qint64(5) << qint64(19) << LoadError::NotWellFormed
                                     << QStringList{"Opening and ending tag mismatch."} << "MasterData1";
    QTest::newRow("empty") << QByteArray() << qint64(1) << qint64(0) << LoadError::NotWellFormed
                           << QStringList{"Premature end of document."} << QString();
    QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\"?>\n") << qint64(2) << qint64(0)
                                      << LoadError::NotWellFormed << QStringList{"Premature end of document."}
                                      << QString();
    QTest::newRow("content after root") << QByteArray("<TfrxReport/>\n<TfrxReport/>") << qint64(2) << qint64(13)
                                        << LoadError::NotWellFormed << QStringList{"Extra content at end of document."}
                                        << QString();
    QTest::newRow("undeclared entity") << QByteArray("<TfrxReport Version=\"&nbsp;\"/>") << qint64(1) << qint64(27)
                                       << LoadError::NotWellFormed << QStringList{"Entity 'nbsp' not declared."}
                                       << QString();
    QTest::newRow("duplicate attribute") << QByteArray("<TfrxReport>\n  <TfrxReportPage Name=\"a\" Name=\"b\"/>\n"
                                                       "</TfrxReport>")
                                         << qint64(2) << qint64(37) << LoadError::NotWellFormed
                                         << QStringList{"Attribute 'Name' redefined."} << QString();
    QTest::newRow("inside an object") << QByteArray("<TfrxReport>\n<TfrxReportPage Name=\"Page1\">\n"
                                                    "<TfrxMasterData Name=\"Data\">\n"
                                                    "<TfrxMemoView Name=\"Sum\"><a></b></TfrxMemoView>")
                                      << qint64(4) << qint64(32) << LoadError::NotWellFormed
                                      << QStringList{"Opening and ending tag mismatch."} << "Sum";
    QTest::newRow("unknown encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"klingon-8\"?>\n<TfrxReport/>")
                                      << qint64(1) << qint64(0) << LoadError::UnknownEncoding
                                      << QStringList{"klingon-8"} << QString();
    QTest::newRow("control character") << QByteArray("<TfrxReport>\n  <Kept>\x01</Kept>\n</TfrxReport>") << qint64(2)
                                       << qint64(9) << LoadError::BadCharacter << QStringList() << QString();
    // Checking attributes for duplicates takes the XML reader quadratic time.
    // Marks inside quotes of either kind do not end the tag.
    for (const auto &[name, value] :
         {std::pair{"too many attributes", "\"x>y\""}, std::pair{"too many attributes hiding a tag start", "\"x<y=z\""},
          std::pair{"too many attributes in apostrophes", "'say \"x\" > y'"}}) {
        QByteArray crowded = "<TfrxReport>\n <TfrxReportPage";
        for (int i = 0; i <= 1024; ++i)
            crowded += " a" + QByteArray::number(i) + "=" + value;
        crowded += "/>\n</TfrxReport>";
        QTest::newRow(name) << crowded << qint64(2) << qint64(2) << LoadError::TooManyAttributes << QStringList{"1024"}
                            << QString();
    }
    // Found by fuzzing: the XML reader passes unpaired surrogates of UTF-16
    // input, which could not be written back.
    QTest::newRow("unpaired surrogate in a name")
        << utf16(QStringLiteral("<TfrxReport a") + QChar(0xD800) + QStringLiteral("b=\"1\"/>")) << qint64(1)
        << qint64(14) << LoadError::BadCharacter << QStringList() << QString();
    QTest::newRow("unpaired surrogate in a value")
        << utf16(QStringLiteral("<TfrxReport>\n<Kept a=\"") + QChar(0xDC00) + QStringLiteral("\"/></TfrxReport>"))
        << qint64(2) << qint64(10) << LoadError::BadCharacter << QStringList() << QString();
    QTest::newRow("unpaired surrogate in text")
        << utf16(QStringLiteral("<TfrxReport><Kept>x") + QChar(0xD800) + QStringLiteral("</Kept></TfrxReport>"))
        << qint64(1) << qint64(20) << LoadError::BadCharacter << QStringList() << QString();
}

void TestTemplateReader::problems()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, line);
    QFETCH(qint64, column);
    QFETCH(LoadError, error);
    QFETCH(QStringList, args);
    QFETCH(QString, objectName);

    ReportTemplate report = builtInTemplate(); // must come back empty
    LoadProblem problem;
    QVERIFY(!readTemplate(bytes, QStringLiteral("/rep/form.fr3"), &report, &problem));
    QCOMPARE(report, ReportTemplate());
    LoadProblem expected;
    expected.error = error;
    expected.args = args;
    expected.fileName = QStringLiteral("/rep/form.fr3");
    expected.line = line;
    expected.column = column;
    expected.objectName = objectName;
    QCOMPARE(problem, expected);
}

void TestTemplateReader::nestingLimit_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("readable");
    // The root is level 1; kept elements below it take the rest.
    QTest::newRow("at the limit") << 256 << true;
    QTest::newRow("one past the limit") << 257 << false;
    QTest::newRow("far past the limit") << 100000 << false;
}

void TestTemplateReader::nestingLimit()
{
    QFETCH(int, depth);
    QFETCH(bool, readable);
    QByteArray bytes = "<TfrxReport>";
    for (int i = 1; i < depth; ++i)
        bytes += "<a>";
    for (int i = 1; i < depth; ++i)
        bytes += "</a>";
    bytes += "</TfrxReport>";

    ReportTemplate report;
    LoadProblem problem;
    QCOMPARE(readTemplate(bytes, QStringLiteral("deep.fr3"), &report, &problem), readable);
    if (!readable) {
        QCOMPARE(problem.error, LoadError::TooDeep);
        QCOMPARE(problem.args, QStringList{QStringLiteral("256")});
        QCOMPARE(problem.line, 1);
        QCOMPARE(problem.column, 12 + 256 * 3);
    } else {
        // the chain is kept and written back whole
        ReportTemplate again;
        QVERIFY(readTemplate(writeTemplate(report), QStringLiteral("again.fr3"), &again, &problem));
        QCOMPARE(again, report);
    }
}

void TestTemplateReader::missingFile()
{
    ReportTemplate report = builtInTemplate();
    LoadProblem problem;
    const QString path = QStringLiteral(LEDGERLEAF_TEST_DATA "/no_such_file.fr3");
    QVERIFY(!readTemplateFile(path, &report, &problem));
    QCOMPARE(report, ReportTemplate());
    QCOMPARE(problem.fileName, path);
    QCOMPARE(problem.error, LoadError::CannotOpen);
    QCOMPARE(problem.line, 0);
}

void TestTemplateReader::tooLargeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(65 * 1024 * 1024)); // sparse: takes no room on disk
    file.close();
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY(!readTemplateFile(path, &report, &problem));
    QCOMPARE(problem.error, LoadError::TooLarge);
    QCOMPARE(problem.args, QStringList{QStringLiteral("64")});
}

void TestTemplateReader::hostileTemplates_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("views");
    QTest::addColumn<int>("extraAttributes");

    QByteArray many = "<TfrxReport><TfrxReportPage><TfrxMasterData>";
    for (int i = 0; i < 100000; ++i)
        many += "<TfrxMemoView Name=\"M" + QByteArray::number(i) + "\" Left=\"" + QByteArray::number(i % 700) +
                "\" Text=\"x\"/>";
    many += "</TfrxMasterData></TfrxReportPage></TfrxReport>";
    QTest::newRow("100,000 objects") << many << 1 << 100000 << 0;

    QByteArray pages = "<TfrxReport>";
    for (int i = 0; i < 10000; ++i)
        pages += "<TfrxReportPage Name=\"Page" + QByteArray::number(i) + "\"><TfrxMasterData/></TfrxReportPage>";
    pages += "</TfrxReport>";
    QTest::newRow("10,000 pages") << pages << 10000 << 0 << 0;

    QByteArray crowded = "<TfrxReport><TfrxReportPage><TfrxMasterData><TfrxMemoView Name=\"M\"";
    for (int i = 1; i < 1024; ++i)
        crowded += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    crowded += "/></TfrxMasterData></TfrxReportPage></TfrxReport>";
    QTest::newRow("1024 attributes") << crowded << 1 << 1 << 1023;

    const QByteArray equals(5000, '=');
    QTest::newRow("signs in comments and character data are no attributes")
        << QByteArray("<TfrxReport><!--" + equals + "--><Script><![CDATA[" + equals + "]]></Script><Note>" + equals +
                      "</Note></TfrxReport>")
        << 0 << 0 << 0;

    QTest::newRow("megabyte of text") << viewDocument(QStringLiteral("TfrxMemoView"),
                                                      QStringLiteral("Text=\"%1\"").arg(QString(1 << 20, u'Ж')))
                                      << 1 << 1 << 0;
}

void TestTemplateReader::bareAmpersands_data()
{
    QTest::addColumn<QByteArray>("before"); // what stands before the page
    QTest::addColumn<QByteArray>("text");   // the memo's Text as written
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("bare");
    QTest::newRow("one in a value") << QByteArray() << QByteArray("a & b") << QStringLiteral("a & b") << 1;
    QTest::newRow("references") << QByteArray() << QByteArray("&amp; &#38; &#x26;") << QStringLiteral("& & &") << 0;
    QTest::newRow("in a comment") << QByteArray("<!-- R&D -->") << QByteArray("x") << QStringLiteral("x") << 0;
    QTest::newRow("in character data") << QByteArray("<Script><![CDATA[a && b]]></Script>") << QByteArray("x")
                                       << QStringLiteral("x") << 0;
    QTest::newRow("after a comment") << QByteArray("<!-- c -->") << QByteArray("a & b") << QStringLiteral("a & b") << 1;
    QTest::newRow("a comment holding a markup opening")
        << QByteArray("<!-- <! <![CDATA[ & -->") << QByteArray("&") << QStringLiteral("&") << 1;
    QTest::newRow("after character data and a comment") << QByteArray("<Script><![CDATA[&]]></Script><!-- & -->")
                                                        << QByteArray("& and &") << QStringLiteral("& and &") << 2;
    QTest::newRow("a comment's end inside character data")
        << QByteArray("<Script><![CDATA[-->&]]></Script>") << QByteArray("x") << QStringLiteral("x") << 0;
}

// A bare '&' reads as itself, with a notice; one in a comment or character
// data section is no bare one.
void TestTemplateReader::bareAmpersands()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, text);
    QFETCH(QString, read);
    QFETCH(int, bare);
    const QByteArray bytes = "<TfrxReport>" + before +
                             "<TfrxReportPage Name=\"Page1\"><TfrxMasterData Name=\"M\"><TfrxMemoView Name=\"Memo1\" "
                             "Text=\"" +
                             text + "\"/></TfrxMasterData></TfrxReportPage></TfrxReport>";
    ReportTemplate report;
    LoadProblem problem;
    Notices notices;
    QVERIFY2(readTemplate(bytes, QStringLiteral("t.fr3"), &report, &problem, &notices),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(report.pages.value(0).bands.value(0).views.value(0).text, read);
    QCOMPARE(std::count_if(notices.cbegin(), notices.cend(),
                           [](const Notice &n) { return n.kind == NoticeKind::AmpersandAsText; }),
             bare);
}

// Hostile sizes load in bounded time and memory (the benchmark shows the pace).
void TestTemplateReader::hostileTemplates()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, pages);
    QFETCH(int, views);
    QFETCH(int, extraAttributes);

    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(bytes, QStringLiteral("hostile.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(report.pages.size(), pages);
    if (pages > 0) {
        const Band band = report.pages[0].bands.value(0);
        QCOMPARE(band.views.size(), views);
        if (views > 0)
            QCOMPARE(band.views[0].extraAttributes.size(), extraAttributes);
    }
}

QTEST_GUILESS_MAIN(TestTemplateReader)
#include "tst_templatereader.moc"
