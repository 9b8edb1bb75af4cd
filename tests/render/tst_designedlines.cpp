// SPDX-License-Identifier: GPL-3.0-or-later
// Memo text breaks into lines where the designers the templates come from
// broke it: characters measured in whole pixels at the font's own size, so a
// word that fitted its box there is not cut here; a word that still does not
// fit never carries a part of itself onto a line the box cannot show.

#include "MemoTextLayout_p.h"
#include "PagePainter.h"

#include <QtTest>

using namespace rpt;

class TestDesignedLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesDrawn_data();
    void linesDrawn();
    void narrowedLineStaysInItsBox();
    void fixedPitchKeepsItsPitch();
};

void TestDesignedLines::linesDrawn_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("boxWidth");  // the memo's Width; the text has it less GapX each side
    QTest::addColumn<double>("boxHeight"); // the memo's Height; GapY each side
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    const int bold = int(FontStyle::Bold);
    // Boxes drawn by the templates' authors to hold their text on one line.
    QTest::newRow("20, Courier New bold 19 px")
        << "Courier New" << 19 << bold << 26.45671 << 26.45671 << "20" << QStringList{"20"};
    QTest::newRow("р., Courier New bold 19 px")
        << "Courier New" << 19 << bold << 26.45671 << 26.45671 << "р." << QStringList{"р."};
    QTest::newRow("Серія, Courier New 16 px")
        << "Courier New" << 16 << 0 << 52.91342 << 18.89765 << "Серія" << QStringList{"Серія"};
    QTest::newRow("a title, Courier New bold 21 px")
        << "Courier New" << 21 << bold << 493.98425 << 22.67717 << "МІНІСТЕРСТВО АГРАРНОЇ ПОЛІТИКИ УКРАЇНИ"
        << QStringList{"МІНІСТЕРСТВО АГРАРНОЇ ПОЛІТИКИ УКРАЇНИ"};
    QTest::newRow("Consumo, Arial 9 px") << "Arial" << 9 << 0 << 41.35 << 15.11811 << "Consumo"
                                         << QStringList{"Consumo"};
    QTest::newRow("Telefone:, Arial 13 px")
        << "Arial" << 13 << 0 << 56.69295 << 18.89765 << "Telefone:" << QStringList{"Telefone:"};
    QTest::newRow("Página:, Arial bold 13 px")
        << "Arial" << 13 << bold << 52.91342 << 18.89765 << "Página:" << QStringList{"Página:"};
    // Text its box holds wraps by the exact advances, at spaces.
    QTest::newRow("words wrap at spaces") << "Arial" << 13 << 0 << 120.0 << 60.0 << "Прибутковий касовий ордер № 15"
                                          << QStringList{"Прибутковий ", "касовий ", "ордер № 15"};
    QTest::newRow("всего мест, Times New Roman 11 px")
        << "Times New Roman" << 11 << 0 << 52.91342 << 15.11812 << "всего мест" << QStringList{"всего мест"};
    // A word longer than a one-line box stays whole on its line.
    QTest::newRow("long word, one line shown")
        << "Arial" << 13 << 0 << 40.0 << 18.89765 << "Consumidor" << QStringList{"Consumidor"};
    // Nor does a hyphen on the last line shown carry the word's tail away.
    QTest::newRow("E-mail:, Arial bold 16 px, one line shown")
        << "Arial" << 16 << bold << 52.91341883 << 18.8976593 << "E-mail:" << QStringList{"E-mail:"};
    // Where more lines show, a hyphen still breaks.
    QTest::newRow("hyphen, three lines shown")
        << "Arial" << 16 << bold << 52.91341883 << 60.0 << "E-mail:" << QStringList{"E-", "mail:"};
    // A paragraph indented with spaces, where the exact advances end the line
    // at no break: the line is broken as designed, not cut to its indent.
    QTest::newRow("indented paragraph keeps its first line")
        << "Arial" << 15 << 0 << 682.3154 << 124.72448024
        << "      (далі — Сторона 1) .в особі головного лікаря ,  що діє на підставі Статуту, з однієї сторони, та , "
           "(далі — Сторона 2), в особі"
        << QStringList{"      (далі — Сторона 1) .в особі головного лікаря ,  що діє на підставі Статуту, з однієї "
                       "сторони, та , ",
                       "(далі — Сторона 2), в особі"};
    // With room for more lines, it is cut where it no longer fits.
    QTest::newRow("long word, three lines shown")
        << "Arial" << 13 << 0 << 40.0 << 50.0 << "Consumidor" << QStringList{"Consu", "midor"};
}

void TestDesignedLines::linesDrawn()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(int, style);
    QFETCH(double, boxWidth);
    QFETCH(double, boxHeight);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    Font font;
    font.name = family;
    font.height = -pixels;
    font.style = style;
    const View memo; // its gaps
    const MemoTextLayout layout(text, viewFont(font), QSizeF(boxWidth - 2 * memo.gapX, boxHeight - 2 * memo.gapY),
                                HAlign::Left, VAlign::Top, true, memo.gapY);
    QCOMPARE(layout.lineTexts(), lines);
}

// A line that fits by its whole-pixel advances but not by its exact ones is
// narrowed into the box instead of running out of it.
void TestDesignedLines::narrowedLineStaysInItsBox()
{
    const QFont font = [] {
        Font f;
        f.name = QStringLiteral("Courier New");
        f.height = -19;
        f.style = int(FontStyle::Bold);
        return viewFont(f);
    }();
    const double width = 26.45671 - 4;
    for (const HAlign hAlign : {HAlign::Left, HAlign::Center, HAlign::Right}) {
        const MemoTextLayout layout(QStringLiteral("20"), font, QSizeF(width, 24), hAlign, VAlign::Top, true, 1);
        QCOMPARE(layout.lineCount(), 1);
        const QRectF line = layout.lineRects().constFirst();
        QVERIFY2(line.left() >= -0.1 && line.right() <= width + 0.1,
                 qPrintable(QStringLiteral("%1..%2 in 0..%3").arg(line.left()).arg(line.right()).arg(width)));
        QVERIFY(layout.narrowed());
    }
}

// A character grid's fixed pitch breaks by its exact advances: eighteen cells
// hold eighteen characters, not more.
void TestDesignedLines::fixedPitchKeepsItsPitch()
{
    QFont font = viewFont(Font{QStringLiteral("Courier New"), -16});
    font.setFixedPitch(true);
    const double cell = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    const QString text = QStringLiteral("0123456789ABCDEFGHIJKLMNOP");
    const MemoTextLayout layout(text, font, QSizeF(18 * cell + 0.01, 100), HAlign::Left, VAlign::Top, true);
    QCOMPARE(layout.lineTexts(), (QStringList{"0123456789ABCDEFGH", "IJKLMNOP"}));
    QVERIFY(!layout.narrowed());
}

QTEST_MAIN(TestDesignedLines)
#include "tst_designedlines.moc"
