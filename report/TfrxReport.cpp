#include "TfrxReport.h"

#include "TfrxPreview.h"
#include "frxResources.h"

#include <QFileInfo>
#include <QMessageBox>

namespace rpt {

TfrxUserDataSet::TfrxUserDataSet(QObject *parent) : QObject(parent) {}

TfrxReport::TfrxReport(QObject *parent)
    : QObject(parent), m_template(std::make_shared<ReportTemplate>(builtInTemplate()))
{
}

TfrxReport::~TfrxReport() = default;

void TfrxReport::setPreview(TfrxPreview *preview)
{
    m_preview = preview;
    if (m_preview)
        m_preview->setPrepared(m_prepared);
}

void TfrxReport::addDataSet(TfrxUserDataSet *dataSet)
{
    if (dataSet && !m_dataSets.contains(dataSet))
        m_dataSets.append(dataSet);
}

void TfrxReport::setTemplate(ReportTemplate report)
{
    m_template = std::make_shared<const ReportTemplate>(std::move(report));
}

bool TfrxReport::LoadFromFile(const QString &path, bool /*exceptionIfNotFound*/)
{
    m_errors.clear();
    m_template = std::make_shared<const ReportTemplate>();
    m_fileName.clear();
    if (!QFileInfo(path).isFile())
        return false;
    m_fileName = path;
    ReportTemplate loaded;
    LoadProblem problem;
    if (!readTemplateFile(path, &loaded, &problem)) {
        m_errors << problem.toString();
        showErrors(frxResources::Get(QStringLiteral("errLoadTitle"), QStringLiteral("Template could not be loaded")));
        return true;
    }
    m_template = std::make_shared<const ReportTemplate>(std::move(loaded));
    return true;
}

bool TfrxReport::PrepareReport(bool /*clearLastReport*/)
{
    m_errors.clear();
    PrepareOptions options;
    for (const auto &dataSet : m_dataSets)
        if (dataSet)
            options.dataSets.append({dataSet->UserName, dataSet->RangeEndCount});
    QList<PrepareProblem> problems;
    m_prepared = prepareReport(m_template, options, &problems);
    if (m_preview)
        m_preview->setPrepared(m_prepared);
    Q_EMIT prepared();
    for (const auto &problem : problems)
        m_errors << problem.toString();
    if (!problems.isEmpty()) {
        showErrors(frxResources::Get(QStringLiteral("errPrepareTitle"), QStringLiteral("Report could not be prepared")));
        return false;
    }
    return true;
}

void TfrxReport::showErrors(const QString &title)
{
    if (SilentMode || m_errors.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, title, m_errors.join(QLatin1Char('\n')), QMessageBox::Ok,
                    m_preview ? m_preview->window() : nullptr);
    box.setObjectName(QStringLiteral("frxErrorBox"));
    box.exec();
}

} // namespace rpt
