// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one painter of the report component: draws a prepared page, or single
// views, into any QPainter (screen, printer, PDF, image, designer).

#include "ObjectKinds.h"
#include "ReportEngine.h"
#include "ReportModel.h"
#include "TemplateColors.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace rpt {

// Whether a bar code draws none of what it holds: its text (or constant
// expression) is no code of its kind. For PrepareOptions::drawsEmpty.
bool barCodeDrawsEmpty(const View &view);

// What drawing a view leaves out of it: text its box cannot show
// (TextClipped), characters no font here draws (GlyphsMissing) and a picture
// whose bytes hold no image read here (PictureNotDecoded), each a
// notice naming it. Only text that is the same on every copy is judged, and
// a box that stretches loses nothing below it. For PrepareOptions::drawingLosses.
Notices drawingLosses(const View &view);

// Whether a memo is as wide as its text (AutoWidth, upright text only).
bool autoWidth(const View &view);
// A memo with AutoWidth as drawn with these values: as wide as its widest
// line and its gaps, grown or shrunk from the side its text keeps (the left,
// the right, or both for centred text); any other view as it is.
View autoWidthView(const View &view, const ExpressionContext &context);

// The families drawn for one a template names (a metric-compatible or free
// one of its kind where that is not installed), then those looked in for
// the characters it lacks.
QStringList drawnFamilies(const QString &family);

// Paper size of a prepared page in pixels at 96 dpi.
QSizeF pageSizePx(const PreparedReport &prepared, int pageIndex);

// Paper size of a template page in pixels at 96 dpi.
QSizeF pageSizePx(const Page &page);

// Top-left corner of a page's printable area in page coordinates (the margins).
QPointF printableOrigin(const Page &page);

struct PagePaintOptions {
    bool fillPaper = true;   // paper filled white first
    bool clipToPaper = true; // nothing drawn beyond the paper (a printer's paper ends by itself)
    // Objects that need no clip or saved state (upright text that fits, a
    // solid four-sided frame) are drawn without. False draws every object
    // the general way; both look the same.
    bool shortcuts = true;
    // Output to paper, PDF or a picture: objects that are not printable
    // (shown on screen only) are left out.
    bool printing = false;
};

// Draws page pageIndex in page coordinates: 1 unit = 1 px at 96 dpi, origin
// at the paper's top-left corner. The caller sets the painter's transform
// (e.g. scale to device resolution); its pen, brush and hints are restored.
// On a raster device lines are whole pixels wide.
void paintPage(QPainter &painter, const PreparedReport &prepared, int pageIndex, const PagePaintOptions &options);
void paintPage(QPainter &painter, const PreparedReport &prepared, int pageIndex, bool fillPaper = true);

// The page's background picture (a letterhead, a watermark) over the whole
// paper in page coordinates, under everything else; nothing when the page has
// none, hides it, or keeps it off paper while printing.
void paintBackPicture(QPainter &painter, const Page &page, bool printing);

// Options for output that is printed (paper, PDF, pictures): the paper and
// clip as given, objects shown on screen only left out.
PagePaintOptions printedPageOptions(bool fillPaper = true, bool clipToPaper = true);

// Whether a kind has a drawing function (a kind kept as read is not drawn).
bool drawsKind(ViewKind kind);

// Draws one view with its top-left corner at origin (page coordinates).
void paintView(QPainter &painter, const View &view, QPointF origin, const ExpressionContext &context);

// The font a memo is drawn with (pixel size in page units), so layout checks
// measure with the painter's own metrics.
QFont viewFont(const Font &font);

// The font a memo's text is laid out and drawn with: a dot-matrix memo's asks
// for a fixed pitch, which MemoTextLayout breaks by its exact advances.
QFont memoFont(const View &memo);

} // namespace rpt
