#pragma once

// What the print dialog decides, and the printing of those choices with the
// component's progress window. Usable without the dialog (tests, tools).

#include "PageOutput.h"
#include "PageSelection.h"
#include "ReportEngine.h"

#include <QString>

class QPrinter;
class QWidget;

namespace rpt {

struct PrintChoices {
    bool toPdf = false;
    QString printerName; // a name QPrinterInfo offers (unused with toPdf)
    QString pdfFileName;
    PageSelectionOptions selection;
};

// More pages than this show the progress window.
inline constexpr int kProgressPageThreshold = 5;

// Checks the choices against a report of pageCount pages without printing:
// the same verdicts printReport would give before it starts.
OutputResult checkPrintChoices(const PrintChoices &choices, int pageCount);

// Prints the chosen pages. `printer` may be a printer already configured
// (the dialog's, after its Properties); otherwise one is made from the
// choices. With showProgress, more than a few pages show a cancellable
// progress window over `window` and keep the program responsive.
OutputResult printReport(const PreparedReport &prepared, const PrintChoices &choices, QWidget *window = nullptr,
                         QPrinter *printer = nullptr, bool showProgress = true);

} // namespace rpt
