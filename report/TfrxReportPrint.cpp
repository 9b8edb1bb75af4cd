#include "TfrxReport.h"

#include "PrintDialog.h"
#include "PrintRunner.h"
#include "TfrxPreview.h"
#include "frxResources.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

namespace rpt {

void TfrxReport::showPdfWritten(const QString &fileName)
{
    if (SilentMode || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Information,
                    frxResources::Get(QStringLiteral("prnPdfWrittenTitle"), QStringLiteral("PDF written")),
                    frxResources::Get(QStringLiteral("prnPdfWritten"), QStringLiteral("PDF written to %1"))
                        .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())),
                    QMessageBox::NoButton, m_preview ? m_preview->window() : nullptr);
    box.setObjectName(QStringLiteral("frxPdfWrittenBox"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *open = box.addButton(
        frxResources::Get(QStringLiteral("prnOpenFolder"), QStringLiteral("Open &folder")), QMessageBox::ActionRole);
    open->setObjectName(QStringLiteral("ButOpenFolder"));
    QPushButton *ok =
        box.addButton(frxResources::Get(QStringLiteral("errOk"), QStringLiteral("OK")), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    if (box.clickedButton() == open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absolutePath()));
}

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
    const PrintChoices choices = dialog.choices();
    const OutputResult result = printReport(m_prepared, choices, window, dialog.printer(), true);
    if (result.ok() && choices.toPdf)
        showPdfWritten(choices.pdfFileName);
    if (result.ok() || result.error == OutputError::Cancelled || result.error == OutputError::NothingToWrite)
        return result.ok();
    m_errors = QStringList{outputErrorMessage(result)};
    showErrors(frxResources::Get(QStringLiteral("errPrintTitle"), QStringLiteral("Printing failed")));
    return false;
}

} // namespace rpt
