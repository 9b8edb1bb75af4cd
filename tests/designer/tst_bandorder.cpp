// SPDX-License-Identifier: GPL-3.0-or-later
// The designer stacks a page's bands in the order the first printed page
// shows them, whatever order the file lists them in and whatever spelling a
// band uses for its child's name.

#include "DesignerGeometry.h"
#include "ReportEngine.h"

#include <QTest>

using namespace rpt;

namespace {

struct BandLine {
    BandKind kind;
    const char *name;
    double top;
    const char *child = "";
};

Page pageOf(const QList<BandLine> &lines)
{
    Page page = defaultPage(QStringLiteral("Page1"));
    for (const BandLine &line : lines) {
        Band band;
        band.kind = line.kind;
        band.name = QString::fromLatin1(line.name);
        band.top = line.top;
        band.height = 20;
        band.width = page.contentWidthPx();
        band.child = QString::fromLatin1(line.child);
        band.rowCount = 1;
        page.bands.append(band);
    }
    return page;
}

QStringList names(const Page &page, const QList<int> &order)
{
    QStringList list;
    for (int index : order)
        list.append(page.bands.at(index).name);
    return list;
}

// The bands of the first prepared page from the top down.
QStringList printed(const Page &page)
{
    auto report = std::make_shared<ReportTemplate>();
    report->pages.append(page);
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepareReport(report, PrepareOptions(), &problems);
    QList<PlacedBand> placed = prepared.pages.value(0).bands;
    std::stable_sort(placed.begin(), placed.end(),
                     [](const PlacedBand &a, const PlacedBand &b) { return a.top < b.top; });
    QStringList list;
    for (const PlacedBand &band : placed)
        list.append(page.bands.at(band.bandIndex).name);
    return list;
}

} // namespace

Q_DECLARE_METATYPE(QList<BandLine>)

class TestBandOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void designerOrderIsPrintedOrder_data();
    void designerOrderIsPrintedOrder();
};

void TestBandOrder::designerOrderIsPrintedOrder_data()
{
    QTest::addColumn<QList<BandLine>>("bands");
    QTest::addColumn<QStringList>("expected");
    using K = BandKind;
    QTest::newRow("header above its data band by Top, child after the band naming it")
        << QList<BandLine>{{K::MasterData, "MD", 100, "C1"}, {K::Header, "H", 20}, {K::Child, "C1", 0}}
        << QStringList{"H", "MD", "C1"};
    QTest::newRow("child named in another case")
        << QList<BandLine>{{K::MasterData, "MD", 20, "child1"}, {K::Child, "Child1", 0}, {K::Footer, "F", 60}}
        << QStringList{"MD", "Child1", "F"};
    QTest::newRow("page bands listed backwards") << QList<BandLine>{{K::PageFooter, "PF", 0},
                                                                    {K::ReportSummary, "RS", 10},
                                                                    {K::MasterData, "MD", 20},
                                                                    {K::PageHeader, "PH", 30},
                                                                    {K::ReportTitle, "RT", 40}}
                                                 << QStringList{"RT", "PH", "MD", "RS", "PF"};
    QTest::newRow("two groups in scrambled file order")
        << QList<BandLine>{{K::Footer, "F2", 300}, {K::MasterData, "MD1", 120}, {K::Header, "H2", 200},
                           {K::Footer, "F1", 150}, {K::MasterData, "MD2", 250}, {K::Header, "H1", 100}}
        << QStringList{"H1", "MD1", "F1", "H2", "MD2", "F2"};
    QTest::newRow("group and detail bands")
        << QList<BandLine>{{K::DetailData, "DD", 160},  {K::GroupFooter, "GF", 220}, {K::MasterData, "MD", 140},
                           {K::GroupHeader, "GH", 100}, {K::Footer, "F", 200},       {K::Header, "H", 120}}
        << QStringList{"GH", "H", "MD", "DD", "F", "GF"};
    QTest::newRow("chain of children under the page header") << QList<BandLine>{{K::Child, "C2", 0},
                                                                                {K::PageHeader, "PH", 10, "C1"},
                                                                                {K::Child, "C1", 0, "C2"},
                                                                                {K::MasterData, "MD", 50}}
                                                             << QStringList{"PH", "C1", "C2", "MD"};
}

void TestBandOrder::designerOrderIsPrintedOrder()
{
    QFETCH(QList<BandLine>, bands);
    QFETCH(QStringList, expected);
    const Page page = pageOf(bands);
    QCOMPARE(printed(page), expected);
    QCOMPARE(names(page, bandLayoutOrder(page)), expected);
    // The canvas stacks them so, top down.
    QList<int> stacked;
    for (const BandPlace &place : layoutBands(page))
        stacked.append(place.band);
    QCOMPARE(names(page, stacked), expected);
}

QTEST_MAIN(TestBandOrder)
#include "tst_bandorder.moc"
