// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Prepared pages as PNG pictures, one file per page.

#include "OutputResult.h"
#include "ReportEngine.h"

#include <QImage>
#include <QString>

namespace rpt {

// Page pageIndex drawn at dpi (paper white, antialiased).
QImage renderPageImage(const PreparedReport &prepared, int pageIndex, int dpi);

// Writes every page as DIR/page-NNNN.png at dpi. On a failure removes what it
// wrote (and the folder, when it made it).
OutputResult writePngPages(const QString &dirName, const PreparedReport &prepared, int dpi,
                           const OutputProgress &progress = {});

} // namespace rpt
