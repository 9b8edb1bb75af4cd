// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Draws a sequence of prepared pages onto a paged device (PDF writer,
// printer) with the one page painter, each page on its own paper.

#include "OutputResult.h"
#include "ReportEngine.h"

#include <QList>
#include <QPageLayout>

class QPaintDevice;
class QPagedPaintDevice;

namespace rpt {

// Paper of a prepared page: its size (as a portrait size plus orientation) and
// no margins, since the page is drawn from the paper's top-left corner.
QPageLayout pageLayoutFor(const PreparedReport &prepared, int pageIndex);

// Draws the pages of sequence (indices into prepared.pages) into device, which
// must not be painted on yet. Scales page units (96 dpi) to the device's
// resolution. Indices outside the report are skipped; kBlankPage is a page
// left white on the paper of the page before it. When the run fails or
// is cancelled, abandon is called before the painter ends (a printer can then
// drop its job).
OutputResult renderPages(QPagedPaintDevice &device, const PreparedReport &prepared, const QList<int> &sequence,
                         const OutputProgress &progress = {}, const std::function<void()> &abandon = {});

// The same onto any device whose pages are turned by startPage: called with
// each page's paper before it is drawn (first: before the painter begins);
// false fails the run.
using PageStarter = std::function<bool(const QPageLayout &layout, bool first)>;
OutputResult renderPages(QPaintDevice &device, const PageStarter &startPage, const PreparedReport &prepared,
                         const QList<int> &sequence, const OutputProgress &progress = {},
                         const std::function<void()> &abandon = {});

} // namespace rpt
