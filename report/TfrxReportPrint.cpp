#include "TfrxReport.h"

#include "PrintDialog.h"
#include "PrintRunner.h"
#include "TfrxPreview.h"
#include "frxResources.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>

namespace rpt {

bool TfrxReport::Print()
{
    QWidget *window = m_preview ? m_preview->window() : nullptr;
    const int pageCount = int(m_prepared.pages.size());
    PrintDialog dialog(pageCount, m_preview ? m_preview->currentPage() : 0, window);
    dialog.selectPrinter(PrintOptionsPrinter);
    const QString base = m_fileName.isEmpty() ? QStringLiteral("report") : QFileInfo(m_fileName).completeBaseName();
    dialog.setPdfFileName(QDir::home().filePath(base + QStringLiteral(".pdf")));
    if (dialog.exec() != QDialog::Accepted || m_prepared.isEmpty())
        return false;

    if (QPrinter *printer = dialog.printer())
        printer->setDocName(base); // the job's name in the printer's queue
    const OutputResult result = printReport(m_prepared, dialog.choices(), window, dialog.printer(), true);
    if (result.ok() || result.error == OutputError::Cancelled || result.error == OutputError::NothingToWrite)
        return result.ok();
    m_errors = QStringList{outputErrorMessage(result)};
    showErrors(frxResources::Get(QStringLiteral("errPrintTitle"), QStringLiteral("Printing failed")));
    return false;
}

} // namespace rpt
