// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package made from this build: its name, what it declares, what
// it holds, and the programs run from a scratch root it was unpacked into.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestDebianPackage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fileName();
    void declaresRuntimeNeeds_data();
    void declaresRuntimeNeeds();
    void binariesHardened();
    void debugSymbolsPackaged();
    void holds_data();
    void holds();
    void binariesStripped();
    void rendererRunsFromScratchRoot();
    void lintianFindsNoError();

private:
    static QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(300000);
        if (exitCode)
            *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    }
    QString root(const QString &relative) const { return m_root.path() + QStringLiteral("/") + relative; }

    QTemporaryDir m_out;
    QTemporaryDir m_root;
    QString m_deb;
};

void TestDebianPackage::initTestCase()
{
    QVERIFY(m_out.isValid() && m_root.isValid());
    int code = -1;
    const QString log = run(QStringLiteral(LEDGERLEAF_CPACK_COMMAND),
                            {QStringLiteral("--config"), QStringLiteral(LEDGERLEAF_BINARY_DIR "/CPackConfig.cmake"),
                             QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), m_out.path()},
                            &code);
    QVERIFY2(code == 0, qPrintable(log));
    const QStringList debs = QDir(m_out.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    m_deb = m_out.filePath(debs.constFirst());
    run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_root.path()}, &code);
    QCOMPARE(code, 0);
}

void TestDebianPackage::fileName()
{
    const QString arch = run(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).trimmed();
    QCOMPARE(QFileInfo(m_deb).fileName(), QStringLiteral("ledgerleaf_0.7~beta_%1.deb").arg(arch));
}

void TestDebianPackage::declaresRuntimeNeeds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("package");
    // What it cannot run without, and what it is better with (Qt's own
    // Ukrainian texts, the Wayland plugin) but runs without.
    // Printers are listed through libcups, not Qt's print support.
    for (const char *name : {"fonts-liberation2", "fonts-liberation", "qt6-qpa-plugins", "libqt6widgets6", "libcups2"})
        QTest::newRow(name) << QStringLiteral("Depends") << QString::fromLatin1(name);
    for (const char *name : {"qt6-translations-l10n", "qt6-wayland", "fonts-crosextra-carlito",
                             "fonts-crosextra-caladea", "fonts-freefarsi", "fonts-farsiweb"})
        QTest::newRow(name) << QStringLiteral("Recommends") << QString::fromLatin1(name);
}

void TestDebianPackage::declaresRuntimeNeeds()
{
    QFETCH(QString, field);
    QFETCH(QString, package);
    const QString values = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, field});
    const QStringList names =
        values.trimmed().split(QRegularExpression(QStringLiteral("\\s*,\\s*|\\s*\\([^)]*\\)\\s*")), Qt::SkipEmptyParts);
    QVERIFY2(names.contains(package), qPrintable(values));
}

// The binaries read templates from anywhere: built with stack canaries and
// checked copies, as the distribution builds programs.
void TestDebianPackage::binariesHardened()
{
    for (const QString &binary :
         {root(QStringLiteral("usr/bin/ledgerleaf-render")), root(QStringLiteral("usr/lib/ledgerleaf/ledgerleaf"))}) {
        int code = -1;
        const QString symbols =
            run(QStringLiteral("readelf"), {QStringLiteral("--dyn-syms"), QStringLiteral("-W"), binary}, &code);
        QCOMPARE(code, 0);
        QVERIFY2(symbols.contains(QLatin1String("__stack_chk_fail")), qPrintable(binary));
        QVERIFY2(symbols.contains(QRegularExpression(QStringLiteral("__\\w+_chk\\b"))), qPrintable(binary));
    }
}

// The stripped symbols are in a package of their own.
void TestDebianPackage::debugSymbolsPackaged()
{
    const QStringList ddebs = QDir(m_out.path()).entryList({QStringLiteral("*-dbgsym_*.ddeb")}, QDir::Files);
    QCOMPARE(ddebs.size(), 1);
    int code = -1;
    const QString listing =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_out.filePath(ddebs.constFirst())}, &code);
    QCOMPARE(code, 0);
    QVERIFY2(listing.contains(QLatin1String("/usr/lib/debug/.build-id/")), qPrintable(listing));
}

void TestDebianPackage::holds_data()
{
    QTest::addColumn<QString>("path");
    // clang-format off
    for (const char *path : {"usr/bin/ledgerleaf", "usr/bin/ledgerleaf-render", "usr/lib/ledgerleaf/ledgerleaf",
                             "usr/share/ledgerleaf/Reports.ini", "usr/share/ledgerleaf/lang/ukr.lng",
                             "usr/share/ledgerleaf/lang/ukrainian.frc", "usr/share/ledgerleaf/blanks/index.htm",
                             "usr/share/ledgerleaf/rep/ko1.fr3",
                             // the program folder keeps its layout through links to the data
                             "usr/lib/ledgerleaf/Reports.ini", "usr/lib/ledgerleaf/rep/ko1.fr3",
                             "usr/lib/ledgerleaf/lang/ukr.lng", "usr/lib/ledgerleaf/blanks/index.htm",
                             // the manual and the pictures the build made of the windows
                             "usr/share/ledgerleaf/help/index.html", "usr/lib/ledgerleaf/help/index.html",
                             "usr/share/ledgerleaf/help/images/main-window.png",
                             "usr/share/ledgerleaf/help/images/designer.png",
                             "usr/share/doc/ledgerleaf/copyright", "usr/share/doc/ledgerleaf/changelog.gz",
                             "usr/share/man/man1/ledgerleaf.1.gz", "usr/share/man/man1/ledgerleaf-render.1.gz",
                             "usr/share/mime/packages/org.ledgerleaf.Ledgerleaf.xml",
                             "usr/share/applications/org.ledgerleaf.Ledgerleaf.desktop",
                             "usr/share/metainfo/org.ledgerleaf.Ledgerleaf.metainfo.xml"})
        QTest::newRow(path) << QString::fromLatin1(path);
    // clang-format on
}

void TestDebianPackage::holds()
{
    QFETCH(QString, path);
    const QFileInfo info(root(path));
    QVERIFY2(info.isFile() && info.size() > 0, qPrintable(path));
}

void TestDebianPackage::binariesStripped()
{
    for (const QString &binary :
         {root(QStringLiteral("usr/bin/ledgerleaf-render")), root(QStringLiteral("usr/lib/ledgerleaf/ledgerleaf"))}) {
        int code = -1;
        const QString sections =
            run(QStringLiteral("readelf"), {QStringLiteral("-S"), QStringLiteral("-W"), binary}, &code);
        QCOMPARE(code, 0);
        QVERIFY2(!sections.contains(QLatin1String(".symtab")), qPrintable(binary));
        QVERIFY2(!sections.contains(QLatin1String(".debug_info")), qPrintable(binary));
    }
}

void TestDebianPackage::rendererRunsFromScratchRoot()
{
    int code = -1;
    const QString out = run(root(QStringLiteral("usr/bin/ledgerleaf-render")),
                            {root(QStringLiteral("usr/lib/ledgerleaf/rep/ko1.fr3")), QStringLiteral("--copies=4"),
                             QStringLiteral("--page-count")},
                            &code);
    QCOMPARE(code, 0);
    bool number = false;
    QVERIFY2(out.trimmed().toInt(&number) > 0 && number, qPrintable(out));
    QCOMPARE(run(root(QStringLiteral("usr/bin/ledgerleaf-render")), {QStringLiteral("--version")}),
             QStringLiteral("ledgerleaf-render 0.7 бета\n"));
}

void TestDebianPackage::lintianFindsNoError()
{
    int code = -1;
    const QString report =
        run(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error"), m_deb}, &code);
    QVERIFY2(code == 0, qPrintable(report));
    QVERIFY2(!report.contains(QRegularExpression(QStringLiteral("^E: "), QRegularExpression::MultilineOption)),
             qPrintable(report));
}

QTEST_GUILESS_MAIN(TestDebianPackage)
#include "tst_debian.moc"
