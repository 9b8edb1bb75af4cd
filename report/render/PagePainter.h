#pragma once

// The one painter of the report component: draws a prepared page, or single
// views, into any QPainter (screen, printer, PDF, image, designer).

#include "ReportEngine.h"
#include "ReportModel.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace rpt {

// Paper size of a prepared page in pixels at 96 dpi.
QSizeF pageSizePx(const PreparedReport &prepared, int pageIndex);

// Paper size of a template page in pixels at 96 dpi.
QSizeF pageSizePx(const Page &page);

// Top-left corner of a page's printable area in page coordinates (the margins).
QPointF printableOrigin(const Page &page);

// Draws page pageIndex in page coordinates: 1 unit = 1 px at 96 dpi, origin
// at the paper's top-left corner. The caller sets the painter's transform
// (e.g. scale to device resolution). Paper is filled white first when
// fillPaper is true.
void paintPage(QPainter &painter, const PreparedReport &prepared, int pageIndex, bool fillPaper = true);

// Draws one view with its top-left corner at origin (page coordinates).
void paintView(QPainter &painter, const View &view, QPointF origin, const ExpressionContext &context);

// The font a memo is drawn with (pixel size in page units), so layout checks
// measure with the painter's own metrics.
QFont viewFont(const Font &font);

// A template colour (0x00BBGGRR, or a system colour with the high byte set) as
// a QColor; kColorNone gives an invalid QColor.
QColor templateColor(quint32 color);

} // namespace rpt
