// SPDX-License-Identifier: GPL-3.0-or-later
// On screen and in pictures, lines of one template width come out the same
// number of pixels wide wherever they fall, at every zoom: frames, lines and
// rectangles at fractional positions, measured across.

#include "PagePainter.h"
#include "RenderFixture.h"

#include <QGuiApplication>
#include <QSet>
#include <QTest>

using namespace rpt;
using fixture::line;
using fixture::singleBand;

namespace {

constexpr int kLines = 12;
constexpr double kStep = 7.37; // page units between lines: every fraction of a pixel is met

View framedMemo(double left, double top, double width, double height, double penWidth)
{
    View view = fixture::memo(left, top, width, height);
    view.frame.typ = FrameAll;
    view.frame.width = penWidth;
    return view;
}

// Lengths of the runs of ink along one column (or row) of the image.
QList<int> inkRuns(const QImage &image, int at, bool column, int from, int to)
{
    QList<int> runs;
    int run = 0;
    for (int i = from; i <= to; ++i) {
        const bool ink = fixture::isInk(column ? image.pixel(at, i) : image.pixel(i, at));
        if (ink) {
            ++run;
        } else if (run > 0) {
            runs << run;
            run = 0;
        }
    }
    if (run > 0)
        runs << run;
    return runs;
}

QString describe(const QList<int> &runs)
{
    QStringList parts;
    for (int run : runs)
        parts << QString::number(run);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestRasterLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneWidthEverywhere_data();
    void oneWidthEverywhere();
};

void TestRasterLines::oneWidthEverywhere_data()
{
    QTest::addColumn<double>("penWidth"); // template units
    QTest::addColumn<double>("scale");    // device pixels per page unit (zoom, dpi / 96)
    for (double penWidth : {1.0, 2.0}) {
        for (double scale : {0.5, 0.75, 1.0, 100 / 96.0, 1.25, 1.5, 1.75, 2.0, 150 / 96.0, 300 / 96.0}) {
            const QByteArray tag = QByteArray::number(penWidth) + " px at " + QByteArray::number(scale, 'f', 3);
            QTest::newRow(tag.constData()) << penWidth << scale;
        }
    }
}

void TestRasterLines::oneWidthEverywhere()
{
    QFETCH(double, penWidth);
    QFETCH(double, scale);

    // Horizontal and vertical lines, and memo frames, each at its own
    // fraction of a pixel.
    QList<View> views;
    for (int i = 0; i < kLines; ++i) {
        views << line(10, 10.3 + i * kStep, 120, 0, penWidth);
        views << line(150.2 + i * kStep, 10, 0, 90, penWidth);
        views << framedMemo(10.1 + i * 25.13, 120.4 + i * 0.29, 15.5, 22.7, penWidth);
    }
    const QImage image = fixture::render(singleBand(views, 400, -1, 100, 100), scale);

    const auto px = [scale](double units) { return int(units * scale); };
    QSet<int> widths;
    QStringList seen;
    const auto collect = [&](const QList<int> &runs, const char *what) {
        for (int run : runs)
            widths.insert(run);
        seen << QStringLiteral("%1: %2").arg(QLatin1String(what), describe(runs));
    };
    // Across the horizontal lines, across the vertical ones, across the
    // frames' left and right sides, and across their tops and bottoms.
    collect(inkRuns(image, px(70), true, px(5), px(105)), "horizontal");
    collect(inkRuns(image, px(60), false, px(145), px(150 + kLines * kStep + 5)), "vertical");
    collect(inkRuns(image, px(131), false, px(5), px(10 + kLines * 25.13 + 20)), "frame sides");
    const QList<int> tops = inkRuns(image, px(18), true, px(115), px(160));
    collect(tops, "first frame's top and bottom");
    QVERIFY2(widths.size() == 1, qPrintable(seen.join(QStringLiteral("; "))));
    const int width = *widths.constBegin();
    QCOMPARE(width, std::max(1, int(std::lround(penWidth * scale))));
}

QTEST_MAIN(TestRasterLines)
#include "tst_rasterlines.moc"
