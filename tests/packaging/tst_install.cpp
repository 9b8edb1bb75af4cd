// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// `cmake --install` of this build into a fresh prefix: the program folder
// with its data beside the executable, a launcher on the PATH, the desktop
// entry, AppStream metainfo and icons.
class TestInstall : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void installedFiles_data();
    void installedFiles();
    void programFolderHoldsAllData();
    void launcherFindsTheProgram();
    void desktopEntry();
    void metainfo();
    void templateFileType();

private:
    QString prefixed(const QString &relative) const { return m_prefix.path() + QLatin1Char('/') + relative; }
    static QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QTemporaryDir m_prefix;
};

static const QString kProgram = QStringLiteral(LEDGERLEAF_INSTALL_PROGRAM_DIR);
static const QString kAppId = QStringLiteral("org.ledgerleaf.Ledgerleaf");

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(LEDGERLEAF_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(LEDGERLEAF_BINARY_DIR), QStringLiteral("--prefix"),
                   m_prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll().constData());
}

void TestInstall::installedFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    QTest::newRow("program") << kProgram + QStringLiteral("/ledgerleaf") << true;
    QTest::newRow("catalogue") << kProgram + QStringLiteral("/Reports.ini") << false;
    QTest::newRow("language file") << kProgram + QStringLiteral("/lang/ukr.lng") << false;
    QTest::newRow("component texts") << kProgram + QStringLiteral("/lang/ukrainian.frc") << false;
    QTest::newRow("product page") << kProgram + QStringLiteral("/blanks/index.htm") << false;
    QTest::newRow("manual") << kProgram + QStringLiteral("/help/index.html") << false;
#ifdef LEDGERLEAF_SCREENSHOT_DIR
    for (const char *picture : {"main-window", "designer"})
        QTest::addRow("manual's picture %s", picture)
            << kProgram + QStringLiteral("/help/images/%1.png").arg(QLatin1String(picture)) << false;
#endif
    QTest::newRow("launcher") << QStringLiteral("bin/ledgerleaf") << true;
    QTest::newRow("desktop entry") << QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop")
                                   << false;
    QTest::newRow("metainfo") << QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml") << false;
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("icon %d", size) << QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + kAppId +
                                              QStringLiteral(".png")
                                       << false;
    QTest::newRow("scalable icon") << QStringLiteral("share/icons/hicolor/scalable/apps/") + kAppId +
                                          QStringLiteral(".svg")
                                   << false;
}

void TestInstall::installedFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo info(prefixed(path));
    QVERIFY2(info.isFile(), qPrintable(path));
    QVERIFY(info.size() > 0);
    QCOMPARE(info.isExecutable(), executable);
}

void TestInstall::programFolderHoldsAllData()
{
    // Every file of data/ lies beside the installed program, unchanged.
    const QString data = QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data");
    QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories);
    int templates = 0;
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(data).relativeFilePath(source);
        QFile a(source);
        QFile b(prefixed(kProgram + QLatin1Char('/') + relative));
        QVERIFY2(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly), qPrintable(relative));
        QVERIFY2(a.readAll() == b.readAll(), qPrintable(relative));
        if (relative.startsWith(QLatin1String("rep/")))
            ++templates;
    }
    QVERIFY(templates > 0);
}

void TestInstall::launcherFindsTheProgram()
{
    const QString script = read(prefixed(QStringLiteral("bin/ledgerleaf")));
    QVERIFY(script.startsWith(QLatin1String("#!/bin/sh")));
    static const QRegularExpression exec(QStringLiteral("exec \"\\$here/([^\"]+)\""));
    const QRegularExpressionMatch m = exec.match(script);
    QVERIFY(m.hasMatch());
    // Relative to the launcher, so the prefix can move.
    const QString target = QDir::cleanPath(prefixed(QStringLiteral("bin/")) + m.captured(1));
    QCOMPARE(target, QDir::cleanPath(prefixed(kProgram + QStringLiteral("/ledgerleaf"))));
    if (const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh")); !sh.isEmpty()) {
        QProcess check;
        check.start(sh, {QStringLiteral("-n"), prefixed(QStringLiteral("bin/ledgerleaf"))});
        QVERIFY(check.waitForFinished());
        QCOMPARE(check.exitCode(), 0);
    }
}

void TestInstall::desktopEntry()
{
    const QString entry = read(prefixed(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop")));
    QVERIFY(entry.startsWith(QLatin1String("[Desktop Entry]\n")));
    for (const QString &line :
         QStringList{QStringLiteral("Type=Application"), QStringLiteral("Name=Ledgerleaf"),
                     QStringLiteral("Exec=ledgerleaf %f"), QStringLiteral("Icon=") + kAppId,
                     QStringLiteral("MimeType=application/x-ledgerleaf-template;"), QStringLiteral("Terminal=false")})
        QVERIFY2(entry.contains(QLatin1Char('\n') + line + QLatin1Char('\n')), qPrintable(line));
    QVERIFY(entry.contains(QLatin1String("\nCategories=Office;")));
    QVERIFY(entry.contains(QLatin1String("\nComment[uk]=")));
    if (const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        !validate.isEmpty()) {
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(validate, {prefixed(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"))});
        QVERIFY(check.waitForFinished());
        QVERIFY2(check.exitCode() == 0, check.readAll().constData());
    }
}

void TestInstall::metainfo()
{
    const QString path = prefixed(QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"));
    const QString xml = read(path);
    QVERIFY(xml.contains(QStringLiteral("<id>") + kAppId + QStringLiteral("</id>")));
    QVERIFY(xml.contains(QStringLiteral("<launchable type=\"desktop-id\">") + kAppId +
                         QStringLiteral(".desktop</launchable>")));
    QVERIFY(xml.contains(QLatin1String("<binary>ledgerleaf</binary>")));
    QVERIFY(xml.contains(QLatin1String("<project_license>GPL-3.0-or-later</project_license>")));
#ifdef LEDGERLEAF_SCREENSHOT_DIR
    // Each screenshot named is one the build made, of the size it states.
    int screenshots = 0;
    const QRegularExpression image(
        QStringLiteral(R"re(<image type="source" width="(\d+)" height="(\d+)">[^<]*/([^/<]+\.png)</image>)re"));
    for (const QRegularExpressionMatch &m : image.globalMatch(xml)) {
        const QImage made(QStringLiteral(LEDGERLEAF_SCREENSHOT_DIR "/") + m.captured(3));
        QVERIFY2(!made.isNull(), qPrintable(m.captured(3)));
        QCOMPARE(made.size(), QSize(m.captured(1).toInt(), m.captured(2).toInt()));
        ++screenshots;
    }
    QVERIFY(screenshots > 0);
    QVERIFY(xml.contains(QLatin1String("<screenshot type=\"default\">")));
#endif
    if (const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
        !appstream.isEmpty()) {
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), path});
        QVERIFY(check.waitForFinished(60000));
        QVERIFY2(check.exitCode() == 0, check.readAll().constData());
    }
}

// The file type a file manager needs to offer the program for a template:
// known by its name and by its root element.
void TestInstall::templateFileType()
{
    const QString mime = prefixed(QStringLiteral("share/mime"));
    const QString xml = read(mime + QStringLiteral("/packages/") + kAppId + QStringLiteral(".xml"));
    QVERIFY(xml.contains(QLatin1String("<mime-type type=\"application/x-ledgerleaf-template\">")));
    QVERIFY(xml.contains(QLatin1String("<glob pattern=\"*.fr3\"/>")));
    QVERIFY(xml.contains(QLatin1String("localName=\"TfrxReport\"")));
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (update.isEmpty())
        QSKIP("update-mime-database is not installed");
    QProcess build;
    build.setProcessChannelMode(QProcess::MergedChannels);
    build.start(update, {mime});
    QVERIFY(build.waitForFinished(60000));
    QVERIFY2(build.exitCode() == 0, build.readAll().constData());
    QVERIFY(read(mime + QStringLiteral("/globs2")).contains(QLatin1String("application/x-ledgerleaf-template:*.fr3")));
    QVERIFY(read(mime + QStringLiteral("/XMLnamespaces"))
                .contains(QLatin1String("TfrxReport application/x-ledgerleaf-template")));

    // A template saved without the name's ending is still known by its
    // content, as a file manager finds out (GIO, by the shared database).
    QTemporaryDir files;
    QVERIFY(files.isValid());
    QFile shipped(QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/ko1.fr3"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray content = shipped.readAll();
    const QByteArray inherited = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<inherited ParentReport=\"ko1.fr3\">"
                                 "</inherited>\n";
    const QList<std::pair<QString, QByteArray>> cases{
        {QStringLiteral("form"), content},
        {QStringLiteral("form-with-bom"), QByteArray("\xEF\xBB\xBF") + content},
        {QStringLiteral("child"), inherited}};
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    QVERIFY2(!gio.isEmpty(), "gio is not installed (libglib2.0-bin)");
    for (const auto &[name, bytes] : cases) {
        QFile file(files.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QProcess query;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                           prefixed(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
        query.setProcessEnvironment(environment);
        query.start(gio, {QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("standard::content-type"),
                          file.fileName()});
        QVERIFY(query.waitForFinished(60000));
        const QString answer = QString::fromUtf8(query.readAllStandardOutput());
        QVERIFY2(answer.contains(QLatin1String("standard::content-type: application/x-ledgerleaf-template")),
                 qPrintable(name + QStringLiteral(": ") + answer));
    }
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
