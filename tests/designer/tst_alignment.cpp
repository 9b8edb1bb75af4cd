// SPDX-License-Identifier: GPL-3.0-or-later
// Alignment commands as a table of rectangles before and after.
#include "Alignment.h"

#include <QTest>

using rpt::AlignCommand;

Q_DECLARE_METATYPE(AlignCommand)

class TestAlignment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void align_data();
    void align();
    void tooFewObjectsChangeNothing_data();
    void tooFewObjectsChangeNothing();
};

using Rects = QList<QRectF>;

void TestAlignment::align_data()
{
    QTest::addColumn<AlignCommand>("command");
    QTest::addColumn<Rects>("before");
    QTest::addColumn<Rects>("containers");
    QTest::addColumn<Rects>("after");

    // Three objects of different sizes; the first is the reference.
    const QRectF a(10, 20, 100, 30), b(50, 70, 40, 10), c(200, 5, 60, 80);
    const Rects three{a, b, c};

    QTest::newRow("lefts: to the first's left")
        << AlignCommand::Lefts << three << Rects{} << Rects{a, {10, 70, 40, 10}, {10, 5, 60, 80}};
    QTest::newRow("rights: right edges at 110")
        << AlignCommand::Rights << three << Rects{} << Rects{a, {70, 70, 40, 10}, {50, 5, 60, 80}};
    QTest::newRow("tops: to the first's top")
        << AlignCommand::Tops << three << Rects{} << Rects{a, {50, 20, 40, 10}, {200, 20, 60, 80}};
    QTest::newRow("bottoms: bottom edges at 50")
        << AlignCommand::Bottoms << three << Rects{} << Rects{a, {50, 40, 40, 10}, {200, -30, 60, 80}};
    QTest::newRow("h centres: centre x 60")
        << AlignCommand::HCenters << three << Rects{} << Rects{a, {40, 70, 40, 10}, {30, 5, 60, 80}};
    QTest::newRow("v centres: centre y 35")
        << AlignCommand::VCenters << three << Rects{} << Rects{a, {50, 30, 40, 10}, {200, -5, 60, 80}};
    QTest::newRow("same width keeps position")
        << AlignCommand::SameWidth << three << Rects{} << Rects{a, {50, 70, 100, 10}, {200, 5, 100, 80}};
    QTest::newRow("same height keeps position")
        << AlignCommand::SameHeight << three << Rects{} << Rects{a, {50, 70, 40, 30}, {200, 5, 60, 30}};
    QTest::newRow("same size") << AlignCommand::SameSize << three << Rects{}
                               << Rects{a, {50, 70, 100, 30}, {200, 5, 100, 30}};

    // Distribution: outermost stay, gaps equal. Span 0..300, widths 50+20+30 = 100, gaps 100.
    QTest::newRow("distribute h, given out of order")
        << AlignCommand::DistributeH << Rects{{0, 0, 50, 10}, {270, 5, 30, 10}, {60, 9, 20, 10}} << Rects{}
        << Rects{{0, 0, 50, 10}, {270, 5, 30, 10}, {150, 9, 20, 10}};
    QTest::newRow("distribute h, four objects")
        << AlignCommand::DistributeH << Rects{{0, 0, 10, 10}, {11, 0, 10, 10}, {12, 0, 10, 10}, {90, 0, 10, 10}}
        << Rects{} << Rects{{0, 0, 10, 10}, {30, 0, 10, 10}, {60, 0, 10, 10}, {90, 0, 10, 10}};
    // Span 10..110, heights 20+20+20, gaps 20.
    QTest::newRow("distribute v") << AlignCommand::DistributeV << Rects{{0, 10, 5, 20}, {3, 31, 5, 20}, {7, 90, 5, 20}}
                                  << Rects{} << Rects{{0, 10, 5, 20}, {3, 50, 5, 20}, {7, 90, 5, 20}};
    // Objects overlapping more than the span: gaps turn negative, order stays.
    QTest::newRow("distribute h, overlapping")
        << AlignCommand::DistributeH << Rects{{0, 0, 40, 10}, {10, 0, 40, 10}, {20, 0, 40, 10}} << Rects{}
        << Rects{{0, 0, 40, 10}, {10, 0, 40, 10}, {20, 0, 40, 10}};

    // Centring in the band: each in its own container.
    QTest::newRow("centre in band h") << AlignCommand::CenterInBandH << Rects{{5, 5, 100, 10}, {0, 0, 50, 10}}
                                      << Rects{{0, 0, 700, 40}, {0, 100, 300, 20}}
                                      << Rects{{300, 5, 100, 10}, {125, 0, 50, 10}};
    QTest::newRow("centre in band v") << AlignCommand::CenterInBandV << Rects{{5, 5, 100, 10}, {0, 0, 50, 10}}
                                      << Rects{{0, 0, 700, 40}, {0, 100, 300, 20}}
                                      << Rects{{5, 15, 100, 10}, {0, 105, 50, 10}};
    QTest::newRow("centre in band, one object")
        << AlignCommand::CenterInBandH << Rects{{0, 0, 10, 10}} << Rects{{-20, 0, 30, 10}} << Rects{{-10, 0, 10, 10}};
    QTest::newRow("centre in band without container stays")
        << AlignCommand::CenterInBandH << Rects{{3, 4, 10, 10}} << Rects{} << Rects{{3, 4, 10, 10}};
}

void TestAlignment::align()
{
    QFETCH(AlignCommand, command);
    QFETCH(Rects, before);
    QFETCH(Rects, containers);
    QFETCH(Rects, after);
    const Rects result = rpt::alignRects(command, before, containers);
    QCOMPARE(result.size(), after.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        // Fuzzy: distribution divides.
        QVERIFY2(qAbs(result[i].left() - after[i].left()) < 1e-9 && qAbs(result[i].top() - after[i].top()) < 1e-9 &&
                     qAbs(result[i].width() - after[i].width()) < 1e-9 &&
                     qAbs(result[i].height() - after[i].height()) < 1e-9,
                 qPrintable(QStringLiteral("object %1: got %2,%3 %4x%5")
                                .arg(i)
                                .arg(result[i].left())
                                .arg(result[i].top())
                                .arg(result[i].width())
                                .arg(result[i].height())));
    }
}

void TestAlignment::tooFewObjectsChangeNothing_data()
{
    QTest::addColumn<AlignCommand>("command");
    QTest::addColumn<Rects>("before");
    QTest::newRow("lefts with one") << AlignCommand::Lefts << Rects{{1, 2, 3, 4}};
    QTest::newRow("same size with none") << AlignCommand::SameSize << Rects{};
    QTest::newRow("distribute h with two") << AlignCommand::DistributeH << Rects{{0, 0, 5, 5}, {50, 0, 5, 5}};
    QTest::newRow("distribute v with two") << AlignCommand::DistributeV << Rects{{0, 0, 5, 5}, {0, 50, 5, 5}};
    QTest::newRow("centre in band with none") << AlignCommand::CenterInBandV << Rects{};
}

void TestAlignment::tooFewObjectsChangeNothing()
{
    QFETCH(AlignCommand, command);
    QFETCH(Rects, before);
    QCOMPARE(rpt::alignRects(command, before, {{0, 0, 1000, 1000}}), before);
}

QTEST_GUILESS_MAIN(TestAlignment)
#include "tst_alignment.moc"
