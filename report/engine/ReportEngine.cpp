#include "ReportEngine.h"

namespace rpt {

QString PrepareProblem::toString() const
{
    return objectName.isEmpty() ? message : objectName + QStringLiteral(": ") + message;
}

PreparedReport prepareReport(std::shared_ptr<const ReportTemplate> report, const PrepareOptions &options,
                             QList<PrepareProblem> *)
{
    PreparedReport prepared;
    prepared.report = std::move(report);
    prepared.preparedAt = options.now;
    return prepared;
}

QString expandText(const View &memo, const ExpressionContext &) { return memo.text; }
QString checkExpressions(const View &) { return {}; }

} // namespace rpt
