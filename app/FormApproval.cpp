// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormApproval.h"

#include "ReportModel.h"
#include "TemplateFormat.h"

namespace {

const QString kAct = QStringLiteral("Approval.Act");
const QString kEdition = QStringLiteral("Approval.Edition");
const QString kDate = QStringLiteral("Approval.Date");
const QString kStatus = QStringLiteral("Approval.Status");
const QString kFree = QStringLiteral("Approval.Free");

// A hand-edited value may hold line breaks or runs of blanks: one line shows.
QString oneLine(const QString &value)
{
    return value.simplified();
}

} // namespace

FormApproval approvalOf(const rpt::ReportTemplate &report)
{
    FormApproval approval;
    for (const rpt::RawAttribute &attribute : report.extraAttributes) {
        if (attribute.name == kAct)
            approval.act = oneLine(attribute.value);
        else if (attribute.name == kEdition)
            approval.edition = oneLine(attribute.value);
        else if (attribute.name == kDate)
            approval.dated = QDate::fromString(attribute.value.trimmed(), Qt::ISODate);
        else if (attribute.name == kStatus)
            approval.status = oneLine(attribute.value);
        else if (attribute.name == kFree)
            approval.freeForm = attribute.value.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }
    // An act named outweighs a stray free-form mark.
    if (!approval.act.isEmpty())
        approval.freeForm = false;
    return approval;
}

FormApproval readApproval(const QString &path)
{
    rpt::ReportTemplate report;
    rpt::LoadProblem problem;
    if (path.isEmpty() || !rpt::readTemplateFile(path, &report, &problem))
        return {};
    return approvalOf(report);
}

QString approvalText(const FormApproval &approval)
{
    if (approval.act.isEmpty())
        return approval.freeForm ? QStringLiteral("Довільна форма") : QString();
    QString line = QStringLiteral("Затверджено: ") + approval.act;
    if (!approval.edition.isEmpty())
        line += QStringLiteral("; ") + approval.edition;
    // The act or the edition usually names the date already: said once.
    const QString dated = approval.dated.isValid() ? approval.dated.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    if (!dated.isEmpty() && !line.contains(dated))
        line += QStringLiteral(" (редакція від %1)").arg(dated);
    if (!approval.status.isEmpty())
        line += QStringLiteral(" — ") + approval.status;
    return line;
}
