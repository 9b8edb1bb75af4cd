// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixed cells of a cross-tab as a blank form shows them: the column
// headers (one row per column level), the row headers (one column per row
// level), one empty row of cells, and the grand totals the cross-tab shows.
// Each cell is a memo styled as the cross-tab stores it; header and cell
// values are data, so they are empty, and the totals keep their captions.

#include "ReportModel.h"

#include <QByteArrayView>
#include <QList>
#include <QRectF>

namespace rpt {

struct CrossTabCell {
    QRectF rect; // from the cross-tab's top-left corner
    View memo;   // sized as rect
};

// The cells of a cross-tab view (TfrxCrossView, TfrxDBCrossView); a cross-tab
// whose stored cells cannot be read gets plain ones.
QList<CrossTabCell> crossTabCells(const View &crossTab);

// The memos of each part a cross-tab's PropData stores ("cellmemos",
// "columnmemos", ...), in their order.
struct CrossTabMemos {
    QList<View> cells, columns, columnTotals, rows, rowTotals;
};
bool readCrossTabMemos(QByteArrayView propData, CrossTabMemos *out);

} // namespace rpt
