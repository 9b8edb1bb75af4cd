// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace {

// An inherited template names its parent as its designer saw it, often with
// '\' and another letter case, sometimes as a path of another machine. It is
// looked up in the child's own folder, never outside it.
QString findParent(const QString &childPath, QString written, QString *message)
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
            *message = frxResources::Get(QStringLiteral("fmtParentOutside"),
                                         QStringLiteral("The parent template %1 lies outside the template's folder"))
                           .arg(written);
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
    *message =
        frxResources::Get(QStringLiteral("fmtParentNotFound"), QStringLiteral("The parent template %1 is not found"))
            .arg(written);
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
    return readChained(bytes, path, out, problem, notices, chain + QStringList{QFileInfo(path).absoluteFilePath()});
}

bool readChained(const QByteArray &bytes, const QString &fileName, ReportTemplate *out, LoadProblem *problem,
                 Notices *notices, const QStringList &chain)
{
    ReportTemplate loaded;
    format::TemplateReader reader;
    reader.setFileName(fileName);
    Notices parentNotices;
    reader.setParentLoader([&](const QString &written, ReportTemplate *parent, QString *used, QString *message) {
        const QString path = findParent(fileName, written, message);
        if (path.isEmpty())
            return false;
        const QString absolute = QFileInfo(path).absoluteFilePath();
        if (chain.contains(absolute) || chain.size() >= kMaxParents) {
            QStringList names;
            for (const QString &link : chain)
                names << QFileInfo(link).fileName();
            names << QFileInfo(path).fileName();
            *message = frxResources::Get(QStringLiteral("fmtParentLoop"),
                                         QStringLiteral("The parent templates go round in a loop: %1"))
                           .arg(names.join(QStringLiteral(" → ")));
            return false;
        }
        LoadProblem parentProblem;
        if (!readFileChained(path, parent, &parentProblem, &parentNotices, chain)) {
            *message = parentProblem.toString();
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
    if (!ok && problem)
        *problem = {fileName, reader.line(), reader.column(), reader.message()};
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

bool saveTemplateFile(const ReportTemplate &report, const QString &path, QString *error)
{
    auto refuse = [&](const QString &reason) {
        if (error)
            *error = frxResources::Get(QStringLiteral("fmtCannotWrite"), QStringLiteral("Cannot write %1: %2"))
                         .arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    // The same rule as for every file written: what is in the way, the
    // folder, write bits.
    common::FileReplacement file(path);
    if (!file.open(QIODevice::WriteOnly))
        return refuse(replacementFailureText(file));

    // A file the reader refuses would lose the form: it never replaces one.
    const QByteArray bytes = writeTemplate(report);
    LoadProblem problem;
    if (!readTemplate(bytes, path, nullptr, &problem))
        return refuse(frxResources::Get(QStringLiteral("fmtWouldNotRead"),
                                        QStringLiteral("the written form would not read back (line %1: %2)"))
                          .arg(problem.line)
                          .arg(problem.message));

    file.write(bytes);
    // The saved file is read back from the disk before it replaces the old one.
    if (file.commit(&bytes))
        return true;
    return refuse(replacementFailureText(file));
}

} // namespace rpt
