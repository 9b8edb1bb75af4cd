// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProductVersion.h"

#include <QTest>
#include <QtEndian>

using versioninfo::Translation;
using versioninfo::VersionInfo;

Q_DECLARE_METATYPE(VersionInfo)

namespace {

using Strings = QList<QPair<QString, QString>>;

VersionInfo info(QList<Translation> translations, QList<QPair<QString, Strings>> tables, bool hasList = true)
{
    VersionInfo v;
    v.translations = std::move(translations);
    v.stringTables = std::move(tables);
    v.hasTranslationList = hasList;
    return v;
}

const Strings kShippedStrings = {{QStringLiteral("ProductName"), QStringLiteral("Ledgerleaf")},
                                 {QStringLiteral("ProductVersion"), QStringLiteral("0.7 бета")}};

} // namespace

class TestProductVersion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blocks_data();
    void blocks();
    void brokenBlocks_data();
    void brokenBlocks();
    void queryPaths();
    void builtInBlock();
};

void TestProductVersion::blocks_data()
{
    QTest::addColumn<VersionInfo>("version");
    QTest::addColumn<QString>("expected");

    VersionInfo none;
    none.present = false;
    QTest::newRow("no version information: 0") << none << "0";
    QTest::newRow("shipped: Ukrainian, 1251")
        << info({{0x0422, 0x04E3}}, {{QStringLiteral("042204E3"), kShippedStrings}}) << "0.7 бета";
    QTest::newRow("no translation list: empty")
        << info({}, {{QStringLiteral("042204E3"), kShippedStrings}}, false) << "";
    QTest::newRow("empty translation list: empty") << info({}, {{QStringLiteral("042204E3"), kShippedStrings}}) << "";
    QTest::newRow("no ProductVersion for the first pair: empty")
        << info({{0x0422, 0x04E3}},
                {{QStringLiteral("042204E3"), {{QStringLiteral("ProductName"), QStringLiteral("Ledgerleaf")}}}})
        << "";
    QTest::newRow("no table for the first pair: empty")
        << info({{0x0409, 0x04B0}}, {{QStringLiteral("042204E3"), kShippedStrings}}) << "";
    QTest::newRow("only the first pair is read")
        << info({{0x0409, 0x04B0}, {0x0422, 0x04E3}},
                {{QStringLiteral("042204E3"), kShippedStrings},
                 {QStringLiteral("040904B0"), {{QStringLiteral("ProductVersion"), QStringLiteral("0.7 beta")}}}})
        << "0.7 beta";
    QTest::newRow("key in upper-case hexadecimal, table found whatever its case")
        << info({{0x0c0a, 0x04e4}},
                {{QStringLiteral("0c0a04e4"), {{QStringLiteral("ProductVersion"), QStringLiteral("2.0")}}}})
        << "2.0";
    QTest::newRow("eight digits with leading zeros")
        << info({{0x0000, 0x0001}},
                {{QStringLiteral("00000001"), {{QStringLiteral("ProductVersion"), QStringLiteral("x")}}}})
        << "x";
    QTest::newRow("empty ProductVersion")
        << info({{0x0422, 0x04E3}}, {{QStringLiteral("042204E3"), {{QStringLiteral("ProductVersion"), QString()}}}})
        << "";
    QTest::newRow("other strings around it")
        << info({{0x0422, 0x04E3}}, {{QStringLiteral("042204E3"),
                                      {{QStringLiteral("CompanyName"), QStringLiteral("Ledgerleaf")},
                                       {QStringLiteral("FileVersion"), QStringLiteral("0.7.0.0")},
                                       {QStringLiteral("ProductVersion"), QStringLiteral("0.7 бета (збірка 12)")},
                                       {QStringLiteral("ProductName"), QStringLiteral("Ledgerleaf")}}}})
        << "0.7 бета (збірка 12)";
}

void TestProductVersion::blocks()
{
    QFETCH(VersionInfo, version);
    QFETCH(QString, expected);
    const QByteArray block = versioninfo::encodeVersionBlock(version);
    QCOMPARE(block.isEmpty(), !version.present);
    QCOMPARE(versioninfo::productVersionOf(block), expected);
}

void TestProductVersion::brokenBlocks_data()
{
    const QByteArray good =
        versioninfo::encodeVersionBlock(info({{0x0422, 0x04E3}}, {{QStringLiteral("042204E3"), kShippedStrings}}));
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("expected");
    QTest::newRow("intact") << good << "0.7 бета";
    for (const int cut : {1, 5, 20, int(good.size() / 2), int(good.size() - 2)})
        QTest::addRow("cut to %d bytes", cut) << good.left(cut) << "";
    QByteArray longer = good;
    qToLittleEndian(quint16(good.size() + 100), longer.data());
    QTest::newRow("length beyond the end") << longer << "";
    QByteArray zero = good;
    qToLittleEndian(quint16(0), zero.data());
    QTest::newRow("zero length") << zero << "";
    QTest::newRow("garbage") << QByteArray(64, '\xFF') << "";
    QTest::newRow("zeros") << QByteArray(64, '\0') << "";
}

void TestProductVersion::brokenBlocks()
{
    // Information that is there but unreadable gives the empty text, never "0".
    QFETCH(QByteArray, block);
    QFETCH(QString, expected);
    QCOMPARE(versioninfo::productVersionOf(block), expected);
}

void TestProductVersion::queryPaths()
{
    const QByteArray block = versioninfo::encodeVersionBlock(
        info({{0x0422, 0x04E3}, {0x0409, 0x04B0}}, {{QStringLiteral("042204E3"), kShippedStrings}}));
    QByteArray value;
    QVERIFY(versioninfo::queryValue(block, QStringLiteral("\\VarFileInfo\\Translation"), &value));
    QCOMPARE(value.size(), 8);
    QCOMPARE(qFromLittleEndian<quint16>(value.constData()), quint16(0x0422));
    QCOMPARE(qFromLittleEndian<quint16>(value.constData() + 2), quint16(0x04E3));
    QCOMPARE(qFromLittleEndian<quint16>(value.constData() + 4), quint16(0x0409));
    QVERIFY(versioninfo::queryValue(block, QStringLiteral("\\stringfileinfo\\042204e3\\productname"), &value));
    QCOMPARE(versioninfo::textValue(value), QStringLiteral("Ledgerleaf"));
    QVERIFY(versioninfo::queryValue(block, QStringLiteral("\\"), &value));
    QCOMPARE(qFromLittleEndian<quint32>(value.constData()), quint32(0xFEEF04BD));
    QVERIFY(!versioninfo::queryValue(block, QStringLiteral("\\StringFileInfo\\042204E3\\Comments"), &value));
    QVERIFY(!versioninfo::queryValue(block, QStringLiteral("\\Nothing"), &value));
    QVERIFY(!versioninfo::queryValue(QByteArray(), QStringLiteral("\\"), &value));
}

void TestProductVersion::builtInBlock()
{
    // What the build was configured with (by default: Ukrainian with code
    // page 1251, "0.7 бета").
    QCOMPARE(GetProductVersion(), QStringLiteral(LEDGERLEAF_EXPECTED_PRODUCT_VERSION));
#ifdef LEDGERLEAF_DEFAULT_VERSION_SETTINGS
    const VersionInfo configured = versioninfo::configuredVersionInfo();
    QVERIFY(configured.present);
    QCOMPARE(configured.translations.size(), 1);
    QCOMPARE(configured.translations.first().language, quint16(0x0422));
    QCOMPARE(configured.translations.first().codePage, quint16(0x04E3));
    QCOMPARE(GetProductVersion(), QStringLiteral("0.7 бета"));
#endif
    QCOMPARE(versioninfo::productVersionOf(versioninfo::embeddedVersionBlock()), GetProductVersion());
}

QTEST_APPLESS_MAIN(TestProductVersion)
#include "tst_productversion.moc"
