// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's writers where /proc is not mounted (a chroot, a small
// container): every output is still written whole, over an older file too.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// gcc names the address sanitizer with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define LEDGERLEAF_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEDGERLEAF_ADDRESS_SANITIZER
#endif
#endif

namespace {

const QString kForm = QStringLiteral(LEDGERLEAF_SOURCE_DIR "/data/rep/ko1.fr3");

// ledgerleaf-render ARGS in a mount namespace of its own whose /proc is an
// empty folder; -1 when the namespace could not be made.
int renderWithoutProc(const QStringList &arguments, QString *err)
{
    QProcess process;
    process.start(QStringLiteral("unshare"),
                  QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                              QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                              QStringLiteral("mount -t tmpfs none /proc || exit 99; exec \"$0\" \"$@\""),
                              QStringLiteral(LEDGERLEAF_RENDER)} +
                      arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    *err = QString::fromUtf8(process.readAllStandardError());
    return process.exitCode() == 99 ? -1 : process.exitCode();
}

} // namespace

class TestNoProc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void writesWithoutProc_data();
    void writesWithoutProc();
};

void TestNoProc::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("a mount namespace needs root");
#ifdef LEDGERLEAF_ADDRESS_SANITIZER
    // The sanitizers' own runtime reads /proc (the leak checker stops the
    // world through it) and fails without it, whatever the program does.
    QSKIP("the sanitizers' runtime needs /proc; the normal build runs this test");
#endif
}

void TestNoProc::writesWithoutProc_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("existsBefore");
    QTest::newRow("template, new") << QStringLiteral("--save") << QStringLiteral("out.fr3") << false;
    QTest::newRow("template, over an old one") << QStringLiteral("--save") << QStringLiteral("out.fr3") << true;
    QTest::newRow("PDF, new") << QStringLiteral("--pdf") << QStringLiteral("out.pdf") << false;
    QTest::newRow("PDF, over an old one") << QStringLiteral("--pdf") << QStringLiteral("out.pdf") << true;
    QTest::newRow("PNG pages") << QStringLiteral("--png") << QStringLiteral("pages") << false;
}

void TestNoProc::writesWithoutProc()
{
    QFETCH(QString, option);
    QFETCH(QString, output);
    QFETCH(bool, existsBefore);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(output);
    if (existsBefore) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    QString err;
    const int code = renderWithoutProc({kForm, option, target}, &err);
    QVERIFY2(code != -1, "no mount namespace without /proc could be made");
    QVERIFY2(code == 0, qPrintable(err));
    QVERIFY2(err.isEmpty(), qPrintable(err));
    if (option == QLatin1String("--png")) {
        QVERIFY(!QDir(target).entryList({QStringLiteral("*.png")}, QDir::Files).isEmpty());
    } else {
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray head = written.read(5);
        QCOMPARE(head, option == QLatin1String("--pdf") ? QByteArray("%PDF-") : QByteArray("<?xml"));
    }
    // Nothing half-written is left beside it.
    const QStringList hidden = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : hidden)
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
}

QTEST_GUILESS_MAIN(TestNoProc)
#include "tst_noproc.moc"
