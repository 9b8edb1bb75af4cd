// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile templates: whatever numbers and counts a file holds, preparation
// ends with a result or a clear problem, within bounded time and memory.

#include "EngineFixtures.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace rpt;
using namespace fixtures;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

PreparedReport prepare(const ReportTemplate &report, int copies, QList<PrepareProblem> *problems)
{
    return prepareReport(std::make_shared<const ReportTemplate>(report), options(copies), problems);
}

ReportTemplate oneBand(Band b, Page p = page())
{
    p.bands = {b};
    ReportTemplate report;
    report.pages = {p};
    return report;
}

bool sane(double v, double lo, double hi)
{
    return std::isfinite(v) && v >= lo && v <= hi;
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paperSizes_data();
    void paperSizes();
    void bandHeights_data();
    void bandHeights();
    void viewGeometry();
    void objectCount_data();
    void objectCount();
    void tenThousandTemplatePages();
    void pageLimit();
    void bandLimit();
    void longChildChain();
    void sharedLongChain_data();
    void sharedLongChain();
    void progressCanCancel();
};

void TestHostile::paperSizes_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("margin");

    QTest::newRow("NaN") << kNaN << kNaN << 10.0;
    QTest::newRow("infinite") << kInf << -kInf << 10.0;
    QTest::newRow("negative") << -210.0 << -297.0 << 10.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0;
    QTest::newRow("a kilometre") << 1e6 << 1e6 << 10.0;
    QTest::newRow("1e300") << 1e300 << 1e300 << 1e300;
    QTest::newRow("margins wider than the paper") << 210.0 << 297.0 << 400.0;
    QTest::newRow("negative margins") << 210.0 << 297.0 << -50.0;
    QTest::newRow("NaN margins") << 210.0 << 297.0 << kNaN;
}

void TestHostile::paperSizes()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, margin);
    Page p = page();
    p.paperWidth = width;
    p.paperHeight = height;
    p.leftMargin = p.rightMargin = p.topMargin = p.bottomMargin = margin;
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(oneBand(master(QStringLiteral("MD"), 300), p), 100, &problems);
    QVERIFY(problems.isEmpty());
    QVERIFY(!prepared.isEmpty());
    const Page &laid = prepared.report->pages.at(0);
    QVERIFY(sane(laid.paperWidth, limits::kMinPaperMm, limits::kMaxPaperMm));
    QVERIFY(sane(laid.paperHeight, limits::kMinPaperMm, limits::kMaxPaperMm));
    for (double m : {laid.leftMargin, laid.rightMargin, laid.topMargin, laid.bottomMargin})
        QVERIFY(sane(m, 0, laid.paperWidth + laid.paperHeight));
    QVERIFY(laid.contentWidthPx() > 0);
    QVERIFY(laid.contentHeightPx() > 0);
    // At most one band instance a page, with the page footer's place in range.
    QVERIFY(prepared.pages.size() <= 100);
    for (const PreparedPage &page : prepared.pages)
        for (const PlacedBand &placed : page.bands)
            QVERIFY(placed.top >= 0 && placed.top + placed.height <= laid.contentHeightPx() + 1e-6);
}

void TestHostile::bandHeights_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("expected");
    QTest::newRow("negative as 0") << -300.0 << "MD#1@0 MD#2@0 MD#3@0";
    QTest::newRow("NaN as 0") << kNaN << "MD#1@0 MD#2@0 MD#3@0";
    QTest::newRow("infinite as 0") << kInf << "MD#1@0 MD#2@0 MD#3@0";
    QTest::newRow("1e300 cut on every page") << 1e300 << "MD#1@0/1000 | MD#2@0/1000 | MD#3@0/1000";
}

void TestHostile::bandHeights()
{
    QFETCH(double, height);
    QFETCH(QString, expected);
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(oneBand(master(QStringLiteral("MD"), height)), 3, &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(describe(prepared), expected);
    for (const PreparedPage &page : prepared.pages)
        for (const PlacedBand &placed : page.bands)
            QVERIFY(sane(placed.height, 0, 1000 + 1e-6));
}

void TestHostile::viewGeometry()
{
    Band b = master(QStringLiteral("MD"), 100);
    View v = memo(QStringLiteral("Memo1"), QStringLiteral("x"));
    v.left = kNaN;
    v.top = -kInf;
    v.width = 1e300;
    v.height = -1e300;
    v.frame.width = kNaN;
    b.views = {v};
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(oneBand(b), 1, &problems);
    QVERIFY(problems.isEmpty());
    const View &laid = prepared.report->pages.at(0).bands.at(0).views.at(0);
    QCOMPARE(laid.left, 0.0);
    QCOMPARE(laid.top, 0.0);
    QCOMPARE(laid.width, limits::kMaxGeometryPx);
    QCOMPARE(laid.height, -limits::kMaxGeometryPx); // lines may run upwards
    QCOMPARE(laid.frame.width, 1.0);
}

void TestHostile::objectCount_data()
{
    QTest::addColumn<int>("views");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("just under the limit") << limits::kMaxTemplateObjects - 2 << true;
    QTest::newRow("100,000 objects and their bands") << 100000 << false;
}

void TestHostile::objectCount()
{
    QFETCH(int, views);
    QFETCH(bool, accepted);
    Band b = master(QStringLiteral("MD"), 100);
    b.views.reserve(views);
    const View v = memo(QStringLiteral("Memo"), QStringLiteral("[Page#]"));
    for (int i = 0; i < views; ++i)
        b.views.append(v);
    ReportTemplate report = oneBand(b);
    report.pages[0].bands.append(band(BandKind::PageFooter, QStringLiteral("PF"), 10));
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(report, 10000, &problems);
    if (accepted) {
        QVERIFY(problems.isEmpty());
        QCOMPARE(prepared.pages.size(), 1112); // 9 records a page (990 px above the footer)
    } else {
        QCOMPARE(problemValues(problems), QStringList{"TooManyObjects 100000"});
        QCOMPARE(problems.at(0).error, PrepareError::TooManyObjects);
        QVERIFY(prepared.isEmpty());
    }
}

void TestHostile::tenThousandTemplatePages()
{
    ReportTemplate report;
    Page p = page(500);
    p.bands = {band(BandKind::ReportTitle, QStringLiteral("T"), 50)};
    for (int i = 0; i < 10000; ++i)
        report.pages.append(p);
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(report, 1, &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(prepared.pages.size(), 10000);
    QCOMPARE(prepared.pages.constLast().templatePage, 9999);
}

void TestHostile::pageLimit()
{
    // Two billion records, two a page: stops at the page limit.
    Band b = master(QStringLiteral("MD"), 500);
    b.dataSetName.clear();
    b.rowCount = std::numeric_limits<int>::max();
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(oneBand(b), 0, &problems);
    QCOMPARE(prepared.pages.size(), limits::kMaxPreparedPages);
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problemValues(problems), QStringList{"TooManyPages 100000"});
    // Also through StartNewPage with bands of no height, and through the copies count.
    b.height = 0;
    b.startNewPage = true;
    problems.clear();
    QCOMPARE(prepare(oneBand(b), 0, &problems).pages.size(), limits::kMaxPreparedPages);
    QCOMPARE(problems.size(), 1);
    problems.clear();
    QCOMPARE(
        prepare(oneBand(master(QStringLiteral("MD"), 800)), std::numeric_limits<int>::max(), &problems).pages.size(),
        limits::kMaxPreparedPages);
    QCOMPARE(problems.size(), 1);
}

void TestHostile::bandLimit()
{
    // Bands of no height never fill a page: the band limit stops them.
    Band b = master(QStringLiteral("MD"), 0);
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(oneBand(b), std::numeric_limits<int>::max(), &problems);
    QCOMPARE(prepared.pages.size(), 1);
    QCOMPARE(prepared.pages.at(0).bands.size(), limits::kMaxPlacedBands);
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).error, PrepareError::TooManyBands);
}

void TestHostile::longChildChain()
{
    // A chain through every band and back to its start: each child once a record.
    Page p = page();
    Band first = master(QStringLiteral("MD"), 10);
    first.child = QStringLiteral("C0");
    p.bands = {first};
    const int chain = 5000;
    for (int i = 0; i < chain; ++i) {
        Band c = band(BandKind::Child, QStringLiteral("C%1").arg(i), 1);
        c.child = QStringLiteral("C%1").arg((i + 1) % chain);
        p.bands.append(c);
    }
    ReportTemplate report;
    report.pages = {p};
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(report, 100, &problems);
    QVERIFY(problems.isEmpty());
    qsizetype placed = 0;
    for (const PreparedPage &page : prepared.pages)
        placed += page.bands.size();
    QCOMPARE(placed, 100 * (chain + 1));
}

void TestHostile::sharedLongChain_data()
{
    QTest::addColumn<int>("parentKind");
    QTest::newRow("master bands") << int(BandKind::MasterData);
    QTest::newRow("page headers") << int(BandKind::PageHeader);
    QTest::newRow("page footers") << int(BandKind::PageFooter);
}

void TestHostile::sharedLongChain()
{
    // 1,000 parents naming the same cycle of 50,000 children of no height:
    // fifty million instances, stopped at the band limit.
    QFETCH(int, parentKind);
    Page p = page();
    for (int i = 0; i < 1000; ++i) {
        Band parent = band(BandKind(parentKind), QStringLiteral("P%1").arg(i), 0);
        parent.rowCount = 1;
        parent.child = QStringLiteral("C0");
        p.bands.append(parent);
    }
    const int chain = 50000;
    for (int i = 0; i < chain; ++i) {
        Band c = band(BandKind::Child, QStringLiteral("C%1").arg(i), 0);
        c.child = QStringLiteral("C%1").arg((i + 1) % chain);
        p.bands.append(c);
    }
    p.bands.append(master(QStringLiteral("MD"), 10));
    ReportTemplate report;
    report.pages = {p};
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(report, 3, &problems);
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).error, PrepareError::TooManyBands);
    QVERIFY(!prepared.isEmpty());
}

void TestHostile::progressCanCancel()
{
    QList<int> calls;
    PrepareOptions o = options(1000000);
    o.progress = [&calls](int pages) {
        calls << pages;
        return calls.size() < 3;
    };
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepareReport(fixtures::report({master(QStringLiteral("MD"), 100)}), o, &problems);
    QCOMPARE(calls.size(), 3);
    QVERIFY(calls.at(0) < calls.at(1) && calls.at(1) < calls.at(2));
    QCOMPARE(problemValues(problems), QStringList{"Cancelled"});
    QCOMPARE(problems.at(0).error, PrepareError::Cancelled);
    QVERIFY(!prepared.isEmpty()); // what was laid out so far
    QVERIFY(prepared.pages.size() <= 3 * limits::kProgressInterval / 10 + 1);
}

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
