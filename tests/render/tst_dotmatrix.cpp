// SPDX-License-Identifier: GPL-3.0-or-later
// Dot-matrix pages are laid out as ordinary pages: read and saved as they
// were, their bands prepared, their memos drawn in a fixed-pitch font one
// character a cell of their grid.

#include "PagePainter.h"
#include "RenderFixture.h"
#include "TemplateFormat.h"

#include <QTest>

namespace {

using namespace rpt;

// As a designer writes them: positions in pixels of character cells (9.6 px
// a tenth of an inch across, 17 px a line down), a printer command among them.
const QByteArray kDotMatrix = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.3" DotMatrixReport="True">
  <TfrxDMPPage Name="Page1" PaperWidth="210" PaperHeight="100" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0" FontStyle="0">
    <TfrxPageHeader Name="PageHeader1" Top="17" Width="777,6" Height="17">
      <TfrxDMPMemoView Name="Title" Left="192" Width="384" Height="17" HAlign="haCenter" Text="ВІДОМІСТЬ"/>
    </TfrxPageHeader>
    <TfrxMasterData Name="MasterData1" Top="51" Width="777,6" Height="34" RowCount="2">
      <TfrxDMPMemoView Name="Number" Width="38,4" Height="17" HAlign="haRight" Text="[Line#]"/>
      <TfrxDMPMemoView Name="Grid" Left="48" Width="480" Height="17" Text="|.........|.........|.........|.........|"/>
      <TfrxDMPMemoView Name="Narrow" Left="48" Top="17" Width="480" Height="17" FontStyle="[fsx12cpi]" Text="|.........|.........|.........|.........|"/>
      <TfrxDMPCommand Name="Reset" Width="19,2" Height="17" Command="#27#64"/>
    </TfrxMasterData>
  </TfrxDMPPage>
</TfrxReport>
)";

// The columns of the page where a '|' of the given row of text inks, from `left` on.
QList<int> barColumns(const QImage &image, int left, int top, int bottom)
{
    QList<int> columns;
    bool inside = false;
    for (int x = left; x < image.width(); ++x) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            ink += fixture::isInk(image.pixel(x, y));
        const bool bar = ink >= (bottom - top) / 2; // a bar inks most of the line; dots do not
        if (bar && !inside)
            columns.append(x);
        inside = bar;
    }
    return columns;
}

} // namespace

class TestDotMatrix : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readAndSavedAsWritten();
    void laidOutAsAnOrdinaryPage();
    void charactersFillTheirCells_data();
    void charactersFillTheirCells();
};

void TestDotMatrix::readAndSavedAsWritten()
{
    ReportTemplate report;
    LoadProblem problem;
    Notices notices;
    QVERIFY(readTemplate(kDotMatrix, QStringLiteral("dmp.fr3"), &report, &problem, &notices));
    QCOMPARE(report.pages.size(), 1);
    QVERIFY(report.pages.at(0).dotMatrix);
    QCOMPARE(report.pages.at(0).bands.size(), 2);
    const QList<View> &views = report.pages.at(0).bands.at(1).views;
    QCOMPARE(views.size(), 4);
    QCOMPARE(views.at(1).kind, ViewKind::Memo);
    QVERIFY(views.at(1).dotMatrix);
    QCOMPARE(views.at(3).kind, ViewKind::Unknown); // the printer command is kept, and named
    QCOMPARE(notices.size(), 1);
    QCOMPARE(writeTemplate(report), kDotMatrix);
}

void TestDotMatrix::laidOutAsAnOrdinaryPage()
{
    auto report = std::make_shared<ReportTemplate>();
    QVERIFY(readTemplate(kDotMatrix, QStringLiteral("dmp.fr3"), report.get(), nullptr));
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepareReport(report, PrepareOptions(), &problems);
    QVERIFY(problems.isEmpty());
    QCOMPARE(prepared.pages.size(), 1);
    const QList<PlacedBand> &bands = prepared.pages.at(0).bands;
    QCOMPARE(bands.size(), 3); // the header and two records, a line of cells under the other
    QCOMPARE(bands.at(1).top, 17.0);
    QCOMPARE(bands.at(2).top, 51.0);
    const QImage image = fixture::render(prepared, 2);
    QVERIFY(!fixture::inkBounds(image, QRect(384, 0, 768, 34)).isNull()); // the title
    QVERIFY(!fixture::inkBounds(image, QRect(0, 102, 77, 34)).isNull());  // the second record's number
}

void TestDotMatrix::charactersFillTheirCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("cell"); // px at 96 dpi
    QTest::newRow("10 characters an inch") << 0 << 9.6;
    QTest::newRow("12 characters an inch") << 1 << 8.0;
}

void TestDotMatrix::charactersFillTheirCells()
{
    QFETCH(int, row);
    QFETCH(double, cell);
    auto report = std::make_shared<ReportTemplate>();
    QVERIFY(readTemplate(kDotMatrix, QStringLiteral("dmp.fr3"), report.get(), nullptr));
    QList<PrepareProblem> problems;
    const PreparedReport prepared = prepareReport(report, PrepareOptions(), &problems);
    constexpr double kScale = 4;
    const QImage image = fixture::render(prepared, kScale);
    const int top = int((17 + 17 * row) * kScale);
    const QList<int> bars = barColumns(image, int(44 * kScale), top + int(3 * kScale), top + int(12 * kScale));
    // "|" every tenth character, each in its cell from the memo's left on.
    QCOMPARE(bars.size(), 5);
    const double start = bars.at(0) / kScale;
    QVERIFY2(start >= 48 && start < 48 + cell, qPrintable(QString::number(start)));
    for (int k = 1; k < bars.size(); ++k) {
        const double pitch = (bars.at(k) - bars.at(0)) / kScale / (10 * k);
        QVERIFY2(std::abs(pitch - cell) < 0.05 * cell, qPrintable(QStringLiteral("%1 per character").arg(pitch)));
    }
}

QTEST_MAIN(TestDotMatrix)
#include "tst_dotmatrix.moc"
