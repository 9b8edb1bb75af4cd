// SPDX-License-Identifier: GPL-3.0-or-later
// Blank-form conversion: what becomes empty, what stays, and the notice each
// change leaves.

#include "BlankForm.h"
#include "EngineFixtures.h"
#include "RichTextDocument.h"
#include "StoredValues.h"

#include <QtEndian>

#include <QTest>

using namespace rpt;
using namespace fixtures;

Q_DECLARE_METATYPE(rpt::Band)
Q_DECLARE_METATYPE(rpt::KindValue)

namespace {

QString noticeLine(const Notice &notice)
{
    static const char *const names[] = {"value",   "element",   "parent",    "expression", "unbound",
                                        "removed", "script",    "not drawn", "blank page", "bar code",
                                        "cycle",   "ampersand", "once",      "unticked"};
    const int kind = int(notice.kind);
    QString text = QString::fromLatin1(kind < int(std::size(names)) ? names[kind] : "?");
    if (!notice.objectName.isEmpty())
        text += QLatin1Char(' ') + notice.objectName;
    if (!notice.args.isEmpty())
        text += QLatin1Char(' ') + notice.args.join(QLatin1Char(','));
    return text;
}

QStringList noticeLines(const Notices &notices)
{
    QStringList lines;
    for (const Notice &notice : notices)
        lines << noticeLine(notice);
    return lines;
}

ReportTemplate withBand(Band band)
{
    ReportTemplate report;
    Page p = page();
    p.bands = {std::move(band)};
    report.pages = {p};
    return report;
}

RawElement element(const QString &tag, QList<RawAttribute> attributes, QList<RawElement> children = {})
{
    RawElement e;
    e.tag = tag;
    e.attributes = std::move(attributes);
    e.children = std::move(children);
    return e;
}

} // namespace

class TestBlankForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void memoText_data();
    void memoText();
    void memoNotices();
    void memoWithoutExpressionsUntouched();
    void fieldBinding();
    void fieldBoundAndShownSaidOnce();
    void richText();
    void barCodeText_data();
    void barCodeText();
    void constantExpressions_data();
    void constantExpressions();
    void bands_data();
    void bands();
    void script();
    void declarations();
    void pageObjects();
    void convertedTemplatePrepares();
    void blankFormUnchanged();
};

void TestBlankForm::memoText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("emptied");

    QTest::newRow("field in the middle") << QStringLiteral("Сума: [Orders.\"Total\"] грн")
                                         << QStringLiteral("Сума:  грн")
                                         << QStringList{QStringLiteral("[Orders.\"Total\"]")};
    QTest::newRow("known kept") << "Page [Page#] of [TotalPages#], [Date]"
                                << "Page [Page#] of [TotalPages#], [Date]" << QStringList();
    QTest::newRow("known kept, unknown emptied") << "[Page#] [SUM(<Orders.\"Total\">)]"
                                                 << "[Page#] " << QStringList{"[SUM(<Orders.\"Total\">)]"};
    QTest::newRow("nested brackets as one expression") << "a [IIF([x] > 0, 'p', 'q')] b"
                                                       << "a  b" << QStringList{"[IIF([x] > 0, 'p', 'q')]"};
    QTest::newRow("bracket inside quotes") << "[IIF(<x> = ']', 'a', 'b')]!"
                                           << "!" << QStringList{"[IIF(<x> = ']', 'a', 'b')]"};
    QTest::newRow("two fields on two lines") << "[A.\"x\"]\r\n[B.\"y\"] end"
                                             << "\r\n end" << QStringList{"[A.\"x\"]", "[B.\"y\"]"};
    // Never closed: emptied to the end, as what it meant is not known.
    QTest::newRow("unclosed bracket is emptied") << "a [b"
                                                 << "a " << QStringList{"[b"};
    QTest::newRow("unbalanced: up to the first closing bracket") << "x [a[b] y"
                                                                 << "x  y" << QStringList{"[a[b]"};
    QTest::newRow("unclosed quote: up to the first closing bracket") << "[it's] ok"
                                                                     << " ok" << QStringList{"[it's]"};
    QTest::newRow("closing bracket alone is literal") << "a ] b"
                                                      << "a ] b" << QStringList();
    QTest::newRow("empty brackets") << "[]x"
                                    << "x" << QStringList{"[]"};
    QTest::newRow("known with spaces and case") << "[ page# ]"
                                                << "[ page# ]" << QStringList();
}

void TestBlankForm::memoText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QStringList, emptied);
    QStringList got;
    const QString converted = blankMemoText(text, &got);
    QCOMPARE(converted, expected);
    QCOMPARE(got, emptied);
    // What is left is what the engine evaluates.
    QCOMPARE(firstUnknownExpression(memo(QStringLiteral("M"), converted)), QString());
}

void TestBlankForm::memoNotices()
{
    Band b = master(QStringLiteral("MD"), 100, QStringLiteral("DataSet"));
    b.views = {memo(QStringLiteral("Memo1"), QStringLiteral("[A.\"x\"] and [B.\"y\"]")),
               memo(QStringLiteral("Memo2"), QStringLiteral("[Page#]"))};
    View literal = memo(QStringLiteral("Memo3"), QStringLiteral("[A.\"x\"]"));
    literal.allowExpressions = false;
    b.views << literal;
    ReportTemplate report = withBand(b);
    const Notices notices = convertToBlankForm(report);
    QCOMPARE(noticeLines(notices), (QStringList{"expression Memo1 [A.\"x\"]", "expression Memo1 [B.\"y\"]"}));
    const QList<View> &views = report.pages.at(0).bands.at(0).views;
    QCOMPARE(views.at(0).text, QStringLiteral(" and "));
    QCOMPARE(views.at(1).text, QStringLiteral("[Page#]"));
    QCOMPARE(views.at(2).text, QStringLiteral("[A.\"x\"]")); // brackets are literal there
}

void TestBlankForm::memoWithoutExpressionsUntouched()
{
    Band b = master(QStringLiteral("MD"), 100);
    b.views = {memo(QStringLiteral("Memo1"), QStringLiteral("ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР"))};
    ReportTemplate report = withBand(b);
    const ReportTemplate before = report;
    QVERIFY(convertToBlankForm(report).isEmpty());
    QCOMPARE(report, before);
}

// Expressions in rich text go with a notice each, the formatting around them
// and the built-ins stay; converted again, nothing changes.
void TestBlankForm::richText()
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251 \\b \\'cf\\'b3\\'e1:\\b0  [Staff.\"Name\"]\\par\\qc [Page#]}";
    QByteArray stream = "\x08RichEdit\x0A";
    char length[4];
    qToLittleEndian<quint32>(quint32(rtf.size()), length);
    stream.append(length, 4);
    stream += rtf;
    Band b = master(QStringLiteral("MD"), 100);
    View rich;
    rich.kind = ViewKind::RichText;
    rich.name = QStringLiteral("Rich1");
    rich.extraAttributes = {{QStringLiteral("PropData"), QString::fromLatin1(stream.toHex().toUpper())}};
    b.views = {rich};
    ReportTemplate report = withBand(b);
    QCOMPARE(noticeLines(convertToBlankForm(report)), QStringList{"expression Rich1 [Staff.\"Name\"]"});
    const View &converted = report.pages.at(0).bands.at(0).views.at(0);
    const QByteArray data = storedData(converted);
    QCOMPARE(storedValue(data, "RichEdit"),
             QByteArrayView("{\\rtf1\\ansi\\ansicpg1251 \\b \\'cf\\'b3\\'e1:\\b0  \\par\\qc [Page#]}"));
    QVERIFY(data.startsWith("\x08RichEdit\x0A"));
    const RichTextDocument document = readRichText(storedValue(data, "RichEdit"));
    QCOMPARE(document.text, QStringLiteral("Піб: \n[Page#]"));
    QVERIFY(document.runs.first().bold);
    QCOMPARE(document.alignments.value(1), std::optional<HAlign>(HAlign::Center));
    QVERIFY(convertToBlankForm(report).isEmpty());
}

void TestBlankForm::barCodeText_data()
{
    QTest::addColumn<QList<KindValue>>("values");
    QTest::addColumn<QList<KindValue>>("converted");
    QTest::addColumn<QStringList>("notices");

    const QString text = QStringLiteral("Text"), expression = QStringLiteral("Expression");
    QTest::newRow("a field in the text is emptied")
        << QList<KindValue>{{text, QStringLiteral("[Orders.\"Code\"]")}} << QList<KindValue>{{text, QString()}}
        << QStringList{"expression BarCode1 [Orders.\"Code\"]"};
    QTest::newRow("a plain text stays") << QList<KindValue>{{text, QStringLiteral("4820000000000")}}
                                        << QList<KindValue>{{text, QStringLiteral("4820000000000")}} << QStringList();
    // The sample text would give a wrong code: the code is left empty.
    QTest::newRow("a field as the expression: the code is empty")
        << QList<KindValue>{{expression, QStringLiteral("<Orders.\"Code\">")}, {text, QStringLiteral("12345678")}}
        << QList<KindValue>{} << QStringList{"expression BarCode1 <Orders.\"Code\">"};
    QTest::newRow("a function as the expression: the code is empty")
        << QList<KindValue>{{expression, QStringLiteral("IntToStr(<Line>)")}} << QList<KindValue>{}
        << QStringList{"expression BarCode1 IntToStr(<Line>)"};
    QTest::newRow("a constant string as the expression stays")
        << QList<KindValue>{{expression, QStringLiteral("'4820000000000'")}, {text, QStringLiteral("1")}}
        << QList<KindValue>{{expression, QStringLiteral("'4820000000000'")}, {text, QStringLiteral("1")}}
        << QStringList();
    QTest::newRow("a number as the expression stays")
        << QList<KindValue>{{expression, QStringLiteral(" 12345670 ")}}
        << QList<KindValue>{{expression, QStringLiteral(" 12345670 ")}} << QStringList();
}

void TestBlankForm::barCodeText()
{
    QFETCH(QList<KindValue>, values);
    QFETCH(QList<KindValue>, converted);
    QFETCH(QStringList, notices);
    Band b = master(QStringLiteral("MD"), 100);
    View code;
    code.kind = ViewKind::BarCode;
    code.name = QStringLiteral("BarCode1");
    code.values = values;
    b.views = {code};
    ReportTemplate report = withBand(b);
    QCOMPARE(noticeLines(convertToBlankForm(report)), notices);
    QCOMPARE(report.pages.at(0).bands.at(0).views.at(0).values, converted);
}

void TestBlankForm::constantExpressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("constant");
    QTest::addColumn<QString>("value");
    QTest::newRow("single-quoted") << "'AB-12'" << true << "AB-12";
    QTest::newRow("double-quoted, quote doubled") << "\"say \"\"hi\"\"\"" << true << "say \"hi\"";
    QTest::newRow("empty string") << "''" << true << "";
    QTest::newRow("number") << " 4820000000000 " << true << "4820000000000";
    QTest::newRow("signed decimal") << "-12,5" << true << "-12,5";
    QTest::newRow("field") << "<Orders.\"Code\">" << false << "";
    QTest::newRow("two strings joined") << "'a' + 'b'" << false << "";
    QTest::newRow("variable") << "Code" << false << "";
    QTest::newRow("unclosed quote") << "'abc" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestBlankForm::constantExpressions()
{
    QFETCH(QString, expression);
    QFETCH(bool, constant);
    QFETCH(QString, value);
    const std::optional<QString> got = constantValue(expression);
    QCOMPARE(got.has_value(), constant);
    if (constant)
        QCOMPARE(*got, value);
}

void TestBlankForm::fieldBinding()
{
    Band b = master(QStringLiteral("MD"), 100);
    View bound = memo(QStringLiteral("Memo1"), QString());
    bound.extraAttributes = {{"DataSet", "frxDBDataset1"}, {"DataField", "Name"}, {"Tag", "7"}};
    b.views = {bound};
    ReportTemplate report = withBand(b);
    QCOMPARE(noticeLines(convertToBlankForm(report)), QStringList{"expression Memo1 [frxDBDataset1.\"Name\"]"});
    QCOMPARE(report.pages.at(0).bands.at(0).views.at(0).extraAttributes, (QList<RawAttribute>{{"Tag", "7"}}));
}

// A memo bound to a field that also shows that field in its text is one
// change, said once; the same field in another memo is said for that memo.
void TestBlankForm::fieldBoundAndShownSaidOnce()
{
    Band b = master(QStringLiteral("MD"), 100);
    View bound = memo(QStringLiteral("Memo1"), QStringLiteral("[frxDBDataset1.\"Name\"]"));
    bound.extraAttributes = {{"DataSet", "frxDBDataset1"}, {"DataField", "Name"}};
    View other = memo(QStringLiteral("Memo2"), QStringLiteral("[frxDBDataset1.\"Name\"]"));
    b.views = {bound, other};
    ReportTemplate report = withBand(b);
    QCOMPARE(noticeLines(convertToBlankForm(report)),
             (QStringList{"expression Memo1 [frxDBDataset1.\"Name\"]", "expression Memo2 [frxDBDataset1.\"Name\"]"}));
}

void TestBlankForm::bands_data()
{
    QTest::addColumn<Band>("band");
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QStringList>("notices");

    QTest::newRow("provided data set kept") << master(QStringLiteral("MD"), 100) << "DataSet" << 0 << QStringList();
    QTest::newRow("provided data set in other case")
        << master(QStringLiteral("MD"), 100, QStringLiteral("dataset")) << "dataset" << 0 << QStringList();
    QTest::newRow("foreign data set: once")
        << master(QStringLiteral("MD"), 100, QStringLiteral("Orders")) << "" << 1 << QStringList{"unbound MD Orders"};
    Band counted = master(QStringLiteral("MD"), 100, QStringLiteral("Orders"));
    counted.rowCount = 5;
    QTest::newRow("foreign data set: RowCount times") << counted << "" << 5 << QStringList{"unbound MD Orders"};
    Band unbound = master(QStringLiteral("MD"), 100, QString());
    QTest::newRow("no data set, RowCount 0, empty: stays") << unbound << "" << 0 << QStringList();
    Band holding = unbound;
    holding.views = {View()};
    holding.views[0].name = QStringLiteral("Cell");
    QTest::newRow("no data set, RowCount 0, holding objects: once") << holding << "" << 1 << QStringList{"once MD"};
    Band viaComponent = master(QStringLiteral("MD"), 100, QStringLiteral("frxDBDataset1"));
    viaComponent.extraAttributes = {{"DataSet", "frxDBDataset1"}};
    QTest::newRow("bound through the data set component")
        << viaComponent << "" << 1 << QStringList{"unbound MD frxDBDataset1"};
}

void TestBlankForm::bands()
{
    QFETCH(Band, band);
    QFETCH(QString, dataSet);
    QFETCH(int, rowCount);
    QFETCH(QStringList, notices);
    ReportTemplate report = withBand(band);
    QCOMPARE(noticeLines(convertToBlankForm(report)), notices);
    const Band &converted = report.pages.at(0).bands.at(0);
    QCOMPARE(converted.dataSetName, dataSet);
    QCOMPARE(converted.rowCount, rowCount);
    if (!notices.isEmpty())
        QVERIFY(converted.extraAttributes.isEmpty());
}

void TestBlankForm::script()
{
    Band b = master(QStringLiteral("MD"), 100);
    View view = memo(QStringLiteral("Memo1"), QStringLiteral("x"));
    view.extraAttributes = {{"OnBeforePrint", "Memo1OnBeforePrint"}, {"Once", "1"}};
    b.views = {view};
    ReportTemplate report = withBand(b);
    report.scriptText = QStringLiteral("procedure Memo1OnBeforePrint(Sender: TfrxComponent);\r\nbegin\r\n  "
                                       "Memo1.Visible := False;\r\nend;\r\n\r\nbegin\r\n\r\nend.");
    report.extraAttributes = {{"OnStartReport", "Start"}};
    QCOMPARE(noticeLines(convertToBlankForm(report)), QStringList{"script"});
    QCOMPARE(report.scriptText, ReportTemplate().scriptText);
    QVERIFY(report.extraAttributes.isEmpty());
    QCOMPARE(report.pages.at(0).bands.at(0).views.at(0).extraAttributes, (QList<RawAttribute>{{"Once", "1"}}));

    // An empty script block is no script; event handlers stay as they are.
    ReportTemplate empty = withBand(b);
    empty.scriptText = QStringLiteral("begin\r\n  // nothing\r\nend.");
    QVERIFY(convertToBlankForm(empty).isEmpty());
    QCOMPARE(empty.pages.at(0).bands.at(0).views.at(0).extraAttributes.size(), 2);
}

void TestBlankForm::declarations()
{
    ReportTemplate report = withBand(master(QStringLiteral("MD"), 100));
    report.extraElements = {
        element("Datasets", {},
                {element("item", {{"DataSetName", "DataSet"}}),
                 element("item", {{"DataSet", "frxDBDataset1"}, {"DataSetName", "Customers"}})}),
        element("TfrxDataPage", {{"Name", "Data"}},
                {element("TfrxADOQuery", {{"Name", "ADOQuery1"}, {"UserName", "Orders"}}),
                 element("TfrxADODatabase", {{"Name", "ADODatabase1"}})}),
        element("Variables", {}),
    };
    QCOMPARE(
        noticeLines(convertToBlankForm(report)),
        (QStringList{"removed Customers Customers", "removed ADOQuery1 Orders", "removed ADODatabase1 ADODatabase1"}));
    QCOMPARE(report.extraElements.size(), 2);
    QCOMPARE(report.extraElements.at(0).children.size(), 1);
    QCOMPARE(report.extraElements.at(1).tag, QStringLiteral("Variables"));
}

void TestBlankForm::pageObjects()
{
    ReportTemplate report = withBand(master(QStringLiteral("MD"), 100));
    View onPage = memo(QStringLiteral("Memo1"), QStringLiteral("Name: [frxDBDataset1.\"NOME\"]"));
    onPage.extraAttributes = {{"OnBeforePrint", "X"}};
    report.pages[0].views = {onPage};
    report.scriptText = QStringLiteral("begin X; end.");
    report.extraAttributes = {{"DataSet", "frxDBDataset1"}, {"DataSetName", "frxDBDataset1"}};
    QCOMPARE(
        noticeLines(convertToBlankForm(report)),
        (QStringList{"script", "expression Memo1 [frxDBDataset1.\"NOME\"]", "removed frxDBDataset1 frxDBDataset1"}));
    QCOMPARE(report.pages.at(0).views.at(0).text, QStringLiteral("Name: "));
    QVERIFY(report.pages.at(0).views.at(0).extraAttributes.isEmpty());
    QVERIFY(report.extraAttributes.isEmpty());
}

void TestBlankForm::convertedTemplatePrepares()
{
    Band b = master(QStringLiteral("MD"), 100, QStringLiteral("Orders"));
    b.views = {memo(QStringLiteral("Memo1"), QStringLiteral("Сума: [Orders.\"Total\"] грн"))};
    ReportTemplate report = withBand(b);
    report.scriptText = QStringLiteral("begin ShowMessage('x'); end.");

    QList<PrepareProblem> problems;
    prepareReport(std::make_shared<const ReportTemplate>(report), options(1), &problems);
    QCOMPARE(problems.size(), 3); // script, expression, data set

    QVERIFY(!convertToBlankForm(report).isEmpty());
    problems.clear();
    const PreparedReport prepared =
        prepareReport(std::make_shared<const ReportTemplate>(report), options(1), &problems);
    QCOMPARE(problemValues(problems), QStringList());
    QCOMPARE(describe(prepared), QStringLiteral("MD#1@0"));
}

void TestBlankForm::blankFormUnchanged()
{
    const ReportTemplate builtIn = builtInTemplate();
    ReportTemplate report = builtIn;
    QVERIFY(convertToBlankForm(report).isEmpty());
    QCOMPARE(report, builtIn);
}

QTEST_GUILESS_MAIN(TestBlankForm)
#include "tst_blankform.moc"
