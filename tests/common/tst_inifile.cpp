// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFile.h"
#include "IniFile.h"
#include "ProgramFolder.h"
#include "TextCodec.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace common;

class TestIniFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readString_data();
    void readString();
    void keyOrder();
    void readInteger_data();
    void readInteger();
    void encodings_data();
    void encodings();
    void windows1251AsTheConverterReadsIt();
    void lastCharacterCut_data();
    void lastCharacterCut();
    void missingFile();
    void notRegularFileSkipped_data();
    void notRegularFileSkipped();
    void hostileInput_data();
    void hostileInput();
    void caseInsensitivePaths();
};

void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("[a]\nk=v\n") << "a"
                           << "k"
                           << "v";
    QTest::newRow("section case") << QByteArray("[Sec]\nk=v\n") << "SEC"
                                  << "k"
                                  << "v";
    QTest::newRow("key case") << QByteArray("[a]\nMyKey=v\n") << "a"
                              << "mykey"
                              << "v";
    QTest::newRow("blanks trimmed") << QByteArray("[ a ]\n  k  =  v w  \n") << "a"
                                    << "k"
                                    << "v w";
    QTest::newRow("crlf") << QByteArray("[a]\r\nk=v\r\n") << "a"
                          << "k"
                          << "v";
    QTest::newRow("lone cr") << QByteArray("[a]\rx=1\rk=v\r") << "a"
                             << "k"
                             << "v";
    QTest::newRow("mixed line ends") << QByteArray("[b]\rk=no\n[a]\r\nx=1\rk=v") << "a"
                                     << "k"
                                     << "v";
    QTest::newRow("comment line") << QByteArray("[a]\n;k=x\nk=v\n") << "a"
                                  << "k"
                                  << "v";
    QTest::newRow("first duplicate wins") << QByteArray("[a]\nk=first\nK=second\n") << "a"
                                          << "k"
                                          << "first";
    QTest::newRow("value with equals") << QByteArray("[a]\nk=x=y\n") << "a"
                                       << "k"
                                       << "x=y";
    QTest::newRow("empty value") << QByteArray("[a]\nk=\n") << "a"
                                 << "k"
                                 << "";
    QTest::newRow("missing key gives default") << QByteArray("[a]\nk=v\n") << "a"
                                               << "z"
                                               << "default";
    QTest::newRow("missing section gives default") << QByteArray("[a]\nk=v\n") << "b"
                                                   << "k"
                                                   << "default";
    QTest::newRow("windows-1251 letter last in an ascii file") << QByteArray("[a]\nk=Blank\xC3") << "a"
                                                               << "k"
                                                               << "BlankГ";
    QTest::newRow("key before any section ignored") << QByteArray("k=v\n[a]\n") << "a"
                                                    << "k"
                                                    << "default";
    QTest::newRow("repeated section merges") << QByteArray("[a]\nx=1\n[b]\n[a]\nk=v\n") << "a"
                                             << "k"
                                             << "v";
    QTest::newRow("unclosed header ends section") << QByteArray("[a]\nk=v\n[b\nz=1\n") << "a"
                                                  << "z"
                                                  << "default";
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const IniFile ini = IniFile::fromBytes(file);
    QCOMPARE(ini.readString(section, key, QStringLiteral("default")), expected);
}

void TestIniFile::keyOrder()
{
    const IniFile ini = IniFile::fromBytes("[FMain]\nZeta=1\nalpha=2\nMid.Caption=3\nalpha=dup\n");
    QCOMPARE(ini.keys(QStringLiteral("fmain")), (QStringList{"Zeta", "alpha", "Mid.Caption"}));
    QVERIFY(ini.keys(QStringLiteral("none")).isEmpty());
}

void TestIniFile::readInteger_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("hex dollar") << "$1F" << 31;
    QTest::newRow("hex 0x") << "0x10" << 16;
    QTest::newRow("letters") << "abc" << -1;
    QTest::newRow("trailing junk") << "12ab" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("overflow") << "99999999999" << -1;
}

void TestIniFile::readInteger()
{
    QFETCH(QString, value);
    QFETCH(int, expected);
    const IniFile ini = IniFile::fromText(QStringLiteral("[s]\nn=") + value + QLatin1Char('\n'));
    QCOMPARE(ini.readInteger(QStringLiteral("s"), QStringLiteral("n"), -1), expected);
}

void TestIniFile::encodings_data()
{
    QTest::addColumn<QByteArray>("file");
    const QString text = QStringLiteral("[s]\nname=Бланки ҐЄІЇ ґєії\n");
    QTest::newRow("windows-1251") << common::toWindows1251(text);
    QTest::newRow("utf-8") << text.toUtf8();
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("utf-16 le with bom") << QByteArray("\xFF\xFE") +
                                               QByteArray(reinterpret_cast<const char *>(text.utf16()),
                                                          text.size() * 2);
    QString swapped = text;
    for (QChar &c : swapped)
        c = QChar(char16_t((c.unicode() >> 8) | (c.unicode() << 8)));
    QTest::newRow("utf-16 be with bom") << QByteArray("\xFE\xFF") +
                                               QByteArray(reinterpret_cast<const char *>(swapped.utf16()),
                                                          swapped.size() * 2);
}

void TestIniFile::encodings()
{
    QFETCH(QByteArray, file);
    const IniFile ini = IniFile::fromBytes(file);
    QCOMPARE(ini.readString(QStringLiteral("s"), QStringLiteral("name")), QStringLiteral("Бланки ҐЄІЇ ґєії"));
}

void TestIniFile::windows1251AsTheConverterReadsIt()
{
    // Every byte, and every character the code page has, as the system's
    // converter reads and writes them; what the page lacks as the converter writes it.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    QStringDecoder decoder("windows-1251");
    QVERIFY(decoder.isValid());
    const QString text = decoder.decode(all);
    QCOMPARE(decodeLine(all, TextEncoding::Windows1251), text);
    QStringEncoder encoder("windows-1251");
    QString mapped;
    for (const QChar c : text)
        if (c != QChar::ReplacementCharacter)
            mapped += c;
    QCOMPARE(toWindows1251(mapped), QByteArray(encoder.encode(mapped)));
    const QString lacking = QStringLiteral("Ґа 表 €");
    QStringEncoder again("windows-1251");
    QCOMPARE(toWindows1251(lacking), QByteArray(again.encode(lacking)));
}

void TestIniFile::lastCharacterCut_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("last");
    const QString text = QStringLiteral("[s]\nname=Бланки ҐЄІЇ ґєії\nlast=");
    // A file that stopped short in its last character is still read as UTF-8.
    QTest::newRow("utf-8 cut in a two-byte letter") << (text + QStringLiteral("Ґ")).toUtf8().chopped(1) << QString();
    QTest::newRow("utf-8 cut after one byte of three") << (text + QStringLiteral("№")).toUtf8().chopped(2) << QString();
    QTest::newRow("utf-8 cut after two bytes of three")
        << (text + QStringLiteral("№")).toUtf8().chopped(1) << QString();
    // Windows-1251 letters look like UTF-8 lead bytes: a last one is kept.
    QTest::newRow("windows-1251 ending in a letter")
        << common::toWindows1251(text + QStringLiteral("Г")) << QStringLiteral("Г");
}

void TestIniFile::lastCharacterCut()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, last);
    const IniFile ini = IniFile::fromBytes(file);
    QCOMPARE(ini.readString(QStringLiteral("s"), QStringLiteral("name")), QStringLiteral("Бланки ҐЄІЇ ґєії"));
    QCOMPARE(ini.readString(QStringLiteral("s"), QStringLiteral("last")), last);
}

void TestIniFile::missingFile()
{
    const IniFile ini = IniFile::fromFile(QStringLiteral("/nonexistent/Reports.ini"));
    QVERIFY(!ini.hasSection(QStringLiteral("r0")));
    QCOMPARE(ini.readString(QStringLiteral("r0"), QStringLiteral("name"), QStringLiteral("d")), QStringLiteral("d"));
}

void TestIniFile::notRegularFileSkipped_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("expected");
    QTest::newRow("folder") << "folder" << int(FileKind::Folder);
    QTest::newRow("pipe without a writer") << "fifo" << int(FileKind::Other);
    QTest::newRow("endless device") << "device" << int(FileKind::Other);
    QTest::newRow("link to a pipe") << "link" << int(FileKind::Other);
}

// Anything but a regular file in a data file's place is skipped at once:
// opening a pipe would wait for a writer, a device could give bytes forever.
void TestIniFile::notRegularFileSkipped()
{
    QFETCH(QString, kind);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Reports.ini"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("fifo") || kind == QLatin1String("link")) {
        const QString fifo = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (kind == QLatin1String("fifo"))
            path = fifo;
        else
            QVERIFY(QFile::link(fifo, path));
    } else {
        path = QStringLiteral("/dev/zero");
    }
    DataFileRead read;
    QVERIFY(readDataFile(path, 1024, &read).isEmpty());
    QCOMPARE(int(read.kind), expected);
    QVERIFY(!read.ok);
    QVERIFY(!IniFile::fromFile(path).hasSection(QStringLiteral("r0")));
}

void TestIniFile::hostileInput_data()
{
    QTest::addColumn<QByteArray>("file");
    static const char binary[] = "\x00\xFF\xFE[\x01]\x00=\x00\n";
    QTest::newRow("binary") << QByteArray(binary, sizeof binary - 1);
    QTest::newRow("one huge line") << QByteArray(10 * 1024 * 1024, 'x');
    QTest::newRow("huge section name") << (QByteArray("[") + QByteArray(1024 * 1024, 'r') + "]\nname=x\n");
    QTest::newRow("only brackets") << QByteArray("[[[[]]]]\n[\n]\n=\n");
}

void TestIniFile::hostileInput()
{
    QFETCH(QByteArray, file);
    const IniFile ini = IniFile::fromBytes(file);
    QCOMPARE(ini.readString(QStringLiteral("r0"), QStringLiteral("name"), QStringLiteral("d")), QStringLiteral("d"));
}

void TestIniFile::caseInsensitivePaths()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Rep")));
    QFile file(dir.path() + QStringLiteral("/Rep/Form.FR3"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    common::setProgramFolder(dir.path());
    QCOMPARE(common::dataPath(QStringLiteral("rep\\form.fr3")), dir.path() + QStringLiteral("/Rep/Form.FR3"));
    QCOMPARE(common::dataPath(QStringLiteral("rep/missing.fr3")), dir.path() + QStringLiteral("/rep/missing.fr3"));
    common::setProgramFolder(QString());
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
