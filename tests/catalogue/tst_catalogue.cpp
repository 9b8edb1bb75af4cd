#include "TextCodec.h"
#include "Urep.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void load_data();
    void load();
    void fields();
    void sort_data();
    void sort();
    void utf8SortsLikeWindows1251();
    void terminatorStaysInSlot();

private:
    // Writes the catalogue and loads it.
    void loadText(TReports &reports, const QString &text, bool utf8 = false);
    QTemporaryDir m_dir;
};

void TestCatalogue::init()
{
    QVERIFY(m_dir.isValid());
}

void TestCatalogue::loadText(TReports &reports, const QString &text, bool utf8)
{
    const QString path = m_dir.filePath(QStringLiteral("Reports.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(utf8 ? text.toUtf8() : common::toWindows1251(text));
    file.close();
    reports.LoadFile(path);
}

static QString sections(const QStringList &names)
{
    QString text;
    for (int i = 0; i < names.size(); ++i)
        if (!names.at(i).isNull())
            text += QStringLiteral("[r%1]\nname=%2\nfilename=f%1.fr3\n").arg(i).arg(names.at(i));
    return text;
}

static QStringList namesOf(const TReports &reports)
{
    QStringList names;
    for (int i = 0; i < reports.Count; ++i)
        names << reports.Items[size_t(i)]->Name;
    return names;
}

void TestCatalogue::load_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");

    QTest::newRow("empty file") << QString() << 0;
    QTest::newRow("r0 without name") << QStringLiteral("[r0]\nfilename=x.fr3\n[r1]\nname=A\n") << 0;
    QTest::newRow("stops at first empty name")
        << QStringLiteral("[r0]\nname=H\n[r1]\nname=A\n[r2]\nname=B\n[r3]\nfilename=x\n[r4]\nname=D\n") << 3;
    QStringList many;
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("N%1").arg(i);
    QTest::newRow("25 sections, 21 read") << sections(many) << 21;
    QTest::newRow("r01 is not r1") << QStringLiteral("[r0]\nname=H\n[r01]\nname=A\n") << 1;
    QTest::newRow("section names case-insensitive") << QStringLiteral("[R0]\nNAME=H\n[r1]\nName=A\n") << 2;
    QTest::newRow("empty value is empty name") << QStringLiteral("[r0]\nname=H\n[r1]\nname=\n[r2]\nname=B\n") << 1;
    QTest::newRow("quoted empty name ends") << QStringLiteral("[r0]\nname=H\n[r1]\nname=\"\"\n[r2]\nname=B\n") << 1;
    QTest::newRow("binary junk") << QString::fromLatin1("\x01\x02[r0\nname") << 0;
}

void TestCatalogue::load()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    TReports reports;
    loadText(reports, file);
    QCOMPARE(reports.Count, count);
    QCOMPARE(reports.Capacity, 100);
}

void TestCatalogue::fields()
{
    TReports reports;
    loadText(reports, QStringLiteral("[r0]\nname=Бланки\nfilename=\n[r1]\nname= Касова книга \nfilename=rep\\ko4.fr3\n"
                                     "format=fr3\npid=12\nvisible=1\n[r2]\nname=\"Я\"\nfilename=\" spaced.fr3 \"\npid=abc\nvisible=zz\n"));
    QCOMPARE(reports.Count, 3);
    const TReport *r1 = reports.Items[1];
    QCOMPARE(r1->Index, 1);
    QCOMPARE(r1->Name, QStringLiteral("Касова книга"));
    QCOMPARE(r1->FileName, QStringLiteral("rep\\ko4.fr3"));
    QCOMPARE(r1->Format, QStringLiteral("fr3"));
    QCOMPARE(r1->Pid, 12);
    QVERIFY(r1->Visible);
    const TReport *r2 = reports.Items[2];
    QCOMPARE(r2->Pid, 0);
    QCOMPARE(r2->Name, QStringLiteral("Я")); // one pair of quotes dropped
    QCOMPARE(r2->FileName, QStringLiteral(" spaced.fr3 "));
    QVERIFY(!r2->Visible);
    QCOMPARE(reports.Items[0]->Index, 0);
}

void TestCatalogue::sort_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("slot 0 fixed") << QStringList{"Я", "Б", "А", "В"} << QStringList{"Я", "А", "Б", "В"};
    QTest::newRow("Latin before Cyrillic") << QStringList{"H", "Акт", "Zeta", "Book"}
                                           << QStringList{"H", "Book", "Zeta", "Акт"};
    QTest::newRow("digits first") << QStringList{"H", "Б", "1-ТН", "A"} << QStringList{"H", "1-ТН", "A", "Б"};
    QTest::newRow("capitals before small") << QStringList{"H", "а", "Я", "б", "А"}
                                           << QStringList{"H", "А", "Я", "а", "б"};
    QTest::newRow("Ukrainian letters before А")
        << QStringList{"H", "Акт", "Інвентаризація", "Ґанок", "Єдиний", "Їжа"}
        << QStringList{"H", "Ґанок", "Єдиний", "Їжа", "Інвентаризація", "Акт"};
    QTest::newRow("small Ukrainian before А") << QStringList{"H", "Акт", "ґ", "є", "і", "ї"}
                                              << QStringList{"H", "і", "ґ", "є", "ї", "Акт"};
    QTest::newRow("prefix sorts first") << QStringList{"H", "Акт приймання", "Акт"}
                                        << QStringList{"H", "Акт", "Акт приймання"};
    QTest::newRow("equal names adjacent") << QStringList{"H", "Б", "А", "Б", "В", "А"}
                                          << QStringList{"H", "А", "А", "Б", "Б", "В"};
    QTest::newRow("no case folding") << QStringList{"H", "b", "B", "a"} << QStringList{"H", "B", "a", "b"};
}

void TestCatalogue::sort()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    TReports reports;
    loadText(reports, sections(names));
    QCOMPARE(namesOf(reports), expected);
}

void TestCatalogue::utf8SortsLikeWindows1251()
{
    const QStringList names{"Бланки", "Табель", "Інвентаризаційний опис", "Акт", "Zlib", "ґрунт", "Авансовий звіт"};
    TReports a, b;
    loadText(a, sections(names), false);
    loadText(b, sections(names), true);
    QCOMPARE(namesOf(a), namesOf(b));
    QCOMPARE(namesOf(a).value(1), QStringLiteral("Zlib"));
}

void TestCatalogue::terminatorStaysInSlot()
{
    TReports reports;
    loadText(reports, QStringLiteral("[r0]\nname=H\n[r1]\nname=A\n"));
    QCOMPARE(reports.Count, 2);
    QVERIFY(reports.Items[2] != nullptr);
    QCOMPARE(reports.Items[2]->Index, -1);
    QVERIFY(reports.Items[3] == nullptr);
    // Loading again releases the earlier entries (checked by the leak checker).
    loadText(reports, QString());
    QCOMPARE(reports.Count, 0);
}

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
