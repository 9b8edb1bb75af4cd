// SPDX-License-Identifier: GPL-3.0-or-later
#include "frxResources.h"

#include "TextCodec.h"

#include <QTest>

using rpt::frxResources;

// The component's text file as translators write it by hand.
class TestTextTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookup_data();
    void lookup();
};

void TestTextTable::lookup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    const QByteArray plain = QStringLiteral("prvPage=Сторінка\n").toUtf8();
    QTest::newRow("as in the sources") << plain << "prvPage"
                                       << "Сторінка";
    QTest::newRow("id written in small letters") << QStringLiteral("prvpage=Сторінка\n").toUtf8() << "prvPage"
                                                 << "Сторінка";
    QTest::newRow("id written in capitals")
        << common::toWindows1251(QStringLiteral("PRVPAGE=Сторінка\r\n")) << "prvPage"
        << "Сторінка";
    QTest::newRow("first of a repeated id wins")
        << QStringLiteral("prvPage=Перша\nPRVPAGE=Друга\n").toUtf8() << "prvPage"
        << "Перша";
    QTest::newRow("blanks around the id") << QStringLiteral("  prvPage =Сторінка\n").toUtf8() << "prvPage"
                                          << "Сторінка";
    QTest::newRow("commented out") << QStringLiteral(";prvPage=Сторінка\n").toUtf8() << "prvPage"
                                   << "built-in";
    QTest::newRow("line break marker") << QStringLiteral("prvPage=Два\\nрядки\n").toUtf8() << "prvPage"
                                       << "Два\nрядки";
    QTest::newRow("lone cr line ends") << QStringLiteral("a=1\rprvPage=Сторінка\rb=2").toUtf8() << "prvPage"
                                       << "Сторінка";
    QTest::newRow("cr lf line ends, last line without one")
        << QStringLiteral("a=1\r\nprvPage=Сторінка\r\nb=2").toUtf8() << "prvPage"
        << "Сторінка";
    QTest::newRow("last line without an end") << QStringLiteral("a=1\nprvPage=Сторінка").toUtf8() << "prvPage"
                                              << "Сторінка";
    QTest::newRow("file cut inside its last letter")
        << QStringLiteral("prvPage=Сторінка\nprvOfPages=з").toUtf8().chopped(1) << "prvPage"
        << "Сторінка";
    QTest::newRow("no equals sign") << QByteArray("prvPage\n") << "prvPage"
                                    << "built-in";
    QTest::newRow("empty id") << QByteArray("=x\n") << ""
                              << "built-in";
}

void TestTextTable::lookup()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    frxResources table;
    table.LoadFromBytes(file);
    QCOMPARE(table.text(id, QStringLiteral("built-in")), expected);
}

QTEST_GUILESS_MAIN(TestTextTable)
#include "tst_texttable.moc"
