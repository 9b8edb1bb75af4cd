// SPDX-License-Identifier: GPL-3.0-or-later
// Template colours as drawn and as written back: system colours, plain
// blue-green-red values, no colour.
#include "ReportModel.h"
#include "TemplateColors.h"

#include <QTest>

using namespace rpt;

class TestTemplateColors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bothWays_data();
    void bothWays();
};

void TestTemplateColors::bothWays_data()
{
    QTest::addColumn<uint>("stated");
    QTest::addColumn<QString>("drawn"); // empty: nothing drawn
    QTest::addColumn<uint>("written");  // what the colour drawn is written back as
    QTest::newRow("clBtnFace") << 0x8000000Fu << "#f0f0f0" << 0xF0F0F0u;
    QTest::newRow("clWindow") << 0x80000005u << "#ffffff" << 0xFFFFFFu;
    QTest::newRow("clWindowText") << 0x80000008u << "#000000" << 0x000000u;
    QTest::newRow("clHighlight") << 0x8000000Du << "#0078d7" << 0xD77800u;
    QTest::newRow("system colour, high byte FF") << 0xFF00000Fu << "#f0f0f0" << 0xF0F0F0u;
    QTest::newRow("system colour not known here") << 0x800000FFu << "" << kColorNone;
    QTest::newRow("red") << 0x0000FFu << "#ff0000" << 0x0000FFu;
    QTest::newRow("blue") << 0xFF0000u << "#0000ff" << 0xFF0000u;
    QTest::newRow("mixed") << 0x336699u << "#996633" << 0x336699u;
    QTest::newRow("black") << 0u << "#000000" << 0u;
    QTest::newRow("clNone") << kColorNone << "" << kColorNone;
    QTest::newRow("clDefault") << 0x20000000u << "" << kColorNone;
}

void TestTemplateColors::bothWays()
{
    QFETCH(uint, stated);
    QFETCH(QString, drawn);
    QFETCH(uint, written);
    const QColor color = templateColor(stated);
    QCOMPARE(color.isValid(), !drawn.isEmpty());
    if (color.isValid())
        QCOMPARE(color.name(), drawn);
    QCOMPARE(uint(templateColorValue(color)), written);
    if (!drawn.isEmpty())
        QCOMPARE(uint(templateColorValue(QColor(drawn))), written);
}

QTEST_MAIN(TestTemplateColors)
#include "tst_templatecolors.moc"
