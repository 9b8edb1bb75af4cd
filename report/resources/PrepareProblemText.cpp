// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrepareProblemText.h"

#include "frxResources.h"

namespace rpt {

namespace {

QString sentence(const PrepareProblem &problem)
{
    const QString arg = problem.args.value(0);
    switch (problem.error) {
    case PrepareError::UnknownExpression:
        return frxResources::Get(QStringLiteral("prpUnknownExpression"), QStringLiteral("unknown expression %1"))
            .arg(arg);
    case PrepareError::MissingDataSet:
        return frxResources::Get(QStringLiteral("prpMissingDataSet"), QStringLiteral("data set \"%1\" does not exist"))
            .arg(arg);
    case PrepareError::ScriptNotSupported:
        return frxResources::Get(QStringLiteral("prpScript"), QStringLiteral("scripts are not supported"));
    case PrepareError::TooManyPages:
        return frxResources::Get(QStringLiteral("prpTooManyPages"),
                                 QStringLiteral("more than %1 pages; the rest is left out"))
            .arg(arg);
    case PrepareError::TooManyBands:
        return frxResources::Get(QStringLiteral("prpTooManyBands"),
                                 QStringLiteral("more than %1 bands laid out; the rest is left out"))
            .arg(arg);
    case PrepareError::TooManyObjects:
        return frxResources::Get(QStringLiteral("prpTooManyObjects"),
                                 QStringLiteral("the template holds more than %1 objects"))
            .arg(arg);
    case PrepareError::Cancelled:
        return frxResources::Get(QStringLiteral("prpCancelled"), QStringLiteral("preparation cancelled"));
    case PrepareError::OutOfMemory:
        return frxResources::Get(QStringLiteral("errNoMemory"),
                                 QStringLiteral("not enough memory for this form; nothing was changed"));
    }
    return {};
}

} // namespace

QString prepareProblemText(const PrepareProblem &problem)
{
    const QString text = sentence(problem);
    return problem.objectName.isEmpty() ? text : problem.objectName + QStringLiteral(": ") + text;
}

} // namespace rpt
