// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the print dialog decides, and the printing of those choices with the
// component's progress window. Usable without the dialog (tests, tools).

#include "PageOutput.h"
#include "PageSelection.h"
#include "ReportEngine.h"

#include <QString>

class QWidget;

namespace rpt {

struct PrintChoices {
    bool toPdf = false;
    QString printerName; // a queue the spooler offers (unused with toPdf)
    QString pdfFileName;
    PageSelectionOptions selection;
    SpoolOptions spool; // the printer's own options (unused with toPdf)
    QString jobTitle;   // the job's name in the queue; empty: the first page's name
};

// More pages than this show the progress window.
inline constexpr int kProgressPageThreshold = 5;

// Checks the choices against a report of pageCount pages without printing:
// the same verdicts printReport would give before it starts. The spooler is
// asked off the window's thread (a stopped one: SpoolerSilent, or Cancelled
// when the user stops waiting).
OutputResult checkPrintChoices(const PrintChoices &choices, int pageCount, QWidget *window = nullptr);

// Prints the chosen pages, to the PDF file or as one job on the printer's
// queue; printed two-sided, every set of pages starts on a front
// (selectSheets). With showProgress, more than a few pages show a cancellable
// progress window over `window` and keep the program responsive.
OutputResult printReport(const PreparedReport &prepared, const PrintChoices &choices, QWidget *window = nullptr,
                         bool showProgress = true);

} // namespace rpt
