// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintRunner.h"

#include "SpoolerWait.h"
#include "frxResources.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

namespace rpt {

OutputResult checkPrintChoices(const PrintChoices &choices, int pageCount, QWidget *window)
{
    OutputResult result;
    const PageSelection selection = selectPages(choices.selection, pageCount);
    if (!selection.ok()) {
        result.error = OutputError::BadSelection;
        result.selection = selection.error;
        return result;
    }
    if (choices.toPdf) {
        if (choices.pdfFileName.trimmed().isEmpty())
            result.error = OutputError::NoOutputFile;
        else if (const QFileInfo file(choices.pdfFileName); file.isDir() || !file.absoluteDir().exists()) {
            // Told before anything is drawn; a folder that is there but
            // refuses the file is found when writing.
            result.error = OutputError::CannotWrite;
            result.detail = choices.pdfFileName;
        }
        return result;
    }
    const auto exists = std::make_shared<std::pair<bool, bool>>(); // exists, silent
    const QString printer = choices.printerName;
    result.detail = printer;
    if (!askSpooler(window, [exists, printer] { exists->first = printerExists(printer, &exists->second); }))
        result.error = OutputError::Cancelled;
    else if (!exists->first)
        result.error = exists->second ? OutputError::SpoolerSilent : OutputError::NoSuchPrinter;
    else
        result.detail.clear();
    return result;
}

namespace {

QList<int> pageSets(const PreparedReport &prepared)
{
    QList<int> sets;
    sets.reserve(prepared.pages.size());
    for (const PreparedPage &page : prepared.pages)
        sets.append(page.set);
    return sets;
}

// The component's progress window for one print run.
class ProgressWindow {
public:
    ProgressWindow(QWidget *window, int total, bool toPdf)
    {
        m_dialog = std::make_unique<QProgressDialog>(window);
        m_dialog->setObjectName(QStringLiteral("frxProgress"));
        m_dialog->setWindowTitle(toPdf
                                     ? frxResources::Get(QStringLiteral("prgPdfTitle"), QStringLiteral("Writing PDF"))
                                     : frxResources::Get(QStringLiteral("prgPrintTitle"), QStringLiteral("Printing")));
        m_dialog->setCancelButtonText(frxResources::Get(QStringLiteral("prgCancel"), QStringLiteral("Cancel")));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->setRange(0, total);
        m_dialog->show(); // before the first value, which already lets events run
        update(0, total);
    }

    bool update(int done, int total)
    {
        m_dialog->setLabelText(frxResources::Get(QStringLiteral("prgPage"), QStringLiteral("Page %1 of %2"))
                                   .arg(done + 1 > total ? total : done + 1)
                                   .arg(total));
        m_dialog->setValue(done);
        QCoreApplication::processEvents();
        return !m_dialog->wasCanceled();
    }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

OutputResult printReport(const PreparedReport &prepared, const PrintChoices &choices, QWidget *window,
                         bool showProgress)
{
    OutputResult result = checkPrintChoices(choices, int(prepared.pages.size()), window);
    if (!result.ok())
        return result;
    const PageSelection selection = choices.toPdf || choices.spool.sides == Sides::OneSided
                                        ? selectPages(choices.selection, int(prepared.pages.size()))
                                        : selectSheets(choices.selection, pageSets(prepared));
    if (!selection.ok()) {
        result.error = OutputError::BadSelection;
        result.selection = selection.error;
        return result;
    }
    if (selection.pages.isEmpty()) {
        result.error = OutputError::NothingToWrite;
        return result;
    }

    const int total = int(selection.pages.size());
    std::unique_ptr<ProgressWindow> progressWindow;
    // A progress window needs widgets; a tool on QGuiApplication goes without.
    if (showProgress && total > kProgressPageThreshold && qobject_cast<QApplication *>(QCoreApplication::instance()))
        progressWindow = std::make_unique<ProgressWindow>(window, total, choices.toPdf);
    const OutputProgress progress = [&](int done, int all) {
        return progressWindow ? progressWindow->update(done, all) : true;
    };

    if (choices.toPdf)
        return writePdf(choices.pdfFileName, prepared, selection.pages, progress);
    QString title = choices.jobTitle;
    if (title.isEmpty() && prepared.report && !prepared.report->pages.isEmpty())
        title = prepared.report->pages.first().name;
    return spoolPages(choices.printerName, prepared, selection.pages, progress, title, choices.spool,
                      spoolerCallFor(window));
}

} // namespace rpt
