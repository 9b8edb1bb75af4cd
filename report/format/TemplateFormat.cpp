#include "TemplateFormat.h"

#include "FileReplacement.h"
#include "TemplateReader_p.h"
#include "TemplateSave_p.h"
#include "TemplateWriter_p.h"
#include "WriteErrorText.h"
#include "frxResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace rpt {

void format::setBeforeCommitHook(BeforeCommitHook hook)
{
    common::FileReplacement::setBeforeCommitHook(hook);
}

QString LoadProblem::toString() const
{
    return QStringLiteral("%1:%2:%3: %4").arg(fileName).arg(line).arg(column).arg(message);
}

bool readTemplate(const QByteArray &bytes, const QString &fileName, ReportTemplate *out, LoadProblem *problem,
                  Notices *notices)
{
    ReportTemplate loaded;
    format::TemplateReader reader;
    reader.setFileName(fileName);
    const bool ok = reader.read(bytes, &loaded);
    if (notices)
        *notices = ok ? reader.notices() : Notices();
    if (out)
        *out = ok ? std::move(loaded) : ReportTemplate();
    if (!ok && problem)
        *problem = {fileName, reader.line(), reader.column(), reader.message()};
    return ok;
}

bool readTemplateFile(const QString &path, ReportTemplate *out, LoadProblem *problem, Notices *notices)
{
    if (notices)
        notices->clear();
    auto refuse = [&](const QString &message) {
        if (out)
            *out = ReportTemplate();
        if (problem)
            *problem = {path, 0, 0, message};
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(frxResources::Get(QStringLiteral("fmtCannotOpen"), QStringLiteral("Cannot open the file: %1"))
                          .arg(file.errorString()));
    const QString tooLarge =
        frxResources::Get(QStringLiteral("fmtTooLarge"), QStringLiteral("The file is larger than %1 MB"))
            .arg(format::kMaxTemplateBytes / (1024 * 1024));
    if (file.size() > format::kMaxTemplateBytes)
        return refuse(tooLarge);
    const QByteArray bytes = file.read(format::kMaxTemplateBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(frxResources::Get(QStringLiteral("fmtCannotRead"), QStringLiteral("Cannot read the file: %1"))
                          .arg(file.errorString()));
    // Sizes are checked on what was read: a pipe or device tells none beforehand.
    if (bytes.size() > format::kMaxTemplateBytes)
        return refuse(tooLarge);
    return readTemplate(bytes, path, out, problem, notices);
}

QByteArray writeTemplate(const ReportTemplate &report)
{
    return format::writeTemplateXml(report);
}

bool saveTemplateFile(const ReportTemplate &report, const QString &path, QString *error)
{
    auto refuse = [&](const QString &reason) {
        if (error)
            *error = frxResources::Get(QStringLiteral("fmtCannotWrite"), QStringLiteral("Cannot write %1: %2"))
                         .arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    // A symbolic link is kept and its target written.
    const QFileInfo target(common::FileReplacement::targetOf(path));
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return refuse(frxResources::Get(QStringLiteral("fmtNoFolder"), QStringLiteral("the folder does not exist")));
    // Write bits are checked as well as access rights, so that a folder or
    // file made read-only stays so even for a user the system lets through.
    constexpr QFileDevice::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!(folder.permissions() & anyWrite))
        return refuse(
            frxResources::Get(QStringLiteral("fmtFolderReadOnly"), QStringLiteral("the folder is read-only")));
    if (target.exists()) {
        if (target.isDir())
            return refuse(frxResources::Get(QStringLiteral("fmtIsFolder"), QStringLiteral("it is a folder")));
        if (!target.isFile())
            return refuse(frxResources::Get(QStringLiteral("fmtNotRegular"),
                                            QStringLiteral("it is not a regular file (a pipe or a device)")));
        if (!(target.permissions() & anyWrite))
            return refuse(
                frxResources::Get(QStringLiteral("fmtFileReadOnly"), QStringLiteral("the file is read-only")));
    }

    // A file the reader refuses would lose the form: it never replaces one.
    const QByteArray bytes = writeTemplate(report);
    LoadProblem problem;
    if (!readTemplate(bytes, path, nullptr, &problem))
        return refuse(frxResources::Get(QStringLiteral("fmtWouldNotRead"),
                                        QStringLiteral("the written form would not read back (line %1: %2)"))
                          .arg(problem.line)
                          .arg(problem.message));

    common::FileReplacement file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    // The saved file is read back from the disk before it replaces the old one.
    if (file.commit(&bytes))
        return true;
    return refuse(replacementFailureText(file));
}

} // namespace rpt
