// SPDX-License-Identifier: GPL-3.0-or-later
// The designer's document and the page geometry the canvas works with.

#include "DesignerDocument.h"
#include "DesignerEdits.h"
#include "DesignerGeometry.h"

#include <QSignalSpy>
#include <QTest>

using namespace rpt;

namespace {

View memo(const QString &name, double left, double top)
{
    View view;
    view.name = name;
    view.left = left;
    view.top = top;
    view.width = 50;
    view.height = 20;
    return view;
}

Band band(BandKind kind, const QString &name, double height, const QString &child = QString())
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.child = child;
    return b;
}

ReportTemplate twoBands()
{
    ReportTemplate report;
    Page page = defaultPage(QStringLiteral("Page1"));
    Band master = band(BandKind::MasterData, QStringLiteral("MasterData1"), 100);
    master.views = {memo(QStringLiteral("Memo1"), 10, 10), memo(QStringLiteral("Memo2"), 80, 10)};
    page.bands = {master, band(BandKind::PageFooter, QStringLiteral("PageFooter1"), 30)};
    report.pages = {page};
    return report;
}

} // namespace

class TestDesignerDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modifyUndoRedo();
    void noChangeNoCommand();
    void mergedDrag();
    void selectionFollowsUndo();
    void staleSelectionDropped();
    void resetClearsHistory();
    void layoutOrder_data();
    void layoutOrder();
    void stackedPlaces();
    void resizeHandles_data();
    void resizeHandles();
    void uniqueNames();
    void moveAcrossBands_data();
    void moveAcrossBands();
    void reorder();
};

void TestDesignerDocument::modifyUndoRedo()
{
    DesignerDocument doc(twoBands(), QStringLiteral("/tmp/x.fr3"));
    QSignalSpy changed(&doc, &DesignerDocument::changed);
    QSignalSpy modified(&doc, &DesignerDocument::modifiedChanged);
    QVERIFY(!doc.isModified());
    QVERIFY(doc.modify(QStringLiteral("Move"), [](ReportTemplate &t) { t.pages[0].bands[0].views[0].left = 30; }));
    QCOMPARE(doc.report().pages[0].bands[0].views[0].left, 30.0);
    QVERIFY(doc.isModified());
    QCOMPARE(modified.count(), 1);
    QCOMPARE(doc.undoStack()->undoText(), QStringLiteral("Move"));
    doc.undoStack()->undo();
    QCOMPARE(doc.report(), twoBands());
    QVERIFY(!doc.isModified());
    doc.undoStack()->redo();
    QCOMPARE(doc.report().pages[0].bands[0].views[0].left, 30.0);
    QCOMPARE(changed.count(), 3);
}

void TestDesignerDocument::noChangeNoCommand()
{
    DesignerDocument doc(twoBands());
    QVERIFY(!doc.modify(QStringLiteral("Move"), [](ReportTemplate &t) { t.pages[0].bands[0].views[0].left = 10; }));
    QCOMPARE(doc.undoStack()->count(), 0);
    QVERIFY(!doc.isModified());
}

void TestDesignerDocument::mergedDrag()
{
    DesignerDocument doc(twoBands());
    const quint64 key = doc.newMergeKey();
    for (int step = 1; step <= 5; ++step)
        doc.modify(
            QStringLiteral("Move"), [&](ReportTemplate &t) { t.pages[0].bands[0].views[0].left = 10 + step; },
            std::nullopt, key);
    QCOMPARE(doc.undoStack()->count(), 1);
    // A new gesture is a new step.
    doc.modify(
        QStringLiteral("Move"), [](ReportTemplate &t) { t.pages[0].bands[0].views[0].left = 40; }, std::nullopt,
        doc.newMergeKey());
    QCOMPARE(doc.undoStack()->count(), 2);
    doc.undoStack()->undo();
    QCOMPARE(doc.report().pages[0].bands[0].views[0].left, 15.0);
    doc.undoStack()->undo();
    QCOMPARE(doc.report(), twoBands());
}

void TestDesignerDocument::selectionFollowsUndo()
{
    DesignerDocument doc(twoBands());
    const ObjectRef first = ObjectRef::forView(0, 0, 0);
    doc.setSelection({first});
    const ObjectRef added = ObjectRef::forView(0, 1, 0);
    doc.modify(
        QStringLiteral("Insert Memo"),
        [](ReportTemplate &t) { t.pages[0].bands[1].views.append(memo(QStringLiteral("Memo3"), 0, 0)); },
        Selection{added});
    QCOMPARE(doc.selection(), Selection{added});
    doc.undoStack()->undo();
    QCOMPARE(doc.selection(), Selection{first});
    doc.undoStack()->redo();
    QCOMPARE(doc.selection(), Selection{added});
}

void TestDesignerDocument::staleSelectionDropped()
{
    DesignerDocument doc(twoBands());
    doc.setSelection(
        {ObjectRef::forView(0, 0, 1), ObjectRef::forView(0, 0, 7), ObjectRef::forBand(0, 1), ObjectRef::forPage(3)});
    QCOMPARE(doc.selection(), (Selection{ObjectRef::forView(0, 0, 1), ObjectRef::forBand(0, 1)}));
    doc.modify(QStringLiteral("Delete"), [](ReportTemplate &t) { t.pages[0].bands[0].views.removeAt(1); });
    QCOMPARE(doc.selection(), Selection{ObjectRef::forBand(0, 1)});
}

void TestDesignerDocument::resetClearsHistory()
{
    DesignerDocument doc(twoBands());
    doc.modify(QStringLiteral("Move"), [](ReportTemplate &t) { t.pages[0].bands[0].views[0].left = 1; });
    doc.setSelection({ObjectRef::forView(0, 0, 0)});
    doc.resetReport(ReportTemplate(), QStringLiteral("other.fr3"));
    QCOMPARE(doc.undoStack()->count(), 0);
    QVERIFY(doc.selection().isEmpty());
    QVERIFY(!doc.isModified());
    QCOMPARE(doc.fileName(), QStringLiteral("other.fr3"));
}

void TestDesignerDocument::layoutOrder_data()
{
    QTest::addColumn<QList<Band>>("bands");
    QTest::addColumn<QList<int>>("order");
    const auto b = [](BandKind kind, const char *name, const char *child = "") {
        return band(kind, QString::fromLatin1(name), 10, QString::fromLatin1(child));
    };
    QTest::newRow("footer before title in the file")
        << QList<Band>{b(BandKind::PageFooter, "F"), b(BandKind::MasterData, "M"), b(BandKind::ReportTitle, "T")}
        << QList<int>{2, 1, 0};
    QTest::newRow("header, data, footer keep file order")
        << QList<Band>{b(BandKind::ReportSummary, "S"), b(BandKind::Header, "H"), b(BandKind::MasterData, "M"),
                       b(BandKind::Footer, "F"), b(BandKind::PageHeader, "P")}
        << QList<int>{4, 1, 2, 3, 0};
    QTest::newRow("child follows the band naming it")
        << QList<Band>{b(BandKind::Child, "C"), b(BandKind::PageFooter, "PF"), b(BandKind::MasterData, "M", "C")}
        << QList<int>{2, 0, 1};
    QTest::newRow("children naming each other still appear once")
        << QList<Band>{b(BandKind::Child, "A", "B"), b(BandKind::Child, "B", "A")} << QList<int>{0, 1};
}

void TestDesignerDocument::layoutOrder()
{
    QFETCH(QList<Band>, bands);
    QFETCH(QList<int>, order);
    Page page = defaultPage(QStringLiteral("Page1"));
    page.bands = bands;
    QCOMPARE(bandLayoutOrder(page), order);
}

void TestDesignerDocument::stackedPlaces()
{
    const ReportTemplate report = twoBands();
    const auto places = layoutBands(report.pages[0]);
    QCOMPARE(places.size(), 2);
    const double top = 10 * kPixelsPerMm;
    QCOMPARE(places[0].caption.top(), top);
    QCOMPARE(places[0].body.top(), top + kBandCaptionHeight);
    QCOMPARE(places[0].body.height(), 100.0);
    QCOMPARE(places[1].body.top(), top + 2 * kBandCaptionHeight + 100);
    QCOMPARE(places[0].body.width(), report.pages[0].contentWidthPx());
    QCOMPARE(bandBodyAt(places, places[1].body.center()), 1);
    QCOMPARE(bandBodyAt(places, places[1].caption.center()), -1);
    QCOMPARE(bandCaptionAt(places, places[1].caption.center()), 1);
    QCOMPARE(nearestBand(places, QPointF(100, 5000)), 1);
    const View &second = report.pages[0].bands[0].views[1];
    QCOMPARE(viewRect(second, places[0]), QRectF(places[0].body.left() + 80, places[0].body.top() + 10, 50, 20));
}

void TestDesignerDocument::resizeHandles_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<QRectF>("result");
    const QRectF r(10, 10, 100, 50);
    QTest::newRow("top-left") << int(Handle::TopLeft) << QPointF(5, 5) << QRectF(15, 15, 95, 45);
    QTest::newRow("top only moves the top") << int(Handle::Top) << QPointF(30, -10) << QRectF(10, 0, 100, 60);
    QTest::newRow("right") << int(Handle::Right) << QPointF(20, 99) << QRectF(10, 10, 120, 50);
    QTest::newRow("bottom-right") << int(Handle::BottomRight) << QPointF(-50, 10) << QRectF(10, 10, 50, 60);
    QTest::newRow("left past the right edge flips") << int(Handle::Left) << QPointF(150, 0) << QRectF(110, 10, 50, 50);
    QTest::newRow("bottom-left") << int(Handle::BottomLeft) << QPointF(-10, -10) << QRectF(0, 10, 110, 40);
    Q_UNUSED(r);
}

void TestDesignerDocument::resizeHandles()
{
    QFETCH(int, handle);
    QFETCH(QPointF, delta);
    QFETCH(QRectF, result);
    QCOMPARE(resizedRect(QRectF(10, 10, 100, 50), Handle(handle), delta), result);
    QCOMPARE(handlePoints(QRectF(0, 0, 10, 20)).size(), 8);
}

void TestDesignerDocument::uniqueNames()
{
    const ReportTemplate report = twoBands();
    QCOMPARE(uniqueName(report, QStringLiteral("Memo")), QStringLiteral("Memo3"));
    QCOMPARE(uniqueName(report, QStringLiteral("MasterData")), QStringLiteral("MasterData2"));
    QCOMPARE(uniqueName(report, QStringLiteral("Line")), QStringLiteral("Line1"));
}

void TestDesignerDocument::moveAcrossBands_data()
{
    // MasterData1 (100 px) holds Memo1 at top 90 and Memo2 at top 10; PageFooter1 (30 px) follows.
    QTest::addColumn<Selection>("moved");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<QStringList>("master"); // names left in the master band, in order
    QTest::addColumn<QStringList>("footer");
    QTest::addColumn<Selection>("after");
    const ObjectRef memo1 = ObjectRef::forView(0, 0, 0), memo2 = ObjectRef::forView(0, 0, 1);
    const QStringList both{QStringLiteral("Memo1"), QStringLiteral("Memo2")};
    QTest::newRow("within the band") << Selection{memo2} << QPointF(5, 5) << both << QStringList() << Selection{memo2};
    QTest::newRow("down into the footer")
        << Selection{memo1} << QPointF(0, 30) << QStringList{QStringLiteral("Memo2")}
        << QStringList{QStringLiteral("Memo1")} << Selection{ObjectRef::forView(0, 1, 0)};
    QTest::newRow("one leaves, the other stays and its index follows")
        << Selection{memo1, memo2} << QPointF(0, 30) << QStringList{QStringLiteral("Memo2")}
        << QStringList{QStringLiteral("Memo1")} << Selection{ObjectRef::forView(0, 0, 0), ObjectRef::forView(0, 1, 0)};
    QTest::newRow("both leave in their order") << Selection{memo2, memo1} << QPointF(0, 500) << QStringList() << both
                                               << Selection{ObjectRef::forView(0, 1, 0), ObjectRef::forView(0, 1, 1)};
    QTest::newRow("above all bands: the first band")
        << Selection{memo2} << QPointF(0, -200) << both << QStringList() << Selection{memo2};
}

void TestDesignerDocument::moveAcrossBands()
{
    QFETCH(Selection, moved);
    QFETCH(QPointF, delta);
    QFETCH(QStringList, master);
    QFETCH(QStringList, footer);
    QFETCH(Selection, after);
    ReportTemplate report = twoBands();
    report.pages[0].bands[0].views[0].top = 90;
    const EditResult result = moveViews(report, 0, moved, delta, 0);
    const auto names = [&](int band) {
        QStringList list;
        for (const View &view : result.report.pages[0].bands[band].views)
            list.append(view.name);
        return list;
    };
    QCOMPARE(names(0), master);
    QCOMPARE(names(1), footer);
    QCOMPARE(result.selection, after);
    // Each moved view (found by name in the new selection) lands delta away on the page.
    const auto before = layoutBands(report.pages[0]), now = layoutBands(result.report.pages[0]);
    for (const ObjectRef &ref : moved) {
        const View *old = findView(report, ref);
        const auto found = std::find_if(after.begin(), after.end(), [&](const ObjectRef &r) {
            return findView(result.report, r)->name == old->name;
        });
        QVERIFY(found != after.end());
        const QRectF was = viewRect(*old, *placeOfBand(before, ref.band));
        const QRectF is = viewRect(*findView(result.report, *found), *placeOfBand(now, found->band));
        QCOMPARE(is.topLeft(), was.topLeft() + delta);
    }
}

void TestDesignerDocument::reorder()
{
    ReportTemplate report = twoBands();
    report.pages[0].bands[0].views.append(memo(QStringLiteral("Memo3"), 0, 0));
    const Selection first{ObjectRef::forView(0, 0, 0)};
    const EditResult front = reorderViews(report, first, true);
    QCOMPARE(front.report.pages[0].bands[0].views.last().name, QStringLiteral("Memo1"));
    QCOMPARE(front.selection, Selection{ObjectRef::forView(0, 0, 2)});
    const EditResult back = reorderViews(front.report, front.selection, false);
    QCOMPARE(back.report, report);
    QCOMPARE(back.selection, first);
}

QTEST_GUILESS_MAIN(TestDesignerDocument)
#include "tst_designerdocument.moc"
