// SPDX-License-Identifier: GPL-3.0-or-later
// The names a printer's paper sizes and trays are shown by when the printer
// gives none of its own.

#include "PrinterWords.h"

#include <QTest>

using namespace rpt;

class TestPrinterWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void media_data();
    void media();
    void source_data();
    void source();
};

void TestPrinterWords::media_data()
{
    QTest::addColumn<QString>("pwg");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ISO size") << "iso_a4_210x297mm"
                              << "A4";
    QTest::newRow("borderless") << "iso_a4_210x297mm_borderless"
                                << "A4, borderless";
    QTest::newRow("a custom size: its measures") << "custom_148.52x209.9mm_148.52x209.9mm_borderless"
                                                 << "148.5 × 209.9 mm, borderless";
    QTest::newRow("whole measures") << "custom_8x12in_8x12in"
                                    << "8 × 12 in";
    QTest::newRow("a North American size with its measures") << "na_number-10_4.125x9.5in"
                                                             << "Number 10 (4.1 × 9.5 in)";
    QTest::newRow("Letter") << "na_letter_8.5x11in_borderless"
                            << "Letter (8.5 × 11 in), borderless";
    QTest::newRow("JIS") << "jis_b5_182x257mm"
                         << "JIS B5";
    QTest::newRow("no measures: the words") << "a4-plain"
                                            << "A4 Plain";
}

void TestPrinterWords::media()
{
    QFETCH(QString, pwg);
    QFETCH(QString, shown);
    QCOMPARE(readableMedia(pwg), shown);
}

void TestPrinterWords::source_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("shown");
    QTest::newRow("auto") << "auto"
                          << "Automatic";
    QTest::newRow("numbered tray") << "tray-1"
                                   << "Tray 1";
    QTest::newRow("tray 12") << "tray-12"
                             << "Tray 12";
    QTest::newRow("manual") << "manual"
                            << "Manual feed";
    QTest::newRow("unknown: the words") << "roll-2-left"
                                        << "Roll 2 Left";
}

void TestPrinterWords::source()
{
    QFETCH(QString, keyword);
    QFETCH(QString, shown);
    QCOMPARE(readableSource(keyword), shown);
}

QTEST_APPLESS_MAIN(TestPrinterWords)
#include "tst_printerwords.moc"
