#include "TemplateFormat.h"

namespace rpt {

QString LoadProblem::toString() const
{
    return QStringLiteral("%1:%2:%3: %4").arg(fileName).arg(line).arg(column).arg(message);
}

bool readTemplate(const QByteArray &, const QString &fileName, ReportTemplate *out, LoadProblem *problem)
{
    *out = ReportTemplate();
    if (problem)
        *problem = {fileName, 0, 0, QStringLiteral("template reading is not available yet")};
    return false;
}

bool readTemplateFile(const QString &path, ReportTemplate *out, LoadProblem *problem)
{
    return readTemplate({}, path, out, problem);
}

QByteArray writeTemplate(const ReportTemplate &) { return {}; }

bool saveTemplateFile(const ReportTemplate &, const QString &, QString *error)
{
    if (error)
        *error = QStringLiteral("saving is not available yet");
    return false;
}

} // namespace rpt
