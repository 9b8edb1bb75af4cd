// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Prepared pages as a PDF file.

#include "OutputResult.h"
#include "ReportEngine.h"

#include <QList>
#include <QString>

namespace rpt {

// Who writes the file. Compact writes once what pages draw alike and keeps
// text as runs in subset fonts; Qt is Qt's own PDF writer, which Compact
// falls back to for a document it cannot draw (a font without TrueType
// outlines).
enum class PdfWriterKind { Compact, Qt };

// Writes the pages to a PDF file (fonts embedded, text kept as text). The
// file appears only when the whole document was written: a failure or a
// cancel leaves an existing file as it was and no new one.
OutputResult writePdf(const QString &fileName, const PreparedReport &prepared, const QList<int> &sequence,
                      const OutputProgress &progress = {}, const QString &title = {},
                      PdfWriterKind writer = PdfWriterKind::Compact);

} // namespace rpt
