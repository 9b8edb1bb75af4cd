// SPDX-License-Identifier: GPL-3.0-or-later
// What approves a form: read from the template's report element, worded for
// the user, kept byte for byte when the template is saved, stated by every
// shipped form, and shown beside the name in the tree and under the preview.
#include "FormApproval.h"
#include "ProgramFolderFixture.h"
#include "ReportModel.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"
#include "TfrxReport.h"
#include "UMain.h"
#include "Urep.h"
#include "WindowParts.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace rpt;

namespace {

const QString kData = QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/");

using Attributes = QList<QPair<QString, QString>>;

ReportTemplate reportWith(const Attributes &attributes)
{
    ReportTemplate report;
    for (const auto &[name, value] : attributes)
        report.extraAttributes.append({name, value});
    return report;
}

// The shipped catalogue and its templates laid into the fixture's program folder.
void layShippedForms(const ProgramFolderFixture &folders)
{
    ProgramFolderFixture::writeFile(folders.program() + QStringLiteral("Reports.ini"),
                                    ProgramFolderFixture::readFile(kData + QStringLiteral("Reports.ini")));
    QDir().mkpath(folders.program() + QStringLiteral("rep"));
    const QDir rep(kData + QStringLiteral("rep"));
    for (const QString &name : rep.entryList(QDir::Files))
        QFile::copy(rep.filePath(name), folders.program() + QStringLiteral("rep/") + name);
}

} // namespace

Q_DECLARE_METATYPE(Attributes)

class TestFormApproval : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void worded_data();
    void worded();
    void savedAsRead_data();
    void savedAsRead();
    void everyShippedFormStatesIt_data();
    void everyShippedFormStatesIt();
    void shownInTheWindow();
};

void TestFormApproval::worded_data()
{
    QTest::addColumn<Attributes>("attributes");
    QTest::addColumn<QString>("line");
    const QString act = QStringLiteral("Approval.Act");
    const QString edition = QStringLiteral("Approval.Edition");
    const QString date = QStringLiteral("Approval.Date");
    const QString status = QStringLiteral("Approval.Status");
    const QString free = QStringLiteral("Approval.Free");
    QTest::newRow("first edition") << Attributes{{act, QStringLiteral("Положення № 148, дод. 2")},
                                                 {date, QStringLiteral("2017-12-29")}}
                                   << QStringLiteral("Затверджено: Положення № 148, дод. 2 (редакція від 29.12.2017)");
    QTest::newRow("later edition")
        << Attributes{{act, QStringLiteral("Наказ № 841")},
                      {edition, QStringLiteral("у редакції наказу № 239")},
                      {date, QStringLiteral("2023-05-09")}}
        << QStringLiteral("Затверджено: Наказ № 841; у редакції наказу № 239 (редакція від 09.05.2023)");
    QTest::newRow("date already in the edition")
        << Attributes{{act, QStringLiteral("Наказ № 841 від 28.09.2015")},
                      {edition, QStringLiteral("у редакції наказу № 239 від 09.05.2023")},
                      {date, QStringLiteral("2023-05-09")}}
        << QStringLiteral("Затверджено: Наказ № 841 від 28.09.2015; у редакції наказу № 239 від 09.05.2023");
    QTest::newRow("another date in the act")
        << Attributes{{act, QStringLiteral("Наказ № 841 від 28.09.2015")}, {date, QStringLiteral("2023-05-09")}}
        << QStringLiteral("Затверджено: Наказ № 841 від 28.09.2015 (редакція від 09.05.2023)");
    QTest::newRow("status") << Attributes{{act, QStringLiteral("Наказ № 352")},
                                          {date, QStringLiteral("1995-12-29")},
                                          {status, QStringLiteral("скасована")}}
                            << QStringLiteral("Затверджено: Наказ № 352 (редакція від 29.12.1995) — скасована");
    // A hand-edited template: a date that is no date leaves the date out, not the act.
    QTest::newRow("date not a date") << Attributes{{act, QStringLiteral("Наказ № 1")},
                                                   {date, QStringLiteral("31.12.2020")}}
                                     << QStringLiteral("Затверджено: Наказ № 1");
    QTest::newRow("impossible date") << Attributes{{act, QStringLiteral("Наказ № 1")},
                                                   {date, QStringLiteral("2023-02-30")}}
                                     << QStringLiteral("Затверджено: Наказ № 1");
    QTest::newRow("line breaks and blanks in the act")
        << Attributes{{act, QStringLiteral("Наказ\r\n№  5 ")}, {date, QStringLiteral("2020-01-02")}}
        << QStringLiteral("Затверджено: Наказ № 5 (редакція від 02.01.2020)");
    QTest::newRow("free form") << Attributes{{free, QStringLiteral("True")}} << QStringLiteral("Довільна форма");
    QTest::newRow("free form, other case")
        << Attributes{{free, QStringLiteral("true")}} << QStringLiteral("Довільна форма");
    QTest::newRow("free mark says no") << Attributes{{free, QStringLiteral("False")}} << QString();
    QTest::newRow("an act outweighs a free mark")
        << Attributes{{free, QStringLiteral("True")}, {act, QStringLiteral("Наказ № 2")}}
        << QStringLiteral("Затверджено: Наказ № 2");
    QTest::newRow("blank act") << Attributes{{act, QStringLiteral("  ")}, {date, QStringLiteral("2020-01-02")}}
                               << QString();
    QTest::newRow("nothing stated") << Attributes{} << QString();
    QTest::newRow("markup stays text") << Attributes{{act, QStringLiteral("<b>Наказ</b>")}}
                                       << QStringLiteral("Затверджено: <b>Наказ</b>");
}

void TestFormApproval::worded()
{
    QFETCH(Attributes, attributes);
    QFETCH(QString, line);
    QCOMPARE(approvalText(approvalOf(reportWith(attributes))), line);
}

void TestFormApproval::savedAsRead_data()
{
    QTest::addColumn<QString>("path");
    const QDir rep(kData + QStringLiteral("rep"));
    for (const QString &name : rep.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << rep.filePath(name);
}

// Opening a shipped template and saving it writes the same bytes, the
// approval included, and reading the saved bytes gives the same approval.
void TestFormApproval::savedAsRead()
{
    QFETCH(QString, path);
    const QByteArray original = ProgramFolderFixture::readFile(path);
    ReportTemplate report;
    LoadProblem problem;
    QVERIFY2(readTemplate(original, path, &report, &problem), qPrintable(loadProblemText(problem)));
    const QByteArray written = writeTemplate(report);
    QCOMPARE(written, original);
    ReportTemplate again;
    QVERIFY(readTemplate(written, path, &again, &problem));
    QCOMPARE(approvalOf(again), approvalOf(report));
}

void TestFormApproval::everyShippedFormStatesIt_data()
{
    QTest::addColumn<QString>("path");
    TReports reports;
    reports.LoadFile(kData + QStringLiteral("Reports.ini"));
    for (int i = 1; i < reports.Count; ++i) {
        const TReport *entry = reports.Items[size_t(i)];
        QTest::newRow(qPrintable(entry->FileName)) << kData + QStringLiteral("rep/") + entry->FileName;
    }
}

// An act with a real date, or the free-form mark: a shipped form never says nothing.
void TestFormApproval::everyShippedFormStatesIt()
{
    QFETCH(QString, path);
    const FormApproval approval = readApproval(path);
    QVERIFY2(!approval.isEmpty(), "states no approval");
    if (!approval.freeForm) {
        QVERIFY2(approval.dated.isValid(), "the edition's date is missing or no date");
        QVERIFY2(approval.dated <= QDate::currentDate(), "the edition's date lies ahead");
    }
}

// The tree's tooltip adds the approval to the name; the line under the
// preview follows the selection, and a template that says nothing shows none.
void TestFormApproval::shownInTheWindow()
{
    ProgramFolderFixture folders;
    layShippedForms(folders);
    // A user's own form, made elsewhere, says nothing of an approval.
    ProgramFolderFixture::writeFile(folders.user() + QStringLiteral("Reports.ini"),
                                    QByteArray("[r1]\nname=Mine\nfilename=mine.fr3\n"));
    ReportTemplate plain = builtInTemplate();
    QDir().mkpath(folders.user() + QStringLiteral("rep"));
    ProgramFolderFixture::writeFile(folders.user() + QStringLiteral("rep/mine.fr3"), writeTemplate(plain));

    TFMain window;
    part<rpt::TfrxReport>(window, "Report")->SilentMode = true;
    window.show();
    auto *tree = part<QTreeWidget>(window, "Tree");
    auto *line = part<QLabel>(window, "LabApproval");

    struct Case {
        QString name;
        QString shown;
    };
    const QList<Case> cases{
        {QStringLiteral("Прибутковий касовий ордер (КО-1)"), approvalText(readApproval(kData + "rep/ko1.fr3"))},
        {QStringLiteral("Рахунок на оплату"), QStringLiteral("Довільна форма")},
        {QStringLiteral("Mine"), QString()},
        {QStringLiteral("Авансовий звіт"), approvalText(readApproval(kData + "rep/avansovyi_zvit.fr3"))},
    };
    for (const Case &c : cases) {
        QTreeWidgetItem *node = nodeNamed(tree, c.name);
        QVERIFY2(node, qPrintable(c.name));
        tree->setCurrentItem(node);
        QCOMPARE(line->text(), c.shown);
        QCOMPARE(line->isVisible(), !c.shown.isEmpty());
        const QString tip = node->data(0, Qt::ToolTipRole).toString();
        QCOMPARE(tip, c.shown.isEmpty() ? c.name : c.name + QLatin1Char('\n') + c.shown);
    }
    QVERIFY(cases.first().shown.startsWith(QStringLiteral("Затверджено: Положення НБУ № 148")));
}

QTEST_MAIN(TestFormApproval)
#include "tst_formapproval.moc"
