// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Edits of the canvas as pure functions on a template: each returns the
// changed template and the selection that follows the edited objects.

#include "DesignerDocument.h"
#include "ReportModel.h"

#include <QPointF>

namespace rpt {

struct EditResult {
    ReportTemplate report;
    Selection selection;
};

// Moves the views (of one page) by delta in page coordinates. A view whose
// moved top-left corner lands in another band's body joins that band (at its
// end, its top then snapped to snapStep when that is positive); a corner
// between bands or beyond them goes to the nearest band. Views staying in
// their band keep their place in its list.
EditResult moveViews(const ReportTemplate &report, int page, const Selection &views, QPointF delta,
                     double snapStep = 0);

// Puts the views last in their bands' lists (drawn over the others) or first,
// keeping their order among themselves.
EditResult reorderViews(const ReportTemplate &report, const Selection &views, bool toFront);

// Adds a band of the kind to the page, below the others (a header above the
// first data band, where it prints), sized to the page; a child band follows
// the selected band when that one has none yet. The new band is selected.
EditResult addBand(const ReportTemplate &report, int page, BandKind kind, const Selection &selection);

} // namespace rpt
