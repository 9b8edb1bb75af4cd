// SPDX-License-Identifier: GPL-3.0-or-later
#include "PagedOutput.h"

#include "PagePainter.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace rpt {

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

// Ends the painter on every path out of renderPages; a run that did not
// finish lets the device drop what it has first.
struct PainterGuard {
    QPainter &painter;
    const std::function<void()> &abandon;
    bool finished = false;
    ~PainterGuard()
    {
        if (!painter.isActive())
            return;
        if (!finished && abandon)
            abandon();
        painter.end();
    }
};

} // namespace

OutputResult renderPages(QPagedPaintDevice &device, const PreparedReport &prepared, const QList<int> &sequence,
                         const OutputProgress &progress, const std::function<void()> &abandon)
{
    const PageStarter startPage = [&device](const QPageLayout &layout, bool first) {
        device.setPageLayout(layout);
        return first || device.newPage();
    };
    return renderPages(device, startPage, prepared, sequence, progress, abandon);
}

OutputResult renderPages(QPaintDevice &device, const PageStarter &startPage, const PreparedReport &prepared,
                         const QList<int> &sequence, const OutputProgress &progress,
                         const std::function<void()> &abandon)
{
    OutputResult result;
    QList<int> pages;
    pages.reserve(sequence.size());
    for (int index : sequence)
        if ((index >= 0 && index < prepared.pages.size()) || (index == kBlankPage && !pages.isEmpty()))
            pages.append(index);
    if (pages.isEmpty() || !prepared.report) {
        result.error = OutputError::NothingToWrite;
        return result;
    }

    // The paper is the device's page: it needs no white fill and no clip.
    const PagePaintOptions paint = printedPageOptions(false, false);
    QPainter painter;
    PainterGuard guard{painter, abandon};
    const int total = int(pages.size());
    int paperOf = pages.first(); // a blank page takes the paper of the page before it
    for (int i = 0; i < total; ++i) {
        const int index = pages.at(i);
        if (index != kBlankPage)
            paperOf = index;
        if (i == 0) {
            if (!startPage(pageLayoutFor(prepared, paperOf), true) || !painter.begin(&device)) {
                result.error = OutputError::DeviceFailed;
                return result;
            }
        } else if (!startPage(pageLayoutFor(prepared, paperOf), false)) {
            result.error = OutputError::DeviceFailed;
            return result;
        }
        if (index != kBlankPage) {
            const double scale = painter.device()->logicalDpiX() / 96.0;
            painter.save();
            painter.resetTransform();
            painter.scale(scale, painter.device()->logicalDpiY() / 96.0);
            paintPage(painter, prepared, index, paint);
            painter.restore();
        }
        ++result.pagesWritten;
        if (progress && !progress(i + 1, total)) {
            result.error = OutputError::Cancelled;
            return result;
        }
    }
    guard.finished = true;
    if (!painter.end()) {
        result.error = OutputError::DeviceFailed;
        return result;
    }
    return result;
}

} // namespace rpt
