// SPDX-License-Identifier: GPL-3.0-or-later
// The organisation's details and copy numbers a form prints: their values,
// the notice for a field the details do not have, the blank-form conversion.

#include "BlankForm.h"
#include "DocumentValues.h"
#include "EngineFixtures.h"

#include <QTest>

using namespace rpt;
using namespace fixtures;

class TestDocumentValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expand_data();
    void expand();
    void withoutValuesEverythingIsBlank();
    void copiesAreNumberedByRecord();
    void unknownFieldIsANoticeNotAProblem();
    void blankFormKeepsThem();
};

namespace {

DocumentValues office()
{
    DocumentValues values;
    values.organisation = {{QStringLiteral("name"), QStringLiteral("ТОВ «Ромашка»")},
                           {QStringLiteral("code"), QStringLiteral("14360570")},
                           {QStringLiteral("head_position"), QStringLiteral("Директор")}};
    values.firstNumber = 41;
    return values;
}

} // namespace

void TestDocumentValues::expand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("numberWidth");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("name") << "[Organisation.name]" << 0 << 1 << "ТОВ «Ромашка»";
    QTest::newRow("case and blanks") << "[ ORGANISATION.Name ]" << 0 << 1 << "ТОВ «Ромашка»";
    QTest::newRow("in a sentence") << "Код: [Organisation.code]." << 0 << 1 << "Код: 14360570.";
    QTest::newRow("first digit") << "[Organisation.code.1]" << 0 << 1 << "1";
    QTest::newRow("last digit") << "[Organisation.code.8]" << 0 << 1 << "0";
    QTest::newRow("cell past the code") << "[Organisation.code.10]" << 0 << 1 << "";
    QTest::newRow("field not filled in") << "[Organisation.cashier]" << 0 << 1 << "";
    QTest::newRow("underscore field") << "[Organisation.head_position]" << 0 << 1 << "Директор";
    QTest::newRow("number of copy 1") << "№ [Number#]" << 0 << 1 << "№ 41";
    QTest::newRow("number of copy 3") << "[Number#]" << 0 << 3 << "43";
    QTest::newRow("leading zeros") << "[Number#]" << 6 << 2 << "000042";
    QTest::newRow("width smaller than the number") << "[Number#]" << 1 << 1 << "41";
    QTest::newRow("outside the copies") << "[Number#]" << 0 << 0 << "";
    QTest::newRow("beside another built-in") << "[Number#]/[Line#]" << 0 << 2 << "42/2";
}

void TestDocumentValues::expand()
{
    QFETCH(QString, text);
    QFETCH(int, numberWidth);
    QFETCH(int, line);
    QFETCH(QString, expected);
    DocumentValues values = office();
    values.numberWidth = numberWidth;
    ExpressionContext context;
    context.line = line;
    context.values = &values;
    QCOMPARE(expandText(memo(QStringLiteral("Memo1"), text), context), expected);
}

void TestDocumentValues::withoutValuesEverythingIsBlank()
{
    ExpressionContext context;
    context.line = 2;
    for (const QString &expression : documentValueExpressions())
        QCOMPARE(expandText(memo(QStringLiteral("Memo1"), expression), context), QString());
    DocumentValues none; // chosen "no organisation", no numbering
    context.values = &none;
    QCOMPARE(expandText(memo(QStringLiteral("Memo1"), QStringLiteral("[Organisation.name][Number#]")), context),
             QString());
}

void TestDocumentValues::copiesAreNumberedByRecord()
{
    Band block = master(QStringLiteral("MasterData1"), 100);
    block.views = {memo(QStringLiteral("Number"), QStringLiteral("[Number#]"))};
    auto o = options(3);
    o.values = std::make_shared<const DocumentValues>(office());
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepareReport(report({block}), o, &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(describe(prepared), QStringLiteral("MasterData1#1@0 MasterData1#2@100 MasterData1#3@200"));
    QVERIFY(prepared.values);
    QCOMPARE(copyNumberText(*prepared.values, prepared.pages.at(0).bands.at(2).line), QStringLiteral("43"));
}

void TestDocumentValues::unknownFieldIsANoticeNotAProblem()
{
    Band title = band(BandKind::ReportTitle, QStringLiteral("ReportTitle1"), 50);
    title.views = {memo(QStringLiteral("Memo1"), QStringLiteral("[Organisation.fax] [Organisation.name]")),
                   memo(QStringLiteral("Memo2"), QStringLiteral("[Organisation.]"))};
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepareReport(report({title}), options(1), &problems);
    // "[Organisation.]" names no field at all: an unknown expression as any other
    QCOMPARE(problemValues(problems), QStringList{QStringLiteral("Memo2: UnknownExpression [Organisation.]")});
    QCOMPARE(prepared.notices.size(), 1);
    QCOMPARE(prepared.notices.at(0).kind, NoticeKind::UnknownOrganisationField);
    QCOMPARE(prepared.notices.at(0).args, QStringList{QStringLiteral("[Organisation.fax]")});
    QCOMPARE(prepared.notices.at(0).objectName, QStringLiteral("Memo1"));
    DocumentValues values = office();
    ExpressionContext context;
    context.values = &values;
    QCOMPARE(expandText(title.views.at(0), context), QStringLiteral(" ТОВ «Ромашка»"));
}

void TestDocumentValues::blankFormKeepsThem()
{
    ReportTemplate form = *report({[] {
        Band b = master(QStringLiteral("MasterData1"), 100);
        b.views = {memo(QStringLiteral("Memo1"), QStringLiteral("[Organisation.name], № [Number#] [Total(X)]")),
                   memo(QStringLiteral("Memo2"), QStringLiteral("[Organisation.code.3]"))};
        return b;
    }()});
    const Notices notices = convertToBlankForm(form);
    QCOMPARE(form.pages.at(0).bands.at(0).views.at(0).text, QStringLiteral("[Organisation.name], № [Number#] "));
    QCOMPARE(form.pages.at(0).bands.at(0).views.at(1).text, QStringLiteral("[Organisation.code.3]"));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.at(0).args, QStringList{QStringLiteral("[Total(X)]")});
}

QTEST_GUILESS_MAIN(TestDocumentValues)
#include "tst_documentvalues.moc"
