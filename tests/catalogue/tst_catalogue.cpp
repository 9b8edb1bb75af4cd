// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"
#include "TextCodec.h"
#include "Urep.h"
#include "UserCatalogue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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
    void largeCatalogueStopsWithNotice_data();
    void largeCatalogueStopsWithNotice();
    void merge_data();
    void merge();
    void userCatalogueKeepsOtherLines();
    void userCatalogueRemoveRenumbers();
    void userCatalogueEditsWhatTheTreeShows_data();
    void userCatalogueEditsWhatTheTreeShows();
    void userCatalogueWrittenAsUtf8WithBom();
    void editsFindTheEntryAnotherWindowMoved();
    void editKeepsEveryOtherByte_data();
    void editKeepsEveryOtherByte();
    void strayByteGarblesOnlyItsLine();
    void loneSurrogateInAHeaderLine();
    void oversizedCatalogueIsReadOnly();
    void pipeInTheCataloguesPlace();
    void addingPastTheTreesLimitRefused();
    void nameTheFileCannotHoldRefused();

private:
    // Writes the catalogue and loads it.
    void loadText(TReports &reports, const QString &text, bool utf8 = false);
    QString writeFile(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

QString TestCatalogue::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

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
    QTest::newRow("25 sections, all read") << sections(many) << 25;
    for (int i = 25; i < 105; ++i)
        many << QStringLiteral("N%1").arg(i);
    QTest::newRow("105 sections, slots grow") << sections(many) << 105;
    many[60] = QString();
    QTest::newRow("105 sections, r60 missing") << sections(many) << 60;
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
    QVERIFY(reports.Capacity >= std::max(100, count + 1)); // 100 slots to begin with, more as needed
}

void TestCatalogue::fields()
{
    TReports reports;
    loadText(reports,
             QStringLiteral(
                 "[r0]\nname=Бланки\nfilename=\n[r1]\nname= Касова книга \nfilename=rep\\ko4.fr3\n"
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
    QTest::newRow("Latin before Cyrillic")
        << QStringList{"H", "Акт", "Zeta", "Book"} << QStringList{"H", "Book", "Zeta", "Акт"};
    QTest::newRow("digits first") << QStringList{"H", "Б", "1-ТН", "A"} << QStringList{"H", "1-ТН", "A", "Б"};
    QTest::newRow("capitals before small")
        << QStringList{"H", "а", "Я", "б", "А"} << QStringList{"H", "А", "Я", "а", "б"};
    QTest::newRow("Ukrainian letters before А") << QStringList{"H", "Акт", "Інвентаризація", "Ґанок", "Єдиний", "Їжа"}
                                                << QStringList{"H", "Ґанок", "Єдиний", "Їжа", "Інвентаризація", "Акт"};
    QTest::newRow("small Ukrainian before А")
        << QStringList{"H", "Акт", "ґ", "є", "і", "ї"} << QStringList{"H", "і", "ґ", "є", "ї", "Акт"};
    QTest::newRow("prefix sorts first") << QStringList{"H", "Акт приймання", "Акт"}
                                        << QStringList{"H", "Акт", "Акт приймання"};
    QTest::newRow("equal names adjacent")
        << QStringList{"H", "Б", "А", "Б", "В", "А"} << QStringList{"H", "А", "А", "Б", "Б", "В"};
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

void TestCatalogue::largeCatalogueStopsWithNotice_data()
{
    QTest::addColumn<int>("sections");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("truncated");
    QTest::newRow("10,000 sections") << 10000 << 10000 << false;
    QTest::newRow("10,001 sections") << 10001 << 10000 << true;
}

void TestCatalogue::largeCatalogueStopsWithNotice()
{
    QFETCH(int, sections);
    QFETCH(int, count);
    QFETCH(bool, truncated);
    QString text;
    for (int i = 0; i < sections; ++i)
        text += QStringLiteral("[r%1]\nname=N%2\n").arg(i).arg(sections - i, 5, 10, QLatin1Char('0'));
    TReports reports;
    loadText(reports, text);
    QCOMPARE(reports.Count, count);
    QCOMPARE(reports.Truncated, truncated);
    QVERIFY(reports.Capacity >= count);
    // Sorted: the last section's name is the smallest.
    QCOMPARE(reports.Items[1]->Name, QStringLiteral("N%1").arg(sections - count + 1, 5, 10, QLatin1Char('0')));
}

void TestCatalogue::merge_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("user");      // null: no user file
    QTest::addColumn<QStringList>("expected"); // names, a user's entry marked with "*"

    const QString shipped = QStringLiteral("[r0]\nname=Бланки\n[r1]\nname=Табель\nfilename=t.fr3\n"
                                           "[r2]\nname=Акт\nfilename=a.fr3\n");
    QTest::newRow("no user catalogue") << shipped << QByteArray() << QStringList{"Бланки", "Акт", "Табель"};
    QTest::newRow("user's forms sorted among the shipped ones")
        << shipped << QStringLiteral("[r1]\nname=Вимога\nfilename=v.fr3\n[r2]\nname=Zeta\nfilename=z.fr3\n").toUtf8()
        << QStringList{"Бланки", "*Zeta", "Акт", "*Вимога", "Табель"};
    QTest::newRow("user's r0 is not read") << shipped << QStringLiteral("[r0]\nname=Мої\n[r1]\nname=Вимога\n").toUtf8()
                                           << QStringList{"Бланки", "Акт", "*Вимога", "Табель"};
    QTest::newRow("user's catalogue without r0 is read from r1")
        << shipped << QStringLiteral("[r1]\nname=Вимога\n").toUtf8()
        << QStringList{"Бланки", "Акт", "*Вимога", "Табель"};
    QTest::newRow("user's catalogue stops at its first unnamed section")
        << shipped << QStringLiteral("[r1]\nname=Вимога\n[r2]\nfilename=x\n[r3]\nname=Ордер\n").toUtf8()
        << QStringList{"Бланки", "Акт", "*Вимога", "Табель"};
    QTest::newRow("equal names: shipped first")
        << shipped << QStringLiteral("[r1]\nname=Акт\nfilename=mine.fr3\n").toUtf8()
        << QStringList{"Бланки", "Акт", "*Акт", "Табель"};
    QTest::newRow("broken user catalogue ignored")
        << shipped << QByteArray("\x00\x01\xFF[r1\nname", 12) << QStringList{"Бланки", "Акт", "Табель"};
    QTest::newRow("empty user catalogue") << shipped << QByteArray("") << QStringList{"Бланки", "Акт", "Табель"};
    QTest::newRow("Windows-1251 user catalogue")
        << shipped << common::toWindows1251(QStringLiteral("[r1]\nname=Вимога\n"))
        << QStringList{"Бланки", "Акт", "*Вимога", "Табель"};
    QTest::newRow("no program catalogue: user's forms alone, all sorted")
        << QString() << QStringLiteral("[r1]\nname=Б\n[r2]\nname=А\n").toUtf8() << QStringList{"*А", "*Б"};
}

void TestCatalogue::merge()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, user);
    QFETCH(QStringList, expected);
    const QString programPath = writeFile(QStringLiteral("program.ini"), common::toWindows1251(program));
    QString userPath = m_dir.filePath(QStringLiteral("absent.ini"));
    if (!user.isNull())
        userPath = writeFile(QStringLiteral("user.ini"), user);
    TReports reports;
    reports.LoadFiles(programPath, userPath);
    QStringList names;
    for (int i = 0; i < reports.Count; ++i) {
        const TReport *entry = reports.Items[size_t(i)];
        names << (entry->isUsers() ? QStringLiteral("*") : QString()) + entry->Name;
        if (entry->isUsers())
            QVERIFY(entry->Index >= 1);
    }
    QCOMPARE(names, expected);
    QCOMPARE(reports.Items[size_t(reports.Count)]->Index, -1); // the user's terminator
}

void TestCatalogue::userCatalogueKeepsOtherLines()
{
    const QString path = writeFile(QStringLiteral("keep.ini"),
                                   common::toWindows1251(QStringLiteral("; мої бланки\n[r0]\nname=Мої\n[r1]\nname=Акт\n"
                                                                        "filename=a.fr3\npid=7\n; примітка\n"
                                                                        "[other]\nkey=value\n")));
    UserCatalogue catalogue(path);
    QCOMPARE(catalogue.lastSection(), 1);
    QCOMPARE(catalogue.add(QStringLiteral(" Ордер "), QStringLiteral("o.fr3")), 2);
    QVERIFY(catalogue.rename(1, QStringLiteral("Акт звірки")));
    QVERIFY(!catalogue.rename(3, QStringLiteral("x")));
    QString error;
    QVERIFY2(catalogue.save(&error), qPrintable(error));

    TReports reports;
    reports.LoadFiles(m_dir.filePath(QStringLiteral("none.ini")), path);
    QCOMPARE(reports.Count, 2);
    QCOMPARE(reports.Items[0]->Name, QStringLiteral(" Ордер ")); // quoted, blanks kept
    QCOMPARE(reports.Items[0]->FileName, QStringLiteral("o.fr3"));
    QCOMPARE(reports.Items[1]->Name, QStringLiteral("Акт звірки"));
    QCOMPARE(reports.Items[1]->Pid, 7);
    const common::IniFile ini = common::IniFile::fromFile(path);
    QCOMPARE(ini.readString(QStringLiteral("other"), QStringLiteral("key")), QStringLiteral("value"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = common::decodeDataFile(file.readAll());
    QVERIFY(text.contains(QStringLiteral("; мої бланки")));
    QVERIFY(text.contains(QStringLiteral("; примітка")));
}

void TestCatalogue::userCatalogueRemoveRenumbers()
{
    const QString path =
        writeFile(QStringLiteral("remove.ini"), QStringLiteral("[r1]\nname=A\nfilename=a\n[r2]\nname=B\nfilename=b\n"
                                                               "[r3]\nname=C\nfilename=c\n[r5]\nname=unread\n")
                                                    .toUtf8());
    UserCatalogue catalogue(path);
    QCOMPARE(catalogue.lastSection(), 3);
    QVERIFY(!catalogue.remove(0));
    QVERIFY(!catalogue.remove(4));
    QVERIFY(catalogue.remove(1));
    QCOMPARE(catalogue.lastSection(), 2);
    QCOMPARE(catalogue.fileName(1), QStringLiteral("b"));
    QCOMPARE(catalogue.fileName(2), QStringLiteral("c"));
    QString error;
    QVERIFY(catalogue.save(&error));
    TReports reports;
    reports.LoadFiles(m_dir.filePath(QStringLiteral("none.ini")), path);
    QCOMPARE(namesOf(reports), (QStringList{"B", "C"}));
    QVERIFY(common::IniFile::fromFile(path).hasSection(QStringLiteral("r5"))); // kept, still unread
}

void TestCatalogue::userCatalogueEditsWhatTheTreeShows_data()
{
    // The user's Reports.ini as written by hand: the forms the tree shows are
    // the ones that can be renamed and removed, and an added one shows too.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("shown");
    const QStringList ab{"A", "B"};
    QTest::newRow("lf") << QByteArray("[r1]\nname=A\nfilename=a\n[r2]\nname=B\n") << ab;
    QTest::newRow("crlf") << QByteArray("[r1]\r\nname=A\r\nfilename=a\r\n[r2]\r\nname=B\r\n") << ab;
    QTest::newRow("lone cr") << QByteArray("[r1]\rname=A\rfilename=a\r[r2]\rname=B\r") << ab;
    QTest::newRow("no line end at the end") << QByteArray("[r1]\nname=A\n[r2]\nname=B") << ab;
    QTest::newRow("blanks and capitals") << QByteArray("[ R1 ]\n  NAME = A \n[r2]\nName=B\n") << ab;
    QTest::newRow("repeated header") << QByteArray("[r1]\nfilename=a\n[r2]\nname=B\n[r1]\nname=A\n") << ab;
    QTest::newRow("unclosed header") << QByteArray("[r1]\nfilename=a\n[r2\nname=X\n[r2]\nname=B\n[r1]\nname=A\n") << ab;
    const QString text = QStringLiteral("[r1]\nname=A\n[r2]\nname=B\n");
    QTest::newRow("utf-16") << QByteArray("\xFF\xFE") +
                                   QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)
                            << ab;
}

void TestCatalogue::userCatalogueEditsWhatTheTreeShows()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, shown);
    const QString path = writeFile(QStringLiteral("hand.ini"), file);
    const QString none = m_dir.filePath(QStringLiteral("none.ini"));
    TReports before;
    before.LoadFiles(none, path);
    QCOMPARE(namesOf(before), shown);

    UserCatalogue catalogue(path);
    QCOMPARE(catalogue.lastSection(), int(shown.size()));
    QVERIFY(catalogue.rename(1, QStringLiteral("A2")));
    QCOMPARE(catalogue.add(QStringLiteral("C"), QStringLiteral("c.fr3")), int(shown.size()) + 1);
    QString error;
    QVERIFY2(catalogue.save(&error), qPrintable(error));
    TReports after;
    after.LoadFiles(none, path);
    QCOMPARE(namesOf(after), (QStringList{"A2", "B", "C"}));

    UserCatalogue again(path);
    QVERIFY(again.remove(1));
    QVERIFY(again.save(&error));
    after.LoadFiles(none, path);
    QCOMPARE(namesOf(after), (QStringList{"B", "C"}));
}

void TestCatalogue::userCatalogueWrittenAsUtf8WithBom()
{
    const QString path = m_dir.filePath(QStringLiteral("sub/folder/Reports.ini"));
    UserCatalogue catalogue(path);
    QCOMPARE(catalogue.lastSection(), 0);
    QCOMPARE(catalogue.add(QStringLiteral("Вимога ґ"), QStringLiteral("вимога.fr3")), 1);
    QString error;
    QVERIFY2(catalogue.save(&error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.contains(QStringLiteral("name=Вимога ґ").toUtf8()));
    // A folder in the way: the save fails and says so, nothing half-written.
    QDir().mkpath(m_dir.filePath(QStringLiteral("blocked/Reports.ini")));
    UserCatalogue blocked(m_dir.filePath(QStringLiteral("blocked/Reports.ini")));
    blocked.add(QStringLiteral("A"), QStringLiteral("a.fr3"));
    QVERIFY(!blocked.save(&error));
    QVERIFY(!error.isEmpty());
}

static usercatalogue::EntryKey keyOf(const TReport *entry)
{
    return {entry->Index, entry->Name, entry->FileName};
}

static QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestCatalogue::editsFindTheEntryAnotherWindowMoved()
{
    // Two windows, each with its own catalogue read from one folder.
    const QString path = writeFile(QStringLiteral("two.ini"), QStringLiteral("[r1]\nname=Аа\nfilename=a.fr3\n"
                                                                             "[r2]\nname=Бб\nfilename=b.fr3\n"
                                                                             "[r3]\nname=Вв\nfilename=c.fr3\n")
                                                                  .toUtf8());
    const QString none = m_dir.filePath(QStringLiteral("none.ini"));
    TReports first, second;
    first.LoadFiles(none, path);
    second.LoadFiles(none, path);
    QCOMPARE(namesOf(second), (QStringList{"Аа", "Бб", "Вв"}));

    usercatalogue::Result removed = usercatalogue::remove(path, keyOf(first.Items[0]));
    QVERIFY(removed.ok());
    QCOMPARE(removed.fileName, QStringLiteral("a.fr3"));
    // The second window's tree still has «Бб» at r2, which is now r1.
    removed = usercatalogue::remove(path, keyOf(second.Items[1]));
    QVERIFY(removed.ok());
    QCOMPARE(removed.section, 1);
    QCOMPARE(removed.fileName, QStringLiteral("b.fr3"));
    TReports now;
    now.LoadFiles(none, path);
    QCOMPARE(namesOf(now), QStringList{"Вв"});

    // An entry the other window already removed (or renamed) is refused, and the file stays as it is.
    const QByteArray before = readBytes(path);
    QCOMPARE(usercatalogue::remove(path, keyOf(second.Items[0])).outcome, usercatalogue::Outcome::Gone);
    QCOMPARE(usercatalogue::rename(path, keyOf(second.Items[0]), QStringLiteral("Гг")).outcome,
             usercatalogue::Outcome::Gone);
    QCOMPARE(readBytes(path), before);
    // Rename writes onto the entry the stale tree means, wherever it is now.
    QVERIFY(usercatalogue::rename(path, keyOf(second.Items[2]), QStringLiteral("Вв2")).ok());
    now.LoadFiles(none, path);
    QCOMPARE(namesOf(now), QStringList{"Вв2"});
    QCOMPARE(now.Items[0]->FileName, QStringLiteral("c.fr3"));

    // While another program holds the lock nothing is written.
    QLockFile held(path + QStringLiteral(".lock"));
    QVERIFY(held.tryLock(0));
    QCOMPARE(usercatalogue::add(path, QStringLiteral("Дд"), QStringLiteral("d.fr3")).outcome,
             usercatalogue::Outcome::Busy);
    held.unlock();
    QVERIFY(usercatalogue::add(path, QStringLiteral("Дд"), QStringLiteral("d.fr3")).ok());
}

void TestCatalogue::editKeepsEveryOtherByte_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("renamed"); // the file after renaming «B» to «Бе»
    const auto utf16 = [](const QString &text, bool bigEndian) {
        QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
        for (const QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            bytes += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
        }
        return bytes;
    };
    const QString text = QStringLiteral("; мої\r[r1]\r name = A \rfilename=a\r[R2] ; друга\rNAME=B\rpid=1\r");
    const QString renamedText = QStringLiteral("; мої\r[r1]\r name = A \rfilename=a\r[R2] ; друга\rNAME=Бе\rpid=1\r");
    QTest::newRow("lone cr, utf-8") << text.toUtf8() << renamedText.toUtf8();
    QString crlf = text, crlfRenamed = renamedText;
    crlf.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
    crlfRenamed.replace(QLatin1Char('\r'), QStringLiteral("\r\n"));
    QTest::newRow("cr lf, windows-1251") << common::toWindows1251(crlf) << common::toWindows1251(crlfRenamed);
    QTest::newRow("utf-16 le") << utf16(text, false) << utf16(renamedText, false);
    QTest::newRow("utf-16 be") << utf16(crlf, true) << utf16(crlfRenamed, true);
    QTest::newRow("utf-8 mark, no last line end") << QByteArray("\xEF\xBB\xBF") + crlf.chopped(2).toUtf8()
                                                  << QByteArray("\xEF\xBB\xBF") + crlfRenamed.chopped(2).toUtf8();
}

void TestCatalogue::editKeepsEveryOtherByte()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, renamed);
    const QString path = writeFile(QStringLiteral("bytes.ini"), file);
    UserCatalogue catalogue(path);
    QCOMPARE(catalogue.lastSection(), 2);
    QCOMPARE(catalogue.bytes(), file); // read and written back unchanged
    QVERIFY(catalogue.rename(2, QStringLiteral("Бе")));
    QCOMPARE(catalogue.bytes(), renamed);

    // An added entry comes after the last, in the file's encoding and line ends.
    QCOMPARE(catalogue.add(QStringLiteral("Ґава"), QStringLiteral("ґ.fr3")), 3);
    QString error;
    QVERIFY2(catalogue.save(&error), qPrintable(error));
    // What was there stays, byte for byte (a last line without its end gets one).
    QVERIFY(readBytes(path).startsWith(renamed));
    TReports reports;
    reports.LoadFiles(m_dir.filePath(QStringLiteral("none.ini")), path);
    QCOMPARE(namesOf(reports), (QStringList{"A", "Ґава", "Бе"})); // Ґ sorts before Б
    QCOMPARE(reports.Items[1]->FileName, QStringLiteral("ґ.fr3"));
    QCOMPARE(reports.Items[2]->Pid, 1);

    // Removing the first entry changes only the number in the later header.
    UserCatalogue again(path);
    QVERIFY(again.remove(1));
    const QString after = common::decodeDataFile(again.bytes());
    QVERIFY(!after.contains(QStringLiteral("filename=a")));
    QVERIFY(after.contains(QStringLiteral("[R1] ; друга")));
    QVERIFY(again.save(&error));
    reports.LoadFiles(m_dir.filePath(QStringLiteral("none.ini")), path);
    QCOMPARE(namesOf(reports), (QStringList{"Ґава", "Бе"}));
}

void TestCatalogue::strayByteGarblesOnlyItsLine()
{
    // One name pasted from an old Windows-1251 file into a UTF-8 catalogue.
    const QByteArray file = QStringLiteral("[r1]\nname=Акт звірки\nfilename=a.fr3\n[r2]\nname=").toUtf8() +
                            common::toWindows1251(QStringLiteral("Ордер")) +
                            QStringLiteral("\nfilename=o.fr3\n[r3]\nname=Рахунок\nfilename=r.fr3\n").toUtf8();
    const QString path = writeFile(QStringLiteral("stray.ini"), file);
    const QString none = m_dir.filePath(QStringLiteral("none.ini"));
    TReports reports;
    reports.LoadFiles(none, path);
    QCOMPARE(namesOf(reports), (QStringList{"Акт звірки", "Ордер", "Рахунок"}));
    QVERIFY(usercatalogue::add(path, QStringLiteral("Вимога"), QStringLiteral("v.fr3")).ok());
    const QByteArray after = readBytes(path);
    QVERIFY(after.startsWith(file));
    reports.LoadFiles(none, path);
    QCOMPARE(namesOf(reports), (QStringList{"Акт звірки", "Вимога", "Ордер", "Рахунок"}));
}

void TestCatalogue::loneSurrogateInAHeaderLine()
{
    // A "Unicode" file with half a character after a header: the reader
    // takes the header, so the editor must as well, or an added form would
    // reuse the section number of one the tree shows.
    QString text = QStringLiteral("[r1] ; x\r\nname=A\r\nfilename=a.fr3\r\n");
    text.insert(8, QChar(0xDDDD));
    const QByteArray file =
        QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    const QString path = writeFile(QStringLiteral("surrogate.ini"), file);
    UserCatalogue catalogue(path);
    QCOMPARE(catalogue.lastSection(), 1);
    QCOMPARE(catalogue.name(1), QStringLiteral("A"));
    QVERIFY(usercatalogue::add(path, QStringLiteral("Б"), QStringLiteral("b.fr3")).ok());
    QVERIFY(readBytes(path).startsWith(file));
    TReports reports;
    reports.LoadFiles(m_dir.filePath(QStringLiteral("none.ini")), path);
    QCOMPARE(namesOf(reports), (QStringList{"A", "Б"}));
    QCOMPARE(reports.Items[1]->FileName, QStringLiteral("b.fr3"));
}

void TestCatalogue::oversizedCatalogueIsReadOnly()
{
    const QString path = m_dir.filePath(QStringLiteral("large.ini"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[r1]\nname=A\nfilename=a.fr3\n");
        QVERIFY(file.resize(UserCatalogue::kMaxBytes + 1)); // the rest reads as NULs
        QVERIFY(file.seek(UserCatalogue::kMaxBytes - 30));
        file.write("\n[r2]\nname=B\nfilename=b.fr3\n");
    }
    UserCatalogue catalogue(path);
    QCOMPARE(catalogue.state(), UserCatalogue::State::TooLarge);
    QVERIFY(catalogue.isReadOnly());
    QCOMPARE(catalogue.add(QStringLiteral("C"), QStringLiteral("c.fr3")), 0);
    QString error;
    QVERIFY(!catalogue.save(&error));
    QCOMPARE(usercatalogue::add(path, QStringLiteral("C"), QStringLiteral("c.fr3")).outcome,
             usercatalogue::Outcome::TooLarge);
    QCOMPARE(QFileInfo(path).size(), UserCatalogue::kMaxBytes + 1);
}

void TestCatalogue::pipeInTheCataloguesPlace()
{
    const QString path = m_dir.filePath(QStringLiteral("fifo.ini"));
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    UserCatalogue catalogue(path); // returns at once: nothing writes into the pipe
    QCOMPARE(catalogue.state(), UserCatalogue::State::NotAFile);
    QCOMPARE(usercatalogue::add(path, QStringLiteral("A"), QStringLiteral("a.fr3")).outcome,
             usercatalogue::Outcome::NotAFile);
    QVERIFY(QFileInfo(path).isSymLink() || !QFileInfo(path).isFile()); // still the pipe
}

void TestCatalogue::addingPastTheTreesLimitRefused()
{
    QByteArray text;
    for (int i = 1; i <= UserCatalogue::kMaxSections; ++i)
        text += QStringLiteral("[r%1]\nname=N%1\nfilename=f%1.fr3\n").arg(i).toUtf8();
    const QString path = writeFile(QStringLiteral("full.ini"), text);
    QCOMPARE(usercatalogue::add(path, QStringLiteral("One more"), QStringLiteral("x.fr3")).outcome,
             usercatalogue::Outcome::Full);
    QCOMPARE(readBytes(path), text);
    QVERIFY(usercatalogue::remove(path, {5, QStringLiteral("N5"), QStringLiteral("f5.fr3")}).ok());
    const usercatalogue::Result added = usercatalogue::add(path, QStringLiteral("One more"), QStringLiteral("x.fr3"));
    QVERIFY(added.ok());
    QCOMPARE(added.section, UserCatalogue::kMaxSections);
}

void TestCatalogue::nameTheFileCannotHoldRefused()
{
    const QByteArray file = common::toWindows1251(QStringLiteral("[r1]\nname=Акт\nfilename=a.fr3\n"));
    const QString path = writeFile(QStringLiteral("cp1251.ini"), file);
    QCOMPARE(usercatalogue::add(path, QStringLiteral("Form 表"), QStringLiteral("x.fr3")).outcome,
             usercatalogue::Outcome::NotEncodable);
    QCOMPARE(readBytes(path), file);
    QVERIFY(usercatalogue::add(path, QStringLiteral("Ордер"), QStringLiteral("o.fr3")).ok());
    QVERIFY(readBytes(path).startsWith(file));
}

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
