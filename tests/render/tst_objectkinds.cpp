// SPDX-License-Identifier: GPL-3.0-or-later
// Every described object kind is read, written and drawn from its one
// description; the check box stands for a kind that keeps its values in the
// view's value list.

#include "ObjectKinds.h"
#include "PagePainter.h"
#include "RenderFixture.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QGuiApplication>
#include <QTest>

using namespace rpt;

Q_DECLARE_METATYPE(rpt::KindValue)

namespace {

// A value of the attribute's type that is not its default.
QVariant otherValue(const AttributeDescription &a)
{
    switch (a.type) {
    case ValueType::Text:
        return QString(a.defaultValue.toString() + QStringLiteral("x"));
    case ValueType::MemoText:
        return QStringLiteral("line 1\r\nline 2");
    case ValueType::Number:
        return a.defaultValue.toDouble() == 3 ? 4.5 : 3.0;
    case ValueType::Integer:
        if (!a.choices.isEmpty())
            return a.choices.last().value;
        return a.defaultValue.toInt() == 7 ? 8 : 7;
    case ValueType::Boolean:
        return !a.defaultValue.toBool();
    case ValueType::Color:
        return a.defaultValue.toUInt() == 0x00FF00 ? 0x0000FFu : 0x00FF00u;
    case ValueType::Enumeration:
    case ValueType::Flags:
        return a.choices.last().value == a.defaultValue.toInt() ? a.choices.first().value : a.choices.last().value;
    case ValueType::Bytes:
        return QByteArray("\x01\x02", 2);
    case ValueType::Font:
        break;
    }
    return {};
}

ReportTemplate oneView(const View &view)
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    Band band;
    band.kind = BandKind::MasterData;
    band.name = QStringLiteral("MasterData1");
    band.height = 100;
    band.views.append(view);
    page.bands.append(band);
    report.pages.append(page);
    return report;
}

View readBack(const View &view)
{
    ReportTemplate read;
    LoadProblem problem;
    if (!readTemplate(writeTemplate(oneView(view)), QStringLiteral("kinds.fr3"), &read, &problem))
        qWarning() << rpt::loadProblemText(problem);
    return read.pages.value(0).bands.value(0).views.value(0);
}

View checkBox(bool checked, int checkStyle, int uncheckStyle)
{
    View view = makeView(ViewKind::CheckBox);
    view.name = QStringLiteral("CheckBox1");
    view.left = 10;
    view.top = 10;
    view.width = view.height = 40;
    view.frame.typ = 0;
    const KindDescription *kind = describeKind(ViewKind::CheckBox);
    kind->attribute(u"Checked")->assign(view, checked);
    kind->attribute(u"CheckStyle")->assign(view, checkStyle);
    kind->attribute(u"UncheckStyle")->assign(view, uncheckStyle);
    return view;
}

} // namespace

class TestObjectKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void descriptionsAreWhole_data();
    void descriptionsAreWhole();
    void everyAttributeRoundTrips_data();
    void everyAttributeRoundTrips();
    void checkBoxReadAsWritten();
    void checkBoxDrawsItsState_data();
    void checkBoxDrawsItsState();
    void editsRefuseWhatTheRangeExcludes();
    void barCodeAtItsOwnSize_data();
    void barCodeAtItsOwnSize();
    void barCodeThatIsNoCodeIsSaid_data();
    void barCodeThatIsNoCodeIsSaid();
};

void TestObjectKinds::descriptionsAreWhole_data()
{
    QTest::addColumn<int>("kind");
    for (const KindDescription &kind : objectKinds())
        QTest::newRow(qPrintable(kind.nameBase)) << int(kind.kind);
}

void TestObjectKinds::descriptionsAreWhole()
{
    QFETCH(int, kind);
    const KindDescription *k = describeKind(ViewKind(kind));
    QVERIFY(k);
    QCOMPARE(kindForElement(k->element), k);
    QCOMPARE(viewKindTag(k->kind), k->element);
    QVERIFY(drawsKind(k->kind));
    QVERIFY(k->textKey);
    QVERIFY(!k->insertable || (k->commandKey && k->undoKey));
    QVERIFY(!k->defaultSize.isNull());
    for (const QString &id : k->inspected) {
        const AttributeDescription *a = k->attribute(id);
        QVERIFY2(a, qPrintable(id));
        QVERIFY2(a->labelKey && a->label, qPrintable(id));
    }
    for (const AttributeDescription &a : k->attributes) {
        if (a.type == ValueType::Enumeration || a.type == ValueType::Flags)
            QVERIFY2(!a.choices.isEmpty(), a.name);
        QVERIFY2(a.accepts(a.defaultValue), a.name);
    }
    // Names are unique within a kind.
    QStringList names;
    for (const AttributeDescription &a : k->attributes)
        names.append(QLatin1String(a.name));
    names.removeDuplicates();
    QCOMPARE(names.size(), k->attributes.size());
}

void TestObjectKinds::everyAttributeRoundTrips_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("attribute");
    for (const KindDescription &kind : objectKinds())
        for (const AttributeDescription &a : kind.attributes)
            if (a.inFile)
                QTest::newRow(qPrintable(kind.nameBase + QLatin1Char('.') + QLatin1String(a.name)))
                    << int(kind.kind) << QString::fromLatin1(a.name);
}

void TestObjectKinds::everyAttributeRoundTrips()
{
    QFETCH(int, kind);
    QFETCH(QString, attribute);
    const KindDescription *k = describeKind(ViewKind(kind));
    const AttributeDescription *a = k->attribute(attribute);
    View view = makeView(k->kind);
    view.name = k->nameBase + QStringLiteral("1");
    const QVariant value = otherValue(*a);
    a->store(view, value);
    QVERIFY(a->value(view) != a->defaultValue);
    const View read = readBack(view);
    QCOMPARE(read.kind, k->kind);
    QCOMPARE(a->value(read), a->value(view));
    QVERIFY2(read.extraAttributes.isEmpty(), qPrintable(read.extraAttributes.value(0).name));
}

void TestObjectKinds::checkBoxReadAsWritten()
{
    const QByteArray file = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="3.20">
  <TfrxReportPage Name="Page1">
    <TfrxMasterData Name="MasterData1" Height="40" Width="718.1107">
      <TfrxCheckBoxView Name="Paid" Left="4" Top="2" Width="18.9" Height="18.9" Checked="False" CheckStyle="csCross" UncheckStyle="usMinus" CheckColor="255" Frame.Typ="15" DataField="Paid"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>
)";
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(file, QStringLiteral("box.fr3"), &report, &problem),
             qPrintable(rpt::loadProblemText(problem)));
    const View &box = report.pages[0].bands[0].views[0];
    QCOMPARE(box.kind, ViewKind::CheckBox);
    QCOMPARE(attributeValue(box, u"Checked").toBool(), false);
    QCOMPARE(attributeValue(box, u"CheckStyle").toInt(), 0);
    QCOMPARE(attributeValue(box, u"UncheckStyle").toInt(), 3);
    QCOMPARE(attributeValue(box, u"CheckColor").toUInt(), 255u);
    QCOMPARE(box.frame.typ, int(FrameAll));
    // What the description does not know is kept and written back.
    QCOMPARE(box.extraAttributes, (QList<RawAttribute>{{QStringLiteral("DataField"), QStringLiteral("Paid")}}));
    const QByteArray written = writeTemplate(report);
    QVERIFY2(written.contains(R"(<TfrxCheckBoxView Name="Paid")"), written.constData());
    QVERIFY(written.contains(R"(Checked="False")"));
    QVERIFY(written.contains(R"(CheckStyle="csCross")"));
    QVERIFY(written.contains(R"(UncheckStyle="usMinus")"));
    QVERIFY(written.contains(R"(DataField="Paid")"));
    ReportTemplate again;
    QVERIFY(readTemplate(written, QStringLiteral("box.fr3"), &again, &problem));
    QCOMPARE(again.pages[0].bands[0].views[0], box);
}

void TestObjectKinds::checkBoxDrawsItsState_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("checkStyle");
    QTest::addColumn<int>("uncheckStyle");
    // Whether ink is found in the box's centre, towards its upper left, towards its
    // upper right, and next to its top-left corner; -1: either.
    QTest::addColumn<QList<int>>("inked");
    QTest::newRow("checked cross") << true << 0 << 0 << QList<int>{1, 1, 1, 0};
    QTest::newRow("checked tick") << true << 1 << 0 << QList<int>{-1, 0, 1, 0};
    QTest::newRow("checked corner cross") << true << 2 << 0 << QList<int>{1, 1, 1, 1};
    QTest::newRow("checked plus") << true << 3 << 0 << QList<int>{1, 0, 0, 0};
    QTest::newRow("unchecked empty") << false << 1 << 0 << QList<int>{0, 0, 0, 0};
    QTest::newRow("unchecked cross") << false << 1 << 1 << QList<int>{1, 1, 1, 0};
    QTest::newRow("unchecked corner cross") << false << 1 << 2 << QList<int>{1, 1, 1, 1};
    QTest::newRow("unchecked minus") << false << 1 << 3 << QList<int>{1, 0, 0, 0};
}

void TestObjectKinds::checkBoxDrawsItsState()
{
    QFETCH(bool, checked);
    QFETCH(int, checkStyle);
    QFETCH(int, uncheckStyle);
    QFETCH(QList<int>, inked);
    const QImage image = fixture::render(fixture::singleBand({checkBox(checked, checkStyle, uncheckStyle)}));
    const QRect box(10, 10, 40, 40);
    const QRect places[] = {{29, 29, 2, 2}, {20, 20, 2, 2}, {39, 19, 2, 2}, {13, 13, 2, 2}};
    for (int i = 0; i < 4; ++i)
        if (inked[i] >= 0)
            QVERIFY2((fixture::inkCount(image, places[i]) > 0) == bool(inked[i]), qPrintable(QString::number(i)));
    QCOMPARE(fixture::inkBounds(image, image.rect()).united(box), box); // nothing outside the object
}

void TestObjectKinds::barCodeAtItsOwnSize_data()
{
    QTest::addColumn<QList<KindValue>>("values");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QRectF>("ink"); // page units, from the box's corner; empty: none

    // Interleaved 2 of 5, "12345678": 40 narrow modules and 12 wide ones.
    const auto code = [](QList<KindValue> more) {
        QList<KindValue> values = {{QStringLiteral("BarType"), 8},
                                   {QStringLiteral("Text"), QStringLiteral("12345678")},
                                   {QStringLiteral("ShowText"), false}};
        return values + more;
    };
    const QSizeF wide(300, 60);
    QTest::newRow("a module a pixel, at the left") << code({}) << wide << QRectF(0, 0, 64, 60);
    QTest::newRow("Zoom 2, centred") << code({{QStringLiteral("Zoom"), 2.0}, {QStringLiteral("HAlign"), 1}}) << wide
                                     << QRectF(86, 0, 128, 60);
    QTest::newRow("Zoom 2, at the right")
        << code({{QStringLiteral("Zoom"), 2.0}, {QStringLiteral("HAlign"), 2}}) << wide << QRectF(172, 0, 128, 60);
    QTest::newRow("Zoom 1.5, wide bars three narrow")
        << code({{QStringLiteral("Zoom"), 1.5}, {QStringLiteral("WideBarRatio"), 3.0}}) << wide
        << QRectF(0, 0, 1.5 * 81, 60);
    QTest::newRow("wider than the box: cut at its edge")
        << code({{QStringLiteral("Zoom"), 10.0}}) << wide << QRectF(0, 0, 300, 60);
    QTest::newRow("turned a quarter: bars across, from the bottom")
        << code({{QStringLiteral("Zoom"), 2.0}, {QStringLiteral("Rotation"), 90}}) << QSizeF(60, 300)
        << QRectF(0, 172, 60, 128);
    QTest::newRow("upside down: from the right")
        << code({{QStringLiteral("Zoom"), 2.0}, {QStringLiteral("Rotation"), 180}}) << wide << QRectF(172, 0, 128, 60);
    QTest::newRow("a constant expression is the code")
        << code({{QStringLiteral("Expression"), QStringLiteral("'12345678'")},
                 {QStringLiteral("Text"), QStringLiteral("99")}})
        << wide << QRectF(0, 0, 64, 60);
    QTest::newRow("a field expression: no code")
        << code({{QStringLiteral("Expression"), QStringLiteral("<Orders.\"Code\">")}}) << wide << QRectF();
    QTest::newRow("text under the bars, inside the box")
        << code({{QStringLiteral("ShowText"), true}}) << wide << QRectF(0, 0, 64, 60);

    // Codes a decoder here does not read, by the modules their standards give.
    const auto kind = [](int barType, const QString &text) {
        return QList<KindValue>{
            {QStringLiteral("BarType"), barType}, {QStringLiteral("Text"), text}, {QStringLiteral("ShowText"), false}};
    };
    // Start 21, four bits of three modules a digit, stop 121.
    QTest::newRow("MSI Plessey, 1234") << kind(21, QStringLiteral("1234")) << wide << QRectF(0, 0, 55, 60);
    // Guard 101, six digits of seven modules, guard 010101.
    QTest::newRow("UPC-E, number system 1") << kind(23, QStringLiteral("123456")) << wide << QRectF(0, 0, 51, 60);
    // Start 1011, digits of seven modules, 01 between them.
    QTest::newRow("2-digit add-on") << kind(24, QStringLiteral("12")) << wide << QRectF(0, 0, 20, 60);
    QTest::newRow("5-digit add-on") << kind(25, QStringLiteral("12345")) << wide << QRectF(0, 0, 47, 60);
    // Start: wide, narrow, wide bars; five bars a digit, two wide; stop: wide, narrow, wide; spaces narrow.
    QTest::newRow("Industrial 2 of 5, 12") << kind(19, QStringLiteral("12")) << wide << QRectF(0, 0, 39, 60);
}

// A 1-D code is as wide as its modules at Zoom pixels each, placed in its box
// as HAlign says, and never drawn outside the box.
void TestObjectKinds::barCodeAtItsOwnSize()
{
    QFETCH(QList<KindValue>, values);
    QFETCH(QSizeF, box);
    QFETCH(QRectF, ink);
    View code = makeView(ViewKind::BarCode);
    code.left = 10;
    code.top = 10;
    code.width = box.width();
    code.height = box.height();
    for (const KindValue &value : values)
        describeKind(ViewKind::BarCode)->attribute(value.name)->store(code, value.value);
    const double scale = 2;
    const QImage image = fixture::render(fixture::singleBand({code}, 400), scale);
    const QRect drawn = fixture::inkBounds(image);
    if (ink.isEmpty()) {
        QVERIFY(drawn.isEmpty());
        return;
    }
    const QRectF expected = ink.translated(10, 10);
    const QRectF got(drawn.left() / scale, drawn.top() / scale, (drawn.width()) / scale, (drawn.height()) / scale);
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1.0; };
    // The text under the bars ends above the box's bottom by its descent.
    QVERIFY2(
        near(got.left(), expected.left()) && near(got.top(), expected.top()) && near(got.right(), expected.right()) &&
            got.bottom() <= expected.bottom() + 1 && got.bottom() > expected.bottom() - 6,
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.left()).arg(got.top()).arg(got.width()).arg(got.height())));
}

void TestObjectKinds::editsRefuseWhatTheRangeExcludes()
{
    View memo = makeView(ViewKind::Memo);
    const KindDescription *kind = describeKind(ViewKind::Memo);
    QVERIFY(!kind->attribute(u"Rotation")->assign(memo, 45));     // not one of its choices
    QVERIFY(!kind->attribute(u"Frame.Width")->assign(memo, 0.0)); // below its range
    QVERIFY(!kind->attribute(u"HAlign")->assign(memo, 9));        // no such value
    QVERIFY(!kind->attribute(u"Frame.Typ")->assign(memo, 16));    // no such side
    QCOMPARE(memo, makeView(ViewKind::Memo));
    QVERIFY(kind->attribute(u"Rotation")->assign(memo, 90));
    QCOMPARE(memo.rotation, 90);
    // A file's value is kept as read even where an edit would refuse it.
    kind->attribute(u"Frame.Width")->store(memo, 0.0);
    QCOMPARE(memo.frame.width, 0.0);
}

void TestObjectKinds::barCodeThatIsNoCodeIsSaid_data()
{
    QTest::addColumn<int>("barType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("said");
    QTest::newRow("EAN-13 of letters") << 6 << "ABC" << true;
    QTest::newRow("EAN-13 of digits") << 6 << "482000000000" << false;
    QTest::newRow("Code 128 of Latin text") << 3 << "KASA 1/2" << false;
    QTest::newRow("Code 128 of Cyrillic") << 3 << "Каса 1" << true;
    QTest::newRow("QR of any text") << 10 << "Каса 1" << false;
    QTest::newRow("no text") << 6 << "" << false;
    QTest::newRow("GS1-128, identifiers in parentheses") << 16 << "(01)09501101530003" << false;
    QTest::newRow("GS1-128, identifiers in brackets") << 15 << "[01]09501101530003" << false;
    QTest::newRow("GS1-128 of data with no identifier") << 16 << "12345678" << true;
    QTest::newRow("GS1-128 with a wrong check digit") << 14 << "(01)09501101530004" << true;
    QTest::newRow("Codabar with start and stop") << 17 << "B40156D" << false;
    QTest::newRow("Codabar without them") << 17 << "40156" << false;
    QTest::newRow("Codabar with a start, no stop") << 17 << "A40156" << true;
    QTest::newRow("Codabar of a letter") << 17 << "4X0156" << true;
    QTest::newRow("UPC-E of seven digits, system 2") << 22 << "2123456" << true;
}

// A bar code whose text is no code of its kind draws an empty box; preparing
// with the painter's judgement says so, by name and text.
void TestObjectKinds::barCodeThatIsNoCodeIsSaid()
{
    QFETCH(int, barType);
    QFETCH(QString, text);
    QFETCH(bool, said);
    View code = makeView(ViewKind::BarCode);
    code.name = QStringLiteral("BarCode1");
    code.width = 200;
    code.height = 60;
    describeKind(ViewKind::BarCode)->attribute(u"BarType")->store(code, barType);
    describeKind(ViewKind::BarCode)->attribute(u"Text")->store(code, text);
    QCOMPARE(barCodeDrawsEmpty(code), said);

    auto report = std::make_shared<ReportTemplate>();
    Page page;
    page.name = QStringLiteral("Page1");
    Band band;
    band.kind = BandKind::MasterData;
    band.name = QStringLiteral("MasterData1");
    band.height = 100;
    band.rowCount = 1;
    band.views = {code};
    page.bands = {band};
    report->pages = {page};
    PrepareOptions options;
    options.drawsEmpty = barCodeDrawsEmpty;
    const PreparedReport prepared = prepareReport(report, options, nullptr);
    Notices expected;
    if (said)
        expected.append({NoticeKind::BarCodeNotEncoded, {text}, {}, 0, 0, QStringLiteral("BarCode1")});
    QCOMPARE(prepared.notices, expected);
}

QTEST_MAIN(TestObjectKinds)
#include "tst_objectkinds.moc"
