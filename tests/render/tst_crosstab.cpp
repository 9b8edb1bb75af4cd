// SPDX-License-Identifier: GPL-3.0-or-later
// Cross-tabs on a blank form: their fixed cells as a grid, read from the
// memos the template stores for each part.

#include "BandStretch.h"
#include "CrossTabGrid_p.h"
#include "ObjectKinds.h"
#include "RenderFixture.h"
#include "ReportEngine.h"
#include "TemplateFormat.h"

#include <QStringDecoder>
#include <QtEndian>
#include <QtTest>

using namespace rpt;

namespace {

// A part's memo as a template stores it.
QByteArray memoMarkup(double width, double height, const QByteArray &text = {}, const QByteArray &extra = {})
{
    return "<TfrxMemoView Name=\"\" Left=\"10\" Top=\"10\" Width=\"" + QByteArray::number(width) + "\" Height=\"" +
           QByteArray::number(height) + "\" Frame.Typ=\"15\" Memo.Text=\"" + text + "\" " + extra + "/>";
}

// PropData as designers write it: the named binary value "Memos" holding the parts.
QString propData(const QByteArray &cells, const QByteArray &columns, const QByteArray &columnTotals,
                 const QByteArray &rows, const QByteArray &rowTotals)
{
    const QByteArray markup = "<?xml version=\"1.0\" encoding=\"utf-8\"?><cross><cellmemos>" + cells +
                              "</cellmemos><columnmemos>" + columns + "</columnmemos><columntotalmemos>" +
                              columnTotals + "</columntotalmemos><rowmemos>" + rows + "</rowmemos><rowtotalmemos>" +
                              rowTotals + "</rowtotalmemos><cellfunctions><item 1/></cellfunctions></cross>";
    QByteArray stream = "\x05Memos\x0A";
    char length[4];
    qToLittleEndian<quint32>(quint32(markup.size()), length);
    stream.append(length, 4);
    stream += markup;
    return QString::fromLatin1(stream.toHex().toUpper());
}

View crossTab(const QString &data, const QList<KindValue> &values)
{
    View view = makeView(ViewKind::DBCrossTab);
    view.name = QStringLiteral("DBCross1");
    view.values = values;
    if (!data.isEmpty())
        view.extraAttributes.append({QStringLiteral("PropData"), data, {}, {}});
    return view;
}

const QByteArray kTotal = "\xC2\xF1\xFC\xEE\xE3\xEE"; // "Всього" in Windows-1251, as such files hold it

} // namespace

class TestCrossTab : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cells_data();
    void cells();
    void readFromATemplateAndDrawn();
    void gridGrowsItsBand();
};

void TestCrossTab::cells_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<QStringList>("texts");

    const QString total = QStringLiteral("Всього");
    QTest::newRow("one level of each, both totals")
        << crossTab(propData(memoMarkup(108, 22, "0,00"), memoMarkup(108, 22), memoMarkup(54, 22, kTotal),
                             memoMarkup(74, 22), memoMarkup(74, 22, kTotal)),
                    {})
        << QList<QRectF>{{74, 0, 108, 22},  {182, 0, 54, 22}, {0, 22, 74, 22},   {74, 22, 108, 22},
                         {182, 22, 54, 22}, {0, 44, 74, 22},  {74, 44, 108, 22}, {182, 44, 54, 22}}
        << QStringList{{}, total, {}, {}, {}, total, {}, {}};
    QTest::newRow("levels across and down, cells stacked, no totals")
        << crossTab(propData(memoMarkup(50, 22) + memoMarkup(50, 22), memoMarkup(50, 20) + memoMarkup(40, 15),
                             memoMarkup(30, 35) + memoMarkup(30, 15), memoMarkup(30, 44) + memoMarkup(40, 44),
                             memoMarkup(70, 22) + memoMarkup(40, 22)),
                    {{QStringLiteral("CellLevels"), 2},
                     {QStringLiteral("ColumnLevels"), 2},
                     {QStringLiteral("RowLevels"), 2},
                     {QStringLiteral("ShowColumnTotal"), false},
                     {QStringLiteral("ShowRowTotal"), false}})
        << QList<QRectF>{{70, 0, 50, 20},  {70, 20, 50, 15}, {0, 35, 30, 44},
                         {30, 35, 40, 44}, {70, 35, 50, 22}, {70, 57, 50, 22}}
        << QStringList{{}, {}, {}, {}, {}, {}};
    QTest::newRow("more levels stated than memos stored")
        << crossTab(propData(memoMarkup(60, 20), memoMarkup(60, 20), {}, memoMarkup(40, 20), {}),
                    {{QStringLiteral("RowLevels"), 3}})
        << QList<QRectF>{{40, 0, 60, 20}, {0, 20, 40, 20}, {40, 20, 60, 20}} << QStringList{{}, {}, {}};
    QTest::newRow("a row taller than its cells")
        << crossTab(propData(memoMarkup(60, 20), memoMarkup(60, 20), {}, memoMarkup(40, 30), {}), {})
        << QList<QRectF>{{40, 0, 60, 20}, {0, 20, 40, 30}, {40, 20, 60, 30}} << QStringList{{}, {}, {}};
    const double w = makeView(ViewKind::Memo).width, h = makeView(ViewKind::Memo).height;
    QTest::newRow("no stored cells: plain ones")
        << crossTab({}, {}) << QList<QRectF>{{w, 0, w, h}, {0, h, w, h}, {w, h, w, h}} << QStringList{{}, {}, {}};
    QTest::newRow("stored cells unreadable: plain ones")
        << crossTab(QStringLiteral("0102FFFF"), {}) << QList<QRectF>{{w, 0, w, h}, {0, h, w, h}, {w, h, w, h}}
        << QStringList{{}, {}, {}};
}

void TestCrossTab::cells()
{
    QFETCH(View, view);
    QFETCH(QList<QRectF>, rects);
    QFETCH(QStringList, texts);
    const QList<CrossTabCell> cells = crossTabCells(view);
    QList<QRectF> gotRects;
    QStringList gotTexts;
    for (const CrossTabCell &cell : cells) {
        gotRects.append(cell.rect);
        gotTexts.append(cell.memo.text);
        QCOMPARE(QSizeF(cell.memo.width, cell.memo.height), cell.rect.size());
        QVERIFY(cell.memo.frame.typ == FrameAll);
    }
    QCOMPARE(gotRects, rects);
    QCOMPARE(gotTexts, texts);
}

// A template's cross-tab is read as one, drawn as its grid with no notice,
// and written back as it was.
void TestCrossTab::readFromATemplateAndDrawn()
{
    QFile file(QStringLiteral(LEDGERLEAF_TEST_DATA "/crosstab.fr3"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    auto report = std::make_shared<ReportTemplate>();
    Notices notices;
    QVERIFY(readTemplate(bytes, file.fileName(), report.get(), nullptr, &notices));
    QVERIFY(notices.isEmpty());
    QCOMPARE(writeTemplate(*report), bytes);
    const View &view = report->pages.at(0).bands.at(0).views.at(0);
    QCOMPARE(view.kind, ViewKind::DBCrossTab);

    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepareReport(report, PrepareOptions(), &problems);
    QVERIFY(problems.isEmpty());
    QVERIFY2(prepared.notices.isEmpty(), qPrintable(prepared.notices.value(0).args.value(0)));
    const QImage image = fixture::render(prepared, 2);
    // The grid's outer frame: 160 + 60 wide, 20 + 22 + 22 tall, from the cross-tab's corner.
    const QPointF origin = (printableOrigin(report->pages.at(0)) + QPointF(view.left, view.top)) * 2;
    const QRect grid = fixture::inkBounds(image, QRectF(origin, QSizeF(400, 120) * 2).toAlignedRect());
    QVERIFY(std::abs(grid.left() - origin.x()) <= 2 && std::abs(grid.top() - origin.y()) <= 2);
    QVERIFY2(std::abs(grid.width() - 2 * 220) <= 3 && std::abs(grid.height() - 2 * 64) <= 3,
             qPrintable(QStringLiteral("%1x%2").arg(grid.width()).arg(grid.height())));
    // The corner above the row headers stays empty.
    QCOMPARE(fixture::inkCount(image, QRectF(origin + QPointF(4, 4), QSizeF(2 * 100 - 8, 2 * 20 - 8)).toRect()), 0);
}

// A grid taller than the cross-tab's box grows its band, whether or not the
// band stretches, and what lies below it moves down instead of being drawn over.
void TestCrossTab::gridGrowsItsBand()
{
    QFile file(QStringLiteral(LEDGERLEAF_TEST_DATA "/crosstab.fr3"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    ReportTemplate report;
    QVERIFY(readTemplate(file.readAll(), file.fileName(), &report, nullptr, nullptr));
    Band band = report.pages.at(0).bands.at(0);
    band.stretched = false;
    View &grid = band.views[0];
    grid.top = 0;
    grid.height = 20; // the grid itself is 64 tall
    band.height = 40;
    View below;
    below.name = QStringLiteral("Below");
    below.top = 30;
    below.height = 10;
    below.width = 50;
    below.text = QStringLiteral("under the grid");
    band.views = {grid, below};

    QVERIFY(bandGrows(band));
    const StretchedBand out = stretchBand(band, ExpressionContext());
    QCOMPARE(out.views.at(0).height, 64.0);
    QCOMPARE(out.views.at(1).top, 30.0 + 44.0);
    QCOMPARE(out.height, 40.0 + 44.0);

    // Without a cross-tab the band keeps its height.
    band.views = {below};
    QVERIFY(!bandGrows(band));
    QCOMPARE(stretchBand(band, ExpressionContext()).height, 40.0);
}

QTEST_MAIN(TestCrossTab)
#include "tst_crosstab.moc"
