// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dot-matrix pages place their objects on a grid of character cells (a
// tenth of an inch across, a sixth down) and print text in the printer's own
// fixed-pitch font. On screen and paper such a memo is drawn in a
// fixed-pitch font whose characters are one cell of the memo's pitch wide.

#include "ReportModel.h"

namespace rpt {

// How wide a character cell is in page units (px at 96 dpi) for the
// FontStyle of a memo, or of its page when the memo states none: 10
// characters an inch, 12 or 15 with fsx12cpi / fsx15cpi, condensed 17.1
// (fsxCondensed).
double characterCellWidth(const View &memo, const Page *page);

// The memo as drawn on its grid: the fixed-pitch font at that cell width
// with the bold, italic and underline of its FontStyle, and no gaps (its
// text starts in its first cell). Any other view comes back as it is.
View onCharacterGrid(const View &view, const Page *page);

} // namespace rpt
