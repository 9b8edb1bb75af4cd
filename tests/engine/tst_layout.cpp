// SPDX-License-Identifier: GPL-3.0-or-later
// Layout rules: which band instances go on which page, where, and cut how.
// Unless a case says otherwise the printable area is 1000 px high.

#include "EngineFixtures.h"

#include <QTest>

using namespace rpt;
using namespace fixtures;

using TemplatePtr = std::shared_ptr<const ReportTemplate>;
Q_DECLARE_METATYPE(TemplatePtr)

namespace {

Band titled(BandKind kind, const QString &name, double height)
{
    return band(kind, name, height);
}

Band withChild(Band b, const QString &child)
{
    b.child = child;
    return b;
}

Band startingNewPage(Band b)
{
    b.startNewPage = true;
    return b;
}

Band reprinted(Band b)
{
    b.reprintOnNewPage = true;
    return b;
}

Band keptWithChild(Band b)
{
    b.keepChild = true;
    return b;
}

Band notOnFirstPage(Band b)
{
    b.printOnFirstPage = false;
    return b;
}

Band notOnLastPage(Band b)
{
    b.printOnLastPage = false;
    return b;
}

Band hiddenBand(Band b)
{
    b.visible = false;
    return b;
}

Band across(Band b, int columns)
{
    b.columns = columns;
    return b;
}

Band rows(Band b, int rowCount)
{
    b.dataSetName.clear();
    b.rowCount = rowCount;
    return b;
}

const Band T = titled(BandKind::ReportTitle, QStringLiteral("T"), 50);
const Band PH = titled(BandKind::PageHeader, QStringLiteral("PH"), 50);
const Band H = titled(BandKind::Header, QStringLiteral("H"), 40);
const Band MD = master(QStringLiteral("MD"), 300);
const Band F = titled(BandKind::Footer, QStringLiteral("F"), 40);
const Band S = titled(BandKind::ReportSummary, QStringLiteral("S"), 60);
const Band PF = titled(BandKind::PageFooter, QStringLiteral("PF"), 100);

Band child(const QString &name, double height, const QString &next = {})
{
    return withChild(band(BandKind::Child, name, height), next);
}

PreparedReport prepare(const TemplatePtr &report, int copies, QList<PrepareProblem> *problems = nullptr)
{
    QList<PrepareProblem> own;
    PreparedReport prepared = prepareReport(report, options(copies), problems ? problems : &own);
    if (!problems && !own.isEmpty())
        qWarning() << problemValues(own);
    return prepared;
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hiddenBandsAndPages();
    void bands_data();
    void bands();
    void dataTree_data();
    void dataTree();
    void overlay();
    void columns_data();
    void columns();
    void pageObjectsMakeAPage();
    void notices_data();
    void notices();
    void subreports_data();
    void subreports();
    void subreportCycleSaid_data();
    void subreportCycleSaid();
    void designerOrderPairsHeadersAndFooters();
    void manyCopies_data();
    void manyCopies();
    void pageNumbersOnEveryPage();
    void templatePagesEachStartNewPage();
    void copiesComeOutAsSets_data();
    void copiesComeOutAsSets();
    void missingDataSet();
    void dataSetNamesIgnoreCase();
    void emptyTemplate();
    void builtInTemplate();
    void resultSharesTemplate();
};

void TestLayout::bands_data()
{
    QTest::addColumn<TemplatePtr>("report");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("expected");

    // Copies count: the master band bound to DataSet once per record.
    QTest::newRow("copies 0: footer only") << report({MD, PF}) << 0 << "PF@900";
    QTest::newRow("negative copies as 0") << report({MD, PF}) << -5 << "PF@900";
    QTest::newRow("copies 1") << report({MD, PF}) << 1 << "MD#1@0 PF@900";
    QTest::newRow("copies 3 fill the page exactly") << report({MD, PF}) << 3 << "MD#1@0 MD#2@300 MD#3@600 PF@900";
    QTest::newRow("copies 4 break the page")
        << report({MD, PF}) << 4 << "MD#1@0 MD#2@300 MD#3@600 PF@900 | MD#4@0 PF@900";
    QTest::newRow("no page footer: whole area") << report({MD}) << 4 << "MD#1@0 MD#2@300 MD#3@600 | MD#4@0";
    QTest::newRow("RowCount without a data set") << report({rows(MD, 2), PF}) << 7 << "MD#1@0 MD#2@300 PF@900";
    QTest::newRow("negative RowCount as 0") << report({rows(MD, -3), PF}) << 7 << "PF@900";

    // Every kind in its place: title before the page header, header before the
    // first record, footer after the last, summary after all data.
    QTest::newRow("all kinds, one page") << report({T, PH, H, MD, F, S, PF}) << 2
                                         << "T@0 PH@50 H@100 MD#1@140 MD#2@440 F@740 S@780 PF@900";
    QTest::newRow("all kinds, two pages")
        << report({T, PH, H, MD, F, S, PF}) << 3
        << "T@0 PH@50 H@100 MD#1@140 MD#2@440 PF@900 | PH@0 MD#3@50 F@350 S@390 PF@900";
    QTest::newRow("header and footer without a master band") << report({T, H, F, PF}) << 3 << "T@0 PF@900";
    QTest::newRow("unknown bands take no part")
        << report({band(BandKind::Unknown, QStringLiteral("X"), 50), MD, PF}) << 1 << "MD#1@0 PF@900";
    QTest::newRow("no records: no header, no footer") << report({T, H, MD, F, S, PF}) << 0 << "T@0 S@50 PF@900";
    QTest::newRow("header reprinted on the continuation page")
        << report({T, PH, reprinted(H), MD, F, S, PF}) << 3
        << "T@0 PH@50 H@100 MD#1@140 MD#2@440 PF@900 | PH@0 H@50 MD#3@90 F@390 S@430 PF@900";
    QTest::newRow("footer on a continuation page below its header")
        << report({reprinted(H), master(QStringLiteral("MD"), 430), F, PF}) << 2
        << "H@0 MD#1@40 MD#2@470 PF@900 | H@0 F@40 PF@900";
    QTest::newRow("header not reprinted after its footer")
        << report({reprinted(H), MD, F, titled(BandKind::ReportSummary, QStringLiteral("S"), 500), PF}) << 2
        << "H@0 MD#1@40 MD#2@340 F@640 PF@900 | S@0 PF@900";

    // PrintOnFirstPage / PrintOnLastPage.
    QTest::newRow("page header not on the first page")
        << report({notOnFirstPage(PH), MD, PF}) << 4 << "MD#1@0 MD#2@300 MD#3@600 PF@900 | PH@0 MD#4@50 PF@900";
    QTest::newRow("page footer not on the last page")
        << report({PH, MD, notOnLastPage(PF)}) << 3 << "PH@0 MD#1@50 MD#2@350 PF@900 | PH@0 MD#3@50";
    QTest::newRow("single page is the last page") << report({MD, notOnLastPage(PF)}) << 1 << "MD#1@0";

    // StartNewPage: before every instance but the first.
    QTest::newRow("StartNewPage") << report({startingNewPage(master(QStringLiteral("MD"), 100)), PF}) << 3
                                  << "MD#1@0 PF@900 | MD#2@0 PF@900 | MD#3@0 PF@900";
    QTest::newRow("StartNewPage after a header") << report({H, startingNewPage(master(QStringLiteral("MD"), 100)), PF})
                                                 << 2 << "H@0 MD#1@40 PF@900 | MD#2@0 PF@900";
    QTest::newRow("StartNewPage keeps the child with its band")
        << report({withChild(startingNewPage(master(QStringLiteral("MD"), 100)), QStringLiteral("C")),
                   child(QStringLiteral("C"), 50), PF})
        << 2 << "MD#1@0 C#1@100 PF@900 | MD#2@0 C#2@100 PF@900";

    // Child bands follow the band that names them, with its record number.
    QTest::newRow("child chain") << report({withChild(MD, QStringLiteral("C1")),
                                            child(QStringLiteral("C1"), 50, QStringLiteral("C2")),
                                            child(QStringLiteral("C2"), 50), PF})
                                 << 2 << "MD#1@0 C1#1@300 C2#1@350 MD#2@400 C1#2@700 C2#2@750 PF@900";
    QTest::newRow("child cycle laid out once")
        << report({withChild(MD, QStringLiteral("C1")), child(QStringLiteral("C1"), 50, QStringLiteral("C2")),
                   child(QStringLiteral("C2"), 50, QStringLiteral("C1")), PF})
        << 1 << "MD#1@0 C1#1@300 C2#1@350 PF@900";
    QTest::newRow("child naming itself") << report({withChild(MD, QStringLiteral("C1")),
                                                    child(QStringLiteral("C1"), 50, QStringLiteral("C1")), PF})
                                         << 1 << "MD#1@0 C1#1@300 PF@900";
    QTest::newRow("child names a band that is not a child")
        << report({withChild(MD, QStringLiteral("PF")), PF}) << 1 << "MD#1@0 PF@900";
    QTest::newRow("unreferenced child not laid out")
        << report({MD, child(QStringLiteral("C1"), 50), PF}) << 1 << "MD#1@0 PF@900";
    QTest::newRow("child moves to the next page")
        << report({withChild(MD, QStringLiteral("C")), child(QStringLiteral("C"), 200), PF}) << 3
        << "MD#1@0 C#1@300 MD#2@500 PF@900 | C#2@0 MD#3@200 C#3@500 PF@900";
    QTest::newRow("KeepChild moves the band with its child")
        << report({keptWithChild(withChild(MD, QStringLiteral("C"))), child(QStringLiteral("C"), 200), PF}) << 3
        << "MD#1@0 C#1@300 PF@900 | MD#2@0 C#2@300 PF@900 | MD#3@0 C#3@300 PF@900";
    QTest::newRow("KeepChild of a chain taller than the page")
        << report({keptWithChild(withChild(MD, QStringLiteral("C"))), child(QStringLiteral("C"), 700), PF}) << 2
        << "MD#1@0 PF@900 | C#1@0 PF@900 | MD#2@0 PF@900 | C#2@0 PF@900";
    QTest::newRow("children of page header and footer")
        << report({withChild(PH, QStringLiteral("PHC")), child(QStringLiteral("PHC"), 20), MD,
                   withChild(titled(BandKind::PageFooter, QStringLiteral("PF"), 60), QStringLiteral("PFC")),
                   child(QStringLiteral("PFC"), 40)})
        << 3 << "PH@0 PHC@50 MD#1@70 MD#2@370 PF@900 PFC@960 | PH@0 PHC@50 MD#3@70 PF@900 PFC@960";

    // A band taller than the free area: at the top of a new page, cut.
    QTest::newRow("band taller than the page")
        << report({master(QStringLiteral("MD"), 1500), PF}) << 2 << "MD#1@0/900 PF@900 | MD#2@0/900 PF@900";
    QTest::newRow("tall band after a title moves on")
        << report({T, master(QStringLiteral("MD"), 1500), PF}) << 1 << "T@0 PF@900 | MD#1@0/900 PF@900";
    QTest::newRow("tall band below a reprinted header is cut to the room left")
        << report({reprinted(H), master(QStringLiteral("MD"), 950), PF}) << 2
        << "H@0 PF@900 | H@0 MD#1@40/860 PF@900 | H@0 MD#2@40/860 PF@900";
    QTest::newRow("page footer taller than the page")
        << report({MD, titled(BandKind::PageFooter, QStringLiteral("PF"), 1200)}) << 2
        << "MD#1@0/0 PF@0/1000 | MD#2@0/0 PF@0/1000";
    QTest::newRow("page footers taller than the page together")
        << report({MD, titled(BandKind::PageFooter, QStringLiteral("PF"), 700),
                   titled(BandKind::PageFooter, QStringLiteral("PF2"), 700)})
        << 1 << "MD#1@0/0 PF@0 PF2@700/300";
    QTest::newRow("a page footer below the paper's foot")
        << report({MD, titled(BandKind::PageFooter, QStringLiteral("PF"), 1000),
                   titled(BandKind::PageFooter, QStringLiteral("PF2"), 50)})
        << 1 << "MD#1@0/0 PF@0 PF2@1000/0";
    QTest::newRow("zero-height bands share a page")
        << report({master(QStringLiteral("MD"), 0), PF}) << 3 << "MD#1@0 MD#2@0 MD#3@0 PF@900";

    // Several master bands, in designer order, each with its own header and footer.
    QTest::newRow("two master bands") << report({H, MD, F, titled(BandKind::Header, QStringLiteral("H2"), 10),
                                                 rows(master(QStringLiteral("MD2"), 100), 2),
                                                 titled(BandKind::Footer, QStringLiteral("F2"), 10)})
                                      << 1 << "H@0 MD#1@40 F@340 H2@380 MD2#1@390 MD2#2@490 F2@590";
}

void TestLayout::dataTree_data()
{
    QTest::addColumn<TemplatePtr>("report");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("expected");

    const Band GH = titled(BandKind::GroupHeader, QStringLiteral("GH"), 30);
    const Band GF = titled(BandKind::GroupFooter, QStringLiteral("GF"), 30);
    const Band DD = rows(band(BandKind::DetailData, QStringLiteral("DD"), 50), 2);
    const Band SD = rows(band(BandKind::SubdetailData, QStringLiteral("SD"), 10), 2);

    // With empty data every record is in one group.
    QTest::newRow("group header and footer") << report({GH, MD, GF, PF}) << 2 << "GH@0 MD#1@30 MD#2@330 GF@630 PF@900";
    QTest::newRow("group without records") << report({T, GH, MD, GF, PF}) << 0 << "T@0 PF@900";
    QTest::newRow("groups nest, footers inner first")
        << report({titled(BandKind::GroupHeader, QStringLiteral("GH1"), 30), GH, H, MD, F, GF,
                   titled(BandKind::GroupFooter, QStringLiteral("GF1"), 30), PF})
        << 1 << "GH1@0 GH@30 H@60 MD#1@100 F@400 GF@440 GF1@470 PF@900";
    QTest::newRow("group header reprinted on the continuation page")
        << report({reprinted(GH), MD, GF, PF}) << 4
        << "GH@0 MD#1@30 MD#2@330 PF@900 | GH@0 MD#3@30 MD#4@330 GF@630 PF@900";
    Band keptGroup = GH;
    keptGroup.keepTogether = true;
    QTest::newRow("group kept together moves to a new page")
        << report({titled(BandKind::ReportTitle, QStringLiteral("T"), 600), keptGroup, MD, GF, PF}) << 1
        << "T@0 PF@900 | GH@0 MD#1@30 GF@330 PF@900";
    QTest::newRow("group kept together taller than a page is not moved")
        << report({titled(BandKind::ReportTitle, QStringLiteral("T"), 600), keptGroup, MD, GF, PF}) << 3
        << "T@0 GH@600 PF@900 | MD#1@0 MD#2@300 MD#3@600 PF@900 | GF@0 PF@900";

    // Detail bands under each record of their master, sub-detail under each detail record.
    QTest::newRow("detail under each master record") << report({master(QStringLiteral("MD"), 100), DD, PF}) << 2
                                                     << "MD#1@0 DD#1@100 DD#2@150 MD#2@200 DD#1@300 DD#2@350 PF@900";
    QTest::newRow("detail with its own header and footer")
        << report({master(QStringLiteral("MD"), 100), titled(BandKind::Header, QStringLiteral("DH"), 10), DD,
                   titled(BandKind::Footer, QStringLiteral("DF"), 10), F, PF})
        << 2 << "MD#1@0 DH@100 DD#1@110 DD#2@160 DF@210 MD#2@220 DH@320 DD#1@330 DD#2@380 DF@430 F@440 PF@900";
    QTest::newRow("sub-detail under each detail record")
        << report({master(QStringLiteral("MD"), 100), DD, SD, PF}) << 1
        << "MD#1@0 DD#1@100 SD#1@150 SD#2@160 DD#2@170 SD#1@220 SD#2@230 PF@900";
    QTest::newRow("detail without records")
        << report({master(QStringLiteral("MD"), 100), rows(DD, 0), PF}) << 2 << "MD#1@0 MD#2@100 PF@900";
    QTest::newRow("detail without a master laid out on its own") << report({DD, PF}) << 1 << "DD#1@0 DD#2@50 PF@900";
    QTest::newRow("second master band is not a detail's parent")
        << report({master(QStringLiteral("MD"), 100), DD, rows(master(QStringLiteral("M2"), 100), 1), PF}) << 1
        << "MD#1@0 DD#1@100 DD#2@150 M2#1@200 PF@900";
    Band keptRecord = master(QStringLiteral("MD"), 300);
    keptRecord.keepTogether = true;
    QTest::newRow("record kept with its details")
        << report({keptRecord, rows(band(BandKind::DetailData, QStringLiteral("DD"), 100), 2), PF}) << 2
        << "MD#1@0 DD#1@300 DD#2@400 PF@900 | MD#2@0 DD#1@300 DD#2@400 PF@900";
    QTest::newRow("record not kept: details run on")
        << report(
               {master(QStringLiteral("MD"), 300), rows(band(BandKind::DetailData, QStringLiteral("DD"), 100), 2), PF})
        << 2 << "MD#1@0 DD#1@300 DD#2@400 MD#2@500 DD#1@800 PF@900 | DD#2@0 PF@900";

    // A hidden data band still runs through its records (a common way to
    // print only a footer's totals or a detail list).
    QTest::newRow("hidden master band: its header and footer print")
        << report({H, hiddenBand(MD), F, PF}) << 2 << "H@0 F@40 PF@900";
    QTest::newRow("hidden master band: details under each record")
        << report({hiddenBand(master(QStringLiteral("MD"), 100)), DD, PF}) << 2
        << "DD#1@0 DD#2@50 DD#1@100 DD#2@150 PF@900";
    QTest::newRow("hidden master band: its group header and footer print")
        << report({GH, hiddenBand(MD), GF, PF}) << 3 << "GH@0 GF@30 PF@900";
    QTest::newRow("hidden master band laid across: header and footer only")
        << report({H, hiddenBand(across(MD, 3)), F, PF}) << 5 << "H@0 F@40 PF@900";
    QTest::newRow("hidden master band: no records, no header")
        << report({T, H, hiddenBand(MD), F, PF}) << 0 << "T@0 PF@900";
    QTest::newRow("hidden master band's header is not the next band's")
        << report({H, hiddenBand(MD), F, rows(master(QStringLiteral("M2"), 100), 1), PF}) << 1
        << "H@0 F@40 M2#1@80 PF@900";

    // Column header and footer on every page, the footer above the page footer.
    QTest::newRow("column header and footer")
        << report({PH, titled(BandKind::ColumnHeader, QStringLiteral("CH"), 20), MD,
                   titled(BandKind::ColumnFooter, QStringLiteral("CF"), 20), PF})
        << 3 << "PH@0 CH@50 MD#1@70 MD#2@370 CF@880 PF@900 | PH@0 CH@50 MD#3@70 CF@880 PF@900";
}

void TestLayout::dataTree()
{
    bands();
}

void TestLayout::overlay()
{
    Page p = page();
    Band o = band(BandKind::Overlay, QStringLiteral("O"), 200);
    o.top = 300;
    Band md = master(QStringLiteral("MD"), 300);
    md.top = 100;
    p.bands = {md, o};
    ReportTemplate r;
    r.pages = {p};
    const PreparedReport prepared = prepare(std::make_shared<const ReportTemplate>(r), 4);
    // Under the other bands (first drawn), at its own place, on every page.
    QCOMPARE(describe(prepared), QStringLiteral("O@300 MD#1@0 MD#2@300 MD#3@600 | O@300 MD#4@0"));
}

void TestLayout::columns_data()
{
    QTest::addColumn<TemplatePtr>("report");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("expected");

    // Records across: labels three across come out three across.
    Band labels = master(QStringLiteral("L"), 300);
    labels.columns = 3;
    labels.columnWidth = 200;
    labels.columnGap = 10;
    QTest::newRow("three across") << report({labels, PF}) << 7
                                  << "L#1@0 L#2@0+210 L#3@0+420 L#4@300 L#5@300+210 L#6@300+420 L#7@600 PF@900";
    QTest::newRow("three across, next page")
        << report({labels, PF}) << 10
        << "L#1@0 L#2@0+210 L#3@0+420 L#4@300 L#5@300+210 L#6@300+420 L#7@600 L#8@600+210 L#9@600+420 PF@900 | "
           "L#10@0 PF@900";
    QTest::newRow("across with children under each cell")
        << report({withChild(labels, QStringLiteral("C")), child(QStringLiteral("C"), 50), PF}) << 2
        << "L#1@0 C#1@300 L#2@0+210 C#2@300+210 PF@900";
    Band shared = labels;
    shared.columnWidth = 0;
    shared.columnGap = 0;
    QTest::newRow("column width shared out of the printable width")
        << report({shared, PF}) << 3 << "L#1@0 L#2@0+264.567 L#3@0+529.134 PF@900";
    Band one = labels;
    one.columns = 1;
    QTest::newRow("one column") << report({one, PF}) << 2 << "L#1@0 L#2@300 PF@900";

    // Page columns: the flow runs down one column, then the next.
    Page p = page();
    p.columns = 2;
    p.columnWidth = 100;
    p.bands = {PH, titled(BandKind::ColumnHeader, QStringLiteral("CH"), 20), MD, PF};
    QTest::newRow("page columns") << report(QList<Page>{p}) << 5
                                  << "PH@0 CH@50 MD#1@70 MD#2@370 CH@50+377.953 MD#3@70+377.953 MD#4@370+377.953 "
                                     "PF@900 | PH@0 CH@50 MD#5@70 PF@900";
}

void TestLayout::columns()
{
    bands();
}

void TestLayout::pageObjectsMakeAPage()
{
    Page p = page();
    View line;
    line.kind = ViewKind::Line;
    line.width = 100;
    p.views = {line};
    ReportTemplate r;
    r.pages = {p};
    const PreparedReport prepared = prepare(std::make_shared<const ReportTemplate>(r), 1);
    QCOMPARE(prepared.pages.size(), 1);
}

void TestLayout::bands()
{
    QFETCH(TemplatePtr, report);
    QFETCH(int, copies);
    QFETCH(QString, expected);
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(report, copies, &problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problemValues(problems).join(u'\n')));
    QCOMPARE(describe(prepared), expected);
}

void TestLayout::notices_data()
{
    QTest::addColumn<TemplatePtr>("report");
    QTest::addColumn<QStringList>("notices");

    Band drawn = MD;
    drawn.views = {memo(QStringLiteral("Memo1"), QStringLiteral("x"))};
    QTest::newRow("drawn page: none") << report({drawn, PF}) << QStringList();
    QTest::newRow("nothing drawn: blank page") << report({MD, PF}) << QStringList{"blank Page1"};
    // What a blank form makes of a memo that held a field alone.
    Band emptied = MD;
    emptied.views = {memo(QStringLiteral("Memo1"), QString()), memo(QStringLiteral("Memo2"), QStringLiteral(" "))};
    QTest::newRow("only empty memos: blank page") << report({emptied, PF}) << QStringList{"blank Page1"};
    Band framed = emptied;
    framed.views[0].frame.typ = 15;
    QTest::newRow("an empty memo with a frame is drawn") << report({framed, PF}) << QStringList();
    Band filled = emptied;
    filled.views[1].color = 0xFFFFFF;
    QTest::newRow("an empty memo with a fill is drawn") << report({filled, PF}) << QStringList();
    Band unknownBand = band(BandKind::Unknown, QStringLiteral("DB4"), 50);
    unknownBand.unknown.tag = QStringLiteral("TfrxDataBand4");
    View unknownView;
    unknownView.kind = ViewKind::Unknown;
    unknownView.name = QStringLiteral("Gauge1");
    unknownView.unknown.tag = QStringLiteral("TfrxGaugeView");
    Band holding = drawn;
    holding.views << unknownView;
    QTest::newRow("band and object kinds not drawn")
        << report({unknownBand, holding})
        << QStringList{"not drawn DB4 TfrxDataBand4", "not drawn Gauge1 TfrxGaugeView"};
    Page objects = page();
    View line;
    line.kind = ViewKind::Line;
    line.width = 100;
    objects.views = {line, unknownView};
    QTest::newRow("objects on the page") << report(QList<Page>{objects})
                                         << QStringList{"not drawn Gauge1 TfrxGaugeView"};
    Band hidden = holding;
    hidden.visible = false;
    QTest::newRow("hidden band: only the blank page") << report({hidden, MD}) << QStringList{"blank Page1"};
}

void TestLayout::notices()
{
    QFETCH(TemplatePtr, report);
    QFETCH(QStringList, notices);
    QStringList got;
    for (const Notice &notice : prepare(report, 1).notices)
        got << (notice.kind == NoticeKind::PageBlank
                    ? QStringLiteral("blank ") + notice.args.value(0)
                    : QStringLiteral("not drawn %1 %2").arg(notice.objectName, notice.args.value(0)));
    QCOMPARE(got, notices);
}

namespace {

View subreport(const QString &page, double left, double top)
{
    View view;
    view.kind = ViewKind::Unknown;
    view.name = QStringLiteral("Subreport1");
    view.left = left;
    view.top = top;
    view.unknown.tag = QStringLiteral("TfrxSubreport");
    view.unknown.attributes = {{QStringLiteral("Name"), view.name}, {QStringLiteral("Page"), page}};
    return view;
}

Page pageOf(const QString &name, QList<Band> bands)
{
    Page p = page(1000, name);
    double top = 0;
    for (Band &b : bands)
        b.top = top += 10;
    p.bands = std::move(bands);
    return p;
}

} // namespace

void TestLayout::subreports_data()
{
    QTest::addColumn<TemplatePtr>("report");
    QTest::addColumn<QString>("expected");

    Band holder = rows(master(QStringLiteral("MD"), 100), 1);
    holder.views = {subreport(QStringLiteral("Page2"), 20, 50)};
    const Band inner = rows(master(QStringLiteral("SD"), 100), 2);
    const Band innerTitle = titled(BandKind::ReportTitle, QStringLiteral("ST"), 30);
    // The named page in place, from the sub-report's top, moved by its left;
    // it is not laid out on its own.
    QTest::newRow("in place") << report(QList<Page>{pageOf(QStringLiteral("Page1"), {holder, PF}),
                                                    pageOf(QStringLiteral("Page2"), {innerTitle, inner})})
                              << "MD#1@0 ST@50+20 SD#1@80+20 SD#2@180+20 PF@900";
    QTest::newRow("flow goes on below the taller")
        << report(QList<Page>{pageOf(QStringLiteral("Page1"), {holder, rows(master(QStringLiteral("M2"), 50), 1), PF}),
                              pageOf(QStringLiteral("Page2"), {rows(master(QStringLiteral("SD"), 10), 1)})})
        << "MD#1@0 SD#1@50+20 M2#1@100 PF@900";
    // Several sub-reports on one band each start at their own place in it.
    const Page sideA = pageOf(QStringLiteral("Page2"), {rows(master(QStringLiteral("SA"), 30), 2)});
    const Page sideB = pageOf(QStringLiteral("Page3"), {rows(master(QStringLiteral("SB"), 80), 1)});
    Band twoSubs = rows(master(QStringLiteral("MD"), 100), 1);
    twoSubs.views = {subreport(QStringLiteral("Page2"), 0, 0), subreport(QStringLiteral("Page3"), 400, 0)};
    QTest::newRow("two sub-reports side by side")
        << report(QList<Page>{pageOf(QStringLiteral("Page1"), {twoSubs, rows(master(QStringLiteral("M2"), 50), 1), PF}),
                              sideA, sideB})
        << "MD#1@0 SA#1@0 SA#2@30 SB#1@0+400 M2#1@100 PF@900";
    Band stacked = twoSubs;
    stacked.views = {subreport(QStringLiteral("Page2"), 0, 0), subreport(QStringLiteral("Page3"), 0, 70)};
    QTest::newRow("second sub-report lower in the band")
        << report(QList<Page>{pageOf(QStringLiteral("Page1"), {stacked, rows(master(QStringLiteral("M2"), 50), 1), PF}),
                              sideA, pageOf(QStringLiteral("Page3"), {rows(master(QStringLiteral("SB"), 10), 1)})})
        << "MD#1@0 SA#1@0 SA#2@30 SB#1@70 M2#1@100 PF@900";
    QTest::newRow("flow goes on below the tallest sub-report")
        << report(QList<Page>{pageOf(QStringLiteral("Page1"), {twoSubs, rows(master(QStringLiteral("M2"), 50), 1), PF}),
                              pageOf(QStringLiteral("Page2"), {rows(master(QStringLiteral("SA"), 80), 2)}), sideB})
        << "MD#1@0 SA#1@0 SA#2@80 SB#1@0+400 M2#1@160 PF@900";
    QTest::newRow("across pages") << report(QList<Page>{
                                         pageOf(QStringLiteral("Page1"), {holder, PF}),
                                         pageOf(QStringLiteral("Page2"), {rows(master(QStringLiteral("SD"), 300), 4)})})
                                  << "MD#1@0 SD#1@50+20 SD#2@350+20 PF@900 | SD#3@0+20 SD#4@300+20 PF@900";
    Band looping = rows(master(QStringLiteral("SD"), 100), 1);
    looping.views = {subreport(QStringLiteral("Page1"), 0, 0)};
    QTest::newRow("a sub-report naming its own page is left out")
        << report(
               QList<Page>{pageOf(QStringLiteral("Page1"), {holder, PF}), pageOf(QStringLiteral("Page2"), {looping})})
        << "MD#1@0 SD#1@50+20 PF@900";
    Band toThree = looping;
    toThree.views = {subreport(QStringLiteral("Page3"), 0, 0)};
    Band toTwo = rows(master(QStringLiteral("TD"), 100), 1);
    toTwo.views = {subreport(QStringLiteral("Page2"), 0, 0)};
    QTest::newRow("cycle of sub-reports ends")
        << report(QList<Page>{pageOf(QStringLiteral("Page1"), {holder, PF}), pageOf(QStringLiteral("Page2"), {toThree}),
                              pageOf(QStringLiteral("Page3"), {toTwo})})
        << "MD#1@0 SD#1@50+20 TD#1@50+20 PF@900";
    Band unknownPage = holder;
    unknownPage.views = {subreport(QStringLiteral("Nowhere"), 0, 0)};
    QTest::newRow("a page not there") << report({unknownPage, PF}) << "MD#1@0 PF@900";
}

void TestLayout::subreports()
{
    QFETCH(TemplatePtr, report);
    QFETCH(QString, expected);
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(report, 1, &problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problemValues(problems).join(u'\n')));
    QCOMPARE(describe(prepared), expected);
}

// A sub-report that would lay out a page holding it is left out and said;
// one that only names another page is no notice.
void TestLayout::subreportCycleSaid_data()
{
    QTest::addColumn<TemplatePtr>("report");
    QTest::addColumn<QStringList>("expected");

    Band holder = rows(master(QStringLiteral("MD"), 100), 1);
    holder.views = {subreport(QStringLiteral("Page2"), 0, 0)};
    const Band inner = rows(master(QStringLiteral("SD"), 100), 1);
    QTest::newRow("no cycle") << report(QList<Page>{pageOf(QStringLiteral("Page1"), {holder}),
                                                    pageOf(QStringLiteral("Page2"), {inner})})
                              << QStringList();
    Band own = rows(master(QStringLiteral("SD"), 100), 1);
    own.views = {subreport(QStringLiteral("Page2"), 0, 0)};
    QTest::newRow("its own page") << report(QList<Page>{pageOf(QStringLiteral("Page1"), {holder}),
                                                        pageOf(QStringLiteral("Page2"), {own})})
                                  << QStringList{"Subreport1 Page2"};
    Band toThree = rows(master(QStringLiteral("SD"), 100), 1);
    toThree.views = {subreport(QStringLiteral("Page3"), 0, 0)};
    Band toTwo = rows(master(QStringLiteral("TD"), 100), 1);
    toTwo.views = {subreport(QStringLiteral("Page2"), 0, 0)};
    QTest::newRow("through another page")
        << report(QList<Page>{pageOf(QStringLiteral("Page1"), {holder}), pageOf(QStringLiteral("Page2"), {toThree}),
                              pageOf(QStringLiteral("Page3"), {toTwo})})
        << QStringList{"Subreport1 Page3", "Subreport1 Page2"};
}

void TestLayout::subreportCycleSaid()
{
    QFETCH(TemplatePtr, report);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const Notice &notice : prepare(report, 1).notices)
        if (notice.kind == NoticeKind::SubreportCycle)
            got << notice.objectName + QLatin1Char(' ') + notice.args.value(0);
    QCOMPARE(got, expected);
}

void TestLayout::designerOrderPairsHeadersAndFooters()
{
    // Listed in file order F2 H2 MD2 F1 MD1 H1; on the design surface H1 MD1 F1 H2 MD2 F2.
    Page p = page();
    auto at = [](Band b, double top) {
        b.top = top;
        return b;
    };
    p.bands = {at(titled(BandKind::Footer, QStringLiteral("F2"), 10), 600),
               at(titled(BandKind::Header, QStringLiteral("H2"), 10), 400),
               at(rows(master(QStringLiteral("MD2"), 100), 1), 500),
               at(titled(BandKind::Footer, QStringLiteral("F1"), 10), 300),
               at(master(QStringLiteral("MD1"), 100), 200),
               at(titled(BandKind::Header, QStringLiteral("H1"), 10), 100)};
    ReportTemplate report;
    report.pages = {p};
    const PreparedReport prepared = prepare(std::make_shared<const ReportTemplate>(report), 1);
    QCOMPARE(describe(prepared), QStringLiteral("H1@0 MD1#1@10 F1@110 H2@120 MD2#1@130 F2@230"));
}

void TestLayout::manyCopies_data()
{
    QTest::addColumn<double>("bandHeight");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("perPage");

    QTest::newRow("10,000 copies, 3 a page") << 300.0 << 10000 << 3334 << 3;
    QTest::newRow("10,000 copies, 1 a page") << 548.0 << 10000 << 10000 << 1;
    QTest::newRow("10,000 copies of height 0") << 0.0 << 10000 << 1 << 10000;
    QTest::newRow("10 copies, 1 a page") << 548.0 << 10 << 10 << 1;
}

void TestLayout::manyCopies()
{
    QFETCH(double, bandHeight);
    QFETCH(int, copies);
    QFETCH(int, pages);
    QFETCH(int, perPage);
    const PreparedReport prepared = prepare(report({master(QStringLiteral("MD"), bandHeight), PF}), copies);
    QCOMPARE(prepared.pages.size(), pages);
    int line = 0;
    for (const PreparedPage &page : prepared.pages) {
        QCOMPARE(page.bands.constLast().bandIndex, 1); // the page footer closes every page
        QCOMPARE(page.bands.constLast().top, 900.0);
        const int masters = int(page.bands.size()) - 1;
        QVERIFY(masters == perPage || (&page == &prepared.pages.constLast() && masters <= perPage));
        for (int i = 0; i < masters; ++i) {
            QCOMPARE(page.bands.at(i).line, ++line);
            QCOMPARE(page.bands.at(i).top, i * bandHeight);
        }
    }
    QCOMPARE(line, copies);
}

void TestLayout::pageNumbersOnEveryPage()
{
    Band footer = PF;
    footer.views = {memo(QStringLiteral("Memo1"), QStringLiteral("Page [Page#] of [TotalPages#]"))};
    const PreparedReport prepared = prepare(report({master(QStringLiteral("MD"), 548), footer}), 12);
    QCOMPARE(prepared.pages.size(), 12);
    for (int i = 0; i < prepared.pages.size(); ++i) {
        const PreparedPage &page = prepared.pages.at(i);
        const Band &last = prepared.report->pages.at(0).bands.at(page.bands.constLast().bandIndex);
        QCOMPARE(last.name, QStringLiteral("PF"));
        // The values the painter expands a page's memos with.
        ExpressionContext context{i + 1, int(prepared.pages.size()), 0, prepared.preparedAt};
        QCOMPARE(expandText(last.views.at(0), context), QStringLiteral("Page %1 of 12").arg(i + 1));
    }
}

void TestLayout::templatePagesEachStartNewPage()
{
    Page first = page(1000, QStringLiteral("Page1"));
    first.bands = {MD, PF};
    Page title = page(500, QStringLiteral("Page2"));
    title.paperWidth = 297;
    title.orientation = Orientation::Landscape;
    title.bands = {titled(BandKind::ReportTitle, QStringLiteral("T2"), 50),
                   titled(BandKind::PageFooter, QStringLiteral("PF2"), 20)};
    Page empty = page(800, QStringLiteral("Page3"));
    Page last = page(200, QStringLiteral("Page4"));
    last.bands = {master(QStringLiteral("MD4"), 150), titled(BandKind::PageFooter, QStringLiteral("PF4"), 50)};

    const PreparedReport prepared = prepare(report(QList<Page>{first, title, empty, last}), 2);
    QCOMPARE(
        describe(prepared),
        QStringLiteral("MD#1@0 MD#2@300 PF@900 | <1> T2@0 PF2@480 | <2> | <3> MD4#1@0 PF4@150 | <3> MD4#2@0 PF4@150"));
    // Each page says which paper it is printed on.
    QCOMPARE(prepared.report->pages.at(prepared.pages.at(1).templatePage).paperWidth, 297.0);
}

void TestLayout::copiesComeOutAsSets_data()
{
    QTest::addColumn<QList<Page>>("pages");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("layout");

    // Page footers of 100 px leave 900 px: a band of 900 fills a sheet, one of 450 shares it.
    const auto sheet = [](const QString &name, double masterHeight, bool drawsRecords = true) {
        Page p = page(1000, name);
        p.bands = {drawsRecords ? master(QStringLiteral("M") + name, masterHeight)
                                : rows(master(QStringLiteral("M") + name, masterHeight), 1),
                   titled(BandKind::PageFooter, QStringLiteral("F") + name, 100)};
        return p;
    };
    const Page front = sheet(QStringLiteral("A"), 900), back = sheet(QStringLiteral("B"), 900);
    const Page halfFront = sheet(QStringLiteral("A"), 450), halfBack = sheet(QStringLiteral("B"), 450);
    Page hiddenPage = sheet(QStringLiteral("H"), 900);
    hiddenPage.visible = false;

    QTest::newRow("one a sheet, front and back, 2 copies")
        << QList<Page>{front, back} << 2 << "MA#1@0 FA@900 | <1> MB#1@0 FB@900 | MA#2@0 FA@900 | <1> MB#2@0 FB@900";
    QTest::newRow("two a sheet, front and back, 3 copies")
        << QList<Page>{halfFront, halfBack} << 3
        << "MA#1@0 MA#2@450 FA@900 | <1> MB#1@0 MB#2@450 FB@900 | MA#3@0 FA@900 | <1> MB#3@0 FB@900";
    QTest::newRow("three pages, 2 copies") << QList<Page>{front, back, sheet(QStringLiteral("C"), 900)} << 2
                                           << "MA#1@0 FA@900 | <1> MB#1@0 FB@900 | <2> MC#1@0 FC@900 | "
                                              "MA#2@0 FA@900 | <1> MB#2@0 FB@900 | <2> MC#2@0 FC@900";
    QTest::newRow("one page, 3 copies") << QList<Page>{front} << 3 << "MA#1@0 FA@900 | MA#2@0 FA@900 | MA#3@0 FA@900";
    QTest::newRow("a page that does not depend on the count keeps its place")
        << QList<Page>{sheet(QStringLiteral("N"), 900, false), front, back} << 2
        << "MN#1@0 FN@900 | <1> MA#1@0 FA@900 | <2> MB#1@0 FB@900 | <1> MA#2@0 FA@900 | <2> MB#2@0 FB@900";
    QTest::newRow("a page between them that does not depend on the count parts the sets")
        << QList<Page>{front, sheet(QStringLiteral("N"), 900, false), back} << 2
        << "MA#1@0 FA@900 | MA#2@0 FA@900 | <1> MN#1@0 FN@900 | <2> MB#1@0 FB@900 | <2> MB#2@0 FB@900";
    QTest::newRow("a hidden page between them does not")
        << QList<Page>{front, hiddenPage, back} << 2
        << "MA#1@0 FA@900 | <2> MB#1@0 FB@900 | MA#2@0 FA@900 | <2> MB#2@0 FB@900";
    QTest::newRow("a back that runs longer comes after the last front")
        << QList<Page>{halfFront, back} << 3
        << "MA#1@0 MA#2@450 FA@900 | <1> MB#1@0 FB@900 | MA#3@0 FA@900 | <1> MB#2@0 FB@900 | <1> MB#3@0 FB@900";
    QTest::newRow("no copies") << QList<Page>{front, back} << 0 << "FA@900 | <1> FB@900";
}

void TestLayout::copiesComeOutAsSets()
{
    QFETCH(QList<Page>, pages);
    QFETCH(int, copies);
    QFETCH(QString, layout);
    QCOMPARE(describe(prepare(report(pages), copies)), layout);
}

void TestLayout::missingDataSet()
{
    QList<PrepareProblem> problems;
    const PreparedReport prepared =
        prepare(report({master(QStringLiteral("MasterData1"), 100, QStringLiteral("Customers")), PF}), 3, &problems);
    QCOMPARE(problemValues(problems), QStringList{"MasterData1: MissingDataSet Customers"});
    QCOMPARE(describe(prepared), QStringLiteral("PF@900")); // the rest is still laid out
}

void TestLayout::dataSetNamesIgnoreCase()
{
    QList<PrepareProblem> problems;
    const PreparedReport prepared =
        prepare(report({master(QStringLiteral("MD"), 100, QStringLiteral("dataset"))}), 2, &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(describe(prepared), QStringLiteral("MD#1@0 MD#2@100"));
}

void TestLayout::emptyTemplate()
{
    QList<PrepareProblem> problems;
    QVERIFY(prepare(std::make_shared<const ReportTemplate>(), 3, &problems).isEmpty());
    QVERIFY(prepareReport(nullptr, options(3), &problems).isEmpty());
    QVERIFY(problems.isEmpty());
}

void TestLayout::builtInTemplate()
{
    // Title, an empty master band (RowCount 0) and the page number at the foot.
    const auto report = std::make_shared<const ReportTemplate>(rpt::builtInTemplate());
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepare(report, 5, &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(prepared.pages.size(), 1);
    const Page &page = report->pages.at(0);
    const QList<PlacedBand> &bands = prepared.pages.at(0).bands;
    QCOMPARE(bands.size(), 2);
    QCOMPARE(page.bands.at(bands.at(0).bandIndex).name, QStringLiteral("ReportTitle1"));
    QCOMPARE(page.bands.at(bands.at(1).bandIndex).name, QStringLiteral("PageFooter1"));
    QCOMPARE(bands.at(1).top + page.bands.at(bands.at(1).bandIndex).height, page.contentHeightPx());
}

void TestLayout::resultSharesTemplate()
{
    const TemplatePtr report = fixtures::report({MD, PF});
    const PreparedReport prepared = prepare(report, 10000);
    QCOMPARE(prepared.report.get(), report.get()); // no copy of a sound template
    QCOMPARE(prepared.preparedAt, options(1).now);
}

void TestLayout::hiddenBandsAndPages()
{
    // Hidden bands, their hidden children and hidden pages are not laid out.
    Band title = band(BandKind::ReportTitle, QStringLiteral("Title"), 50);
    title.visible = false;
    Band withChild = master(QStringLiteral("MD"), 100);
    withChild.child = QStringLiteral("Ch");
    Band child = band(BandKind::Child, QStringLiteral("Ch"), 20);
    child.visible = false;
    Page shown = page();
    shown.bands = {title, withChild, child};
    Page hidden = page(1000, QStringLiteral("Page2"));
    hidden.bands = {master(QStringLiteral("MD2"), 100)};
    hidden.visible = false;
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepareReport(report({shown, hidden}), options(2), &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(describe(prepared), QStringLiteral("MD#1@0 MD#2@100"));
}

QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
