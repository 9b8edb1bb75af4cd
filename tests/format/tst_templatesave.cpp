// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateFormat.h"
#include "TemplateProblemText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace rpt;
using Failure = common::FileReplacement::Failure;

namespace {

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

const QByteArray kOldContent = "<?xml version=\"1.0\"?>\n<TfrxReport Version=\"old\"/>\n";

// Restores write permission so the temporary folder can be removed.
struct WritableAgain {
    QString path;
    ~WritableAgain() { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
};

} // namespace

class TestTemplateSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveAndReload();
    void keepsPermissions_data();
    void keepsPermissions();
    void refused_data();
    void refused();
    void killedSaveKeepsOldFile();
    void unreadableResultRefused();
    void keepsIdentity_data();
    void keepsIdentity();
    void notRegularRefused_data();
    void notRegularRefused();
};

void TestTemplateSave::saveAndReload()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    writeBytes(path, kOldContent);

    ReportTemplate report = builtInTemplate();
    report.pages[0].bands[0].views.append(report.pages[0].bands[2].views[0]);
    rpt::SaveProblem error;
    QVERIFY2(saveTemplateFile(report, path, &error), qPrintable(rpt::saveProblemText(error)));
    QCOMPARE(readBytes(path), writeTemplate(report));
    ReportTemplate loaded;
    LoadProblem problem;
    QVERIFY2(readTemplateFile(path, &loaded, &problem), qPrintable(rpt::loadProblemText(problem)));
    QCOMPARE(loaded.pages[0].bands[0].views.size(), 1);
    // nothing but the template is left in the folder
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("form.fr3")});
}

void TestTemplateSave::keepsPermissions_data()
{
    QTest::addColumn<int>("permissions");
    QTest::newRow("owner only") << int(QFile::ReadOwner | QFile::WriteOwner);
    QTest::newRow("group readable") << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    QTest::newRow("everyone reads, group writes")
        << int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther);
}

void TestTemplateSave::keepsPermissions()
{
    QFETCH(int, permissions);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    writeBytes(path, kOldContent);
    const auto wanted = QFile::Permissions(permissions);
    QVERIFY(QFile::setPermissions(path, wanted));
    // ReadUser and the like mirror the owner's bits; compare the stored bits only
    const auto stored = QFile::Permissions(0x7077);

    rpt::SaveProblem error;
    QVERIFY2(saveTemplateFile(builtInTemplate(), path, &error), qPrintable(rpt::saveProblemText(error)));
    QCOMPARE(int(QFileInfo(path).permissions() & stored), int(wanted & stored));
    QCOMPARE(readBytes(path), writeTemplate(builtInTemplate()));
}

void TestTemplateSave::refused_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<Failure>("failure");
    QTest::newRow("read-only folder") << "readOnlyFolder" << Failure::FolderReadOnly;
    QTest::newRow("read-only file") << "readOnlyFile" << Failure::FileReadOnly;
    QTest::newRow("missing folder") << "missingFolder" << Failure::NoFolder;
    QTest::newRow("folder in the way") << "folderInTheWay" << Failure::IsFolder;
    QTest::newRow("folder is a file") << "folderIsAFile" << Failure::NoFolder;
}

// A save that cannot be done says where and why, and the old file stays.
void TestTemplateSave::refused()
{
    QFETCH(QString, situation);
    QFETCH(Failure, failure);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("rep"));
    QVERIFY(QDir().mkpath(folder));
    QString path = folder + QStringLiteral("/form.fr3");
    writeBytes(path, kOldContent);
    WritableAgain restore{folder};

    if (situation == QLatin1String("readOnlyFolder")) {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    } else if (situation == QLatin1String("readOnlyFile")) {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    } else if (situation == QLatin1String("missingFolder")) {
        path = dir.filePath(QStringLiteral("nowhere/form.fr3"));
    } else if (situation == QLatin1String("folderInTheWay")) {
        path = dir.filePath(QStringLiteral("rep"));
    } else if (situation == QLatin1String("folderIsAFile")) {
        path += QStringLiteral("/inner.fr3");
    }

    SaveProblem problem;
    QVERIFY(!saveTemplateFile(builtInTemplate(), path, &problem));
    QCOMPARE(problem.error, SaveError::CannotReplace);
    QCOMPARE(problem.path, path);
    QCOMPARE(problem.failure, failure);
    QCOMPARE(readBytes(folder + QStringLiteral("/form.fr3")), kOldContent);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("form.fr3")});
}

void TestTemplateSave::killedSaveKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    writeBytes(path, kOldContent);

    QProcess process;
    process.start(QStringLiteral(FORMAT_SAVE_KILLER), {path});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(readBytes(path), kOldContent);
    // The unfinished file is unnamed where the system allows it; a named one
    // left elsewhere is never the template.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).contains(QStringLiteral("form.fr3")));
}

// What the reader would refuse never replaces the old file.
void TestTemplateSave::unreadableResultRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    writeBytes(path, kOldContent);
    ReportTemplate report = builtInTemplate();
    report.pages[0].extraAttributes.append({QStringLiteral("not a name"), QStringLiteral("1")});

    SaveProblem problem;
    QVERIFY(!saveTemplateFile(report, path, &problem));
    QCOMPARE(problem.error, SaveError::WouldNotReadBack);
    QCOMPARE(problem.path, path);
    QCOMPARE(problem.readBack.error, LoadError::NotWellFormed);
    QCOMPARE(problem.readBack.fileName, path);
    QCOMPARE(problem.readBack.line, 3);
    QCOMPARE(readBytes(path), kOldContent);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("form.fr3")});
}

void TestTemplateSave::keepsIdentity_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("symbolic link") << "symlink";
    QTest::newRow("hard link") << "hardlink";
    QTest::newRow("extended attribute") << "xattr";
    QTest::newRow("access control list") << "acl";
    QTest::newRow("owner and group") << "owner";
}

// The saved file is the same file to whatever knew it: a link still links,
// other names show the new form, attributes, ACLs and owner stay.
void TestTemplateSave::keepsIdentity()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.fr3"));
    writeBytes(path, kOldContent);
    const QByteArray name = QFile::encodeName(path);
    QString saveAs = path;
    QString other; // another name that must show the new content
    if (kind == QLatin1String("symlink")) {
        saveAs = dir.filePath(QStringLiteral("link.fr3"));
        QVERIFY(QFile::link(path, saveAs));
    } else if (kind == QLatin1String("hardlink")) {
        other = dir.filePath(QStringLiteral("other.fr3"));
        QCOMPARE(::link(name.constData(), QFile::encodeName(other).constData()), 0);
    } else if (kind == QLatin1String("xattr")) {
        if (::setxattr(name.constData(), "user.ledgerleaf", "kept", 4, 0) != 0)
            QSKIP("the file system keeps no user attributes");
    } else if (kind == QLatin1String("acl")) {
        // user 4321 may read: ACL entries user::rw-, user:4321:r--, group::r--, mask::r--, other::---
        const unsigned char acl[] = {2, 0,    0,    0,    1,    0,    6,    0, 0xff, 0xff, 0xff, 0xff, 2,    0,    4,
                                     0, 0xe1, 0x10, 0,    0,    4,    0,    4, 0,    0xff, 0xff, 0xff, 0xff, 0x10, 0,
                                     4, 0,    0xff, 0xff, 0xff, 0xff, 0x20, 0, 0,    0,    0xff, 0xff, 0xff, 0xff};
        if (::setxattr(name.constData(), "system.posix_acl_access", acl, sizeof acl, 0) != 0)
            QSKIP("the file system keeps no ACLs");
    } else if (kind == QLatin1String("owner")) {
        if (::chown(name.constData(), 4321, 4321) != 0)
            QSKIP("files cannot be given away here (not the superuser)");
    }
    struct stat before {};
    QCOMPARE(::stat(name.constData(), &before), 0);
    auto attribute = [&](const char *key) {
        QByteArray value(256, '\0');
        const ssize_t size = ::getxattr(name.constData(), key, value.data(), size_t(value.size()));
        return size < 0 ? QByteArray() : value.left(size);
    };
    const QByteArray acl = attribute("system.posix_acl_access");

    rpt::SaveProblem error;
    QVERIFY2(saveTemplateFile(builtInTemplate(), saveAs, &error), qPrintable(rpt::saveProblemText(error)));
    QCOMPARE(readBytes(path), writeTemplate(builtInTemplate()));
    struct stat after {};
    QCOMPARE(::stat(name.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    if (kind == QLatin1String("symlink")) {
        QVERIFY(QFileInfo(saveAs).isSymLink());
        QCOMPARE(QFileInfo(saveAs).symLinkTarget(), path);
    } else if (kind == QLatin1String("hardlink")) {
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(readBytes(other), writeTemplate(builtInTemplate()));
    } else if (kind == QLatin1String("xattr")) {
        QCOMPARE(attribute("user.ledgerleaf"), QByteArray("kept"));
    } else if (kind == QLatin1String("acl")) {
        QCOMPARE(attribute("system.posix_acl_access"), acl);
    }
    // Nothing of the save is left beside it.
    QStringList expected{QStringLiteral("form.fr3")};
    if (!other.isEmpty())
        expected << QStringLiteral("other.fr3");
    if (saveAs != path)
        expected << QStringLiteral("link.fr3");
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
}

void TestTemplateSave::notRegularRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "fifo";
    QTest::newRow("device") << "device";
    QTest::newRow("link to a pipe") << "link";
}

// A save onto a pipe or a device would wait or write into nowhere: refused.
void TestTemplateSave::notRegularRefused()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.fr3"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString path = fifo;
    if (kind == QLatin1String("device"))
        path = QStringLiteral("/dev/null");
    if (kind == QLatin1String("link")) {
        path = dir.filePath(QStringLiteral("link.fr3"));
        QVERIFY(QFile::link(fifo, path));
    }
    SaveProblem problem;
    QVERIFY(!saveTemplateFile(builtInTemplate(), path, &problem));
    QCOMPARE(problem.error, SaveError::CannotReplace);
    QCOMPARE(problem.failure, Failure::NotRegular);
}

QTEST_GUILESS_MAIN(TestTemplateSave)
#include "tst_templatesave.moc"
