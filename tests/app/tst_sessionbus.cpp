// SPDX-License-Identifier: GPL-3.0-or-later
// When the program may give up on the session bus without trying: only where
// no bus is given, none listens in the user's runtime folder and none can be
// started.
#include "SessionBus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSessionBus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unreachable_data();
    void unreachable();
    void launcherFoldersFollowPath();
};

namespace {

enum Place { Nowhere, InFirstFolder, InLaterFolder, NotExecutable };

} // namespace

void TestSessionBus::unreachable_data()
{
    QTest::addColumn<bool>("addressGiven");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("runtimeFolder");
    QTest::addColumn<bool>("busSocket");
    QTest::addColumn<int>("launcher");
    QTest::addColumn<bool>("unreachable");

    QTest::newRow("nothing at all") << false << QString() << false << false << int(Nowhere) << true;
    QTest::newRow("runtime folder without a bus") << false << QString() << true << false << int(Nowhere) << true;
    QTest::newRow("launcher that cannot run") << false << QString() << false << false << int(NotExecutable) << true;
    QTest::newRow("address given") << true << QStringLiteral("unix:path=/run/user/1000/bus") << false << false
                                   << int(Nowhere) << false;
    QTest::newRow("empty address given") << true << QString() << false << false << int(Nowhere) << false;
    QTest::newRow("bus in the runtime folder") << false << QString() << true << true << int(Nowhere) << false;
    QTest::newRow("launcher in the first folder")
        << false << QString() << false << false << int(InFirstFolder) << false;
    QTest::newRow("launcher in a later folder") << false << QString() << false << false << int(InLaterFolder) << false;
}

void TestSessionBus::unreachable()
{
    QFETCH(bool, addressGiven);
    QFETCH(QString, address);
    QFETCH(bool, runtimeFolder);
    QFETCH(bool, busSocket);
    QFETCH(int, launcher);
    QFETCH(bool, unreachable);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("run")) && dir.mkpath(QStringLiteral("bin1")) &&
            dir.mkpath(QStringLiteral("bin2")));
    QProcessEnvironment environment;
    if (addressGiven)
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    if (runtimeFolder)
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    if (busSocket) {
        QFile bus(dir.filePath(QStringLiteral("run/bus")));
        QVERIFY(bus.open(QIODevice::WriteOnly));
    }
    if (launcher != Nowhere) {
        QFile program(dir.filePath(launcher == InLaterFolder ? QStringLiteral("bin2/dbus-launch")
                                                             : QStringLiteral("bin1/dbus-launch")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (launcher != NotExecutable)
            permissions |= QFile::ExeOwner;
        QVERIFY(program.setPermissions(permissions));
    }
    const QStringList folders{dir.filePath(QStringLiteral("bin1")), dir.filePath(QStringLiteral("bin2"))};
    QCOMPARE(sessionBusUnreachable(environment, folders), unreachable);
}

void TestSessionBus::launcherFoldersFollowPath()
{
    // The library's own folder first, then PATH in order; an empty entry is the current folder.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/opt/tools::/usr/local/bin"));
    QCOMPARE(sessionBusLauncherFolders(environment),
             (QStringList{QStringLiteral("/usr/bin"), QStringLiteral("/opt/tools"), QStringLiteral("."),
                          QStringLiteral("/usr/local/bin")}));
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
