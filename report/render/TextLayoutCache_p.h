// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Memo text laid out once and drawn many times: the layout of a text that is
// the same on every copy (no expressions) is kept, keyed by everything that
// shapes it. Texts that change from copy to copy ([Line#], [Page#]) are laid
// out each time and never kept, so the cache does not grow with the copies.

#include "MemoTextLayout_p.h"
#include "ReportModel.h"

#include <QFont>
#include <QSizeF>
#include <QString>

#include <memory>

namespace rpt {

struct LaidOutText {
    LaidOutText(const QString &text, const QFont &font, QSizeF box, HAlign hAlign, VAlign vAlign, bool wordWrap,
                double bleed, bool htmlTags = false);
    MemoTextLayout layout;
    // All of the text was laid out and the ink of every line lies inside
    // area (the box grown by the gaps, in the box's coordinates): drawing
    // needs no clip.
    bool inkInside(const QRectF &area) const { return !layout.truncated() && area.contains(m_ink); }

private:
    QRectF m_ink; // bounds of all glyphs drawn, relative to the box's top-left corner
};

// The laid-out text; kept for later calls when keep is true (a text that
// does not change between copies).
std::shared_ptr<const LaidOutText> laidOutText(const QString &text, const QFont &font, QSizeF box, HAlign hAlign,
                                               VAlign vAlign, bool wordWrap, double bleed, bool keep,
                                               bool htmlTags = false);

// Layouts kept now (for tests and benchmarks).
int keptTextLayouts();
void clearTextLayouts();

} // namespace rpt
