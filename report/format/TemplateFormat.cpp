// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateFormat.h"

#include "DataFile.h"

#include "FileReplacement.h"
#include "TemplateReader_p.h"
#include "TemplateSave_p.h"
#include "TemplateWriter_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#include <cerrno>

namespace rpt {

void format::setBeforeCommitHook(BeforeCommitHook hook)
{
    common::FileReplacement::setBeforeCommitHook(hook);
}

bool operator==(const LoadProblem &a, const LoadProblem &b)
{
    const bool sameCause = a.cause == b.cause || (a.cause && b.cause && *a.cause == *b.cause);
    return a.error == b.error && a.args == b.args && a.fileName == b.fileName && a.line == b.line &&
           a.column == b.column && a.objectName == b.objectName && sameCause;
}

namespace {

// An inherited template names its parent as its designer saw it, often with
// '\' and another letter case, sometimes as a path of another machine. It is
// looked up in the child's own folder, never outside it.
QString findParent(const QString &childPath, QString written, LoadProblem *problem)
{
    written.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolute = written.startsWith(QLatin1Char('/')) ||
                          (written.size() > 1 && written.at(1) == QLatin1Char(':') && written.at(0).isLetter());
    if (absolute)
        written = written.section(QLatin1Char('/'), -1); // only its name can be in the folder
    QDir dir = QFileInfo(childPath).absoluteDir();
    const QStringList parts = written.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            problem->error = LoadError::ParentOutside;
            problem->args = {written};
            return {};
        }
        const bool last = i == parts.size() - 1;
        const QStringList entries = dir.entryList(last ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot);
        QString found;
        for (const QString &entry : entries)
            if (entry.compare(part, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry == part))
                found = entry;
        if (found.isEmpty())
            break;
        if (last) {
            // A link (the file's, or a folder's on the way) may lead out of
            // the folder: where the file really is must lie inside it.
            const QString real = QFileInfo(dir.filePath(found)).canonicalFilePath();
            const QString root = QFileInfo(childPath).absoluteDir().canonicalPath() + QLatin1Char('/');
            if (real.isEmpty() || !real.startsWith(root)) {
                problem->error = LoadError::ParentOutside;
                problem->args = {written};
                return {};
            }
            return real;
        }
        if (!dir.cd(found))
            break;
    }
    problem->error = LoadError::ParentNotFound;
    problem->args = {written};
    return {};
}

// Inherited templates name their parents; a chain that comes back to a file
// already in it never ends, and a long one only comes from a broken set.
constexpr int kMaxParents = 16;

bool readChained(const QByteArray &bytes, const QString &fileName, ReportTemplate *out, LoadProblem *problem,
                 Notices *notices, const QStringList &chain);

bool readFileChained(const QString &path, ReportTemplate *out, LoadProblem *problem, Notices *notices,
                     const QStringList &chain)
{
    if (notices)
        notices->clear();
    auto refuse = [&](LoadError error, const QString &arg) {
        if (out)
            *out = ReportTemplate();
        if (problem) {
            *problem = LoadProblem();
            problem->error = error;
            problem->args = {arg};
            problem->fileName = path;
        }
        return false;
    };
    // Opened without waiting: a pipe or a device in a template's place is
    // refused, never read until a writer comes.
    common::DataFileRead read;
    const QByteArray bytes = common::readDataFile(path, format::kMaxTemplateBytes, &read);
    switch (read.kind) {
    case common::FileKind::Missing:
        return refuse(LoadError::CannotOpen,
                      read.error.isEmpty() ? QString::fromLocal8Bit(std::strerror(ENOENT)) : read.error);
    case common::FileKind::Folder:
        return refuse(LoadError::IsFolder, QString());
    case common::FileKind::Other:
        return refuse(LoadError::NotRegular, QString());
    case common::FileKind::Regular:
        break;
    }
    if (!read.error.isEmpty())
        return refuse(LoadError::CannotRead, read.error);
    if (!read.ok)
        return refuse(LoadError::TooLarge, QString::number(format::kMaxTemplateBytes / (1024 * 1024)));
    return readChained(bytes, path, out, problem, notices, chain + QStringList{QFileInfo(path).absoluteFilePath()});
}

bool readChained(const QByteArray &bytes, const QString &fileName, ReportTemplate *out, LoadProblem *problem,
                 Notices *notices, const QStringList &chain)
{
    ReportTemplate loaded;
    format::TemplateReader reader;
    reader.setFileName(fileName);
    Notices parentNotices;
    reader.setParentLoader([&](const QString &written, ReportTemplate *parent, QString *used, LoadProblem *why) {
        const QString path = findParent(fileName, written, why);
        if (path.isEmpty())
            return false;
        const QString absolute = QFileInfo(path).absoluteFilePath();
        const bool loop = chain.contains(absolute);
        if (loop || chain.size() >= kMaxParents) {
            QStringList names;
            for (const QString &link : chain)
                names << QFileInfo(link).fileName();
            names << QFileInfo(path).fileName();
            // A long chain that ends is not a loop: each is said as it is.
            why->error = loop ? LoadError::ParentLoop : LoadError::ParentTooDeep;
            why->args = loop ? names : QStringList{QString::number(kMaxParents)} + names;
            return false;
        }
        auto parentProblem = std::make_shared<LoadProblem>();
        if (!readFileChained(path, parent, parentProblem.get(), &parentNotices, chain)) {
            why->error = LoadError::ParentUnreadable;
            why->cause = std::move(parentProblem);
            return false;
        }
        *used = QFileInfo(path).fileName();
        return true;
    });
    const bool ok = reader.read(bytes, &loaded);
    if (notices)
        *notices = ok ? parentNotices + reader.notices() : Notices();
    if (out)
        *out = ok ? std::move(loaded) : ReportTemplate();
    if (!ok && problem) {
        *problem = reader.problem();
        problem->fileName = fileName;
    }
    return ok;
}

} // namespace

bool readTemplate(const QByteArray &bytes, const QString &fileName, ReportTemplate *out, LoadProblem *problem,
                  Notices *notices)
{
    // A parent template is looked for beside the file the bytes are named after.
    return readChained(bytes, fileName, out, problem, notices, {QFileInfo(fileName).absoluteFilePath()});
}

bool readTemplateFile(const QString &path, ReportTemplate *out, LoadProblem *problem, Notices *notices)
{
    return readFileChained(path, out, problem, notices, {});
}

QByteArray writeTemplate(const ReportTemplate &report)
{
    return format::writeTemplateXml(report);
}

bool saveTemplateFile(const ReportTemplate &report, const QString &path, SaveProblem *problem)
{
    SaveProblem refused;
    refused.path = path;
    auto cannotReplace = [&](const common::FileReplacement &file) {
        refused.error = SaveError::CannotReplace;
        refused.failure = file.failure();
        refused.systemError = file.systemError();
        if (problem)
            *problem = refused;
        return false;
    };
    // The same rule as for every file written: what is in the way, the
    // folder, write bits.
    common::FileReplacement file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotReplace(file);

    // A file the reader refuses would lose the form: it never replaces one.
    const QByteArray bytes = writeTemplate(report);
    if (!readTemplate(bytes, path, nullptr, &refused.readBack)) {
        refused.error = SaveError::WouldNotReadBack;
        if (problem)
            *problem = refused;
        return false;
    }

    file.write(bytes);
    // The saved file is read back from the disk before it replaces the old one.
    if (file.commit(&bytes))
        return true;
    return cannotReplace(file);
}

} // namespace rpt
