// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFit.h"

#include "MemoTextLayout_p.h"
#include "PagePainter.h"

#include <algorithm>
#include <cmath>

namespace rpt {

TextFit memoTextFit(const View &memo, const ExpressionContext &context)
{
    TextFit fit;
    const QString text = expandText(memo, context);
    QSizeF box(memo.width, memo.height);
    const int rotation = ((memo.rotation % 360) + 360) % 360;
    if (rotation == 90 || rotation == 270)
        box.transpose();
    const QSizeF inner(box.width() - 2 * memo.gapX, box.height() - 2 * memo.gapY);
    fit.availableWidth = inner.width();
    fit.availableHeight = inner.height();
    if (text.trimmed().isEmpty())
        return fit;
    const MemoTextLayout layout(text, memoFont(memo), inner, memo.hAlign, VAlign::Top, memo.wordWrap, 0,
                                memo.allowHtmlTags);
    double widest = 0;
    bool inside = true;
    for (const QRectF &line : layout.lineRects()) {
        widest = std::max(widest, line.width());
        // The box is clipped at its edges, not at the insets: ink in the gap shows.
        inside = inside && line.left() >= -memo.gapX && line.right() <= inner.width() + memo.gapX;
    }
    fit.neededWidth = widest;
    fit.neededHeight = layout.textHeight();
    // A pixel of slack for the layout's rounding of aligned lines.
    constexpr double kSlack = 1.0;
    fit.fits = !layout.truncated() && inside && widest <= inner.width() + kSlack &&
               fit.neededHeight <= inner.height() + kSlack;
    return fit;
}

} // namespace rpt
