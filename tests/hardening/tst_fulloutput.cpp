// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's PDF and PNG writers on a disk that takes no more (a
// file-size limit, as on a FAT32 stick, with SIGXFSZ ignored so that writes
// fail with EFBIG; 4 KB a file, below even a compact PDF of the form): the run
// fails, names why, and the old file stays.
// Pages an earlier, longer PNG run left behind are removed.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

struct Run {
    int exitCode = -1;
    QString err;
};

// ledgerleaf-render ARGS with at most `limitBlocks` 512-byte blocks per file
// and `limitKb` of address space (0: no limit).
Run render(const QStringList &arguments, int limitBlocks = 0, int limitKb = 0)
{
    QProcess process;
    QString command = QStringLiteral("trap '' XFSZ; ");
    if (limitBlocks > 0)
        command += QStringLiteral("ulimit -f %1; ").arg(limitBlocks);
    if (limitKb > 0)
        command += QStringLiteral("ulimit -v %1; ").arg(limitKb);
    command += QStringLiteral("exec \"$0\" \"$@\"");
    process.start(QStringLiteral("/bin/sh"),
                  QStringList{QStringLiteral("-c"), command, QStringLiteral(LEDGERLEAF_RENDER)} + arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestFullOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileSizeLimit_data();
    void fileSizeLimit();
    void stalePngPagesRemoved();
    void outOfMemoryNamed();
};

void TestFullOutput::fileSizeLimit_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("png") << "png";
}

void TestFullOutput::fileSizeLimit()
{
    QFETCH(QString, format);
    QTemporaryDir dir;
    const bool pdf = format == QLatin1String("pdf");
    const QString target = dir.filePath(pdf ? QStringLiteral("out.pdf") : QStringLiteral("pages"));
    const QString old = pdf ? target : target + QStringLiteral("/page-0001.png");
    QVERIFY(QDir().mkpath(QFileInfo(old).absolutePath()));
    writeBytes(old, "the earlier output");

    const Run run =
        render({kForm, QStringLiteral("--copies"), QStringLiteral("50"), QStringLiteral("--") + format, target}, 8);
    QVERIFY2(run.exitCode > 0, qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("the file is too large for this disk")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QFileInfo(old).fileName()), qPrintable(run.err));
    QCOMPARE(readBytes(old), QByteArray("the earlier output"));
    const QStringList left = QDir(QFileInfo(old).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{QFileInfo(old).fileName()});
}

void TestFullOutput::stalePngPagesRemoved()
{
    QTemporaryDir dir;
    const QString pages = dir.filePath(QStringLiteral("pages"));
    QVERIFY(QDir().mkpath(pages));
    for (int i = 1; i <= 5; ++i)
        writeBytes(pages + QStringLiteral("/page-%1.png").arg(i, 4, 10, QLatin1Char('0')), "earlier");
    writeBytes(pages + QStringLiteral("/notes.txt"), "mine");

    const Run run = render({kForm, QStringLiteral("--png"), pages});
    QCOMPARE(run.exitCode, 0);
    const QStringList left = QDir(pages).entryList(QDir::Files, QDir::Name);
    QVERIFY2(!left.contains(QStringLiteral("page-0005.png")), qPrintable(left.join(QLatin1Char(' '))));
    QVERIFY(left.contains(QStringLiteral("notes.txt")));
    const qsizetype written = left.size() - 1;
    QVERIFY(written >= 1 && written < 5);
    QVERIFY2(run.err.contains(QStringLiteral("removed %1 page images of an earlier run").arg(5 - written)),
             qPrintable(run.err));
    QVERIFY(readBytes(pages + QStringLiteral("/page-0001.png")).startsWith("\x89PNG"));
}

// A form too large for the memory there is fails with a message naming it,
// and the old output stays.
void TestFullOutput::outOfMemoryNamed()
{
#ifdef LEDGERLEAF_ADDRESS_SANITIZER
    QSKIP("the address sanitizer needs more address space than the limit leaves");
#endif
    QTemporaryDir dir;
    const QString form = dir.filePath(QStringLiteral("big.fr3"));
    QByteArray text;
    for (int i = 0; text.size() < 48 * 1024 * 1024; ++i)
        text += "line " + QByteArray::number(i) + "&#13;&#10;";
    writeBytes(form, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport><TfrxReportPage Name=\"Page1\">"
                     "<TfrxReportTitle Name=\"T\" Height=\"200\" Width=\"700\"><TfrxMemoView Name=\"Memo1\" "
                     "Width=\"200\" Height=\"100\" Text=\"" +
                         text + "\"/></TfrxReportTitle></TfrxReportPage></TfrxReport>\n");
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    writeBytes(pdf, "the earlier output");
    const Run run = render({form, QStringLiteral("--pdf"), pdf}, 0, 400000);
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains(QStringLiteral("big.fr3: not enough memory")), qPrintable(run.err));
    QCOMPARE(readBytes(pdf), QByteArray("the earlier output"));
}

QTEST_APPLESS_MAIN(TestFullOutput)
#include "tst_fulloutput.moc"
