#pragma once

// Prepared pages as one job on a printer queue of the system's spooler,
// without a print dialog: the pages are written as a PDF, which the spooler
// takes as it is. Nothing is sent when writing fails or is cancelled.

#include "OutputResult.h"
#include "ReportEngine.h"

#include <QList>
#include <QString>

namespace rpt {

// Whether the spooler offers a queue of this name.
bool printerExists(const QString &printer);

OutputResult spoolPages(const QString &printer, const PreparedReport &prepared, const QList<int> &sequence,
                        const OutputProgress &progress = {}, const QString &title = {});

} // namespace rpt
