// SPDX-License-Identifier: GPL-3.0-or-later
// The designer on templates of many pages: the page strip (tabs while they
// can be read, a list of the pages beyond) and the report tree, whose pages
// get their items when they are opened or asked for.

#include "DesignerWindow.h"
#include "PageTabs.h"
#include "ReportTreeView.h"

#include <QAction>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

using namespace rpt;

namespace {

ReportTemplate manyPages(int count)
{
    ReportTemplate report;
    for (int p = 1; p <= count; ++p) {
        Page page = defaultPage(QStringLiteral("Page%1").arg(p));
        Band band;
        band.kind = BandKind::MasterData;
        band.name = QStringLiteral("MasterData%1").arg(p);
        band.width = page.contentWidthPx();
        band.height = 100;
        for (int i = 1; i <= 2; ++i) {
            View memo;
            memo.name = QStringLiteral("Memo%1_%2").arg(p).arg(i);
            memo.top = i * 20;
            memo.width = 100;
            memo.height = 16;
            band.views.append(memo);
        }
        page.bands.append(band);
        report.pages.append(page);
    }
    return report;
}

// An item's caption before its kind's word, and the element the file names its kind by.
QString named(const QTreeWidgetItem *item)
{
    return item->text(0).section(QStringLiteral(": "), 0, 0) + QLatin1Char(' ') +
           item->data(0, ReportTreeView::ElementRole).toString();
}

} // namespace

class TestManyPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageStrip_data();
    void pageStrip();
    void stripFollowsPageCount();
    void treeMakesPagesWhenAsked();
    void treeFollowsEditsOfMadePages();
    void treeOpensPagesOfSmallTemplates();
};

void TestManyPages::pageStrip_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("one page: no strip") << 1;
    QTest::newRow("two pages") << 2;
    QTest::newRow("as many as get tabs") << PageTabs::kMostTabs;
    QTest::newRow("one more: a list") << PageTabs::kMostTabs + 1;
    QTest::newRow("ten thousand") << 10000;
}

void TestManyPages::pageStrip()
{
    QFETCH(int, pages);
    DesignerWindow window(manyPages(pages), QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *strip = window.findChild<PageTabs *>();
    QVERIFY(strip);
    QCOMPARE(strip->isVisible(), pages > 1);
    QCOMPARE(strip->count(), pages);
    const bool tabs = pages <= PageTabs::kMostTabs;
    QCOMPARE(strip->tabBar()->count(), tabs ? pages : 0);
    QCOMPARE(strip->pageList()->count(), tabs ? 0 : pages);
    if (pages == 1)
        return;
    QCOMPARE(strip->tabBar()->isVisible(), tabs);
    QCOMPARE(strip->pageList()->isVisible(), !tabs);

    // The document's page shows in the strip; the strip's choice becomes the document's page.
    DesignerDocument *doc = window.document();
    doc->setCurrentPage(pages - 1);
    QCOMPARE(strip->currentIndex(), pages - 1);
    QCOMPARE(tabs ? strip->tabBar()->currentIndex() : strip->pageList()->currentIndex(), pages - 1);
    if (tabs)
        strip->tabBar()->setCurrentIndex(0);
    else
        strip->pageList()->setCurrentIndex(0);
    QCOMPARE(doc->currentPage(), 0);
    window.command(QStringLiteral("ActNextPage"))->trigger();
    QCOMPARE(strip->currentIndex(), 1);

    // A renamed page shows its new name; an edit elsewhere keeps the strip as it is.
    doc->modify(QStringLiteral("Rename"), [](ReportTemplate &t) { t.pages[1].name = QStringLiteral("Back"); });
    QCOMPARE(tabs ? strip->tabBar()->tabText(1) : strip->pageList()->itemText(1), QStringLiteral("Back"));
    QCOMPARE(strip->currentIndex(), 1);
    doc->modify(QStringLiteral("Move"), [](ReportTemplate &t) { t.pages[1].bands[0].views[0].left += 8; });
    QCOMPARE(strip->currentIndex(), 1);
    QCOMPARE(strip->count(), pages);
}

void TestManyPages::stripFollowsPageCount()
{
    DesignerWindow window(manyPages(PageTabs::kMostTabs), QString());
    auto *strip = window.findChild<PageTabs *>();
    QVERIFY(strip);
    window.command(QStringLiteral("ActAddPage"))->trigger();
    QCOMPARE(strip->count(), PageTabs::kMostTabs + 1);
    QCOMPARE(strip->tabBar()->count(), 0);
    QCOMPARE(strip->pageList()->count(), PageTabs::kMostTabs + 1);
    QCOMPARE(strip->currentIndex(), PageTabs::kMostTabs); // the new page is shown
    window.document()->undoStack()->undo();
    QCOMPARE(strip->tabBar()->count(), PageTabs::kMostTabs);
    QCOMPARE(strip->pageList()->count(), 0);
    QCOMPARE(strip->tabBar()->tabText(PageTabs::kMostTabs - 1), QStringLiteral("Page %1").arg(PageTabs::kMostTabs));
}

void TestManyPages::treeMakesPagesWhenAsked()
{
    DesignerDocument doc(manyPages(10000));
    ReportTreeView tree(&doc);
    QCOMPARE(tree.topLevelItemCount(), 10000);
    QTreeWidgetItem *page = tree.topLevelItem(4999);
    QCOMPARE(named(page), QStringLiteral("Page 5000 TfrxReportPage"));
    QCOMPARE(page->childCount(), 0);
    QCOMPARE(page->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QVERIFY(!page->isExpanded());

    // Opening a page makes its items.
    page->setExpanded(true);
    QCOMPARE(page->childCount(), 1);
    QCOMPARE(named(page->child(0)), QStringLiteral("Master Data 5000 TfrxMasterData"));
    QCOMPARE(named(page->child(0)->child(1)), QStringLiteral("Memo5000_2 TfrxMemoView"));
    QCOMPARE(ReportTreeView::refOf(page->child(0)->child(1)), ObjectRef::forView(4999, 0, 1));

    // Selecting an object of a page not yet made makes it and opens it.
    const ObjectRef memo = ObjectRef::forView(7000, 0, 0);
    doc.setSelection({memo});
    QTreeWidgetItem *item = tree.itemFor(memo);
    QVERIFY(item);
    QVERIFY(item->isSelected());
    QVERIFY(tree.topLevelItem(7000)->isExpanded());
    QCOMPARE(named(item), QStringLiteral("Memo7001_1 TfrxMemoView"));
    QCOMPARE(tree.topLevelItem(8000)->childCount(), 0); // the others wait

    // And the other way round.
    tree.itemFor(ObjectRef::forView(9999, 0, 1))->setSelected(true);
    QCOMPARE(doc.selection(), (Selection{memo, ObjectRef::forView(9999, 0, 1)}));
}

void TestManyPages::treeFollowsEditsOfMadePages()
{
    DesignerDocument doc(manyPages(1000));
    ReportTreeView tree(&doc);
    const ObjectRef memo = ObjectRef::forView(500, 0, 0);
    doc.setSelection({memo});
    QTreeWidgetItem *item = tree.itemFor(memo);
    QVERIFY(item);
    doc.modify(QStringLiteral("Move"), [](ReportTemplate &t) { t.pages[500].bands[0].views[0].left += 8; });
    QCOMPARE(tree.itemFor(memo), item); // a move keeps the items
    doc.modify(QStringLiteral("Rename"), [](ReportTemplate &t) { t.pages[500].bands[0].views[0].name = "Total"; });
    QCOMPARE(named(tree.itemFor(memo)), QStringLiteral("Total TfrxMemoView"));
    doc.modify(QStringLiteral("Rename"), [](ReportTemplate &t) { t.pages[600].name = "Back"; });
    QCOMPARE(named(tree.topLevelItem(600)), QStringLiteral("Back TfrxReportPage"));
    QCOMPARE(tree.topLevelItem(600)->childCount(), 0);
    // Removing a page moves the later ones up; an opened page stays open.
    QVERIFY(tree.topLevelItem(500)->isExpanded());
    doc.modify(QStringLiteral("Delete"), [](ReportTemplate &t) { t.pages.removeAt(0); });
    QCOMPARE(tree.topLevelItemCount(), 999);
    QCOMPARE(named(tree.topLevelItem(599)), QStringLiteral("Back TfrxReportPage"));
    QVERIFY(tree.topLevelItem(499)->isExpanded());
    QCOMPARE(named(tree.itemFor(ObjectRef::forView(499, 0, 0))), QStringLiteral("Total TfrxMemoView"));
}

void TestManyPages::treeOpensPagesOfSmallTemplates()
{
    DesignerDocument doc(manyPages(ReportTreeView::kMostOpenPages));
    ReportTreeView tree(&doc);
    for (int p = 0; p < tree.topLevelItemCount(); ++p) {
        QVERIFY(tree.topLevelItem(p)->isExpanded());
        QCOMPARE(tree.topLevelItem(p)->childCount(), 1);
        QVERIFY(tree.topLevelItem(p)->child(0)->isExpanded());
    }
    // A page the user closed stays closed when pages are added.
    tree.topLevelItem(3)->setExpanded(false);
    doc.modify(QStringLiteral("Add"), [](ReportTemplate &t) { t.pages.append(defaultPage(QStringLiteral("Last"))); });
    QVERIFY(!tree.topLevelItem(3)->isExpanded());
    QVERIFY(tree.topLevelItem(4)->isExpanded());
}

QTEST_MAIN(TestManyPages)
#include "tst_manypages.moc"
