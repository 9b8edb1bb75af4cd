// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrxReport.h"

#include "JobStatusPanel.h"
#include "PrintDialog.h"
#include "PrintRunner.h"
#include "TfrxPreview.h"
#include "frxResources.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include <algorithm>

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

void TfrxReport::showNoCopies()
{
    m_errors = QStringList{frxResources::Get(QStringLiteral("prnNoCopies"),
                                             QStringLiteral("There are no copies to print: the count is 0."))};
    if (SilentMode || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Information, frxResources::Get(QStringLiteral("prnTitle"), QStringLiteral("Print")),
                    m_errors.first(), QMessageBox::Ok, m_preview ? m_preview->window() : nullptr);
    box.setObjectName(QStringLiteral("frxNoCopiesBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TfrxReport::followJob(const QString &printer, int jobId)
{
    QWidget *window = m_preview ? m_preview->window() : nullptr;
    if (jobId <= 0 || !window)
        return;
    if (m_jobStatus)
        m_jobStatus->close(); // the last job goes on printing; the newest is followed
    m_jobStatus = new JobStatusPanel(printer, jobId, window);
}

namespace {

// A file name made of the form's name: what no file name can hold becomes "_".
QString fileNameOf(const QString &title)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title)
        name += c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c) ? QLatin1Char('_') : c;
    name = name.trimmed();
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1); // a name ending in a dot is not one on every system
    return name;
}

// A form that lays out copies, asked for none, would print only what
// surrounds them (a cut line): that is no print the user wants.
bool noCopiesAsked(int perCopy, const QList<DataSetInfo> &dataSets)
{
    return perCopy > 0 && std::all_of(dataSets.cbegin(), dataSets.cend(),
                                      [](const DataSetInfo &dataSet) { return dataSet.recordCount <= 0; });
}

// The last run's printer (or the given one), PDF folder and two-sided choice.
void offerLastChoices(PrintDialog &dialog, const QSettings &remembered, const QString &printer, const QString &base,
                      bool twoSided)
{
    const QString lastPrinter = remembered.value(QStringLiteral("Printer")).toString();
    if (remembered.value(QStringLiteral("ToPdf")).toBool())
        dialog.selectPdf();
    else
        dialog.selectPrinter(lastPrinter.isEmpty() ? printer : lastPrinter);
    QString pdfFolder = remembered.value(QStringLiteral("PdfFolder")).toString();
    if (pdfFolder.isEmpty() || !QFileInfo(pdfFolder).isDir())
        pdfFolder = QDir::homePath();
    dialog.setPdfFileName(QDir(pdfFolder).filePath(base + QStringLiteral(".pdf")));
    const int lastSides = remembered.value(QStringLiteral("TwoSided"), int(Sides::LongEdge)).toInt();
    dialog.setTwoSidedForm(twoSided, lastSides == int(Sides::ShortEdge) || lastSides == int(Sides::OneSided)
                                         ? Sides(lastSides)
                                         : Sides::LongEdge);
}

// Kept for the next run: PDF or printer, its folder or name, and the sides
// when the two-sided choice was offered.
void rememberChoices(QSettings &remembered, const PrintChoices &choices, bool sidesChosen)
{
    remembered.setValue(QStringLiteral("ToPdf"), choices.toPdf);
    if (choices.toPdf)
        remembered.setValue(QStringLiteral("PdfFolder"), QFileInfo(choices.pdfFileName).absolutePath());
    else
        remembered.setValue(QStringLiteral("Printer"), choices.printerName);
    if (sidesChosen)
        remembered.setValue(QStringLiteral("TwoSided"), int(choices.spool.sides));
    remembered.sync();
}

// What the print-finished signal says: nothing, that it was cancelled, or the failure.
QString finishedText(const OutputResult &result)
{
    if (result.ok())
        return {};
    return result.error == OutputError::Cancelled ? QStringLiteral("друк скасовано") : outputErrorMessage(result);
}

} // namespace

std::unique_ptr<QSettings> TfrxReport::settings() const
{
    // Named after IniFile ("\Software\Fast Reports": the organisation "Fast Reports").
    const QString owner = QString(IniFile)
                              .replace(QLatin1Char('\\'), QLatin1Char('/'))
                              .section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    return std::make_unique<QSettings>(QSettings::UserScope, owner.isEmpty() ? QStringLiteral("Ledgerleaf") : owner,
                                       QStringLiteral("Report"));
}

bool TfrxReport::Print()
{
    QWidget *window = m_preview ? m_preview->window() : nullptr;
    QList<DataSetInfo> dataSets;
    for (const auto &dataSet : std::as_const(m_dataSets))
        if (dataSet)
            dataSets.append({dataSet->UserName, dataSet->RangeEndCount});
    const ReportTemplate &form = m_prepared.report ? *m_prepared.report : *m_template;
    const int perCopy = pagesPerCopy(form, dataSets);
    if (noCopiesAsked(perCopy, dataSets)) {
        showNoCopies();
        return false;
    }

    PrintDialog dialog(int(m_prepared.pages.size()), m_preview ? m_preview->currentPage() : 0, window);
    const std::unique_ptr<QSettings> remembered = settings();
    remembered->beginGroup(QStringLiteral("Print"));
    QString base = fileNameOf(Title);
    if (base.isEmpty())
        base = m_fileName.isEmpty() ? QStringLiteral("report") : QFileInfo(m_fileName).completeBaseName();
    const bool twoSided = perCopy >= 2 && perCopy % 2 == 0;
    offerLastChoices(dialog, *remembered, PrintOptionsPrinter, base, twoSided);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PrintChoices choices = dialog.choices();
    rememberChoices(*remembered, choices, twoSided && !choices.toPdf && dialog.abilities().twoSided);
    if (m_prepared.isEmpty())
        return false;

    choices.jobTitle = Title.trimmed().isEmpty() ? base : Title.trimmed(); // the job's name in the printer's queue
    if (BeforePrint && !BeforePrint(choices.toPdf ? choices.pdfFileName : choices.printerName))
        return false;
    const OutputResult result = printReport(m_prepared, choices, window, true);
    if (BeforePrint)
        Q_EMIT printFinished(result.ok(), finishedText(result));
    if (result.ok() && choices.toPdf)
        showPdfWritten(choices.pdfFileName);
    else if (result.ok())
        followJob(choices.printerName, result.jobId);
    if (result.ok() || result.error == OutputError::Cancelled || result.error == OutputError::NothingToWrite)
        return result.ok();
    m_errors = QStringList{outputErrorMessage(result)};
    showErrors(frxResources::Get(QStringLiteral("errPrintTitle"), QStringLiteral("Printing failed")));
    return false;
}

} // namespace rpt
