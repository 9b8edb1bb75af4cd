// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateFormat.h"

#include "FileReplacement.h"
#include "TemplateReader_p.h"
#include "TemplateSave_p.h"
#include "TemplateWriter_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
        if (last)
            return dir.filePath(found);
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(LoadError::CannotOpen, file.errorString());
    const QString limit = QString::number(format::kMaxTemplateBytes / (1024 * 1024));
    if (file.size() > format::kMaxTemplateBytes)
        return refuse(LoadError::TooLarge, limit);
    const QByteArray bytes = file.read(format::kMaxTemplateBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(LoadError::CannotRead, file.errorString());
    // Sizes are checked on what was read: a pipe or device tells none beforehand.
    if (bytes.size() > format::kMaxTemplateBytes)
        return refuse(LoadError::TooLarge, limit);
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
        if (chain.contains(absolute) || chain.size() >= kMaxParents) {
            QStringList names;
            for (const QString &link : chain)
                names << QFileInfo(link).fileName();
            names << QFileInfo(path).fileName();
            why->error = LoadError::ParentLoop;
            why->args = names;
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
