#include "PageOutput.h"

#include "CupsJobs_p.h"

#include "frxResources.h"

#include <QPrintEngine>
#include <QPrinter>

namespace rpt {

QString pageSelectionErrorMessage(PageSelectionError error)
{
    switch (error) {
    case PageSelectionError::None:
        return {};
    case PageSelectionError::BadList:
        return frxResources::Get(QStringLiteral("prnBadList"),
                                 QStringLiteral("The page list cannot be read. Give page numbers and ranges "
                                                "separated by commas, for example 1,3,5-12."));
    case PageSelectionError::NoSuchPage:
        return frxResources::Get(QStringLiteral("prnNoSuchPage"),
                                 QStringLiteral("The page list names no page of this report."));
    case PageSelectionError::NoPageLeft:
        return frxResources::Get(QStringLiteral("prnNoPageLeft"),
                                 QStringLiteral("None of the chosen pages is an odd or even page as asked."));
    case PageSelectionError::BadCopies:
        return frxResources::Get(QStringLiteral("prnBadCopies"), QStringLiteral("Print at least one copy."));
    }
    return {};
}

QString outputErrorMessage(const OutputResult &result)
{
    switch (result.error) {
    case OutputError::None:
        return {};
    case OutputError::NothingToWrite:
        return frxResources::Get(QStringLiteral("prnNothing"), QStringLiteral("There are no pages to print."));
    case OutputError::BadSelection:
        return pageSelectionErrorMessage(result.selection);
    case OutputError::NoSuchPrinter:
        return frxResources::Get(QStringLiteral("prnNoSuchPrinter"), QStringLiteral("Unknown printer: %1"))
            .arg(result.detail);
    case OutputError::NoOutputFile:
        return frxResources::Get(QStringLiteral("prnNoFile"), QStringLiteral("Choose the PDF file to write."));
    case OutputError::CannotWrite:
        return frxResources::Get(QStringLiteral("prnCannotWrite"), QStringLiteral("Cannot write %1"))
            .arg(result.detail);
    case OutputError::DeviceFailed:
        return frxResources::Get(QStringLiteral("prnPrinterFailed"), QStringLiteral("Printing on %1 failed"))
            .arg(result.detail);
    case OutputError::Cancelled:
        return frxResources::Get(QStringLiteral("prnCancelled"), QStringLiteral("Printing was cancelled."));
    }
    return {};
}

namespace {

// The CUPS engine's job options (name, value, ...): a key Qt's own print
// dialogs use, not named in its public headers.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Drops the job of a run that failed or was cancelled.
void abandonJob(QPrinter &printer)
{
    // Qt's CUPS engine cannot abort: it spools what was drawn when the
    // painter ends. The job then goes in held, never to print, and
    // printPages withdraws it.
    if (!printer.abort() && printer.outputFormat() == QPrinter::NativeFormat) {
        QPrintEngine *engine = printer.printEngine();
        QStringList options = engine->property(kCupsOptions).toStringList();
        options << QStringLiteral("job-hold-until") << QStringLiteral("indefinite");
        engine->setProperty(kCupsOptions, options);
    }
}

} // namespace

OutputResult printPages(QPrinter &printer, const PreparedReport &prepared, const QList<int> &sequence,
                        const OutputProgress &progress)
{
    const QString name = printer.printerName();
    if (!printer.isValid()) {
        OutputResult result;
        result.error = OutputError::NoSuchPrinter;
        result.detail = name;
        return result;
    }
    printer.setFullPage(true);
    printer.setCopyCount(1); // copies are pages of the sequence
    printer.setCollateCopies(false);
    if (printer.docName().isEmpty())
        printer.setDocName(QStringLiteral("report"));
    const bool spooled = printer.outputFormat() == QPrinter::NativeFormat;
    const int lastJob = spooled ? cups::lastJobId(name) : 0;
    OutputResult result = renderPages(printer, prepared, sequence, progress, [&printer] { abandonJob(printer); });
    result.detail = name;
    if (spooled && (result.error == OutputError::Cancelled || result.error == OutputError::DeviceFailed))
        cups::cancelJobsAfter(name, lastJob, printer.docName());
    return result;
}

} // namespace rpt
