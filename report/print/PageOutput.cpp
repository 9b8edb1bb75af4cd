#include "PageOutput.h"

#include "CupsJobs_p.h"

#include "PagePainter.h"
#include "frxResources.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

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

QString printErrorMessage(const PrintResult &result)
{
    switch (result.error) {
    case PrintError::None:
        return {};
    case PrintError::NothingToPrint:
        return frxResources::Get(QStringLiteral("prnNothing"), QStringLiteral("There are no pages to print."));
    case PrintError::BadSelection:
        return pageSelectionErrorMessage(result.selection);
    case PrintError::NoSuchPrinter:
        return frxResources::Get(QStringLiteral("prnNoSuchPrinter"), QStringLiteral("Unknown printer: %1"))
            .arg(result.detail);
    case PrintError::NoOutputFile:
        return frxResources::Get(QStringLiteral("prnNoFile"), QStringLiteral("Choose the PDF file to write."));
    case PrintError::CannotWrite:
        return frxResources::Get(QStringLiteral("prnCannotWrite"), QStringLiteral("Cannot write %1"))
            .arg(result.detail);
    case PrintError::PrinterFailed:
        return frxResources::Get(QStringLiteral("prnPrinterFailed"), QStringLiteral("Printing on %1 failed"))
            .arg(result.detail);
    case PrintError::Cancelled:
        return frxResources::Get(QStringLiteral("prnCancelled"), QStringLiteral("Printing was cancelled."));
    }
    return {};
}

QPageLayout pageLayoutFor(const PreparedReport &prepared, int pageIndex)
{
    double width = 210, height = 297;
    bool landscape = false;
    if (prepared.report && pageIndex >= 0 && pageIndex < prepared.pages.size()) {
        const int templatePage = prepared.pages.at(pageIndex).templatePage;
        if (templatePage >= 0 && templatePage < prepared.report->pages.size()) {
            const Page &page = prepared.report->pages.at(templatePage);
            if (page.paperWidth > 0 && page.paperHeight > 0) {
                width = page.paperWidth;
                height = page.paperHeight;
            }
            landscape = page.orientation == Orientation::Landscape;
        }
    }
    // The template states the paper as printed; QPageSize wants it upright.
    // A wider-than-high paper is landscape whatever the flag says.
    landscape = landscape || width > height;
    const QSizeF upright(std::min(width, height), std::max(width, height));
    QPageLayout layout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

namespace {

// The CUPS engine's job options (name, value, ...): a key Qt's own print
// dialogs use, not named in its public headers.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Ends the painter on every path out of renderPages. A printer whose run
// failed or was cancelled is aborted first, so that no job is sent.
struct PainterGuard {
    QPainter &painter;
    QPagedPaintDevice &device;
    ~PainterGuard()
    {
        if (!painter.isActive())
            return;
        if (auto *printer = dynamic_cast<QPrinter *>(&device)) {
            // Qt's CUPS engine cannot abort: it spools what was drawn when
            // the painter ends. The job then goes in held, never to print,
            // and printPages withdraws it.
            if (!printer->abort() && printer->outputFormat() == QPrinter::NativeFormat) {
                QPrintEngine *engine = printer->printEngine();
                QStringList options = engine->property(kCupsOptions).toStringList();
                options << QStringLiteral("job-hold-until") << QStringLiteral("indefinite");
                engine->setProperty(kCupsOptions, options);
            }
        }
        painter.end();
    }
};

} // namespace

PrintResult renderPages(QPagedPaintDevice &device, const PreparedReport &prepared, const QList<int> &sequence,
                        const PrintProgress &progress)
{
    PrintResult result;
    QList<int> pages;
    pages.reserve(sequence.size());
    for (int index : sequence)
        if (index >= 0 && index < prepared.pages.size())
            pages.append(index);
    if (pages.isEmpty() || !prepared.report) {
        result.error = PrintError::NothingToPrint;
        return result;
    }

    QPainter painter;
    PainterGuard guard{painter, device};
    const int total = int(pages.size());
    for (int i = 0; i < total; ++i) {
        const int index = pages.at(i);
        device.setPageLayout(pageLayoutFor(prepared, index));
        if (i == 0) {
            if (!painter.begin(&device)) {
                result.error = PrintError::PrinterFailed;
                return result;
            }
        } else if (!device.newPage()) {
            result.error = PrintError::PrinterFailed;
            return result;
        }
        const double scale = painter.device()->logicalDpiX() / 96.0;
        painter.save();
        painter.resetTransform();
        painter.scale(scale, painter.device()->logicalDpiY() / 96.0);
        paintPage(painter, prepared, index, false);
        painter.restore();
        ++result.pagesPrinted;
        if (progress && !progress(i + 1, total)) {
            result.error = PrintError::Cancelled;
            return result;
        }
    }
    if (!painter.end()) {
        result.error = PrintError::PrinterFailed;
        return result;
    }
    return result;
}

PrintResult writePdf(const QString &fileName, const PreparedReport &prepared, const QList<int> &sequence,
                     const PrintProgress &progress, const QString &title)
{
    PrintResult result;
    result.detail = fileName;
    if (fileName.isEmpty()) {
        result.error = PrintError::NoOutputFile;
        return result;
    }
    if (prepared.isEmpty() || sequence.isEmpty()) {
        result.error = PrintError::NothingToPrint;
        return result;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = PrintError::CannotWrite;
        result.detail = fileName + QStringLiteral(": ") + file.errorString();
        return result;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setTitle(title.isEmpty() ? QFileInfo(fileName).completeBaseName() : title);
        const QString detail = result.detail;
        result = renderPages(writer, prepared, sequence, progress);
        result.detail = detail;
        if (result.error == PrintError::PrinterFailed)
            result.error = PrintError::CannotWrite;
    } // the writer finishes the document here
    if (!result.ok()) {
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = PrintError::CannotWrite;
        result.detail = fileName + QStringLiteral(": ") + file.errorString();
    }
    return result;
}

PrintResult printPages(QPrinter &printer, const PreparedReport &prepared, const QList<int> &sequence,
                       const PrintProgress &progress)
{
    const QString name = printer.printerName();
    if (!printer.isValid()) {
        PrintResult result;
        result.error = PrintError::NoSuchPrinter;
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
    PrintResult result = renderPages(printer, prepared, sequence, progress);
    result.detail = name;
    if (spooled && (result.error == PrintError::Cancelled || result.error == PrintError::PrinterFailed))
        cups::cancelJobsAfter(name, lastJob, printer.docName());
    return result;
}

} // namespace rpt
