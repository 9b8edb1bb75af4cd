// SPDX-License-Identifier: GPL-3.0-or-later
// The licence is stated where a distribution looks for it: the LICENSE
// file, the metainfo, and a licence line in every source file.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestLicence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void licenceFile();
    void everySourceNamesItsLicence();
    void copyrightStanzasMatchFiles();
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

// The copyright file's stanzas, as a distribution reads them: every pattern
// names files that exist (relative to the source tree), and a file takes the
// licence of the last stanza that matches it, so the metainfo's declared
// licence is the one it is covered by.
void TestLicence::copyrightStanzasMatchFiles()
{
    const QString text = read(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/packaging/debian/copyright"));
    QVERIFY(!text.isEmpty());
    QStringList files;
    for (QDirIterator it(QStringLiteral(LEDGERLEAF_SOURCE_DIR), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next().mid(int(qstrlen(LEDGERLEAF_SOURCE_DIR)) + 1);
        if (!path.startsWith(QLatin1String(".git/")) && !path.startsWith(QLatin1String("build")))
            files << path;
    }
    struct Stanza {
        QStringList patterns;
        QString licence;
    };
    QList<Stanza> stanzas;
    for (const QString &paragraph : text.split(QRegularExpression(QStringLiteral("\n\\s*\n")))) {
        const auto filesLine =
            QRegularExpression(QStringLiteral("^Files:\\s*(.+)$"), QRegularExpression::MultilineOption)
                .match(paragraph);
        const auto licenceLine =
            QRegularExpression(QStringLiteral("^License:\\s*(\\S+)"), QRegularExpression::MultilineOption)
                .match(paragraph);
        if (filesLine.hasMatch() && licenceLine.hasMatch())
            stanzas.append(
                {filesLine.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts), licenceLine.captured(1)});
    }
    QVERIFY(stanzas.size() >= 2);
    auto matches = [](const QString &pattern, const QString &path) {
        const QRegularExpression glob(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(pattern)
                                                    .replace(QLatin1String("\\*"), QLatin1String(".*"))
                                                    .replace(QLatin1String("\\?"), QLatin1String("."))));
        return glob.match(path).hasMatch();
    };
    for (const Stanza &stanza : stanzas) {
        for (const QString &pattern : stanza.patterns) {
            const bool any =
                std::any_of(files.cbegin(), files.cend(), [&](const QString &path) { return matches(pattern, path); });
            QVERIFY2(any, qPrintable(QStringLiteral("no file matches ") + pattern));
        }
    }
    const QString metainfoPath = QStringLiteral("packaging/org.ledgerleaf.Ledgerleaf.metainfo.xml");
    QString covering;
    for (const Stanza &stanza : stanzas) {
        for (const QString &pattern : stanza.patterns) {
            if (matches(pattern, metainfoPath))
                covering = stanza.licence;
        }
    }
    const auto declared = QRegularExpression(QStringLiteral("<metadata_license>([^<]+)</metadata_license>"))
                              .match(read(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/") + metainfoPath));
    QVERIFY(declared.hasMatch());
    QCOMPARE(covering, declared.captured(1));
    QVERIFY(text.contains(QStringLiteral("\nLicense: ") + covering + QLatin1Char('\n')));
}

QTEST_GUILESS_MAIN(TestLicence)
#include "tst_licence.moc"
