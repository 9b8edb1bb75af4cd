// SPDX-License-Identifier: GPL-3.0-or-later
// The order pages come out in, the same in the preview, in a PDF and from
// ledgerleaf-render: copies of a form of several sheets come out as sets,
// and [Page#]/[TotalPages#] count the pages as they come out; printed
// two-sided, each set starts on a front of its own. Each page is
// read back as the texts on it: "A1 A2 p1/4" is a sheet of template page A
// with copies 1 and 2, page 1 of 4.

#include "PageOutput.h"
#include "PrintFixtures.h"
#include "TemplateFormat.h"
#include "TemplateProblemText.h"
#include "TfrxPreview.h"
#include "TfrxReport.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace rpt;

namespace {

constexpr double kFooterPx = 40;

// A template page: its name's letter on each record ("A[Line#]"), a page
// number in the footer. perSheet copies share a sheet; a page that does not
// draw records has one fixed row.
struct SheetLayout {
    QString letter;
    int perSheet = 1;
    bool drawsRecords = true;
};

ReportTemplate formOf(const QList<SheetLayout> &sheets)
{
    ReportTemplate report;
    for (const SheetLayout &sheet : sheets) {
        Page page = defaultPage(QStringLiteral("Page") + sheet.letter);
        Band master;
        master.kind = BandKind::MasterData;
        master.name = QStringLiteral("Master") + sheet.letter;
        master.width = page.contentWidthPx();
        master.height = (page.contentHeightPx() - kFooterPx) / sheet.perSheet - 1;
        if (sheet.drawsRecords)
            master.dataSetName = QStringLiteral("DataSet");
        else
            master.rowCount = 1;
        master.views << fixture::memo(QStringLiteral("Memo") + sheet.letter, 0,
                                      sheet.letter + QStringLiteral("[Line#]"));
        Band footer;
        footer.kind = BandKind::PageFooter;
        footer.name = QStringLiteral("Footer") + sheet.letter;
        footer.top = 2000;
        footer.width = page.contentWidthPx();
        footer.height = kFooterPx;
        footer.views << fixture::memo(QStringLiteral("PageNo") + sheet.letter, 0,
                                      QStringLiteral("p[Page#]/[TotalPages#]"));
        page.bands << master << footer;
        report.pages << page;
    }
    return report;
}

QString squeezed(const QString &text)
{
    return text.simplified();
}

// What the preview shows: the memos of each page, with the values the
// painter expands them with.
QString previewPages(const TfrxPreview &preview)
{
    const PreparedReport &prepared = preview.prepared();
    QStringList pages;
    for (int i = 0; i < prepared.pages.size(); ++i) {
        const PreparedPage &page = prepared.pages.at(i);
        const Page &templatePage = prepared.report->pages.at(page.templatePage);
        QStringList texts;
        for (const PlacedBand &placed : page.bands)
            for (const View &view : templatePage.bands.at(placed.bandIndex).views)
                texts << expandText(view, {i + 1, int(prepared.pages.size()), placed.line, prepared.preparedAt});
        pages << texts.join(u' ');
    }
    return pages.join(QStringLiteral(" | "));
}

QString pdfPages(const QString &file)
{
    QStringList pages = fixture::pdfText(file).split(u'\f');
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page = squeezed(page);
    return pages.join(QStringLiteral(" | "));
}

} // namespace

class TestPageOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void order_data();
    void order();

private:
    QTemporaryDir m_dir;
};

void TestPageOrder::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestPageOrder::order_data()
{
    QTest::addColumn<QList<SheetLayout>>("sheets");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("pages");
    // The set of each page, and the job that prints them two-sided ("-": a blank back).
    QTest::addColumn<QString>("sets");
    QTest::addColumn<QString>("twoSided");

    const SheetLayout a{QStringLiteral("A")}, b{QStringLiteral("B")}, c{QStringLiteral("C")};
    const SheetLayout halfA{QStringLiteral("A"), 2}, halfB{QStringLiteral("B"), 2};
    const SheetLayout fixed{QStringLiteral("N"), 1, false};
    QTest::newRow("one a sheet, two-sided, 2 copies")
        << QList<SheetLayout>{a, b} << 2 << "A1 p1/4 | B1 p2/4 | A2 p3/4 | B2 p4/4"
        << "0 0 1 1"
        << "A1 p1/4 | B1 p2/4 | A2 p3/4 | B2 p4/4";
    QTest::newRow("two a sheet, two-sided, 3 copies")
        << QList<SheetLayout>{halfA, halfB} << 3 << "A1 A2 p1/4 | B1 B2 p2/4 | A3 p3/4 | B3 p4/4"
        << "0 0 1 1"
        << "A1 A2 p1/4 | B1 B2 p2/4 | A3 p3/4 | B3 p4/4";
    QTest::newRow("three pages, 2 copies")
        << QList<SheetLayout>{a, b, c} << 2 << "A1 p1/6 | B1 p2/6 | C1 p3/6 | A2 p4/6 | B2 p5/6 | C2 p6/6"
        << "0 0 0 1 1 1"
        << "A1 p1/6 | B1 p2/6 | C1 p3/6 | - | A2 p4/6 | B2 p5/6 | C2 p6/6";
    QTest::newRow("one page, 3 copies") << QList<SheetLayout>{a} << 3 << "A1 p1/3 | A2 p2/3 | A3 p3/3"
                                        << "0 1 2"
                                        << "A1 p1/3 | - | A2 p2/3 | - | A3 p3/3";
    QTest::newRow("a page that does not depend on the count")
        << QList<SheetLayout>{a, b, fixed} << 2 << "A1 p1/5 | B1 p2/5 | A2 p3/5 | B2 p4/5 | N1 p5/5"
        << "0 0 1 1 2"
        << "A1 p1/5 | B1 p2/5 | A2 p3/5 | B2 p4/5 | N1 p5/5";
    QTest::newRow("a title page, then front and back per copy")
        << QList<SheetLayout>{fixed, a, b} << 2 << "N1 p1/5 | A1 p2/5 | B1 p3/5 | A2 p4/5 | B2 p5/5"
        << "0 1 1 2 2"
        << "N1 p1/5 | - | A1 p2/5 | B1 p3/5 | A2 p4/5 | B2 p5/5";
}

void TestPageOrder::order()
{
    QFETCH(QList<SheetLayout>, sheets);
    QFETCH(int, copies);
    QFETCH(QString, pages);
    QFETCH(QString, sets);
    QFETCH(QString, twoSided);

    const QString name = QString::fromLatin1(QTest::currentDataTag())
                             .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
    const QString path = m_dir.filePath(name + QStringLiteral(".fr3"));
    rpt::SaveProblem error;
    QVERIFY2(saveTemplateFile(formOf(sheets), path, &error), qPrintable(rpt::saveProblemText(error)));

    // The preview of the report component, as the main window has it.
    TfrxReport report;
    report.SilentMode = true;
    TfrxPreview preview;
    report.setPreview(&preview);
    TfrxUserDataSet dataSet;
    dataSet.RangeEndCount = copies;
    report.addDataSet(&dataSet);
    QVERIFY(report.LoadFromFile(path));
    QVERIFY2(report.PrepareReport(), qPrintable(report.Errors().join(u'\n')));
    QCOMPARE(previewPages(preview), pages);
    QStringList setOfPage;
    QList<int> setNumbers;
    for (const PreparedPage &page : report.Prepared().pages) {
        setOfPage << QString::number(page.set);
        setNumbers << page.set;
    }
    QCOMPARE(setOfPage.join(u' '), sets);

    // A PDF of all pages, as the print dialog writes it.
    const QString pdf = m_dir.filePath(name + QStringLiteral(".pdf"));
    QList<int> all;
    for (int i = 0; i < report.Prepared().pages.size(); ++i)
        all << i;
    const OutputResult written = writePdf(pdf, report.Prepared(), all);
    QVERIFY2(written.ok(), qPrintable(outputErrorMessage(written)));
    QCOMPARE(pdfPages(pdf), pages);

    // The document of a two-sided job: blank backs in it, the pages counted as before.
    const QString job = m_dir.filePath(name + QStringLiteral("-two-sided.pdf"));
    const PageSelection jobPages = selectSheets({}, setNumbers);
    QVERIFY(jobPages.ok());
    const OutputResult spooled = writePdf(job, report.Prepared(), jobPages.pages);
    QVERIFY2(spooled.ok(), qPrintable(outputErrorMessage(spooled)));
    QCOMPARE(pdfPages(job).replace(QStringLiteral("|  |"), QStringLiteral("| - |")), twoSided);
    QCOMPARE(fixture::pdfPageSizes(job).size(), jobPages.pages.size());

    // The command-line renderer.
    const QString rendered = m_dir.filePath(name + QStringLiteral("-render.pdf"));
    QProcess render;
    render.start(QStringLiteral(LEDGERLEAF_RENDER),
                 {path, QStringLiteral("--copies"), QString::number(copies), QStringLiteral("--pdf"), rendered});
    QVERIFY(render.waitForFinished(60000));
    QVERIFY2(render.exitCode() == 0, render.readAllStandardError().constData());
    QCOMPARE(pdfPages(rendered), pages);
}

QTEST_MAIN(TestPageOrder)
#include "tst_pageorder.moc"
