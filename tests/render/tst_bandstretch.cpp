// SPDX-License-Identifier: GPL-3.0-or-later
// Bands that stretch to their texts: the heights layout gives them, the
// bands below moving down, page breaks, and the page drawn as measured.

#include "BandStretch.h"
#include "PagePainter.h"
#include "RenderFixture.h"

#include <QFontMetricsF>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

using namespace rpt;

const QString kLong = QStringLiteral("A long text that wraps over several lines of the memo when it is laid out "
                                     "across the width the memo has on its band.");

// A page of 100 x 100 mm without margins: a data band of `records` records
// holding `views`, and under it a summary band of 20 px.
std::shared_ptr<ReportTemplate> stretchTemplate(const QList<View> &views, bool stretched, int records = 1,
                                                double bandHeight = 20)
{
    auto report = std::make_shared<ReportTemplate>();
    Page page = defaultPage(QStringLiteral("Page1"));
    page.paperWidth = page.paperHeight = 100;
    page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 0;
    Band data;
    data.kind = BandKind::MasterData;
    data.name = QStringLiteral("MasterData1");
    data.rowCount = records;
    data.height = bandHeight;
    data.stretched = stretched;
    data.views = views;
    Band summary;
    summary.kind = BandKind::ReportSummary;
    summary.name = QStringLiteral("ReportSummary1");
    summary.top = 100;
    summary.height = 20;
    summary.views = {fixture::memo(0, 0, 200, 20, QStringLiteral("Below"))};
    summary.views[0].frame.typ = FrameAll;
    page.bands = {data, summary};
    report->pages.append(page);
    return report;
}

PreparedReport prepare(std::shared_ptr<ReportTemplate> report, bool measuring = true)
{
    PrepareOptions options;
    if (measuring)
        options.stretchedHeight = stretchedBandHeight;
    QList<PrepareProblem> problems;
    PreparedReport prepared = prepareReport(std::move(report), options, &problems);
    [&] { QVERIFY2(problems.isEmpty(), qPrintable(problems.value(0).args.join(u' '))); }();
    return prepared;
}

View stretchingMemo(const QString &text, StretchMode mode = StretchMode::ActualHeight, double width = 150)
{
    View memo = fixture::memo(0, 0, width, 20, text);
    memo.stretchMode = mode;
    memo.frame.typ = FrameAll;
    return memo;
}

double lineHeight(const View &memo)
{
    return QFontMetricsF(viewFont(memo.font)).height();
}

} // namespace

Q_DECLARE_METATYPE(rpt::View)

class TestBandStretch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bandHeights_data();
    void bandHeights();
    void bandsBelowMoveDown();
    void pageBreaksFollow();
    void withoutMeasuringKeepsHeight();
    void shiftModes_data();
    void shiftModes();
    void drawnAsMeasured();
    void hostileValues_data();
    void hostileValues();
    void printableOnlyOnScreen();
};

void TestBandStretch::bandHeights_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stretched");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("lines"); // the lines the band is as tall as; 0: its own height; -1: more than three

    const int actual = int(StretchMode::ActualHeight);
    QTest::newRow("short text fits") << QStringLiteral("Total") << true << actual << true << 0;
    QTest::newRow("empty text never shrinks") << QString() << true << actual << true << 0;
    QTest::newRow("three lines") << QStringLiteral("one\r\ntwo\r\nthree") << true << actual << true << 3;
    QTest::newRow("three lines unwrapped") << QStringLiteral("one\r\ntwo\r\nthree") << true << actual << false << 3;
    QTest::newRow("long text wrapped") << kLong << true << actual << true << -1;
    QTest::newRow("long text unwrapped is one line") << kLong << true << actual << false << 0;
    QTest::newRow("max height memo measures too")
        << QStringLiteral("one\r\ntwo") << true << int(StretchMode::MaxHeight) << true << 2;
    QTest::newRow("memo that does not stretch") << kLong << true << int(StretchMode::DontStretch) << true << 0;
    QTest::newRow("band that does not stretch") << kLong << false << actual << true << 0;
}

void TestBandStretch::bandHeights()
{
    QFETCH(QString, text);
    QFETCH(bool, stretched);
    QFETCH(int, mode);
    QFETCH(bool, wordWrap);
    QFETCH(int, lines);

    View memo = stretchingMemo(text, StretchMode(mode));
    memo.wordWrap = wordWrap;
    const PreparedReport prepared = prepare(stretchTemplate({memo}, stretched));
    QCOMPARE(prepared.pages.size(), 1);
    const PlacedBand &band = prepared.pages.at(0).bands.at(0);
    const double padding = 2 * memo.gapY;
    if (lines == 0)
        QCOMPARE(band.height, 20.0);
    else if (lines < 0)
        QVERIFY2(band.height > 3 * lineHeight(memo) + padding, qPrintable(QString::number(band.height)));
    else
        QVERIFY2(std::abs(band.height - (lines * lineHeight(memo) + padding)) < 0.5 * lines,
                 qPrintable(QString::number(band.height)));
}

void TestBandStretch::bandsBelowMoveDown()
{
    const PreparedReport prepared = prepare(stretchTemplate({stretchingMemo(kLong)}, true, 2));
    const QList<PlacedBand> &bands = prepared.pages.at(0).bands;
    QCOMPARE(bands.size(), 3);
    QVERIFY(bands.at(0).height > 20);
    QCOMPARE(bands.at(1).top, bands.at(0).height);
    QCOMPARE(bands.at(1).height, bands.at(0).height); // the same text, the same height
    QCOMPARE(bands.at(2).top, 2 * bands.at(0).height);
    QCOMPARE(bands.at(2).height, 20.0);
}

void TestBandStretch::pageBreaksFollow()
{
    // 100 mm of paper is 377.95 px; a record of 12 lines is about 180 px: two to a page.
    QString twelve;
    for (int i = 1; i <= 12; ++i)
        twelve += QStringLiteral("line %1\r\n").arg(i);
    const View memo = stretchingMemo(twelve);
    const PreparedReport prepared = prepare(stretchTemplate({memo}, true, 3));
    const double record = prepared.pages.at(0).bands.at(0).height;
    QVERIFY2(record > 150 && record < 189, qPrintable(QString::number(record)));
    QCOMPARE(prepared.pages.size(), 2);
    QCOMPARE(prepared.pages.at(0).bands.size(), 2);
    const PlacedBand &third = prepared.pages.at(1).bands.at(0);
    QCOMPARE(third.line, 3);
    QCOMPARE(third.top, 0.0);
    QCOMPARE(third.height, record);
    QCOMPARE(prepared.pages.at(1).bands.at(1).top, record); // the summary under it
}

void TestBandStretch::withoutMeasuringKeepsHeight()
{
    const PreparedReport prepared = prepare(stretchTemplate({stretchingMemo(kLong)}, true), false);
    QCOMPARE(prepared.pages.at(0).bands.at(0).height, 20.0);
    QCOMPARE(prepared.pages.at(0).bands.at(1).top, 20.0);
}

void TestBandStretch::shiftModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("left"); // of the object under the stretching memo
    QTest::addColumn<bool>("moves");

    QTest::newRow("always, under it") << int(ShiftMode::Always) << 0.0 << true;
    QTest::newRow("always, beside it") << int(ShiftMode::Always) << 200.0 << true;
    QTest::newRow("when overlapped, under it") << int(ShiftMode::WhenOverlapped) << 0.0 << true;
    QTest::newRow("when overlapped, beside it") << int(ShiftMode::WhenOverlapped) << 200.0 << false;
    QTest::newRow("never") << int(ShiftMode::DontShift) << 0.0 << false;
}

void TestBandStretch::shiftModes()
{
    QFETCH(int, mode);
    QFETCH(double, left);
    QFETCH(bool, moves);

    Band band;
    band.stretched = true;
    band.height = 60;
    View below = fixture::memo(left, 30, 100, 20, QStringLiteral("Signature"));
    below.shiftMode = ShiftMode(mode);
    View underBelow = fixture::memo(left, 50, 100, 10, QStringLiteral("Date"));
    underBelow.shiftMode = ShiftMode::WhenOverlapped;
    View cell = stretchingMemo(QString(), StretchMode::MaxHeight, 50);
    cell.left = 300;
    band.views = {stretchingMemo(kLong), below, underBelow, cell};

    const StretchedBand out = stretchBand(band, ExpressionContext());
    const double grown = out.views.at(0).height - 20;
    QVERIFY(grown > 20);
    QCOMPARE(out.views.at(1).top, moves ? 30 + grown : 30.0);
    QCOMPARE(out.views.at(1).height, 20.0);
    // What moves, moves what is under it.
    QCOMPARE(out.views.at(2).top, moves || left == 0 ? 50 + grown : 50.0);
    // The band ends under the lowest of them.
    double lowest = 60;
    for (int i = 0; i < 3; ++i)
        lowest = std::max(lowest, out.views.at(i).top + out.views.at(i).height);
    QCOMPARE(out.height, lowest);
    // A cell of the row reaches the band's bottom.
    QCOMPARE(out.views.at(3).top, 0.0);
    QCOMPARE(out.views.at(3).height, out.height);
}

void TestBandStretch::drawnAsMeasured()
{
    View memo = stretchingMemo(kLong);
    View cell = stretchingMemo(QStringLiteral("cell"), StretchMode::MaxHeight, 80);
    cell.left = 160;
    View line = fixture::line(250, 0, 0, 20);
    line.frame.typ = FrameLeft;
    line.stretchMode = StretchMode::MaxHeight;
    const PreparedReport prepared = prepare(stretchTemplate({memo, cell, line}, true));
    const PlacedBand &band = prepared.pages.at(0).bands.at(0);
    const int bottom = int(std::lround(band.height));
    const QImage image = fixture::render(prepared);
    if (const QByteArray folder = qgetenv("LEDGERLEAF_RENDER_OUT"); !folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + QStringLiteral("/band-stretch.png"));

    // The memo's text ends inside the stretched band, in its last line.
    const QRect text = fixture::inkBounds(image, QRect(3, 3, 144, bottom - 4));
    QVERIFY2(text.bottom() < bottom && text.bottom() > bottom - lineHeight(memo) - 2,
             qPrintable(QStringLiteral("%1 in %2").arg(text.bottom()).arg(bottom)));
    // The memo's frame, the cell's frame and the line reach its bottom.
    for (int x : {0, 149, 160, 239, 250})
        QVERIFY2(fixture::inkBounds(image, QRect(x, 0, 1, 500)).bottom() >= bottom - 1, qPrintable(QString::number(x)));
    QVERIFY(fixture::inkBounds(image, QRect(252, 0, 100, 500)).isNull());
    // The band below starts where the stretched band ends.
    const QRect below = fixture::inkBounds(image, QRect(0, bottom + 2, 300, 30));
    QVERIFY(!below.isNull());
    QVERIFY(below.top() <= bottom + 4);
}

void TestBandStretch::hostileValues_data()
{
    QTest::addColumn<View>("memo");
    QString huge;
    for (int i = 0; i < 50000; ++i)
        huge += QStringLiteral("word [Line#] ");
    QTest::newRow("megabyte text that changes with every record") << stretchingMemo(huge);
    View nan = stretchingMemo(kLong);
    nan.height = std::nan("");
    QTest::newRow("height not a number") << nan;
    View infinite = stretchingMemo(kLong);
    infinite.width = std::numeric_limits<double>::infinity();
    QTest::newRow("infinite width") << infinite;
    View gaps = stretchingMemo(kLong);
    gaps.gapX = 1e300;
    gaps.gapY = -1e300;
    QTest::newRow("absurd gaps") << gaps;
    View narrow = stretchingMemo(kLong, StretchMode::ActualHeight, 0.01);
    QTest::newRow("narrower than a letter") << narrow;
}

// Whatever a template holds, layout ends and every band lies on its page.
void TestBandStretch::hostileValues()
{
    QFETCH(View, memo);
    const PreparedReport prepared = prepare(stretchTemplate({memo, stretchingMemo(kLong)}, true, 20));
    QVERIFY(!prepared.pages.isEmpty());
    const double content = prepared.report->pages.at(0).contentHeightPx();
    for (const PreparedPage &page : prepared.pages)
        for (const PlacedBand &band : page.bands)
            QVERIFY(std::isfinite(band.height) && band.top >= 0 && band.top + band.height <= content + 1e-6);
    const QImage image = fixture::render(prepared, 1, int(prepared.pages.size()) - 1);
    QVERIFY(!image.isNull());
}

void TestBandStretch::printableOnlyOnScreen()
{
    View shown = fixture::memo(10, 10, 100, 30, QStringLiteral("On paper"));
    shown.frame.typ = FrameAll;
    View screenOnly = fixture::memo(150, 60, 100, 30, QStringLiteral("Screen only"));
    screenOnly.frame.typ = FrameAll;
    screenOnly.color = 0x00FFCC99;
    screenOnly.printable = false;
    const PreparedReport prepared = fixture::singleBand({shown, screenOnly});

    const auto paint = [&](const PagePaintOptions &options) {
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPage(painter, prepared, 0, options);
        return image;
    };
    const QImage preview = paint(PagePaintOptions());
    const QImage printed = paint(printedPageOptions());
    QRect differs;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            if (preview.pixel(x, y) != printed.pixel(x, y))
                differs |= QRect(x, y, 1, 1);
    // Exactly the object that is not printed: its box, frame included.
    QVERIFY2(QRect(149, 59, 102, 32).contains(differs) && differs.width() >= 99 && differs.height() >= 29,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(differs.x())
                            .arg(differs.y())
                            .arg(differs.width())
                            .arg(differs.height())));
    QVERIFY(fixture::inkBounds(printed, QRect(140, 50, 200, 60)).isNull());
    // A page picture is output too.
    QVERIFY(fixture::inkBounds(printed, QRect(0, 0, 120, 45)) == fixture::inkBounds(preview, QRect(0, 0, 120, 45)));
}

QTEST_MAIN(TestBandStretch)
#include "tst_bandstretch.moc"
