// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a memo's text fits its box when the painter lays it out: the same
// layout, font and insets as drawing, so a check can be trusted on paper.

#include "ReportEngine.h"
#include "ReportModel.h"

#include <QString>

namespace rpt {

struct TextFit {
    bool fits = true;
    double neededWidth = 0;  // widest line, page units
    double neededHeight = 0; // all lines
    double availableWidth = 0;
    double availableHeight = 0;
};

// Lays out the memo's expanded text (expressions with the given context).
TextFit memoTextFit(const View &memo, const ExpressionContext &context);

} // namespace rpt
