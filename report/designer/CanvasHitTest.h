// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What lies under a point of the designer's page: pure functions over the
// template, where the canvas stacks the current page's bands and the
// selection, in page coordinates. Reaches are in page units (a viewport
// distance divided by the canvas's scale).

#include "DesignerGeometry.h"

namespace rpt {

inline constexpr double kHandleSize = 6; // viewport px of a selection handle
inline constexpr double kEdgeGrip = 3;   // viewport px either side of a band's lower edge or a view's outline

// The topmost view of the page under point (later bands and later views are
// drawn over earlier ones), grip around each; not a view when none.
ObjectRef viewAt(const Page &page, int pageIndex, const QList<BandPlace> &places, QPointF point, double grip);

// Handle positions in page coordinates: eight round a box, the two ends of a line.
QList<QPointF> viewHandles(const View &view, const BandPlace &place);

// The handle of a selected view of the page within reach of point, and that
// view in owner; a line's start is its top-left handle, its end the bottom-right.
Handle handleAt(const ReportTemplate &report, int pageIndex, const Selection &views, const QList<BandPlace> &places,
                QPointF point, double reach, ObjectRef *owner);

// The band whose lower edge is within grip of point; -1 when none.
int bandEdgeAt(const QList<BandPlace> &places, QPointF point, double grip);

} // namespace rpt
