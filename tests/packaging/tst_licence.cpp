// SPDX-License-Identifier: GPL-3.0-or-later
// The licence is stated where a distribution looks for it: the LICENSE
// file, the metainfo, and a licence line in every source file.

#include <QDirIterator>
#include <QFile>
#include <QTest>

class TestLicence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void licenceFile();
    void everySourceNamesItsLicence();
};

namespace {
QString read(const QString &path, qint64 bytes = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(bytes < 0 ? file.readAll() : file.read(bytes));
}
} // namespace

void TestLicence::licenceFile()
{
    const QString licence = read(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/LICENSE"));
    QVERIFY(licence.contains(QLatin1String("GNU GENERAL PUBLIC LICENSE")));
    QVERIFY(licence.contains(QLatin1String("Version 3, 29 June 2007")));
    QVERIFY(read(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/packaging/org.ledgerleaf.Ledgerleaf.metainfo.xml"))
                .contains(QLatin1String("<project_license>GPL-3.0-or-later</project_license>")));
}

void TestLicence::everySourceNamesItsLicence()
{
    QStringList missing;
    int checked = 0;
    for (const char *folder : {"app", "about", "catalogue", "common", "localisation", "report", "tools", "tests",
                               "bench", "fuzz", "scripts", "packaging"}) {
        QDirIterator it(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/") + QLatin1String(folder), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QLatin1String("/data/")))
                continue;
            const QString name = it.fileName();
            const bool source = name.endsWith(QLatin1String(".cpp")) || name.endsWith(QLatin1String(".h")) ||
                                name.endsWith(QLatin1String(".py")) || name == QLatin1String("CMakeLists.txt");
            if (!source)
                continue;
            ++checked;
            if (!read(path, 400).contains(QLatin1String("SPDX-License-Identifier: GPL-3.0-or-later")))
                missing << path.mid(int(qstrlen(LEDGERLEAF_SOURCE_DIR)) + 1);
        }
    }
    QVERIFY(checked > 100);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(TestLicence)
#include "tst_licence.moc"
