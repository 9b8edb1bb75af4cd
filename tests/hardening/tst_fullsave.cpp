// SPDX-License-Identifier: GPL-3.0-or-later
// A save that runs into the file size limit (as on a FAT32 disk) says so and
// leaves the old template as it was.
#include "TemplateFormat.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

class TestFullDiskSave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullDiskKeepsOldFile();
};

void TestFullDiskSave::fullDiskKeepsOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    const QByteArray old = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport/>\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QProcess save;
    save.start(QStringLiteral(SAVE_LIMITED), {path, QStringLiteral("16384")});
    QVERIFY(save.waitForFinished(30000));
    const QString message = QString::fromUtf8(save.readAllStandardOutput()).trimmed();
    QCOMPARE(save.exitStatus(), QProcess::NormalExit);
    QVERIFY2(save.exitCode() == 0, "the save claimed success on a full disk");
    // The limit is the disk's to report: the file too large, not a failure of another kind.
    const QString expected = QStringLiteral("%1\n%2 %3 %4")
                                 .arg(path)
                                 .arg(int(rpt::SaveError::CannotReplace))
                                 .arg(int(common::FileReplacement::Failure::Write))
                                 .arg(EFBIG);
    QCOMPARE(message, expected);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("form.fr3")});
}

QTEST_APPLESS_MAIN(TestFullDiskSave)
#include "tst_fullsave.moc"
