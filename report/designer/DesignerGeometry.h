// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the designer puts things of a template page, in page coordinates
// (1 unit = 1 px at 96 dpi, origin at the paper's top-left corner). Bands are
// stacked in layout order below the top margin, each under a caption strip;
// a band's own Top attribute is not used for this (it is only a hint that
// files carry). Pure functions, so the canvas and its tests share them.

#include "DesignerDocument.h"
#include "ReportEngine.h"
#include "ReportModel.h"

#include <QList>
#include <QPointF>
#include <QRectF>

namespace rpt {

inline constexpr double kBandCaptionHeight = 16; // px of the strip above each band

struct BandPlace {
    int band = 0;   // index into Page::bands
    QRectF caption; // the labelled strip
    QRectF body;    // the band's area: views are relative to its top-left
};

// Bands in the order the first page prints them (the engine's plan, see
// printedBandOrder), so that what the designer shows above prints above.
QList<int> bandLayoutOrder(const Page &page);

QList<BandPlace> layoutBands(const Page &page);

QSizeF paperSizePx(const Page &page);
QRectF printableRectPx(const Page &page);

// Height the stacked bands need below the paper's top edge.
double stackedBottom(const QList<BandPlace> &places);

const BandPlace *placeOfBand(const QList<BandPlace> &places, int band);

// Where the objects placed on the page itself lie: their coordinates start at
// the printable area's corner (band -1).
BandPlace pagePlace(const Page &page);
// The place a view's coordinates start from: its band's, or onPage for an
// object on the page itself; null when its band has none.
const BandPlace *placeOfView(const QList<BandPlace> &places, const BandPlace &onPage, const ObjectRef &view);

// Every view of the page (page pageIndex) in the order the canvas draws them:
// those on the page itself, then each band's in layout order.
QList<ObjectRef> viewsInDrawingOrder(const Page &page, int pageIndex, const QList<BandPlace> &places);

// The view's rectangle in page coordinates (normalised: lines may have
// negative extents).
QRectF viewRect(const View &view, const BandPlace &place);

// The band body (or caption) under a point; -1 when none.
int bandBodyAt(const QList<BandPlace> &places, QPointF point);
int bandCaptionAt(const QList<BandPlace> &places, QPointF point);

// The band whose body is nearest to point vertically (for drops between bands).
int nearestBand(const QList<BandPlace> &places, QPointF point);

// The eight resize handles, clockwise from top-left; index into this list is
// the handle id.
enum class Handle { None = -1, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
QList<QPointF> handlePoints(const QRectF &rect);

// rect with handle dragged by delta (kept at least minSize wide and high
// unless it is a line's zero extent).
QRectF resizedRect(const QRectF &rect, Handle handle, QPointF delta);

// Snaps value to the nearest multiple of step.
double snapValue(double value, double step);

} // namespace rpt
