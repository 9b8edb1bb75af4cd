#pragma once

// Printing on a configured QPrinter (the print dialog's), and the wording of
// the output library's typed errors in the component's texts.

#include "OutputResult.h"
#include "PagedOutput.h"
#include "PdfOutput.h"
#include "ReportEngine.h"

#include <QString>

class QPrinter;

namespace rpt {

// One line naming the problem, in the component's texts.
QString outputErrorMessage(const OutputResult &result);
QString pageSelectionErrorMessage(PageSelectionError error);

// Prints to a configured printer (one copy per entry of sequence: copies and
// collation are already in the sequence). A failed or cancelled run sends
// no job.
OutputResult printPages(QPrinter &printer, const PreparedReport &prepared, const QList<int> &sequence,
                        const OutputProgress &progress = {});

} // namespace rpt
