#pragma once

// Sends a sequence of prepared pages to a paged device (printer or PDF) with
// the one page painter, each page with its own paper size and orientation.
// Shows nothing: errors are typed and turned into text by printErrorMessage.

#include "PageSelection.h"
#include "ReportEngine.h"

#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace rpt {

enum class PrintError {
    None,
    NothingToPrint, // no prepared pages, or the selection is empty
    BadSelection,   // see PrintResult::selection
    NoSuchPrinter,  // the printer name is not one the system offers
    NoOutputFile,   // PDF chosen without a file name
    CannotWrite,    // the PDF file cannot be written (folder missing, no permission, disk full)
    PrinterFailed,  // the printer refused to start or to take a page
    Cancelled,      // stopped by the user; a PDF is not left behind
};

struct PrintResult {
    PrintError error = PrintError::None;
    PageSelectionError selection = PageSelectionError::None;
    QString detail;       // printer or file name, or the system's reason
    int pagesPrinted = 0; // pages sent (copies included)
    bool ok() const { return error == PrintError::None; }
};

// One line naming the problem, in the component's texts.
QString printErrorMessage(const PrintResult &result);
QString pageSelectionErrorMessage(PageSelectionError error);

// Called after each page with (pages done, pages in all); false stops.
using PrintProgress = std::function<bool(int done, int total)>;

// Paper of a prepared page: its size (as a portrait size plus orientation) and
// no margins, since the page is drawn from the paper's top-left corner.
QPageLayout pageLayoutFor(const PreparedReport &prepared, int pageIndex);

// Draws the pages of sequence (indices into prepared.pages) into device, which
// must not be painted on yet. Scales page units (96 dpi) to the device's
// resolution. Indices outside the report are skipped.
PrintResult renderPages(QPagedPaintDevice &device, const PreparedReport &prepared, const QList<int> &sequence,
                        const PrintProgress &progress = {});

// Writes the pages to a PDF file (fonts embedded, text kept as text). The
// file appears only when the whole document was written: a failure or a
// cancel leaves an existing file as it was and no new one.
PrintResult writePdf(const QString &fileName, const PreparedReport &prepared, const QList<int> &sequence,
                     const PrintProgress &progress = {}, const QString &title = {});

// Prints to a configured printer (one copy per entry of sequence: copies and
// collation are already in the sequence).
PrintResult printPages(QPrinter &printer, const PreparedReport &prepared, const QList<int> &sequence,
                       const PrintProgress &progress = {});

} // namespace rpt
