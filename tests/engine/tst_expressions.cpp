// SPDX-License-Identifier: GPL-3.0-or-later
// Memo expressions, the script check and the problems they raise.

#include "EngineFixtures.h"

#include <QLocale>
#include <QTest>

using namespace rpt;
using namespace fixtures;

class TestExpressions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expand_data();
    void expand();
    void dateAndTimeWhateverTheLocale_data();
    void dateAndTimeWhateverTheLocale();
    void check_data();
    void check();
    void emptyScript_data();
    void emptyScript();
    void problemsOfPreparation_data();
    void problemsOfPreparation();
    void manyBrokenMemosNameTheFirst();
};

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));

View memoText(const QString &text, bool allowExpressions = true)
{
    View view = memo(QStringLiteral("Memo1"), text);
    view.allowExpressions = allowExpressions;
    return view;
}

} // namespace

void TestExpressions::expand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allowExpressions");
    QTest::addColumn<QString>("expected");

    // Page 3 of 12, record 7.
    QTest::newRow("page") << "[Page#]" << true << "3";
    QTest::newRow("page of pages") << "Page [Page#] of [TotalPages#]" << true << "Page 3 of 12";
    QTest::newRow("line") << "No. [Line#]." << true << "No. 7.";
    QTest::newRow("names without #") << "[Page] / [TotalPages], [Line]" << true << "3 / 12, 7";
    QTest::newRow("case and blanks inside") << "[ page# ]/[TOTALPAGES#]" << true << "3/12";
    QTest::newRow("adjacent") << "[Page#][Page#]" << true << "33";
    QTest::newRow("across lines") << "a\r\n[Page#]\r\nb" << true << "a\r\n3\r\nb";
    QTest::newRow("plain text") << "ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР" << true << "ПРИБУТКОВИЙ КАСОВИЙ ОРДЕР";
    QTest::newRow("expressions not allowed") << "[Page#] of [TotalPages#]" << false << "[Page#] of [TotalPages#]";
    QTest::newRow("unknown stays as written") << "[Unknown] [Page#]" << true << "[Unknown] 3";
    QTest::newRow("opening bracket only") << "open [ only" << true << "open [ only";
    QTest::newRow("closing bracket only") << "close ] only [Page#]" << true << "close ] only 3";
    QTest::newRow("nested brackets are not an expression") << "[[Page#]]" << true << "[[Page#]]";
    QTest::newRow("empty") << "" << true << "";
}

void TestExpressions::expand()
{
    QFETCH(QString, text);
    QFETCH(bool, allowExpressions);
    QFETCH(QString, expected);
    QCOMPARE(expandText(memoText(text, allowExpressions), {3, 12, 7, kNow}), expected);
}

void TestExpressions::dateAndTimeWhateverTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QLocale ukrainian(QLocale::Ukrainian, QLocale::Ukraine);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("date, Ukrainian desktop") << ukrainian << "[Date]"
                                             << "05.03.2024";
    QTest::newRow("date, American desktop") << american << "[Date]"
                                            << "05.03.2024";
    QTest::newRow("date, C locale") << QLocale::c() << "[<Date>]"
                                    << "05.03.2024";
    QTest::newRow("time, American desktop") << american << "[Time]"
                                            << "14:07";
    QTest::newRow("time, Ukrainian desktop") << ukrainian << "[<Time>]"
                                             << "14:07";
    QTest::newRow("now, German desktop") << german << "[Now]"
                                         << "05.03.2024 14:07";
    QTest::newRow("now, American desktop") << american << "на [Now]."
                                           << "на 05.03.2024 14:07.";
}

void TestExpressions::dateAndTimeWhateverTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QLocale saved;
    QLocale::setDefault(locale);
    const QString expanded = expandText(memoText(text), {1, 1, 0, kNow});
    QLocale::setDefault(saved);
    QCOMPARE(expanded, expected);
}

void TestExpressions::check_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allowExpressions");
    QTest::addColumn<QString>("problem"); // the first expression not known

    QTest::newRow("known") << "[Page#] [TotalPages#] [Line#] [Date] [Time]" << true << "";
    QTest::newRow("known without #") << "[Page] [TotalPages] [Line]" << true << "";
    QTest::newRow("plain") << "Каса" << true << "";
    QTest::newRow("field of a data set") << "[DataSet.\"Name\"]" << true << "[DataSet.\"Name\"]";
    QTest::newRow("arithmetic") << "[Page# + 1]" << true << "[Page# + 1]";
    QTest::newRow("empty brackets") << "a [] b" << true << "[]";
    QTest::newRow("first unknown is named") << "[Page#] [A] [B]" << true << "[A]";
    QTest::newRow("not allowed: literal") << "[Anything]" << false << "";
    // What an expression never closed meant is not known.
    QTest::newRow("unclosed: a problem") << "[Page" << true << "[Page";
}

void TestExpressions::check()
{
    QFETCH(QString, text);
    QFETCH(bool, allowExpressions);
    QFETCH(QString, problem);
    QCOMPARE(firstUnknownExpression(memoText(text, allowExpressions)), problem);
}

void TestExpressions::emptyScript_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("empty");

    QTest::newRow("nothing") << "" << true;
    QTest::newRow("the component's default") << "begin\r\n\r\nend." << true;
    QTest::newRow("upper case, one line") << "BEGIN END." << true;
    QTest::newRow("brace comment") << "  begin { nothing here } end. " << true;
    QTest::newRow("paren-star comment") << "begin (* nothing *)\r\nend." << true;
    QTest::newRow("line comment") << "// made by hand\nbegin // start\n end." << true;
    QTest::newRow("statement") << "begin\r\n  ShowMessage('x');\r\nend." << false;
    QTest::newRow("declaration") << "var i: Integer;\r\nbegin\r\nend." << false;
    QTest::newRow("procedure") << "procedure A; begin end;\r\nbegin\r\nend." << false;
    QTest::newRow("no closing dot") << "begin end" << false;
    QTest::newRow("comment hides the end") << "begin { end." << false;
    QTest::newRow("statement after a comment") << "begin (* x *) Page := 1; end." << false;
}

void TestExpressions::emptyScript()
{
    QFETCH(QString, script);
    QFETCH(bool, empty);
    QCOMPARE(isEmptyScript(script), empty);
}

void TestExpressions::problemsOfPreparation_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("memoText");
    QTest::addColumn<QStringList>("problems");

    QTest::newRow("sound") << "begin\r\n\r\nend."
                           << "[Page#]" << QStringList();
    QTest::newRow("script") << "begin Memo1.Text := 'x'; end."
                            << "[Page#]" << QStringList{"ScriptText: ScriptNotSupported"};
    QTest::newRow("expression") << ""
                                << "Sum: [Sum(Value)]" << QStringList{"Memo1: UnknownExpression [Sum(Value)]"};
    QTest::newRow("both") << "begin x; end."
                          << "[X]" << QStringList{"ScriptText: ScriptNotSupported", "Memo1: UnknownExpression [X]"};
}

void TestExpressions::problemsOfPreparation()
{
    QFETCH(QString, script);
    QFETCH(QString, memoText);
    QFETCH(QStringList, problems);

    Band title = band(BandKind::ReportTitle, QStringLiteral("ReportTitle1"), 50);
    title.views = {memo(QStringLiteral("Memo1"), memoText)};
    Page p = page();
    p.bands = {title};
    ReportTemplate report;
    report.scriptText = script;
    report.pages = {p};
    QList<PrepareProblem> found;
    const PreparedReport prepared = prepareReport(std::make_shared<const ReportTemplate>(report), options(1), &found);
    QCOMPARE(problemValues(found), problems);
    QCOMPARE(prepared.pages.size(), 1); // laid out all the same
}

void TestExpressions::manyBrokenMemosNameTheFirst()
{
    Band title = band(BandKind::ReportTitle, QStringLiteral("ReportTitle1"), 50);
    for (int i = 1; i <= 5000; ++i)
        title.views << memo(QStringLiteral("Memo%1").arg(i), QStringLiteral("[Broken%1]").arg(i));
    Band unknown = band(BandKind::Unknown, QStringLiteral("Odd"), 50);
    unknown.views = {memo(QStringLiteral("Hidden"), QStringLiteral("[Not checked]"))};
    Page p = page();
    p.bands = {unknown, title};
    ReportTemplate report;
    report.pages = {p};
    QList<PrepareProblem> found;
    prepareReport(std::make_shared<const ReportTemplate>(report), options(1), &found);
    QCOMPARE(found.size(), 100);
    QCOMPARE(found.at(0), (PrepareProblem{PrepareError::UnknownExpression, {QStringLiteral("[Broken1]")}, "Memo1"}));
}

QTEST_GUILESS_MAIN(TestExpressions)
#include "tst_expressions.moc"
