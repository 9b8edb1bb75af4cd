// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateProblemText.h"

#include "WriteErrorText.h"
#include "frxResources.h"

#include <QDir>

namespace rpt {

namespace {

// The sentence of an error, %1 standing for its argument.
QString pattern(LoadError error)
{
    switch (error) {
    case LoadError::CannotOpen:
        return frxResources::Get(QStringLiteral("fmtCannotOpen"), QStringLiteral("Cannot open the file: %1"));
    case LoadError::CannotRead:
        return frxResources::Get(QStringLiteral("fmtCannotRead"), QStringLiteral("Cannot read the file: %1"));
    case LoadError::TooLarge:
        return frxResources::Get(QStringLiteral("fmtTooLarge"), QStringLiteral("The file is larger than %1 MB"));
    case LoadError::UnknownEncoding:
        return frxResources::Get(QStringLiteral("fmtUnknownEncoding"), QStringLiteral("Unknown encoding %1"));
    case LoadError::BadCharacter:
        return frxResources::Get(QStringLiteral("fmtBadCharacter"),
                                 QStringLiteral("The file holds a character that XML does not allow"));
    case LoadError::TooManyAttributes:
        return frxResources::Get(QStringLiteral("fmtTooManyAttributes"),
                                 QStringLiteral("An element has more than %1 attributes"));
    case LoadError::NotWellFormed:
        return frxResources::Get(QStringLiteral("fmtNotWellFormed"), QStringLiteral("The XML is broken: %1"));
    case LoadError::NoElement:
        return frxResources::Get(QStringLiteral("fmtNoElement"), QStringLiteral("The file holds no XML element"));
    case LoadError::WrongRoot:
        return frxResources::Get(QStringLiteral("fmtWrongRoot"),
                                 QStringLiteral("The root element is %1, not TfrxReport"));
    case LoadError::TooDeep:
        return frxResources::Get(QStringLiteral("fmtTooDeep"),
                                 QStringLiteral("Elements are nested deeper than %1 levels"));
    case LoadError::NoParentName:
        return frxResources::Get(QStringLiteral("fmtNoParentName"),
                                 QStringLiteral("The inherited template does not name its parent"));
    case LoadError::ParentNotFound:
        return frxResources::Get(QStringLiteral("fmtParentNotFound"),
                                 QStringLiteral("The parent template %1 is not found"));
    case LoadError::ParentOutside:
        return frxResources::Get(QStringLiteral("fmtParentOutside"),
                                 QStringLiteral("The parent template %1 lies outside the template's folder"));
    case LoadError::ParentLoop:
        return frxResources::Get(QStringLiteral("fmtParentLoop"),
                                 QStringLiteral("The parent templates go round in a loop: %1"));
    case LoadError::ParentTooDeep:
        return frxResources::Get(QStringLiteral("fmtParentTooDeep"),
                                 QStringLiteral("The parent templates are nested more than %1 deep: %2"));
    case LoadError::NotRegular:
        return frxResources::Get(QStringLiteral("fmtNotRegular"),
                                 QStringLiteral("it is not a regular file (a pipe or a device)"));
    case LoadError::IsFolder:
        return frxResources::Get(QStringLiteral("fmtIsFolder"), QStringLiteral("it is a folder"));
    case LoadError::ParentUnreadable:
    case LoadError::None:
        break;
    }
    return QStringLiteral("%1");
}

} // namespace

QString loadErrorText(const LoadProblem &problem)
{
    if (problem.error == LoadError::ParentUnreadable && problem.cause)
        return loadProblemText(*problem.cause);
    const QString text = pattern(problem.error);
    if (problem.error == LoadError::ParentLoop)
        return text.arg(problem.args.join(QStringLiteral(" → ")));
    if (problem.error == LoadError::ParentTooDeep && !problem.args.isEmpty())
        return text.arg(problem.args.constFirst(), problem.args.mid(1).join(QStringLiteral(" → ")));
    // One pass, so a '%1' inside a value stays as written.
    return problem.args.isEmpty() ? text : text.arg(problem.args.constFirst());
}

QString loadProblemText(const LoadProblem &problem)
{
    QString line = problem.fileName;
    if (problem.line > 0) {
        line += QLatin1Char(':') + QString::number(problem.line);
        if (problem.column > 0)
            line += QLatin1Char(':') + QString::number(problem.column);
    }
    if (!line.isEmpty())
        line += QLatin1String(": ");
    if (!problem.objectName.isEmpty())
        line += problem.objectName + QLatin1String(": ");
    return line + loadErrorText(problem);
}

QString saveProblemText(const SaveProblem &problem)
{
    QString reason;
    if (problem.error == SaveError::WouldNotReadBack)
        reason = frxResources::Get(QStringLiteral("fmtWouldNotRead"),
                                   QStringLiteral("the written form would not read back (line %1: %2)"))
                     .arg(problem.readBack.line)
                     .arg(loadErrorText(problem.readBack));
    else
        reason = replacementFailureText(problem.failure, problem.systemError);
    return frxResources::Get(QStringLiteral("fmtCannotWrite"), QStringLiteral("Cannot write %1: %2"))
        .arg(QDir::toNativeSeparators(problem.path), reason);
}

} // namespace rpt
