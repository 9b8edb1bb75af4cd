#include "ReportEngine.h"

#include "PageLayout_p.h"

namespace rpt {

namespace {

// A template with thousands of broken memos names the first of them; the rest
// would only bury the message.
constexpr int kMaxExpressionProblems = 100;

qsizetype objectCount(const ReportTemplate &report)
{
    qsizetype count = 0;
    for (const Page &page : report.pages) {
        count += page.bands.size();
        for (const Band &band : page.bands)
            count += band.views.size();
    }
    return count;
}

void checkTemplate(const ReportTemplate &report, QList<PrepareProblem> *problems)
{
    if (!isEmptyScript(report.scriptText))
        problems->append({QStringLiteral("ScriptText"), prepareProblemMessage(PrepareError::ScriptNotSupported, {}),
                          PrepareError::ScriptNotSupported, QString()});
    int expressionProblems = 0;
    for (const Page &page : report.pages) {
        for (const Band &band : page.bands) {
            if (band.kind == BandKind::Unknown)
                continue;
            for (const View &view : band.views) {
                const QString unknown = firstUnknownExpression(view);
                if (unknown.isEmpty())
                    continue;
                if (++expressionProblems > kMaxExpressionProblems)
                    return;
                problems->append({view.name, prepareProblemMessage(PrepareError::UnknownExpression, unknown),
                                  PrepareError::UnknownExpression, unknown});
            }
        }
    }
}

} // namespace

QString PrepareProblem::toString() const
{
    return objectName.isEmpty() ? message : objectName + QStringLiteral(": ") + message;
}

QString prepareProblemMessage(PrepareError error, const QString &detail)
{
    switch (error) {
    case PrepareError::UnknownExpression:
        return QStringLiteral("unknown expression %1").arg(detail);
    case PrepareError::MissingDataSet:
        return QStringLiteral("data set \"%1\" does not exist").arg(detail);
    case PrepareError::ScriptNotSupported:
        return QStringLiteral("scripts are not supported");
    case PrepareError::TooManyPages:
        return QStringLiteral("more than %1 pages; the rest is left out").arg(detail);
    case PrepareError::TooManyBands:
        return QStringLiteral("more than %1 bands laid out; the rest is left out").arg(detail);
    case PrepareError::TooManyObjects:
        return QStringLiteral("the template holds more than %1 objects").arg(detail);
    case PrepareError::Cancelled:
        return QStringLiteral("preparation cancelled");
    case PrepareError::Other:
        break;
    }
    return detail;
}

PreparedReport prepareReport(std::shared_ptr<const ReportTemplate> report, const PrepareOptions &options,
                             QList<PrepareProblem> *problems)
{
    QList<PrepareProblem> ownProblems;
    if (!problems)
        problems = &ownProblems;

    PreparedReport prepared;
    prepared.preparedAt = options.now;
    if (!report)
        return prepared;
    if (auto sane = sanitizedTemplate(*report))
        report = std::move(sane);
    prepared.report = report;

    if (objectCount(*report) > limits::kMaxTemplateObjects) {
        const QString limit = QString::number(limits::kMaxTemplateObjects);
        problems->append({QString(), prepareProblemMessage(PrepareError::TooManyObjects, limit),
                          PrepareError::TooManyObjects, limit});
        return prepared;
    }
    checkTemplate(*report, problems);

    detail::LayoutBudget budget(prepared, options, problems);
    for (int i = 0; i < report->pages.size() && !budget.stopped(); ++i)
        if (report->pages.at(i).visible)
            detail::layoutPage(report->pages.at(i), i, options, budget);
    return prepared;
}

} // namespace rpt
